// The master browsers on a data folder, offscreen: browsing by grid and
// navigator, the record pop-up, the remembered position, the period preset,
// the tools by access level, "システム用", the delete-all with its question,
// the photo box, a browser opened inside the day-menu window, and pictures of
// both browsers in the gallery.
#include <algorithm>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QTreeWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <sqlite3.h>

#include "core/data/DM2Fields.h"
#include "core/menus/KonValFanc.h"
#include "core/records/WeekRecords.h"
#include "core/seams/Events.h"
#include "foundation/controls/DBCtrlsEx.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"
#include "planning/browsers/aKDispDay.h"
#include "planning/browsers/aKDispMoj.h"
#include "planning/browsers/KDispTop.h"
#include "planning/editor/EyK.h"
#include "planning/editor/KEyFm.h"
#include "planning/editor/KonMoj.h"
#include "planning/editor/Konday.h"
#include "planning/search/MDisp.h"
#include "planning/search/kSeKon.h"
#include "platform/db/Database.h"
#include "tests/common/ModalHelper.h"
#include "tests/common/StatementCount.h"
#include "tests/planning/BrowserFixture.h"

using testtools::kBrowserToday;
using testtools::onModal;

namespace {

class Browsers : public testtools::BrowserFixture {
 protected:
  // A browser shown as its entry shows it, on the photo folder of its kind.
  template <class F>
  std::unique_ptr<F> open() {
    auto f = std::make_unique<F>();
    f->PhotoFolder = ImageFolderOfKind(f->Kind());
    f->show();
    QApplication::processEvents();
    return f;
  }
  static void clickRow(TDBGridEx* g, int row) {
    const QRect r = g->visualRect(g->model()->index(row, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
  }
  static std::string text(QLineEdit* e) { return e ? sj::fromQ(e->text()) : "<none>"; }
};

TEST_F(Browsers, GridAndNavigatorMoveTheRowTheEditsAndTheLinesShow) {
  auto f = open<TaKDispMojF>();
  EXPECT_TRUE(dataModule().TbKMoj.active());
  ASSERT_EQ(f->DBGridEx1->model()->rowCount(), 3);
  QLineEdit* name = f->EditOf(fn::KonMei);
  dataModule().TbKMoj.first();
  EXPECT_EQ(text(name), "鮭の塩焼き");
  EXPECT_EQ(f->DBGridEx2->model()->rowCount(), 1);
  QTest::mouseClick(f->Navigator1[nbNext], Qt::LeftButton);
  EXPECT_EQ(text(name), "白ご飯");
  QTest::mouseClick(f->Navigator1[nbLast], Qt::LeftButton);
  EXPECT_EQ(f->CurrentLink(), 57);
  EXPECT_EQ(text(name), "肉じゃが");
  EXPECT_EQ(f->DBGridEx2->model()->rowCount(), 2) << "the lines of the current module";
  clickRow(f->DBGridEx1, 0);
  EXPECT_EQ(f->CurrentLink(), fish);
  EXPECT_EQ(f->TKDispTopFm1->MDaySetCbx->currentText(), sj::toQ("全て"));
  // Typed into an edit and posted through the navigator.
  QTest::keyClicks(f->EditOf(fn::KonCode), "sake");
  QTest::mouseClick(f->Navigator1[nbPost], Qt::LeftButton);
  EXPECT_EQ(KonHeadRead(fish, 0).KonCode.str(), "sake");
  // A name typed through the input method: its reading goes after "献立ｺ-ﾄﾞ".
  QInputMethodEvent preedit(QStringLiteral(u"ｻｹ"), {});
  QApplication::sendEvent(name, &preedit);
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral(u"鮭"));
  QApplication::sendEvent(name, &commit);
  EXPECT_EQ(text(f->EditOf(fn::KonCode)), "sakeｻｹ");
  QTest::mouseClick(f->Navigator1[nbPost], Qt::LeftButton);
  EXPECT_EQ(KonHeadRead(fish, 0).KonCode.str(), "sakeｻｹ");
  f->TKDispTopFm1->RetBtn->click();
  EXPECT_FALSE(dataModule().TbKMoj.active()) << "the browser closes the pair it opened";
}

TEST_F(Browsers, TheNavigatorDeletesTheModuleWithItsLinesAndTheSearchHearsOfIt) {
  auto f = open<TaKDispMojF>();
  QObject ear;
  int heard = 0;
  QObject::connect(&coreEvents(), &CoreEvents::modulesChanged, &ear, [&heard] { ++heard; });
  QTest::mouseClick(f->Navigator1[nbLast], Qt::LeftButton);
  ASSERT_EQ(f->CurrentLink(), 57);
  auto lines = [] {
    db::Query q(KonDatabase(), "SELECT count(*) FROM \"KMojs\" WHERE \"Link\" = 57");
    q.step();
    return q.columnInt(0);
  };
  ASSERT_EQ(lines(), 2);
  Dialogs::setNextAnswer(Dialogs::Yes);
  QTest::mouseClick(f->Navigator1[nbDelete], Qt::LeftButton);
  EXPECT_EQ(KonHeadRead(57, 0).KonLink, 0);
  EXPECT_EQ(lines(), 0) << "the lines go with the module";
  EXPECT_EQ(f->DBGridEx1->model()->rowCount(), 2);
  EXPECT_GT(heard, 0) << "the module search must look again";
  // The delete-all of the modules shown is heard too.
  heard = 0;
  Dialogs::setNextAnswer(Dialogs::Yes);
  f->TKDispTopFm1Sm_DataAllDeleteClick();
  EXPECT_GT(heard, 0);
}

// In a wide window the detail grid's columns take the room there is: the
// food name stretches and the 2020 name of rice is shown whole (cut to the
// line's name size: 16 bytes for a module, 30 for a day menu), in both browsers.
TEST_F(Browsers, TheDetailGridShowsLongFoodNamesWholeInAWideWindow) {
  struct Case {
    int kind, link;
    const char* name;
  };
  for (const Case c : {Case{0, fish, "こめ [水稲めし] "}, Case{1, day[0], "こめ [水稲めし] 精白米 うるち"}}) {
    std::unique_ptr<TaKDispF> f;
    if (c.kind == 0) f = open<TaKDispMojF>();
    else f = open<TaKDispDayF>();
    f->resize(1700, 800);
    ASSERT_TRUE(KonLocate(c.link, c.kind)) << c.kind;
    QApplication::processEvents();
    TDBGridEx* g = f->DBGridEx2;
    ASSERT_GE(g->model()->rowCount(), 1) << c.kind;
    const QString name = g->model()->index(0, 0).data().toString();
    ASSERT_EQ(name, sj::toQ(c.name)) << c.kind;
    EXPECT_GE(g->columnWidth(0), g->fontMetrics().horizontalAdvance(name) + 6) << c.kind;
    int sum = 0;
    for (int col = 0; col < g->model()->columnCount(); ++col) sum += g->columnWidth(col);
    EXPECT_GE(sum, g->viewport()->width() - 2) << c.kind << " the columns leave room unused";
    EXPECT_LE(sum, g->viewport()->width()) << c.kind << " the columns run past the grid";
    f->TKDispTopFm1->RetBtn->click();
  }
}

TEST_F(Browsers, ThePopupInsertsCopiesWithLinesAndDeletesBoth) {
  auto f = open<TaKDispMojF>();
  db::Table& m = dataModule().TbKMoj;
  for (int tag : {1, 2}) {
    f->PPmenuClick(tag);
    EXPECT_EQ(m.state(), db::TableState::Insert) << tag;
    EXPECT_EQ(f->DBGridEx1->model()->rowCount(), 4) << tag;
    m.cancel();
  }
  ASSERT_TRUE(KonLocate(stew, 0));
  f->PPmenuClick(4);  // a copy appended
  const int copy = f->CurrentLink();
  EXPECT_GT(copy, 57);
  EXPECT_EQ(count("KMoj"), 4);
  EXPECT_EQ(count("KMojs", "\"Link\" = " + std::to_string(copy)), 2) << "the copy has the lines";
  EXPECT_EQ(count("KMojs", "\"Link\" = 57"), 2);
  // "削除" asks; "no" keeps the row.
  Dialogs::setNextAnswer(Dialogs::No);
  ASSERT_TRUE(KonLocate(copy, 0));
  f->PPmenuClick(5);
  EXPECT_EQ(count("KMoj"), 4);
  Dialogs::setNextAnswer(Dialogs::Yes);
  ASSERT_TRUE(KonLocate(copy, 0));
  f->PPmenuClick(5);
  EXPECT_EQ(count("KMoj"), 3);
  EXPECT_EQ(count("KMojs", "\"Link\" = " + std::to_string(copy)), 0);
  EXPECT_EQ(count("KMojs", "\"Link\" = 57"), 2);
  // The day browser has no "削除".
  auto d = open<TaKDispDayF>();
  bool deleteItem = false;
  for (QAction* a : d->PPmenu->actions()) deleteItem = deleteItem || a->data().toInt() == 5;
  EXPECT_FALSE(deleteItem);
}

TEST_F(Browsers, TheDoubleClickedLinkIsTheNextOpeningsPlace) {
  int shownLink = 0;
  {
    auto f = open<TaKDispMojF>();
    EXPECT_FALSE(f->TKDispTopFm1->MotoniIchiBtn->isVisible()) << "nothing remembered yet";
    ASSERT_TRUE(KonLocate(57, 0));
    onModal([&](QWidget* w) {
      auto* k = qobject_cast<TKonMojF*>(w);
      ASSERT_NE(k, nullptr);
      shownLink = k->KEyFm1->LinkLabel();
      Dialogs::setNextAnswer(Dialogs::No);
      k->KEyFm1->RetBtn->click();
    });
    dblClickCurrentRow(f->DBGridEx1);
    EXPECT_EQ(shownLink, 57);
    QTest::mouseClick(f->TKDispTopFm1->RetBtn, Qt::LeftButton);
  }
  EXPECT_EQ(IniReadInt("adMoj", "DenLinkNo", -1), 57);
  auto g = open<TaKDispMojF>();
  ASSERT_TRUE(g->TKDispTopFm1->MotoniIchiBtn->isVisible());
  EXPECT_EQ(g->TKDispTopFm1->MotoniIchiBtn->toolTip(), sj::toQ("元の位置"));
  dataModule().TbKMoj.first();
  QTest::mouseClick(g->TKDispTopFm1->MotoniIchiBtn, Qt::LeftButton);
  EXPECT_EQ(g->CurrentLink(), 57);
  EXPECT_EQ(IniReadInt("adDay", "DenLinkNo", -1), -1) << "each kind keeps its own";
}

TEST_F(Browsers, ThePeriodPresetFiltersTheDayMenusByItsCode) {
  auto f = open<TaKDispDayF>();
  QComboBox* preset = f->TKDispTopFm1->MDaySetCbx;
  ASSERT_EQ(preset->count(), 8);
  EXPECT_EQ(dataModule().TbKDay.recordCount(), 4);
  // Index 4 is "2ヶ月": period code 4, 62 days back to 7 days ahead.
  preset->setCurrentIndex(4);
  EXPECT_EQ(preset->currentText(), sj::toQ("2ヶ月"));
  EXPECT_EQ(dataModule().TbKDay.recordCount(), 3);
  TDateTime first = 0, last = 0;
  ASSERT_TRUE(KonDayPeriodWindow(4, Now(), first, last));
  EXPECT_EQ(first, kBrowserToday - 62);
  for (dataModule().TbKDay.first(); !dataModule().TbKDay.eof(); dataModule().TbKDay.next())
    EXPECT_NE(dataModule().TbKDay.fieldByName(fn::KonLink).asInteger(), day[2]) << "100 days back is out";
  // "戻る" puts the preset back to "全て".
  f->TKDispTopFm1->RetBtnClick();
  EXPECT_EQ(preset->currentIndex(), 0);
  EXPECT_EQ(dataModule().TbKDay.recordCount(), 4);
}

namespace {

using ViewReads = testtools::StatementCount;

// The statement that counts a table's view, and the reads of a view: its
// count, or a page of it read from where the rows read end.
std::string countOf(db::Table& t) { return "SELECT count(*) FROM " + db::quoteIdent(t.tableName()) + " AS "; }
std::vector<ViewReads::Form> viewReadsOf(db::Table& t) {
  return {{countOf(t), ""}, {"SELECT \"__m\".rowid, ", " LIMIT ?"}};
}

}  // namespace

// Opening the day-menu browser, and choosing a period, read the day menus
// once each; the rows shown are those of the table.
TEST_F(Browsers, TheDayMenuBrowserReadsTheDayMenusOnceAtOpeningAndAtAPeriod) {
  std::unique_ptr<TaKDispDayF> f;
  {
    ViewReads reads(dataModule().KD1, viewReadsOf(dataModule().TbKDay));
    f = open<TaKDispDayF>();
    EXPECT_EQ(reads.count(), 1) << "opening";
  }
  EXPECT_EQ(f->DBGridEx1->model()->rowCount(), 4);
  EXPECT_EQ(dataModule().TbKDay.recNo(), 1);
  {
    ViewReads reads(dataModule().KD1, viewReadsOf(dataModule().TbKDay));
    f->TKDispTopFm1->MDaySetCbx->setCurrentIndex(4);
    EXPECT_EQ(reads.count(), 1) << "a period";
  }
  EXPECT_EQ(f->DBGridEx1->model()->rowCount(), 3);
}

namespace {

// Years of day menus of two diet types up to the fixture's today, four meals
// a day, with long structure memos and a photo on every seventh: more rows
// than the cursor reads whole.
void addYearsOfDayMenus(int years) {
  db::Database& d = dataModule().KD1;
  db::Transaction tx(d);
  db::Query q(d,
              "INSERT INTO \"KDay\" (\"食品ｺ-ﾄﾞ\", \"作成日\", \"献立種別\", \"献立名\", \"作成者ｺ-ﾄﾞ\", \"予備3\","
              " \"献立Ｍｊメモ\", \"メモ２\", \"材料費\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
  const char* meals[] = {"朝", "昼", "夕", "間"};
  const char* diets[] = {"一般食", "軟菜きざみ食（ミキサー対応）"};
  const int days = years * 365;
  int n = 0;
  for (int day = 0; day < days; ++day)
    for (const char* diet : diets)
      for (const char* meal : meals) {
        ++n;
        q.bind(1, db::Value(meal)).bind(2, db::Value(kBrowserToday - days + day));
        q.bind(3, db::Value(diet)).bind(4, db::Value(std::string(meal) + "," + diet));
        q.bind(5, db::Value(n % 3 ? "山田" : "佐藤")).bind(6, db::Value(40 + n % 9));
        q.bind(7, db::Value("ご飯類, 2011,鶏肉と野菜の炊き合わせ（柚子風味）, 2021,若竹汁, 2031,"));
        q.bind(8, n % 7 ? db::Value() : db::Value("写真" + std::to_string(n) + ".jpg"));
        q.bind(9, db::Value(250.5 + n % 100));
        q.run();
        q.reset();
      }
  tx.commit();
}

}  // namespace

// On years of day menus the browser shows its first page without reading
// every row id of the table; each row of its grid, from the first to the
// last and back, shows what the table's whole read shows, the edits show the
// row moved to, and a post and a new row go where they went before.
TEST_F(Browsers, TheDayMenuBrowserShowsYearsOfDayMenusAsTheWholeReadShowsThem) {
  addYearsOfDayMenus(3);
  const std::string ids = "SELECT \"__m\".rowid FROM " + db::quoteIdent("KDay");
  std::unique_ptr<TaKDispDayF> f;
  {
    ViewReads reads(dataModule().KD1, {{ids, ""}, {countOf(dataModule().TbKDay), ""}});
    f = open<TaKDispDayF>();
    EXPECT_EQ(reads.count(), 0) << "opening read every row id or counted the day menus";
  }
  // The old read: the whole view of a cursor of its own (the short date
  // format is the browser's while it is open).
  db::Table whole(dataModule().KD1, "KDay");
  whole.open();
  ASSERT_GT(whole.recordCount(), 8000);
  const std::vector<const char*> columns = {fn::ShokuhinCode, fn::SakuseiBi, fn::KonShubetsu, fn::SakuseishaCode,
                                            fn::KonLink};
  QAbstractItemModel* grid = f->DBGridEx1->model();
  EXPECT_LT(grid->rowCount(), 1000) << "the grid is told of the rows as it scrolls to them";
  // Scrolled to the end as the user drags the scroll bar down: the grid is
  // told of more rows each time it reaches the bottom, up to every row.
  QScrollBar* bar = f->DBGridEx1->verticalScrollBar();
  for (int steps = 0; grid->canFetchMore({}) && steps < 1000; ++steps) {
    bar->setValue(bar->maximum());
    QApplication::processEvents();
  }
  ASSERT_EQ(grid->rowCount(), whole.recordCount());
  EXPECT_FALSE(grid->canFetchMore({}));
  auto rowDiffers = [&](int r) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const std::string shown = sj::fromQ(grid->data(grid->index(r, static_cast<int>(c))).toString());
      const std::string want = whole.viewText(r, whole.fieldIndex(columns[c]));
      if (shown != want) return "row " + std::to_string(r) + " " + columns[c] + ": " + shown + " / " + want;
    }
    return std::string();
  };
  // Far down first (a page of ids read on the way), then every row.
  for (int r : {grid->rowCount() - 1, grid->rowCount() / 2, 300, 0}) EXPECT_EQ(rowDiffers(r), "");
  int differing = 0;
  for (int r = 0; r < grid->rowCount(); ++r)
    if (const std::string d = rowDiffers(r); !d.empty() && differing++ < 3) ADD_FAILURE() << d;
  EXPECT_EQ(differing, 0);

  // The row moved to, in its edits; a post keeps every row in its place.
  dataModule().TbKDay.setRecNo(5001);
  whole.setRecNo(5001);
  const std::string link = whole.fieldByName(fn::KonLink).asString();
  EXPECT_EQ(std::to_string(f->CurrentLink()), link);
  EXPECT_EQ(text(f->EditOf(fn::KonMei)), whole.fieldByName(fn::KonMei).asString());
  QLineEdit* servings = f->EditOf(fn::Yobi3);
  servings->setText(QStringLiteral("77"));
  emit servings->textEdited(servings->text());
  QTest::mouseClick(f->Navigator1[nbPost], Qt::LeftButton);
  EXPECT_EQ(dataModule().TbKDay.recNo(), 5001);
  whole.refresh();
  EXPECT_EQ(whole.fieldByName(fn::Yobi3).asInteger(), 77);
  EXPECT_EQ(rowDiffers(5000), "");
  // A new row at the end: the grid counts it and shows it last.
  const int before = grid->rowCount();
  f->PPmenuClick(2);
  QLineEdit* name = f->EditOf(fn::KonMei);
  name->setText(sj::toQ("夕,一般食"));
  emit name->textEdited(name->text());
  QTest::mouseClick(f->Navigator1[nbPost], Qt::LeftButton);
  whole.refresh();
  ASSERT_EQ(whole.recordCount(), before + 1);
  EXPECT_EQ(grid->rowCount(), before + 1);
  EXPECT_EQ(rowDiffers(before), "");
  EXPECT_EQ(rowDiffers(before - 1), "");
  f->TKDispTopFm1->RetBtn->click();
  EXPECT_FALSE(dataModule().TbKDay.paged()) << "the table is read as before the browser";
}

// On years of day menus the keys and the navigator reach past the rows the
// grid was first told of: PageDown goes on page by page, Ctrl+End and the
// last-row button go to the last day menu, shown in the grid and the edits.
TEST_F(Browsers, TheDayMenuBrowsersKeysAndNavigatorReachTheLastOfYearsOfDayMenus) {
  addYearsOfDayMenus(3);
  db::Table whole(dataModule().KD1, "KDay");
  whole.open();
  whole.last();
  const int rows = whole.recordCount();
  const std::string lastLink = whole.fieldByName(fn::KonLink).asString();
  const std::string lastName = whole.fieldByName(fn::KonMei).asString();
  struct Way {
    const char* name;
    std::function<void(TaKDispDayF&)> go;
  };
  const Way ways[] = {
      {"Ctrl+End", [](TaKDispDayF& f) { QTest::keyClick(f.DBGridEx1, Qt::Key_End, Qt::ControlModifier); }},
      {"the last-row button", [](TaKDispDayF& f) { QTest::mouseClick(f.Navigator1[nbLast], Qt::LeftButton); }},
  };
  for (const Way& w : ways) {
    auto f = open<TaKDispDayF>();
    f->DBGridEx1->setFocus();
    QAbstractItemModel* grid = f->DBGridEx1->model();
    w.go(*f);
    QApplication::processEvents();
    EXPECT_EQ(dataModule().TbKDay.recNo(), rows) << w.name;
    EXPECT_EQ(grid->rowCount(), rows) << w.name;
    EXPECT_EQ(f->DBGridEx1->currentIndex().row(), rows - 1) << w.name;
    EXPECT_EQ(std::to_string(f->CurrentLink()), lastLink) << w.name;
    EXPECT_EQ(sj::fromQ(grid->data(grid->index(rows - 1, 4)).toString()), lastLink) << w.name;
    EXPECT_EQ(text(f->EditOf(fn::KonMei)), lastName) << w.name;
    f->TKDispTopFm1->RetBtn->click();
  }
  // PageDown from the top: each press moves on, past the first rows read.
  auto f = open<TaKDispDayF>();
  f->DBGridEx1->setFocus();
  const int told = f->DBGridEx1->model()->rowCount();
  int row = dataModule().TbKDay.recNo();
  for (int press = 0; press < 60 && row <= told; ++press) {
    QTest::keyClick(f->DBGridEx1, Qt::Key_PageDown);
    const int now = dataModule().TbKDay.recNo();
    ASSERT_GT(now, row) << "PageDown " << press + 1 << " stayed on row " << row;
    EXPECT_EQ(f->DBGridEx1->currentIndex().row() + 1, now);
    row = now;
  }
  EXPECT_GT(row, told);
  whole.setRecNo(row);
  EXPECT_EQ(std::to_string(f->CurrentLink()), whole.fieldByName(fn::KonLink).asString());
  f->TKDispTopFm1->RetBtn->click();
}

TEST_F(Browsers, TheToolsNeedALevelAboveOne) {
  userSettings().UsrToroku.uLv1 = "111";
  userSettings().UsrToroku.uLv2 = "222";
  userSettings().UsrToroku.uLv3 = "333";
  for (int level : {1, 2, 3}) {
    userSettings().UseLevel = level;
    auto f = open<TaKDispMojF>();
    const TKDispTopFm* t = f->TKDispTopFm1;
    for (QToolButton* b : {t->ToolButton1, t->ToolButton2, t->ToolButton3})
      EXPECT_EQ(b->isEnabled(), level > 1) << sj::fromQ(b->text()) << " at level " << level;
  }
}

TEST_F(Browsers, TheSystemRepairChangesOnlyOnce) {
  // A name that grows past its 30 bytes is cut on a character boundary.
  KonKindSet(1);
  const int longName = addMenu(1, "あいうえおかきくけこさしすせ", "昼", "一般食", kBrowserToday - 5, {});
  KonKindSet(0);
  auto d = open<TaKDispDayF>();
  Dialogs::setNextAnswer(Dialogs::Yes);
  d->TKDispTopFm1->Onajimi_Call(11, "システム用");
  ASSERT_EQ(Dialogs::history().back().text,
            "食種「一般食」の当日献立 3 件の食種と献立名に「（N）」を付けます。\nよろしいですか？");
  const std::vector<std::string> classes = column("KDay", fn::KonShubetsu);
  const std::vector<std::string> names = column("KDay", fn::KonMei);
  EXPECT_EQ(classes, (std::vector<std::string>{"一般食（N）", "常食", "一般食（N）", "常食", "一般食（N）"}));
  EXPECT_EQ(names[0], "朝,一般食（N）");
  EXPECT_EQ(names[1], "昼,常食");
  EXPECT_EQ(KonHeadRead(longName, 1).KonName.str(), "あいうえおかきくけこさしすせ（");
  // Again: the rows are no longer "一般食", nothing is asked or changed.
  Dialogs::clearHistory();
  d->TKDispTopFm1->Onajimi_Call(11, "システム用");
  EXPECT_EQ(Dialogs::history().back().text, "該当するﾃﾞ-ﾀは、有りません！");
  EXPECT_EQ(column("KDay", fn::KonShubetsu), classes);
  EXPECT_EQ(column("KDay", fn::KonMei), names);
  d->TKDispTopFm1->RetBtn->click();

  // Modules: the dish class's number; "no" changes nothing, run twice the same.
  auto m = open<TaKDispMojF>();
  Dialogs::setNextAnswer(Dialogs::No);
  m->TKDispTopFm1->Onajimi_Call(11, "システム用");
  EXPECT_EQ(column("KMoj", fn::KonShubetsu1), (std::vector<std::string>{"0", "0", "0"}));
  for (int run = 0; run < 2; ++run) {
    Dialogs::setNextAnswer(Dialogs::Yes);
    m->TKDispTopFm1->Onajimi_Call(11, "システム用");
    EXPECT_EQ(column("KMoj", fn::KonShubetsu1), (std::vector<std::string>{"1", "3", "1"})) << run;
  }
  // It works on every row its question counts: no selection form is asked first.
  EXPECT_TRUE(selections.empty());
}

TEST_F(Browsers, TheBulkReplacementOpensOnTheMenusTheBrowserShows) {
  auto f = open<TaKDispMojF>();
  f->TKDispTopFm1->MDaySetCbx->setCurrentIndex(2);  // "1週間": the fish and the rice
  ASSERT_EQ(dataModule().TbKMoj.recordCount(), 2);
  kDispSelList().clear();  // "リストの作成" has not run
  f->TKDispTopFm1->Onajimi_Call(8, "一括食材・量の変換");
  ASSERT_EQ(selections.size(), 1u);
  std::vector<int> links;
  for (const std::string& row : selections[0].offered) links.push_back(NameNumberRowNumber(row));
  std::sort(links.begin(), links.end());
  std::vector<int> want = {fish, rice};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(links, want);
  EXPECT_TRUE(selections[0].loadList);
}

// The bulk replacement comes back to the row the browser stood on, in the
// table and in its grid, whichever row that was.
TEST_F(Browsers, TheBulkReplacementComesBackToTheRowItStartedFrom) {
  auto f = open<TaKDispMojF>();
  f->TKDispTopFm1->MDaySetCbx->setCurrentIndex(2);  // "1週間": the fish and the rice
  ASSERT_EQ(dataModule().TbKMoj.recordCount(), 2);
  // The selection form runs the replacement over the offered menus, as its
  // button does.
  screens::onajimiSelect.install([](const std::string&, std::vector<std::string>& list, int kind, bool, bool, bool) {
    std::vector<int> links;
    for (const std::string& r : list) links.push_back(NameNumberRowNumber(r));
    KonZaiReplaceAll(links, kind, TKonZaiReplace{"99999", 0, "99998", 0});
    return 1;
  });
  for (int row : {0, 1}) {
    dataModule().TbKMoj.first();
    for (int i = 0; i < row; ++i) dataModule().TbKMoj.next();
    const int at = dataModule().TbKMoj.fieldByName(fn::KonLink).asInteger();
    QApplication::processEvents();
    const int gridRow = f->DBGridEx1->currentIndex().row();
    f->TKDispTopFm1->Onajimi_Call(8, "一括食材・量の変換");
    QApplication::processEvents();
    EXPECT_EQ(dataModule().TbKMoj.fieldByName(fn::KonLink).asInteger(), at) << row;
    EXPECT_EQ(f->DBGridEx1->currentIndex().row(), gridRow) << row;
  }
}

TEST_F(Browsers, DeleteAllAsksAndTakesTheShownModulesOrEveryDayMenu) {
  auto f = open<TaKDispMojF>();
  f->TKDispTopFm1->MDaySetCbx->setCurrentIndex(2);  // "1週間": the fish and the rice
  ASSERT_EQ(dataModule().TbKMoj.recordCount(), 2);
  const int lines = count("KMojs");
  Dialogs::setNextAnswer(Dialogs::No);
  f->TKDispTopFm1->SubMenuItem(12)->trigger();
  EXPECT_EQ(Dialogs::history().back().text, "表示されている献立ﾓｼﾞｭ-ﾙ 2 件を、全て削除します。\nよろしいですか？");
  EXPECT_EQ(count("KMoj"), 3);
  EXPECT_EQ(count("KMojs"), lines);
  Dialogs::setNextAnswer(Dialogs::Yes);
  f->TKDispTopFm1->SubMenuItem(12)->trigger();
  EXPECT_EQ(column("KMoj", fn::KonLink), std::vector<std::string>{"57"});
  EXPECT_EQ(count("KMojs"), 2);
  EXPECT_FALSE(f->ProgressBar1->isVisible());
  f->TKDispTopFm1->RetBtn->click();

  auto d = open<TaKDispDayF>();
  d->TKDispTopFm1->MDaySetCbx->setCurrentIndex(2);
  Dialogs::setNextAnswer(Dialogs::No);
  d->TKDispTopFm1->SubMenuItem(12)->trigger();
  EXPECT_EQ(Dialogs::history().back().text,
            "全ての当日献立 4 件を、表示の期間にかかわらず全て削除します。\nよろしいですか？");
  EXPECT_EQ(count("KDay"), 4);
  Dialogs::setNextAnswer(Dialogs::Yes);
  d->TKDispTopFm1->SubMenuItem(12)->trigger();
  EXPECT_EQ(count("KDay"), 0);
  EXPECT_EQ(count("KDays"), 0);
  EXPECT_TRUE(dataModule().KD1.isOpen());
  EXPECT_TRUE(dataModule().TbKDay.active() && dataModule().TbKDayS.active());
  EXPECT_EQ(dataModule().TbKDay.recordCount(), 0);
}

TEST_F(Browsers, ThePhotoButtonStoresThePickAndAMissingFileShowsNothing) {
  const std::string source = cp932::fromUtf8(home.path()) + "/pics";
  QDir().mkpath(syspath::toQ(source));
  picture(source, "salmon.png", QColor(230, 140, 40));
  picture(source, "other.png", QColor(60, 150, 60));
  auto f = open<TaKDispMojF>();
  ASSERT_TRUE(KonLocate(fish, 0));
  Dialogs::setNextText(syspath::join(source, "salmon.png"));  // the photo picker's choice
  QTest::mouseClick(f->KonPhotoBtn, Qt::LeftButton);
  EXPECT_EQ(sj::fromQ(f->DBMemo3->toPlainText()), "salmon.png");
  EXPECT_TRUE(QFile::exists(syspath::toQ(syspath::join(ImageFolderOfKind(0), "salmon.png"))));
  EXPECT_FALSE(f->Image1->pixmap().isNull());
  QTest::mouseClick(f->Navigator1[nbPost], Qt::LeftButton);
  EXPECT_EQ(KonHeadRead(fish, 0).Memo2, "salmon.png");
  // Cancelled: the name stays.
  QTest::mouseClick(f->KonPhotoBtn, Qt::LeftButton);
  EXPECT_EQ(sj::fromQ(f->DBMemo3->toPlainText()), "salmon.png");
  // A name whose file is missing, and a name reaching out of the folder.
  for (const char* name : {"gone.jpg", "../pics/other.png"}) {
    ASSERT_TRUE(dataModule().DsKMoj.edit());
    dataModule().TbKMoj.fieldByName(fn::Memo2).setAsString(name);
    EXPECT_TRUE(f->Image1->pixmap().isNull()) << name;
    dataModule().TbKMoj.cancel();
  }
  EXPECT_FALSE(f->Image1->pixmap().isNull());
  QTest::mouseClick(f->KonPhotoClearBtn, Qt::LeftButton);
  EXPECT_EQ(f->DBMemo3->toPlainText(), QString());
  EXPECT_TRUE(f->Image1->pixmap().isNull());
}

TEST_F(Browsers, TheMemoButtonEditsTheMemoOfTheOpenPage) {
  auto f = open<TaKDispMojF>();
  ASSERT_TRUE(KonLocate(fish, 0));
  const struct {
    int page;
    const char* field;
    const char* lines;
  } cases[] = {{0, fn::Memo, "切る\r\n煮る\r\n"}, {1, fn::Memo1, "骨に注意\r\n"}};
  for (const auto& c : cases) {
    f->PageControl1->setCurrentIndex(c.page);
    Dialogs::setNextText(c.lines);  // the text editor closed with "OK"
    QTest::mouseClick(f->memoEdCallBtn, Qt::LeftButton);
    QTest::mouseClick(f->Navigator1[nbPost], Qt::LeftButton);
    EXPECT_EQ(column("KMoj", c.field)[0], c.lines) << c.page;
  }
  EXPECT_EQ(sj::fromQ(f->DBMemo2->toPlainText()), "骨に注意\n");
}

TEST_F(Browsers, ADayBrowserInsideTheDayMenuWindowLeavesItAbleToSave) {
  makeForms({"TKonActionF", "TkSeKonF", "TkSeKonDayF"});
  const TKonDayKey key = KonDayKeyRead(day[0], 1);
  TWeekCellRec cell;
  bool browsed = false, stillOpen = false;
  onModal([&](QWidget* w) {
    auto* k = qobject_cast<TKondayF*>(w);
    ASSERT_NE(k, nullptr);
    onModal(
        [&](QWidget* b) {
          browsed = qobject_cast<TaKDispDayF*>(b) != nullptr;
          QTest::mouseClick(static_cast<TaKDispDayF*>(b)->TKDispTopFm1->RetBtn, Qt::LeftButton);
        },
        k);
    screens::showKonDayMaster();
    stillOpen = dataModule().TbKDay.active() && dataModule().TbKDayS.active();
    k->KEyFm1->TEyKFm1->EdYobi3->setText(QStringLiteral("40"));
    k->KEyFm1->KonSaveEnd();
  });
  ShowKonday(key, 0, cell);
  EXPECT_TRUE(browsed);
  EXPECT_TRUE(stillOpen);
  const int link = KonDayFind("朝", "一般食", kBrowserToday - 1, 1);
  ASSERT_GT(link, 0);
  EXPECT_EQ(KonHeadRead(link, 1).Yobi3, 40) << "the window saved after the browser closed";
}

TEST_F(Browsers, TheSearchHandsTheNameToTheClipboardAndGoesToThePick) {
  makeForms({"TkSeKonF"});
  auto f = open<TaKDispMojF>();
  ASSERT_TRUE(KonLocate(fish, 0));
  // Nothing picked: the table stays where it was.
  onModal([](QWidget* w) {
    auto* s = qobject_cast<TkSeKonF*>(w);
    ASSERT_NE(s, nullptr);
    s->RetBtn->click();
  });
  QTest::mouseClick(f->TKDispTopFm1->SearChBtn, Qt::LeftButton);
  EXPECT_EQ(f->CurrentLink(), fish);
  EXPECT_EQ(QApplication::clipboard()->text(), sj::toQ("鮭の塩焼き"));
  EXPECT_FALSE(f->TKDispTopFm1->MotoniIchiBtn->isVisible());
  // A pick: the master row and the remembered position.
  onModal([](QWidget* w) {
    auto* s = qobject_cast<TkSeKonF*>(w);
    ASSERT_NE(s, nullptr);
    QTreeWidget* list = s->TMDispFm1->Lv2;
    for (int i = 0; i < s->TMDispFm1->RowCount(); ++i)
      if (s->TMDispFm1->Row(i).Caption == "肉じゃが" && list->topLevelItem(i)) {
        list->setCurrentItem(list->topLevelItem(i));
        emit list->itemClicked(list->topLevelItem(i), 0);
        emit list->itemDoubleClicked(list->topLevelItem(i), 0);
        return;
      }
    ADD_FAILURE() << "no row of the module";
    s->RetBtn->click();
  });
  f->TKDispTopFm1->MDaySetCbx->setCurrentIndex(2);
  QTest::mouseClick(f->TKDispTopFm1->SearChBtn, Qt::LeftButton);
  EXPECT_EQ(f->TKDispTopFm1->MDaySetCbx->currentIndex(), 0) << "the search shows every row";
  EXPECT_EQ(f->CurrentLink(), 57);
  EXPECT_TRUE(f->TKDispTopFm1->MotoniIchiBtn->isVisible());
}

// "お仕事": each command on the menus ticked in the selection form, and
// nothing at all when the form is left with "戻る".
TEST_F(Browsers, TheJobsRunOnTheTickedMenus) {
  const testtools::TempTrash bin;
  auto f = open<TaKDispMojF>();
  TKDispTopFm* t = f->TKDispTopFm1;
  picture(ImageFolderOfKind(0), "stray.png", QColor(0, 0, 200));
  ticked = {"白ご飯                                   ,     " + std::to_string(rice)};
  // Left with "戻る": nothing is deleted.
  selectAnswer = 2;
  t->SubMenuItem(7)->trigger();
  EXPECT_EQ(count("KMoj"), 3);
  selectAnswer = 1;
  // "リストの作成": the selection is the whole command.
  t->SubMenuItem(1)->trigger();
  EXPECT_EQ(kDispSelList(), ticked);
  // "一括食材・量の変換": the form with the list loaded and its replacement button.
  t->SubMenuItem(8)->trigger();
  EXPECT_TRUE(selections.back().loadList && selections.back().bulkReplace);
  EXPECT_FALSE(selections[1].loadList || selections[1].bulkReplace);
  // "一括削除": the ticked module with its lines, after its question.
  Dialogs::setNextAnswer(Dialogs::Yes);
  t->SubMenuItem(7)->trigger();
  EXPECT_EQ(count("KMoj"), 2);
  EXPECT_EQ(count("KMojs", "\"Link\" = " + std::to_string(rice)), 0);
  EXPECT_EQ(f->DBGridEx1->model()->rowCount(), 2) << "the grid shows what is left";
  // "写真ﾃﾞ-ﾀの整理": no selection form; the photo no module names goes to the trash.
  const std::size_t asked = selections.size();
  Dialogs::setNextAnswer(Dialogs::Yes);
  t->SubMenuItem(9)->trigger();
  EXPECT_EQ(selections.size(), asked);
  EXPECT_FALSE(QFile::exists(syspath::toQ(syspath::join(ImageFolderOfKind(0), "stray.png"))));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(bin.files() + "stray.png")));
}

// ---------------------------------------------------------------- gallery

TEST_F(Browsers, GalleryOfBothBrowsersWithAPhotoAndTheJobsMenu) {
  const QFont oldFont = QApplication::font();
  QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  picture(ImageFolderOfKind(0), "nikujaga.png", QColor(180, 110, 60));
  picture(ImageFolderOfKind(1), "asa.png", QColor(250, 230, 150));
  KonPhotoNameSet(0, 57, "nikujaga.png");
  KonPhotoNameSet(1, day[0], "asa.png");
  dataModule().TbKDay.refresh();
  const std::string dir = testtools::galleryDir();
  struct Shot {
    const char* file;
    std::function<std::unique_ptr<TaKDispF>()> make;
    int link;
  };
  const Shot shots[] = {
      {"Planning_TaKDispMojF.png", [this] { return std::unique_ptr<TaKDispF>(open<TaKDispMojF>()); }, 57},
      {"Planning_TaKDispDayF.png", [this] { return std::unique_ptr<TaKDispF>(open<TaKDispDayF>()); }, day[0]},
  };
  for (const Shot& s : shots) {
    std::unique_ptr<TaKDispF> f = s.make();
    ASSERT_TRUE(KonLocate(s.link, f->Kind()));
    QApplication::processEvents();
    EXPECT_FALSE(f->Image1->pixmap().isNull()) << s.file;
    // "お仕事" opened with its "DATA管理", drawn over the browser where it pops up.
    TKDispTopFm* t = f->TKDispTopFm1;
    const QPoint at = t->ToolButton3->mapTo(f.get(), QPoint(0, t->ToolButton3->height()));
    t->SubMenu->popup(t->ToolButton3->mapToGlobal(QPoint(0, t->ToolButton3->height())));
    QMenu* data = qobject_cast<QMenu*>(t->SubMenuItem(7)->parent());
    QApplication::processEvents();
    QImage shot = f->grab().toImage();
    QPainter p(&shot);
    const QPixmap menu = t->SubMenu->grab();
    p.drawPixmap(at, menu);
    if (data) {
      data->popup(t->SubMenu->mapToGlobal(QPoint(t->SubMenu->width(), 0)));
      QApplication::processEvents();
      p.drawPixmap(at + QPoint(menu.width(), menu.height() / 2), data->grab());
      data->hide();
    }
    p.end();
    t->SubMenu->hide();
    EXPECT_TRUE(shot.save(QString::fromStdString(dir + "/" + s.file))) << s.file;
  }
  QApplication::setFont(oldFont);
}

}  // namespace
