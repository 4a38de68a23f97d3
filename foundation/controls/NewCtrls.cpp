#include "foundation/controls/NewCtrls.h"

#include "foundation/basic/PbasicGui.h"
#include "foundation/settings/PIni.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QProgressDialog>
#include <QScreen>
#include <QWidget>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fnmatch.h>
#include <memory>
#include <optional>
#include <system_error>

#include "foundation/basic/Dialogs.h"
#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"

// --- window placement --------------------------------------------------------

namespace {

// Placements are kept in the program's settings file, in the section named
// by the component's key, one value a form: the eleven fields of the record
// as decimal numbers joined by commas.
std::optional<QByteArray> readRecord(const QString& key, const QString& valueName) {
  const std::string text = IniReadStr(sj::fromQ(key), sj::fromQ(valueName), "");
  if (text.empty()) return std::nullopt;
  QByteArray b;
  for (const QString& field : sj::toQ(text).split(QLatin1Char(','))) {
    bool ok = false;
    const qint32 v = field.trimmed().toInt(&ok);
    if (!ok) return QByteArray();
    char bytes[4];
    qToLittleEndian<qint32>(v, bytes);
    b.append(bytes, 4);
  }
  return b;
}

// The window placement record: eleven little-endian 32-bit fields.
enum PlacementField {
  pLength, pFlags, pShowCmd, pMinX, pMinY, pMaxX, pMaxY, pLeft, pTop, pRight, pBottom, pCount
};
constexpr qint32 kPlacementBytes = pCount * 4;  // 44
constexpr qint32 kRestoreToMaximized = 2;        // flag: a minimised window comes back maximised
constexpr qint32 kShowNormal = 1, kShowMinimized = 2, kShowMaximized = 3;
constexpr qint32 kShowMinimize = 6, kShowMinNoActive = 7;

using Placement = std::array<qint32, pCount>;

std::string placementText(const Placement& p) {
  std::string text;
  for (int i = 0; i < pCount; ++i) text += (i ? "," : "") + std::to_string(p[i]);
  return text;
}

std::optional<Placement> unpackPlacement(const QByteArray& b) {
  if (b.size() != kPlacementBytes) return std::nullopt;
  Placement p{};
  for (int i = 0; i < pCount; ++i) p[i] = qFromLittleEndian<qint32>(b.constData() + 4 * i);
  if (p[pLength] != kPlacementBytes) return std::nullopt;
  return p;
}

// A place is kept whole on a screen: the one that shows most of it, else the
// primary screen (a place saved on a monitor that is gone, or on a larger
// screen). The size is cut to the screen's free area and the window moved in
// until it lies inside, leaving room for the frame of the window manager when
// it is known (from the form, else from a window shown beside it).
QRect onSomeScreen(const QRect& r, const QWidget* form) {
  const QScreen* best = nullptr;
  qint64 shown = 0;
  for (const QScreen* s : QGuiApplication::screens()) {
    const QRect both = s->availableGeometry().intersected(r);
    const qint64 area = both.isEmpty() ? 0 : qint64(both.width()) * both.height();
    if (area > shown) best = s, shown = area;
  }
  if (!best) best = QGuiApplication::primaryScreen();
  if (!best) return r;
  QMargins frame;
  auto marginsOf = [](const QWidget* w) {
    const QRect g = w->geometry(), f = w->frameGeometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
  };
  if (form->isVisible()) frame = marginsOf(form);
  else
    for (const QWidget* w : QApplication::topLevelWidgets())
      if (w != form && w->isVisible() && !w->isFullScreen()) {
        frame = marginsOf(w);
        break;
      }
  QRect area = best->availableGeometry();
  if (area.width() > frame.left() + frame.right() + 100 && area.height() > frame.top() + frame.bottom() + 100)
    area = area.marginsRemoved(frame);
  const QSize size = r.size().boundedTo(area.size());
  const int x = std::clamp(r.left(), area.left(), area.left() + area.width() - size.width());
  const int y = std::clamp(r.top(), area.top(), area.top() + area.height() - size.height());
  return QRect(QPoint(x, y), size);
}

QObject* formOwner(QObject* owner) {
  auto* w = qobject_cast<QWidget*>(owner);
  if (!w || !w->isWindow()) throw EWinPlaceError("WinPlace: Owner must be a form");
  return owner;
}

}  // namespace

TWinPlace::TWinPlace(QObject* owner, const QString& name) : QObject(formOwner(owner)) { setObjectName(name); }

QString TWinPlace::KeyName() const { return key_; }

void TWinPlace::setKeyName(const QString& key) { key_ = key; }

QWidget* TWinPlace::form() const { return static_cast<QWidget*>(parent()); }

QString TWinPlace::ValueName() const { return form()->objectName() + objectName(); }

bool TWinPlace::Restore() {
  if (key_.isEmpty()) return false;
  const auto record = readRecord(key_, ValueName());
  if (!record) return false;
  const auto p = unpackPlacement(*record);
  if (!p) return false;
  const qint64 width = qint64((*p)[pRight]) - (*p)[pLeft], height = qint64((*p)[pBottom]) - (*p)[pTop];
  if (width <= 0 || height <= 0 || width > QWIDGETSIZE_MAX || height > QWIDGETSIZE_MAX) return false;
  const QRect saved((*p)[pLeft], (*p)[pTop], int(width), int(height));

  QWidget* f = form();
  // A form that is not shown yet is not shown by the restore; its maximised
  // state takes effect when the program shows it. A form never comes back
  // minimised: it would start out of sight.
  const qint32 show = (*p)[pShowCmd];
  const bool minimised = show == kShowMinimized || show == kShowMinimize || show == kShowMinNoActive;
  const bool maximised = show == kShowMaximized || (minimised && ((*p)[pFlags] & kRestoreToMaximized));
  const Qt::WindowStates others =
      f->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
  f->setWindowState(others);
  f->setGeometry(onSomeScreen(saved, f));
  if (maximised) f->setWindowState(others | Qt::WindowMaximized);
  return true;
}

bool TWinPlace::Save() {
  if (key_.isEmpty()) return false;
  const QWidget* f = form();
  QRect r = f->normalGeometry();
  if (!r.isValid()) r = f->geometry();
  const Qt::WindowStates st = f->windowState();
  Placement p{};
  p[pLength] = kPlacementBytes;
  p[pFlags] = (st & Qt::WindowMinimized) && (st & Qt::WindowMaximized) ? kRestoreToMaximized : 0;
  p[pShowCmd] = (st & Qt::WindowMinimized) ? kShowMinimized : (st & Qt::WindowMaximized) ? kShowMaximized : kShowNormal;
  p[pMinX] = p[pMinY] = p[pMaxX] = p[pMaxY] = -1;
  p[pLeft] = r.left();
  p[pTop] = r.top();
  p[pRight] = r.left() + r.width();
  p[pBottom] = r.top() + r.height();
  // Where the form stood is where it opens next: a dialog that opens again
  // is not placed anew (centred over its owner) by the toolkit.
  form()->setAttribute(Qt::WA_Moved);
  return IniWriteStr(sj::fromQ(key_), sj::fromQ(ValueName()), placementText(p));
}

// --- shell file operation ----------------------------------------------------

namespace {

namespace fs = std::filesystem;

std::string shown(const fs::path& p) { return cp932::fromUtf8(p.string()); }

std::string quoted(const fs::path& p) { return "「" + shown(p) + "」"; }

const char* operationName(int op) {
  switch (op) {
    case FO_MOVE: return "移動";
    case FO_COPY: return "コピー";
    case FO_DELETE: return "削除";
    case FO_RENAME: return "名前の変更";
    default: return "ファイル操作";
  }
}

// "a.txt" -> "a (2).txt", "a (3).txt", ... : the first name not taken.
fs::path freeName(const fs::path& target) {
  const fs::path dir = target.parent_path();
  const std::string stem = target.stem().string();
  const std::string ext = target.extension().string();
  std::error_code ec;
  for (int n = 2;; ++n) {
    fs::path p = dir / (stem + " (" + std::to_string(n) + ")" + ext);
    if (!fs::exists(fs::symlink_status(p, ec))) return p;
  }
}

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

bool isRealDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(p, ec));
}

// The last part of a path; "dir/" counts as "dir".
fs::path lastPart(fs::path p) {
  if (!p.has_filename()) p = p.parent_path();
  return p.filename();
}

bool hasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// One run of Execute: the options, the questions, the progress, the outcome.
class FileOpRun {
 public:
  FileOpRun(int op, TFileOpFlags options, const std::string& title) : op_(op), opt_(options), title_(title) {}

  void run(const std::vector<std::string>& from, const std::vector<std::string>& to);

  bool aborted = false;
  bool failed = false;
  std::string error;

 private:
  struct Source {
    fs::path path;
    bool wild;
  };
  struct Job {
    fs::path src, target;
  };

  bool has(TFileOpFlag f) const { return opt_.testFlag(f); }
  bool stopped() const { return stop_ || failed; }
  bool confirmations() const { return !has(fofNoConfirmation); }

  void fail(const std::string& text, const std::error_code& ec = {});
  int ask(const std::string& text, unsigned buttons);
  bool expand(const std::string& item, std::vector<Source>& out);
  bool ensureFolder(const fs::path& dir);
  std::optional<fs::path> resolve(const fs::path& src, fs::path target, bool isDir, bool& merge);
  void transfer(const fs::path& src, const fs::path& target);
  bool copyFile(const fs::path& src, const fs::path& target);
  void startProgress(int count);
  void tick(int done, const fs::path& item);

  void copyOrMove(const std::vector<std::string>& from, const std::vector<std::string>& to);
  void remove(const std::vector<std::string>& from);
  void rename(const std::vector<std::string>& from, const std::vector<std::string>& to);

  int op_;
  TFileOpFlags opt_;
  std::string title_;
  bool stop_ = false;
  std::unique_ptr<QProgressDialog> progress_;
};

void FileOpRun::fail(const std::string& text, const std::error_code& ec) {
  failed = true;
  error = text;
  if (ec) error += "\r\n(" + ec.message() + ")";
  if (has(fofNoErrorUI)) return;
  Dialogs::Request r;
  r.name = "TFileOperation";
  r.caption = title_.empty() ? std::string(operationName(op_)) : title_;
  r.text = error;
  r.type = Dialogs::MsgType::Error;
  r.buttons = Dialogs::BtnOk;
  Dialogs::ask(r);
}

int FileOpRun::ask(const std::string& text, unsigned buttons) {
  Dialogs::Request r;
  r.name = "TFileOperation";
  r.caption = title_.empty() ? std::string(operationName(op_)) : title_;
  r.text = text;
  r.type = Dialogs::MsgType::Confirmation;
  r.buttons = buttons;
  return Dialogs::ask(r).code;
}

bool FileOpRun::expand(const std::string& item, std::vector<Source>& out) {
  const std::string utf8 = cp932::toUtf8(item);
  if (utf8.empty()) {
    fail("ファイル名がありません。");
    return false;
  }
  const fs::path path(utf8);
  const std::string name = path.filename().string();
  if (!hasWildcard(name)) {
    if (!present(path)) {
      fail(quoted(path) + "が見つかりません。");
      return false;
    }
    out.push_back({path, false});
    return true;
  }
  const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  if (!isRealDir(dir)) {
    fail(quoted(dir) + "が見つかりません。");
    return false;
  }
  // "*.*" means every name, also one without an extension.
  const std::string pattern = name == "*.*" ? std::string("*") : name;
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (fnmatch(pattern.c_str(), entry.c_str(), FNM_CASEFOLD) != 0) continue;
    if (has(fofFilesOnly) && isRealDir(it->path())) continue;
    found.push_back(it->path());
  }
  if (ec) {
    fail(quoted(dir) + "を読めません。", ec);
    return false;
  }
  std::sort(found.begin(), found.end());
  for (const fs::path& p : found) out.push_back({p, true});
  return true;
}

bool FileOpRun::ensureFolder(const fs::path& dir) {
  if (dir.empty() || isRealDir(dir)) return true;
  if (present(dir)) {
    fail(quoted(dir) + "はフォルダではありません。");
    return false;
  }
  if (confirmations() && !has(fofNoConfirmMkdir) &&
      ask("フォルダ" + quoted(dir) + "はありません。\r\n作成しますか？", Dialogs::BtnYes | Dialogs::BtnNo) !=
          Dialogs::Yes) {
    aborted = stop_ = true;
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    fail("フォルダ" + quoted(dir) + "を作成できません。", ec);
    return false;
  }
  return true;
}

// Settles where src goes when target is taken: a new name, a merge of two
// folders, replacing the file, or nothing (declined, cancelled or failed).
std::optional<fs::path> FileOpRun::resolve(const fs::path& src, fs::path target, bool isDir, bool& merge) {
  merge = false;
  if (!present(target)) return target;
  std::error_code ec;
  if (fs::equivalent(src, target, ec)) {
    if (op_ == FO_COPY && has(fofRenameOnCollision)) return freeName(target);
    fail(quoted(src) + "は" + operationName(op_) + "先と同じです。");
    return std::nullopt;
  }
  if (has(fofRenameOnCollision)) return freeName(target);
  if (isDir != isRealDir(target)) {
    fail(quoted(target) + "を置き換えられません。");
    return std::nullopt;
  }
  if (isDir) {
    merge = true;  // the folders' contents meet; the files decide one by one
    return target;
  }
  if (!confirmations()) return target;
  switch (ask(quoted(target) + "は既にあります。\r\n置き換えますか？",
              Dialogs::BtnYes | Dialogs::BtnNo | Dialogs::BtnCancel)) {
    case Dialogs::Yes: return target;
    case Dialogs::No: aborted = true; return std::nullopt;
    default: aborted = stop_ = true; return std::nullopt;
  }
}

// The copy goes to a temporary name beside the target first, so a failed copy
// never leaves a half-written file in the target's place.
bool FileOpRun::copyFile(const fs::path& src, const fs::path& target) {
  std::error_code ec;
  fs::path part = target;
  part += ".~part";
  if (present(part)) part = freeName(part);
  if (fs::is_symlink(fs::symlink_status(src, ec))) fs::copy_symlink(src, part, ec);
  else fs::copy_file(src, part, fs::copy_options::overwrite_existing, ec);
  if (!ec) {
    std::error_code timeEc;  // the time is nice to keep, not worth failing for
    const auto t = fs::last_write_time(src, timeEc);
    if (!timeEc && !fs::is_symlink(fs::symlink_status(part, timeEc))) fs::last_write_time(part, t, timeEc);
    fs::rename(part, target, ec);
  }
  if (ec) {
    std::error_code ignored;
    fs::remove(part, ignored);
    fail(quoted(src) + "を" + quoted(target) + "にコピーできません。", ec);
    return false;
  }
  return true;
}

void FileOpRun::transfer(const fs::path& src, const fs::path& wanted) {
  if (stopped()) return;
  const bool isDir = isRealDir(src);
  bool merge = false;
  const auto target = resolve(src, wanted, isDir, merge);
  if (!target) return;
  std::error_code ec;

  if (op_ == FO_MOVE && !merge) {
    fs::rename(src, *target, ec);
    if (!ec) return;
    if (ec != std::errc::cross_device_link) {
      fail(quoted(src) + "を" + quoted(*target) + "に移動できません。", ec);
      return;
    }
    ec.clear();  // another file system: copy, then remove the source
  }

  if (!isDir) {
    if (copyFile(src, *target) && op_ == FO_MOVE) {
      fs::remove(src, ec);
      if (ec) fail(quoted(src) + "を削除できません。", ec);
    }
    return;
  }

  const fs::path srcFull = fs::weakly_canonical(src, ec);
  const fs::path targetFull = fs::weakly_canonical(*target, ec);
  const auto rel = targetFull.lexically_relative(srcFull);
  if (!rel.empty() && *rel.begin() != "..") {
    fail(quoted(src) + "をその中のフォルダに" + operationName(op_) + "できません。");
    return;
  }
  if (!merge) {
    fs::create_directory(*target, ec);
    if (ec) {
      fail("フォルダ" + quoted(*target) + "を作成できません。", ec);
      return;
    }
  }
  std::vector<fs::path> children;
  for (fs::directory_iterator it(src, ec), end; !ec && it != end; it.increment(ec)) children.push_back(it->path());
  if (ec) {
    fail(quoted(src) + "を読めません。", ec);
    return;
  }
  std::sort(children.begin(), children.end());
  for (const fs::path& c : children) {
    transfer(c, *target / c.filename());
    if (stopped()) return;
  }
  if (op_ == FO_MOVE) fs::remove(src, ec);  // stays when something in it was declined
}

void FileOpRun::startProgress(int count) {
  if (has(fofSilent) || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  progress_ = std::make_unique<QProgressDialog>(DialogOwner());
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setWindowTitle(sj::toQ(has(fofSimpleProgress) ? title_ : std::string(operationName(op_))));
  progress_->setCancelButtonText(QStringLiteral(u"キャンセル"));
  progress_->setRange(0, count);
  progress_->setValue(0);
}

void FileOpRun::tick(int done, const fs::path& item) {
  if (!progress_) return;
  if (!has(fofSimpleProgress)) progress_->setLabelText(sj::toQ(shown(item.filename())));
  progress_->setValue(done);
  if (progress_->wasCanceled()) aborted = stop_ = true;
}

void FileOpRun::copyOrMove(const std::vector<std::string>& from, const std::vector<std::string>& to) {
  const bool multi = has(fofMultiDestFiles);
  if (to.empty() || to.front().empty()) {
    fail(std::string(operationName(op_)) + "先がありません。");
    return;
  }
  if (multi && to.size() != from.size()) {
    fail(std::string(operationName(op_)) + "先の数が元の数と合いません。");
    return;
  }
  std::vector<std::vector<Source>> sources(from.size());
  std::size_t total = 0;
  bool anyWild = false;
  for (std::size_t i = 0; i < from.size(); ++i) {
    if (!expand(from[i], sources[i])) return;
    total += sources[i].size();
    for (const Source& s : sources[i]) anyWild = anyWild || s.wild;
  }

  std::vector<Job> jobs;
  for (std::size_t i = 0; i < from.size(); ++i) {
    const fs::path dest(cp932::toUtf8(multi ? to[i] : to.front()));
    const bool wild = hasWildcard(fs::path(cp932::toUtf8(from[i])).filename().string());
    const bool intoFolder = multi ? wild || isRealDir(dest) : total > 1 || from.size() > 1 || anyWild || isRealDir(dest);
    if (!ensureFolder(intoFolder ? dest : dest.parent_path())) return;
    for (const Source& s : sources[i]) jobs.push_back({s.path, intoFolder ? dest / lastPart(s.path) : dest});
  }

  startProgress(static_cast<int>(jobs.size()));
  for (std::size_t i = 0; i < jobs.size() && !stopped(); ++i) {
    tick(static_cast<int>(i), jobs[i].src);
    if (!stopped()) transfer(jobs[i].src, jobs[i].target);
  }
  if (!stopped()) tick(static_cast<int>(jobs.size()), {});
}

void FileOpRun::remove(const std::vector<std::string>& from) {
  std::vector<Source> items;
  for (const std::string& f : from)
    if (!expand(f, items)) return;
  if (items.empty()) return;
  if (confirmations()) {
    const std::string what = items.size() == 1 ? quoted(items.front().path) + "を"
                                               : std::to_string(items.size()) + " 個の項目を";
    const std::string how = has(fofAllowUndo) ? "ごみ箱に移しますか？" : "完全に削除しますか？";
    if (ask(what + how, Dialogs::BtnYes | Dialogs::BtnNo) != Dialogs::Yes) {
      aborted = true;
      return;
    }
  }
  startProgress(static_cast<int>(items.size()));
  for (std::size_t i = 0; i < items.size() && !stopped(); ++i) {
    const fs::path& p = items[i].path;
    tick(static_cast<int>(i), p);
    if (stopped()) return;
    std::string why;
    if (has(fofAllowUndo)) {
      if (!shell::trash(p.string(), &why)) fail(quoted(p) + "をごみ箱に移せません。\r\n(" + cp932::fromUtf8(why) + ")");
    } else if (!shell::removeTree(p.string(), &why)) {
      fail(quoted(p) + "を削除できません。\r\n(" + cp932::fromUtf8(why) + ")");
    }
  }
  if (!stopped()) tick(static_cast<int>(items.size()), {});
}

void FileOpRun::rename(const std::vector<std::string>& from, const std::vector<std::string>& to) {
  if (from.size() != to.size()) {
    fail("新しい名前の数が元の数と合いません。");
    return;
  }
  for (std::size_t i = 0; i < from.size() && !stopped(); ++i) {
    const fs::path src(cp932::toUtf8(from[i]));
    fs::path target(cp932::toUtf8(to[i]));
    if (!present(src)) {
      fail(quoted(src) + "が見つかりません。");
      return;
    }
    if (target.empty()) {
      fail("新しい名前がありません。");
      return;
    }
    if (!target.has_parent_path()) target = src.parent_path() / target;  // a bare name stays in its folder
    if (present(target)) {
      fail(quoted(target) + "は既にあります。");
      return;
    }
    std::error_code ec;
    fs::rename(src, target, ec);
    if (ec) fail(quoted(src) + "の名前を変更できません。", ec);
  }
}

void FileOpRun::run(const std::vector<std::string>& from, const std::vector<std::string>& to) {
  switch (op_) {
    case FO_MOVE:
    case FO_COPY: copyOrMove(from, to); break;
    case FO_DELETE: remove(from); break;
    case FO_RENAME: rename(from, to); break;
    default: fail("この操作はできません。"); break;
  }
}

}  // namespace

TFileOperation::TFileOperation(QObject* owner) : QObject(owner) {}

bool TFileOperation::Execute(int Operation, const std::vector<std::string>& From, const std::vector<std::string>& To) {
  FileOpRun run(Operation, options_, title_);
  run.run(From, To);
  aborted_ = run.aborted;
  failed_ = run.failed;
  errorText_ = run.error;
  return aborted_ || failed_;
}

// --- IME reading -------------------------------------------------------------

namespace {

bool isKana(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x3041 && u <= 0x309F)    // hiragana, voiced marks
         || (u >= 0x30A0 && u <= 0x30FF)  // katakana, middle dot, long vowel
         || (u >= 0xFF65 && u <= 0xFF9F); // half-width katakana
}

bool allKana(const QString& s) { return !s.isEmpty() && std::all_of(s.begin(), s.end(), isKana); }

// A Latin letter, half- or full-width: romaji the input method has not
// turned into kana yet.
bool isRomaji(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= 0xFF21 && u <= 0xFF3A) ||
         (u >= 0xFF41 && u <= 0xFF5A);
}

bool isLetterN(QChar c) {
  const char16_t u = c.unicode();
  return u == u'n' || u == u'N' || u == 0xFF4E || u == 0xFF2E;
}

// The syllabic n in the script of the kana before it.
QChar syllabicNAfter(QChar kana) {
  const char16_t u = kana.unicode();
  if (u >= 0xFF65 && u <= 0xFF9F) return QChar(0xFF9D);  // ﾝ
  if (u >= 0x30A0 && u <= 0x30FF) return QChar(0x30F3);  // ン
  return QChar(0x3093);                                  // ん
}

// What a pre-edit says the user meant to read: its kana, with a trailing
// "n" or "nn" not yet turned into ん read as ん and any other romaji at its
// end left out. Empty when it does not begin with kana, or holds anything
// but kana followed by romaji (a conversion in progress).
QString readingOfPreedit(const QString& pre) {
  qsizetype kanaEnd = 0;
  while (kanaEnd < pre.size() && isKana(pre[kanaEnd])) ++kanaEnd;
  if (kanaEnd == 0) return {};
  const QString tail = pre.mid(kanaEnd);
  if (!std::all_of(tail.begin(), tail.end(), isRomaji)) return {};
  QString reading = pre.left(kanaEnd);
  if (!tail.isEmpty() && tail.size() <= 2 && std::all_of(tail.begin(), tail.end(), isLetterN))
    reading += syllabicNAfter(reading.back());
  return reading;
}

}  // namespace

TCompoString::TCompoString(QObject* owner) : QObject(owner) {}

TCompoString::~TCompoString() {
  if (control_) control_->removeEventFilter(this);
}

QWidget* TCompoString::Control() const { return control_; }

void TCompoString::setControl(QWidget* control) {
  if (control_ == control) return;
  if (control_) control_->removeEventFilter(this);
  control_ = control;
  reading_.clear();
  if (control_) control_->installEventFilter(this);
}

bool TCompoString::eventFilter(QObject* watched, QEvent* event) {
  if (watched == control_ && event->type() == QEvent::InputMethod) {
    const auto* im = static_cast<const QInputMethodEvent*>(event);
    if (!im->commitString().isEmpty()) {
      const QString reading = !reading_.isEmpty() ? reading_ : allKana(im->commitString()) ? im->commitString()
                                                                                            : QString();
      reading_.clear();
      if (!reading.isEmpty() && OnCompositionStr) OnCompositionStr(this, sj::fromQ(reading));
    }
    // A new composition may start in the same event that ends the last one.
    const QString& pre = im->preeditString();
    if (pre.isEmpty()) {
      if (im->commitString().isEmpty()) reading_.clear();  // the composition was dropped
    } else if (const QString reading = readingOfPreedit(pre); !reading.isEmpty()) {
      reading_ = reading;
    }
  }
  return QObject::eventFilter(watched, event);
}
