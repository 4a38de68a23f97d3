#include "savrel/SavrelWork.h"

#include "foundation/basic/RestorePlan.h"
#include "foundation/settings/AccessCode.h"
#include "foundation/settings/PIni.h"
#include "platform/DayNumber.h"
#include "platform/FileIo.h"
#include "platform/Shell.h"
#include "platform/SysPath.h"
#include "platform/db/AliasRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Snapshot.h"

#include <QDir>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSameFolder = "同じディレクトリへはコピー・移動はできません";
constexpr const char* kBadName =
    "ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-名が正しくありません。\n"
    "空の名前、「.」「..」、区切りの記号（/ \\ :）を含む名前は使えません。";
constexpr const char* kLongName =
    "ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-名が長すぎます。\n"
    "もっと短い名前にしてください（漢字・かなで８５文字まで）。";
constexpr const char* kNoDataFolder = "ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-が指定されていません。";
constexpr const char* kNoBaseFolder = "ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-が指定されていません。";

// Staging folders start with a dot: the lists never show hidden folders, so a
// copy left by a run that died is never taken for a backup.
constexpr const char* kBackupStaging = ".savrel-staging";

TSavrelResult refused(std::string message) {
  TSavrelResult r;
  r.Message = std::move(message);
  return r;
}

std::string homeFolder() { return syspath::fromQ(QDir::homePath()); }

std::string defaultDataFolder() {
  if (auto p = db::AliasRegistry().path("food"); p && !p->empty()) return *p;
  return homeFolder() + "/kdata/food";
}

bool isFolder(const std::string& sys) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(sys, ec));
}

bool isEmptyFolder(const std::string& sys) {
  std::error_code ec;
  return fs::directory_iterator(sys, ec) == fs::directory_iterator();
}

bool exists(const std::string& sys) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(sys, ec));
}

bool makeFolders(const std::string& sys, std::string* error) {
  std::error_code ec;
  fs::create_directories(sys, ec);
  if (ec) {
    if (error) *error = "cannot create " + sys + ": " + ec.message();
    return false;
  }
  return true;
}

std::time_t toTimeT(TDateTime t) {
  const TDateParts d = DecodeDate(t);
  const TTimeParts h = DecodeTime(t);
  std::tm tm{};
  tm.tm_year = d.Year - 1900;
  tm.tm_mon = d.Month - 1;
  tm.tm_mday = d.Day;
  tm.tm_hour = h.Hour;
  tm.tm_min = h.Min;
  tm.tm_sec = h.Sec;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

TDateTime fromTimeT(std::time_t secs) {
  std::tm tm{};
  localtime_r(&secs, &tm);
  const long long days = daynum::ofDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return static_cast<double>(days) + (tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec) / 86400.0;
}

// The folder's date (its modification time) to t, whole seconds.
bool setFolderDate(const std::string& sys, TDateTime t, std::string* error) {
  timespec times[2];
  times[0].tv_sec = times[1].tv_sec = toTimeT(t);
  times[0].tv_nsec = times[1].tv_nsec = 0;
  if (::utimensat(AT_FDCWD, sys.c_str(), times, 0) == 0) return true;
  if (error) *error = "cannot set the date of " + sys;
  return false;
}

// What the shell or the file system said went wrong is English: it goes to
// standard error, and the user reads the Japanese message with the folder it
// is about.
std::string said(const std::string& detail, const std::string& folder) {
  if (!detail.empty()) std::cerr << "Savrel: " << detail << '\n';
  return folder;
}

// The mode a copy of a folder or a file gets: the source's, and always the
// owner's full rights, so that the copy can be filled, replaced and deleted.
mode_t copyMode(const std::string& from, mode_t ownerRights) {
  struct stat st{};
  if (::stat(from.c_str(), &st) != 0) return 0;
  return static_cast<mode_t>((st.st_mode & 07777) | ownerRights);
}
void keepMode(const std::string& from, const std::string& to, mode_t ownerRights = S_IRWXU) {
  if (const mode_t m = copyMode(from, ownerRights)) ::chmod(to.c_str(), m);
}

// Staging put in the place of target in one step (shell::swapIn), then what
// was there to the trash. An existing target keeps its mode. Empty when it is
// in place, else why not.
std::string replaceWith(const std::string& staging, const std::string& target) {
  std::string err;
  if (exists(target)) keepMode(target, staging, 0);
  if (!shell::swapIn(staging, target, &err)) return err.empty() ? std::string("cannot replace " + target) : err;
  restoreplan::discardOld(staging, target);
  return {};
}

// Journal files belong to the file they stand beside and are never taken
// from one copy into another.
bool isJournal(const std::string& name) {
  const std::string dataFile = db::kDataFileName;
  return name == dataFile + "-wal" || name == dataFile + "-shm" || name == dataFile + "-journal";
}

// Every entry of the old backup that the new copy lacks, copied into it, so
// that the new copy is the old one with the new files laid over it.
bool fillFromOld(const fs::path& old, const fs::path& fresh, std::string* error) {
  std::error_code ec;
  for (fs::directory_iterator it(old, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (isJournal(name)) continue;
    const fs::path to = fresh / name;
    const auto st = fs::symlink_status(to, ec);
    if (!fs::exists(st)) {
      if (!shell::copyTree(it->path().string(), to.string(), error)) return false;
    } else if (fs::is_directory(st) && it->is_directory() && !it->is_symlink()) {
      if (!fillFromOld(it->path(), to, error)) return false;
    }
    ec.clear();
  }
  if (ec) {
    if (error) *error = "cannot read " + old.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// The data folder's contents into target: the data file as a snapshot, its
// journal files left out (the snapshot holds what they held), all else as files.
bool copyDataFolder(const std::string& data, const std::string& target, std::string* error) {
  if (!makeFolders(target, error)) return false;
  keepMode(data, target);
  const std::string dataFile = db::kDataFileName;
  std::error_code ec;
  for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string to = (fs::path(target) / name).string();
    if (isJournal(name)) continue;
    const bool snapshot = name == dataFile && it->is_regular_file();
    const bool ok = snapshot ? db::snapshotFile(it->path().string(), to, error)
                             : shell::copyTree(it->path().string(), to, error);
    if (!ok) return false;
    if (snapshot) keepMode(it->path().string(), to, S_IRUSR | S_IWUSR);
  }
  if (ec) {
    if (error) *error = "cannot read " + data + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

// --- settings ----------------------------------------------------------------

std::string TSavrelPaths::DataFolder() const { return MfDrv + MfDir; }
std::string TSavrelPaths::BaseFolder() const { return SfDrv + SfDir; }
std::string TSavrelPaths::NameFolder(const std::string& name) const { return syspath::join(BaseFolder(), name); }

std::string TSavrelPaths::BackupFolder(const std::string& name) const {
  // MfDir keeps its leading separator, so the data folder's path follows the name whole.
  const std::string folder = NameFolder(name);
  if (MfDir.empty() || MfDir[0] == '/' || MfDir[0] == '\\') return folder + MfDir;
  return folder + "/" + MfDir;
}

TSavrelPaths ReadSavrelPaths() {
  TSavrelPaths p;
  p.MfDrv = IniReadStr(kSavrelMfSection, "MfDrv", "");
  p.MfDir = IniReadStr(kSavrelMfSection, "MfDir", "");
  p.SfDrv = IniReadStr(kSavrelSfSection, "SfDrv", "");
  p.SfDir = IniReadStr(kSavrelSfSection, "SfDir", "");
  if (p.MfDrv.empty() && p.MfDir.empty()) p.MfDir = defaultDataFolder();
  if (p.SfDir.empty()) p.SfDir = homeFolder() + "/WSavrel";
  return p;
}

bool WriteSavrelPaths(const TSavrelPaths& p) {
  bool ok = IniWriteStr(kSavrelMfSection, "MfDrv", p.MfDrv);
  ok = IniWriteStr(kSavrelMfSection, "MfDir", p.MfDir) && ok;
  ok = IniWriteStr(kSavrelSfSection, "SfDrv", p.SfDrv) && ok;
  return IniWriteStr(kSavrelSfSection, "SfDir", p.SfDir) && ok;
}

std::string ReadSavrelLastBackup() { return IniReadStr(kSavrelSfSection, kSavrelLastKey, ""); }

bool WriteSavrelRestoreFlag(bool restored) { return IniWriteBool(kSavrelFlagSection, kSavrelFlagKey, restored); }

std::string SavrelLevel1Code() {
  const std::string stored = IniReadStr(kSavrelCodeSection, kSavrelCodeKey, "");
  const std::string code = stored.empty() ? AccessCodeHash(kSavrelDefaultCode) : AccessCodeProtect(stored);
  if (code != stored) IniWriteStr(kSavrelCodeSection, kSavrelCodeKey, code);  // memory holds it either way
  return code;
}

std::string SavrelTimeText() { return WeekdayText(2000, Now()) + "  " + NowTimeText(1); }

// --- names ---------------------------------------------------------------------

std::vector<std::string> SavrelFixedNames() {
  std::vector<std::string> names = {"基本", "学生"};
  names.insert(names.end(), std::begin(WeekdayNames), std::end(WeekdayNames));
  return names;
}

std::vector<TSavrelEntry> SavrelBackupFolders(const std::string& base) {
  std::vector<TSavrelEntry> out;
  std::error_code ec;
  for (fs::directory_iterator it(syspath::toSys(base), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.' || !it->is_directory() || it->is_symlink()) continue;
    struct stat st{};
    if (::stat(it->path().c_str(), &st) != 0) continue;
    out.push_back({syspath::fromSys(name), fromTimeT(st.st_mtime)});
  }
  return out;
}

void CompleteNameList(std::vector<std::string>& names, const std::string& base) {
  for (const TSavrelEntry& e : SavrelBackupFolders(base))
    if (std::find(names.begin(), names.end(), e.Name) == names.end()) names.push_back(e.Name);
}

// --- checks ----------------------------------------------------------------------

std::string SavrelNameProblem(const std::string& name) {
  // Separators are found by whole characters, so a trail byte 0x5C ("表") is no "\".
  if (!syspath::isBareName(name)) return kBadName;
  if (syspath::toSys(name).size() > kSavrelNameMaxBytes) return kLongName;
  return {};
}

std::string SavrelPathsProblem(const TSavrelPaths& p, const std::string& name) {
  const std::string data = syspath::toSys(p.DataFolder());
  const std::string base = syspath::toSys(p.BaseFolder());
  if (data.empty()) return kNoDataFolder;
  if (base.empty()) return kNoBaseFolder;
  if (shell::holds(data, base)) return kSameFolder;
  if (!name.empty() && shell::holds(syspath::toSys(p.NameFolder(name)), data)) return kSameFolder;
  return {};
}

// --- the work ------------------------------------------------------------------------

TSavrelResult SavrelBackup(const TSavrelPaths& p, const std::string& name, bool clearFirst) {
  if (std::string m = SavrelNameProblem(name); !m.empty()) return refused(m);
  if (std::string m = SavrelPathsProblem(p, name); !m.empty()) return refused(m);
  const std::string data = syspath::toSys(p.DataFolder());
  if (!isFolder(data)) return refused("ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-が存在しません。\n" + p.DataFolder());
  // A restore cut off earlier is finished first, so data and photos are backed up together.
  if (const TSavrelRecovery before = SavrelRecover(p); !before.Clean && !before.Finished)
    return refused("ﾊﾞｯｸｱｯﾌﾟできませんでした。前回のﾊﾞｯｸｱｯﾌﾟはそのままです。\n" + before.Message);
  WriteSavrelPaths(p);

  const std::string base = syspath::toSys(p.BaseFolder());
  const std::string nameFolder = syspath::toSys(p.NameFolder(name));
  const std::string staging = base + "/" + kBackupStaging;
  const std::string dataPath = syspath::toSys(p.BackupFolder(name)).substr(nameFolder.size());
  const std::string failed = "ﾊﾞｯｸｱｯﾌﾟできませんでした。前回のﾊﾞｯｸｱｯﾌﾟはそのままです。\n";
  std::string err;
  // A damaged data file is never copied over a backup that may be the last sound one.
  const std::string dataFile = (fs::path(data) / db::kDataFileName).string();
  if (exists(dataFile) && !db::fileIsSound(dataFile, &err, db::SoundCheck::Quick))
    return refused("ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-のﾃﾞ-ﾀﾌｧｲﾙが壊れています。ﾊﾞｯｸｱｯﾌﾟは行いません。前回のﾊﾞｯｸｱｯﾌﾟはそのままです。\n" +
                   said(err, p.DataFolder()));
  if (!makeFolders(base, &err)) return refused(failed + said(err, p.BaseFolder()));
  restoreplan::clearStaging(staging);
  if (exists(staging)) return refused(failed + said("cannot clear " + staging, p.BaseFolder()));
  // The whole new backup is built beside the old one, the old files that the
  // new copy lacks taken along when the old backup is not cleared; then it
  // takes the old one's place in one step. Until then the old backup is whole.
  const std::string photos = restoreplan::photosBeside(data);
  const std::string stagedPhotos = restoreplan::photosBeside(staging + dataPath);
  bool built = copyDataFolder(data, staging + dataPath, &err);
  if (built && isFolder(photos)) {
    built = shell::copyTree(photos, stagedPhotos, &err);
    keepMode(photos, stagedPhotos);
  }
  if (built && !clearFirst && isFolder(nameFolder)) built = fillFromOld(nameFolder, staging, &err);
  if (built) err = replaceWith(staging, nameFolder);
  if (!built || !err.empty()) {
    restoreplan::clearStaging(staging);
    return refused(failed + said(err, p.NameFolder(name)));
  }

  const TDateTime when = Now();
  if (!setFolderDate(nameFolder, when, &err)) return refused("ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-の日付を設定できません。\n" + said(err, p.NameFolder(name)));
  TSavrelResult r;
  r.TimeText = SavrelTimeText();
  const bool written = IniWriteStr(kSavrelSfSection, kSavrelLastKey, r.TimeText) &&
                       IniWriteStr(kSavrelSfSection, name, r.TimeText);
  if (!written) {
    r.Message = "ﾊﾞｯｸｱｯﾌﾟは終わりましたが、その日時を設定ﾌｧｲﾙに書けませんでした。\n" + IniFilePath();
    return r;
  }
  r.Done = true;
  return r;
}

TSavrelResult SavrelDeleteBackup(const TSavrelPaths& p, const std::string& name) {
  if (std::string m = SavrelNameProblem(name); !m.empty()) return refused(m);
  if (std::string m = SavrelPathsProblem(p, name); !m.empty()) return refused(m);
  const std::string folder = syspath::toSys(p.BackupFolder(name));
  if (!exists(folder)) return refused("ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-がありません。\n" + p.BackupFolder(name));
  std::string err;
  if (!shell::trash(folder, &err)) return refused("ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-を削除できませんでした。\n" + said(err, p.BackupFolder(name)));
  TSavrelResult r;
  r.Done = true;
  return r;
}

TSavrelResult SavrelRestore(const TSavrelPaths& p, const std::string& name) {
  if (std::string m = SavrelNameProblem(name); !m.empty()) return refused(m);
  if (std::string m = SavrelPathsProblem(p, name); !m.empty()) return refused(m);
  const std::string source = syspath::toSys(p.BackupFolder(name));
  if (!isFolder(source) || isEmptyFolder(source))
    return refused("書き戻すﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-がないか、空です。ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-はそのままです。\n" + p.BackupFolder(name));
  std::string err;
  if (!db::fileIsSound((fs::path(source) / db::kDataFileName).string(), &err))
    return refused("ﾊﾞｯｸｱｯﾌﾟのﾃﾞ-ﾀﾌｧｲﾙが壊れています。書き戻しは行いません。\n" + said(err, p.BackupFolder(name)));

  const std::string data = syspath::toSys(p.DataFolder());
  const std::string failed = "書き戻しできませんでした。ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-はそのままです。\n";
  if (shell::isProtected(data)) return refused(failed + "このﾌｫﾙﾀﾞは置き換えられません: " + p.DataFolder());
  // What an earlier restore left is finished first: it belongs before this one.
  if (const TSavrelRecovery before = SavrelRecover(p); !before.Clean && !before.Finished)
    return refused(failed + before.Message);
  const restoreplan::Places r = restoreplan::placesOf(data);
  const std::string photos = restoreplan::photosBeside(source);
  const bool withPhotos = isFolder(photos);
  if (!makeFolders(restoreplan::holderOf(data), &err)) return refused(failed + said(err, p.DataFolder()));
  // Both copies whole, each with the mode of the folder it replaces (or of
  // the backup's copy where there is none), before anything is touched.
  auto stage = [&err](const std::string& from, const restoreplan::Place& place) {
    if (!shell::copyContents(from, place.Staging, &err)) return false;
    keepMode(exists(place.Target) ? place.Target : from, place.Staging, exists(place.Target) ? 0 : S_IRWXU);
    return true;
  };
  const bool copied = stage(source, r.Data) && (!withPhotos || stage(photos, r.Photos));
  if (!copied || !restoreplan::writePlan(r, withPhotos)) {
    restoreplan::clearStaging(r.Data.Staging);
    restoreplan::clearStaging(r.Photos.Staging);
    return refused(failed + said(copied ? "cannot write " + r.Plan : err, p.DataFolder()));
  }
  // From here the restore is carried out, now or by the next run.
  if (std::string e = restoreplan::carryOut(r); !e.empty())
    return refused("書き戻しが途中で止まりました。次に起動したときに続きを行います。\n" + said(e, p.DataFolder()));
  TSavrelResult done;
  done.Done = true;
  return done;
}

TSavrelRecovery SavrelRecover(const TSavrelPaths& p) {
  const std::string base = syspath::toSys(p.BaseFolder());
  if (!base.empty()) restoreplan::clearStaging(base + "/" + kBackupStaging);  // the old backup stayed whole
  const restoreplan::Recovery r = restoreplan::finishCut(syspath::toSys(p.DataFolder()));
  TSavrelRecovery out;
  out.Clean = r.Clean;
  out.Finished = r.Finished;
  out.Message = r.Message;
  return out;
}
