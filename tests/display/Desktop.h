// A desktop of the test's own: an X server (Xvfb) with a window manager
// (openbox), a home folder in a temporary folder, and the real main program
// started on it. Input goes through the X server (xdotool), windows are found
// through it by their titles, and a window answers when it returns the
// window manager's ping.
#pragma once
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace display {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

struct WinRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// A window the window manager shows: its id and its title as the desktop
// shows it.
struct Shown {
  unsigned long id = 0;
  QString title;
};

// A helper program's exit and what it printed.
struct ToolRun {
  bool ok = false;
  QString out;
};

class Desktop {
 public:
  Desktop();
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Xvfb on a free display, then openbox; false with the reason in why.
  bool Start(std::string& why);
  QString Home() const { return home_.path(); }
  QString DataDir() const { return home_.path() + QStringLiteral("/kdata/food"); }
  QString SettingsDir() const { return home_.path() + QStringLiteral("/ortalin"); }
  // The environment of every program started on the desktop: the desktop's
  // display and platform, the temporary home and its folders.
  QProcessEnvironment Environment() const { return env_; }

  // A short helper program (xdotool, xwininfo, ...), bounded in time.
  ToolRun Run(const QString& program, const QStringList& args, Ms limit = Ms(10000)) const;

  // The windows the manager shows, the topmost last.
  std::vector<Shown> ShownWindows() const;
  // The shown windows whose title matches the regular expression.
  std::vector<unsigned long> Windows(const QString& titlePattern) const;
  // Waits until a shown window's title matches; 0 when none came in time.
  unsigned long WaitWindow(const QString& titlePattern, Ms limit) const;
  // Waits until no shown window's title matches.
  bool WaitGone(const QString& titlePattern, Ms limit) const;
  // The window's place on the screen, from the X server.
  WinRect Geometry(unsigned long window) const;
  // The title of the window that has the input focus.
  QString FocusTitle() const;
  // Every shown window's title, for a failure's message.
  QString ShownTitles() const;
  // True when the window's program answers the window manager's ping in time.
  bool Answers(unsigned long window, Ms limit) const;

  // Input through the X server.
  void Activate(unsigned long window) const;
  void Click(int x, int y, int count = 1, int button = 1) const;  // button 1 left, 3 right
  void MoveMouse(int x, int y) const;
  void Key(const QString& keys) const;   // xdotool key names, e.g. "Escape", "alt+n"
  void Type(const QString& text) const;  // typed as keys
  QPoint Mouse() const;

  // A window, or the whole screen, as a PNG file (for a person to look at).
  bool Screenshot(const QString& pngFile, unsigned long window = 0) const;

 private:
  QTemporaryDir home_;
  QProcessEnvironment env_;
  QString display_;
  xcb_connection_t* x_ = nullptr;  // for reading what the server shows
  std::unique_ptr<QProcess> xvfb_;
  std::unique_ptr<QProcess> wm_;
};

// The main program on a desktop: started with its data folder, its version box
// closed, its main menu shown; its standard error kept.
class Program {
 public:
  explicit Program(const Desktop& desktop) : desktop_(desktop) {}
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Starts the program and waits for its main menu; false with the reason.
  bool Start(std::string& why);
  void Stop();
  bool Alive() const;
  // What the program wrote to standard error since the last call of Mark.
  QString ErrorsSinceMark();
  void Mark();
  // How the process ended, when it did.
  QString EndText() const;
  unsigned long MainWindow() const { return main_; }
  qint64 Pid() const { return process_ ? process_->processId() : 0; }
  int Starts() const { return starts_; }

 private:
  const Desktop& desktop_;
  std::unique_ptr<QProcess> process_;
  int mark_ = 0;
  unsigned long main_ = 0;
  int starts_ = 0;
};

// The main program's path in the build.
QString ProgramPath(const char* name);
// The pattern of a window whose own title is the text, whatever it holds.
QString TitlePattern(const QString& title);

}  // namespace display
