// The selection frame driven offscreen: tool commands and the count, adding,
// moving and deleting entries with their grid rows, the list and grid events,
// rows of stored menus and of an imported collection, printing and the page.
#include "core/data/DataFolders.h"
#include "core/exchange/KtensouNameSet.h"
#include "forms/MojDisp.h"
#include "forms/MojSel.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/QtSjis.h"
#include "platform/FileIo.h"
#include "platform/SysPath.h"
#include "common/TestTools.h"
#include "tests/common/MenuDbFixture.h"
#include "platform/Screen.h"
#include "foundation/seams/Screens.h"
#include "core/seams/Screens.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct SelectionFrame : ::testing::Test {
  testtools::TempHome home;
  TMojSelFm f;
  TSmartGrid* g = nullptr;
  void SetUp() override {
    Dialogs::clearScript();
    Dialogs::clearHistory();
    dataFolder().DataParentDir = syspath::fromSys(home.path()) + "/kdata";
    g = f.TMojDispFm1->Sg2;
    f.resize(1000, 600);
    f.FrameInit("one", "two", true, 0);
  }
  void TearDown() override {
    seams::uninstallAll();
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> v;
    for (int i = 0; i < f.EntryCount(); ++i) v.push_back(f.EntryText(i));
    return v;
  }
  std::string checks() const {  // "10" of the entries, then "/" and the grid's check column
    std::string s;
    for (int i = 0; i < f.EntryCount(); ++i) s += f.EntryChecked(i) ? '1' : '0';
    s += '/';
    for (int r = 1; r < g->RowCount(); ++r) s += g->Cells(0, r).empty() ? "_" : g->Cells(0, r);
    return s;
  }
  std::vector<std::string> names() const {  // the grid's index texts
    std::vector<std::string> v;
    for (int r = 1; r < g->RowCount(); ++r) v.push_back(g->Cells(1, r));
    return v;
  }
  // Entries "a , 1" ... with their own index texts in the grid.
  void fill(int n) {
    std::vector<std::string> list;
    for (int i = 0; i < n; ++i) list.push_back(std::string(1, static_cast<char>('a' + i)) + " , " + std::to_string(i + 1));
    f.LcBoxAddList(list, false);
    for (int i = 0; i < n; ++i) g->SetCells(1, i + 1, std::string(1, static_cast<char>('A' + i)));
  }
  void click(int tag) { QTest::mouseClick(f.ToolBtns[tag], Qt::LeftButton); }
  std::string count() const { return sj::fromQ(f.MaxLb->text()); }
};

}  // namespace

TEST_F(SelectionFrame, ToolCommandsAndTheCount) {
  EXPECT_EQ(sj::fromQ(f.StatusPanel1->text()), "one");
  EXPECT_EQ(sj::fromQ(f.StatusPanel2->text()), "two");
  EXPECT_EQ(count(), "    0/   0");
  fill(4);
  f.SetEntryChecked(0, true);
  f.SetEntryChecked(2, true);
  f.CountShow();
  EXPECT_EQ(checks(), "1010/1010");
  EXPECT_EQ(count(), "    2/   4");

  f.show();
  struct Step {
    int tag;
    int selTop, selBottom;  // the grid's selected rows for 7 and 8
    const char* checks;
    const char* count;
  };
  constexpr Step kSteps[] = {
      {MojSelInvert, 0, 0, "0101/0101", "    2/   4"}, {MojSelAllOn, 0, 0, "1111/1111", "    4/   4"},
      {MojSelAllOff, 0, 0, "0000/0000", "    0/   4"}, {MojSelRangeOn, 2, 3, "0110/0110", "    2/   4"},
      {MojSelRangeOff, 1, 2, "0010/0010", "    1/   4"}, {MojSelAdd, 0, 0, "0010/0010", "    1/   4"},
      {MojSelGrpAdd, 0, 0, "0010/0010", "    1/   4"},
  };
  for (const Step& s : kSteps) {
    if (s.selTop > 0) g->SetSelection({0, s.selTop, MojDispColCount - 1, s.selBottom});
    click(s.tag);
    EXPECT_EQ(checks(), s.checks) << s.tag;
    EXPECT_EQ(count(), s.count) << s.tag;
  }
  // "追加" and "Grp" are the host's when it gives them handlers.
  int adds = 0;
  f.OnAddClick = [&] { ++adds; };
  f.OnGrpAddClick = [&] { adds += 10; };
  click(MojSelAdd);
  click(MojSelGrpAdd);
  EXPECT_EQ(adds, 11);

  // Delete: the focused entry and its row.
  f.LcBox->setCurrentRow(1);
  click(MojSelDelete);
  EXPECT_EQ(entries(), (std::vector<std::string>{"a , 1", "c , 3", "d , 4"}));
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "C", "D"}));
  EXPECT_EQ(count(), "    1/   3");

  // Clear: asked first; no keeps everything, yes leaves one empty row.
  Dialogs::setNextAnswer(Dialogs::No);
  click(MojSelClear);
  EXPECT_EQ(f.EntryCount(), 3);
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().back().text, "表示項目をｸﾘｱ-し、最選択の準備をしますか？");
  Dialogs::setNextAnswer(Dialogs::Yes);
  click(MojSelClear);
  EXPECT_EQ(f.EntryCount(), 0);
  EXPECT_EQ(g->RowCount(), 2);
  EXPECT_EQ(names(), (std::vector<std::string>{""}));
  EXPECT_EQ(count(), "    0/   0");
}

TEST_F(SelectionFrame, AddingMovesAnExistingEntryToTheTopWithItsRow) {
  EXPECT_TRUE(f.Com_ItemPls(2, "a , 1"));
  EXPECT_EQ(g->RowCount(), 2);  // the first entry takes the empty row
  g->SetCells(1, 1, "A");
  EXPECT_TRUE(f.Com_ItemPls(2, "b , 2"));
  g->SetCells(1, 2, "B");
  EXPECT_TRUE(f.Com_ItemPls(1, "c , 3"));
  g->SetCells(1, 1, "C");
  f.SetEntryChecked(2, true);  // b
  EXPECT_EQ(entries(), (std::vector<std::string>{"c , 3", "a , 1", "b , 2"}));
  EXPECT_EQ(names(), (std::vector<std::string>{"C", "A", "B"}));

  EXPECT_FALSE(f.Com_ItemPls(1, "b , 2"));
  EXPECT_EQ(entries(), (std::vector<std::string>{"b , 2", "c , 3", "a , 1"}));
  EXPECT_EQ(names(), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(checks(), "100/100");
  EXPECT_FALSE(f.Com_ItemPls(2, "a , 1"));  // at the end: stays where it is
  EXPECT_FALSE(f.Com_ItemPls(1, "b , 2"));  // already on top
  EXPECT_EQ(entries(), (std::vector<std::string>{"b , 2", "c , 3", "a , 1"}));
  EXPECT_EQ(g->RowCount(), 4);
}

TEST_F(SelectionFrame, DeletingByCheckStateTakesTheRowsAlong) {
  fill(5);
  f.SetEntryChecked(1, true);
  f.SetEntryChecked(3, true);
  f.Com_ItemDel(1);
  EXPECT_EQ(entries(), (std::vector<std::string>{"a , 1", "c , 3", "e , 5"}));
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "C", "E"}));
  f.Com_ItemDel(0);
  EXPECT_EQ(f.EntryCount(), 0);
  EXPECT_EQ(g->RowCount(), 2);
  EXPECT_EQ(g->FixedRows(), 1);
  EXPECT_EQ(names(), (std::vector<std::string>{""}));
}

TEST_F(SelectionFrame, AddingAListSkipsEntriesThereAndMarksEveryRow) {
  f.BlockEntryAdd(1, "汁物");
  g->SetCells(1, 1, "from the file");
  f.LcBoxAddList({"a , 1", "b , 2"}, true);
  f.LcBoxAddList({"b , 2", "c , 3", "c , 3"}, false);
  EXPECT_EQ(entries(), (std::vector<std::string>{"001汁物", "a , 1", "b , 2", "c , 3"}));
  EXPECT_EQ(checks(), "0110/0110");
  EXPECT_EQ(names(), (std::vector<std::string>{"from the file", "", "", ""}));
}

TEST_F(SelectionFrame, DraggingEntry3AboveEntry1MovesGridRow4ToRow2WithItsCheck) {
  fill(5);
  f.SetEntryChecked(3, true);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.LcBox->setCurrentRow(3);
  QMimeData* mime = f.LcBox->model()->mimeData({f.LcBox->model()->index(3, 0)});
  const QPoint at = f.LcBox->visualItemRect(f.LcBox->item(1)).center();
  QWidget* vp = f.LcBox->viewport();
  QDragEnterEvent enter(at, Qt::MoveAction, mime, Qt::LeftButton, {});
  QApplication::sendEvent(vp, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDragMoveEvent move(at, Qt::MoveAction, mime, Qt::LeftButton, {});
  QApplication::sendEvent(vp, &move);
  QDropEvent drop(QPointF(at), Qt::MoveAction, mime, Qt::LeftButton, {});
  QApplication::sendEvent(vp, &drop);
  EXPECT_EQ(entries(), (std::vector<std::string>{"a , 1", "d , 4", "b , 2", "c , 3", "e , 5"}));
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "D", "B", "C", "E"}));
  EXPECT_EQ(checks(), "01000/01000");
  EXPECT_EQ(g->Row(), 2);
  delete mime;

  // Something dropped from elsewhere moves nothing.
  QMimeData other;
  other.setText("x");
  QDropEvent foreign(QPointF(at), Qt::MoveAction, &other, Qt::LeftButton, {});
  QApplication::sendEvent(vp, &foreign);
  EXPECT_EQ(entries()[1], "d , 4");
}

TEST_F(SelectionFrame, ListAndGridFollowEachOther) {
  fill(3);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  QWidget* lv = f.LcBox->viewport();
  QTest::mouseClick(lv, Qt::LeftButton, {}, f.LcBox->visualItemRect(f.LcBox->item(2)).center());
  EXPECT_EQ(g->Row(), 3);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(1, 2).center());
  EXPECT_EQ(f.LcBox->currentRow(), 1);

  // Checking an entry marks its row.
  f.SetEntryChecked(0, true);
  EXPECT_EQ(checks(), "100/100");
  // Enter inverts and moves on; a double click inverts.
  f.LcBox->setFocus();
  f.LcBox->setCurrentRow(1);
  QTest::keyClick(f.LcBox, Qt::Key_Return);
  EXPECT_EQ(checks(), "110/110");
  EXPECT_EQ(f.LcBox->currentRow(), 2);
  EXPECT_EQ(g->Row(), 3);
  f.LcBoxDblClick();
  EXPECT_EQ(checks(), "111/111");
  // A click on the check column carries the cell to the entry.
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(0, 1).center());
  EXPECT_EQ(checks(), "011/011");
  EXPECT_EQ(count(), "    2/   3");
  // A double click on a row inverts its entry.
  g->FocusCell(1, 2);
  f.Sg2DblClick();
  EXPECT_EQ(checks(), "001/001");
  // "." deletes the focused entry.
  f.LcBox->setCurrentRow(0);
  QTest::keyClick(f.LcBox, Qt::Key_Period);
  EXPECT_EQ(entries(), (std::vector<std::string>{"b , 2", "c , 3"}));
  EXPECT_EQ(names(), (std::vector<std::string>{"B", "C"}));
}

TEST_F(SelectionFrame, PrintingHandsTheCheckedStoredMenusToTheReports) {
  fill(3);
  f.BlockEntryAdd(4, "collection , 2");
  f.SetEntryChecked(0, true);
  f.SetEntryChecked(2, true);
  f.SetEntryChecked(3, true);
  f.Mode = 1;
  std::vector<std::string> got;
  int style = 0, kind = -1, sheets = 0;
  screens::printKonList.install([&](const std::string& cat, const std::vector<std::string>& rows, int s, int k) {
    EXPECT_EQ(cat, "");
    got = rows;
    style = s;
    kind = k;
  });
  screens::printKonSheets.install([&](const std::vector<std::string>& rows, int mode, int) {
    got = rows;
    sheets = mode;
  });
  screens::printerProbe.install([] { return true; });
  Dialogs::setNextAnswer(Dialogs::Ok);
  f.PrintMenuClick(2);
  EXPECT_EQ(got, (std::vector<std::string>{"a , 1", "c , 3"}));
  EXPECT_EQ(style, 2);
  EXPECT_EQ(kind, 1);
  got.clear();
  Dialogs::setNextAnswer(Dialogs::Ok);
  f.PrintMenuClick(3);
  EXPECT_EQ(sheets, 1);
  EXPECT_EQ(got.size(), 2u);
  got.clear();
  Dialogs::setNextAnswer(Dialogs::Cancel);
  f.PrintMenuClick(1);
  EXPECT_TRUE(got.empty());
  Dialogs::clearHistory();
  f.PrintMenuClick(4);  // no action
  EXPECT_TRUE(Dialogs::history().empty());
  screens::printerProbe.install([] { return false; });

  // The pop-up holds the four items by their tags.
  ASSERT_EQ(f.PrintMenu->actions().size(), 4);
  EXPECT_EQ(f.PrintMenu->actions()[3]->text(), QStringLiteral(u"カ－ド（A4）"));
  EXPECT_EQ(f.PrintMenu->actions()[3]->data().toInt(), 4);
}

// Rows of stored menus come from the tables; an entry of a collection keeps
// the row its transfer file gave it, whatever its text looks like.
TEST_F(SelectionFrame, RowsOfStoredMenusAndOfACollection) {
  testtools::MenuDbFixture db;
  TcKon k;
  InitMenuRecord(k);
  k.KonName = "煮物";
  k.Memo2 = "dish.jpg";
  k.Memo = "煮る";
  const int link = KonAppend(k, {}, 0);
  ASSERT_GT(link, 0);
  const std::string row = NameNumberRow("煮物", link);

  f.FrameInit("", "", false, 1);
  EXPECT_FALSE(f.PrintBtn->isEnabled());
  f.LcBoxAddList({row}, true);
  f.BlockEntryAdd(2, "汁物, " + std::to_string(link));  // a comma and the link's number in its name
  g->SetCells(1, 2, "汁物\r\nfrom the file");
  g->SetCells(2, 2, "soup.jpg");
  EXPECT_EQ(f.EntryText(1), "002汁物, " + std::to_string(link));
  EXPECT_EQ(f.EntryBlock(1), 2);
  EXPECT_EQ(f.EntryLink(1), 0);
  EXPECT_EQ(f.EntryLink(0), link);

  // Drawn: the stored menu's row is filled; the collection's stays.
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.TMojDispFm1->Sg2->viewport()->repaint();
  EXPECT_EQ(g->Cells(0, 1), "1");
  EXPECT_EQ(g->Cells(1, 1).substr(0, 6), "煮物\r\n");
  EXPECT_EQ(g->Cells(2, 1), "dish.jpg");
  EXPECT_EQ(g->Cells(4, 1), "煮る");
  f.Sg2TcKonSet(2);
  EXPECT_EQ(g->Cells(1, 2), "汁物\r\nfrom the file");
  EXPECT_EQ(g->Cells(2, 2), "soup.jpg");

  const std::vector<THtmlEntry> html = f.HtmlEntries();
  ASSERT_EQ(html.size(), 2u);
  EXPECT_EQ(html[0].Link, link);
  EXPECT_EQ(html[1].Link, 0);
  EXPECT_EQ(html[1].Row, 2);
  EXPECT_EQ(html[1].Photo, "soup.jpg");
  EXPECT_EQ(html[1].PhotoDir, ImageFolderOfKind(0));
}

// The page of an imported collection: its rows as the import filled them,
// its photos from the work folder the grid shows them from; a stored menu's
// row refreshed through the frame for the time of the page only.
TEST_F(SelectionFrame, ThePageTakesTheRowsAndPhotosTheFrameShows) {
  testtools::MenuDbFixture db;
  const std::string top = syspath::fromSys(home.path());
  dataFolder().KonTempDir = top + "/Kon/Temp/";
  ForceFolder(dataFolder().KonTempDir + "work");
  StrList tpl;
  for (int i = 0; i < HtmlTemplateLines; ++i) tpl.push_back("L" + std::to_string(i));
  for (int i : {20, 22}) tpl[static_cast<std::size_t>(i)] += ":%s";
  ASSERT_TRUE(SaveTextFile(tpl, syspath::fromSys(home.file("KHtm.txt")), 0));
  IniWriteBool(TransferIniSection, "MakehtmCk", true);
  const std::string work = dataFolder().KonTempDir + "work/";
  ASSERT_TRUE(fileio::writeAllAtomic(syspath::toSys(work + "soup.jpg"), "jpeg"));
  ASSERT_TRUE(SaveTextFile({"soup.jpg", "x"}, work + "Moj1.txt", 0));
  ASSERT_TRUE(fileio::writeAllAtomic(syspath::toSys(dataFolder().KonTempDir + "Moj1.LZH"), "lzh"));

  TcKon k;
  InitMenuRecord(k);
  k.KonName = "煮物";
  const int link = KonAppend(k, {}, 0);

  f.TMojDispFm1->PicDir = work;
  f.BlockEntryAdd(1, "汁物, " + std::to_string(link));
  f.LcBoxAddList({NameNumberRow("煮物", link)}, true);
  g->SetCells(1, 1, "汁物");
  g->SetCells(2, 1, "soup.jpg");
  g->SetCells(1, 2, "stale");
  f.SetEntryChecked(0, true);
  Dialogs::setNextAnswer(Dialogs::Cancel);  // no copy of the folder
  EXPECT_TRUE(f.ToHTMLFileMakeCall(dataFolder().KonTempDir + "Moj1.LZH", work + "Moj1.txt"));

  StrList page;
  LoadTextFile(page, dataFolder().KonTempDir + "htm/Moj1/Moj1.htm");
  ASSERT_EQ(page.size(), 18u + 2 * 12 + 4);
  EXPECT_EQ(page[20], "L20:汁物");
  EXPECT_NE(page[22], "L22:");  // the work folder's photo under its new name
  EXPECT_EQ(page[22].substr(0, 5), "L22:m");
  EXPECT_EQ(page[32].substr(0, 12), "L20:煮物<br>");  // refreshed from the table, not "stale"
  StrList list;
  LoadTextFile(list, dataFolder().KonTempDir + "htm/Moj1/Moj1.txt");
  EXPECT_EQ(list[0], page[22].substr(4));
}
