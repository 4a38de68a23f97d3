/*
 * Deletes, copies, moves and swaps files and folders, reporting failure as false plus a text.
 * Paths are compared in the form normal gives them, and isProtected uses that to keep the home and
 * program folders from being trashed, removed, moved or replaced. trash renames an item into a
 * freedesktop trash folder on the same file system. move falls back to copyTree and removeTree
 * when a rename would cross file systems, and swapIn falls back to three renames when two names
 * cannot be exchanged in one step.
 */
#include "platform/Shell.h"

#include "platform/SettingsDir.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace shell {
namespace {

// The result is false in every case, so a caller can report and return in one statement; error may
// be null.
bool fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

bool fail(std::string* error, const std::string& what, const std::error_code& ec) {
  return fail(error, what + ": " + ec.message());
}

// The absolute, normalised form of p with symbolic links of its existing part
// resolved, so that "a/../b" or a link cannot slip past a comparison.
fs::path normal(const std::string& p) {
  std::error_code ec;
  fs::path abs = fs::absolute(fs::path(p), ec);
  if (ec) return fs::path(p).lexically_normal();
  fs::path canon = fs::weakly_canonical(abs, ec);
  if (ec) canon = abs.lexically_normal();
  // weakly_canonical keeps a trailing separator as an empty last element.
  if (!canon.has_filename() && canon.has_parent_path() && canon != canon.root_path()) canon = canon.parent_path();
  return canon;
}

// True when `inner` is `outer` or lies below it.
bool isWithin(const fs::path& inner, const fs::path& outer) {
  // Compares whole path elements, not characters: /data/ab is not within /data/a, although the
  // text begins the same. Both paths should come from normal.
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

bool exists(const fs::path& p) {
  std::error_code ec;
  // The status of the link itself is taken, so a link whose target is gone still counts as
  // existing.
  return fs::exists(fs::symlink_status(p, ec));
}

// A trash folder (with "files" and "info" below it) and, for the trash at the
// top of another file system, that file system's top folder.
struct TrashDir {
  fs::path dir;
  fs::path top;  // empty for the home trash
};

bool makeDir(const fs::path& p) {
  if (::mkdir(p.c_str(), 0700) == 0) return true;
  struct stat st {};
  // errno is tested before lstat can change it. lstat does not follow links, so a link to a folder
  // is turned down.
  return errno == EEXIST && ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The parent comes first because makeDir makes a single level; the chain stops at the first
// failure.
bool usable(const fs::path& dir) { return makeDir(dir) && makeDir(dir / "files") && makeDir(dir / "info"); }

// The device of the nearest folder of p that exists.
std::optional<dev_t> deviceOf(fs::path p) {
  struct stat st {};
  while (true) {
    // A folder not made yet lies on the device of its nearest existing parent, so the trash can be
    // placed before it is created.
    if (::stat(p.c_str(), &st) == 0) return st.st_dev;
    if (!p.has_parent_path() || p.parent_path() == p) return std::nullopt;
    p = p.parent_path();
  }
}

// The trash for an item on device dev, as the freedesktop trash rules choose
// it: the home trash ($XDG_DATA_HOME/Trash) for items on its file system;
// otherwise $top/.Trash/$uid (when an administrator made $top/.Trash, sticky
// and not a link) or $top/.Trash-$uid. Nothing when none can be used; an item
// is never carried across file systems.
std::optional<TrashDir> trashFor(const fs::path& src, dev_t dev) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const fs::path dataHome = (xdg && *xdg) ? fs::path(xdg) : fs::path(QDir::homePath().toStdString()) / ".local/share";
  const fs::path home = dataHome / "Trash";
  if (deviceOf(home) == dev) {
    std::error_code ec;
    // usable makes Trash and what is below it, but not the folders above. If the home trash is on
    // the right device yet cannot be used, no other place is tried.
    fs::create_directories(dataHome, ec);
    if (usable(home)) return TrashDir{home, {}};
    return std::nullopt;
  }
  fs::path top = src.parent_path();
  struct stat st {};
  // Climbs while the parent is on the same device. With a disk mounted at /mnt/disk, the item
  // /mnt/disk/a/b starts at /mnt/disk/a and stops at /mnt/disk, because /mnt is on another device.
  while (top.has_parent_path() && top.parent_path() != top && ::stat(top.parent_path().c_str(), &st) == 0 &&
         st.st_dev == dev)
    top = top.parent_path();
  const std::string uid = std::to_string(::getuid());
  const fs::path shared = top / ".Trash";
  if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) && usable(shared / uid))
    return TrashDir{shared / uid, top};
  const fs::path own = top / (".Trash-" + uid);
  // The name can be taken by a folder of another user; the owner check turns that one down.
  if (usable(own) && ::lstat(own.c_str(), &st) == 0 && st.st_uid == ::getuid()) return TrashDir{own, top};
  return std::nullopt;
}

}  // namespace

bool isProtected(const std::string& path) {
  if (path.empty()) return true;
  const fs::path p = normal(path);
  if (p == p.root_path()) return true;
  const std::string keep[] = {QDir::homePath().toStdString(), settingsdir::programDir()};
  for (const auto& k : keep) {
    // Asks whether the kept folder lies within p, so the folders above it are protected too: with
    // the home /home/u, both /home/u and /home are refused, while /home/u/old is not.
    if (!k.empty() && isWithin(normal(k), p)) return true;
  }
  return false;
}

bool holds(const std::string& outer, const std::string& inner) {
  if (outer.empty() || inner.empty()) return false;
  return isWithin(normal(inner), normal(outer));
}

bool trash(const std::string& path, std::string* error) {
  if (isProtected(path)) return fail(error, "refused to delete a protected folder: " + path);
  if (!exists(path)) return fail(error, "no such file or folder: " + path);
  // The item itself (a link is trashed as a link), under its real folder.
  std::error_code ec;
  fs::path abs = fs::absolute(fs::path(path), ec).lexically_normal();
  // "a/b/" normalises with an empty last element; dropping it makes b the item's name.
  if (!abs.has_filename()) abs = abs.parent_path();
  // Only the parent is resolved. Resolving the whole path would trash the target of a link in
  // place of the link.
  const fs::path src = fs::canonical(abs.parent_path(), ec) / abs.filename();
  if (ec) return fail(error, "cannot find " + path, ec);
  struct stat st {};
  if (::lstat(src.c_str(), &st) != 0) return fail(error, "cannot read " + path + ": " + std::strerror(errno));

  std::optional<TrashDir> where = trashFor(src, st.st_dev);
  if (!where) return fail(error, "no trash folder can be used for " + path);

  // The information file is made first and exclusively, which reserves the name.
  const std::string base = src.filename().string();
  std::string name;
  int fd = -1;
  // A second a.txt becomes a.txt.2, a third a.txt.3, up to .9999. Only a name already taken leads
  // to another try; other errors end the search.
  for (int n = 1; n < 10000 && fd < 0; ++n) {
    name = n == 1 ? base : base + "." + std::to_string(n);
    fd = ::open((where->dir / "info" / (name + ".trashinfo")).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return fail(error, "the trash refused " + path + ": " + std::strerror(errno));
  }
  if (fd < 0) return fail(error, "the trash refused " + path + ": no free name");
  const fs::path info = where->dir / "info" / (name + ".trashinfo");
  const fs::path target = where->dir / "files" / name;
  // The "files" folder may hold an item of this name without an information file; NOREPLACE makes
  // the rename fail then, where a plain one could overwrite it.
  if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    // Saved first, since close and unlink may change errno before the message is made.
    const int e = errno;
    ::close(fd);
    ::unlink(info.c_str());
    return fail(error, "the trash refused " + path + ": " + std::strerror(e));
  }
  std::string original = src.string();
  // In a trash at the top of a file system the path is kept relative to that top, so it holds
  // wherever the disk is mounted: /mnt/disk/a/b is noted as a/b.
  if (!where->top.empty()) original = src.lexically_relative(where->top).string();
  char date[32];
  const std::time_t now = std::time(nullptr);
  std::tm tm {};
  ::localtime_r(&now, &tm);
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &tm);
  // The slashes stay and other special bytes are encoded, so "a b/c" is written as a%20b/c and a
  // line break in a name cannot split the entry.
  const std::string text = "[Trash Info]\nPath=" +
                           QUrl::toPercentEncoding(QString::fromStdString(original), "/").toStdString() +
                           "\nDeletionDate=" + date + "\n";
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  // The item is in the trash either way; without its information file it could not be put back.
  if (!written) return fail(error, "moved to the trash without its information file: " + path);
  return true;
}

bool trashAll(const std::vector<std::string>& paths, std::string* error) {
  for (const auto& p : paths) {
    // Stops at the first failure; the items before it stay in the trash.
    if (!trash(p, error)) return false;
  }
  return true;
}

bool removeTree(const std::string& path, std::string* error) {
  // This check follows links, so a link to the home folder is refused, although remove_all would
  // delete just the link.
  if (isProtected(path)) return fail(error, "refused to delete a protected folder: " + path);
  std::error_code ec;
  if (!exists(path)) return fail(error, "no such file or folder: " + path);
  fs::remove_all(path, ec);
  if (ec) return fail(error, "cannot delete " + path, ec);
  return true;
}

bool copyFile(const std::string& from, const std::string& to, bool overwrite, std::string* error) {
  std::error_code ec;
  const auto opt = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
  if (!fs::copy_file(from, to, opt, ec) || ec) {
    // When the copy returns false with ec clear, file_exists stands in as the reason.
    return fail(error, "cannot copy " + from + " to " + to, ec ? ec : std::make_error_code(std::errc::file_exists));
  }
  return true;
}

// Calls itself for each item of a folder. An existing target folder is merged into: files of the
// same name are overwritten, others stay.
bool copyTree(const std::string& from, const std::string& to, std::string* error) {
  std::error_code ec;
  const fs::path src(from), dst(to);
  const auto st = fs::symlink_status(src, ec);
  if (ec || !fs::exists(st)) return fail(error, "no such file or folder: " + from);
  if (fs::is_symlink(st)) {
    // A link is copied as a link, and copy_symlink does not replace an existing name, so the old
    // one goes first.
    fs::remove(dst, ec);
    fs::copy_symlink(src, dst, ec);
    return ec ? fail(error, "cannot copy " + from, ec) : true;
  }
  if (!fs::is_directory(st)) {
    if (dst.has_parent_path()) fs::create_directories(dst.parent_path(), ec);
    return copyFile(from, to, true, error);
  }
  // Checked before the target is created. Copying /a to /a/b would otherwise meet its own output
  // while listing /a and go ever deeper.
  if (isWithin(normal(to), normal(from))) return fail(error, "cannot copy a folder into itself: " + from);
  fs::create_directories(dst, ec);
  if (ec) return fail(error, "cannot create " + to, ec);
  for (fs::directory_iterator it(src, ec), end; !ec && it != end; it.increment(ec)) {
    if (!copyTree(it->path().string(), (dst / it->path().filename()).string(), error)) return false;
  }
  if (ec) return fail(error, "cannot read " + from, ec);
  return true;
}

bool copyContents(const std::string& from, const std::string& to, std::string* error) {
  std::error_code ec;
  // is_directory follows links, so from may be a link to a folder here, whereas copyTree would
  // copy the link itself.
  if (!fs::is_directory(from, ec)) return fail(error, "no such folder: " + from);
  if (isWithin(normal(to), normal(from))) return fail(error, "cannot copy a folder into itself: " + from);
  fs::create_directories(to, ec);
  if (ec) return fail(error, "cannot create " + to, ec);
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    if (!copyTree(it->path().string(), (fs::path(to) / it->path().filename()).string(), error)) return false;
  }
  if (ec) return fail(error, "cannot read " + from, ec);
  return true;
}

bool copyInto(const std::vector<std::string>& paths, const std::string& toFolder, std::string* error) {
  std::error_code ec;
  fs::create_directories(toFolder, ec);
  if (ec) return fail(error, "cannot create " + toFolder, ec);
  for (const auto& p : paths) {
    // For "a/b/" normal gives b as the name, where the plain path would give an empty one.
    fs::path name = normal(p).filename();
    if (!copyTree(p, (fs::path(toFolder) / name).string(), error)) return false;
  }
  return true;
}

bool swapIn(const std::string& fresh, const std::string& target, std::string* error) {
  if (!exists(fresh)) return fail(error, "no such file or folder: " + fresh);
  if (isProtected(target)) return fail(error, "refused to replace a protected folder: " + target);
  // With no old target there is nothing to swap, and fresh is gone afterwards. In the other cases
  // fresh ends up holding the old content.
  if (!exists(target)) return move(fresh, target, error);
  // The exchange is a single step, so target is at no moment without content.
  if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) return true;
  // These two errors mean that the file system or the kernel has no exchange; others are real
  // failures.
  if (errno != EINVAL && errno != ENOSYS) return fail(error, "cannot replace " + target + ": " + std::strerror(errno));
  // No exchange here: the old one aside, the fresh one in, the old one where the fresh one was.
  const std::string aside = fresh + ".old";
  std::error_code ec;
  // Clears what an earlier swap may have left, which could block the rename.
  fs::remove_all(aside, ec);
  fs::rename(target, aside, ec);
  if (ec) return fail(error, "cannot move " + target + " aside", ec);
  fs::rename(fresh, target, ec);
  if (ec) {
    std::error_code back;
    // Puts the old content back under its name. A separate error code keeps the first reason for
    // the message.
    fs::rename(aside, target, back);
    return fail(error, "cannot move " + fresh + " to " + target, ec);
  }
  fs::rename(aside, fresh, ec);
  return !ec || fail(error, "cannot move " + aside + " to " + fresh, ec);
}

bool move(const std::string& from, const std::string& to, std::string* error) {
  std::error_code ec;
  if (!exists(from)) return fail(error, "no such file or folder: " + from);
  // A plain rename would silently replace an existing file.
  if (exists(to)) return fail(error, "the target exists: " + to);
  if (isProtected(from)) return fail(error, "refused to move a protected folder: " + from);
  fs::rename(from, to, ec);
  if (!ec) return true;
  if (ec != std::errc::cross_device_link) return fail(error, "cannot move " + from + " to " + to, ec);
  if (!copyTree(from, to, error)) {
    std::error_code ignored;
    // The target did not exist at the start, so this clears the partial copy; from is still whole.
    fs::remove_all(to, ignored);
    return false;
  }
  // The source goes only after a complete copy. If deleting fails, the result is false and the
  // copy stays.
  return removeTree(from, error);
}

}  // namespace shell
