// The pure logic of the grid and list helpers: cell numbers, rectangles,
// masks, week selections, kana rows, name-number rows, colour names and values.
#include "foundation/boxes/KGraphics.h"
#include "foundation/grid/PSGsub.h"
#include "foundation/grid/PbasicGrid.h"
#include "platform/Cp932.h"

#include <gtest/gtest.h>

namespace {

// Checks the helpers that compute without a widget, mostly by tables of cases run through one
// loop. Where a conversion has a way back, as with cell and index, colour and name or name-number
// rows, the same case is checked in both directions. Grid rectangles count cells with both ends
// included, and pixel rectangles count an edge at x + width, which is one more than Qt does. Input
// out of range is expected to give a neutral value such as 0, -1 or an empty text.
TEST(GridCellIndex, BothWaysAndBothOrders) {
  struct Case {
    int byColumns, colCount, rowCount, col, row, index;
  };
  // By rows the index is row * columns + column, 3 * 5 + 2 = 17. By columns it is column * rows +
  // row, 2 * 10 + 3 = 23.
  const Case cases[] = {
    {0, 5, 10, 2, 3, 17}, {1, 5, 10, 2, 3, 23}, {0, 5, 10, 0, 0, 0}, {0, 5, 10, 4, 9, 49},
    {1, 5, 10, 4, 9, 49}, {1, 3, 4, 1, 0, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GridCellToIndex(c.byColumns, c.colCount, c.rowCount, c.col, c.row), c.index) << c.index;
    EXPECT_EQ(GridIndexToCell(c.byColumns, c.colCount, c.rowCount, c.index), (TGridCoord{c.col, c.row})) << c.index;
  }
  // An order other than 0 and 1 gives index 0, and on the way back cell 0,0.
  EXPECT_EQ(GridCellToIndex(2, 5, 10, 2, 3), 0);  // other orders
  EXPECT_EQ(GridIndexToCell(2, 5, 10, 17), (TGridCoord{0, 0}));
  EXPECT_EQ(GridIndexToCell(0, 0, 10, 17), (TGridCoord{0, 0}));  // no columns: no division by zero
}

TEST(GridRects, CellAndPixelRectangles) {
  const TGridRect outer{1, 1, 7, 4};
  EXPECT_TRUE(CellInGridRect(1, 1, outer));
  EXPECT_TRUE(CellInGridRect(7, 4, outer));
  EXPECT_FALSE(CellInGridRect(8, 4, outer));
  EXPECT_FALSE(CellInGridRect(3, 0, outer));
  EXPECT_TRUE(GridRectInside({2, 2, 7, 4}, outer));
  EXPECT_FALSE(GridRectInside({0, 2, 3, 3}, outer));
  // Each side is held to the outer rectangle on its own: left 0 becomes 1, right 9 becomes 7,
  // bottom 9 becomes 4, and top 2 stays.
  EXPECT_EQ(GridRectClip({0, 2, 9, 9}, outer), (TGridRect{1, 2, 7, 4}));

  // Pixel rectangles: edges as the class library counts them (Right = x + width).
  const QRect r(10, 20, 30, 40);  // 10..40 x 20..60
  struct Pt {
    int x, y;
    bool in;
  };
  // 40,60 is the far corner, 10 + 30 and 20 + 40, and still counts as inside.
  const Pt pts[] = {{10, 20, true}, {40, 60, true}, {41, 60, false}, {9, 30, false}, {25, 61, false}};
  for (const auto& p : pts) EXPECT_EQ(PtInRectIncl(p.x, p.y, r), p.in) << p.x << "," << p.y;
  // Left and top move in by 2 but right and bottom by 4, so the width goes from 30 to 24 and not
  // to 26.
  EXPECT_EQ(RectInset(r, 2), QRect(12, 22, 24, 34));  // right 40 - 4, bottom 60 - 4
  // Takes x from 5 to 15 and keeps the height of r. The last argument widens all four sides: with
  // 1 the box starts at 4,19 and is 2 larger each way.
  EXPECT_EQ(RectSpanX(r, 5, 15, 0), QRect(5, 20, 10, 40));
  EXPECT_EQ(RectSpanX(r, 5, 15, 1), QRect(4, 19, 12, 42));
  EXPECT_EQ(RectSpanY(r, 0, 8, 0), QRect(10, 0, 30, 8));
  EXPECT_EQ(RectSpanY(r, 0, 8, 2), QRect(8, -2, 34, 12));
  // Takes the four edges and not a size: 40 - 10 + 2 * 3 = 36 wide and 60 - 20 + 2 * 1 = 42 high.
  EXPECT_EQ(RectInflated(10, 20, 40, 60, 3, 1), QRect(7, 19, 36, 42));
}

TEST(Masks, ChecksBitsAndFlags) {
  // Places count from 1, so place 4 is 1 << 3 = 8. Places outside 1..32 give 0, where a plain
  // shift would be undefined.
  EXPECT_EQ(MaskBit(1), 1u);
  EXPECT_EQ(MaskBit(4), 8u);
  EXPECT_EQ(MaskBit(32), 0x80000000u);
  EXPECT_EQ(MaskBit(0), 0u);
  EXPECT_EQ(MaskBit(33), 0u);
  // 9 is 8 + 1, which sets places 1 and 4.
  EXPECT_TRUE(MaskHasBit(9, 1));
  EXPECT_TRUE(MaskHasBit(9, 4));
  EXPECT_FALSE(MaskHasBit(9, 2));
  // Exactly Count flags are written: the slot after them keeps its value.
  bool flags[6] = {true, true, true, true, true, true};
  MaskToFlags(flags, 5, 9);
  const bool want[6] = {true, false, false, true, false, true};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(flags[i], want[i]) << i;
  // Left without values on purpose of the check: MaskToFlags has to write all 40 slots, the ones
  // past the mask as false.
  bool many[40];
  MaskToFlags(many, 40, 0xFFFFFFFFu);
  EXPECT_TRUE(many[31]);
  EXPECT_FALSE(many[32]);  // no bit past 31
}

TEST(WeekSel, RecordsAndMealRows) {
  EXPECT_EQ(WeekSelInit(), (TWeekSel{-1, -1, -1, -1, 0}));
  EXPECT_EQ(WeekSelMake(1, 2, 3, 4, 5), (TWeekSel{1, 2, 3, 4, 5}));
  // A rectangle inside the outer one gets 5 as its last field. One that sticks out, here by column
  // 0, keeps its cells and gets 0.
  EXPECT_EQ(WeekSelFromRect({2, 1, 3, 2}, {1, 1, 7, 4}), (TWeekSel{2, 1, 3, 2, 5}));
  EXPECT_EQ(WeekSelFromRect({0, 1, 3, 2}, {1, 1, 7, 4}), (TWeekSel{0, 1, 3, 2, 0}));
  EXPECT_EQ(WeekSelFromCells({2, 1, 3, 3}), (TWeekSel{2, 1, 3, 3, 0}));
  EXPECT_EQ(WeekSelFromCells({2, 0, 3, 4}), (TWeekSel{2, 4, 3, 4, 0}));  // rows outside 1..3 are meal 4
  struct Rows {
    int index, first, last;
  };
  // Indexes 1 to 4 give that single row, 5 gives rows 1 to 4, and 0 or an unknown index such as 9
  // gives row 0.
  const Rows rows[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 1, 4}, {9, 0, 0}};
  for (const auto& m : rows) EXPECT_EQ(WeekMealRowsRect(3, m.index), (TGridRect{3, m.first, 3, m.last})) << m.index;

  struct DayMeal {
    int action, day, row;
    TWeekSel sel;
  };
  // A single cell carries its row as the last field. Action 4 or row 0 takes the whole day, rows
  // 1..3, with 4 in that field. Days outside 1..7 and row 4 give the empty record.
  const DayMeal cases[] = {
    {0, 3, 2, {3, 2, 3, 2, 2}}, {0, 8, 2, WeekSelInit()}, {4, 3, 2, {3, 1, 3, 3, 4}}, {0, 1, 0, {1, 1, 1, 3, 4}},
    {0, 7, 3, {7, 3, 7, 3, 3}}, {0, 0, 1, WeekSelInit()}, {0, 2, 4, WeekSelInit()},
  };
  for (const auto& c : cases) EXPECT_EQ(WeekSelOfDayMeal(c.action, c.day, c.row), c.sel) << c.day << "/" << c.row;
}

TEST(KanaRows, FixedRowsAndMatches) {
  struct Case {
    const char* head;
    const char* row;
  };
  // The head of a kana row gives the whole row. A text that heads none, such as "全" or "A", comes
  // back unchanged.
  const Case rows[] = {
    {"ｱ", "ｱｲｳｴｵ"}, {"ｶ", "ｶｷｸｹｺ"}, {"ｻ", "ｻｼｽｾｿ"}, {"ﾀ", "ﾀﾁﾂﾃﾄ"}, {"ﾅ", "ﾅﾆﾇﾈﾉ"}, {"ﾊ", "ﾊﾋﾌﾍﾎ"},
    {"ﾏ", "ﾏﾐﾑﾒﾓ"}, {"ﾔ", "ﾔﾕﾖ"},   {"ﾗ", "ﾗﾘﾙﾚﾛ"}, {"ﾜ", "ﾜｦﾝ"},   {"全", "全"},     {"A", "A"},
  };
  for (const auto& r : rows) EXPECT_EQ(KanaRowExpand(r.head), r.row) << r.row;
  struct Match {
    const char* row;
    const char* name;
    bool m;
  };
  // The first character of the name decides: "ｴﾋﾞ" belongs to the row of "ｱ". "全" takes any name,
  // even an empty one, which no other row does.
  const Match matches[] = {
    {"全", "", true},         {"全", "漢字", true},       {"ｱｲｳｴｵ", "ｴﾋﾞ", true}, {"ｱｲｳｴｵ", "ｶﾆ", false},
    {"ﾔﾕﾖ", "ﾗｰﾒﾝ", false},   {"ﾗﾘﾙﾚﾛ", "ﾛｰｽ", true},    {"ﾜｦﾝ", "ｦ", true},       {"ﾜｦﾝ", "ﾞ", false},
    {"ﾜｦﾝ", "漢字", false},   {"ｱｲｳｴｵ", "", false},
  };
  for (const auto& m : matches) EXPECT_EQ(KanaRowMatch(m.row, m.name), m.m) << m.row << " " << m.name;
  // A row holds no lead byte, so no double-byte name matches it by accident.
  for (const auto& r : rows)
    for (char c : KanaRowExpand(r.head))
      if (std::string(r.head) != "全") {
        // "全" is left out because it is itself a double-byte character and so starts with a lead
        // byte.
        EXPECT_FALSE(cp932::isLead(static_cast<unsigned char>(c))) << r.row;
      }
}

TEST(Values, SexCodesAndNameLists) {
  struct Case {
    const char* text;
    int code;
  };
  // The text must match exactly: "m" and " 男" give 0, as neither case nor blanks are evened out.
  const Case cases[] = {{"男", 1},   {"男性", 1}, {"1", 1},      {"M", 1},       {"女", 2},  {"女性", 2}, {"2", 2},
                        {"F", 2},    {"妊婦", 3}, {"3", 3},      {"授乳婦", 4},  {"4", 4},   {"male", 0}, {"", 0},
                        {"m", 0},    {" 男", 0},  {"5", 0}};
  for (const auto& c : cases) EXPECT_EQ(ParseSexCode(c.text), c.code) << c.text;
  const auto& kBrushes = BrushStyleNames;
  EXPECT_EQ(StrArrayIndexOf("bsDiagCross", kBrushes), 7);
  EXPECT_EQ(StrArrayIndexOf("bsSolid", kBrushes), 0);
  EXPECT_EQ(StrArrayIndexOf("bsNone", kBrushes), -1);
  // The names run from index 0 to 7. An index on either side of that gives an empty text.
  EXPECT_EQ(StrArrayItem(7, kBrushes), "bsDiagCross");
  EXPECT_EQ(StrArrayItem(8, kBrushes), "");
  EXPECT_EQ(StrArrayItem(-1, kBrushes), "");
}

TEST(NameNumberRows, BuiltPaddedAndReadFromTheLastComma) {
  const std::string row = NameNumberRow("ご飯", 12);
  // 40 bytes for the padded name, 3 for the comma with a blank on each side, and 5 for the number
  // set to the right.
  EXPECT_EQ(row.size(), 40u + 3 + 5);
  EXPECT_EQ(row.substr(40), " ,    12");
  struct Case {
    const char* name;
    int n;
  };
  // Names may hold commas, since the split is made at the last one. 99999 fills all five places of
  // the number.
  const Case cases[] = {{"ご飯", 12}, {"鶏肉,たまねぎ炒め", 345}, {"a,b,c", 7}, {"", 0}, {"表", 99999}};
  for (const auto& c : cases) {
    const std::string r = NameNumberRow(c.name, c.n);
    EXPECT_EQ(NameNumberRowName(r), c.name) << r;
    EXPECT_EQ(NameNumberRowNumber(r), c.n) << r;
  }
  EXPECT_EQ(NameNumberRowNumber("no comma"), 0);
}

TEST(TextLists, UniqueAndRecentAdds) {
  std::vector<std::string> l = {"a", "b", "c", "d", "e"};
  // Mode 1 puts the text at the front and mode 0 at the end. A listed text is moved and not
  // doubled, and the answer is still true; a blank one is refused.
  EXPECT_TRUE(ListAddUnique(l, " d ", 1));  // trimmed; already at index 3
  EXPECT_EQ(l, (std::vector<std::string>{"d", "a", "b", "c", "e"}));
  EXPECT_TRUE(ListAddUnique(l, "f", 0));
  EXPECT_EQ(l.back(), "f");
  EXPECT_FALSE(ListAddUnique(l, "   ", 1));
  EXPECT_EQ(l.size(), 6u);

  std::vector<std::string> r = {"x", "y", "z"};
  // Here the answer means "was new", unlike ListAddUnique, which gives true for a listed text too.
  EXPECT_FALSE(ListAddRecent(1, r, "z"));  // listed: to the top, false
  EXPECT_EQ(r, (std::vector<std::string>{"z", "x", "y"}));
  EXPECT_TRUE(ListAddRecent(1, r, "w"));
  EXPECT_EQ(r.front(), "w");
  EXPECT_TRUE(ListAddRecent(2, r, "v"));
  EXPECT_EQ(r.back(), "v");
  // The list is w, z, x, y, v by now, so "x" stays at index 2.
  EXPECT_FALSE(ListAddRecent(2, r, "x"));  // listed, mode 2: stays
  EXPECT_EQ(r[2], "x");
}

TEST(ColorNames, TheClassLibraryForms) {
  struct Case {
    TColor c;
    const char* name;
  };
  // Red is the lowest byte, so 0x0000FF is clRed. A colour without a name is written as $ and
  // eight capital hex digits.
  const Case cases[] = {{0x0000FF, "clRed"}, {0xFFFFFF, "clWhite"}, {0xF0CAA6, "clSkyBlue"}, {0x123456, "$00123456"},
                        {0xAEFFF7, "$00AEFFF7"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ColorToString(c.c), c.name);
    TColor back = 0;
    EXPECT_TRUE(StringToColor(c.name, back));
    EXPECT_EQ(back, c.c) << c.name;
  }
  TColor v = 1;
  EXPECT_TRUE(StringToColor("clbtnface", v));  // names ignore case
  // System colours are marked by 0xFF in the top byte, with the number of the colour below it.
  EXPECT_EQ(v, 0xFF00000Fu);
  EXPECT_TRUE(StringToColor("255", v));
  EXPECT_EQ(v, 255u);
  // A text that cannot be read must leave the value alone, so 7 has to survive all three calls.
  // The last one has ten hex digits, too many for 32 bits.
  v = 7;
  EXPECT_FALSE(StringToColor("red", v));
  EXPECT_FALSE(StringToColor("", v));
  EXPECT_FALSE(StringToColor("$12345678FF", v));
  EXPECT_EQ(v, 7u);
}

TEST(DayForm, TopByScreenWidth) {
  struct Case {
    int width, top;
  };
  // The top does not grow evenly with the screen: 30 up to 800, 20 at 1024, 50 from 1280 on.
  const Case cases[] = {{640, 30}, {800, 30}, {1024, 20}, {1280, 50}, {1920, 50}};
  for (const auto& c : cases) {
    EXPECT_EQ(DayFormPlace(c.width, 600).y(), c.top) << c.width;
    // Centred across the screen: a form 600 wide on 1920 starts at 660.
    EXPECT_EQ(DayFormPlace(c.width, 600).x(), (c.width - 600) / 2);
  }
}

}  // namespace
