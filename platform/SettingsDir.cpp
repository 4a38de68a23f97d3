#include "platform/SettingsDir.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace settingsdir {

std::string programDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec).string();
  return exe.parent_path().string();
}

std::string choose(const char* ortalinHome, const char* xdgConfigHome, const char* userHome,
                   const std::string& programDir) {
  if (ortalinHome && *ortalinHome) return ortalinHome;
  // A writable program folder is no reason to write beside the program: only
  // an install carried with its settings file keeps them there.
  std::error_code ec;
  if (fs::is_regular_file(fs::path(programDir) / "Ortalin.INI", ec)) return programDir;
  const fs::path base =
      (xdgConfigHome && *xdgConfigHome) ? fs::path(xdgConfigHome) : fs::path(userHome ? userHome : "/tmp") / ".config";
  return (base / "ortalin").string();
}

namespace {

bool isIniName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext == ".INI";
}

// The folder holds the access codes: the owner's alone, and so are its INI
// files. Made so once per folder and run; a mode that cannot be changed (a
// folder of another user's) is left as it is.
void keepPrivate(const std::string& dir) {
  static std::mutex m;
  static std::set<std::string> done;
  const std::lock_guard<std::mutex> lock(m);
  if (!done.insert(dir).second) return;
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return;
  if (st.st_mode & 077) ::chmod(dir.c_str(), st.st_mode & 0700);
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string p = it->path().string();
    struct stat f {};
    if (!isIniName(it->path().filename().string()) || ::lstat(p.c_str(), &f) != 0 || !S_ISREG(f.st_mode)) continue;
    if (f.st_uid == ::geteuid() && (f.st_mode & 077)) ::chmod(p.c_str(), 0600);
  }
}

}  // namespace

std::string path() {
  std::string dir = choose(std::getenv("ORTALIN_HOME"), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), programDir());
  std::error_code ec;
  fs::create_directories(dir, ec);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  keepPrivate(dir);
  return dir;
}

std::string file(const std::string& nameUtf8) { return path() + "/" + nameUtf8; }

}  // namespace settingsdir
