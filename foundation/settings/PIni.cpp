/*
 * Maps a program name to one INI file in the settings folder and reads or writes single values
 * there. The name is held once for the whole process: it starts as the running program's own and
 * can be replaced. The file path is built anew at each call, so a change of name takes effect at
 * the next read or write. Calls that name another program build their path from that name and
 * leave the held one alone.
 */
#include "foundation/settings/PIni.h"

#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/SettingsDir.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// "Name.EXE" -> "Name"; a dot that begins the name is no extension. A "." is
// never a byte of a double-byte character, in CP932 or in UTF-8.
std::string withoutExtension(std::string name) {
  // Only the last extension goes: "a.b.EXE" gives "a.b", and ".EXE" stays whole because its dot is
  // at 0.
  if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

// "dir\Name.EXE" (CP932; names may come from the old Windows form) -> "Name" (UTF-8).
std::string baseNameOf(const std::string& cp932Name) {
  return cp932::toUtf8(withoutExtension(syspath::bareName(cp932Name)));
}

// On Linux /proc/self/exe links to the running executable; when the link cannot be read, a fixed
// name keeps the settings path from being just ".INI".
std::string runningProgramName() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string name = ec ? std::string() : withoutExtension(exe.filename().string());
  return name.empty() ? std::string("Ortalin") : name;
}

std::string& programName() {
  static std::string name = runningProgramName();
  return name;
}

std::string iniOf(const std::string& baseUtf8) { return settingsdir::file(baseUtf8 + ".INI"); }

// A number in a setting: blanks around it are allowed.
std::optional<int> parseInt(const std::string& text) { return txt::parseInt(txt::trimSpace(text)); }

bool readBoolFrom(const std::string& file, const std::string& section, const std::string& key) {
  auto v = ini::read(file, section, key);
  if (!v) return false;
  auto n = parseInt(*v);
  return n && *n != 0;
}

}  // namespace

void SetIniProgramName(const std::string& name) {
  std::string base = baseNameOf(name);
  // An empty base puts back the running program's name rather than leaving the file without one.
  programName() = base.empty() ? runningProgramName() : base;
}

std::string IniFilePath() { return iniOf(programName()); }

bool IniReadBool(const std::string& section, const std::string& key) {
  return readBoolFrom(IniFilePath(), section, key);
}

int IniReadInt(const std::string& section, const std::string& key, int def) {
  auto v = ini::read(IniFilePath(), section, key);
  if (!v) return def;
  return parseInt(*v).value_or(def);
}

std::string IniReadStr(const std::string& section, const std::string& key, const std::string& def) {
  return ini::readString(IniFilePath(), section, key, def);
}

bool IniWriteBool(const std::string& section, const std::string& key, bool v) {
  return ini::write(IniFilePath(), section, key, v ? "1" : "0");
}

bool IniWriteInt(const std::string& section, const std::string& key, int v) {
  return ini::write(IniFilePath(), section, key, std::to_string(v));
}

bool IniWriteStr(const std::string& section, const std::string& key, const std::string& v) {
  return ini::write(IniFilePath(), section, key, v);
}

std::string IniFilePathOf(const std::string& programFile) {
  const std::string base = baseNameOf(programFile);
  return base.empty() ? IniFilePath() : iniOf(base);
}

bool OtherIniReadBool(const std::string& programFile, const std::string& section, const std::string& key) {
  // The empty name is caught here because IniFilePathOf would turn it into this program's own
  // file.
  if (programFile.empty()) return false;
  return readBoolFrom(IniFilePathOf(programFile), section, key);
}
