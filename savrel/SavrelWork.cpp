#include "savrel/SavrelWork.h"

#include "foundation/settings/AccessCode.h"
#include "foundation/settings/PIni.h"
#include "platform/DayNumber.h"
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
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSameFolder = "同じディレクトリへはコピー・移動はできません";
constexpr const char* kBadName =
    "ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-名が正しくありません。\n"
    "空の名前、「.」「..」、区切りの記号（/ \\ :）を含む名前は使えません。";
constexpr const char* kNoDataFolder = "ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-が指定されていません。";
constexpr const char* kNoBaseFolder = "ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-が指定されていません。";

// Staging folders start with a dot: the lists never show hidden folders, so a
// copy left by a run that died is never taken for a backup.
constexpr const char* kBackupStaging = ".savrel-staging";
constexpr const char* kRestoreStaging = ".savrel-restore";
constexpr const char* kPhotoStaging = ".savrel-photos";
// The main program keeps the dish photos in this folder beside the data folder.
constexpr const char* kPhotoFolder = "FoodBmp";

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

// A staging folder some earlier run left behind holds nothing anyone needs.
bool clearLeftover(const std::string& sys, std::string* error) {
  if (!exists(sys)) return true;
  return shell::removeTree(sys, error);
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

// The data folder's contents into target: the data file as a snapshot, its
// journal files left out (the snapshot holds what they held), all else as files.
bool copyDataFolder(const std::string& data, const std::string& target, std::string* error) {
  if (!makeFolders(target, error)) return false;
  const std::string dataFile = db::kDataFileName;
  std::error_code ec;
  for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string to = (fs::path(target) / name).string();
    if (name == dataFile + "-wal" || name == dataFile + "-shm" || name == dataFile + "-journal") continue;
    const bool ok = name == dataFile && it->is_regular_file() ? db::snapshotFile(it->path().string(), to, error)
                                                               : shell::copyTree(it->path().string(), to, error);
    if (!ok) return false;
  }
  if (ec) {
    if (error) *error = "cannot read " + data + ": " + ec.message();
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

std::string shellError(const std::string& err) { return syspath::fromSys(err); }

// The folder that holds a folder, and the photo folder beside it.
fs::path holderOf(const std::string& sys) {
  const fs::path p = fs::path(sys).lexically_normal();
  return p.has_filename() ? p.parent_path() : p.parent_path().parent_path();
}
fs::path photosBeside(const std::string& sys) { return holderOf(sys) / kPhotoFolder; }

// A folder keeps the permissions of the one it replaces.
void takeMode(const std::string& from, const std::string& to) {
  struct stat st{};
  if (::stat(from.c_str(), &st) == 0) ::chmod(to.c_str(), st.st_mode & 07777);
}

// Staging put in the place of target in one step (shell::swapIn), then what
// was there to the trash under its own name. Empty when it is in place, else why not.
std::string replaceWith(const std::string& staging, const std::string& target) {
  std::string err;
  const bool had = exists(target);
  if (had) takeMode(target, staging);
  if (!shell::swapIn(staging, target, &err)) return err.empty() ? std::string("cannot replace " + target) : err;
  if (!had) return {};
  const fs::path named = fs::path(target).lexically_normal();
  const fs::path holder = staging + ".old";
  const fs::path old = holder / (named.has_filename() ? named.filename() : named.parent_path().filename());
  std::error_code ec;
  fs::remove_all(holder, ec);
  fs::create_directories(holder, ec);
  fs::rename(staging, old, ec);
  const std::string gone = ec ? staging : old.string();
  std::string ignored;
  if (!shell::trash(gone, &ignored)) shell::removeTree(gone, &ignored);  // the old copy, no longer anyone's
  fs::remove_all(holder, ec);
  return {};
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
                   shellError(err));
  if (!makeFolders(base, &err) || !clearLeftover(staging, &err)) return refused(failed + shellError(err));
  const std::string photos = photosBeside(data).string();
  const bool copied = copyDataFolder(data, staging + dataPath, &err) &&
                      (!isFolder(photos) || shell::copyTree(photos, photosBeside(staging + dataPath).string(), &err));
  if (!copied) {
    std::string ignored;
    clearLeftover(staging, &ignored);
    return refused(failed + shellError(err));
  }

  if (clearFirst) {
    // The new copy takes the old one's place in one step: a backup of the name is always there.
    if (std::string e = replaceWith(staging, nameFolder); !e.empty()) {
      std::string ignored;
      clearLeftover(staging, &ignored);
      return refused(failed + shellError(e));
    }
  } else {
    const bool laid = shell::copyContents(staging, nameFolder, &err);
    std::string ignored;
    clearLeftover(staging, &ignored);
    if (!laid) return refused("ﾊﾞｯｸｱｯﾌﾟできませんでした。\n" + shellError(err));
  }

  const TDateTime when = Now();
  if (!setFolderDate(nameFolder, when, &err)) return refused("ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-の日付を設定できません。\n" + shellError(err));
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
  if (!shell::trash(folder, &err)) return refused("ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-を削除できませんでした。\n" + shellError(err));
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
    return refused("ﾊﾞｯｸｱｯﾌﾟのﾃﾞ-ﾀﾌｧｲﾙが壊れています。書き戻しは行いません。\n" + shellError(err));

  const std::string data = syspath::toSys(p.DataFolder());
  const std::string failed = "書き戻しできませんでした。ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-はそのままです。\n";
  if (shell::isProtected(data)) return refused(failed + "このﾌｫﾙﾀﾞは置き換えられません: " + p.DataFolder());
  const fs::path dataPath = fs::path(data).lexically_normal();
  const fs::path dataName = dataPath.has_filename() ? dataPath.filename() : dataPath.parent_path().filename();
  const fs::path parent = holderOf(data);
  const std::string staging = (parent / ("." + dataName.string() + kRestoreStaging)).string();
  const std::string photoStaging = (parent / ("." + dataName.string() + kPhotoStaging)).string();
  const std::string photos = photosBeside(source).string();
  const bool withPhotos = isFolder(photos);
  if (!makeFolders(parent.string(), &err) || !clearLeftover(staging, &err) || !clearLeftover(photoStaging, &err))
    return refused(failed + shellError(err));
  const bool copied = shell::copyContents(source, staging, &err) &&
                      (!withPhotos || shell::copyContents(photos, photoStaging, &err));
  if (!copied) {
    std::string ignored;
    clearLeftover(staging, &ignored);
    clearLeftover(photoStaging, &ignored);
    return refused(failed + shellError(err));
  }
  // Each folder is replaced in one step: the data folder is always there, old or new.
  if (std::string e = replaceWith(staging, data); !e.empty()) {
    std::string ignored;
    clearLeftover(staging, &ignored);
    clearLeftover(photoStaging, &ignored);
    return refused(failed + shellError(e));
  }
  TSavrelResult r;
  if (withPhotos) {
    if (std::string e = replaceWith(photoStaging, photosBeside(data).string()); !e.empty()) {
      r.Message = "ﾃﾞ-ﾀは書き戻しましたが、料理写真を書き戻せませんでした。\n" + shellError(e);
      std::string ignored;
      clearLeftover(photoStaging, &ignored);
    }
  }
  r.Done = true;
  return r;
}
