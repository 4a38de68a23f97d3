/*
 * Serves the screens with message boxes, text lists, file dialogs, file and folder work, pictures,
 * help, mail and the backup program. Names and texts travel as CP932 strings and are converted
 * where the system or Qt needs them. Boxes and file dialogs end in Dialogs::ask, so a script or an
 * installed presenter decides their answer. The folders in programPaths() are shared state: the
 * program folder is filled on first use, the Cook folders by InitCookFolders. Many failures come
 * back as false or an empty string, but ForceFolder and readExisting throw.
 */
#include "foundation/basic/Pbasic.h"
#include "foundation/seams/Screens.h"

#include "foundation/basic/Dialogs.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "platform/IniFile.h"
#include "foundation/text/QtSjis.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/DayNumber.h"
#include "platform/FileIo.h"
#include "platform/NetProbe.h"
#include "platform/SettingsDir.h"
#include "platform/Shell.h"
#include "platform/State.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

#include <QCursor>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

TProgramPaths& programPaths() { return state::owned<TProgramPaths>("TProgramPaths"); }

namespace {

using Dialogs::MsgType;

// --- small helpers ---------------------------------------------------------

bool entryExists(const std::string& cp932Path) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as a
  // taken name.
  return fs::exists(fs::symlink_status(syspath::toSys(cp932Path), ec));
}

// --- messages --------------------------------------------------------------

struct TypeCaption {
  MsgType type;
  const char* caption;  // CP932
};
constexpr TypeCaption kTypeCaptions[] = {
    {MsgType::Information, "情報"},
    {MsgType::Confirmation, "確認"},
    {MsgType::Warning, "警告"},
    {MsgType::Error, "エラー"},
};

// Returns the answer code untouched. The yes/no boxes compare it with Yes, so a box that is closed
// or cancelled counts as no.
int showMessage(const std::string& msg, MsgType type, unsigned buttons, int x = -1, int y = -1) {
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Message;
  r.caption = MessageTypeCaption(type);
  r.text = msg;
  r.type = type;
  r.buttons = buttons;
  r.x = x;
  r.y = y;
  return Dialogs::ask(r).code;
}

void warnBox(const std::string& msg) { showMessage(msg, MsgType::Warning, Dialogs::BtnOk); }

// --- file dialogs ------------------------------------------------------------

// "Description|*.a;*.b|..." (CP932) -> "Description (*.a *.A *.b *.B);;..." for Qt.
// Patterns get their lower- and upper-case twins, since the old system matched names in either case.
std::string qtFilter(const std::string& oldFilter) {
  const QStringList parts = sj::toQ(oldFilter).split(QLatin1Char('|'));
  QStringList out;
  // Descriptions and patterns come in pairs; a last description without a pattern is left out.
  // "Text files|*.TXT" becomes "Text files (*.TXT *.txt)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList pats;
    for (QString p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      p = p.trimmed();
      // In Qt "*.*" would ask for a dot in the name, while the old mask meant all files.
      if (p == QLatin1String("*.*")) p = QStringLiteral("*");
      for (const QString& v : {p, p.toLower(), p.toUpper()})
        if (!pats.contains(v)) pats << v;
    }
    out << parts[i].trimmed() + QStringLiteral(" (") + pats.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return out.join(QStringLiteral(";;")).toStdString();
}

// Adds "." + ext to a chosen CP932 path whose name has no extension ("/" and
// "." are never trail bytes, so they may be looked for from the right).
std::string withDefaultExt(const std::string& path, std::string ext) {
  // Callers may pass "txt" or ".txt"; both add a single dot.
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  if (ext.empty()) return path;
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  // A dot counts only after the last slash: "/a.b/menu" still gets the extension, while
  // "/a/menu.dat" is kept as it is.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return path;
  return path + "." + ext;
}

// Asks a file dialog; the chosen path (CP932) or "" when cancelled.
std::string askFile(Dialogs::Kind kind, const std::string& start, const std::string& filter,
                    const std::string& defaultExt) {
  Dialogs::Request r = Dialogs::pathRequest(kind, start);
  r.filter = filter;
  const std::string chosen = Dialogs::answeredPath(Dialogs::ask(r));
  return chosen.empty() ? chosen : withDefaultExt(chosen, defaultExt);
}

// --- text files --------------------------------------------------------------

// Reads an existing file whole; a file that cannot be read is an I/O error.
std::string readExisting(const std::string& cp932Name) {
  std::string data;
  if (!fileio::readAll(syspath::toSys(cp932Name), data))
    throw std::runtime_error("I/O error reading " + cp932Name);
  return data;
}

bool hasLine(const StrList& list, const std::string& text) {
  for (const auto& l : list)
    if (l == text) return true;
  return false;
}

// Windows-style file mask ("*.jpg", "a?c.*") as a case-blind regular expression.
QRegularExpression maskExpression(const QString& mask) {
  // The whole name must match, hence the anchors: "*.jpg" becomes \A.*\.jpg\z, which takes "A.JPG"
  // but not "a.jpg.bak". Other characters are escaped so that a dot means only a dot.
  QString m = mask == QLatin1String("*.*") ? QStringLiteral("*") : mask;
  QString re = QStringLiteral("\\A");
  for (QChar c : m) {
    if (c == QLatin1Char('*')) re += QStringLiteral(".*");
    else if (c == QLatin1Char('?')) re += QLatin1Char('.');
    else re += QRegularExpression::escape(QString(c));
  }
  re += QStringLiteral("\\z");
  return QRegularExpression(re, QRegularExpression::CaseInsensitiveOption);
}

QStringList folderEntries(const QString& folder) {
  // Entries come sorted by name and include folders and hidden files. Leaving out "." and ".."
  // matters to FindFilesRecursive, which would otherwise enter the same folder again.
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// --- messages ------------------------------------------------------------------

std::string MessageTypeCaption(Dialogs::MsgType type) {
  for (const auto& c : kTypeCaptions)
    if (c.type == type) return c.caption;
  // A type without a row, such as Custom, takes the program's title as caption.
  return programPaths().AppTitle;
}

// A message is closed with "OK": a lone "はい" answers no question.
void ShowInfoBox(const std::string& msg) { showMessage(msg, MsgType::Information, Dialogs::BtnOk); }

void ShowWarningBox(const std::string& msg) { warnBox(msg); }

bool ShowQuestionBox(const std::string& msg) {
  return showMessage(msg, MsgType::Confirmation, Dialogs::BtnYes | Dialogs::BtnNo) == Dialogs::Yes;
}

bool ShowYesNoBox(const std::string& msg) {
  return showMessage(msg, MsgType::Information, Dialogs::BtnYes | Dialogs::BtnNo) == Dialogs::Yes;
}

int ShowConfirmAtMouse(const std::string& msg, unsigned buttons) {
  // The box opens 50 to the right of the pointer and 20 below it.
  const QPoint p = QCursor::pos() + QPoint(50, 20);
  return showMessage(msg, MsgType::Confirmation, buttons, p.x(), p.y());
}

bool ShowYesNoAtMouse(const std::string& msg) {
  return ShowConfirmAtMouse(msg, Dialogs::BtnYes | Dialogs::BtnNo) == Dialogs::Yes;
}

bool ShowYesNoCancelBox(const std::string& msg) {
  // No and Cancel both give false; a caller that must tell them apart needs the code, as
  // ShowConfirmAtMouse returns it.
  return showMessage(msg, MsgType::Confirmation, Dialogs::BtnYes | Dialogs::BtnNo | Dialogs::BtnCancel) ==
         Dialogs::Yes;
}

void ShowAbortBox(const std::string& msg) {
  ShowInfoBox(msg + "\n" + "実行を中止します。" + "\n" + " " + programPaths().AppTitle + "を再実行してください");
}

// --- text files and lists ------------------------------------------------------

bool LoadTextFile(StrList& list, const std::string& fileName) {
  // Emptied before the check, so a missing file leaves an empty list and not the old lines. A file
  // that is there but cannot be read throws instead of returning false.
  list.clear();
  if (!FileIsThere(fileName)) return false;
  // Blank lines at the end are then dropped, but the first line stays even if blank: "a", "", ""
  // becomes "a".
  list = txt::splitLines(readExisting(fileName));
  while (list.size() > 1 && txt::trimControls(list.back()).empty()) list.pop_back();
  return true;
}

int ReadTextLines(StrList& list, const std::string& fileName, int addEnd) {
  list.clear();
  if (fileName.empty() || !FileIsThere(fileName)) return 0;
  list = txt::splitLines(readExisting(fileName));
  // Counted before "END" is added: a file of three lines returns 3 while the list holds four
  // entries.
  const int n = static_cast<int>(list.size());
  if (addEnd == 1) list.push_back("END");
  return n;
}

void LoadListFile(StrList& list, const std::string& fileName) { ReadTextLines(list, fileName, 0); }

bool SaveTextFile(const StrList& list, const std::string& fileName, int numbered) {
  if (fileName.empty()) return false;
  std::string data;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The number starts at 0 and is padded to five places, so the line at index 12 begins with "
    // 12,".
    if (numbered == 1) data += txt::format("%5d,", static_cast<int>(i));
    data += list[i];
    data += "\r\n";
  }
  if (!fileio::writeAllAtomic(syspath::toSys(fileName), data)) {
    // The user is told here, so callers need no box of their own. An empty file name above fails
    // without a message.
    warnBox("File access error (" + fileName + ")");
    return false;
  }
  return true;
}

bool SaveTextFileMax(StrList& list, const std::string& fileName, int numbered, int maxLines) {
  // Shortens the caller's list too, not only the file. A limit of 0 empties it, unlike in
  // SaveListFile.
  ListTruncate(list, maxLines);
  return SaveTextFile(list, fileName, numbered);
}

bool SaveListFile(StrList& list, const std::string& fileName, int maxLines) {
  // A limit of 0 or less means no limit here.
  if (maxLines > 0 && static_cast<std::size_t>(maxLines) < list.size()) ListTruncate(list, maxLines);
  return SaveTextFile(list, fileName, 0);
}

void ListTruncate(StrList& list, int n) {
  // A negative n leaves the list whole, and a short list is not padded.
  if (n >= 0 && list.size() > static_cast<std::size_t>(n)) list.resize(static_cast<std::size_t>(n));
}

// Puts text into the list and moves index to where it landed. With insert 1 it goes behind the
// entry at index; otherwise it replaces that entry, or is appended when index points at none. If
// the user declines a duplicate, list and index stay as they were.
void ListPutConfirm(const std::string& text, StrList& list, int& index, int insert) {
  if (hasLine(list, text) && !ShowYesNoBox("このデ－タは既に登録済みです。再登録しますか？")) return;
  const int count = static_cast<int>(list.size());
  if (insert == 1) {
    // An index of -1, nothing selected, gives position 0, the front of the list; index 1 gives
    // position 2.
    const int pos = index + 1 < 0 ? 0 : index + 1;
    if (pos >= count) {
      list.push_back(text);
      index = count;
    } else {
      list.insert(list.begin() + pos, text);
      index = pos;
    }
  } else if (index >= 0 && index < count) {
    list[static_cast<std::size_t>(index)] = text;
  } else {
    list.push_back(text);
    index = count;
  }
}

void ListAddCommandConfirm(const std::string& text, StrList& list) {
  if (hasLine(list, text) && !ShowYesNoBox("この編集ｺﾏﾝﾄﾞ既に登録済みです。再登録しますか？")) return;
  list.push_back(text);
}

std::string SaveListViaDialog(const StrList& list, const std::string& fileName) {
  const std::string chosen = askFile(Dialogs::Kind::FileSave, fileName, qtFilter("Text files|*.TXT"), "txt");
  // An empty result means cancelled or not written; in the second case SaveTextFile has already
  // shown its warning.
  if (chosen.empty() || !SaveTextFile(list, chosen, 0)) return {};
  return chosen;
}

std::string LoadListViaDialog(StrList& list, const std::string& fileName, int addEnd) {
  const std::string chosen = askFile(Dialogs::Kind::FileOpen, fileName, qtFilter("Text files|*.TXT"), "txt");
  // Cancelling returns before the list is touched, so its old lines remain.
  if (chosen.empty()) return {};
  ReadTextLines(list, chosen, addEnd);
  return chosen;
}

bool PickFile(const std::string& dir, const std::string& ext, std::string& fileName, int fullPath) {
  // Here ext needs its dot, since it is put straight behind "*": ".bmp" gives the pattern "*.bmp".
  // withDefaultExt takes the dot off again before adding its own.
  const std::string chosen =
      askFile(Dialogs::Kind::FileOpen, syspath::join(dir, fileName), qtFilter("Only |*" + ext), ext);
  if (chosen.empty()) return false;
  // Replaced only after a choice; on cancel the caller keeps the name it had. With fullPath 0 the
  // folder is cut off.
  fileName = fullPath != 0 ? chosen : syspath::bareName(chosen);
  return true;
}

std::string AskSaveFileName(const std::string& dir, const std::string& filter, const std::string& defaultExt,
                            const std::string& fileName) {
  return askFile(Dialogs::Kind::FileSave, syspath::join(dir, fileName), qtFilter(filter), defaultExt);
}

std::string AskOpenFileName(const std::string& dir, const std::string& filter, const std::string& defaultExt,
                            const std::string& fileName) {
  return askFile(Dialogs::Kind::FileOpen, syspath::join(dir, fileName), qtFilter(filter), defaultExt);
}

// --- files and folders -----------------------------------------------------------

bool FileIsThere(const std::string& path) {
  std::error_code ec;
  // With the error code given, a failed lookup gives false and does not throw. Links are followed,
  // and a folder is not a file here.
  return !path.empty() && fs::is_regular_file(syspath::toSys(path), ec);
}

bool FolderIsThere(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(syspath::toSys(path), ec);
}

std::string ForceFolder(const std::string& path) {
  if (!path.empty()) {
    std::error_code ec;
    fs::create_directories(syspath::toSys(path), ec);
    // The folder's presence decides, not the error code, so one that existed before is a success.
    // An empty path goes straight to the exception.
    if (FolderIsThere(path)) return path;
  }
  throw FolderError(path);
}

std::string ExeFolderPath(const std::string& name) {
  return syspath::join(syspath::fromSys(settingsdir::programDir()), name);
}

void InitProgramFolders() {
  TProgramPaths& p = programPaths();
  p.ExeDir = syspath::fromSys(settingsdir::programDir());
  // The two drive fields hold parent folders, and WinDir holds the user's home folder.
  p.ExeDrive = syspath::parentFolder(p.ExeDir);
  p.WinDir = syspath::fromQ(QDir::homePath());
  p.WinDrive = syspath::parentFolder(p.WinDir);
}

std::string ProgFolderPath(const std::string& name) {
  // An empty ExeDir marks the paths as not yet filled, so callers need not run InitProgramFolders
  // first.
  if (programPaths().ExeDir.empty()) InitProgramFolders();
  return syspath::join(programPaths().ExeDir, name);
}

void InitCookFolders() {
  QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (docs.isEmpty()) docs = QDir::homePath() + QStringLiteral("/Documents");
  // All three folders are made before a field is set, so a FolderError leaves the shared paths
  // unchanged. The two subfolders are kept with a closing slash, CookDir without one.
  const std::string cook = ForceFolder(syspath::fromQ(docs) + "/Cook");
  const std::string txt = ForceFolder(cook + "/CookTxt") + "/";
  const std::string img = ForceFolder(cook + "/CookImg") + "/";
  TProgramPaths& p = programPaths();
  p.CookDir = cook;
  p.CookTxtDir = txt;
  p.CookImgDir = img;
}

std::string FolderOrProgramFolder(const std::string& folder, const std::string& sub) {
  std::string r = folder;
  if (r.empty()) {
    if (programPaths().ExeDir.empty()) InitProgramFolders();
    r = programPaths().ExeDir + "/";
  }
  // The folder is created only when sub is given; a folder passed alone comes back unchecked.
  if (!sub.empty()) r = ForceFolder(syspath::join(r, sub));
  return r;
}

// Tries the plain name, then numbers from 001 to 999: "menu.txt", "menu001.txt", "menu002.txt".
// Nothing is created. An empty result means that no usable name was found, so callers must test
// for it.
std::string UniqueFileName(const std::string& folder, const std::string& base, const std::string& ext,
                           int dropDigits) {
  const std::string e = (ext.empty() || ext[0] == '.') ? ext : "." + ext;
  if (!syspath::isBareName(base + e)) return {};  // it would name a file outside folder
  // Joined without adding a separator, so folder must end with one.
  std::string cand = folder + base + e;
  if (!entryExists(cand)) return cand;
  // Dropping an old number keeps names from growing: when "menu004" is taken the search starts at
  // "menu001", not at "menu004001".
  const std::string nb = dropDigits == 1 ? DropTrailingDigits(base) : base;
  for (int i = 1; i <= 999; ++i) {
    cand = folder + nb + txt::format("%.3d", i) + e;
    if (!entryExists(cand)) return cand;
  }
  return {};  // every numbered name is taken
}

std::string UniqueDatedFileName(const std::string& folder, const std::string& base, const std::string& ext) {
  return UniqueFileName(folder, base + NowDateText(6), ext, 0);
}

// Builds the prefix's first character, a year letter, a month letter and a two-digit day. Prefix
// "P" with 5 March 2024 gives year index 23, "x", then "c" and "05": "Pxc05".
std::string DateCodeBase(const std::string& prefix, int year, int month, int day) {
  // 52 letters cover 2001-2052; later years start again at "a" (the number
  // suffix of UniqueFileName keeps names apart).
  static constexpr char kYearLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const int yy = ((year % 100) + 100) % 100;
  // Adding 52 before the second remainder keeps the index from going negative: 2000 gives -1, then
  // 51, the letter "Z". 2053 gives 0, "a" again.
  const int yi = ((yy - 1) % 52 + 52) % 52;
  // Takes one whole character, which in CP932 may be two bytes; cutting at one byte could split
  // it.
  std::string base = prefix.substr(0, cp932::charLen(prefix, 0));
  base += kYearLetters[yi];
  // 96 is the code just before "a", so 1 to 12 give "a" to "l"; a month outside that range is
  // written as "a".
  base += static_cast<char>(96 + (month >= 1 && month <= 12 ? month : 1));
  return base + txt::format("%02d", day % 100);
}

std::string UniqueDateCodeFileName(const std::string& folder, const std::string& prefix, const std::string& ext) {
  // The fraction of the clock's value is the time of day; floor leaves the day number.
  const daynum::Date d = daynum::toDate(static_cast<long long>(std::floor(sysclock::now())));
  return UniqueFileName(folder, DateCodeBase(prefix, d.year, d.month, d.day), ext, 0);
}

std::string UniqueShortFileName(const std::string& folder, const std::string& base, const std::string& ext, int n) {
  std::string b = base;
  // The limit counts bytes of the base only: with n 8, a number added by UniqueFileName can make
  // it 11. An n of 0 or less sets no limit.
  if (n > 0 && b.size() > static_cast<std::size_t>(n)) b = cp932::cutBytes(b, static_cast<std::size_t>(n));
  return UniqueFileName(folder, b, ext, 0);
}

std::string DropTrailingDigits(const std::string& name) {
  const std::size_t n = name.size();
  // Exactly three digits are dropped, and something must remain before them: "menu0012" becomes
  // "menu0", while "001" stays.
  if (n > 3 && cp932::isCharStart(name, n - 3)) {
    bool digits = true;
    for (std::size_t i = n - 3; i < n; ++i) digits = digits && name[i] >= '0' && name[i] <= '9';
    if (digits) return name.substr(0, n - 3);
  }
  return name;
}

std::string ImageNameComplete(const std::string& name) {
  // A name that already has a dot is taken as complete. Otherwise a bitmap on disk is preferred,
  // and ".jpg" is the answer even if no such file exists.
  if (name.empty() || PosOfNth(".", name, 0) > 0) return name;
  if (FileIsThere(name + ".bmp")) return name + ".bmp";
  return name + ".jpg";
}

// Exchanges the files behind two names; the names themselves stay unless one side ends up without
// a file. B is parked under a temporary name, A moves to B's name, and the parked file moves to
// A's. A failed step tries to undo the earlier ones and returns false. If only one file exists it
// moves to the other name.
bool SwapFiles(std::string& a, std::string& b) {
  const std::string sa = syspath::toSys(a), sb = syspath::toSys(b);
  std::error_code ec;
  const bool aIs = FileIsThere(a), bIs = FileIsThere(b);
  // Two names of one file, for instance through a link, need no exchange.
  if (aIs && bIs && fs::equivalent(sa, sb, ec)) return true;
  if (bIs && a.empty()) return false;  // B's file would have no name to go to

  auto ren = [](const std::string& from, const std::string& to) {
    std::error_code e;
    fs::rename(from, to, e);
    return !e;
  };
  std::string tmp;
  if (bIs) {
    // A fresh name that nothing else uses; the rename below replaces the placeholder.
    std::string folder = fs::path(sb).parent_path().string();
    // The temporary name lies in B's own folder because rename cannot cross file systems; parking
    // B and putting it back stay within one.
    tmp = (folder.empty() ? std::string(".") : folder) + "/swapimgXXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    ::close(fd);
    // From here B's content exists only under tmp, so later failures must rename it back.
    if (!ren(sb, tmp)) {
      ::unlink(tmp.c_str());
      return false;
    }
  }
  if (aIs && !ren(sa, sb)) {
    if (bIs) ren(tmp, sb);
    return false;
  }
  if (bIs && !ren(tmp, sa)) {
    // The order matters: A leaves B's name first, as putting B back before that would overwrite
    // A's only copy.
    if (aIs) ren(sb, sa);
    ren(tmp, sb);
    return false;
  }
  // A name is cleared when nothing was moved to it: if only A existed, its file is now under b and
  // a becomes empty. With neither file both are cleared and the result is true.
  if (!aIs) b.clear();
  if (!bIs) a.clear();
  return true;
}

int ListFilesByMasks(StrList& list, const std::string& folder, const std::string& namePart, int fullPath,
                     const StrList& masks) {
  list.clear();
  // The folder is read once and gone through for each mask, so results are grouped by mask, and an
  // entry that fits two masks, say "*.jpg" and "*.*", is listed twice.
  const QStringList entries = folderEntries(syspath::toQ(folder));
  for (const auto& mask : masks) {
    const QRegularExpression re = maskExpression(sj::toQ(mask));
    for (const QString& e : entries) {
      if (!re.match(e).hasMatch()) continue;
      const std::string name = syspath::fromQ(e);
      if (!namePart.empty() && PosOfNth(namePart, name, 0) == 0) continue;
      list.push_back(fullPath == 1 ? syspath::join(folder, name) : name);
    }
  }
  return static_cast<int>(list.size());
}

void FindFilesRecursive(const std::string& folder, unsigned attrMask, StrList& list, int plainToo, int recurse,
                        int dirSlash, int spare, int fullPath) {
  std::string f = folder;
  // The paths below are built by appending names, so the closing slash must be there.
  if (!syspath::endsWithSeparator(f)) f += "/";
  const QString qf = syspath::toQ(f);
  for (const QString& e : folderEntries(qf)) {
    const QFileInfo fi(qf + e);
    const bool isDir = fi.isDir();
    unsigned attrs = isDir ? faDirectory : faArchive;
    // The old attribute bits are imitated: a leading dot stands for hidden, and an entry the user
    // cannot write to for read-only.
    if (e.startsWith(QLatin1Char('.'))) attrs |= faHidden;
    if (!fi.isWritable()) attrs |= faReadOnly;
    const std::string name = syspath::fromQ(e);
    const std::string path = f + name + (isDir && dirSlash ? "/" : "");
    const bool qualifies = (attrs & attrMask) != 0 || (attrs == 0 && plainToo);
    // Results are appended and the list is not cleared, so callers empty it first if they want
    // only new ones. A folder comes before its contents, and only when recurse is 1.
    if (qualifies && (!isDir || recurse == 1)) list.push_back(fullPath == 1 ? path : name);
    // Linked folders are listed but not entered, so a link to a parent cannot loop.
    if (isDir && recurse == 1 && !fi.isSymLink())
      FindFilesRecursive(f + name, attrMask, list, plainToo, 1, 1, spare, fullPath);
  }
}

bool CopyFileIfExists(const std::string& source, const std::string& target) {
  // A missing source counts as done, so optional files can be copied without a check by the
  // caller.
  if (!FileIsThere(source)) return true;
  return shell::copyFile(syspath::toSys(source), syspath::toSys(target), true);
}

bool ShellCopyFolder(const std::string& source, const std::string& target) {
  std::string err;
  try {
    // Made first because only the contents of source are copied, and they need a folder to go
    // into.
    ForceFolder(target);
  } catch (const std::exception& e) {
    warnBox(std::string("フォルダをコピーできません。\n") + e.what());
    return false;
  }
  if (!shell::copyContents(syspath::toSys(source), syspath::toSys(target), &err)) {
    warnBox("フォルダをコピーできません。\n" + syspath::fromSys(err));
    return false;
  }
  return true;
}

bool ShellDeleteFolder(const std::string& path) {
  const std::string sys = syspath::toSys(path);
  // Tested before the disk is touched; a refused folder is neither created nor moved.
  if (shell::isProtected(sys)) {
    warnBox("このフォルダは削除できません。\n" + path);
    return false;
  }
  std::string err;
  try {
    // Creates a missing folder first, so that the removal below has something to work on and does
    // not fail for want of it.
    ForceFolder(path);
  } catch (const std::exception& e) {
    warnBox(std::string("フォルダを削除できません。\n") + e.what());
    return false;
  }
  if (!shell::trash(sys, &err)) {
    warnBox("フォルダを削除できません。\n" + syspath::fromSys(err));
    return false;
  }
  return true;
}

// --- other services ----------------------------------------------------------------

bool SavePictureAsJpeg(const std::string& source, const std::string& target) {
  QImage img;
  try {
    // LoadPicture throws on a file it cannot read; here that becomes the same false as a file that
    // is no picture.
    if (!LoadPicture(img, source)) return false;
  } catch (const std::exception&) {
    return false;
  }
  // A JPEG has no transparency: a see-through part becomes white.
  QImage flat(img.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  {
    // The inner block ends the painter before the image is saved; a picture should not be used
    // elsewhere while it is being painted on.
    QPainter p(&flat);
    p.drawImage(0, 0, img);
  }
  return flat.save(syspath::toQ(target), "JPG", 90);
}

bool LoadPicture(QImage& image, const std::string& fileName) {
  // Emptied at once, so each failure leaves a null image and not the previous picture.
  image = QImage();
  if (!FileIsThere(fileName)) return false;
  QImageReader reader(syspath::toQ(fileName));
  // The content decides the format, so a JPEG stored under a ".bmp" name still loads.
  reader.setDecideFormatFromContent(true);
  QImage img = reader.read();
  if (img.isNull()) {
    // Not a picture: an empty image. The file not being readable is an error.
    if (reader.error() == QImageReader::FileNotFoundError || reader.error() == QImageReader::DeviceError)
      throw std::runtime_error("I/O error reading " + fileName);
    return false;
  }
  image = std::move(img);
  return true;
}


// Looks the keyword up in lines of the form "keyword=page" and returns the page's full path. The
// first line with the keyword settles it: if its page is missing or not a bare name, later lines
// are not tried and the contents page is used. Without that page too the result is empty.
std::string HelpPageOf(const std::string& keyword) {
  const std::string dir = cp932::fromUtf8(settingsdir::file("help"));
  StrList keys;
  try {
    LoadTextFile(keys, syspath::join(dir, "HelpKeys.txt"));
  } catch (const std::exception&) {
    keys.clear();  // an unreadable list: the contents page
  }
  for (const std::string& line : keys) {
    const auto eq = line.find('=');
    if (eq == std::string::npos || txt::trimControls(std::string_view(line).substr(0, eq)) != keyword) continue;
    const std::string page(txt::trimControls(std::string_view(line).substr(eq + 1)));
    if (syspath::isBareName(page) && FileIsThere(syspath::join(dir, page))) return syspath::join(dir, page);
    break;
  }
  const std::string contents = syspath::join(dir, "index.html");
  return FileIsThere(contents) ? contents : std::string();
}

bool ShowHelpKey(const std::string& keyword) {
  const std::string page = HelpPageOf(keyword);
  if (page.empty()) return false;
  // A help screen of the program goes first; without one the page is opened as a file link.
  if (screens::helpPage.installed()) return screens::helpPage(page);
  const QUrl url = QUrl::fromLocalFile(syspath::toQ(page));
  return child::openLink(url.toString(QUrl::FullyEncoded).toStdString());
}

std::string MailToUrl(const std::string& address, const std::string& subject, const std::string& body) {
  // Percent-encoding keeps the parts of the link apart: the subject "A & B" becomes "A%20%26%20B",
  // so its "&" cannot start a new field.
  auto enc = [](const std::string& s, const QByteArray& keep = {}) {
    return QUrl::toPercentEncoding(sj::toQ(s), keep).toStdString();
  };
  // "@" and "," stay readable in the address (several addresses are separated by commas).
  return "mailto:" + enc(address, "@,") + "?subject=" + enc(subject) + "&body=" + enc(body);
}

bool SendMailTo(const std::string& address, const std::string& subject, const std::string& body) {
  return child::openLink(MailToUrl(address, subject, body));
}

bool TryInternetConnect() { return netprobe::systemSaysOnline(); }

child::Result RunAndWait(const std::string& program, const StrList& args) {
  std::vector<std::string> a;
  a.reserve(args.size());
  // Arguments are handed over as UTF-8, so a program that expects CP932 would misread Japanese
  // text.
  for (const auto& s : args) a.push_back(cp932::toUtf8(s));
  return child::run(syspath::toSys(program), a);
}

namespace {
constexpr char kBackupProgram[] = "Savrel.EXE";
constexpr char kRestoredSection[] = "書き戻した";
constexpr char kRestoredKey[] = "KakiModosiF";
}  // namespace

bool BackupProgramRestored() { return OtherIniReadBool(kBackupProgram, kRestoredSection, kRestoredKey); }

void BackupProgramRestoredForget() { ini::write(IniFilePathOf(kBackupProgram), kRestoredSection, kRestoredKey, "0"); }

bool RunBackupProgram(child::Result* result) {
  // The flag is the backup program's answer to this run only: clear what an
  // earlier run left, so a run that restores nothing is not taken for a restore.
  BackupProgramRestoredForget();
  const child::Result r = RunAndWait(kBackupProgram);
  // Filled before the check below, so the caller can look at the run even when the function
  // returns false.
  if (result) *result = r;
  // A program that never ran restored nothing, whatever an earlier run left in its file.
  if (!r.started) return false;
  return BackupProgramRestored();
}
