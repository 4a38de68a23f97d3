// The main menu: the calendar, the sub-menu behind the access check, the
// exit question, the clock, the backup flow and the layout settings.
#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "core/exchange/KonTensouLoad.h"
#include "core/records/KMBKon.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/boxes/CalEx.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/boxes/PopupPanel.h"
#include "foundation/controls/KLabel4d.h"
#include "foundation/settings/PIni.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/Pdate.h"
#include "planning/mainmenu/KMenu.h"
#include "planning/mainmenu/KMenuSubSub.h"
#include "planning/mainmenu/MenuSub.h"
#include "planning/mainmenu/PSmenuPal.h"
#include "planning/week/Week.h"
#include "platform/ChildRunner.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/db/AliasRegistry.h"
#include "common/KdFixture.h"
#include "common/ProgramRun.h"
#include "common/TestTools.h"
#include "platform/Screen.h"
#include "planning/seams/Screens.h"
#include "core/seams/Events.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Shared ground for the tests below: temporary home and settings folders, no installed handlers,
// and a clock standing at 10:05 on 31 January 2024. Tests declare it as their first local, so it
// is destroyed last, after the form and the variables that handlers captured.
struct MenuFixture {
  testtools::TempUserHome home;
  testtools::TempHome settings;
  MenuFixture() {
    seams::uninstallAll();
    // The flag lives in the shared week view and outlasts a test, so a value left at true would
    // make the next test see a reload nobody asked for.
    weekView().WeekReloadDue = false;
    // A TDateTime counts days, so the time is a fraction of one: 10:05 is 605 minutes, and 605 /
    // 1440 is about 0.42.
    sysclock::setFixed(EncodeDate(2024, 1, 31) + (10 * 60 + 5) / 1440.0);
  }
  ~MenuFixture() {
    seams::uninstallAll();
    sysclock::clearFixed();
    // The empty function replaces a runner whose captured locals end with the test.
    child::setRunner({});
  }
};

using testtools::clickItem;

// Text of the latest dialog request. An empty history gives an empty string, so a comparison fails
// cleanly instead of reading back() of nothing.
std::string lastText() { return Dialogs::history().empty() ? std::string() : Dialogs::history().back().text; }

}  // namespace

TEST(MainMenu, MonthButtonsWrapTheYearAndKeepTheDay) {
  MenuFixture fx;
  TKMenuF f;
  struct Case {
    int y, m, d;
    // A pointer to member lets the table name a button without a form; f.*(c.button) resolves it
    // at the click.
    QToolButton* TKMenuF::*button;
    // calDay is the day the calendar ends on, which differs from the asked day d when the new
    // month is too short: 31 asked in February 2024 gives 29.
    int wantY, wantM, calDay;
    const char* label;
  };
  const Case cases[] = {
      {2024, 1, 15, &TKMenuF::MonDwndBtn, 2023, 12, 15, "2023年12月"},
      {2023, 12, 15, &TKMenuF::MonUpBtn, 2024, 1, 15, "2024年 1月"},
      {2024, 1, 31, &TKMenuF::MonUpBtn, 2024, 2, 29, "2024年 2月"},   // the calendar shows the month's last day
      {2024, 2, 31, &TKMenuF::MonUpBtn, 2024, 3, 31, "2024年 3月"},   // and the asked day again where it exists
      {2025, 3, 31, &TKMenuF::MonDwndBtn, 2025, 2, 28, "2025年 2月"},
  };
  for (const Case& c : cases) {
    // The asked date is set directly in the fields, so each case starts from its own date,
    // whatever the previous click left. The click then has to bring fields, calendar and caption
    // into step.
    f.ShownYear = c.y;
    f.ShownMonth = c.m;
    f.ShownDay = c.d;
    QTest::mouseClick(f.*(c.button), Qt::LeftButton);
    EXPECT_EQ(f.ShownYear, c.wantY) << c.label;
    EXPECT_EQ(f.ShownMonth, c.wantM) << c.label;
    EXPECT_EQ(f.CalendarEx1->Year(), c.wantY) << c.label;
    EXPECT_EQ(f.CalendarEx1->Month(), c.wantM) << c.label;
    EXPECT_EQ(f.CalendarEx1->Day(), c.calDay) << c.label;
    EXPECT_EQ(f.NowDateLab->Caption(), c.label);
  }
  // The date box brings the calendar back to today.
  f.NowDayKbox->OnClick();
  // The last case left the calendar on 28 February 2025, so month 1 and day 31 can only come from
  // the fixed clock.
  EXPECT_EQ(f.CalendarEx1->Month(), 1);
  EXPECT_EQ(f.CalendarEx1->Day(), 31);
}

TEST(MainMenu, CalendarDoubleClickOpensTheWeekAtTheDayAndReloadsOnlyWhenDue) {
  MenuFixture fx;
  struct Opening {
    TDateTime day;
    bool reload;
    bool timerRan;
  };
  std::vector<Opening> openings;
  TKMenuF f;
  // Stands in for the weekly table and notes the timer's state during the call, the only moment
  // when the pause can be seen.
  screens::weekKonShowAt.install([&](TDateTime day, bool reload) {
    openings.push_back({day, reload, f.Timer1->isActive()});
  });
  f.show();
  // Sends a real double click to the middle of the selected day's cell. The cell is looked up on
  // each call, so the helper follows the calendar's current day.
  auto doubleClickDay = [&] {
    const TGridCoord c = f.CalendarEx1->DayCell();
    QTest::mouseDClick(f.CalendarEx1->viewport(), Qt::LeftButton, {}, f.CalendarEx1->CellRect(c.X, c.Y).center());
  };
  doubleClickDay();
  doubleClickDay();
  ASSERT_EQ(openings.size(), 2u);
  EXPECT_EQ(openings[0].day, EncodeDate(2024, 1, 31));
  EXPECT_EQ(openings[1].day, EncodeDate(2024, 1, 31));
  EXPECT_FALSE(openings[0].reload);
  EXPECT_FALSE(openings[1].reload);  // the same day again: the table as it was
  EXPECT_FALSE(openings[0].timerRan);  // the clock waits while the table is up
  EXPECT_TRUE(f.Timer1->isActive());

  // After a backup the next opening reloads, once.
  child::setRunner([](const std::string&, const std::vector<std::string>&) {
    // A result that started and ended with code 0 lets the backup count as done without running a
    // program.
    child::Result r;
    r.started = true;
    r.exitCode = 0;
    return r;
  });
  // The backup raises WeekReloadDue; the third opening passes it on and clears it, which is why
  // the fourth gets false again.
  BackupCall(f);
  doubleClickDay();
  doubleClickDay();
  ASSERT_EQ(openings.size(), 4u);
  EXPECT_TRUE(openings[2].reload);
  EXPECT_FALSE(openings[3].reload);
}

TEST(MainMenu, TheMasterListOpensOnlyForTheRightCode) {
  MenuFixture fx;
  std::vector<std::string> opened;
  screens::showSeiBunMas.install([&] { opened.push_back("food"); });
  TKMenuF f;
  f.show();
  struct Case {
    const char* name;
    bool codes;
    const char* typed;  // nullptr: no keypad expected
    bool shown;
  };
  const Case cases[] = {{"no codes", false, nullptr, true},
                        {"wrong code", true, "999", false},
                        {"code of level 1", true, "111", true}};
  for (const Case& c : cases) {
    // Starts each case from empty codes, since the settings object is shared and the saved codes
    // would carry over.
    userSettings().UsrToroku = {};
    if (c.codes) {
      userSettings().UsrToroku.uLv1 = "111";
      userSettings().UsrToroku.uLv2 = "222";
      userSettings().UsrToroku.uLv3 = "333";
    }
    // Saved and read back, so the access check works on codes that went through the settings store
    // and not just on values set in memory.
    ASSERT_TRUE(UsrTorokuSave());
    UsrTorokuLoad();
    Dialogs::clearHistory();
    // Scripted only where a keypad is expected; an unused answer would stay queued for a later
    // dialog.
    if (c.typed) Dialogs::setNextText(c.typed);
    clickItem(f.KBoxMenu1, "ﾏｽﾀ- 管理");
    EXPECT_EQ(f.PopupPanel1->Shown(), c.shown) << c.name;
    EXPECT_EQ(f.SubMenuShown, c.shown) << c.name;
    bool keypad = false;
    // Looks through the whole history, because the keypad need not be the last dialog shown.
    for (const auto& r : Dialogs::history()) keypad |= r.kind == Dialogs::Kind::Keypad;
    EXPECT_EQ(keypad, c.typed != nullptr) << c.name;
    if (c.shown) {
      EXPECT_EQ(f.KBoxMenu2->Items().size(), 5u) << c.name;
      EXPECT_EQ(f.SubMenuTaitLb->text(), QStringLiteral(u"ﾏｽﾀ- 管理"));
      clickItem(f.KBoxMenu2, "食品ﾏｽﾀ-");
      f.SubMenuShutClick();
      EXPECT_FALSE(f.PopupPanel1->Shown());
    }
    EXPECT_TRUE(f.Timer1->isActive()) << c.name;
  }
  // Two entries for three cases: the one without codes and the one with 111. The wrong code 999
  // left the sub-menu shut.
  EXPECT_EQ(opened, (std::vector<std::string>{"food", "food"}));

  // The clock waits while the keypad is up.
  bool clockRan = true;
  // The presenter runs while the keypad is up, so it can read the timer at that moment. clockRan
  // starts as true, so the check also fails if no keypad appears.
  Dialogs::setPresenter(Dialogs::Kind::Keypad, [&](const Dialogs::Request&) {
    clockRan = f.Timer1->isActive();
    Dialogs::Answer a;
    a.code = Dialogs::Ok;
    a.text = "999";
    return a;
  });
  clickItem(f.KBoxMenu1, "ﾏｽﾀ- 管理");
  EXPECT_FALSE(clockRan);
  EXPECT_TRUE(f.Timer1->isActive());
  // Removes the presenter, which would otherwise answer 999 to every keypad and override the
  // scripted codes below.
  Dialogs::clearPresenters();

  // The basic information, which holds the codes, opens only at the highest level.
  int basic = 0;
  screens::showKSysMas.install([&] { ++basic; });
  for (const char* typed : {"111", "222", "333"}) {
    Dialogs::setNextText(typed);
    // Calls the entry directly, past the sub-menu panel, so the level check tested here is the
    // entry's own. Only 333 passes, leaving the count at 1.
    SubMenuCall(1, 4);
  }
  EXPECT_EQ(basic, 1);
}

TEST(MainMenu, PlanningSubMenuItemsReachTheirEntries) {
  MenuFixture fx;
  int week = 0, moj = 0;
  bool reloadSeen = false;
  screens::weekKonShow.install([&](bool reload) {
    ++week;
    reloadSeen = reload;
  });
  screens::showKonMoj.install([&] { ++moj; });
  TKMenuF f;
  f.show();
  clickItem(f.KBoxMenu1, "献立  作成");
  ASSERT_TRUE(f.PopupPanel1->Shown());
  EXPECT_EQ(f.KBoxMenu2->Items(), (std::vector<std::string>{"週間献立表", "献立ﾓｼﾞｭ-ﾙ"}));
  // Raised just before the click: the entry has to hand the flag to the weekly table as its
  // argument and then lower it.
  weekView().WeekReloadDue = true;
  clickItem(f.KBoxMenu2, "週間献立表");
  clickItem(f.KBoxMenu2, "献立ﾓｼﾞｭ-ﾙ");
  EXPECT_EQ(week, 1);
  EXPECT_TRUE(reloadSeen);
  EXPECT_FALSE(weekView().WeekReloadDue);
  EXPECT_EQ(moj, 1);
  // Pairs without a screen, and entries not bound, do nothing.
  seams::uninstallAll();
  // There is nothing to compare after these calls; they pass by returning without a crash or a
  // dialog that waits.
  SubMenuCall(0, 0);
  SubMenuCall(1, 9);
  SubMenuCall(2, 0);
  f.SubMenuShutClick();
}

// An import from the main menu that stored anything has the weekly table
// reloaded at its next opening; one that stored nothing leaves it.
TEST(MainMenu, AnImportThatStoredMenusReloadsTheWeekAtItsNextOpening) {
  MenuFixture fx;
  TKMenuF f;
  f.show();
  struct Case {
    QToolButton* button;
    TDateTime stored;
    bool due;
  };
  const TDateTime day = EncodeDate(2024, 2, 6);
  for (const Case& c : {Case{f.SpeedButton1, day, true}, Case{f.SpeedButton2, day, true},
                        Case{f.SpeedButton1, 0, false}}) {
    // Lowered before each import. Without this the true from the first two cases would still stand
    // in the third, which expects false.
    weekView().WeekReloadDue = false;
    // Installed anew on each pass, so the import reports this case's date. The import's int
    // argument plays no part in the check.
    screens::kMojDayLoadCall.install([&](int) {
      return TImportResult{c.stored, ""};  // a cancelled import stores nothing: date 0
    });
    QTest::mouseClick(c.button, Qt::LeftButton);
    EXPECT_EQ(weekView().WeekReloadDue, c.due) << c.button->objectName().toStdString() << " " << c.stored;
  }
}

TEST(MainMenu, NoToTheExitQuestionKeepsTheMenuAndItsClock) {
  MenuFixture fx;
  TKMenuF f;
  f.show();
  // The answer is queued before the click because the question is asked and answered inside it.
  Dialogs::setNextAnswer(Dialogs::No);
  clickItem(f.KBoxMenu1, "終     了");
  EXPECT_EQ(lastText(), "終了しますか ？");
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.Timer1->isActive());
  // The empty default comes back when the key is absent, so this shows that the refused exit did
  // not store the layout.
  EXPECT_EQ(IniReadStr("KBoxMenu1", "bxStyle", ""), "");  // nothing written

  Dialogs::setNextAnswer(Dialogs::Yes);
  clickItem(f.KBoxMenu1, "終     了");
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(IniReadStr("KBoxMenu1", "bxStyle", ""), "Pop");
}

TEST(MainMenu, TheClockChangesOnlyWithTheMinute) {
  MenuFixture fx;
  TKMenuF f;
  // With the timer stopped, only the direct calls below can change the caption.
  f.Timer1->stop();
  // Seconds as a fraction of a day: 10:05:10 is 36310 / 86400.
  auto at = [](int h, int m, int s) { sysclock::setFixed(EncodeDate(2024, 1, 31) + (h * 3600 + m * 60 + s) / 86400.0); };
  at(10, 5, 10);
  Timer1Timer(f);
  EXPECT_EQ(f.NowTimeKbox->Caption(), "10時05分");
  // A marker the clock would not write itself; if it survives the next tick, the box was not
  // redrawn.
  f.NowTimeKbox->setCaption("x");
  at(10, 5, 59);
  Timer1Timer(f);
  EXPECT_EQ(f.NowTimeKbox->Caption(), "x");  // the same minute: not redrawn
  at(10, 6, 0);
  Timer1Timer(f);
  EXPECT_EQ(f.NowTimeKbox->Caption(), "10時06分");
  // The minute is 6 both before and after, so a check of the minute alone would leave the old hour
  // standing.
  at(11, 6, 0);  // an hour later at the same minute
  Timer1Timer(f);
  EXPECT_EQ(f.NowTimeKbox->Caption(), "11時06分");
}

// --- the backup ------------------------------------------------------------------------

namespace {

// A small helper program from the build folder that plays the backup program's part as a real
// child process.
const std::string kFakeSavrel = std::string(ORTALIN_BINARY_DIR) + "/test-children/fake_savrel";

// Adds a data folder to the menu's ground. The base is built first, so the temporary home exists
// before the folder is made in it.
struct BackupFixture : MenuFixture {
  std::string dir;
  BackupFixture() {
    // The program keeps its paths in CP932, while the helper that creates the folder takes the
    // UTF-8 form; the two must name the same place.
    dir = cp932::fromUtf8(home.path() + "/kdata/food");
    testtools::MakeKdFolder(home.path() + "/kdata/food");
    dataFolder().DataAliasName = "food";
    dataFolder().DataDir = dir;
    // The alias must lead to the same folder as DataDir, and be registered before the test builds
    // its data module.
    db::AliasRegistry().add("food", dir);
    seams::uninstallEntries();
  }
  ~BackupFixture() {
    seams::uninstallAll();
  }
};

}  // namespace

TEST(MainMenu, BackupClosesTheDataBlocksInputAndReopensEverything) {
  struct Case {
    const char* flag;
    bool restored;
  };
  // Both outcomes of the backup program: flag 0 ends as a plain backup, flag 1 as one that wrote
  // data back. Each pass gets its own folder and data module.
  for (const Case c : {Case{"0", false}, Case{"1", true}}) {
    BackupFixture fx;
    int saves = 0;
    QObject::connect(&coreEvents(), &CoreEvents::foodTableClosing, [&](db::Table&) { ++saves; });
    // Held by pointer so the test can destroy it before the scope ends and count the closing of
    // the food table.
    auto dm = std::make_unique<TDM2>();
    ASSERT_TRUE(dm->TbKsysmas.active());
    TKMenuF f;
    f.show();
    // Both start as true, so the checks for false also prove that the runner was called.
    bool enabledDuringRun = true, openDuringRun = true;
    std::vector<std::string> programs;
    // Runs in the middle of the backup, when the form should be disabled and the database closed.
    // The requested name is recorded, but the helper is what gets started.
    child::setRunner([&](const std::string& program, const std::vector<std::string>&) {
      programs.push_back(program);
      enabledDuringRun = f.isEnabled();
      openDuringRun = dataModule().KD1.isOpen();
      return child::runProcess(kFakeSavrel, {IniFilePathOf("Savrel.EXE"), c.flag});
    });
    Dialogs::clearHistory();
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(programs, std::vector<std::string>{"Savrel.EXE"}) << c.flag;
    EXPECT_FALSE(enabledDuringRun) << c.flag;
    EXPECT_FALSE(openDuringRun) << c.flag;
    EXPECT_TRUE(f.isEnabled()) << c.flag;
    // Every table that was open is open again and answers.
    EXPECT_TRUE(dataModule().KD1.isOpen()) << c.flag;
    EXPECT_TRUE(dataModule().TblFd.active()) << c.flag;
    EXPECT_TRUE(dataModule().TbKsysmas.active()) << c.flag;
    EXPECT_TRUE(dataModule().TbShokuSh.active()) << c.flag;
    EXPECT_EQ(dataModule().TblFd.recordCount(), 3) << c.flag;
    EXPECT_TRUE(weekView().WeekReloadDue) << c.flag;
    // rfind with position 0 matches only at the start of the text, so whatever follows this
    // sentence in the message does not matter.
    const bool told = lastText().rfind("デ－タの書き戻しが行われました。", 0) == 0;
    EXPECT_EQ(told, c.restored) << c.flag;
    // After data was written back the menu closes; after a plain backup it stays up.
    EXPECT_EQ(f.isVisible(), !c.restored) << c.flag;
    dm.reset();
    // Counted only after the data module is gone, so the total covers the backup's closing and the
    // final one together.
    EXPECT_EQ(saves, c.restored ? 0 : 1) << c.flag;  // restored data keeps its own use counts
  }
}

// --- the layout settings ---------------------------------------------------------------

namespace {

// Collects the form's five boxes as comparable rows. They are copied out because the shared look
// is overwritten by the next form; rows count from 1 and slot 0 stays unused.
std::array<MMenuPal_rec, 6> rowsOf(TKMenuF& f) {
  MenuParaAll(f.KBoxMenu1, f.TaitolKbox, f.NowTimeKbox, 1, f.UsrNameKbox, f.NowDayKbox);
  std::array<MMenuPal_rec, 6> rows;
  for (int i = 1; i <= 5; ++i) rows[i] = mainMenuLook().MMenuPal[i];
  return rows;
}

}  // namespace

TEST(MainMenuLayout, DesignValuesWithoutSettingsAndTheBuiltInBackground) {
  MenuFixture fx;
  TKMenuF f;
  EXPECT_EQ(mainMenuLook().MBmpName, "BACK2");
  EXPECT_FALSE(f.Background.isNull());
  EXPECT_EQ(f.KBoxMenu1->BoxTextX(), 40);
  EXPECT_EQ(f.KBoxMenu1->Brush().Style, TBrushStyle::bsVertical);
  EXPECT_EQ(f.KBoxMenu1->BoxPushPop(), TKboxType::Pop);
  EXPECT_EQ(f.TaitolKbox->Caption(), programPaths().AppTitle);
  EXPECT_EQ(f.NowDayKbox->Caption(), "24年01月31日");
  EXPECT_FALSE(f.mask().isEmpty());  // the rounded region

  // Points to a file that does not exist, so the next form has to fall back to the built-in
  // picture.
  IniWriteStr("Window", "BackGrp", cp932::fromUtf8(fx.home.path() + "/gone.bmp"));
  IniWriteStr("KBoxMenu1", "brColor", "no colour");  // keeps the design colour
  // A second form is needed because the settings are read while a form is being built; f keeps
  // what it read before.
  TKMenuF g;
  EXPECT_EQ(mainMenuLook().MBmpName, "BACK2");
  EXPECT_FALSE(g.Background.isNull());
  EXPECT_EQ(g.KBoxMenu1->Brush().Color, 0xFF0000u);
}

TEST(MainMenuLayout, ExitWritesEveryKeyAndANewFormReadsTheSameBoxes) {
  MenuFixture fx;
  // Outside the block, since the rows must outlive the first form.
  std::array<MMenuPal_rec, 6> before;
  {
    TKMenuF f;
    // From here the boxes get values unlike the design ones, such as a text offset of 25 where the
    // design has 40, so a setting that was not stored shows up as a difference.
    f.TaitolKbox->setCapX(33);
    f.TaitolKbox->setBrush({0x123456, TBrushStyle::bsCross});
    f.UsrNameKbox->setTrnsparent(true);
    f.NowTimeKbox->setBoxPushPop(TKboxType::Grp);
    QFont big = f.NowDayKbox->font();
    big.setPointSize(20);
    big.setUnderline(true);
    f.NowDayKbox->setFont(big);
    f.NowDayKbox->setFontColor(0x00FFFF);
    f.KBoxMenu1->setBoxTextX(25);
    mainMenuLook().MBmpStrech = true;
    // Taken before the exit, which writes the layout and closes the form.
    before = rowsOf(f);
    f.show();
    Dialogs::setNextAnswer(Dialogs::Yes);
    clickItem(f.KBoxMenu1, "終     了");
  }
  const char* common[] = {"Trnsparent", "bxStyle", "brStyle", "brColor", "fName", "fSize", "fStyle", "fColor"};
  for (const char* sec : {"KBoxMenu1", "TaitolKbox", "NowDayKbox", "NowTimeKbox", "UsrNameKbox"}) {
    // The question mark is the default for an absent key, so any other answer means the exit wrote
    // it.
    for (const char* key : common) EXPECT_NE(IniReadStr(sec, key, "?"), "?") << sec << " " << key;
    const bool menu = std::string(sec) == "KBoxMenu1";
    // Compares presence with expectation: these position keys must exist for the four plain boxes
    // and be absent for the menu box, while BoxTextX below is the reverse.
    for (const char* key : {"X", "Y", "Hw"}) EXPECT_EQ(IniReadStr(sec, key, "?") != "?", !menu) << sec << key;
    EXPECT_EQ(IniReadStr(sec, "BoxTextX", "?") != "?", menu) << sec;
  }
  for (const char* key : {"BackGrp", "BStrecF", "CarenDF"}) EXPECT_NE(IniReadStr("Window", key, "?"), "?") << key;

  // Turned off in the shared look, so the true expected below can only have come from the settings
  // file.
  mainMenuLook().MBmpStrech = false;
  TKMenuF g;
  EXPECT_TRUE(mainMenuLook().MBmpStrech);
  const auto after = rowsOf(g);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(after[i], before[i]) << "row " << i;
  // Checks one value against the literal set above, because the row comparison alone would also
  // pass if both sides lost it.
  EXPECT_EQ(g.TaitolKbox->bColor(), 0x123456u);
}

// Under LANG=C.UTF-8 the system's locale is the C locale: the program's start
// makes it Japanese, so the calendar's weekday row reads in Japanese.
TEST(MainMenu, TheCalendarSpeaksJapaneseWhateverTheSystemSays) {
  MenuFixture fx;
  // Set first, so Japanese names in the calendar can come only from the call that follows, not
  // from the machine running the test.
  QLocale::setDefault(QLocale::c());
  InstallQtJapanese();
  TKMenuF f;
  f.show();
  f.grab().save(QString::fromStdString(testtools::galleryDir() + "/MainMenu_UnderTheCLocale.png"));
  QStringList row;
  // Row 0 of the grid holds the weekday names, one for each of the seven columns, starting with
  // Sunday.
  for (int col = 0; col < 7; ++col) row << f.CalendarEx1->CellText(col, 0);
  EXPECT_EQ(row.join(u' '), QStringLiteral("日 月 火 水 木 金 土"));
}
