/*
 * Runs the real program on a private X server and drives it as a user would, with mouse and
 * keyboard. Desktop::Start brings up Xvfb, then openbox, and puts the display number into the one
 * environment that the helper tools and the program are given. Questions about windows go over an
 * xcb connection, while input and pictures go through xdotool and xwd. Program needs a started
 * Desktop: it launches Ortalin there, passes the version box and keeps the main menu's window id.
 * Each start writes its errors to a new file, and a mark in that file separates old output from
 * new.
 */
#include "display/Desktop.h"

#include <QDir>
#include <QFile>
#include <QPoint>
#include <QRegularExpression>
#include <QThread>
#include <sys/prctl.h>
#include <xcb/xcb.h>
#include <csignal>
#include <cstring>

namespace display {

namespace {

// A child of the test ends with it, however the test ends (a time limit's kill too).
void EndsWithTheTest(QProcess& p) {
  // Must be set before start(), because it runs in the child between fork and exec; only calls
  // allowed at that point may go in here. The setting survives exec, so it still holds for Xvfb
  // after it has replaced the shell.
  p.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

void Pause(Ms ms) { QThread::msleep(static_cast<unsigned long>(ms.count())); }

// The value after "Name:" in a line of a helper's output.
int FieldOf(const QString& text, const QString& name) {
  // The name is escaped, so it is matched as plain text: "X=" in "X=512" gives 512. A missing name
  // gives 0, which the caller cannot tell from a real 0.
  const QRegularExpression re(QRegularExpression::escape(name) + QStringLiteral(R"(\s*(-?\d+))"));
  const auto m = re.match(text);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Waits until the server has carried out every request sent so far.
void SyncWithServer(xcb_connection_t* c) { free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

// The 0 in the request makes the server create a name it does not know yet, so it does not matter
// whether the window manager has used it before. A lost connection gives no reply and so
// XCB_ATOM_NONE. Replies belong to the caller, hence the free.
xcb_atom_t AtomOf(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  free(r);
  return a;
}

}  // namespace

QString ProgramPath(const char* name) { return QStringLiteral(ORTALIN_BINARY_DIR "/bin/") + QString::fromLatin1(name); }

// "MainMenu" becomes ^MainMenu( — |$), which takes "MainMenu" and "MainMenu — Ortalin" but not
// "MainMenu2". The title is escaped because it may hold characters that mean something in a
// pattern.
QString TitlePattern(const QString& title) {
  // The desktop shows a window's own title, then the program's name.
  return QStringLiteral("^") + QRegularExpression::escape(title) + QStringLiteral(u"( — |$)");
}

// --- the desktop -------------------------------------------------------------------

Desktop::Desktop() {
  env_ = QProcessEnvironment::systemEnvironment();
  // The other test programs run offscreen; what runs here shows real windows.
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "ORTALIN_HOME",
                           "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
                           "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS"})
    env_.remove(QString::fromLatin1(name));
  const QString home = home_.path();
  for (const char* sub : {"ortalin", "config", "data", "cache", "runtime", "kdata"})
    QDir(home).mkpath(QString::fromLatin1(sub));
  // The runtime folder has to be open to its owner alone; the XDG rules ask for that, and Qt
  // checks it.
  QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  env_.insert(QStringLiteral("HOME"), home);
  env_.insert(QStringLiteral("ORTALIN_HOME"), home + QStringLiteral("/ortalin"));
  env_.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
  env_.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
  env_.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
  env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
  env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  // No accessibility bus, no desktop portal: nothing outside the desktop.
  env_.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("0"));
  env_.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
}

Desktop::~Desktop() {
  // The order matters: first this connection, then the window manager, and the server they both
  // need last. A pointer is null when Start gave up early. Each process gets three seconds to end
  // by itself before it is killed.
  if (x_) xcb_disconnect(x_);
  for (auto* p : {wm_.get(), xvfb_.get()}) {
    if (!p || p->state() == QProcess::NotRunning) continue;
    p->terminate();
    if (!p->waitForFinished(3000)) {
      p->kill();
      p->waitForFinished(3000);
    }
  }
}

bool Desktop::Start(std::string& why) {
  // The path is handed to the shell as $1 and so needs no quoting inside the command. The exec
  // there turns the shell into Xvfb itself, so that terminate and kill in the destructor reach the
  // server and not a shell around it.
  const QString displayFile = home_.path() + QStringLiteral("/display");
  xvfb_ = std::make_unique<QProcess>();
  EndsWithTheTest(*xvfb_);
  xvfb_->setProcessEnvironment(env_);
  xvfb_->setStandardOutputFile(home_.path() + QStringLiteral("/xvfb.log"));
  xvfb_->setStandardErrorFile(home_.path() + QStringLiteral("/xvfb.log"));
  // The server picks a free display and writes its number to descriptor 3;
  // its screen is full HD, so that a window maximizes to what a user sees.
  xvfb_->start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                      QStringLiteral("exec Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp "
                                                     "-noreset 3>\"$1\""),
                                      QStringLiteral("sh"), displayFile});
  if (!xvfb_->waitForStarted(5000)) {
    why = "Xvfb を起動できません";
    return false;
  }
  const auto until = Clock::now() + Ms(15000);
  while (Clock::now() < until) {
    QFile f(displayFile);
    if (f.open(QIODevice::ReadOnly)) {
      const QByteArray text = f.readAll();
      // Only the closing newline shows that the number is complete; without this test a
      // half-written "12" could be read as display 1. "99" and a newline give ":99".
      if (text.endsWith('\n')) {
        display_ = QStringLiteral(":") + QString::fromLatin1(text.trimmed());
        break;
      }
    }
    if (xvfb_->state() == QProcess::NotRunning) break;
    Pause(Ms(50));
  }
  if (display_.isEmpty()) {
    why = "Xvfb gave no display number";
    return false;
  }
  // Set only now that the number is known. Processes started from here on get it, the window
  // manager first of all.
  env_.insert(QStringLiteral("DISPLAY"), display_);
  // xcb_connect gives back an object even when it fails, never null, so the error has to be asked
  // for. The destructor disconnects a failed one too.
  x_ = xcb_connect(display_.toLatin1().constData(), nullptr);
  if (xcb_connection_has_error(x_)) {
    why = "cannot reach the display " + display_.toStdString();
    return false;
  }

  wm_ = std::make_unique<QProcess>();
  EndsWithTheTest(*wm_);
  wm_->setProcessEnvironment(env_);
  wm_->setStandardOutputFile(home_.path() + QStringLiteral("/openbox.log"));
  wm_->setStandardErrorFile(home_.path() + QStringLiteral("/openbox.log"));
  wm_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
  if (!wm_->waitForStarted(5000)) {
    why = "openbox could not start";
    return false;
  }
  // The manager is there once it names its check window on the root.
  const auto wmUntil = Clock::now() + Ms(15000);
  // A started process is not yet a manager. Until openbox has taken over there is no list of
  // client windows on the root, and ShownWindows would find nothing.
  while (Clock::now() < wmUntil) {
    const ToolRun r = Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    if (r.ok && r.out.contains(QStringLiteral("window id"))) return true;
    Pause(Ms(100));
  }
  why = "openbox did not take the screen";
  return false;
}

// Blocks until the tool ends. A tool that does not start or runs past the limit gives ok false and
// empty text; one that ends with an error code gives ok false but keeps its output. The limit
// counts from the start, which has five seconds of its own.
ToolRun Desktop::Run(const QString& program, const QStringList& args, Ms limit) const {
  QProcess p;
  EndsWithTheTest(p);
  p.setProcessEnvironment(env_);
  p.start(program, args);
  ToolRun r;
  if (!p.waitForStarted(5000)) return r;
  if (!p.waitForFinished(static_cast<int>(limit.count()))) {
    p.kill();
    p.waitForFinished(2000);
    return r;
  }
  r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  return r;
}

// The windows come from bottom to top, as the manager lists them, and the functions built on this
// one rely on that order. Minimized windows are left out because they are not viewable.
std::vector<Shown> Desktop::ShownWindows() const {
  std::vector<Shown> shown;
  if (!x_) return shown;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
  static const xcb_atom_t stacking = AtomOf(x_, "_NET_CLIENT_LIST_STACKING");
  static const xcb_atom_t netName = AtomOf(x_, "_NET_WM_NAME");
  static const xcb_atom_t utf8 = AtomOf(x_, "UTF8_STRING");
  // Lengths in this request are in units of four bytes, so up to 4096 window ids fit; the reply's
  // length is in bytes, hence the division by 4 below.
  xcb_get_property_reply_t* list =
      xcb_get_property_reply(x_, xcb_get_property(x_, 0, root, stacking, XCB_ATOM_WINDOW, 0, 4096), nullptr);
  if (!list) return shown;
  const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(list));
  const int n = xcb_get_property_value_length(list) / 4;
  for (int i = 0; i < n; ++i) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, ids[i]), nullptr);
    // A window may close between the list and this question. The reply is then null and the window
    // is passed over.
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
    if (!viewable) continue;
    Shown w;
    w.id = ids[i];
    // The title the manager shows: the UTF-8 name, else the old one.
    for (const auto& [atom, type] : {std::pair{netName, utf8}, std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_ANY)}}) {
      // When a property is missing or has another type than the one asked for, the value is empty
      // and the loop goes on to the next name.
      xcb_get_property_reply_t* t =
          xcb_get_property_reply(x_, xcb_get_property(x_, 0, ids[i], atom, type, 0, 1024), nullptr);
      if (t && xcb_get_property_value_length(t) > 0)
        w.title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(t)), xcb_get_property_value_length(t));
      free(t);
      if (!w.title.isEmpty()) break;
    }
    shown.push_back(w);
  }
  free(list);
  return shown;
}

std::vector<unsigned long> Desktop::Windows(const QString& titlePattern) const {
  std::vector<unsigned long> found;
  const QRegularExpression re(titlePattern);
  for (const Shown& w : ShownWindows())
    if (re.match(w.title).hasMatch()) found.push_back(w.id);
  return found;
}

// Looks at least once, even with a limit of 0. When several windows match, the last one is the
// topmost. 0 means that none came in time.
unsigned long Desktop::WaitWindow(const QString& titlePattern, Ms limit) const {
  const auto until = Clock::now() + limit;
  do {
    const auto w = Windows(titlePattern);
    if (!w.empty()) return w.back();
    Pause(Ms(100));
  } while (Clock::now() < until);
  return 0;
}

// True at once if no such window was ever there, so a test must first have seen the window whose
// end it waits for.
bool Desktop::WaitGone(const QString& titlePattern, Ms limit) const {
  const auto until = Clock::now() + limit;
  do {
    if (Windows(titlePattern).empty()) return true;
    Pause(Ms(100));
  } while (Clock::now() < until);
  return false;
}

WinRect Desktop::Geometry(unsigned long window) const {
  WinRect g;
  if (!x_) return g;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
  const auto w = static_cast<xcb_window_t>(window);
  xcb_get_geometry_reply_t* geo = xcb_get_geometry_reply(x_, xcb_get_geometry(x_, w), nullptr);
  // The manager puts a window inside a frame, so its own x and y count from that frame.
  // Translating its corner (0, 0) to the root gives the place on the screen, which the mouse
  // functions need.
  xcb_translate_coordinates_reply_t* at =
      xcb_translate_coordinates_reply(x_, xcb_translate_coordinates(x_, w, root, 0, 0), nullptr);
  if (geo && at) g = {at->dst_x, at->dst_y, geo->width, geo->height};
  free(geo);
  free(at);
  return g;
}

QString Desktop::FocusTitle() const {
  // Both commands go into one xdotool call, since the second takes the window that the first has
  // found.
  return Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")})
      .out.trimmed();
}

QString Desktop::ShownTitles() const {
  QStringList titles;
  for (const Shown& w : ShownWindows()) titles << QStringLiteral("\"") + w.title + QStringLiteral("\"");
  return titles.join(QStringLiteral(", "));
}

bool Desktop::Answers(unsigned long window, Ms limit) const {
  // A patch of an odd colour is laid over the middle of the window and taken
  // away again. The window's own pixels show again only once its program has
  // handled the exposure; a program that does not answer leaves the patch.
  // (The window manager's ping cannot serve: the server hands the answer to
  // the manager alone.)
  if (!x_) return false;
  // The window must be the one seen at its own middle; with another on top, that one's repainting
  // would be measured. A closed or tiny window counts as not answering.
  const WinRect g = Geometry(window);
  if (g.w < 8 || g.h < 8) return false;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x_)).data;
  constexpr uint32_t kPatch = 0xFE01FD;
  // Centres the 32-pixel patch: a window at x 100 with a width of 800 gives 100 + 400 - 16 = 484,
  // so the patch covers 484 to 515.
  const int16_t px = static_cast<int16_t>(g.x + g.w / 2 - 16), py = static_cast<int16_t>(g.y + g.h / 2 - 16);
  const xcb_window_t patch = xcb_generate_id(x_);
  // The values have to stand in the order of the mask's bits: background first, then
  // override-redirect. The 1 keeps the window manager from framing the patch or giving it the
  // focus.
  const uint32_t values[] = {kPatch, 1};
  xcb_create_window(x_, XCB_COPY_FROM_PARENT, patch, screen->root, px, py, 32, 32, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
  xcb_map_window(x_, patch);
  xcb_flush(x_);
  SyncWithServer(x_);
  xcb_destroy_window(x_, patch);
  xcb_flush(x_);
  auto patchShown = [&] {
    xcb_get_image_reply_t* img = xcb_get_image_reply(
        x_, xcb_get_image(x_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, px, py, 32, 32, ~0u), nullptr);
    // A picture that could not be taken counts as patch still there, so a failure is never
    // mistaken for an answer.
    if (!img) return true;
    const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(img));
    const int n = xcb_get_image_data_length(img) / 4;
    int left = 0;
    // The top byte of a pixel carries no colour at depth 24 and is masked off. One patch pixel
    // left is enough to go on waiting.
    for (int i = 0; i < n; ++i)
      if ((pixels[i] & 0xFFFFFF) == kPatch) ++left;
    free(img);
    return left > 0;
  };
  const auto until = Clock::now() + limit;
  do {
    if (!patchShown()) return true;
    Pause(Ms(50));
  } while (Clock::now() < until);
  return false;
}

// The --sync option waits until the window is active; the limit ends that wait if it never is. The
// result is not reported, so a caller that depends on it has to check, for instance with
// FocusTitle.
void Desktop::Activate(unsigned long window) const {
  Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)},
      Ms(3000));
}

void Desktop::MoveMouse(int x, int y) const {
  Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(x),
                                  QString::number(y)}, Ms(3000));
}

void Desktop::Click(int x, int y, int count, int button) const {
  MoveMouse(x, y);
  // Gives the program time to notice the pointer before the button goes down. With count 2 the
  // presses follow 80 ms apart, close enough for a double click.
  Pause(Ms(80));
  Run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count),
                                  QStringLiteral("--delay"), QStringLiteral("80"), QString::number(button)});
}

void Desktop::Key(const QString& keys) const {
  QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")};
  // Blanks separate the strokes: "Tab Tab Return" is three of them, while a chord such as "ctrl+s"
  // stays one. Doubled blanks add nothing.
  args += keys.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  Run(QStringLiteral("xdotool"), args);
}

void Desktop::Type(const QString& text) const {
  // At 40 ms a character, 100 characters take about 4 seconds, and the whole text has to fit into
  // Run's default limit.
  Run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

QPoint Desktop::Mouse() const {
  const ToolRun r = Run(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
  return {FieldOf(r.out, QStringLiteral("X=")), FieldOf(r.out, QStringLiteral("Y="))};
}

bool Desktop::Screenshot(const QString& pngFile, unsigned long window) const {
  // Window 0 stands for the whole screen. The shell reports only the last command of the pipe, so
  // the result is that of pnmtopng.
  const QString which = window ? QStringLiteral("-id %1").arg(window) : QStringLiteral("-root");
  return Run(QStringLiteral("sh"),
             {QStringLiteral("-c"), QStringLiteral("xwd %1 -silent | xwdtopnm 2>/dev/null | pnmtopng > \"$1\"").arg(which),
              QStringLiteral("sh"), pngFile},
             Ms(20000))
      .ok;
}

// --- the program -------------------------------------------------------------------

Program::~Program() { Stop(); }

bool Program::Start(std::string& why) {
  // Ends an earlier run first, so a test can call Start again to restart the program. The new
  // number gives this run an error file of its own, and the mark goes back to 0 with it.
  Stop();
  ++starts_;
  main_ = 0;
  const QString errors = desktop_.Home() + QStringLiteral("/ortalin-stderr-") + QString::number(starts_) +
                         QStringLiteral(".txt");
  mark_ = 0;
  process_ = std::make_unique<QProcess>();
  EndsWithTheTest(*process_);
  process_->setProcessEnvironment(desktop_.Environment());
  process_->setWorkingDirectory(desktop_.Home());
  process_->setStandardOutputFile(desktop_.Home() + QStringLiteral("/ortalin-stdout.txt"), QIODevice::Append);
  process_->setStandardErrorFile(errors);
  process_->start(ProgramPath("Ortalin"), {QStringLiteral("--data"), desktop_.DataDir()});
  if (!process_->waitForStarted(5000)) {
    why = "Ortalin could not start";
    return false;
  }
  const unsigned long version = desktop_.WaitWindow(TitlePattern(QStringLiteral(u"ﾊﾞｰｼﾞｮﾝ情報")), Ms(30000));
  if (!version) {
    why = "no version box; shown: " + desktop_.ShownTitles().toStdString() + "\n" + ErrorsSinceMark().toStdString();
    return false;
  }
  desktop_.Activate(version);
  // Closes the version box, which comes before the main menu; without this the next wait would run
  // out.
  desktop_.Key(QStringLiteral("Return"));
  main_ = desktop_.WaitWindow(TitlePattern(QStringLiteral("MainMenu")), Ms(60000));
  if (!main_) {
    why = "no main menu; shown: " + desktop_.ShownTitles().toStdString() + "\n" + ErrorsSinceMark().toStdString();
    return false;
  }
  desktop_.Activate(main_);
  return true;
}

void Program::Stop() {
  if (!process_) return;
  if (process_->state() != QProcess::NotRunning) {
    // Killed, not asked to close, so the program gets no chance to save or to put up a question.
    // Calling Stop twice does no harm, as the pointer is empty after the first time.
    process_->kill();
    process_->waitForFinished(5000);
  }
  process_.reset();
  main_ = 0;
}

bool Program::Alive() const {
  if (!process_) return false;
  process_->waitForFinished(0);  // takes notice of an end that came meanwhile
  return process_->state() != QProcess::NotRunning;
}

QString Program::EndText() const {
  // Alive also brings the process state up to date, so it has to run before the exit status is
  // read. The text is empty while the program runs and after Stop.
  if (!process_ || Alive()) return {};
  if (process_->exitStatus() == QProcess::CrashExit) return QStringLiteral("the program crashed");
  return QStringLiteral("the program ended with code %1").arg(process_->exitCode());
}

QString Program::ErrorsSinceMark() {
  QFile f(desktop_.Home() + QStringLiteral("/ortalin-stderr-") + QString::number(starts_) + QStringLiteral(".txt"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = f.readAll();
  // The mark is a byte offset, so the bytes are cut before they are decoded. Reading does not move
  // the mark; a second call gives the same text and whatever came since.
  return QString::fromUtf8(all.mid(mark_));
}

void Program::Mark() {
  QFile f(desktop_.Home() + QStringLiteral("/ortalin-stderr-") + QString::number(starts_) + QStringLiteral(".txt"));
  // What has been written so far no longer counts. The mark belongs to the current run's file
  // only.
  mark_ = static_cast<int>(f.size());
}

}  // namespace display
