// The start-up of the main program: one copy only, the version splash with
// its progress, the data-folder checks, the long-lived forms in their fixed
// order, the message loop and the shut-down.
#pragma once
#include <QStringList>
#include <array>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QLockFile;
class QWidget;
class TSPelusysF;

// --- one copy only -----------------------------------------------------------
// The lock "EX_Mutex" in the settings folder. A copy that finds it held
// by a running program ends at once; a lock left by a program that died is
// taken over.
std::string InstanceLockPath();  // UTF-8

class TInstanceLock {
 public:
  TInstanceLock();
  ~TInstanceLock();  // releases the lock
  // False only when another running program holds the lock. When the lock
  // file cannot be made at all the program starts anyway.
  bool TryLock();

 private:
  std::unique_ptr<QLockFile> lock_;
};

// --- the command line ----------------------------------------------------------
// "--data DIR" replaces the default data folder, "--setup-only" makes the data
// folder and stops, "--foods FILE" names the food composition CSV for the
// set-up and "--source DIR" the source tree it takes its files from. Every
// other argument is kept, in order, for the data-folder check.
struct TProgramOptions {
  std::string dataDir;   // CP932; "" = the default folder
  bool setupOnly = false;
  std::string foods;     // CP932
  std::string source;    // CP932
  std::vector<std::string> args;  // CP932
  std::string error;     // CP932; set when the command line could not be read
};
TProgramOptions ParseProgramOptions(const QStringList& arguments);  // arguments without the program

// "--setup-only": makes the data folder (options.dataDir, else the default)
// when it is not there, from the food composition CSV (options.foods, else
// the shared table beside the source tree) and the shipped data
// (ShippedDataFolder); copies the settings files that are missing; points
// the alias "food" at the folder. Tells what it did on the terminal; 0 when
// the folder is ready, 1 when it could not be made.
int RunDataFolderSetup(const TProgramOptions& options);

// The data the program ships (reference intakes, the food table, the nutrient
// item file, the help pages): "<source>/data" when a source folder is named,
// else the "data" folder beside the program or above its build folder; "" when
// none is found.
std::string ShippedDataFolder(const std::string& source);

// --- the long-lived forms ----------------------------------------------------------
// A form (or the data module) that start-up created; it lives until the end.
struct TLiveForm {
  std::shared_ptr<void> object;
  QWidget* widget = nullptr;  // the form's window; the first one becomes the main window
};
using TFormCreator = std::function<TLiveForm()>;

template <class T, class... A>
TLiveForm MakeLiveForm(A&&... a) {
  auto p = std::make_shared<T>(std::forward<A>(a)...);
  TLiveForm f;
  if constexpr (std::is_base_of_v<QWidget, T>) f.widget = p.get();
  f.object = std::move(p);
  return f;
}

// The creators of the forms that the program has: a class name of the steps
// without a creator is passed over. Every screen adds its creator here.
std::map<std::string, TFormCreator> StartupFormCreators();

// --- the run -----------------------------------------------------------------------
class TOrtalinStart {
 public:
  TOrtalinStart();
  ~TOrtalinStart();

  std::map<std::string, TFormCreator> Creators;  // filled with StartupFormCreators()
  std::string DataFolder;           // CP932; "" = DefaultDataDir()
  std::vector<std::string> Args;    // the command line for the data-folder check (CP932)
  // Told every caption and position the progress frame shows.
  std::function<void(const std::string& caption, int position)> OnProgress;
  // For timing the start-up: the splash is confirmed as soon as it shows and
  // the run ends once the main menu has been activated and drawn.
  bool QuitWhenReady = false;

  // From the splash to the end of the message loop; the forms are freed in
  // the reverse order of their creation. 0 after a normal run (also when the
  // splash was not confirmed), 1 when a start-up check failed. Once the
  // checks have passed the data file's open mark is written; a run that ends
  // here removes it, unless a read met damage in the file (the next start
  // then checks the whole file).
  int Run();

  // The class names created so far, in order.
  const std::vector<std::string>& Created() const { return created_; }
  QWidget* MainForm() const { return mainForm_; }

 private:
  void CreateForms(TSPelusysF& splash);
  void FreeForms();

  std::vector<std::string> created_;
  std::vector<TLiveForm> forms_;
  QWidget* mainForm_ = nullptr;
  bool damageMet_ = false;
};

// --- errors --------------------------------------------------------------------
// An error nobody handled: shown in a message box ("予期しないエラーが発生しました。",
// the error's text (CP932), and, when the program must end, "実行を中止します。").
void ShowUnhandledError(const std::string& what, bool ending);
// An error that escaped: damage SQLite met in the data file is shown as
// ShowDataDamage shows it, any other error as ShowUnhandledError.
void ShowEscapedError(const std::exception& e, bool ending);
// The data file's damage message (DataFileDamagedText of DataDir) as a
// warning, once in a run however many reads meet the damage. While the
// program runs, every read that meets damage asks for it, whether or not
// its caller catches the error.
void ShowDataDamage();
