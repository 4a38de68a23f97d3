// The commands that replace or delete many menus, as the running program
// reaches them: the real start-up on a data folder, offscreen, then the main
// menu and the screens it opens, driven by clicks and keys. A facility with
// four diet types (一般食 planned by hand, 軟菜食 and 糖尿食 expanded as usual,
// 減塩食 by choice), a week of 一般食 day menus from today's week, a breakfast
// of each other diet type on its first day, two modules and a simple menu.
// Each road asks with the count, tells the count done, and shows what is
// stored; no box holds the database's English.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

#include "core/data/DM2Fields.h"
#include "core/exchange/KonTensou.h"
#include "core/exchange/KtensouNameSet.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/records/KMBKon.h"
#include "forms/CoreForms.h"
#include "forms/MojSel.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/controls/DBCtrlsEx.h"
#include "foundation/dialogs/FoundationDialogs.h"
#include "foundation/grid/SGrid.h"
#include "foundation/seams/Screens.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtDate.h"
#include "foundation/text/QtSjis.h"
#include "planning/browsers/KMojDayLoad.h"
#include "planning/Ortalin.h"
#include "planning/seams/Screens.h"
#include "planning/Wiring.h"
#include "planning/browsers/KDispTop.h"
#include "planning/browsers/aKDispDay.h"
#include "planning/browsers/aKDispMoj.h"
#include "planning/diettypes/KShokuShEdit.h"
#include "planning/diettypes/KShokuShOpen.h"
#include "planning/editor/KOnajimiEd.h"
#include "planning/mainmenu/KMenu.h"
#include "planning/newday/KonKani.h"
#include "planning/search/MDisp.h"
#include "planning/search/kSeKon.h"
#include "planning/search/kSeKonDay.h"
#include "planning/week/Week.h"
#include "planning/week/WeekKon.h"
#include "platform/ChildRunner.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/SysPath.h"
#include "platform/db/Database.h"
#include "tests/common/KdFixture.h"
#include "tests/common/MenuTreeTools.h"
#include "tests/common/ModalHelper.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/TestTools.h"

namespace {

using namespace testtools;

constexpr const char* kMeals[] = {"朝", "昼", "夕"};
constexpr const char* kRice = "01088";   // こめ [水稲めし] 精白米 うるち米
constexpr const char* kOnion = "06153";  // たまねぎ りん茎 生
constexpr const char* kSalt = "17012";   // <調味料類> (食塩類) 食塩

// ---------------------------------------------------------------- the user's hands

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

void clickCell(TStringGrid* g, int col, int row) {
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(col, row).center());
}

// A press on one cell, the mouse moved with the button held, the release on another.
void dragCells(TStringGrid* g, QPoint from, QPoint to) {
  QWidget* v = g->viewport();
  const QPoint a = g->CellRect(from.x(), from.y()).center(), b = g->CellRect(to.x(), to.y()).center();
  QTest::mousePress(v, Qt::LeftButton, {}, a);
  QMouseEvent move(QEvent::MouseMove, QPointF(b), v->mapToGlobal(QPointF(b)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(v, &move);
  QTest::mouseRelease(v, Qt::LeftButton, {}, b);
}

// The entry of a shown menu clicked; an entry with a sub-menu is pointed at
// and opened with the right arrow key, as a click would only after a delay.
QMenu* clickEntry(QMenu* m, QAction* a) {
  if (!a) return nullptr;
  const QPoint at = m->actionGeometry(a).center();
  if (!a->menu()) {
    QTest::mouseClick(m, Qt::LeftButton, {}, at);
    return nullptr;
  }
  QTest::mouseMove(m, at);
  if (m->activeAction() != a) m->setActiveAction(a);
  QTest::keyClick(m, Qt::Key_Right);
  return a->menu();
}

QAction* entryOf(QMenu* m, const char* caption) {
  for (QAction* a : m->actions())
    if (sj::fromQ(a->text()) == caption) return a;
  ADD_FAILURE() << "no entry " << caption;
  return nullptr;
}

// The weekly table's menus carry (group, item) in their actions.
QAction* groupOf(const QList<QAction*>& tops, int group) {
  for (QAction* a : tops)
    if (a->menu() && a->data().toPoint().x() == group) return a;
  return nullptr;
}

QAction* itemOf(QMenu* m, int group, int item) {
  for (QAction* a : m->actions())
    if (a->data().toPoint() == QPoint(group, item)) return a;
  return nullptr;
}

// Item (group, item) of the weekly table's menu bar: a click on the title,
// then on the item.
void barPick(QMenuBar* bar, int group, int item) {
  QAction* top = groupOf(bar->actions(), group);
  ASSERT_NE(top, nullptr) << group;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
  QMenu* m = top->menu();
  ASSERT_TRUE(m->isVisible()) << group;
  QAction* a = itemOf(m, group, item);
  ASSERT_NE(a, nullptr) << group << "/" << item;
  clickEntry(m, a);
}

// A right click on a cell of the weekly table (after a left click has made
// it current), then (group, item) of its pop-up.
void popupPick(TWeekKonF& w, int col, int row, int group, int item) {
  TSmartGrid* g = w.TWeek->SG1;
  QWidget* v = g->viewport();
  const QPoint at = g->CellRect(col, row).center();
  clickCell(g, col, row);
  QTest::mousePress(v, Qt::RightButton, {}, at);
  QContextMenuEvent menuKey(QContextMenuEvent::Mouse, at, v->mapToGlobal(at));
  QApplication::sendEvent(v, &menuKey);
  QTest::mouseRelease(v, Qt::RightButton, {}, at);
  ASSERT_TRUE(w.PopupMenu1->isVisible());
  QAction* top = groupOf(w.PopupMenu1->actions(), group);
  ASSERT_NE(top, nullptr) << group;
  QMenu* sub = clickEntry(w.PopupMenu1, top);
  ASSERT_TRUE(sub && sub->isVisible()) << group;
  QAction* a = itemOf(sub, group, item);
  ASSERT_NE(a, nullptr) << group << "/" << item;
  clickEntry(sub, a);
}

// A row of a search's result list double-clicked: the view's own signals of
// a click and a double click on it (its page need not be the one shown).
void dblClickRow(TMDispFm* pane, int row) {
  QTreeWidget* lv = pane->Lv2;
  QTreeWidgetItem* it = lv->topLevelItem(row);
  ASSERT_NE(it, nullptr) << row;
  lv->scrollToItem(it);
  lv->setCurrentItem(it);
  emit lv->itemClicked(it, 0);
  emit lv->itemDoubleClicked(it, 0);
}

int paneRow(const TMDispFm* pane, const std::function<bool(const TMDispRow&)>& is) {
  for (int i = 0; i < pane->RowCount(); ++i)
    if (is(pane->Row(i))) return i;
  return -1;
}

// ---------------------------------------------------------------- the road

class BulkRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = run_.dataFile();
    dietTypesAdd();
    // A box the road does not answer itself is read and left with OK, or No
    // where it asks: no box waits for a hand.
    Dialogs::setPresenter(Dialogs::Kind::Message, [](const Dialogs::Request& r) {
      Dialogs::Answer a;
      a.code = (r.buttons & Dialogs::BtnOk) ? Dialogs::Ok : (r.buttons & Dialogs::BtnNo) ? Dialogs::No : Dialogs::Cancel;
      return a;
    });
  }
  void TearDown() override {
    child::setRunner({});
    Dialogs::clearScript();
  }

  // 軟菜食, 糖尿食 and 減塩食 made from 一般食's row, in use; the first two expanded as usual.
  void dietTypesAdd() {
    db::Database d(file_, {false, 5000});
    d.exec("CREATE TEMP TABLE \"d\" AS SELECT * FROM \"ShokuSh\" WHERE \"食種名\" = '一般食'");
    for (const auto& [name, usual] : {std::pair{"軟菜食", 1}, std::pair{"糖尿食", 1}, std::pair{"減塩食", 0}}) {
      d.exec(std::string("UPDATE \"d\" SET \"") + fn::ShokuShLink + "\" = NULL, \"" + fn::ShokuShMei + "\" = '" + name +
             "', \"" + fn::flg1 + "\" = " + std::to_string(usual));
      d.exec("INSERT INTO \"ShokuSh\" SELECT * FROM \"d\"");
    }
  }

  // The program run on the data folder: Walk once the main menu is up, then the menu closes.
  void run(const std::function<void(TKMenuF&)>& walk) {
    // A road that stops on a window it does not expect fails instead of waiting for ever.
    QTimer watchdog;
    int waited = 0;
    QObject::connect(&watchdog, &QTimer::timeout, [&waited] {
      if (++waited < 60) return;
      QWidget* m = QApplication::activeModalWidget();
      QWidget* p = QApplication::activePopupWidget();
      ADD_FAILURE() << "stopped on " << (m ? m->metaObject()->className() : "no modal") << " / "
                    << (p ? p->metaObject()->className() : "no pop-up");
      if (p) p->close();
      else if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
      waited = 50;
    });
    watchdog.start(500);
    EXPECT_EQ(run_.mainMenu(walk), 0);
    for (const Dialogs::Request& r : Dialogs::history())
      for (const char* english : {"SQL", "failed", "constraint"})
        EXPECT_EQ(r.text.find(english), std::string::npos) << r.text;
  }

  // --- the facility's menus, stored once the data module is open ---
  // A day menu of two dishes, with its servings.
  int dayMenu(const std::string& diet, const std::string& meal, TDateTime date, const std::string& dish, int servings) {
    return run_.storeDayMenu(diet, meal, date,
                             {{dish, {{"たまねぎ りん茎 生", 60, kOnion}, {"<調味料類> (食塩類) 食塩", 0.8, kSalt}}},
                              {"ご飯", {{"こめ [水稲めし] 精白米 うるち米", 180, kRice}}}},
                             servings);
  }
  int module(const std::string& name) {
    return run_.storeModule(name, {{"", {{"たまねぎ りん茎 生", 40, kOnion}, {"<調味料類> (食塩類) 食塩", 0.5, kSalt}}}});
  }
  // The week the weekly table opens on: 一般食's 21 menus for 40, and each other
  // diet type's breakfast of the first day.
  void weekStore() {
    week_ = WeekFirstOpenDate(weekData().WeekStartWeekday, Today());
    static const char* const dishes[] = {"鶏肉の照り焼き　ねぎ塩だれ添え", "鮭のちゃんちゃん焼き　味噌バター風味",
                                         "豚肉と白菜のミルフィーユ鍋　ゆず胡椒ぽん酢"};
    for (int d = 0; d < 7; ++d)
      for (int m = 0; m < 3; ++m) dayMenu("一般食", kMeals[m], week_ + d, dishes[(d + m) % 3], 40);
    for (const char* diet : {"軟菜食", "糖尿食", "減塩食"})
      own_.push_back(dayMenu(diet, "朝", week_, std::string("全粥と煮魚（") + diet + "）", 12));
  }
  // The weekly table from the main menu's "献立  作成" -> "週間献立表"; Work on it,
  // then its "ﾌｧｲﾙ" -> "戻る".
  void weekly(TKMenuF& menu, const std::function<void(TWeekKonF&)>& work) {
    bool shown = false;
    whenModal<TWeekKonF>([&](TWeekKonF& w) {
      shown = true;
      EXPECT_EQ(konSession().WeekStartDate, week_);
      work(w);
      barPick(w.MainMenu1, 0, 0);
      if (w.isVisible()) {
        ADD_FAILURE() << "the weekly table stayed open";
        w.done(0);
      }
    });
    openItem(menu, "献立  作成", "週間献立表");
    EXPECT_TRUE(shown);
  }
  // The simple menu of 一般食: its lunch tray's noodles and its supper tray's
  // rice ticked; breakfast takes nothing.
  static void simpleMenu() {
    KonTree t;
    KonTreeNode* root = treeRoot(t, "簡易,一般食");
    const struct {
      const char *tray, *dish, *food, *code;
      double grams;
    } trays[] = {{"朝", "食パン", "こめ [水稲めし] 精白米 うるち米", kRice, 60},
                 {"昼", "かけうどん　九条ねぎ添え", "たまねぎ りん茎 生", kOnion, 30},
                 {"夕", "五穀米ご飯", "こめ [水稲めし] 精白米 うるち米", kRice, 160}};
    for (const auto& tr : trays)
      treeFood(t, treeGroup(t, treeGroup(t, treeGroup(t, root, tr.tray), "主食"), tr.dish), tr.food, tr.grams, tr.code);
    TKaniBuf b{};
    b[KaniPos(1, 1, 0)] = 1;
    b[KaniPos(2, 1, 0)] = 1;
    KaniBufToFlags(b, kaniFlags());
    TcKon k = dayMenuRecord("一般食", KaniMealText, KaniDate);
    k.Memo1 = KaniFlags2Str();
    kaniFlags() = {};
    KonSaveFromCtrl(k, t, 2, 1);
  }
  static int count(const std::string& sql) {
    db::Query q(KonDatabase(), sql);
    return q.step() ? q.columnInt(0) : -1;
  }
  static std::vector<std::string> told() {
    std::vector<std::string> texts;
    for (const Dialogs::Request& r : Dialogs::history()) texts.push_back(r.text);
    return texts;
  }

  // The clock stands on a Thursday, mid-morning, from before the data folder is made.
  ProgramRun run_{ProgramRun::Options{.clock = EncodeDate(2026, 12, 17) + 10.0 / 24, .foundationDialogs = true}};
  std::string file_;
  TDateTime week_ = 0;
  std::vector<int> own_;  // the breakfasts of 軟菜食, 糖尿食 and 減塩食
};

// "食種全展開": the form opens on the week with "開始日" focused; a click in the
// target list and "展開実行" expand all seven days, and say so first.
TEST_F(BulkRoad, TheWeeksExpansionAsksWithTheCountOfSevenDaysAndTellsHowManyItMade) {
  std::vector<std::string> texts;
  TDateTime from = 0, to = 0;
  int made = -1, servingsKept = -1;
  run([&](TKMenuF& menu) {
    weekStore();
    weekly(menu, [&](TWeekKonF& w) {
      whenModal<TKShokuShOpenF>([&](TKShokuShOpenF& o) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&o));
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(o.DtP1)) << "the form opens on 開始日";
        QListWidget* list = o.CheckListBox1;
        ASSERT_EQ(list->count(), 2);  // 軟菜食 and 糖尿食, ticked
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        from = DateFromQ(o.DtP1->date());
        to = DateFromQ(o.DtP2->date());
        Dialogs::clearHistory();
        Dialogs::setNextAnswer(Dialogs::Yes);
        click(o.TenkaiBtn);
        texts = told();
        click(o.RetBtn);
      });
      click(w.TWeek->TenkaiBtn);
    });
    made = count("SELECT count(*) FROM \"KDay\" WHERE \"献立種別\" IN ('軟菜食', '糖尿食')");
    servingsKept = KonHeadRead(KonDayFind("朝", "軟菜食", week_, 1), 1).Yobi3;
  });
  EXPECT_EQ(from, week_);
  EXPECT_EQ(to, week_ + 6) << "a click in the list leaves the end date";
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0],
            "当日献立 42 件を展開します。そのうち 2 件は、今ある献立（食数・注意ﾒﾓを含む）を置き換えます。"
            "よろしいですか＿？");
  EXPECT_EQ(texts[1], "42 件の献立を展開しました。");
  EXPECT_EQ(made, 42);
  EXPECT_EQ(servingsKept, 0) << "the replaced breakfast is made again from 一般食's";
}

// "食種操作" -> "食種確認" on the first breakfast: a drag from 軟菜食's column to
// 減塩食's asks with the count and deletes the three menus.
TEST_F(BulkRoad, ADragOverThreeColumnsOfTheOneDayTableAsksWithTheCountAndDeletesThem) {
  std::vector<std::string> texts, names;
  std::vector<int> shown, stored;
  bool general = false;
  run([&](TKMenuF& menu) {
    weekStore();
    weekly(menu, [&](TWeekKonF& w) {
      whenModal<TKShokuShEditF>([&](TKShokuShEditF& t) {
        for (int c = 2; c <= 5; ++c) names.push_back(t.ColumnName(c));
        Dialogs::clearHistory();
        Dialogs::setNextAnswer(Dialogs::Yes);
        dragCells(t.SG1, {3, SsRowDish}, {5, SsRowDish});
        texts = told();
        for (int c = 3; c <= 5; ++c) shown.push_back(t.ColumnCell(c).Link);
        general = t.ColumnCell(2).Link > 0;
        click(t.RetBtn);
      });
      popupPick(w, 1, 1, 4, 1);  // "食種操作" -> "食種確認"
    });
    for (int link : own_) stored.push_back(KonHeadRead(link, 1).KonLink);
  });
  EXPECT_EQ(names, (std::vector<std::string>{"一般食", "軟菜食", "糖尿食", "減塩食"}));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "献立[ 軟菜食->減塩食 ] 3 件を削除してよろしいですか＿？");
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(stored, (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(general);
}

// "簡易献立" -> "簡易作成" shows the palette; over the first two days' lunch and
// supper (four menus for 40) "自動ｺﾋﾟ-" asks first, and each cell shows the
// servings its new menu has.
TEST_F(BulkRoad, ThePaletteAsksBeforeItOverwritesAndTheCellsShowTheNewServings) {
  std::vector<std::string> texts;
  bool shown = false;
  struct Cell {
    int link, servings, storedLink, storedServings;
    std::string dish;
  };
  std::vector<Cell> cells;
  run([&](TKMenuF& menu) {
    weekStore();
    simpleMenu();
    weekly(menu, [&](TWeekKonF& w) {
      TWeekFm& fm = *w.TWeek;
      barPick(w.MainMenu1, 19, 1);
      shown = fm.TKonKaniFm1->isVisible();
      dragCells(fm.SG1, {1, 2}, {2, 3});
      Dialogs::clearHistory();
      Dialogs::setNextAnswer(Dialogs::Yes);
      click(fm.TKonKaniFm1->CopyAutoBtn);
      texts = told();
      for (int d = 0; d < 2; ++d)
        for (int m = 1; m <= 2; ++m) {
          const TWeekCellRec& c = weekData().WeekCells[static_cast<std::size_t>(d)][static_cast<std::size_t>(m)];
          const TcKon k = KonHeadRead(KonDayFind(kMeals[m], "一般食", week_ + d, 1), 1);
          cells.push_back({c.Link, c.Servings, k.KonLink, k.Yobi3, fm.SG1->Cells(d + 1, m + 1)});
        }
    });
  });
  EXPECT_TRUE(shown);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "献立の有る 4 件を、簡易献立で置き換えます。よろしいですか＿？");
  ASSERT_EQ(cells.size(), 4u);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_GT(cells[i].link, 0) << i;
    EXPECT_EQ(cells[i].link, cells[i].storedLink) << i;
    EXPECT_EQ(cells[i].servings, cells[i].storedServings) << i << ": the cell draws the servings stored";
    EXPECT_NE(cells[i].storedServings, 40) << i << ": the old menu's servings went with it";
    const char* dish = i % 2 == 0 ? "かけうどん　九条ねぎ添え" : "五穀米ご飯";
    EXPECT_NE(cells[i].dish.find(dish), std::string::npos) << i << ": " << cells[i].dish;
  }
}

// "ﾏｽﾀ- 管理" -> "当日献立ﾏｽﾀ-" -> "お仕事" -> "DATA管理" -> "一括削除": the day
// search of the empty list ticks the three breakfasts, the selection form's
// OK asks with the count, and the count deleted is told.
TEST_F(BulkRoad, TheDayBrowsersBulkDeleteOfThreeTickedMenusAsksAndTellsThree) {
  std::vector<std::string> texts;
  std::size_t ticked = 0;
  int left = -1, rows = -1, rowsBefore = -1;
  run([&](TKMenuF& menu) {
    weekStore();
    whenModal<TaKDispDayF>([&](TaKDispDayF& b) {
      TKDispTopFm* top = b.TKDispTopFm1;
      rowsBefore = b.DBGridEx1->model()->rowCount();
      whenModal<TkSeKonDayF>([&](TkSeKonDayF& s) {
        for (int link : own_) {
          dblClickRow(s.TMDispFm1, paneRow(s.TMDispFm1, [link](const TMDispRow& r) { return r.Link == link; }));
          QTest::qWait(QApplication::doubleClickInterval() + 50);  // the hand moves on to the next row
        }
        whenModal<TKOnajimiEdF>([&](TKOnajimiEdF& f) {
          ticked = f.MojSelFm1->CheckedEntries().size();
          Dialogs::clearHistory();
          Dialogs::setNextAnswer(Dialogs::Yes);
          click(f.OkBtn);
        });
        click(s.TMDispFm1->SelEndBtn);
      });
      click(top->ToolButton3);  // "お仕事"
      ASSERT_TRUE(top->SubMenu->isVisible());
      QMenu* data = clickEntry(top->SubMenu, entryOf(top->SubMenu, "DATA管理"));
      ASSERT_TRUE(data && data->isVisible());
      clickEntry(data, entryOf(data, "一括削除"));
      texts = told();
      left = count("SELECT count(*) FROM \"KDay\" WHERE \"献立種別\" <> '一般食'");
      rows = b.DBGridEx1->model()->rowCount();
      click(top->RetBtn);
    });
    openItem(menu, "ﾏｽﾀ- 管理", "当日献立ﾏｽﾀ-");
  });
  EXPECT_EQ(ticked, 3u);
  EXPECT_EQ(texts, (std::vector<std::string>{"選択されている 3 件のﾃﾞ-ﾀの一括削除を、行います。",
                                             "3 件のﾃﾞ-ﾀを削除しました。"}));
  EXPECT_EQ(left, 0);
  EXPECT_EQ(rows, rowsBefore - 3) << "the grid shows what is left";
}

// "ﾏｽﾀ- 管理" -> "献立Modﾏｽﾀ-": the navigator's "削除" on the last module asks,
// takes its lines with it, and the module search opened from the browser no
// longer lists it.
TEST_F(BulkRoad, TheModuleBrowsersNavigatorDeleteTakesTheLinesAndTheSearchNoLongerListsIt) {
  std::vector<std::string> texts;
  int gone = 0, kept = 0, lines = -1, masters = -1;
  bool listedBefore = false, listedAfter = true, keptListed = false;
  run([&](TKMenuF& menu) {
    kept = module("ほうれん草のごま和え　白すりごま仕立て");
    gone = module("かぼちゃの煮物　鶏そぼろあんかけ");
    whenModal<TaKDispMojF>([&](TaKDispMojF& b) {
      auto listed = [&b](int link) {
        bool found = false;
        whenModal<TkSeKonF>([&found, link](TkSeKonF& s) {
          found = paneRow(s.TMDispFm1, [link](const TMDispRow& r) { return r.Link == link; }) >= 0;
          click(s.RetBtn);
        });
        click(b.TKDispTopFm1->SearChBtn);
        return found;
      };
      listedBefore = listed(gone);
      click(b.Navigator1[nbLast]);
      ASSERT_EQ(b.CurrentLink(), gone);
      Dialogs::clearHistory();
      Dialogs::setNextAnswer(Dialogs::Yes);
      click(b.Navigator1[nbDelete]);
      texts = told();
      lines = count("SELECT count(*) FROM \"KMojs\" WHERE \"Link\" = " + std::to_string(gone));
      masters = count("SELECT count(*) FROM \"KMoj\" WHERE \"献立Link\" = " + std::to_string(gone));
      listedAfter = listed(gone);
      keptListed = listed(kept);
      click(b.TKDispTopFm1->RetBtn);
    });
    openItem(menu, "ﾏｽﾀ- 管理", "献立Modﾏｽﾀ-");
  });
  EXPECT_TRUE(listedBefore);
  EXPECT_EQ(texts, std::vector<std::string>{"削除しますか？"});
  EXPECT_EQ(masters, 0);
  EXPECT_EQ(lines, 0) << "the lines go with the module";
  EXPECT_FALSE(listedAfter) << "the search still lists the deleted module";
  EXPECT_TRUE(keptListed);
}

// The main menu's "献立取込" on a collection, then "再Load" of a damaged
// archive: while the archive helper runs, neither the import form nor the main
// window takes input; after it the panel is empty and nothing can be stored.
TEST_F(BulkRoad, ADamagedArchiveGreysTheImportFormAndTheMainWindowUntilTheHelperHasEnded) {
  const std::string folder = run_.settings().path() + "/in";
  QDir().mkpath(QString::fromStdString(folder));
  const std::string good = folder + "/Day261217.LZH", damaged = folder + "/Day261218.LZH";
  const std::string dish = "鶏肉の照り焼き　ねぎ塩だれ添え";
  std::string collection = TransferHeaderLine("当日献立", 1, "冬の献立=山田=2026/12/17=副題=a@example.jp=weekon") + "\r\n";
  for (const std::string& l : {TransferMarkerLine(1, "朝,一般食"), std::string("朝"), std::string("朝,一般食"),
                               std::string(), std::string("2026/12/17"), std::string(), std::string("一般食"),
                               std::string("0"), std::string("0"), std::string("0"), std::string("0"), std::string("0"),
                               std::string(), std::string("1"), dish, std::string(), std::string(), std::string(),
                               std::string(), std::string("1"), std::string("こめ [水稲めし] 精白米 うるち米,180,01088,0,")})
    collection += l + "\r\n";
  std::vector<std::pair<bool, bool>> greyed;  // the form's and the main window's input, at each damaged run
  std::string nameBefore, nameAfter, makerAfter;
  int listedBefore = -1, listedAfter = -1;
  bool addEnabled = true, formEnabled = false, mainEnabled = false, closed = false;
  run([&](TKMenuF& menu) {
    child::setRunner([&](const std::string&, const std::vector<std::string>& args) {
      child::Result r;
      r.started = true;
      r.exitCode = ArchiveHelperFailed;
      if (args.size() == 3 && args[0] == "2" && syspath::fromSys(args[1]).find("Day261217") != std::string::npos) {
        fileio::writeAllAtomic(args[2] + "/Day261217.txt", collection);
        r.exitCode = 0;
      } else {
        auto* form = qobject_cast<TKMojDayLoadF*>(QApplication::activeModalWidget());
        greyed.emplace_back(form && form->isEnabled(), MainWindow() && MainWindow()->isEnabled());
      }
      return r;
    });
    whenModal<TKMojDayLoadF>([&](TKMojDayLoadF& f) {
      nameBefore = sj::fromQ(f.TMojSelFm1->edKName->text());
      listedBefore = f.TMojSelFm1->EntryCount();
      Dialogs::setNextFileName(syspath::toSys(cp932::fromUtf8(damaged)));
      click(f.TReadBtn);
      nameAfter = sj::fromQ(f.TMojSelFm1->edKName->text());
      makerAfter = sj::fromQ(f.TMojSelFm1->edKMaker->text());
      listedAfter = f.TMojSelFm1->EntryCount();
      addEnabled = f.DbaseAddBtn->isEnabled();
      formEnabled = f.isEnabled();
      mainEnabled = menu.isEnabled();
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus ? focus : &f, Qt::Key_Escape);
      closed = !f.isVisible();
      if (!closed) f.reject();
    });
    Dialogs::setNextFileName(syspath::toSys(cp932::fromUtf8(good)));
    click(menu.SpeedButton1);  // "献立取込"
  });
  EXPECT_EQ(nameBefore, "冬の献立");
  EXPECT_EQ(listedBefore, 1);
  ASSERT_FALSE(greyed.empty());
  for (const auto& [form, window] : greyed) {
    EXPECT_FALSE(form) << "a second load or a store could start";
    EXPECT_FALSE(window);
  }
  EXPECT_TRUE(formEnabled);
  EXPECT_TRUE(mainEnabled);
  EXPECT_EQ(listedAfter, 0);
  EXPECT_EQ(nameAfter, "");
  EXPECT_EQ(makerAfter, "");
  EXPECT_FALSE(addEnabled);
  EXPECT_TRUE(closed);
}

}  // namespace
