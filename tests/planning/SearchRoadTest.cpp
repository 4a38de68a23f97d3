// The searches as the running program reaches them, through the real wiring:
// the main menu's module window and its "検索", the day-menu window's "検索"
// and "参照", and a gallery of both searches on every page of their pane.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

#include "core/data/DataFolders.h"
#include "core/data/Facility.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/PTreeVKyu.h"
#include "core/records/KMBKon.h"
#include "core/week/KonDbCal.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KEy.h"
#include "planning/editor/KEyFm.h"
#include "planning/editor/KonMoj.h"
#include "planning/editor/Konday.h"
#include "planning/mainmenu/KMenu.h"
#include "planning/mainmenu/KMenuSubSub.h"
#include "planning/search/MDisp.h"
#include "planning/search/kSeKon.h"
#include "planning/search/kSeKonDay.h"
#include "platform/Clock.h"
#include "platform/SysPath.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/ModalHelper.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/TestTools.h"

namespace {

// The day each test here takes as today. SetUp fixes the clock to it, stored menus are dated back
// from it, and the day-menu test compares a date box with the same day written out as 2024-05-29,
// so a change here must be made there too.
const TDateTime kToday = EncodeDate(2024, 5, 29);

using testtools::clickItem;
using testtools::whenModal;

// Takes the index that rowOf returns. A caption that was not found arrives as -1, for which
// topLevelItem gives null, so the miss is reported here and the open dialog is rejected.
void dblClickRow(QTreeWidget* list, int row) {
  QTreeWidgetItem* it = list->topLevelItem(row);
  if (!it) {
    ADD_FAILURE() << "no row " << row;
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();  // no test hangs on it
    return;
  }
  // The view's own signals of a double-click (a click, then the double-click),
  // so that no layout still pending under load can move the row.
  list->scrollToItem(it);
  // Signals emitted by hand do not move the selection as a real click would, so the row is made
  // current first for handlers that ask the list for it.
  list->setCurrentItem(it);
  emit list->itemClicked(it, 0);
  emit list->itemDoubleClicked(it, 0);
}

// Matches the whole caption and returns the first row that has it, or -1. The index counts the
// pane's rows, and callers use it on Lv2, so both must be in the same order.
int rowOf(const TMDispFm* pane, const std::string& caption) {
  for (int i = 0; i < pane->RowCount(); ++i)
    if (pane->Row(i).Caption == caption) return i;
  return -1;
}

TZaiLineRec food(const char* name, double grams, const char* code) {
  TZaiLineRec l;
  l.Name = name;
  l.Amount = grams;
  l.Code = code;
  return l;
}

// Gives each test its own run and menu data file, with the clock, folders, choice lists and menu
// kind set before the body starts. The run is declared before the database fixture, so it is
// constructed first and destroyed last.
class SearchRoads : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt applies a new path only to QSettings objects created afterwards, so this comes before any
    // window is made.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(run_.settings().path()));
    // Dates count in days, so 10.0 / 24 sets the time to ten in the morning.
    sysclock::setFixed(kToday + 10.0 / 24);
    dataFolder().DataPath = syspath::fromSys(run_.settings().path());
    dataFolder().InitxtDir = dataFolder().DataPath + "/Initxt";
    dataFolder().DataParentDir = dataFolder().DataPath;
    db_.addFood("01088", "ごはん");
    db_.addFood("10001", "さけ");
    facility().KonMakerList = {"山田", "佐藤"};
    facility().KonBunruiList = {"主菜", "副菜"};
    dietTypes().ShokuShNames = {"常食"};
    KonKindSet(0);
  }
  // Undoes process-wide settings that would otherwise reach the next test: the installed seams,
  // the settings path and the fixed clock.
  void TearDown() override {
    seams::uninstallAll();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    sysclock::clearFixed();
  }
  // Saves a menu through the program's own save call and returns the link that call gives. The
  // tree has one root carrying the name, with each food added under it, so two foods make three
  // nodes.
  int store(int kind, const char* name, const char* meal, const char* diet, TDateTime date, const char* classes,
            std::vector<TZaiLineRec> foods) {
    KonTree t;
    KonTreeNode* root = TreeRootSet(t, name);
    root->Caption = name;
    for (const auto& f : foods) TreeShokuhinNodeAdd(t, t.First(), f);
    TcKon k;
    InitMenuRecord(k);
    k.Kind = static_cast<std::uint8_t>(kind);
    k.KonName = name;
    k.MealText = meal;
    // One field serves both kinds of menu. With diet "常食" it holds that and classes is ignored;
    // with an empty diet it holds classes, such as "魚,主菜".
    k.KonShubetsu = diet[0] ? diet : classes;
    k.MakeDate = date;
    k.MakerCode = "山田";
    return KonSaveFromCtrl(k, t, 2, kind);
  }
  // The dialog service's own forms and looks, then the wiring, as main does;
  // the menus in a data file of the test's own.
  testtools::ProgramRun run_{testtools::ProgramRun::Fixture::None, {.foundationDialogs = true}};
  testtools::MenuDbFixture db_;
};

TEST_F(SearchRoads, MainMenuModuleWindowSearchLoadsTheDoubleClickedModule) {
  const int salmon = store(0, "鮭の塩焼き", "", "", kToday - 2, "魚,主菜", {food("さけ", 80, "10001")});
  store(0, "白ご飯", "", "", kToday - 3, "ご飯類", {food("ごはん", 150, "01088")});
  TkSeKonF search;  // made at start-up
  TkSeKonDayF daySearch;
  TKMenuF menu;
  menu.show();
  bool searched = false;
  std::string loaded;
  // Handlers are set up before the click that opens their window, because that click does not
  // return until the window closes. The search handler is nested for the same reason.
  whenModal<TKonMojF>([&](TKonMojF& w) {
    whenModal<TkSeKonF>([&](TkSeKonF& s) {
      searched = true;
      EXPECT_EQ(s.SeTaitLb->text(), sj::toQ("献立Modの検索"));
      dblClickRow(s.TMDispFm1->Lv2, rowOf(s.TMDispFm1, "鮭の塩焼き"));
    });
    w.KEyFm1->ToolBtns[tbSearch]->click();
    const KonTree& t = w.KEyFm1->TEyTvFm1->MinTree;
    if (t.First()) loaded = t.First()->Caption;
    // The root and its single food, さけ.
    EXPECT_EQ(w.KEyFm1->TEyTvFm1->MinTree.Count(), 2);
    Dialogs::setNextAnswer(Dialogs::No);  // should it ask, nothing is saved
    w.KEyFm1->RetBtn->click();
  });
  clickItem(menu.KBoxMenu1, "献立  作成");
  // The second menu's items depend on what was clicked in the first, so they are checked before
  // one of them is clicked.
  ASSERT_EQ(menu.KBoxMenu2->Items(), (std::vector<std::string>{"週間献立表", "献立ﾓｼﾞｭ-ﾙ"}));
  clickItem(menu.KBoxMenu2, "献立ﾓｼﾞｭ-ﾙ");
  EXPECT_TRUE(searched);
  EXPECT_EQ(loaded, "鮭の塩焼き");
  // Compares the link as well as the caption, so the pick is tied to the stored record itself.
  EXPECT_EQ(search.TMDispFm1->Picked.Link, salmon);
  menu.hide();
  // Drops the scripted answer if no question used it up, so that it cannot answer one in a later
  // test.
  Dialogs::clearScript();
}

TEST_F(SearchRoads, DayWindowSearchAndReferenceOpenTheDaySearch) {
  KonKindSet(1);
  const TDateTime day = kToday - 7;
  // Same meal and diet as the window opened below but a week earlier, 22 May, so the picked menu
  // and the edited day are different records.
  const int past = store(1, "昼,常食", "昼", "常食", day, "", {food("ごはん", 150, "01088"), food("さけ", 80, "10001")});
  TkSeKonF search;
  TkSeKonDayF daySearch;
  TKonDayKey key = KonDayKeyMake("昼", "常食", 0, 1, kToday);
  TWeekCellRec cell;
  // Counts the searches that really opened. The checks inside a handler prove nothing if its
  // dialog never appears.
  int opened = 0;
  whenModal<TKondayF>([&](TKondayF& w) {
    // "検索": the day search of the window's diet type; its pick fills the tree.
    whenModal<TkSeKonDayF>([&](TkSeKonDayF& s) {
      ++opened;
      EXPECT_EQ(sj::fromQ(s.ShokuShuCBox->currentText()), "常食");
      // Day menus are listed under their date, so the row is looked up by the date text and not by
      // the menu's name.
      dblClickRow(s.TMDispFm1->Lv2, rowOf(s.TMDispFm1, DateText(2, day)));
    });
    w.KEyFm1->ToolBtns[tbSearch]->click();
    // The root plus the two foods of the past menu.
    EXPECT_EQ(w.KEyFm1->TEyTvFm1->MinTree.Count(), 3);
    // "参照": the day search on the window's own day and meal.
    whenModal<TkSeKonDayF>([&](TkSeKonDayF& s) {
      ++opened;
      EXPECT_EQ(s.AsaYouCBox->currentText(), sj::toQ("昼"));
      EXPECT_EQ(s.toDayDTP->date(), QDate(2024, 5, 29));
      s.RetBtn->click();
    });
    w.KEyFm1->ToolBtns[tbSanshou]->click();
    Dialogs::setNextAnswer(Dialogs::No);  // leave without saving
    w.KEyFm1->RetBtn->click();
  });
  ShowKonday(key, 1, cell);
  EXPECT_EQ(opened, 2);
  // Reads the past menu back from storage after the window has closed without saving.
  EXPECT_EQ(KonHeadRead(past, 1).KonName.str(), "昼,常食") << "the picked menu is left as it was";
  Dialogs::clearScript();
}

// ---------------------------------------------------------------- gallery

TEST_F(SearchRoads, GalleryOfBothSearchesOnEveryPage) {
  // The font belongs to the whole application, so the old one is kept and put back at the end.
  const QFont oldFont = QApplication::font();
  QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  // QImage::save does not create folders, so the picture folder must exist before the loop below.
  QDir().mkpath(syspath::toQ(ImageFolderOfKind(0)));
  const char* names[] = {"鮭の塩焼き", "白ご飯", "肉じゃが", "ほうれん草のお浸し", "味噌汁", "カレーライス", "冷奴"};
  QColor colours[] = {QColor(230, 140, 40), QColor(250, 250, 240), QColor(180, 110, 60), QColor(60, 150, 60),
                      QColor(160, 110, 60), QColor(200, 150, 40), QColor(240, 240, 230)};
  for (int i = 0; i < 7; ++i) {
    const int link = store(0, names[i], "", "", kToday - i, "主菜", {food("さけ", 40 + 10 * i, "10001")});
    // Modules 0, 2, 4 and 6 get a plain coloured picture and the other three none, so the pages
    // show both cases.
    if (i % 2 == 0) {
      const std::string photo = "p" + std::to_string(i) + ".png";
      QImage pic(120, 90, QImage::Format_RGB32);
      pic.fill(colours[i]);
      pic.save(syspath::toQ(syspath::join(ImageFolderOfKind(0), photo)));
      KonPhotoNameSet(0, link, photo);
    }
  }
  // The kind is switched while the six day menus are stored and set back to modules before the
  // first search opens.
  KonKindSet(1);
  for (int d = 0; d < 6; ++d)
    store(1, "朝,常食", d % 2 ? "夕" : "朝", "常食", kToday - d, "", {food("ごはん", 150, "01088"), food("さけ", 80, "10001")});
  KonKindSet(0);
  TkSeKonF search;
  TkSeKonDayF daySearch;
  const std::string dir = testtools::galleryDir();
  const char* pages[] = {"List", "GrpM", "Icon", "Grp"};
  whenModal<TkSeKonF>([&](TkSeKonF& s) {
    for (int p = 0; p < 4; ++p) {
      s.TMDispFm1->PageEx->setCurrentIndex(p);
      // Lets the newly chosen page lay itself out before it is grabbed.
      QApplication::processEvents();
      EXPECT_TRUE(s.grab().save(QString::fromStdString(dir + "/Planning_TkSeKonF_" + pages[p] + ".png")));
    }
    s.TMDispFm1->PageEx->setCurrentIndex(0);
    s.RetBtn->click();
  });
  PickMojSearch("", MDispPhoto);
  whenModal<TkSeKonDayF>([&](TkSeKonDayF& s) {
    // Only the first two page names are used for the day search.
    for (int p = 0; p < 2; ++p) {
      s.TMDispFm1->PageEx->setCurrentIndex(p);
      QApplication::processEvents();
      EXPECT_TRUE(s.grab().save(QString::fromStdString(dir + "/Planning_TkSeKonDayF_" + pages[p] + ".png")));
    }
    s.TMDispFm1->PageEx->setCurrentIndex(0);
    s.RetBtn->click();
  });
  DaySearchPick("常食", 1, 0);
  QApplication::setFont(oldFont);
}

}  // namespace
