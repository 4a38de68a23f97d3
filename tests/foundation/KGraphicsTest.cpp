/*
 * Checks the caption box TKbox and the item menu TKBoxMenu by painting them off screen and reading
 * single pixels, and by sending mouse events and counting signals. Paint tests set properties,
 * call grab() and compare exact colours, so their coordinates depend on widget sizes and bevel
 * widths. In the menu, Layout() splits the area into cells, HitTest() turns a point into an item
 * index, and a left or right press on an item changes MenuN(), which ItemLook() reflects. The last
 * test takes the stored names of box types and brush styles to enum values and back.
 */
#include "foundation/boxes/KGraphics.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// kBlue is also the fill a TKbox shows when no colour is set, which the pixel tables rely on.
const QColor kBlue(0, 0, 255), kWhite(255, 255, 255), kBlack(0, 0, 0), kGreen(0, 255, 0);

std::vector<std::string> items(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back("item" + std::to_string(i));
  return v;
}

// A green surface under the control shows what it leaves unpainted.
struct OnGreen {
  OnGreen() {
    // Large enough for two 65 x 65 boxes, one at the origin and one at (100, 100).
    back.resize(200, 200);
    QPalette pal;
    pal.setColor(QPalette::Window, kGreen);
    back.setPalette(pal);
    back.setAutoFillBackground(true);
  }
  // grab() paints the children too, so a box made with back as its parent is in the picture
  // without show().
  QImage shot() { return back.grab().toImage(); }
  QWidget back;
};

}  // namespace

TEST(KGraphics, CaptionBoxBevels) {
  struct Px {
    int x, y;
    QColor want;
  };
  struct Case {
    const char* name;
    TKboxType type;
    int henWid;
    std::vector<Px> pixels;
  };
  // A bevel width of n gives n + 1 lines, the outermost on 1 at the top and left and on 64 at the
  // bottom and right. So width 2 covers 1..3 and 62..64, while width 0 leaves one line on 1 and
  // one on 64, with fill at 2 and 63. Grp differs: its band is n pixels wide and starts at the
  // very edge, columns 0 and 1 for n = 2.
  const Case cases[] = {
      // Sunken: black top and left lines at 1..3, white bottom and right at 62..64.
      {"Push", TKboxType::Push, 2,
       {{0, 0, kBlue}, {10, 1, kBlack}, {10, 3, kBlack}, {10, 4, kBlue}, {1, 10, kBlack}, {3, 10, kBlack},
        {10, 64, kWhite}, {10, 62, kWhite}, {10, 61, kBlue}, {64, 10, kWhite}, {62, 10, kWhite}, {61, 10, kBlue},
        {64, 1, kWhite}, {1, 64, kWhite}, {32, 32, kBlue}}},
      {"Pop", TKboxType::Pop, 2, {{10, 1, kWhite}, {1, 10, kWhite}, {10, 64, kBlack}, {64, 10, kBlack}, {32, 32, kBlue}}},
      {"one line", TKboxType::Push, 0, {{10, 1, kBlack}, {10, 2, kBlue}, {10, 64, kWhite}, {10, 63, kBlue}}},
      // Grp: a band of the second colour at the left and at the bottom only.
      {"Grp", TKboxType::Grp, 2,
       {{0, 10, kWhite}, {1, 10, kWhite}, {2, 10, kBlue}, {10, 64, kWhite}, {10, 63, kWhite}, {10, 62, kBlue},
        {10, 0, kBlue}, {64, 10, kBlue}}},
  };
  for (const Case& c : cases) {
    TKbox b;
    b.setBoxPushPop(c.type);
    b.setBoxHenWid(c.henWid);
    const QImage img = b.grab().toImage();
    // The tables hold coordinates for this size only, so the fatal check stops the test before
    // pixels of another size are compared.
    ASSERT_EQ(img.size(), QSize(65, 65));
    for (const Px& p : c.pixels)
      EXPECT_EQ(img.pixelColor(p.x, p.y), p.want) << c.name << " at " << p.x << "," << p.y;
  }
}

TEST(KGraphics, TransparentBoxAndTheVerticalDotPattern) {
  OnGreen g;
  auto* clear = new TKbox(&g.back);
  clear->setTrnsparent(true);
  auto* dots = new TKbox(&g.back);
  dots->move(100, 100);
  dots->setBoxPushPop(TKboxType::Grp);
  dots->setBoxHenWid(0);  // no bevel at all: only the fill
  // The dots are expected in the box's own blue, not in the brush's white, and the pixels between
  // them stay unpainted, so the green shows through.
  dots->setBrush({0xFFFFFF, TBrushStyle::bsVertical});
  const QImage img = g.shot();
  EXPECT_EQ(img.pixelColor(32, 32), kGreen);
  EXPECT_EQ(img.pixelColor(10, 1), kBlack);  // the bevel is still drawn
  struct Px {
    int x, y;
    bool dot;
  };
  // Row 0 from column 0, row 1 from column 0, then the start alternates.
  constexpr Px pattern[] = {{0, 0, true}, {1, 0, false}, {2, 0, true}, {0, 1, true}, {1, 1, false},
                            {0, 2, false}, {1, 2, true}, {0, 3, true}, {1, 3, false}, {4, 5, true},
                            {5, 5, false}, {63, 64, true}, {64, 64, false}};
  // The points fit dots on every second column, where odd rows start at column 0 and even rows
  // from row 2 on at column 1. Pixel (63, 64) has an even row and an odd column, so it is a dot;
  // it is read at (163, 164) in the picture.
  for (const Px& p : pattern)
    EXPECT_EQ(img.pixelColor(100 + p.x, 100 + p.y), p.dot ? kBlue : kGreen) << p.x << "," << p.y;
}

TEST(KGraphics, CaptionSitsAtItsOffsetWithAShadowBehind) {
  TKbox b;
  b.resize(120, 40);
  b.setTrnsparent(true);
  // A bevel has black lines, which the search for black shadow pixels would find too.
  b.setBoxHenWid(-1);  // no bevel lines
  // Colour numbers keep red in the lowest byte, so this is the red searched for below.
  b.setFontColor(0x0000FF);
  b.setCapX(20);
  b.setCapY(8);
  QFont f("Noto Sans CJK JP");
  f.setPixelSize(24);
  b.setFont(f);
  b.setCaption("ＷＷ");
  // Only exact matches count, so blended pixels at glyph edges are left out. Uniting a null QRect
  // with a pixel gives that pixel, so the box grows from the first hit and stays empty without
  // one.
  auto bounds = [](const QImage& img, const QColor& c) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, y) == c) r |= QRect(x, y, 1, 1);
    return r;
  };
  QImage img = b.grab().toImage();
  const QRect red = bounds(img, QColor(255, 0, 0));
  ASSERT_FALSE(red.isEmpty());
  // The left edge is checked as a range because a glyph may begin a few pixels inside its
  // character cell.
  EXPECT_GE(red.left(), 20);
  EXPECT_LE(red.left(), 26);
  EXPECT_GE(red.top(), 8);
  EXPECT_TRUE(bounds(img, kBlack).isEmpty());
  b.setWKage(true);
  img = b.grab().toImage();
  const QRect shadow = bounds(img, kBlack);
  ASSERT_FALSE(shadow.isEmpty());
  EXPECT_LT(shadow.left(), bounds(img, QColor(255, 0, 0)).left());
}

TEST(KGraphics, BoxMenuLayout) {
  struct Case {
    int cols, rows, count;
    int wantCols, wantRows;
  };
  // Zero columns count as one. Zero rows means as many as the items need, rounded up and at least
  // one: 5 items in 2 columns give 3 rows, and no items give 1. A given row count stands even when
  // the items do not fit, as with 5 items in 2 x 2.
  constexpr Case cases[] = {{1, 0, 3, 1, 3}, {0, 0, 3, 1, 3}, {2, 0, 5, 2, 3}, {2, 0, 4, 2, 2},
                            {3, 0, 2, 3, 1}, {2, 2, 5, 2, 2}, {1, 0, 0, 1, 1}};
  for (const Case& c : cases) {
    TKBoxMenu m;
    m.setItems(items(c.count));
    m.setMenuCol(c.cols);
    m.setMenuRow(c.rows);
    const TKBoxMenu::TLayout l = m.Layout();
    EXPECT_EQ(l.Cols, c.wantCols) << c.cols << "/" << c.rows << "/" << c.count;
    EXPECT_EQ(l.Rows, c.wantRows) << c.cols << "/" << c.rows << "/" << c.count;
    EXPECT_EQ(l.Area, QRect(8, 8, 84, 84));
  }
}

TEST(KGraphics, BoxMenuHitTest) {
  // Items run down a column before the next one starts, so the index is column * rows + row. With
  // two columns of 42 and three rows of 28, (50, 36) is column 42 / 42 = 1 and row 28 / 28 = 1,
  // thus item 1 * 3 + 1 = 4.
  struct Case {
    int cols, rows, count, w, h, boxlen, stx;
    int x, y, want;
    const char* what;
  };
  // 100 x 101 with a bevel of 4: the item area is (8, 8) 84 x 85; with three
  // rows the cells are 28 high, which leaves a strip of one pixel at y 92.
  constexpr Case cases[] = {
      {2, 0, 5, 100, 101, 0, 0, 8, 8, 0, "top-left corner of the area"},
      {2, 0, 5, 100, 101, 0, 0, 7, 8, -1, "left of the area"},
      {2, 0, 5, 100, 101, 0, 0, 8, 7, -1, "above the area"},
      {2, 0, 5, 100, 101, 0, 0, 49, 35, 0, "last pixel of the first cell"},
      {2, 0, 5, 100, 101, 0, 0, 50, 36, 4, "second column, second row"},
      {2, 0, 5, 100, 101, 0, 0, 50, 8, 3, "second column, first row"},
      {2, 0, 5, 100, 101, 0, 0, 8, 64, 2, "first column, third row"},
      {2, 0, 5, 100, 101, 0, 0, 50, 64, -1, "the empty sixth cell"},
      {2, 0, 5, 100, 101, 0, 0, 8, 92, -1, "the strip below the last row"},
      {2, 0, 5, 100, 101, 0, 0, 50, 92, -1, "the strip, second column"},
      {2, 0, 5, 100, 101, 0, 0, 8, 93, -1, "bottom edge of the area"},
      {2, 0, 5, 100, 101, 0, 0, 8, 94, -1, "below the area"},
      {2, 0, 5, 100, 101, 0, 0, 91, 8, 3, "last column of pixels"},
      {2, 0, 5, 100, 101, 0, 0, 92, 8, -1, "right edge of the area"},
      {1, 0, 3, 100, 101, 0, 0, 8, 91, 2, "one column: last row"},
      {1, 0, 3, 100, 101, 0, 0, 8, 92, -1, "one column: the strip"},
      {3, 0, 3, 104, 100, 0, 0, 94, 8, 2, "three columns of 29: the last one"},
      {3, 0, 3, 104, 100, 0, 0, 95, 8, -1, "three columns of 29: the strip at the right"},
      {2, 2, 5, 100, 101, 0, 0, 50, 50, 3, "two given rows: second column, second row"},
      {2, 2, 5, 100, 101, 0, 0, 8, 92, -1, "two given rows: the strip"},
      {1, 0, 3, 100, 101, 40, 0, 47, 8, 0, "inside a given item width"},
      {1, 0, 3, 100, 101, 40, 0, 60, 8, -1, "beyond a given item width"},
      {1, 0, 3, 100, 101, 0, 10, 13, 8, -1, "left of an area moved by BoxStX"},
      {1, 0, 3, 100, 101, 0, 10, 14, 8, 0, "an area moved by BoxStX"},
      {1, 0, 0, 100, 101, 0, 0, 8, 8, -1, "no items"},
      {1, 0, 30, 100, 40, 0, 0, 8, 8, -1, "cells of height 0"},
      {1, 0, 3, 10, 10, 0, 0, 8, 8, -1, "an area of negative size"},
  };
  // Integer division leaves spare pixels that belong to no cell. At y 92 the row would be 84 / 28
  // = 3; without a limit on rows, (8, 92) would give index 3, a real item of the second column.
  // Likewise 88 / 3 = 29 leaves x 95 free. A cell height of 0 (24 pixels for 30 rows) and a
  // negative area (10 - 16) must give -1 as well, so any division by the cell size has to come
  // after a check.
  for (const Case& c : cases) {
    TKBoxMenu m;
    m.resize(c.w, c.h);
    m.setItems(items(c.count));
    m.setMenuCol(c.cols);
    m.setMenuRow(c.rows);
    m.setBoxlen(c.boxlen);
    m.setBoxStX(c.stx);
    EXPECT_EQ(m.HitTest(c.x, c.y), c.want) << c.what;
  }
}

TEST(KGraphics, BoxMenuPaintsAnythingWithoutFailing) {
  // Cells of no size, no items, more items than rows: painting just paints.
  for (auto [w, h, n] : {std::tuple{100, 40, 30}, {10, 10, 3}, {100, 100, 0}, {1, 1, 1}}) {
    TKBoxMenu m;
    m.resize(w, h);
    m.setItems(items(n));
    m.setMenuRow(2);
    // The picture of a widget that has a size is not null, so what this really checks is that
    // painting comes back at all.
    EXPECT_FALSE(m.grab().isNull());
  }
}

TEST(KGraphics, BoxMenuItemLooks) {
  TKBoxMenu m;
  m.setBrush({0xFF0000, TBrushStyle::bsSolid});
  m.setItems(items(3));
  m.setMenuN(1);
  EXPECT_EQ(m.ItemLook(0), TKMenuSboxStyle::SPop);
  // The selected item takes the look set by MenuSboxStyle, which starts as SNot; the others are
  // SPop.
  EXPECT_EQ(m.ItemLook(1), TKMenuSboxStyle::SNot);
  m.setMenuSboxStyle(TKMenuSboxStyle::SMark);
  EXPECT_EQ(m.ItemLook(1), TKMenuSboxStyle::SMark);
  m.setMenuPush(true);
  // MenuPush outranks the style: SMark is still set, but the selected item now reports SPush.
  EXPECT_EQ(m.ItemLook(1), TKMenuSboxStyle::SPush);
  // Item 0's box is (10, 10) 80 x 24 in its cell (8, 8) 84 x 28: raised, two
  // lines, white first; item 1 sunken, black first.
  const QImage img = m.grab().toImage();
  EXPECT_EQ(img.pixelColor(20, 11), kWhite);
  EXPECT_EQ(img.pixelColor(20, 12), kWhite);
  EXPECT_EQ(img.pixelColor(20, 13), kBlue);
  // Item 1's cell starts at y 8 + 28 = 36, its box 2 pixels lower at 38, and the first bevel line
  // one pixel inside that, at 39.
  EXPECT_EQ(img.pixelColor(20, 8 + 28 + 3), kBlack);
  EXPECT_EQ(img.pixelColor(20, 8 + 28 + 4), kBlack);
}

TEST(KGraphics, BoxMenuClicksSelectTheItemUnderTheMouse) {
  TKBoxMenu m;
  m.resize(100, 101);
  m.setItems(items(3));
  m.show();
  int clicks = 0, seenN = -9;
  // The selection is read inside the handler, since a look at it after the click could not tell
  // whether it changed before or after OnClick.
  QObject::connect(&m, &TKBoxMenu::OnClick, [&] {
    ++clicks;
    seenN = m.MenuN();
  });
  QSignalSpy downs(&m, &TKBoxMenu::OnMouseDown);

  QTest::mouseClick(&m, Qt::LeftButton, {}, m.CellRect(2).center());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(seenN, 2);  // selected on the way down, before the click
  EXPECT_EQ(m.LastClicked(), 2);
  EXPECT_EQ(m.ItemLook(2), TKMenuSboxStyle::SPush);
  EXPECT_EQ(m.ItemLook(0), TKMenuSboxStyle::SPop);
  EXPECT_EQ(downs.count(), 1);

  // On the frame or the strip below the last row: nothing selected, still a click.
  QTest::mouseClick(&m, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseClick(&m, Qt::LeftButton, {}, QPoint(20, 92));
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(seenN, 2);
  // OnMouseDown is expected only for presses that hit an item, whereas OnClick also comes for left
  // clicks beside the items.
  EXPECT_EQ(downs.count(), 1);

  // The right button selects too, but makes no click.
  QTest::mouseClick(&m, Qt::RightButton, {}, m.CellRect(0).center());
  EXPECT_EQ(m.MenuN(), 0);
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(downs.count(), 2);
  // The middle button selects nothing.
  QTest::mouseClick(&m, Qt::MiddleButton, {}, m.CellRect(1).center());
  EXPECT_EQ(m.MenuN(), 0);
}

TEST(KGraphics, EmptyBoxMenuKeepsItsSelection) {
  TKBoxMenu m;
  // An index beyond the empty list is stored as given, not clamped. The click below hits no item,
  // so it leaves 7 in place but still counts as a click.
  m.setMenuN(7);
  m.show();
  QSignalSpy clicks(&m, &TKBoxMenu::OnClick);
  QTest::mouseClick(&m, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_EQ(m.MenuN(), 7);
  EXPECT_EQ(clicks.count(), 1);
}

TEST(KGraphics, BoxMenuMarksTheItemUnderTheMouseOnce) {
  TKBoxMenu m;
  m.resize(100, 101);
  m.setItems(items(3));
  m.setMenuMkType(true);
  // With no mark at the start, the first move onto an item counts as a change.
  m.setMenuMk(-1);
  m.show();
  // A full repaint resets the looks, so the first exposure has to be over before the checks below.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
  QSignalSpy checks(&m, &TKBoxMenu::OnKomokCheck);
  EXPECT_EQ(m.ItemLook(0), TKMenuSboxStyle::SNot);  // item 0 is the selected one
  EXPECT_EQ(m.ItemLook(2), TKMenuSboxStyle::SPop);

  const QRect c2 = m.CellRect(2);
  QTest::mouseMove(&m, c2.topLeft() + QPoint(5, 5));
  EXPECT_EQ(checks.count(), 1);
  EXPECT_EQ(m.MenuMk(), 2);
  EXPECT_EQ(m.LastMarked(), 2);
  EXPECT_EQ(m.ItemLook(2), TKMenuSboxStyle::SMark);
  QTest::mouseMove(&m, c2.center());
  // The signal reports a change of the marked item, not each move, and this point lies in the same
  // cell.
  EXPECT_EQ(checks.count(), 1);
  QTest::mouseMove(&m, QPoint(2, 2));  // the frame
  EXPECT_EQ(checks.count(), 1);
  QTest::mouseMove(&m, m.CellRect(1).center());
  EXPECT_EQ(checks.count(), 2);
  // An item that loses the mark becomes SNot, not SPop as it was before it was marked.
  EXPECT_EQ(m.ItemLook(2), TKMenuSboxStyle::SNot);
  EXPECT_EQ(m.ItemLook(1), TKMenuSboxStyle::SMark);

  // A full repaint (a property set) draws the looks from the rules again.
  m.setBoxTextX(30);
  // Only the look goes back: the mark itself stays, as MenuMk() is still 1 at the end.
  EXPECT_EQ(m.ItemLook(1), TKMenuSboxStyle::SPop);

  m.setMenuMkType(false);
  // Item 2 is not the marked one, so with marking still on this move would raise the count to 3.
  QTest::mouseMove(&m, c2.center());
  EXPECT_EQ(checks.count(), 2);
  EXPECT_EQ(m.MenuMk(), 1);
}

TEST(KGraphics, BoxMenuEnterAndLeave) {
  QWidget back;
  back.resize(300, 300);
  auto* m = new TKBoxMenu(&back);
  m->setItems(items(2));
  back.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&back));
  QSignalSpy enters(m, &TKBoxMenu::OnMouseEnter), exits(m, &TKBoxMenu::OnMouseExit);
  // The pointer is first put outside the menu, so that the next move crosses its border and gives
  // one enter.
  QTest::mouseMove(&back, QPoint(200, 200));
  QTest::mouseMove(&back, QPoint(50, 50));
  EXPECT_EQ(enters.count(), 1);
  QTest::mouseMove(&back, QPoint(250, 250));
  EXPECT_EQ(exits.count(), 1);
}

TEST(KGraphics, BoxMenuChangeIsTheOwnersToCall) {
  TKBoxMenu m;
  m.setItems(items(2));
  m.show();
  QSignalSpy changes(&m, &TKBoxMenu::OnChange);
  QTest::mouseClick(&m, Qt::LeftButton, {}, m.CellRect(1).center());
  // The click moves the selection but sends no OnChange; that comes from calling Change().
  EXPECT_EQ(changes.count(), 0);
  m.Change();
  EXPECT_EQ(changes.count(), 1);
}

TEST(KGraphics, CaptionBoxClick) {
  TKbox b;
  b.show();
  QSignalSpy clicks(&b, &TKbox::OnClick), ups(&b, &TKbox::OnMouseUp);
  // A check inside a handler that is not called would pass unnoticed, so the count of ups below is
  // the proof that it ran.
  QObject::connect(&b, &TKbox::OnMouseUp, [&] { EXPECT_EQ(clicks.count(), 1); });  // the click comes first
  QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(ups.count(), 1);
  QTest::mouseClick(&b, Qt::RightButton, {}, QPoint(30, 30));
  EXPECT_EQ(clicks.count(), 1);
}

TEST(KGraphics, StoredNamesOfBoxTypesAndBrushStylesGoBothWays) {
  // The index has to equal the enum value, so the list of names must stay in the order of the
  // enum.
  for (std::size_t i = 0; i < BoxTypeNames.size(); ++i) {
    TKboxType t = TKboxType::Push;
    ASSERT_TRUE(BoxTypeOfName(BoxTypeNames[i], t)) << BoxTypeNames[i];
    EXPECT_EQ(static_cast<std::size_t>(t), i);
    EXPECT_EQ(BoxTypeName(t), BoxTypeNames[i]);
  }
  for (std::size_t i = 0; i < BrushStyleNames.size(); ++i) {
    TBrushStyle s = TBrushStyle::bsSolid;
    ASSERT_TRUE(BrushStyleOfName(BrushStyleNames[i], s)) << BrushStyleNames[i];
    EXPECT_EQ(static_cast<std::size_t>(s), i);
    EXPECT_EQ(BrushStyleName(s), BrushStyleNames[i]);
  }
  // Names are exact; an unknown one leaves the value as it was.
  TKboxType t = TKboxType::Grp;
  EXPECT_FALSE(BoxTypeOfName("pop", t));
  EXPECT_EQ(t, TKboxType::Grp);
  TBrushStyle s = TBrushStyle::bsCross;
  EXPECT_FALSE(BrushStyleOfName("", s));
  EXPECT_EQ(s, TBrushStyle::bsCross);
  // A value beyond the named styles gives an empty name, which BrushStyleOfName refuses above, so
  // it cannot come back as a style.
  EXPECT_EQ(BrushStyleName(static_cast<TBrushStyle>(8)), "");
}
