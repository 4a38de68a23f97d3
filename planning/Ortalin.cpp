#include "planning/Ortalin.h"

#include "core/records/KMBKonEiyou.h"

#include "core/data/DataFolders.h"
#include "core/data/NewDataFolder.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/data/PbasicTable.h"
#include "foundation/text/QtSjis.h"
#include "planning/ActNow.h"
#include "planning/SPelusys.h"
#include "planning/mainmenu/PSmenuPal.h"
#include "platform/Cp932.h"
#include "platform/SettingsDir.h"
#include "platform/db/AliasRegistry.h"
#include "platform/db/Database.h"

#include <QDir>
#include <filesystem>
#include <QEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLockFile>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {
// Whether this run has shown the data file's damage message; the runs are
// counted so that a message asked for late in one run is not shown in another.
bool damageShown = false;
int runNumber = 0;
}  // namespace

// --- one copy only -----------------------------------------------------------

// Beside the settings: one lock per settings folder, so that two users, or
// two settings folders of one user, never keep each other out.
std::string InstanceLockPath() { return settingsdir::file("EX_Mutex"); }

TInstanceLock::TInstanceLock() : lock_(std::make_unique<QLockFile>(QString::fromStdString(InstanceLockPath()))) {
  // Only a lock whose program is gone counts as stale, however old it is.
  lock_->setStaleLockTime(0);
}

TInstanceLock::~TInstanceLock() { lock_->unlock(); }

bool TInstanceLock::TryLock() {
  if (lock_->tryLock(0)) return true;
  return lock_->error() != QLockFile::LockFailedError;
}

// --- the command line ----------------------------------------------------------

TProgramOptions ParseProgramOptions(const QStringList& arguments) {
  TProgramOptions o;
  auto absolute = [](const QString& p) {
    return sj::fromQ(QDir::cleanPath(QDir::current().absoluteFilePath(p)));
  };
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= arguments.size()) {
        o.error = sj::fromQ(a) + " の後にフォルダかファイルの名前がありません。";
        return;
      }
      into = absolute(arguments[++i]);
    };
    if (a == QLatin1String("--data")) value(o.dataDir);
    else if (a == QLatin1String("--foods")) value(o.foods);
    else if (a == QLatin1String("--source")) value(o.source);
    else if (a == QLatin1String("--setup-only")) o.setupOnly = true;
    else if (a.startsWith(QLatin1String("--"))) o.error = sj::fromQ(a) + " は使えない指定です。";
    else o.args.push_back(sj::fromQ(a));
    if (!o.error.empty()) break;
  }
  return o;
}

std::string ShippedDataFolder(const std::string& source) {
  if (!source.empty()) return source + "/data";
  // The program in its build folder ("build/bin") or beside its "data".
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path at = settingsdir::programDir();
  for (int up = 0; up < 4 && !at.empty(); ++up, at = at.parent_path()) {
    if (fs::is_directory(at / "data" / "reference-intakes-6th", ec)) return cp932::fromUtf8((at / "data").string());
    if (at == at.parent_path()) break;
  }
  return {};
}

int RunDataFolderSetup(const TProgramOptions& options) {
  auto say = [](FILE* to, const std::string& cp932Text) { std::fprintf(to, "%s\n", cp932::toUtf8(cp932Text).c_str()); };
  const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  std::string foods = options.foods;
  if (const char* env = std::getenv("ORTALIN_FOOD_CSV_DIR"); foods.empty() && env && *env)
    foods = cp932::fromUtf8(env) + "/body.csv";
  const std::string shipped = ShippedDataFolder(options.source);
  // The food table that ships in the project's data folder, when the folder
  // was named; the reference intakes, the item file and the help pages are
  // the program's own and are taken whatever the options.
  if (foods.empty() && !options.source.empty() && !shipped.empty())
    foods = shipped + "/food-composition-2020/body.csv";
  const std::string references = shipped.empty() ? shipped : shipped + "/reference-intakes-6th";

  std::string message;
  const TNewDataFolder r =
      MakeDataFolder(dataDir, foods, shipped.empty() ? shipped : shipped + "/food", message, references);
  say(r == TNewDataFolder::Failed ? stderr : stdout, message);
  if (r == TNewDataFolder::Failed) return 1;
  // A folder that was there already must hold a data file the program can use.
  if (const std::string problem = DataFileProblem(dataDir); r == TNewDataFolder::AlreadyThere && !problem.empty()) {
    say(stderr, problem);
    return 1;
  }

  int n = CopyMissingFiles(shipped, settingsdir::path());
  // The help pages go into their own folder beside the settings.
  if (!shipped.empty() && QDir().mkpath(QString::fromStdString(settingsdir::file("help"))))
    n += CopyMissingFiles(shipped + "/help", settingsdir::file("help"));
  if (n) say(stdout, "設定フォルダに " + std::to_string(n) + " 個のファイルを置きました: " + cp932::fromUtf8(settingsdir::path()));
  db::AliasRegistry aliases;
  const auto alias = aliases.path("food");
  if (!alias || !db::AliasRegistry::samePath(*alias, dataDir)) {
    if (!(aliases.exists("food") ? aliases.setPath("food", dataDir) : aliases.add("food", dataDir, "PARADOX"))) {
      say(stderr, "エイリアス food を書き込めませんでした: " + cp932::fromUtf8(db::AliasRegistry::defaultFile()));
      return 1;
    }
    say(stdout, "エイリアス food を " + dataDir + " に向けました。");
  }
  return 0;
}

// --- the long-lived forms ----------------------------------------------------------

namespace {

// Ends the message loop once the main form has closed (a close that the form
// refused leaves it open and the loop running), or, when asked, once it has
// been activated and drawn.
class MainFormWatch : public QObject {
 public:
  MainFormWatch(QWidget* form, QEventLoop* loop, bool quitWhenReady)
      : form_(form), loop_(loop), quitWhenReady_(quitWhenReady) {
    form_->installEventFilter(this);
  }
  ~MainFormWatch() override { form_->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == form_ && e->type() == QEvent::Close)
      QTimer::singleShot(0, loop_, [this] {
        if (!form_->isVisible()) loop_->quit();
      });
    if (watched == form_ && e->type() == QEvent::WindowActivate && quitWhenReady_)
      QTimer::singleShot(0, loop_, [this] {
        form_->repaint();
        loop_->quit();
      });
    return false;
  }

 private:
  QWidget* form_;
  QEventLoop* loop_;
  bool quitWhenReady_;
};

}  // namespace

TOrtalinStart::TOrtalinStart() : Creators(StartupFormCreators()) {}

TOrtalinStart::~TOrtalinStart() { FreeForms(); }

int TOrtalinStart::Run() {
  const bool quitOnLast = QGuiApplication::quitOnLastWindowClosed();
  QGuiApplication::setQuitOnLastWindowClosed(false);
  struct Restore {
    bool v;
    ~Restore() { QGuiApplication::setQuitOnLastWindowClosed(v); }
  } restore{quitOnLast};

  // A read that meets damage in the data file is told to the user, and the
  // open mark stays for the next start, even where the read's caller goes on.
  damageMet_ = false;
  bool dataOpen = false;
  damageShown = false;
  const int run = ++runNumber;
  db::setDamageListener([this, run](const std::string&) {
    damageMet_ = true;
    QTimer::singleShot(0, qApp, [run] {
      if (run == runNumber) ShowDataDamage();
    });
  });
  struct ListenerOff {
    ~ListenerOff() {
      db::setDamageListener({});
      damageShown = false;
      ++runNumber;
    }
  } listenerOff;

  auto splash = std::make_unique<TSPelusysF>();
  if (OnProgress)
    QObject::connect(splash->TActNowFm1, &TActNowFm::Progressed, splash.get(),
                     [this](const QString& caption, int position) { OnProgress(sj::fromQ(caption), position); });

  if (QuitWhenReady) QTimer::singleShot(0, splash.get(), [s = splash.get()] { s->OkBtn->click(); });
  if (splash->ShowModalEntry() == Dialogs::Ok) {
    splash->SplashShow();
    splash->TActNowFm1->DataInc("初期化中", 5);

    QGuiApplication::setApplicationDisplayName(QStringLiteral(u"献立Ortalin"));
    dataFolder().DataAliasName = "food";
    dataFolder().DataDir = DataFolder.empty() ? DefaultDataDir() : DataFolder;

    // The checks have said why they failed.
    if (!CheckDataFolder(Args) || !CheckDataFile() || !PrepareFolders(2, 0)) return 1;
    dataOpen = true;
    DataOpenMarkSet();  // before the data module opens the file
    LoadNutrientItems();  // the item file beside the program, read once before any form
    CreateForms(*splash);
  }
  splash.reset();

  if (mainForm_) {
    SetMainWindow(mainForm_);  // the owner of every dialog that has no form to open it
    QEventLoop loop;
    MainFormWatch watch(mainForm_, &loop, QuitWhenReady);
    mainForm_->show();
    loop.exec();
  }
  FreeForms();
  if (dataOpen && !damageMet_) DataOpenMarkClear();
  return 0;
}

// No messages are processed between the creations: the progress frame
// repaints itself after each step.
void TOrtalinStart::CreateForms(TSPelusysF& splash) {
  for (const TStartupStep& step : mainMenuLook().StartupSteps) {
    for (const char* name : step.forms) {
      if (!name) continue;
      auto it = Creators.find(name);
      if (it == Creators.end() || !it->second) continue;
      TLiveForm f = it->second();
      if (!mainForm_ && f.widget) mainForm_ = f.widget;
      forms_.push_back(std::move(f));
      created_.push_back(name);
    }
    if (step.caption) splash.TActNowFm1->DataInc(step.caption, step.position);
  }
}

void TOrtalinStart::FreeForms() {
  while (!forms_.empty()) forms_.pop_back();
  mainForm_ = nullptr;
}

// --- errors --------------------------------------------------------------------

void ShowDataDamage() {
  if (damageShown) return;
  damageShown = true;
  ShowWarningBox(DataFileDamagedText(dataFolder().DataDir));
}

namespace {

constexpr char kUnexpectedError[] = "予期しないエラーが発生しました。";

void showErrorBox(std::string text, bool ending) {
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Message;
  r.type = Dialogs::MsgType::Error;
  r.caption = programPaths().AppTitle;
  r.buttons = Dialogs::BtnOk;
  r.text = std::move(text);
  if (ending) r.text += "\n実行を中止します。";
  Dialogs::ask(r);
}

}  // namespace

void ShowEscapedError(const std::exception& e, bool ending) {
  if (dynamic_cast<const ActionCancelled*>(&e)) return;  // the user said no: nothing to tell
  if (const auto* d = dynamic_cast<const db::Error*>(&e); d && d->damaged()) {
    ShowDataDamage();
    return;
  }
  showErrorBox(DbErrorText(e, kUnexpectedError), ending);
}

void ShowUnhandledError(const std::string& what, bool ending) {
  showErrorBox(what.empty() ? std::string(kUnexpectedError) : kUnexpectedError + ("\n" + what), ending);
}
