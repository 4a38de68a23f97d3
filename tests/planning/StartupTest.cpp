#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "planning/mainmenu/PSmenuPal.h"
#include "planning/mainmenu/ShowModal2.h"
#include "planning/seams/ResidentForms.h"
#include "platform/State.h"
#include "platform/db/Table.h"
#include "core/data/DM2Fields.h"
#include "core/data/SysPara.h"
#include "forms/CoreForms.h"
#include "core/records/KMBKon.h"
#include "core/menus/KShokuShCal.h"
#include "core/week/KonDbCal.h"
#include "core/records/KMBKonEiyou.h"
#include "evaluation/tables/KeiyouDispsel.h"
#include "foundation/settings/PIni.h"
#include "foundation/print/Pprinter.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/QtSjis.h"
#include "planning/ActNow.h"
#include "planning/Ortalin.h"
#include "planning/SPelusys.h"
#include "planning/week/WeekKon.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/SettingsDir.h"
#include "platform/db/AliasRegistry.h"
#include "platform/db/Database.h"
#include "common/KdFixture.h"
#include "common/KillTools.h"
#include "common/TestTools.h"
#include "platform/Screen.h"
#include "core/seams/Events.h"
#include "core/seams/Screens.h"
#include "planning/Wiring.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>

namespace {

const QString kProgram = QStringLiteral(ORTALIN_BINARY_DIR "/bin/Ortalin");

// A data folder, a settings folder and a user home of the test's own.
struct StartFixture {
  testtools::TempUserHome home;
  testtools::TempHome settings;
  std::string dataDir;
  StartFixture() {
    dataDir = home.path() + "/kdata/food";
    testtools::MakeKdFolder(dataDir);
    SPelusysForm.install(SPelusysPresent);  // the splash shows itself when no answer is scripted
    Dialogs::clearScript();
    Dialogs::clearHistory();
  }
  ~StartFixture() { Dialogs::clearScript(); }
};

// Clicks the splash's OK button as soon as the splash runs its modal loop.
void ClickSplashOkSoon() {
  QTimer::singleShot(0, [] {
    auto* splash = qobject_cast<TSPelusysF*>(QApplication::activeModalWidget());
    ASSERT_NE(splash, nullptr);
    // The version information credits the food table's source, as its licence asks.
    EXPECT_TRUE(splash->SourceLabel->text().contains(QStringLiteral(u"日本食品標準成分表2020年版（八訂）（文部科学省）")));
    QTest::mouseClick(splash->OkBtn, Qt::LeftButton);
  });
}

// Closes the main window once it is shown (the message loop runs).
void CloseMainFormSoon(TOrtalinStart& s, QString* title = nullptr) {
  QTimer::singleShot(10, [&s, title] {
    if (!s.MainForm() || !s.MainForm()->isVisible()) return CloseMainFormSoon(s, title);
    if (title) *title = s.MainForm()->windowTitle();
    s.MainForm()->close();
  });
}

}  // namespace

TEST(ActNowFm, OpensStepsAndKeepsTheCaptionOnEquals) {
  QWidget host;
  host.resize(300, 120);
  TActNowFm fm(&host);
  fm.setVisible(false);
  fm.FmOpen(0, 100, TAlign::alClient, false, "初期設定中！");
  EXPECT_FALSE(fm.isHidden());
  EXPECT_EQ(fm.geometry(), host.rect());
  EXPECT_TRUE(fm.AboutBtn->isHidden());
  EXPECT_EQ(fm.Caption(), "初期設定中！");
  EXPECT_EQ(fm.ProgressBar1->maximum(), 100);

  fm.DataInc("初期化中", 10);
  fm.DataInc("=", 30);  // "=" leaves the caption as it is
  EXPECT_EQ(fm.Caption(), "初期化中");
  EXPECT_EQ(fm.Position(), 30);

  fm.FmOpen(0, 10, TAlign::alBottom, true, "x");
  EXPECT_FALSE(fm.AboutBtn->isHidden());
  QTest::mouseClick(fm.AboutBtn, Qt::LeftButton);
  EXPECT_EQ(fm.AboutTag(), 1);
  fm.FmOpen(0, 10, TAlign::alBottom, true, "x");  // a new run clears the request
  EXPECT_EQ(fm.AboutTag(), 0);
  EXPECT_EQ(fm.geometry().bottom(), host.rect().bottom());
  fm.FmClose();
  EXPECT_TRUE(fm.isHidden());
}

TEST(Startup, ProgressAndCreationFollowTheFixedOrder) {
  StartFixture fx;
  TOrtalinStart s;
  s.DataFolder = fx.dataDir;
  std::vector<std::string> events;
  int alive = 0;
  s.Creators.clear();
  for (const TStartupStep& step : mainMenuLook().StartupSteps)
    for (const char* name : step.forms) {
      if (!name) continue;
      const std::string n = name;
      s.Creators[n] = [&events, &alive, n] {
        events.push_back("create " + n);
        ++alive;
        auto onFree = [&events, &alive, n](QWidget* w) {
          events.push_back("free " + n);
          --alive;
          delete w;
        };
        TLiveForm f;
        auto* w = new QWidget;
        f.object = std::shared_ptr<QWidget>(w, onFree);
        if (n == "TKMenuF" || n == "TKSysMasF") f.widget = w;  // only the first becomes the main window
        return f;
      };
    }
  s.OnProgress = [&events](const std::string& caption, int position) {
    events.push_back(caption + " " + std::to_string(position));
    if (position == 100)  // for a person to look at: the splash with its progress
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* splash = qobject_cast<TSPelusysF*>(w))
          splash->grab().save(QString::fromStdString(testtools::galleryDir() + "/startup-progress.png"));
  };
  std::string frameCaption;
  QTimer::singleShot(0, [&] {
    auto* splash = qobject_cast<TSPelusysF*>(QApplication::activeModalWidget());
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->windowTitle(), QStringLiteral(u"ﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(splash->Label1->text(), QStringLiteral(u"献立Ortalin"));
    QTest::mouseClick(splash->OkBtn, Qt::LeftButton);
    frameCaption = splash->TActNowFm1->Caption();
  });
  CloseMainFormSoon(s);

  EXPECT_EQ(s.Run(), 0);

  EXPECT_EQ(frameCaption, "初期設定中！");
  const std::vector<std::string> created = {
      "TKMenuF",     "TDM2",          "TPSMenuPalF",   "TkSnameHenkouF", "TKseShoEdF",  "TKSysMasF",
      "TKShokuShMasF", "TKZaiListF",  "TkBunruiF",     "TKDumyF",        "TKonActionF", "TkSeKonF",
      "TkSeKonDayF", "TWeekKonF",     "TShowModal2F",  "TkSeShoKuF",     "TPKyuCalcF",  "TKOnajimiEdF",
      "TKMojNewMakeF", "TKkonNewMakeF", "TKEiyouDayF", "TKtensouNameSetF", "TImgSelOneF"};
  EXPECT_EQ(s.Created(), created);

  std::vector<std::string> expected = {"初期化中 5"};
  auto add = [&](std::initializer_list<const char*> names, const char* progress) {
    for (const char* n : names) expected.push_back(std::string("create ") + n);
    if (progress) expected.push_back(progress);
  };
  add({"TKMenuF", "TDM2", "TPSMenuPalF", "TkSnameHenkouF"}, "初期化中 10");
  add({"TKseShoEdF", "TKSysMasF", "TKShokuShMasF"}, "初期化中 20");
  add({"TKZaiListF", "TkBunruiF"}, "初期化中 30");
  add({"TKDumyF", "TKonActionF", "TkSeKonF"}, "初期化中 50");
  add({"TkSeKonDayF", "TWeekKonF", "TShowModal2F"}, "初期化中 70");
  add({"TkSeShoKuF", "TPKyuCalcF"}, "もう少し 80");
  add({"TKOnajimiEdF", "TKMojNewMakeF"}, "もう少し 90");
  add({"TKkonNewMakeF", "TKEiyouDayF"}, "やったね！ 100");
  add({"TKtensouNameSetF", "TImgSelOneF"}, nullptr);
  for (auto it = created.rbegin(); it != created.rend(); ++it) expected.push_back("free " + *it);
  EXPECT_EQ(events, expected);
  EXPECT_EQ(alive, 0);

  // The checks ran in the diet-type mode on the data folder.
  EXPECT_EQ(dataFolder().DataAliasName, "food");
  EXPECT_EQ(dataFolder().DataDir, fx.dataDir);
  EXPECT_EQ(dataFolder().CurImgSubDir, "/FoodBmp/食種");
}

TEST(Startup, TheMainMenuEndsTheRunWhenClosed) {
  StartFixture fx;
  TOrtalinStart s;
  s.DataFolder = fx.dataDir;
  Dialogs::setNextAnswer(Dialogs::Ok);  // the splash confirmed
  QString title;
  CloseMainFormSoon(s, &title);
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(title, QStringLiteral("MainMenu"));
  const std::vector<std::string> made = {"TKMenuF",      "TDM2",       "TPSMenuPalF",   "TkSnameHenkouF", "TKseShoEdF",
                                         "TKSysMasF",    "TKShokuShMasF", "TKZaiListF",  "TkBunruiF",      "TKDumyF",
                                         "TKonActionF",  "TkSeKonF",   "TkSeKonDayF",   "TWeekKonF",      "TShowModal2F",
                                         "TkSeShoKuF",   "TKOnajimiEdF", "TKMojNewMakeF", "TKkonNewMakeF", "TKEiyouDayF",  "TImgSelOneF"};
  EXPECT_EQ(s.Created(), made);
  EXPECT_FALSE(hasDataModule());  // freed with the other forms
  EXPECT_EQ(residentForms().WeekKonF, nullptr);
  EXPECT_EQ(residentForms().ShowModal2F, nullptr);
}

// The confirmation box start-up makes is the one a question without a box of
// its own shows in; a reset forgets it and frees nothing, and freeing it then
// leaves a box made after the reset where it is.
TEST(Startup, TheResidentBoxGoesWithItsFormAndAResetFreesNothing) {
  WiringInstall();
  const std::map<std::string, TFormCreator> creators = StartupFormCreators();
  std::optional<TLiveForm> first = creators.at("TShowModal2F")();
  const QPointer<QWidget> firstBox = first->widget;
  ASSERT_FALSE(firstBox.isNull());
  EXPECT_EQ(static_cast<QWidget*>(residentForms().ShowModal2F), first->widget);
  QWidget* shownIn = nullptr;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<TShowModal2F*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shownIn = box;
    box->OkBtn->click();
  });
  EXPECT_EQ(ShowModal2Call(nullptr, "よろしいですか？", 1, false), 1);
  EXPECT_EQ(shownIn, first->widget);

  state::resetAll();
  EXPECT_EQ(residentForms().ShowModal2F, nullptr);
  EXPECT_FALSE(firstBox.isNull());
  TLiveForm second = creators.at("TShowModal2F")();
  first.reset();
  EXPECT_TRUE(firstBox.isNull());
  EXPECT_EQ(static_cast<QWidget*>(residentForms().ShowModal2F), second.widget);
}

TEST(Startup, TheBasicInformationIsPushedOnAtStartAndAfterEveryEdit) {
  StartFixture fx;
  {
    db::Database d(fx.dataDir + "/" + kd::DataFileName, {false, 5000});
    db::Query q(d, "UPDATE \"Ksysmas\" SET \"DpTait\" = 255, \"" + std::string(fn::KonSakuseishaMeibo) +
                       "\" = ?, \"" + std::string(fn::Memo1) + "\" = ?");
    q.bind(1, db::Value(std::string("山田\r\n")));
    q.bind(2, db::Value(std::string("魚類,10\r\n")));
    q.step();
  }
  WiringInstall();
  InstallCoreForms();
  TOrtalinStart s;
  s.DataFolder = cp932::fromUtf8(fx.dataDir);
  Dialogs::setNextAnswer(Dialogs::Ok);
  std::vector<std::string> authorsAtStart;
  bool reloadInstalled = false;
  bool packInstalled = false;
  std::vector<std::string> foodClassesAtStart;
  QTimer::singleShot(10, [&] {
    authorsAtStart = facility().KonMakerList;
    // The data module's reload reaches the push.
    facility().KonMakerList.clear();
    emit coreEvents().basicInfoChanged();
    reloadInstalled = facility().KonMakerList == std::vector<std::string>{"山田"};
    packInstalled = screens::packSelected.installed();
    foodClassesAtStart = facility().FoodClassNames;
  });
  CloseMainFormSoon(s);
  EXPECT_EQ(s.Run(), 0);
  EXPECT_TRUE(reloadInstalled);
  EXPECT_EQ(authorsAtStart, std::vector<std::string>{"山田"});
  EXPECT_EQ(printSettings().KsysPrnColors.DpTait, 0xFFu);  // the print engine has the facility's colours
  EXPECT_EQ(foodClassesAtStart, std::vector<std::string>{"魚類"});  // the conversion's food classes
  EXPECT_TRUE(packInstalled);  // the week's transfer command packs a collection
  seams::uninstallAll();
}

// The timing of the start-up: nobody clicks, the run ends by itself once the
// main menu has been shown and activated, after the whole start-up.
TEST(Startup, AskedToEndWhenReadyTheRunEndsOnceTheMainMenuIsUp) {
  StartFixture fx;
  TOrtalinStart s;
  s.DataFolder = fx.dataDir;
  s.QuitWhenReady = true;
  bool menuActive = false;
  QObject timers;  // the watches end with the test
  std::function<void()> watch = [&] {
    if (s.MainForm() && s.MainForm()->isActiveWindow()) menuActive = true;
    else QTimer::singleShot(5, &timers, watch);
  };
  QTimer::singleShot(0, &timers, watch);
  // A run that does not end by itself is ended after a while, and fails.
  QTimer::singleShot(20000, &timers, [&] {
    if (s.MainForm()) s.MainForm()->close();
  });
  EXPECT_EQ(s.Run(), 0);
  EXPECT_TRUE(menuActive);
  EXPECT_EQ(s.Created().size(), 21u);
  EXPECT_EQ(s.MainForm(), nullptr);
}

TEST(Startup, TheSavedStandardChoiceOfNutrientsHoldsFromTheStart) {
  StartFixture fx;
  ASSERT_TRUE(IniWriteStr(KeiyouDispselSection, KeiyouDispselStdKey, "011021"));
  nutrientItems().EiKoumokuStd = EiKoumokuStdBuiltIn;
  TOrtalinStart s;
  s.DataFolder = fx.dataDir;
  Dialogs::setNextAnswer(Dialogs::Ok);  // the splash
  CloseMainFormSoon(s);
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(nutrientItems().EiKoumokuStd, "011021");  // the standard of every diet type without a selection of its own
  nutrientItems().EiKoumokuStd = EiKoumokuStdBuiltIn;
}

TEST(Startup, ASplashNotConfirmedCreatesNothing) {
  StartFixture fx;
  TOrtalinStart s;
  s.DataFolder = fx.dataDir;
  Dialogs::setNextAnswer(Dialogs::Cancel);
  EXPECT_EQ(s.Run(), 0);
  EXPECT_TRUE(s.Created().empty());
  EXPECT_EQ(s.MainForm(), nullptr);
}

TEST(Startup, AMissingDataFolderStopsBeforeAnyForm) {
  StartFixture fx;
  TOrtalinStart s;
  s.DataFolder = fx.home.path() + "/nowhere/food";
  ClickSplashOkSoon();
  EXPECT_EQ(s.Run(), 1);
  EXPECT_TRUE(s.Created().empty());
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().back().text, "デ－タ用ﾃﾞﾚｸﾄﾘが存在しません。\n" + s.DataFolder +
                                                "\n新しいデータ用フォルダを作るには、Ortalin --setup-only --data " +
                                                s.DataFolder + " --foods 食品成分表のCSVファイル を実行してください。");
  EXPECT_EQ(Dialogs::history().back().type, Dialogs::MsgType::Warning);
}

namespace {

// Every file of a folder with its bytes.
std::map<QString, QByteArray> folderContents(const QString& dir) {
  std::map<QString, QByteArray> out;
  for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
    QFile file(f.filePath());
    out[f.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
  }
  return out;
}

}  // namespace

TEST(Startup, AnUnusableDataFolderIsNamedWithWhatToDoAndEndsTheStart) {
  struct Case {
    const char* what;
    std::function<void(const QString& dir)> spoil;
    const char* says;
    bool setupToo;  // --setup-only on the folder fails as well (a missing folder it makes)
  };
  const Case cases[] = {
      {"missing folder", [](const QString& dir) { QDir(dir).removeRecursively(); }, "デ－タ用ﾃﾞﾚｸﾄﾘが存在しません。",
       false},
      {"damaged file",
       [](const QString& dir) {
         QFile f(dir + "/Kd.sqlite3");
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         f.seek(4096);
         f.write(QByteArray(8192, '\xFF'));
       },
       "が壊れています。\nバックアップ用のプログラム（Savrel）で、バックアップからデータを書き戻してください。", true},
      {"not a data file at all",
       [](const QString& dir) {
         QFile f(dir + "/Kd.sqlite3");
         ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         f.write("these are no tables");
       },
       "が壊れています。", true},
      {"read-only file",
       [](const QString& dir) {
         QFile(dir + "/Kd.sqlite3").setPermissions(QFile::ReadOwner | QFile::ReadGroup);
         QFile(dir).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
       },
       "に書き込めません。", true},
      {"file of another layout",
       [](const QString& dir) {
         db::Database(dir.toStdString() + "/Kd.sqlite3", {false, 5000}).exec("PRAGMA user_version = 7");
       },
       "は、このプログラムのデータの形式ではありません。", true},
  };
  for (const Case& c : cases) {
    // Permissions do not stop the superuser, so the read-only case needs an ordinary user.
    if (std::string(c.what) == "read-only file" && geteuid() == 0) continue;
    StartFixture fx;
    const QString dir = QString::fromStdString(fx.dataDir);
    c.spoil(dir);
    const auto before = folderContents(dir);
    TOrtalinStart s;
    s.DataFolder = fx.dataDir;
    ClickSplashOkSoon();
    EXPECT_EQ(s.Run(), 1) << c.what;
    EXPECT_TRUE(s.Created().empty()) << c.what;
    ASSERT_FALSE(Dialogs::history().empty()) << c.what;
    const Dialogs::Request& told = Dialogs::history().back();
    EXPECT_EQ(told.type, Dialogs::MsgType::Warning) << c.what;
    EXPECT_NE(told.text.find(c.says), std::string::npos) << c.what << ": " << cp932::toUtf8(told.text);
    EXPECT_NE(told.text.find(fx.dataDir), std::string::npos) << c.what << ": " << cp932::toUtf8(told.text);
    if (c.setupToo) {
      TProgramOptions o;
      o.dataDir = fx.dataDir;
      EXPECT_EQ(RunDataFolderSetup(o), 1) << c.what;
    }
    EXPECT_EQ(folderContents(dir), before) << c.what << ": the folder changed";
    QFile(dir).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

// --- the data file's open mark, and damage met while the program runs -----------

namespace {

std::string DamagedText(const std::string& dataDir) {
  return "データファイル " + dataDir +
         "/Kd.sqlite3 が壊れています。\nバックアップ用のプログラム（Savrel）で、バックアップからデータを書き戻してください。";
}

// Calls then once the main menu shows (the data module has the file open),
// and closes the menu after it.
void AtMainForm(TOrtalinStart& s, std::function<void()> then) {
  QTimer::singleShot(10, [&s, then] {
    if (!s.MainForm() || !s.MainForm()->isVisible()) return AtMainForm(s, then);
    then();
    QTimer::singleShot(20, [&s] { s.MainForm()->close(); });
  });
}

// Closes the main menu should a start that must fail get that far, so that
// the test fails instead of waiting; gone with the test's scope.
struct CloseIfStarted {
  QTimer timer;
  explicit CloseIfStarted(TOrtalinStart& s) {
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&s] {
      if (s.MainForm()) s.MainForm()->close();
    });
    timer.start(5000);
  }
};

std::vector<std::string> DamageWords(const std::string& dataDir) {
  std::vector<std::string> words;
  for (const auto& r : Dialogs::history())
    if (r.text == DamagedText(dataDir)) words.push_back(r.text);
  return words;
}

}  // namespace

TEST(Startup, ARunHoldsTheOpenMarkAndTakesItAwayAtItsEnd) {
  StartFixture fx;
  TOrtalinStart s;
  s.DataFolder = fx.dataDir;
  Dialogs::setNextAnswer(Dialogs::Ok);  // the splash
  bool markedWhileOpen = false;
  AtMainForm(s, [&] { markedWhileOpen = DataOpenMarkThere(); });
  EXPECT_FALSE(DataOpenMarkThere());
  EXPECT_EQ(s.Run(), 0);
  EXPECT_TRUE(markedWhileOpen);
  EXPECT_FALSE(DataOpenMarkThere());
}

// Damage inside a table passes the start's check; the first read that meets
// it tells the user the file's name, even though the reader catches the error
// and goes on, and the mark stays, so that the next start reads the whole file
// and refuses it.
TEST(Startup, DamageAReadMeetsIsToldByTheFilesNameAndCheckedAtTheNextStart) {
  StartFixture fx;
  const std::string file = fx.dataDir + "/" + kd::DataFileName;
  testtools::AddManyLines(file);
  testtools::SpoilPage(file, testtools::LastLeafPage(file, "KDays"));
  {
    TOrtalinStart s;
    s.DataFolder = fx.dataDir;
    Dialogs::setNextAnswer(Dialogs::Ok);
    int caught = 0;
    AtMainForm(s, [&] {
      for (int walk = 0; walk < 2; ++walk) {
        db::Table lines(dataModule().KD1, "KDays");
        try {
          lines.open();
          for (lines.first(); !lines.eof(); lines.next()) lines.fieldByName("Link").asInteger();
        } catch (const db::Error&) {
          ++caught;  // as a screen that shows what it could read
        }
      }
    });
    EXPECT_EQ(s.Run(), 0);
    EXPECT_EQ(caught, 2);
    EXPECT_EQ(DamageWords(fx.dataDir).size(), 1u);  // once, however many reads meet it
    EXPECT_TRUE(DataOpenMarkThere());
  }
  Dialogs::clearHistory();
  TOrtalinStart again;
  again.DataFolder = fx.dataDir;
  ClickSplashOkSoon();
  CloseIfStarted guard(again);
  EXPECT_EQ(again.Run(), 1);
  EXPECT_TRUE(again.Created().empty());
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().back().text, DamagedText(fx.dataDir));
  EXPECT_EQ(Dialogs::history().back().type, Dialogs::MsgType::Warning);
}

TEST(Startup, AnEscapedErrorOfDamageNamesTheDataFile) {
  Dialogs::clearScript();
  Dialogs::clearHistory();
  dataFolder().DataDir = "/srv/kdata/food";
  ShowEscapedError(db::Error("SQL failed: no such table: X", 1), false);
  ShowEscapedError(std::runtime_error("Cannot create /x/Kon"), false);
  ShowEscapedError(ActionCancelled(), false);  // the user said no: no box, not even an empty one
  ShowEscapedError(db::Error("SQL failed: database disk image is malformed", 11), false);
  ShowEscapedError(db::Error("SQL failed: file is not a database", 26), true);  // told once already
  std::vector<std::string> told;
  for (const auto& r : Dialogs::history()) told.push_back(r.text);
  EXPECT_EQ(told, (std::vector<std::string>{"予期しないエラーが発生しました。", "予期しないエラーが発生しました。",
                                            DamagedText("/srv/kdata/food")}));
}

// Started by the kill test only: the program on the data folder of the
// argument, ready once its main menu shows, reading day-menu lines until it
// is killed.
TEST(StartupKilled, Child) {
  const std::string dir = testtools::killChildArgument();
  if (dir.empty()) GTEST_SKIP() << "started by the kill tests only";
  SPelusysForm.install(SPelusysPresent);
  TOrtalinStart s;
  s.DataFolder = cp932::fromUtf8(dir);
  Dialogs::setNextAnswer(Dialogs::Ok);
  std::function<void()> work = [&] {
    if (!s.MainForm() || !s.MainForm()->isVisible()) return QTimer::singleShot(5, work);
    static bool told = false;
    if (!told) testtools::killChildReady();
    told = true;
    db::Table lines(dataModule().KD1, "KDays");
    lines.open();
    for (lines.first(); !lines.eof(); lines.next()) lines.fieldByName("Link").asInteger();
    QTimer::singleShot(1, work);
  };
  QTimer::singleShot(5, work);
  s.Run();
}

// A run that is killed leaves the mark: the next start reads the whole file
// and finds a page that went bad meanwhile, which the start's own check
// would pass.
TEST(Startup, AfterAKillTheNextStartReadsTheWholeFile) {
  StartFixture fx;
  const std::string file = fx.dataDir + "/" + kd::DataFileName;
  testtools::AddManyLines(file);
  std::mt19937 rng(47);
  for (int run = 0; run < testtools::killRuns(3); ++run) {
    ASSERT_TRUE(testtools::killAtRandom("StartupKilled.Child", fx.dataDir, 200, rng)) << run;
    EXPECT_TRUE(DataOpenMarkThere()) << run;
  }
  testtools::SpoilPage(file, testtools::LastLeafPage(file, "KDays"));
  EXPECT_EQ(DataFileProblem(fx.dataDir), "");  // what an ordinary start would read
  TOrtalinStart s;
  s.DataFolder = fx.dataDir;
  ClickSplashOkSoon();
  CloseIfStarted guard(s);
  EXPECT_EQ(s.Run(), 1);
  EXPECT_TRUE(s.Created().empty());
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().back().text, DamagedText(fx.dataDir));
  EXPECT_EQ(Dialogs::history().back().type, Dialogs::MsgType::Warning);
  EXPECT_TRUE(DataOpenMarkThere());  // the file is still damaged
}

TEST(Startup, ABadArgumentIsToldAndTheDefaultFolderUsed) {
  StartFixture fx;
  TOrtalinStart s;
  s.DataFolder = fx.dataDir;
  s.Args = {fx.home.path() + "/missing-food"};
  Dialogs::setNextAnswer(Dialogs::Ok);  // the splash
  CloseMainFormSoon(s);
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(dataFolder().DataDir, fx.dataDir);
  bool told = false;
  for (const auto& r : Dialogs::history()) told = told || r.text == "実行時引数(ﾃﾞﾚｸﾄﾘ)に問題があります。";
  EXPECT_TRUE(told);
}

TEST(Startup, ProgramOptions) {
  const QString cwd = QDir::currentPath();
  TProgramOptions o = ParseProgramOptions(
      {QStringLiteral("--data"), QStringLiteral("kd/../food"), QStringLiteral("/x/FOOD"), QStringLiteral("--setup-only"),
       QStringLiteral("--foods"), QStringLiteral("/f/body.csv")});
  EXPECT_TRUE(o.error.empty());
  EXPECT_EQ(o.dataDir, sj::fromQ(cwd + "/food"));  // made absolute and clean
  EXPECT_TRUE(o.setupOnly);
  EXPECT_EQ(o.foods, "/f/body.csv");
  EXPECT_EQ(o.args, std::vector<std::string>{"/x/FOOD"});  // kept as spelt

  EXPECT_FALSE(ParseProgramOptions({QStringLiteral("--data")}).error.empty());
  EXPECT_FALSE(ParseProgramOptions({QStringLiteral("--colour")}).error.empty());
}

TEST(Startup, AnUnhandledErrorIsShownInJapanese) {
  Dialogs::clearScript();
  Dialogs::clearHistory();
  ShowUnhandledError("Cannot create /x/Kon", true);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  const auto& r = Dialogs::history().front();
  EXPECT_EQ(r.type, Dialogs::MsgType::Error);
  EXPECT_EQ(r.text, "予期しないエラーが発生しました。\nCannot create /x/Kon\n実行を中止します。");
}

// The real program, twice: the second copy ends at once and shows nothing
// while the first waits at its splash; once the first is gone its lock is
// taken over.
TEST(Startup, ASecondCopyEndsAtOnce) {
  if (!QFile::exists(kProgram)) GTEST_SKIP() << "program not built";
  testtools::TempUserHome home;
  testtools::TempHome settings;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));  // the lock needs no runtime folder, and no warning is printed
  EXPECT_EQ(QFileInfo(QString::fromStdString(InstanceLockPath())).absolutePath(),
            QFileInfo(QString::fromStdString(settingsdir::path())).absoluteFilePath());

  QProcess first;
  first.setProcessEnvironment(env);
  first.start(kProgram, {});
  ASSERT_TRUE(first.waitForStarted(5000));
  // Wait until the first copy holds the lock.
  for (int i = 0; i < 100 && !QFile::exists(QString::fromStdString(InstanceLockPath())); ++i) QTest::qWait(50);
  ASSERT_TRUE(QFile::exists(QString::fromStdString(InstanceLockPath())));

  QProcess second;
  second.setProcessEnvironment(env);
  second.start(kProgram, {});
  ASSERT_TRUE(second.waitForFinished(5000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(second.readAllStandardError().isEmpty());
  EXPECT_EQ(first.state(), QProcess::Running);

  first.kill();
  first.waitForFinished(5000);
  QProcess third;  // finds a lock whose program is gone and starts
  third.setProcessEnvironment(env);
  third.start(kProgram, {});
  ASSERT_TRUE(third.waitForStarted(5000));
  EXPECT_FALSE(third.waitForFinished(1500));
  third.kill();
  third.waitForFinished(5000);
}

// "--setup-only" through the real program: the folder is made once, a second
// run changes nothing, a broken table makes nothing, and the alias follows.
TEST(Startup, SetupOnlyMakesTheDataFolder) {
  if (!QFile::exists(kProgram)) GTEST_SKIP() << "program not built";
  testtools::TempUserHome home;
  testtools::TempHome settings;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("ORTALIN_FOOD_CSV_DIR"));
  auto run = [&](const QStringList& args, QString* out = nullptr) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(kProgram, QStringList{QStringLiteral("--setup-only")} + args);
    EXPECT_TRUE(p.waitForFinished(30000));
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode();
  };
  std::string csv;
  for (const char* code : {"01001", "01002"}) {
    csv += std::string("01,") + code + ",1,あわ 精白粒,0";
    for (int i = 0; i < 53; ++i) csv += ",1";
    csv += "\n";
  }
  const QString good = QString::fromStdString(home.path() + "/good.csv");
  const QString bad = QString::fromStdString(home.path() + "/bad.csv");
  fileio::writeAllAtomic(good.toStdString(), cp932::toUtf8(csv));  // the table is UTF-8
  fileio::writeAllAtomic(bad.toStdString(), cp932::toUtf8(csv + "01,01003,1\n"));
  const QString dir = QString::fromStdString(home.path() + "/kdata/food");
  const QString file = dir + "/Kd.sqlite3";

  QString said;
  EXPECT_EQ(run({QStringLiteral("--data"), dir + "x", QStringLiteral("--foods"), bad}, &said), 1);
  EXPECT_TRUE(said.contains(QStringLiteral(u"の 3 行目が読めません"))) << said.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir + "x"));

  EXPECT_EQ(run({QStringLiteral("--data"), dir, QStringLiteral("--foods"), good}, &said), 0);
  EXPECT_TRUE(said.contains(QStringLiteral(u"食品 2 件"))) << said.toStdString();
  ASSERT_TRUE(QFileInfo::exists(file));
  EXPECT_EQ(db::AliasRegistry().path("food"), sj::fromQ(dir));
  const QDateTime made = QFileInfo(file).lastModified();

  EXPECT_EQ(run({QStringLiteral("--data"), dir, QStringLiteral("--foods"), bad}), 0);  // there: left alone
  EXPECT_EQ(QFileInfo(file).lastModified(), made);
  EXPECT_EQ(run({QStringLiteral("--data"), dir}), 0);  // no table needed for a folder that is there
  EXPECT_EQ(run({QStringLiteral("--data"), dir + "y"}), 1);
}

// The set-up the missing-folder box advises ("--setup-only --data X --foods
// body.csv", no --source) finds the shipped data from the program itself: the
// reference intakes, the nutrient item file and the help pages.
TEST(DataFolderSetup, FindsTheShippedDataFromTheProgramWhateverTheOptions) {
  testtools::TempUserHome home;
  testtools::TempHome settings;
  TProgramOptions o;
  o.dataDir = cp932::fromUtf8(home.path() + "/new/food");
  o.foods = cp932::fromUtf8(std::string(ORTALIN_SOURCE_DIR) + "/data/food-composition-2020/body.csv");
  ASSERT_EQ(RunDataFolderSetup(o), 0);
  db::Database d(home.path() + "/new/food/Kd.sqlite3", {false, 5000});
  for (const char* table : {"NipponE6", "SGun6"}) {
    db::Query q(d, std::string("SELECT count(*) FROM \"") + table + "\"");
    ASSERT_TRUE(q.step());
    EXPECT_GT(q.columnInt(0), 0) << table;
  }
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(settings.file(cp932::toUtf8(NutrientItemFileName)))));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(settings.file("help/HelpKeys.txt"))));
}
