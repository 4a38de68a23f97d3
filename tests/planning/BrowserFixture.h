// A data folder with the whole data module for the master browsers: three
// modules (one of them link 57) and four day menus with their lines, photo
// folders of their own, the clock on a fixed day, the program's wiring, and a
// stand-in for the resident-list selection form that ticks what the test says.
#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "common/KdFixture.h"
#include "common/ProgramRun.h"
#include "common/TestTools.h"
#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "core/data/Facility.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "core/records/KMBKon.h"
#include "core/week/KonDbCal.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/Pdate.h"
#include "planning/seams/Screens.h"
#include "planning/Ortalin.h"
#include "planning/Wiring.h"
#include "planning/browsers/KDispTop.h"
#include "planning/pickers/ImgSelOne.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/Screen.h"
#include "platform/SysPath.h"
#include "platform/db/Database.h"

namespace testtools {

inline const TDateTime kBrowserToday = EncodeDate(2024, 5, 29);

class BrowserFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::clearScript();
    Dialogs::clearHistory();
    seams::uninstallAll();
    userSettings().UseLevel = 3;
    run.openDataModule();
    facility().KonBunruiList = {"主菜", "副菜", "ご飯類"};
    facility().KonMakerList = {"山田"};
    KonKindSet(0);
    fish = addMenu(0, "鮭の塩焼き", "", "主菜", kBrowserToday - 2, {{"01088", 80}});
    stew = addMenu(0, "肉じゃが", "", "主菜", kBrowserToday - 20, {{"06153", 60}, {"17012", 1}});
    rice = addMenu(0, "白ご飯", "", "ご飯類", kBrowserToday - 3, {{"01088", 150}});
    renumberModule(stew, 57);
    stew = 57;
    KonKindSet(1);
    day[0] = addMenu(1, "朝,一般食", "朝", "一般食", kBrowserToday - 1, {{"01088", 150}});
    day[1] = addMenu(1, "昼,常食", "昼", "常食", kBrowserToday - 40, {{"06153", 50}});
    day[2] = addMenu(1, "夕,一般食", "夕", "一般食", kBrowserToday - 100, {{"01088", 120}, {"17012", 1}});
    day[3] = addMenu(1, "朝,常食", "朝", "常食", kBrowserToday + 3, {{"01088", 150}});
    KonKindSet(0);
    // As the program starts: the module tables closed, the day menus open.
    dataModule().Tbl_Kondate_CloseCAll(1);
    QDir().mkpath(syspath::toQ(ImageFolderOfKind(0)));
    QDir().mkpath(syspath::toQ(ImageFolderOfKind(1)));
    // The resident-list selection form: it ticks `ticked` and answers `selectAnswer`.
    screens::onajimiSelect.install([this](const std::string& caption, std::vector<std::string>& list, int kind,
                                          bool, bool loadList, bool bulkReplace) {
      selections.push_back({caption, kind, loadList, bulkReplace, list});
      list = ticked;
      return selectAnswer;
    });
  }
  void TearDown() override {
    forms.clear();
    run.closeDataModule();
    seams::uninstallAll();
    Dialogs::clearScript();
    Dialogs::clearPresenters();
    kDispSelList().clear();
  }

  struct Line {
    const char* code;
    double grams;
  };
  int addMenu(int kind, const char* name, const char* meal, const char* shubetsu, TDateTime date,
              std::vector<Line> lines) {
    TcKon k;
    InitMenuRecord(k);
    k.Kind = static_cast<std::uint8_t>(kind);
    k.KonName = name;
    k.MealText = meal;
    k.KonShubetsu = shubetsu;
    k.MakeDate = date;
    k.MakerCode = "山田";
    std::vector<TZaiLineRec> rows;
    for (const Line& l : lines) {
      TZaiLineRec z;
      z.Code = l.code;
      z.Amount = l.grams;
      rows.push_back(z);
    }
    return KonAppend(k, rows, kind);
  }
  // The module of link `from` takes link `to`, with its lines.
  void renumberModule(int from, int to) {
    db::Database& d = dataModule().KD1;
    db::Query(d, "UPDATE \"KMoj\" SET \"献立Link\" = ? WHERE \"献立Link\" = ?").bind(1, to).bind(2, from).run();
    db::Query(d, "UPDATE \"KMojs\" SET \"Link\" = ? WHERE \"Link\" = ?").bind(1, to).bind(2, from).run();
    dataModule().TbKMoj.refresh();
  }
  int count(const char* table, const std::string& where = "") {
    db::Query q(dataModule().KD1, std::string("SELECT count(*) FROM \"") + table + "\"" + (where.empty() ? "" : " WHERE " + where));
    return q.step() ? static_cast<int>(q.columnInt(0)) : -1;
  }
  std::vector<std::string> column(const char* table, const char* field) {
    db::Query q(dataModule().KD1, std::string("SELECT \"") + field + "\" FROM \"" + table + "\" ORDER BY \"献立Link\"");
    std::vector<std::string> out;
    while (q.step()) out.push_back(q.columnText(0));
    return out;
  }
  // A picture file in a folder (CP932), filled with one colour.
  static void picture(const std::string& folder, const std::string& name, QColor colour) {
    QImage pic(160, 120, QImage::Format_RGB32);
    pic.fill(colour);
    ASSERT_TRUE(pic.save(syspath::toQ(syspath::join(folder, name))));
  }
  // A double click on the grid's current row as a mouse gives it: press,
  // release, then the second press that arrives as a double click, release.
  static void dblClickCurrentRow(QTableView* grid) {
    QWidget* vp = grid->viewport();
    const QPoint at = grid->visualRect(grid->currentIndex()).center();
    QTest::mousePress(vp, Qt::LeftButton, {}, at);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, at);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &dbl);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, at);
  }
  void makeForms(std::initializer_list<const char*> names) {
    std::map<std::string, TFormCreator> creators = StartupFormCreators();
    for (const char* n : names) forms.push_back(creators.at(n)());
  }

  struct Selection {
    std::string caption;
    int kind;
    bool loadList, bulkReplace;
    std::vector<std::string> offered;  // the list the form was opened on
  };
  // The clock stands on kBrowserToday from before the data folder is made.
  ProgramRun run{ProgramRun::Options{.road = ProgramRun::Road::DataModule, .clock = kBrowserToday + 10.0 / 24}};
  TempUserHome& home = run.home();
  TempHome& settings = run.settings();
  std::vector<TLiveForm> forms;
  int fish = 0, stew = 0, rice = 0;
  int day[4] = {};
  std::vector<std::string> ticked;
  int selectAnswer = 1;
  std::vector<Selection> selections;
};

}  // namespace testtools
