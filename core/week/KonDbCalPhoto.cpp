// Dish photos of the menus: their names by kind, storing, copying, renaming,
// swapping and the clean-up of files no menu names.
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/data/DM2Fields.h"
#include "core/data/DM2Schema.h"
#include "core/data/DataFolders.h"
#include "core/seams/MenuTables.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KonValFanc.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "platform/Cp932.h"
#include "platform/Shell.h"
#include "platform/SysPath.h"
#include "platform/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace fs = std::filesystem;

namespace {

bool isDayKind(int kind) { return kind == 1 || kind == 2; }

// The extension of a bare name with its dot ("" when it has none). A dot is
// never a trail byte, so the last one found is a character of its own.
std::string extOf(std::string_view name) {
  const std::size_t p = name.rfind('.');
  return p == std::string_view::npos || p == 0 ? std::string() : std::string(name.substr(p));
}

std::string stemOf(std::string_view name) {
  const std::string e = extOf(name);
  return std::string(name.substr(0, name.size() - e.size()));
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(syspath::toSys(a), syspath::toSys(b), ec) && !ec;
}

bool liesIn(const std::string& path, const std::string& folder) {
  const std::string parent = syspath::parentFolder(path);
  return !parent.empty() && sameFile(parent, folder);
}

bool moveFile(const std::string& from, const std::string& to) {
  return shell::move(syspath::toSys(from), syspath::toSys(to));
}

// The files of an image folder, listed once, and the one rule by which the
// name a row keeps finds its file (PhotoFileIn).
class PhotoFolder {
 public:
  explicit PhotoFolder(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty() && FolderIsThere(folder_)) FindFilesRecursive(folder_, faArchive, files_, 0, 0, 0, 0, 0);
    std::sort(files_.begin(), files_.end());
  }
  const std::vector<std::string>& files() const { return files_; }
  // The name on disk of the file a row's name stands for, "" when none.
  std::string resolve(std::string_view rowName) const {
    const std::string name = syspath::bareName(txt::trimSpace(rowName));
    if (name.empty()) return {};
    if (std::binary_search(files_.begin(), files_.end(), name)) return name;
    for (const std::string& f : files_)
      if (txt::equalsNoCase(f, name)) return f;
    return {};
  }

 private:
  std::string folder_;
  std::vector<std::string> files_;
};

// ("献立Link", bare "メモ２") of every master row of the kind that names a photo.
std::vector<std::pair<int, std::string>> photoNames(int kind) {
  std::vector<std::pair<int, std::string>> out;
  db::Query q(KonDatabase(), "SELECT " + db::quoteIdent(fn::KonLink) + ", " + db::quoteIdent(fn::Memo2) + " FROM " +
                                 db::quoteIdent(KonMasterTableName(kind)));
  while (q.step()) {
    std::string name = syspath::bareName(txt::trimSpace(q.columnText(1)));
    if (!name.empty()) out.emplace_back(static_cast<int>(q.columnInt(0)), std::move(name));
  }
  return out;
}

// True when a menu of the kind other than the owners names the file of the
// folder that is called name on disk.
bool namedByOther(int kind, std::string_view name, int owner, int alsoOwner = 0) {
  const PhotoFolder folder(ImageFolderOfKind(kind));
  for (const auto& [link, n] : photoNames(kind))
    if (link != owner && link != alsoOwner && folder.resolve(n) == name) return true;
  return false;
}

// A menu's photo file to a new name: moved, or copied when a menu other than
// the owners still names it, so that menu keeps its picture. Never replaces a file.
bool relocatePhoto(int kind, const std::string& from, const std::string& to, int owner, int alsoOwner = 0) {
  if (namedByOther(kind, syspath::bareName(from), owner, alsoOwner)) {
    if (FileIsThere(to)) return false;
    return shell::copyFile(syspath::toSys(from), syspath::toSys(to), false);
  }
  return moveFile(from, to);
}

// The file at Path moved (or copied, see relocatePhoto) to the name of the
// key's position and that name stored; Sharer is a menu whose row may still
// name the file but is about to name another (the other side of a swap).
std::string fixPhoto(const TKonDayKey& Key, std::string_view Path, int Sharer);

// A menu name as a file name of its own: separators become "_"; a name that
// is still no bare file name ("", ".", "..") gives "".
std::string menuNameAsFileName(std::string_view menuName) {
  std::string s = ReplaceEachChar("/\\:", "_", txt::trimSpace(menuName), 0);
  return syspath::isBareName(s) ? s : std::string();
}

// The name a day-menu photo may keep: its position's base name (cut to 13
// characters), perhaps numbered "001".."999" because that name was taken.
bool fitsPosition(std::string_view name, std::string_view base13) {
  const std::string stem = stemOf(name);
  if (base13.empty() || !txt::startsWithNoCase(stem, base13)) return false;
  const std::string_view rest = std::string_view(stem).substr(base13.size());
  if (rest.empty()) return true;
  if (rest.size() != 3) return false;
  for (char c : rest)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string KonMasterTableName(int Kind) {
  const int kind = isDayKind(Kind) ? Kind : 0;
  if (db::Table* m = menuTables().master(kind)) return m->tableName();
  return kind == 1 ? kd::KDay : kind == 2 ? kd::KKjDay : kd::KMoj;
}

std::string PhotoFileIn(std::string_view Folder, std::string_view Name) {
  const std::string folder(Folder);
  if (folder.empty()) return {};
  // The name as it stands is the common case: no listing of the folder.
  const std::string name = syspath::bareName(txt::trimSpace(Name));
  if (name.empty()) return {};
  const std::string exact = syspath::join(folder, name);
  if (FileIsThere(exact)) return exact;
  const std::string found = PhotoFolder(folder).resolve(name);
  return found.empty() ? std::string() : syspath::join(folder, found);
}

// ---------------------------------------------------------------- names

std::string KonPhotoBaseName(const TKonDayKey& Key) {
  if (!isDayKind(Key.Kind)) return {};
  // The menu's own diet type, whichever is current.
  const int number = Key.Kind == 2 ? konSession().CurKnjData.KnjLink : std::max(0, ShokuShIndex(Key.ShubetsuText, 0));
  const int meal = Key.MealIndex > 0 ? Key.MealIndex : AsaYuuIndex(Key.MealText);
  return txt::format("%.5d%s%.2d", number, DateText(6, Key.Date).c_str(), meal);
}

TKonDayKey KonPhotoKeyOf(const TcKon& K) {
  TKonDayKey key = KonDayKeyMake(K.MealText, K.KonShubetsu, K.KonLink, K.Kind, K.MakeDate);
  if (K.MealIndex > 0) key.MealIndex = K.MealIndex;
  return key;
}

std::string KonPhotoNewName(const TcKon& K, std::string_view Ext) {
  const std::string folder = ImageFolderOfKind(K.Kind);
  const std::string base = KonPhotoBaseName(KonPhotoKeyOf(K));
  if (folder.empty() || base.empty()) return {};
  return syspath::bareName(UniqueShortFileName(folder, base, std::string(Ext), 13));
}

std::string PhotoFileName(int Kind, int MealIndex, std::string_view SourceName, TDateTime Date,
                          std::string_view ShokuShName) {
  if (!isDayKind(Kind)) return stemOf(syspath::bareName(SourceName));
  TKonDayKey key = KonDayKeyMake("", ShokuShName, 0, Kind, Date);
  key.MealIndex = static_cast<std::int16_t>(MealIndex);
  return KonPhotoBaseName(key);
}

// ---------------------------------------------------------------- moving with the menus

KonChange::KonChange(int Kind) : kind_(Kind), tx_(std::make_unique<db::Transaction>(KonDatabase())) {}

KonChange::~KonChange() {
  if (done_) return;
  try {
    tx_->rollback();
  } catch (...) {
  }
  tx_.reset();
  try {
    PhotoDropUnnamed(kind_, copies_);
  } catch (...) {
  }
}

void KonChange::commit() {
  tx_->commit();
  done_ = true;
  tx_.reset();
  PhotoDropUnnamed(kind_, olds_);
}

std::string KonPhotoRename(const TcKon& K, std::string_view OldName, KonChange& Change) {
  const std::string folder = ImageFolderOfKind(K.Kind);
  const std::string oldPath = PhotoFileIn(folder, OldName);
  if (oldPath.empty()) return {};
  const std::string old = syspath::bareName(oldPath);
  const std::string base13 = cp932::cutBytes(KonPhotoBaseName(KonPhotoKeyOf(K)), 13);
  if (base13.empty() || fitsPosition(old, base13)) return old;
  const std::string fresh = KonPhotoNewName(K, extOf(old));
  if (fresh.empty() || !shell::copyFile(syspath::toSys(oldPath), syspath::toSys(syspath::join(folder, fresh)), false))
    return old;
  Change.copied(fresh);
  Change.replaced(old);
  return fresh;
}

std::string KonPhotoPath(const TKonDayKey& Key) {
  const TcKon k = KonHeadRead(Key.Link, Key.Kind);
  if (k.KonLink <= 0) return {};
  return PhotoFileIn(ImageFolderOfKind(Key.Kind), k.Memo2);
}

void KonPhotoNameSet(int Kind, int Link, std::string_view PhotoName) {
  TcKon k = KonHeadRead(Link, Kind);
  if (k.KonLink <= 0) return;
  k.Memo2 = std::string(PhotoName);
  KonHeadUpdate(k, Kind);
}

std::string KonPhotoFix(const TKonDayKey& Key, std::string_view Path) { return fixPhoto(Key, Path, 0); }

namespace {

std::string fixPhoto(const TKonDayKey& Key, std::string_view Path, int Sharer) {
  const std::string path(Path);
  const std::string folder = ImageFolderOfKind(Key.Kind);
  std::string stored;
  if (!path.empty() && !folder.empty() && FileIsThere(path)) {
    const std::string cur = syspath::bareName(path);
    const std::string base = KonPhotoBaseName(Key);
    // A row names a file of its folder only.
    if (liesIn(path, folder)) stored = cur;
    if (!base.empty() && cur != base + extOf(cur)) {
      const std::string target = base + extOf(cur);
      // The move never replaces a file: a taken name keeps the photo where it is.
      if (relocatePhoto(Key.Kind, path, syspath::join(folder, target), Key.Link, Sharer)) stored = target;
    }
  }
  KonPhotoNameSet(Key.Kind, Key.Link, stored);
  return stored;
}

}  // namespace

namespace {

// The picture at Path copied under a free name of the key's position, inside
// the change; "" when there is no picture. Throws when the copy fails.
std::string copyForPosition(const TKonDayKey& Key, const std::string& Path, KonChange& Change) {
  if (Path.empty()) return {};
  const TcKon k = KonHeadRead(Key.Link, Key.Kind);
  const std::string fresh = KonPhotoNewName(k, extOf(syspath::bareName(Path)));
  const std::string folder = ImageFolderOfKind(Key.Kind);
  if (fresh.empty() || !shell::copyFile(syspath::toSys(Path), syspath::toSys(syspath::join(folder, fresh)), false))
    throw std::runtime_error("photo copy");
  Change.copied(fresh);
  Change.replaced(syspath::bareName(Path));
  return fresh;
}

}  // namespace

bool KonPhotoSwap(const TKonDayKey& A, const TKonDayKey& B) {
  if (!isDayKind(A.Kind) || !isDayKind(B.Kind)) return false;
  const std::string pa = KonPhotoPath(A), pb = KonPhotoPath(B);
  if (pa.empty() && pb.empty()) return true;
  // Each picture is copied under a name of its new menu's position with its
  // own extension; the two names are written together, and the old files go
  // after the commit when no menu names them.
  try {
    KonChange change(A.Kind);
    const std::string na = copyForPosition(A, pb, change);
    const std::string nb = copyForPosition(B, pa, change);
    KonPhotoNameSet(A.Kind, A.Link, na);
    KonPhotoNameSet(B.Kind, B.Link, nb);
    change.commit();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- storing

std::string PhotoCopy2Folder(std::string_view Source, std::string_view Folder, int Kind, std::string_view Name) {
  if (Kind < 0 || Kind > 2 || !syspath::isBareName(Name)) return {};
  const std::string src(Source), folder(Folder), name(Name);
  if (!FileIsThere(src)) return {};
  try {
    ForceFolder(folder);
  } catch (const std::exception&) {
    return {};
  }
  const std::string target = syspath::join(folder, name);
  if (target.empty()) return {};
  if (sameFile(src, target)) return name;
  if (!shell::copyFile(syspath::toSys(src), syspath::toSys(target), true)) return {};
  return name;
}

std::string PhotoStore(std::string_view Source, const TcKon& K, int Rename) {
  const std::string src(Source);
  const std::string folder = ImageFolderOfKind(K.Kind);
  if (folder.empty() || src.empty() || !FileIsThere(src)) return {};
  const std::string srcName = syspath::bareName(src);
  const std::string ext = extOf(srcName);
  if (isDayKind(K.Kind)) {
    std::string name;
    if (Rename == 1) {
      name = KonPhotoNewName(K, ext);
    } else {
      const std::string base = KonPhotoBaseName(KonPhotoKeyOf(K));
      name = base + ext;
      const std::string target = syspath::join(folder, name);
      if (sameFile(src, target)) return name;
      // Another menu's photo stays; this one takes a free name.
      if (FileIsThere(target) && namedByOther(K.Kind, name, K.KonLink))
        name = syspath::bareName(UniqueFileName(folder, base, ext, 0));
    }
    if (name.empty()) return {};
    return PhotoCopy2Folder(src, folder, K.Kind, name);
  }
  if (liesIn(src, folder)) return srcName;
  std::string base = Rename == 1 ? menuNameAsFileName(K.KonName) : std::string();
  if (base.empty()) base = stemOf(srcName);
  const std::string path = UniqueFileName(folder, base, ext, 1);
  if (path.empty()) return {};
  return PhotoCopy2Folder(src, folder, K.Kind, syspath::bareName(path));
}

std::string PhotoCopyForKind(int Link, int Kind, int TargetKind, std::string_view ShokuShName, int MealIndex,
                             TDateTime Date) {
  const TcKon src = KonHeadRead(Link, Kind);
  if (src.KonLink <= 0) return {};
  const std::string path = PhotoFileIn(ImageFolderOfKind(Kind), src.Memo2);
  if (path.empty()) return {};
  TcKon k;
  InitMenuRecord(k);
  if (TargetKind != 0) {
    k.MakeDate = Date;
    k.MealIndex = static_cast<std::int16_t>(MealIndex);
    k.MealText = AsaYuuName(MealIndex);
    k.KonShubetsu = ShokuShName;
    k.Kind = static_cast<std::uint8_t>(TargetKind);
  }
  // A free name of the new place: the file a menu named before the change may
  // be named again after a rollback, so it is never written over.
  return PhotoStore(path, k, TargetKind != 0 ? 1 : 0);
}

// ---------------------------------------------------------------- unused photos

std::vector<std::string> PhotoUnusedList(int Kind, int* FileCount) {
  const PhotoFolder folder(ImageFolderOfKind(Kind));
  if (FileCount) *FileCount = static_cast<int>(folder.files().size());
  // A file is in use when a row's name finds it by the rule every reader of
  // the name uses, so no file a menu shows is ever offered.
  std::vector<std::string> used;
  for (const auto& row : photoNames(Kind)) {
    std::string f = folder.resolve(row.second);
    if (!f.empty()) used.push_back(std::move(f));
  }
  std::sort(used.begin(), used.end());
  std::vector<std::string> unused;
  for (const std::string& f : folder.files())
    if (!std::binary_search(used.begin(), used.end(), f)) unused.push_back(f);
  return unused;
}

int PhotoDropUnnamed(int Kind, const std::vector<std::string>& Names) {
  const std::string folder = ImageFolderOfKind(Kind);
  if (folder.empty() || Names.empty()) return 0;
  std::vector<std::string> named;
  {
    const PhotoFolder files(folder);
    for (const auto& row : photoNames(Kind)) {
      std::string f = files.resolve(row.second);
      if (!f.empty()) named.push_back(std::move(f));
    }
  }
  std::sort(named.begin(), named.end());
  int removed = 0;
  for (const std::string& n : Names) {
    const std::string path = PhotoFileIn(folder, n);
    if (path.empty() || std::binary_search(named.begin(), named.end(), syspath::bareName(path))) continue;
    std::error_code ec;
    if (fs::remove(syspath::toSys(path), ec)) ++removed;
  }
  return removed;
}

int PhotoUnusedDelete(int Kind) {
  int total = 0;
  const std::vector<std::string> unused = PhotoUnusedList(Kind, &total);
  if (unused.empty()) {
    ShowInfoBox("削除すべきﾃﾞ-ﾀは、有りません！");
    return 0;
  }
  const std::string head =
      txt::format("全 %d件中 %d 件の未使用の料理写真があります。", total, static_cast<int>(unused.size()));
  if (!ShowYesNoBox(head + "\n" + "削除してよろしいですか？")) return 0;
  const std::string folder = ImageFolderOfKind(Kind);
  int deleted = 0;
  // Through the trash, so that a photo taken for unused can be brought back.
  for (const std::string& f : unused) {
    if (shell::trash(syspath::toSys(syspath::join(folder, f)))) ++deleted;
  }
  return deleted;
}

// ---------------------------------------------------------------- photo cells

void PhotoCellDraw(KonPhotoCell& Cell, int DrawMode, int Kind, int Row, int Col, bool& DefaultDraw) {
  Cell.Fill();
  const std::string path = PhotoFileIn(ImageFolderOfKind(Kind), Cell.Text(Col, Row));
  if (!path.empty() && Cell.DrawPicture(path, DrawMode)) DefaultDraw = false;
}
