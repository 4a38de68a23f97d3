// A home folder of the test's own (with its trash and the settings folder
// that holds Savrel.INI), a small data folder in it (a data file, a text file,
// a sub-folder) and the clock fixed at a known time.
#pragma once
#include "common/TestTools.h"
#include "foundation/settings/PIni.h"
#include "platform/Clock.h"
#include "platform/DayNumber.h"
#include "platform/FileIo.h"
#include "platform/SysPath.h"
#include "savrel/SavrelWork.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace savreltest {

namespace fs = std::filesystem;

// 2026-12-16 (a Wednesday) at the time given.
inline TDateTime at(int hour, int min, int sec) {
  return static_cast<double>(daynum::ofDate(2026, 12, 16)) + (hour * 3600.0 + min * 60 + sec) / 86400.0;
}

inline std::string slurp(const fs::path& p) {
  std::string s;
  fileio::readAll(p.string(), s);
  return s;
}

inline void put(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  ASSERT_TRUE(fileio::writeAllAtomic(p.string(), text));
}

// Runs SQL on a data file; the first column of the last row comes back.
inline std::string sql(const fs::path& file, const std::string& statements) {
  sqlite3* h = nullptr;
  std::string out;
  if (sqlite3_open(file.c_str(), &h) == SQLITE_OK) {
    sqlite3_exec(
        h, statements.c_str(),
        [](void* o, int n, char** v, char**) {
          if (n > 0) *static_cast<std::string*>(o) = v[0] ? v[0] : "";
          return 0;
        },
        &out, nullptr);
  }
  sqlite3_close(h);
  return out;
}

// The relative paths of every file below folder, sorted.
inline std::vector<std::string> filesBelow(const fs::path& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) out.push_back(fs::relative(it->path(), folder).string());
  std::sort(out.begin(), out.end());
  return out;
}

class SavrelTest : public ::testing::Test {
 protected:
  testtools::TempUserHome user;
  testtools::TempHome settings;
  testtools::EnvVar dataHome{"XDG_DATA_HOME", user.path() + "/.local/share"};
  fs::path home{user.path()};
  fs::path data = home / "kdata" / "food";
  fs::path base = home / "WSavrel";

  void SetUp() override {
    SetIniProgramName("Savrel");
    sysclock::setFixed(at(10, 20, 30));
    fs::create_directories(home / ".local/share");
    put(data / syspath::toSys("栄養項目.txt"), "item list");
    put(data / "Initxt" / "a.txt", "a");
    sql(data / "Kd.sqlite3", "CREATE TABLE \"Fd\"(v); INSERT INTO \"Fd\" VALUES (1), (2);");
  }
  void TearDown() override { sysclock::clearFixed(); }

  TSavrelPaths paths() const {
    TSavrelPaths p;
    p.MfDir = syspath::fromSys(data.string());
    p.SfDir = syspath::fromSys(base.string());
    return p;
  }
  // The folder of a backup name (CP932, as the program keeps it) and where
  // the data folder's backup under it lies.
  fs::path nameFolder(const std::string& name) const { return base / syspath::toSys(name); }
  fs::path backupOf(const std::string& name) const { return nameFolder(name) / data.relative_path(); }
  std::string ini(const char* section, const std::string& key) const { return IniReadStr(section, key, "<none>"); }
  std::vector<std::string> trashed() const { return filesBelow(home / ".local/share/Trash/files"); }
};

}  // namespace savreltest
