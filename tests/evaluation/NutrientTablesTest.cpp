// The nutrient tables: the choice of displayed nutrients (strings and check
// lists, the dialog by clicks, the standard kept in the settings file), the
// top six of a nutrient, the day's records and the requests of the charts,
// and the tables of one menu, a day and a week driven offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/DietTypeRows.h"
#include "common/PdfTools.h"
#include "common/TestTools.h"
#include "core/data/Facility.h"
#include "core/data/FoodIdx.h"
#include "core/data/FoodValueCache.h"
#include "core/menus/KDumy.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/PTreeVKyu.h"
#include "platform/Text.h"
#include "foundation/text/PbasStr.h"
#include <QLabel>
#include <QSpinBox>
#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKon.h"
#include "core/records/KMBKonEiyou.h"
#include "core/records/WeekRecords.h"
#include "core/seams/Screens.h"
#include "core/week/KonDbCal.h"
#include "evaluation/charts/PChart.h"
#include "evaluation/tables/KEiyouDay.h"
#include "evaluation/tables/KEiyouSant.h"
#include "evaluation/tables/KEiyouWeek.h"
#include "evaluation/tables/KeiyouDispsel.h"
#include "evaluation/tables/shDayDp0.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/grid/CmbGrid.h"
#include "foundation/grid/SGrid.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"
#include "platform/Text.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/MenuTreeTools.h"
#include "tests/common/PrnRecorder.h"
#include "tests/core/DayMenuRows.h"
#include "evaluation/reports/KonPrin.h"
#include "foundation/print/PrinterUtils.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace testtools;

namespace {

// Runs act on the next modal form once it is up.
void onModal(std::function<void(QWidget*)> act) {
  auto* t = new QTimer;
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, [t, act] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    t->stop();
    t->deleteLater();
    act(w);
  });
  t->start();
}

void loadProjectItems() {
  ASSERT_TRUE(LoadNutrientItems(cp932::toUtf8(std::string(ORTALIN_SOURCE_DIR "/data/") + NutrientItemFileName)));
}

std::vector<std::string> listTexts(const QListWidget* l) {
  std::vector<std::string> out;
  for (int r = 0; r < l->count(); ++r) out.push_back(sj::fromQ(l->item(r)->text()));
  return out;
}

// ---------------------------------------------------------------- selection strings

class Selection : public ::testing::Test {
 protected:
  void SetUp() override {
    loadProjectItems();
    KeiyouDispselForm.install(TableFormPresent<TKeiyouDispselF>);
  }
  TempHome home_;
};

TEST_F(Selection, StringsAndCheckListsAgree) {
  // The built-in standard: its first triplet names item 0 and is skipped.
  const auto standard = EiKoumokuEntries(EiKoumokuStdBuiltIn);
  ASSERT_EQ(standard.size(), 17u);
  EXPECT_EQ(standard[0], (TEiKoumokuEntry{EiyouItemName(1), true}));
  EXPECT_EQ(standard[1], (TEiKoumokuEntry{EiyouItemName(3), false}));

  struct Case {
    const char* code;
    const char* back;  // the string the entries give again
    std::size_t entries;
  };
  const Case cases[] = {
      {"051011030", "051011030", 3},  // order and ticks kept
      {"380011", "380011", 2},  // the last item of the file
      {"001411051", "051", 1},        // numbers outside 1..40 skipped
      {"", "", 0},                    // empty: no entry, whatever was parsed before
  };
  for (const Case& c : cases) {
    EiKoumokuStrParse("011021031");
    const auto e = EiKoumokuEntries(c.code);
    EXPECT_EQ(e.size(), c.entries) << c.code;
    EXPECT_EQ(EiKoumokuEntriesStr(e), c.back) << c.code;
    QListWidget list;
    list.addItem(QStringLiteral("left over"));
    EiKoumokuStr2CkList(c.code, &list);
    EXPECT_EQ(list.count(), static_cast<int>(c.entries)) << c.code;
    EXPECT_EQ(CkList2EiKoumokuStr(&list), c.back) << c.code;
  }
  // A name the item file does not have goes back as item 0, which a reading skips.
  const std::string s = EiKoumokuEntriesStr({{EiyouItemName(2), true}, {"存在しない項目", true}});
  EXPECT_EQ(s, "021001");
  EXPECT_EQ(EiKoumokuEntries(s).size(), 1u);
}

TEST_F(Selection, TheDialogMovesByClicksAndKeepsTheStandard) {
  std::string code = "011";
  onModal([](QWidget* w) {
    auto* f = qobject_cast<TKeiyouDispselF*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(listTexts(f->CkLBox), std::vector<std::string>{EiyouItemName(1)});
    // Items 3, 5 and 7 of the source list (item 1 is chosen already).
    f->SrcList->clearSelection();
    for (int item : {3, 5, 7}) f->SrcList->item(item - 2)->setSelected(true);
    QTest::mouseClick(f->MoveBtn, Qt::LeftButton);
    EXPECT_EQ(listTexts(f->CkLBox),
              (std::vector<std::string>{EiyouItemName(1), EiyouItemName(7), EiyouItemName(5), EiyouItemName(3)}));
    // "<" rebuilds the source list in item order.
    f->CkLBox->clearSelection();
    f->CkLBox->item(2)->setSelected(true);
    QTest::mouseClick(f->BackBtn, Qt::LeftButton);
    EXPECT_EQ(sj::fromQ(f->SrcList->item(2)->text()), EiyouItemName(5));  // 2, 4, 5, 6, ...
    f->CkLBox->item(1)->setCheckState(Qt::Checked);
    f->StdCk->setChecked(true);
    QTest::mouseClick(f->OkBtn, Qt::LeftButton);
  });
  ASSERT_TRUE(ShowEiKoumokuSel(code));
  EXPECT_EQ(code, "011071030");
  EXPECT_EQ(IniReadStr(KeiyouDispselSection, KeiyouDispselStdKey, ""), "011071030");
  // A new dialog (and the next start) reads the standard from the settings.
  nutrientItems().EiKoumokuStd = EiKoumokuStdBuiltIn;
  TKeiyouDispselF again;
  EXPECT_EQ(nutrientItems().EiKoumokuStd, "011071030");
  again.StdBtnClick();
  EXPECT_EQ(again.CkLBox->count(), 3);
  nutrientItems().EiKoumokuStd = EiKoumokuStdBuiltIn;
  EiKoumokuStdRead();
  EXPECT_EQ(nutrientItems().EiKoumokuStd, "011071030");

  // Cancel leaves the code; OK with an empty list gives "".
  onModal([](QWidget* w) { QTest::mouseClick(qobject_cast<TKeiyouDispselF*>(w)->CancelBtn, Qt::LeftButton); });
  EXPECT_FALSE(ShowEiKoumokuSel(code));
  EXPECT_EQ(code, "011071030");
  onModal([](QWidget* w) {
    auto* f = qobject_cast<TKeiyouDispselF*>(w);
    QTest::mouseClick(f->BackAllBtn, Qt::LeftButton);
    QTest::mouseClick(f->OkBtn, Qt::LeftButton);
  });
  ASSERT_TRUE(ShowEiKoumokuSel(code));
  EXPECT_EQ(code, "");
}

// ---------------------------------------------------------------- the top six

TEST(TopSix, TheLargestSixByTheirKeys) {
  struct Case {
    const char* what;
    std::vector<TJuniCandidate> in;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {"four qualifying", {{3, 5}, {4, 0}, {5, 12.5}, {6, 1}, {7, 0.2}}, {5, 3, 6, 7}},
      {"none", {{3, 0}, {4, 0}}, {}},
      {"0.0009 is not ranked", {{3, 0.0009}, {4, 0.001}}, {4}},
      {"ties go by the row's text", {{9, 2}, {10, 2}, {11, 3}}, {11, 9, 10}},
      {"eight candidates", {{2, 1}, {3, 8}, {4, 2}, {5, 7}, {6, 3}, {7, 6}, {8, 4}, {9, 5}}, {3, 5, 7, 9, 8, 6}},
  };
  for (const Case& c : cases) EXPECT_EQ(JuniTopSix(c.in), c.rows) << c.what;
}

// ---------------------------------------------------------------- the day's records and the charts' requests

TEST(DayRecords, TheTotalTakesItemsAndFoodGroups) {
  TDayEiyou day{};
  for (int m = 1; m <= 4; ++m)
    for (int i = 0; i < 56; ++i) day[static_cast<std::size_t>(m)][i] = m;
  DayEiyouTotal(day);
  for (int i = 1; i <= 40; ++i) EXPECT_DOUBLE_EQ(day[5][i], 10) << i;
  for (int i = 42; i <= 53; ++i) EXPECT_DOUBLE_EQ(day[5][i], 10) << i;
  for (int i : {0, 41, 54, 55}) EXPECT_DOUBLE_EQ(day[5][i], 0) << i;
}

TEST(ChartStrip, TheRadiusLeavesRoomForTheLabels) {
  for (int size : {100, 130, 150, 200}) {
    const QRect cell(0, 0, size, size);
    const int r = StripChartRadius(cell);
    // The labels stand at 1.2 R and reach about a short label's width further.
    EXPECT_LE(r * 1.2 + 30, size / 2.0) << size;
    EXPECT_GE(r, 8) << size;
  }
}

TEST(ChartRequests, DoubleClicksAskTheWeekForACell) {
  const TDateTime week = EncodeDate(2024, 4, 1);
  struct Case {
    const char* what;
    TWeekCellRequest got;
    TWeekCellRequest want;
    bool taken;
  };
  const Case cases[] = {
      {"day table, a date inside the week", DayChartRequest(2, DateToStr(week + 2), week), {3, 2, 1}, true},
      {"day table, snack", DayChartRequest(4, DateToStr(week + 2), week), {}, false},
      {"day table, the average view", DayChartRequest(1, "平均", week), {}, false},
      {"week table, day 3", WeekChartRequest(3, 2), {3, 2, 1}, true},
      {"week table, the average cell", WeekChartRequest(8, 2), {8, 2, 1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_EQ(c.got.MealCell(), c.taken) << c.what;
  }
}

// ---------------------------------------------------------------- the tables on a fixture

// Foods with values in every item; a diet type 常食 with targets that shows
// item 1 and lists items 2 to 4, and one that lists 35 items.
class Tables : public ::testing::Test {
 protected:
  void SetUp() override {
    loadProjectItems();
    food("01088", 150, 1);  // 穀類
    food("10001", 200, 10);
    food("17012", 3, 16);
    std::string many;
    for (int i = 1; i <= 35; ++i) many += txt::format("%.2d%.1d", i, i <= 3 ? 1 : 0);
    ShokuShCacheLoad({DietTypeRow(1, "常食", "011020030040", {"20", "30", "40", 100, 10}),
                      DietTypeRow(2, "多項目", many.c_str(), {"20", "30", "40", 100, 10})});
    facility().ChartMxV = 130;
    KEiyouSantForm.install(TableFormPresent<TKEiyouSantF>);
    KEiyouDayForm.install(TableFormPresent<TKEiyouDayF>);
    KEiyouWeekForm.install(TableFormPresent<TKEiyouWeekF>);
    Dialogs::clearScript();
    InitMenuRecord(menu);
    menu.Kind = 1;
    menu.KonShubetsu = "常食";
    menu.MealText = "昼";
    menu.MakeDate = EncodeDate(2024, 4, 3);
    treeBuild(tree, "R 昼\n  G 主菜\n    F さけ 80 10001\n    F 食塩 1 17012\n  F ごはん 150 01088\n");
  }
  void TearDown() override {
    Dialogs::clearScript();
  }
  // Item i of a food: base × i / 100.
  static void food(const char* code, double base, int group) {
    TFoodValues v;
    v.Code = code;
    v.Group = group;
    for (int i = 1; i <= 39; ++i) v.Item[static_cast<std::size_t>(i)] = base * i / 100;
    foodIndex().FoodValues.Put(v);
  }
  TempHome home_;
  KonTree tree;
  TcKon menu;  // the header of the tree's menu
};

// The row of the table that shows a caption (column 0 trimmed), -1 when none.
int rowOf(TSmartGrid* g, const std::string& caption) {
  for (int r = 0; r < g->RowCount(); ++r)
    if (TrimBlanksW(g->Cells(0, r)) == caption) return r;
  return -1;
}

TEST_F(Tables, TheMenuTableEditsItsCopyAndHandsItBackOnOk) {
  onModal([](QWidget* w) {
    auto* f = qobject_cast<TKEiyouSantF*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->ChartPanel->isVisible());
    EXPECT_FALSE(f->TshDayDp0Fm1->OkBtn->isVisible());
    f->grab().save(QString::fromStdString(galleryDir() + "/nutrient-menu-table.png"));
    EXPECT_EQ(f->Sg1->ColCount(), 2 + 4);
    EXPECT_EQ(f->Sg1->Cells(1, 1), "　　量");
    EXPECT_EQ(TrimBlanksW(f->Sg1->Cells(0, 2)), "* 昼 *");
    const int salmon = rowOf(f->Sg1, "さけ");
    ASSERT_GT(salmon, 2);
    EXPECT_EQ(TrimBlanksW(f->Sg1->Cells(1, salmon)), "80");
    // The requirement row: the diet type's lunch (30 % of item i's target 100 i).
    EXPECT_EQ(TrimBlanksW(f->Sg2->Cells(2, 1)), TrimBlanksW(EiyouValText(1, 4, 30)));
    // Enter on an ingredient asks the calculator; Enter does not close the table.
    f->Sg1->setFocus();
    f->Sg1->FocusCell(2, salmon);
    Dialogs::setNextText("50");
    QTest::keyClick(f->Sg1, Qt::Key_Return);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(TrimBlanksW(f->Sg1->Cells(1, rowOf(f->Sg1, "さけ"))), "50");
    EXPECT_TRUE(f->TshDayDp0Fm1->OkBtn->isVisible());
    // Enter in the height box does not press the default "登録" either.
    f->HeightSpin->show();
    f->HeightSpin->setFocus();
    QTest::keyClick(f->HeightSpin, Qt::Key_Return);
    EXPECT_TRUE(f->isVisible());
    QTest::mouseClick(f->TshDayDp0Fm1->OkBtn, Qt::LeftButton);
  });
  ASSERT_TRUE(ShowEiyouSant(tree, menu, 2));
  EXPECT_DOUBLE_EQ(TreeNodeFind(tree, "さけ")->Data.Line.Amount, 50);
  EXPECT_DOUBLE_EQ(TreeNodeFind(tree, "主菜")->Data.Line.Amount, 51);

  // Cancel ("戻る") leaves the tree as it was.
  onModal([](QWidget* w) {
    auto* f = qobject_cast<TKEiyouSantF*>(w);
    f->Sg1->FocusCell(2, rowOf(f->Sg1, "さけ"));
    Dialogs::setNextText("10");
    QTest::keyClick(f->Sg1, Qt::Key_Return);
    QTest::mouseClick(f->TshDayDp0Fm1->RetBtn, Qt::LeftButton);
  });
  EXPECT_FALSE(ShowEiyouSant(tree, menu, 2));
  EXPECT_DOUBLE_EQ(TreeNodeFind(tree, "さけ")->Data.Line.Amount, 50);

  KonTree empty;
  EXPECT_FALSE(ShowEiyouSant(empty, menu, 2));
}

// The grams of the menu round a half up (647.5 + 1 + 150 = 798.5 g reads 799),
// and the requirement row, which has no grams, leaves that cell empty.
TEST_F(Tables, TheMenusGramsRoundAHalfUpAndTheRequirementHasNone) {
  tree.Clear();
  treeBuild(tree, "R 昼\n  G 主菜\n    F さけ 647.5 10001\n    F 食塩 1 17012\n  F ごはん 150 01088\n");
  onModal([](QWidget* w) {
    auto* f = qobject_cast<TKEiyouSantF*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->ChartPanel->isVisible());
    EXPECT_EQ(TrimBlanksW(f->Sg2->Cells(1, 0)), "799");
    EXPECT_EQ(TrimBlanksW(f->Sg2->Cells(1, 1)), "");
    EXPECT_FALSE(TrimBlanksW(f->Sg2->Cells(2, 1)).empty());  // the item's requirement is there
    QTest::mouseClick(f->TshDayDp0Fm1->RetBtn, Qt::LeftButton);
  });
  ShowEiyouSant(tree, menu, 2);
}

// The rows of a picture that hold ink (dark text) inside a rectangle.
struct InkRows {
  int top = -1, bottom = -1;
  int height() const { return top < 0 ? 0 : bottom - top + 1; }
};
InkRows inkRowsIn(const QImage& img, const QRect& in) {
  InkRows ink;
  for (int y = in.top(); y <= in.bottom(); ++y)
    for (int x = in.left(); x <= in.right(); ++x)
      if (qGray(img.pixel(x, y)) < 96) {
        if (ink.top < 0) ink.top = y;
        ink.bottom = y;
        break;
      }
  return ink;
}

// The node names of a long menu stand whole in their cells at every height
// the "高さ" box offers: on the table's picture, a caption's ink keeps clear of
// the edges where the grid cuts what it writes, so "主食" never reads "丰食"
// nor "朝,一般食" "朝.一般食".
TEST_F(Tables, NodeNamesStandWholeAtEveryRowHeight) {
  tree.Clear();
  std::string outline =
      "R 朝,一般食\n  G 主食\n    F こめ　［水稲めし］　精白米　うるち米 150 01088\n"
      "  G 主菜\n    F あいなめ　生 80 10001\n    F （食塩類）　食塩 1 17012\n";
  for (int dish = 1; dish <= 8; ++dish)
    outline += txt::format("  G 副菜%d\n    F あいなめ　生 20 10001\n    F （食塩類）　食塩 0.5 17012\n", dish);
  treeBuild(tree, outline);
  const char* const captions[] = {"主食", "主菜", "* 朝,一般食 *", "（食塩類）　食塩"};
  onModal([&captions](QWidget* w) {
    auto* f = qobject_cast<TKEiyouSantF*>(w);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->HeightSpin->isVisible());  // a menu this long is offered the height box
    // Every height the box offers, its lowest first.
    for (int h = f->HeightSpin->minimum(); h <= f->HeightSpin->maximum(); ++h) {
      SCOPED_TRACE(txt::format("row height %d", h));
      f->HeightSpin->setValue(h);
      QApplication::processEvents();
      const QImage img = f->Sg1->viewport()->grab().toImage();
      if (h == 11 || h == 18 || h == f->HeightSpin->maximum())
        img.copy(0, 0, 260, img.height()).save(QString::fromStdString(galleryDir() + txt::format("/nutrient-menu-names-%d.png", h)));
      for (const char* caption : captions) {
        SCOPED_TRACE(caption);
        const int row = rowOf(f->Sg1, caption);
        ASSERT_GT(row, 1);
        const QRect cell = f->Sg1->CellRect(0, row);
        ASSERT_EQ(cell.height(), h);
        // Where the grid writes a fixed cell: 2 pixels inside, its last line
        // and column kept for the bevel.
        const QRect written = cell.adjusted(2, 2, -3, -3);
        const InkRows ink = inkRowsIn(img, written);
        ASSERT_GT(ink.height(), 0);
        EXPECT_GT(ink.top, written.top()) << "cut at the top";
        EXPECT_LT(ink.bottom, written.bottom()) << "cut at the bottom";
        EXPECT_GE(ink.height(), written.height() / 2) << "too small to read";
      }
    }
    QTest::mouseClick(f->TshDayDp0Fm1->RetBtn, Qt::LeftButton);
  });
  ShowEiyouSant(tree, menu, 2);
}

TEST_F(Tables, KeysDeleteAndAddAndTheTopSixIsMarkedAndStepped) {
  screens::pickFoods.install([](int, const std::string&, double, const TEiyouSelRec&, std::vector<TZaiLineRec>& picked) {
    TZaiLineRec l;
    l.Name = "白米";
    l.Amount = 70;
    l.Code = "01088";
    picked = {l};
    return true;
  });
  std::vector<std::string> steps;
  onModal([&steps](QWidget* w) {
    auto* f = qobject_cast<TKEiyouSantF*>(w);
    f->Sg1->setFocus();
    f->Sg1->FocusCell(2, rowOf(f->Sg1, "食塩"));
    QTest::keyClick(f->Sg1, Qt::Key_Period);
    EXPECT_EQ(rowOf(f->Sg1, "食塩"), -1);
    f->Sg1->FocusCell(2, rowOf(f->Sg1, "ごはん"));
    QTest::keyClick(f->Sg1, Qt::Key_Minus);
    EXPECT_GT(rowOf(f->Sg1, "白米"), 0);
    // A click on item 1's name marks the foods that give most of it.
    const QRect name = f->Sg1->CellRect(2, 0);
    QTest::mouseClick(f->Sg1->viewport(), Qt::LeftButton, Qt::NoModifier, name.center());
    EXPECT_TRUE(f->Marking);
    ASSERT_EQ(f->MarkRows.size(), 3u);
    for (int i = 0; i < 4; ++i) {
      steps.push_back(TrimBlanksW(f->Sg1->Cells(0, f->Sg1->Row())));
      QTest::keyClick(f->Sg1, Qt::Key_Space);
    }
    EXPECT_TRUE(f->Sg3->isVisible());
    EXPECT_EQ(f->StatusBar1->text(), sj::toQ("ｽﾍﾟ-ｽｷ-=次の食材"));
    QTest::mouseClick(f->TshDayDp0Fm1->OkBtn, Qt::LeftButton);
  });
  ASSERT_TRUE(ShowEiyouSant(tree, menu, 2));
  // ごはん 150 g × 150 / 100, さけ 80 g × 200 / 100, 白米 70 g × 150 / 100.
  EXPECT_EQ(steps, (std::vector<std::string>{"ごはん", "さけ", "白米", "ごはん"}));
  EXPECT_EQ(TreeNodeFind(tree, "食塩"), nullptr);
  EXPECT_NE(TreeNodeFind(tree, "白米"), nullptr);
}

// The rank list beside the table shows each ranked food whole: its rows are
// as tall as the lines its text takes in the font its cells are drawn in, the
// value on the first and the food's name (a long name of the 2020 table, cut
// to the 30 bytes of a day menu's line) after it.
TEST_F(Tables, TheRankListHoldsEveryLineOfItsFoodsNames) {
  food("01200", 300, 1);
  tree.Clear();
  treeBuild(tree,
            "R 昼\n  G 主食\n    F こむぎ　［即席めん類］　中華ス 90 01200\n"
            "    F こめ　［水稲めし］　精白米　うるち 150 01088\n  G 主菜\n    F あいなめ　生 80 10001\n");
  const QFont oldFont = QApplication::font();
  for (int points : {9, 12}) {
    SCOPED_TRACE(txt::format("screen font %d points", points));
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), points));
    onModal([](QWidget* w) {
      auto* f = qobject_cast<TKEiyouSantF*>(w);
      ASSERT_NE(f, nullptr);
      QTest::mouseClick(f->Sg1->viewport(), Qt::LeftButton, Qt::NoModifier, f->Sg1->CellRect(2, 0).center());
      ASSERT_TRUE(f->Marking);
      ASSERT_EQ(f->MarkRows.size(), 3u);
      QApplication::processEvents();
      f->grab().save(QString::fromStdString(galleryDir() + "/nutrient-menu-ranks.png"));
      TSmartGrid* g = f->Sg3;
      auto linesHeld = [g](const char* when) {
        SCOPED_TRACE(when);
        const QFont cell = g->DefDrawOptions().ddoFont().Font.resolve(g->font());
        const QFontMetrics m(cell);
        for (int r = 0; r < 3; ++r) {
          SCOPED_TRACE(txt::format("rank %d", r + 1));
          const QString text = sj::toQ(g->Cells(0, r)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
          ASSERT_TRUE(text.contains(QLatin1Char('\n')));
          // Where the grid writes: 2 pixels inside the cell on every side.
          const QRect written = g->CellRect(0, r).adjusted(2, 2, -2, -2);
          const QRect need = m.boundingRect(QRect(0, 0, written.width(), 1000), Qt::AlignLeft | Qt::TextWordWrap, text);
          EXPECT_GE(written.height(), need.height()) << "the name's lines are cut";
          EXPECT_GE(written.height(), 2 * m.lineSpacing());
        }
      };
      linesHeld("marked");
      // A larger font while the list is up: its rows grow with it.
      QFont larger = g->font();
      larger.setPointSize(larger.pointSize() + 2);
      g->setFont(larger);
      linesHeld("the list's font made larger");
      QTest::mouseClick(f->TshDayDp0Fm1->RetBtn, Qt::LeftButton);
    });
    ShowEiyouSant(tree, menu, 2);
  }
  QApplication::setFont(oldFont);
}

TEST_F(Tables, ManyItemsAndAModule) {
  menu.KonShubetsu = "多項目";
  onModal([](QWidget* w) {
    auto* f = qobject_cast<TKEiyouSantF*>(w);
    EXPECT_EQ(f->Sg1->ColCount(), 2 + 35);
    const int rice = rowOf(f->Sg1, "ごはん");
    EXPECT_FALSE(TrimBlanksW(f->Sg1->Cells(2 + 28, rice)).empty());  // item 29
    EXPECT_TRUE(TrimBlanksW(f->Sg1->Cells(2 + 29, rice)).empty());   // item 30
    QTest::mouseClick(f->TshDayDp0Fm1->RetBtn, Qt::LeftButton);
  });
  ShowEiyouSant(tree, menu, 2);

  // A module: no charts, an empty requirement row, even after another chart.
  menu.KonShubetsu = "主菜";
  menu.Kind = 0;
  facility().RadarShoyou[1] = 999;
  onModal([](QWidget* w) {
    auto* f = qobject_cast<TKEiyouSantF*>(w);
    EXPECT_FALSE(f->ChartPanel->isVisible());
    for (int c = 1; c < f->Sg2->ColCount(); ++c) EXPECT_TRUE(TrimBlanksW(f->Sg2->Cells(c, 1)).empty()) << c;
    EXPECT_FALSE(TrimBlanksW(f->Sg2->Cells(1, 0)).empty());
    QTest::mouseClick(f->TshDayDp0Fm1->RetBtn, Qt::LeftButton);
  });
  ShowEiyouSant(tree, menu, 0);
}

TEST_F(Tables, TheDayTableShowsTheEditedLunchAndNoBreakfast) {
  MenuDbFixture db;
  const TDateTime d = EncodeDate(2024, 4, 3);
  for (const char* meal : {"昼", "夕"}) {
    MenuRow r;
    r.meal = meal;
    r.date = d;
    r.shokuSh = "常食";
    const int link = addMenuRow(db.db, "KDay", r);
    addMenuLines(db.db, "KDays", link, {{"01088", 100}});
  }
  TEiyouRec edited;
  edited[1] = 77;
  edited[EiyouGramsSlot] = 10;
  std::vector<std::string> lunch, total, breakfast;
  double breakfastGrams = -1;
  onModal([&](QWidget* w) {
    auto* f = qobject_cast<TKEiyouDayF*>(w);
    ASSERT_NE(f, nullptr);
    breakfastGrams = f->DayEiyou[1][EiyouGramsSlot];
    EXPECT_EQ(f->TshDayDp0Fm1->SDataKbx->Caption(), DateToStr(d));
    EXPECT_FALSE(f->TshDayDp0Fm1->SAHYKbx->isVisible());
    breakfast.push_back(TrimBlanksW(f->Sg1->Cells(2, 1)));
    lunch.push_back(TrimBlanksW(f->Sg1->Cells(3, 1)));
    total.push_back(TrimBlanksW(f->Sg1->Cells(6, 1)));
    f->grab().save(QString::fromStdString(galleryDir() + "/nutrient-day-table.png"));
    f->CG1->FocusCell(2, 0);
    f->CG1DblClick();
  });
  konSession().WeekStartDate = EncodeDate(2024, 4, 1);
  const TWeekCellRequest asked = ShowEiyouDay(2, "常食", false, d, edited, true);
  EXPECT_EQ(breakfast, std::vector<std::string>{""});
  EXPECT_EQ(lunch, std::vector<std::string>{TrimBlanksW(EiyouValText(1, 4, 77))});
  EXPECT_EQ(total, std::vector<std::string>{TrimBlanksW(EiyouValText(1, 4, 77 + 1.5))});
  EXPECT_DOUBLE_EQ(breakfastGrams, 0);
  EXPECT_EQ(asked, (TWeekCellRequest{3, 2, 1}));
}

TEST_F(Tables, TheDayMenusTableWorksOnATreeOfItsOwn) {
  MenuDbFixture db;
  db.addFood("01088", "ごはん");
  const TDateTime d = EncodeDate(2024, 4, 3);
  MenuRow r;
  r.meal = "昼";
  r.date = d;
  r.shokuSh = "常食";
  const int link = addMenuRow(db.db, "KDay", r);
  addMenuLines(db.db, "KDays", link, {{"01088", 100}});
  // A hand-over waiting in the hidden trees.
  KonTree& waiting = KDumyF().TV1;
  waiting.Clear();
  treeRoot(waiting, "引き渡し");

  EXPECT_EQ(ShowEiyouSantOfDay(1, "常食", 2, d), -1);  // no breakfast: no table
  int rows = 0;
  onModal([&rows](QWidget* w) {
    auto* f = qobject_cast<TKEiyouSantF*>(w);
    rows = f->Sg1->RowCount();
    QTest::mouseClick(f->TshDayDp0Fm1->RetBtn, Qt::LeftButton);
  });
  EXPECT_EQ(ShowEiyouSantOfDay(2, "常食", 2, d), -1);
  EXPECT_EQ(rows, 2 + 2);
  onModal([](QWidget* w) { qobject_cast<TKEiyouSantF*>(w)->SantCommand(7); });
  EXPECT_EQ(ShowEiyouSantOfDay(2, "常食", 2, d), link);
  EXPECT_EQ(waiting.Count(), 1);
  EXPECT_EQ(waiting.First()->Caption, "引き渡し");
  waiting.Clear();
}

TEST_F(Tables, TheWeekTableShowsTheTallyOfOneMeal) {
  for (auto& day : weekData().WeekEiyou)
    for (auto& r : day) r.Clear();
  for (int d = 1; d <= 8; ++d) {
    weekData().WeekEiyou[static_cast<std::size_t>(d)][2][1] = 10.0 * d;
    weekData().WeekEiyou[static_cast<std::size_t>(d)][2][EiyouGramsSlot] = d == 4 ? 0 : 100;
  }
  std::vector<std::string> titles, values;
  onModal([&](QWidget* w) {
    auto* f = qobject_cast<TKEiyouWeekF*>(w);
    ASSERT_NE(f, nullptr);
    for (int c = 2; c <= 9; ++c) {
      titles.push_back(f->Sg1->Cells(c, 0));
      values.push_back(TrimBlanksW(f->Sg1->Cells(c, 1)));
    }
    EXPECT_EQ(f->TshDayDp0Fm1->SDataKbx->Caption(), "昼");
    f->grab().save(QString::fromStdString(galleryDir() + "/nutrient-week-table.png"));
    f->CG1->FocusCell(3, 0);
    f->CG1DblClick();
  });
  const TDateTime first = EncodeDate(2024, 4, 1);
  const TWeekCellRequest asked = ShowEiyouWeek(2, 3, "常食", 2, first);
  ASSERT_EQ(titles.size(), 8u);
  EXPECT_EQ(titles[0], WeekdayText(102, first));
  EXPECT_EQ(titles[6], WeekdayText(102, first + 6));
  EXPECT_EQ(titles[7], "   平均");
  EXPECT_EQ(values[2], TrimBlanksW(EiyouValText(1, 4, 30)));
  EXPECT_EQ(values[7], TrimBlanksW(EiyouValText(1, 4, 80)));
  EXPECT_EQ(asked, (TWeekCellRequest{3, 2, 1}));
}

// ---------------------------------------------------------------- the nutrient calculation sheet

TEST(EiyouSheet, ColumnsAndLines) {
  EXPECT_EQ(EiyouSheetColumnsCm(1), (std::vector<double>{0.0, 3.7, 5.0, 22.0}));
  EXPECT_EQ(EiyouSheetColumnsCm(0), (std::vector<double>{0.0, 3.7, 22.0}));  // no division by nothing
  const std::vector<double> x = EiyouSheetColumnsCm(17);
  ASSERT_EQ(x.size(), 20u);
  EXPECT_DOUBLE_EQ(x[18], 21.0);
  for (auto [nodes, lines] : {std::pair{10, 34}, {29, 34}, {30, 34}, {40, 44}}) EXPECT_EQ(EiyouSheetRows(nodes), lines);
  // Below its heading a page holds the lines as long as each stays as high as
  // its text: 33 lines of 0.52 cm, but 47 of 0.366 cm rather than 76 of 0.226 cm.
  for (auto [rows, lines] : {std::pair{34, 33}, {44, 43}, {48, 47}, {49, 47}, {77, 47}})
    EXPECT_EQ(EiyouSheetPageLines(rows), lines) << rows;
}

TEST_F(Tables, TheSheetPrintsTheMenusOwnRequirement) {
  // A chart of another diet type drawn first leaves its requirement behind.
  ShokuShCacheLoad({DietTypeRow(1, "常食", "011021030040", {"20", "30", "40", 100, 10}),
                    DietTypeRow(2, "別食", "011021030040", {"20", "30", "40", 777, 10})});
  QImage img(200, 200, QImage::Format_RGB32);
  {
    QPainter p(&img);
    EiyouRadarDraw(p, img.rect(), 60, 1, "昼", "別食", TEiyouRec{});
  }
  ASSERT_DOUBLE_EQ(facility().RadarShoyou[1], 777 * 0.3);
  TEiyouRec shoyou;
  EiyouSheetShoyou(SheetModeDay, menu, shoyou);
  EXPECT_DOUBLE_EQ(shoyou[1], 100 * 0.3);
  TcKon module = menu;
  module.Kind = 0;
  EiyouSheetShoyou(SheetModeModule, module, shoyou);
  EXPECT_EQ(shoyou, TEiyouRec{});

  usePdfPrinter(300);
  const std::string pdf = galleryDir() + "/report-nutrient-sheet.pdf";
  QFile::remove(QString::fromStdString(pdf));
  Dialogs::setNextFileName(pdf);
  const TEiyouSelRec sel = ShokuShEiKoumoku("常食");
  nutrientItems().EiyouLabelNames.clear();
  nutrientItems().EiyouLabelUnits.clear();
  const int count = EiKoumokuLabelsAdd(sel, TreeEiyouCal(tree).sum, 19);
  ASSERT_EQ(count, 4);
  ASSERT_TRUE(PrintEiyouSheet(SheetModeDay, tree, menu, count, sel));
  ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf)));
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler";
  const QString info = runTool("pdfinfo", {QString::fromStdString(pdf)});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << info.toStdString();
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
  ASSERT_TRUE(size.hasMatch());
  EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());  // landscape
  const QString text = pdfText(pdf);
  auto has = [&](const std::string& cp932) {
    return text.contains(sj::toQ(cp932));
  };
  for (const char* want : {"栄養所要量", "栄養摂取量", "さけ", "ごはん"}) EXPECT_TRUE(has(want)) << want;
  for (int item = 1; item <= 4; ++item) EXPECT_TRUE(has(TrimBlanksW(EiyouItemName(item)))) << item;
  EXPECT_TRUE(has(TrimBlanksW(EiyouValText(1, 4, 100 * 0.3))));
  EXPECT_FALSE(has(TrimBlanksW(EiyouValText(1, 4, 777 * 0.3))));
  // Without a nutrient column the table prints without them.
  const std::string bare = galleryDir() + "/report-nutrient-sheet-bare.pdf";
  Dialogs::setNextFileName(bare);
  EXPECT_TRUE(PrintEiyouSheet(SheetModeDay, tree, menu, 0, sel));
  QString base = QString::fromStdString(pdf);
  base.chop(4);
  runTool("pdftoppm", {"-png", "-r", "60", QString::fromStdString(pdf), base});
}

}  // namespace
