#include "platform/SettingsDir.h"

#include <cstdlib>
#include <filesystem>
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

std::string path() {
  std::string dir = choose(std::getenv("ORTALIN_HOME"), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), programDir());
  std::error_code ec;
  fs::create_directories(dir, ec);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string file(const std::string& nameUtf8) { return path() + "/" + nameUtf8; }

}  // namespace settingsdir
