// The ingredient list: the prepared amounts, the list as it opens, the order
// grid's copy, search, cut and paste by clicks and keys, what an opening sets
// once; and its prints with the ranking list, checked in the PDF files.
#include "evaluation/foods/KZaiList.h"

#include "core/seams/Screens.h"
#include "core/week/KonDbCal.h"
#include "evaluation/foods/KseShoEd.h"
#include "evaluation/reports/KonPrin.h"
#include "foundation/grid/SGrid.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "foundation/text/Pdate.h"
#include "platform/Text.h"
#include "tests/evaluation/FoodsFixture.h"

#include <QApplication>
#include <QDialog>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QHeaderView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// The waste rate is a percentage of the bought weight, so the prepared amount is net / (1 - waste
// / 100): 80 g at 20 % gives 80 / 0.8 = 100 g, and 50 g at 50 % also gives 100 g. A rate of 100
// would divide by zero, and a negative one would shrink the amount; both return the net grams
// unchanged.
TEST(ZaiAmounts, PreparedGramsAddTheWasteOfTheBoughtFood) {
  struct Case {
    double net, waste, prepared;
  };
  for (const Case& c : {Case{80, 20, 100}, Case{50, 50, 100}, Case{120, 0, 120}, Case{90, 10, 100},
                        Case{70, 100, 70} /* a broken rate adds nothing */, Case{70, -5, 70}})
    EXPECT_DOUBLE_EQ(ZaiPreparedGrams(c.net, c.waste), c.prepared) << c.net << " " << c.waste;
  // A list line is name, used amount and prepared grams, parted by commas and padded with blanks.
  // The used amount goes in as ready text, the prepared one as a number, so a caller must keep the
  // two in step.
  EXPECT_EQ(ZaiListLine("ごはん", "150.00", 150), "ごはん          ,     150.00,       150.00");
}

// The prepared amount is rounded once, from the exact figure: キャベツ 474 g
// at 15 % waste is 557.647 g and reads 557.6 g on the list, in the order grid
// and on paper, never 557.65 rounded again to 557.7.
TEST(ZaiAmounts, ThePreparedAmountIsRoundedOnceFromTheExactFigure) {
  struct Case {
    const char* name;
    double net, waste;
    const char* shown;
  };
  const Case cases[] = {
      {"キャベツ", 474, 15, "557.6 g"},       // 557.647..., 557.65 once rounded
      {"だいこん", 6.65, 5, "7.0 g"},         // 7.0000 exactly: stays
      {"にんじん", 1000, 15, "1.2 K"},        // 1176.47 g in kilograms
      {"たまねぎ", 93.87, 6, "99.9 g"},       // 99.8617...: 99.86 would still read 99.9
  };
  TZaiListArgs a;
  a.Title = "全食";
  DateMealKey(1, EncodeDate(2026, 12, 24), a.From);
  DateMealKey(3, EncodeDate(2026, 12, 26), a.To);
  // Only the used amount is cut to two decimals here. The prepared grams go in as the full double,
  // so the one rounding is left to the display.
  for (const Case& c : cases)
    a.Lines.push_back(ZaiListLine(c.name, FixedText(0, 2, c.net), ZaiPreparedGrams(c.net, c.waste)));
  TKZaiListF form;
  form.Setup(a);
  ASSERT_EQ(form.ZLvew->topLevelItemCount(), static_cast<int>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Text column 2 of a list item is the prepared amount; column 0 is the name and column 1 the
    // used amount.
    EXPECT_EQ(sj::fromQ(form.ZLvew->topLevelItem(static_cast<int>(i))->text(2)), cases[i].shown) << cases[i].name;
    // The list line keeps the exact figure: read back, it is the grams themselves.
    const std::vector<std::string_view> f = txt::split(a.Lines[i], ',');
    ASSERT_EQ(f.size(), 3u);
    // The comparison is exact on purpose: a line that stored 557.65 instead of 557.647... would
    // fail here even though the screen might look right.
    EXPECT_EQ(LooseToFloat(f[2]), ZaiPreparedGrams(cases[i].net, cases[i].waste)) << a.Lines[i];
  }
  // With nothing selected the button copies the whole list, so キャベツ lands in grid row 1 and its
  // amount in column 1. The grid must show the same 557.6 g as the list.
  form.ZLvew->clearSelection();
  QTest::mouseClick(form.CopyBtn, Qt::LeftButton);
  EXPECT_EQ(form.Sg1->Cells(1, 1), "557.6 g");
}

// Four foods; the salmon loses a fifth, the onion a tenth, the milk nothing.
Texts fourLines() {
  // Each food's used amount appears twice, as text and as the number behind the prepared grams.
  // The salmon gives 80 / 0.8 = 100 g and the onion 900 / 0.9 = 1000 g, just enough to be shown in
  // kilograms.
  return {ZaiListLine("ごはん", "150.00", 150), ZaiListLine("鮭", "80.00", ZaiPreparedGrams(80, 20)),
          ZaiListLine("玉ねぎ", "900.00", ZaiPreparedGrams(900, 10)), ZaiListLine("牛乳", "200.00", 200)};
}

// The period runs from meal 1 of 24 December to meal 3 of 26 December 2026; DateMealKey writes
// each key into the argument structure. The opening test expects this same period in the date
// label.
TZaiListArgs fourFoods() {
  TZaiListArgs a;
  a.Title = "全食";
  DateMealKey(1, EncodeDate(2026, 12, 24), a.From);
  DateMealKey(3, EncodeDate(2026, 12, 26), a.To);
  a.Lines = fourLines();
  return a;
}

// Each test gets a new form that is already open with the four foods, so no grid content or cut
// rows pass from one test to the next. The helpers drive the form through its own widgets.
class ZaiList : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.Setup(fourFoods());
    form_.show();
  }
  TSmartGrid* grid() { return form_.Sg1; }
  // Column c of the grid's rows 1 .. n.
  Texts column(int c, int n) {
    // Grid rows are read from 1. Asking for one row more than the expected foods, as many tests
    // do, also proves that nothing follows them.
    Texts t;
    for (int r = 1; r <= n; ++r) t.push_back(grid()->Cells(c, r));
    return t;
  }
  void at(int row) { grid()->FocusCell(0, row); }
  // The rectangle is left, top, right, bottom. Columns 0 to 2 cover name, amount and memo, so
  // whole rows are selected.
  void select(int top, int bottom) { grid()->SetSelection({0, top, 2, bottom}); }
  // List rows count from 0 while grid rows count from 1: selectList({2}) picks the third food,
  // 玉ねぎ, which a full copy would put in grid row 3.
  void selectList(std::initializer_list<int> rows) {
    form_.ZLvew->clearSelection();
    for (int r : rows) form_.ZLvew->topLevelItem(r)->setSelected(true);
  }
  // The selection is cleared first because a selected food turns the copy from a replacement of
  // the grid into an insertion.
  void copyAll() {
    form_.ZLvew->clearSelection();
    QTest::mouseClick(form_.CopyBtn, Qt::LeftButton);
  }
  // Menu positions are given from 1, so menuItem(4) is the action at index 3. The tests rely on
  // this order: 4 cuts and 5 pastes.
  QAction* menuItem(int tag) { return form_.PopupMenu1->actions().at(tag - 1); }
  TKZaiListF form_;
};

TEST_F(ZaiList, OpensWithTheLabelsTheListAndAnEmptyGrid) {
  EXPECT_EQ(form_.ShTait->text(), sj::toQ("全食"));
  EXPECT_EQ(sj::fromQ(form_.dayLb->text()), PeriodText(1, {EncodeDate(2026, 12, 24), 1}, {EncodeDate(2026, 12, 26), 3}));
  ASSERT_EQ(form_.ZLvew->topLevelItemCount(), 4);
  const QTreeWidgetItem* milk = form_.ZLvew->topLevelItem(3);
  EXPECT_EQ(milk->text(0), sj::toQ("牛乳"));
  EXPECT_EQ(milk->text(1), QStringLiteral("200.00"));
  EXPECT_EQ(milk->text(2), QStringLiteral("200.0 g"));  // no waste: the same grams
  EXPECT_EQ(form_.ZLvew->topLevelItem(1)->text(2), QStringLiteral("100.0 g"));
  EXPECT_TRUE(form_.ZLvew->topLevelItem(2)->text(2).endsWith(QStringLiteral(" K")));  // 1000 g
  // RyouText pads its result, so the expected text is trimmed before it is compared with the
  // list's.
  EXPECT_EQ(sj::fromQ(form_.ZLvew->topLevelItem(2)->text(2)), std::string(txt::trimSpace(RyouText(1000))));
  EXPECT_EQ(grid()->RowCount(), 10);
  EXPECT_EQ(column(0, 4), (Texts{"", "", "", ""}));
  EXPECT_EQ(form_.HtDatePick->date(), QDate::currentDate());
  EXPECT_TRUE(form_.SiiresakiCBox->currentText().isEmpty());  // no suppliers
}

TEST_F(ZaiList, CopyWithoutASelectionReplacesTheGridByTheWholeList) {
  // A leftover well below the four new rows shows whether the grid is emptied first; writing over
  // rows 1 to 4 alone would leave it standing in row 7.
  grid()->SetCells(0, 7, "残り");
  copyAll();
  EXPECT_EQ(column(0, 5), (Texts{"ごはん", "鮭", "玉ねぎ", "牛乳", ""}));
  EXPECT_EQ(column(1, 2), (Texts{"150.0 g", "100.0 g"}));
  EXPECT_EQ(column(2, 4), (Texts{"", "", "", ""}));  // the memo is never filled
  EXPECT_EQ(grid()->RowCount(), 15);
  EXPECT_EQ(grid()->Cells(0, 7), "");
  // The cursor ends on the last copied food.
  EXPECT_EQ(grid()->Row(), 4);
}

TEST_F(ZaiList, CopyWithASelectionInsertsBelowANamedRowAndIntoAnEmptyOne) {
  selectList({2});
  at(1);  // an empty row: the food takes its place
  QTest::mouseClick(form_.CopyBtn, Qt::LeftButton);
  EXPECT_EQ(column(0, 2), (Texts{"玉ねぎ", ""}));
  // 鮭 and 牛乳 are not neighbours in the list, yet they must arrive together and in list order, as
  // rows 2 and 3. The cursor then stands on row 3, the last one inserted.
  selectList({1, 3});
  at(1);  // a named row: the foods go below it
  QTest::mouseClick(form_.CopyBtn, Qt::LeftButton);
  EXPECT_EQ(column(0, 4), (Texts{"玉ねぎ", "鮭", "牛乳", ""}));
  EXPECT_EQ(grid()->Row(), 3);
}

TEST_F(ZaiList, AFoodSearchInsertsThePickedFoodsBelowTheCurrentNamedRow) {
  copyAll();
  // The stub stands in for the search window: it hands back one food and returns true for a pick
  // that was made. The mode check makes sure the form opens the search in mode 1.
  screens::pickFoods.install([](int mode, const std::string&, double, const TEiyouSelRec&, std::vector<TZaiLineRec>& picked) {
    EXPECT_EQ(mode, 1);
    TZaiLineRec salt;
    salt.Name = "食塩";
    salt.Amount = 1.5;
    salt.Code = "17012";
    picked = {salt};
    return true;
  });
  // Row 2 is 鮭, so the salt becomes row 3 and 玉ねぎ moves down to row 4. Unlike a copy from the
  // list, the search leaves the cursor where it was.
  at(2);
  QTest::mouseClick(form_.SearchBtn, Qt::LeftButton);
  EXPECT_EQ(column(0, 5), (Texts{"ごはん", "鮭", "食塩", "玉ねぎ", "牛乳"}));
  EXPECT_EQ(grid()->Cells(1, 3), "1.5 g");
  EXPECT_EQ(grid()->Row(), 2);  // the cursor stays
}

TEST_F(ZaiList, CutAndPasteByTheMenuAtRowOneInTheMiddleAndBelowTheNamedRows) {
  struct Case {
    const char* what;
    int cutTop, cutBottom, pasteAt;
    Texts after;
  };
  // The paste row counts in the grid as it is after the cut. In the second case cutting ごはん leaves
  // 鮭, 玉ねぎ, 牛乳, so row 2 is 玉ねぎ and ごはん goes below it. In the third, three named rows remain and a
  // paste at row 9 lands in row 4, without a gap.
  const Case cases[] = {
      {"at row 1: before it", 2, 3, 1, {"鮭", "玉ねぎ", "ごはん", "牛乳", ""}},
      {"in the middle: below the current row", 1, 1, 2, {"鮭", "玉ねぎ", "ごはん", "牛乳", ""}},
      {"below the named rows: right after them", 2, 2, 9, {"ごはん", "玉ねぎ", "牛乳", "鮭", ""}},
  };
  for (const Case& c : cases) {
    // A fresh copy of the whole list undoes the previous case's moves, so the cases do not depend
    // on their order.
    copyAll();
    select(c.cutTop, c.cutBottom);
    menuItem(4)->trigger();  // "切り取り"
    EXPECT_EQ(form_.ZaiClipRows.size(), std::size_t(c.cutBottom - c.cutTop + 1)) << c.what;
    at(c.pasteAt);
    // No menu is opened on screen, so the handler that sets which actions are enabled is called by
    // hand. It must run before the paste, since Qt ignores a trigger on a disabled action.
    form_.PopupMenu1Popup();
    EXPECT_TRUE(menuItem(5)->isEnabled()) << c.what;
    menuItem(5)->trigger();  // "貼り付け"
    EXPECT_EQ(column(0, 5), c.after) << c.what;
    EXPECT_TRUE(form_.ZaiClipRows.empty()) << c.what;
    form_.PopupMenu1Popup();
    EXPECT_FALSE(menuItem(5)->isEnabled()) << c.what << ": a cut pastes once";
  }
}

TEST_F(ZaiList, ACutRowComesBackCellByCellAMemoWithACommaWhole) {
  copyAll();
  // The comma is the point of the test: cut rows joined by commas and split again would turn this
  // memo into two cells and lose its second half.
  grid()->SetCells(2, 2, "冷凍, 2袋");
  select(2, 2);
  form_.Sg1Cut();
  // Row 1 is the one place where a paste goes before the current row, so 鮭 comes back as row 1 and
  // ごはん moves to row 2.
  at(1);
  form_.Sg1Put();
  EXPECT_EQ(grid()->Rows(1), (Texts{"鮭", "100.0 g", "冷凍, 2袋"}));
  EXPECT_EQ(grid()->Cells(0, 2), "ごはん");
}

TEST_F(ZaiList, DeleteAndTheDeleteKeyRemoveRowsFromTheBottomUp) {
  copyAll();
  // Rows 2 and 3 go together. If row 2 were removed first, 玉ねぎ would move up into it and the next
  // removal, at row 3, would take 牛乳 instead.
  select(2, 3);
  QTest::mouseClick(form_.DeleteBtn, Qt::LeftButton);
  EXPECT_EQ(column(0, 3), (Texts{"ごはん", "牛乳", ""}));
  // The key event is meant for the grid itself, so the grid takes the focus before Delete is
  // pressed.
  grid()->setFocus();
  at(1);
  QTest::keyClick(grid(), Qt::Key_Delete);  // no cell editor open: the row goes
  EXPECT_EQ(column(0, 2), (Texts{"牛乳", ""}));
  QTest::mouseClick(form_.ClearBtn, Qt::LeftButton);
  EXPECT_EQ(column(0, 2), (Texts{"", ""}));
}

// Qt passes a key that a widget leaves unhandled on to its parent, where Enter could end the
// window. The form must still be visible after Enter in the grid.
TEST_F(ZaiList, EnterInTheGridNeverClosesTheForm) {
  copyAll();
  grid()->setFocus();
  at(1);
  QTest::keyClick(grid(), Qt::Key_Return);
  EXPECT_TRUE(form_.isVisible());
}

// ---------------------------------------------------------------- with the basic information

const std::vector<foodstest::Food> kTwoFoods = {{"01088", "こめ", 1, "156"}, {"17012", "食塩", 17, "0"}};

TEST(ZaiListOpening, TheSupplierTheDateAndTheCutRowsSurviveAFoodSearch) {
  // The folder has to exist before Setup, which fills the supplier box from its two lines and
  // chooses the first one.
  foodstest::FoodFolder folder(kTwoFoods, {"山田商店,x,03-1111-2222,03-1111-3333", "川口青果,y,045-000-0000,"});
  TKZaiListF form;
  form.Setup(fourFoods());
  form.show();
  EXPECT_EQ(form.SiiresakiCBox->count(), 2);
  EXPECT_EQ(form.SiiresakiCBox->currentText(), sj::toQ("山田商店,x,03-1111-2222,03-1111-3333"));
  // The supplier, the date and a cut row are all moved away from their opening state, so a second
  // run of the opening steps would show in at least one of them.
  form.SiiresakiCBox->setCurrentIndex(1);
  form.HtDatePick->setDate(QDate(2027, 1, 5));
  form.Sg1->SetCells(0, 1, "鮭");
  form.Sg1->SetSelection({0, 1, 2, 1});
  form.Sg1Cut();
  // The stub's window takes the activation from the form and gives it back, and false means
  // nothing was picked. Coming back to the front must not count as a new opening.
  screens::pickFoods.install([](int, const std::string&, double, const TEiyouSelRec&, std::vector<TZaiLineRec>&) {
    QDialog search;  // another window comes up and goes
    search.show();
    search.activateWindow();
    QApplication::processEvents();
    return false;
  });
  form.SearchBtnClick();
  form.activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(form.SiiresakiCBox->currentIndex(), 1);
  EXPECT_EQ(form.HtDatePick->date(), QDate(2027, 1, 5));
  EXPECT_EQ(form.ZaiClipRows.size(), 1u);
  // The next opening starts afresh.
  TKZaiListF next;
  next.Setup(fourFoods());
  EXPECT_TRUE(next.ZaiClipRows.empty());
  EXPECT_EQ(next.SiiresakiCBox->currentIndex(), 0);
  // Here the object is reused, so the empty clip must come from Setup and not from the
  // constructor.
  form.Setup(fourFoods());  // the same form opened again
  EXPECT_TRUE(form.ZaiClipRows.empty());
}

// ---------------------------------------------------------------- the prints

bool haveTool(const char* name) { return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty(); }

// The arguments go to the program as a list, without a shell, so paths need no quoting. A tool
// that fails to start yields an empty string, which then fails the text checks that expect
// content.
QString runTool(const char* name, const QStringList& args) {
  QProcess p;
  p.start(QString::fromLatin1(name), args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Page 0 means the whole file; otherwise the page is given as both first and last. The final "-"
// sends the text to standard output, where runTool reads it.
QString pdfText(const std::string& pdf, int page = 0) {
  QStringList args{"-raw"};
  if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
  return runTool("pdftotext", args << QString::fromStdString(pdf) << "-");
}

// A line such as "Pages:   2" is cut after its six leading characters and gives 2. Without such a
// line the result is -1, which matches no real page count.
int pdfPages(const std::string& pdf) {
  const QString info = runTool("pdfinfo", {QString::fromStdString(pdf)});
  for (const QString& line : info.split(u'\n'))
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

// Pictures of the first page for a person to look at.
void pageToPng(const std::string& pdf, const char* name) {
  // The picture is only an extra, so a missing pdftoppm skips it without failing the test.
  if (!haveTool("pdftoppm")) return;
  runTool("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", QString::fromStdString(pdf),
                       QString::fromStdString(testtools::galleryDir() + "/" + name)});
}

class FoodPrints : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and keeps the test body from running.
    if (!haveTool("pdftotext") || !haveTool("pdfinfo")) GTEST_SKIP() << "poppler's tools are missing";
    userSettings().UsrToroku.ShortName = "栄養課";
    userSettings().UsrToroku.Tel = "0120-11-2222";
    userSettings().UsrToroku.Fax = "0120-11-3333";
  }
  // Call this before every print: it queues the file name the print will take and returns the same
  // path for reading the PDF afterwards.
  std::string pdf(const char* name) {
    const std::string path = tmp_.path().toStdString() + "/" + name + ".pdf";
    Dialogs::setNextFileName(path);
    return path;
  }
  QTemporaryDir tmp_;
};

TEST_F(FoodPrints, FiftyOneIngredientsTakeTwoPages) {
  TZaiListArgs a = fourFoods();
  a.Lines.clear();
  // One row more than a page holds: food 50 must close page 1 and food 51 stand on page 2. The
  // two-digit numbers keep one name from being found inside another.
  for (int i = 1; i <= 51; ++i)
    a.Lines.push_back(ZaiListLine(txt::format("食材%02d", i), "100.00", ZaiPreparedGrams(100, 10)));
  TKZaiListF form;
  form.Setup(a);
  const std::string file = pdf("zailist");
  ASSERT_TRUE(PrintZaiList("食材リスト", sj::fromQ(form.dayLb->text()), "全食", form.ZLvew));
  EXPECT_EQ(pdfPages(file), 2);
  const QString one = pdfText(file, 1), two = pdfText(file, 2);
  EXPECT_TRUE(one.contains(QStringLiteral(u"食材リスト")));
  EXPECT_TRUE(one.contains(QStringLiteral(u"食種= 全食")));
  EXPECT_TRUE(one.contains(QStringLiteral(u"食材50")));
  EXPECT_FALSE(one.contains(QStringLiteral(u"食材51")));
  EXPECT_TRUE(two.contains(QStringLiteral(u"食材51")));
  pageToPng(file, "Evaluation_ZaiList_print");
}

TEST_F(FoodPrints, ThePurchaseOrderNamesTheSupplierTheUserAndTheDate) {
  TKZaiListF form;
  form.Setup(fourFoods());
  form.Sg1->SetCells(0, 1, "鮭");
  form.Sg1->SetCells(1, 1, "2.0 K");
  form.Sg1->SetCells(2, 1, "切り身");
  const std::string file = pdf("order");
  // The supplier text has the form of a supplier line: name, a second field, telephone, fax. The
  // sheet must take it apart, since the name is expected directly before 様.
  ASSERT_TRUE(PrintOrderSheet("発注表", "2026/12/24", "山田商店,x,03-1111-2222,03-1111-3333", form.Sg1));
  const QString text = pdfText(file);
  for (const char16_t* s : {u"発注表", u"山田商店 様", u"℡", u"Fax", u"03-1111-2222", u"03-1111-3333", u"栄養課",
                            u"発注日 2026/12/24", u"切り身", u"0120-11-2222"})
    EXPECT_TRUE(text.contains(QString::fromUtf16(s))) << QString::fromUtf16(s).toStdString();
  pageToPng(file, "Evaluation_OrderSheet_print");

  // A supplier typed as a bare name has no commas and so no telephone or fax; the sheet must still
  // print and address him. A second file name is queued because this is a second print.
  const std::string plain = pdf("order-plain");
  ASSERT_TRUE(PrintOrderSheet("発注表", "2026/12/24", "八百屋", form.Sg1));
  const QString p = pdfText(plain);
  EXPECT_TRUE(p.contains(QStringLiteral(u"八百屋 様")));
}

TEST_F(FoodPrints, TheRankingListPrintsTheTickedRowsWithoutTheIdColumn) {
  QTreeWidget lv;
  lv.setColumnCount(4);
  // Without the low minimum the header would widen the two-pixel id column set below, and the list
  // would no longer resemble the editor's.
  lv.header()->setMinimumSectionSize(1);  // as the ranking editor's list
  lv.setHeaderLabels({sj::toQ("施設食品名"), QStringLiteral("id"), sj::toQ("成分表食品名"), sj::toQ("ｴﾈﾙｷﾞ-(kcal)")});
  lv.setColumnWidth(0, 170);
  lv.setColumnWidth(1, 2);
  lv.setColumnWidth(2, 240);
  lv.setColumnWidth(3, 100);
  lv.resize(520, 400);
  for (int i = 0; i < 60; ++i) {
    auto* it = new QTreeWidgetItem;
    it->setText(0, sj::toQ(txt::format("食品%02d", i)));
    // The ids share the text "idx" so that a single search of the PDF proves the column was left
    // out.
    it->setText(1, QStringLiteral("idx%1").arg(i));
    it->setText(2, sj::toQ(txt::format("標準%02d", i)));
    it->setText(3, QStringLiteral("%1.00").arg(600 - i));
    // Rows 14, 29, 44 and 59 stay unticked. Of the 59 rows from 0 to 58 three are unticked, which
    // makes 食品58 the 56th and last one printed.
    it->setCheckState(0, i % 15 == 14 ? Qt::Unchecked : Qt::Checked);  // 56 ticked
    lv.addTopLevelItem(it);
  }
  const std::string file = pdf("ranking");
  ASSERT_TRUE(PrintRankList("含有量の多い食品", "ｴﾈﾙｷﾞ-", &lv, true));
  EXPECT_EQ(pdfPages(file), 2);
  const QString text = pdfText(file);
  EXPECT_TRUE(text.contains(QStringLiteral(u"含有量の多い食品")));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Max=\\s*56"))));
  EXPECT_FALSE(text.contains(QStringLiteral("idx")));
  EXPECT_FALSE(text.contains(QStringLiteral(u"食品14")));  // not ticked
  EXPECT_TRUE(pdfText(file, 2).contains(sj::toQ("食品58")));  // the 56th ticked row
  EXPECT_FALSE(pdfText(file, 1).contains(sj::toQ("食品58")));
  pageToPng(file, "Evaluation_RankList_print");
}

}  // namespace

TEST_F(ZaiList, TheListPaneOpensWithItsThreeColumnsInView) {
  form_.show();
  // Pending layout events are handled first; before that the viewport may not have its final
  // width.
  QApplication::processEvents();
  const int columns = 140 + 80 + 80;  // "食品名", "使用量", "準備量"
  EXPECT_GE(form_.ZLvew->viewport()->width(), columns);
  EXPECT_EQ(form_.ZLvew->horizontalScrollBar()->maximum(), 0);  // nothing left to scroll to
}

// A big kitchen's amounts (3150 g of rice, 10.5 kg of onions) under the larger
// font of a Japanese desktop: every figure whole in its column, and every
// column in view without scrolling sideways.
TEST(ZaiListWidths, TheAmountColumnsHoldTheirFiguresWhole) {
  // The application font is shared by all tests of the program, so it is kept here and put back at
  // the end.
  const QFont kept = QApplication::font();
  QFont big = kept;
  big.setPointSize(14);
  QApplication::setFont(big);
  {
    // The form is built after the font change so that it measures its columns with the larger
    // font, and the inner block destroys it before the old font returns.
    TKZaiListF form;
    TZaiListArgs a = fourFoods();
    a.Lines.push_back(ZaiListLine("こめ [水稲めし] 精白米 うるち米", "3150.00", 3150));
    a.Lines.push_back(ZaiListLine("たまねぎ", "10500.00", ZaiPreparedGrams(10500, 10)));
    form.Setup(a);
    form.show();
    QApplication::processEvents();
    QTreeWidget* list = form.ZLvew;
    const QFontMetrics fm(list->font());
    // Qt's item views keep the focus frame margin plus one pixel free on each side of a cell's
    // text. A column only as wide as the bare figure would still cut it short.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      for (int c : {1, 2}) {
        const QString figure = list->topLevelItem(i)->text(c);
        EXPECT_LE(fm.horizontalAdvance(figure) + margins, list->columnWidth(c)) << figure.toStdString();
      }
    // The rice follows the four standard foods, so it is item 4. Used amounts stay in grams with
    // two decimals, which makes them the long figures here.
    EXPECT_EQ(list->topLevelItem(4)->text(1), QStringLiteral("3150.00"));
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);  // nothing left to scroll to
  }
  QApplication::setFont(kept);
}
