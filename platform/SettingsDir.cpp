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

std::string path() {
  std::string dir;
  if (const char* home = std::getenv("ORTALIN_HOME"); home && *home) {
    dir = home;
  } else {
    dir = programDir();
    if (::access(dir.c_str(), W_OK) != 0) {
      const char* xdg = std::getenv("XDG_CONFIG_HOME");
      const char* userHome = std::getenv("HOME");
      fs::path base = (xdg && *xdg) ? fs::path(xdg) : fs::path(userHome ? userHome : "/tmp") / ".config";
      dir = (base / "ortalin").string();
    }
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string file(const std::string& nameUtf8) { return path() + "/" + nameUtf8; }

}  // namespace settingsdir
