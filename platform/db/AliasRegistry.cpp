/*
 * Reads and writes alias parameters through the ini functions; the object itself holds only the
 * file's path. add and setPath store "/" separators, and path converts once more on reading, so
 * values written by other means come out alike. param, params and setParam pass values through as
 * they are.
 */
#include "platform/db/AliasRegistry.h"

#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/Text.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace db {

namespace {

// Windows separators of stored paths become "/"; a "\" that is the trail
// byte of a double-byte character stays.
std::string slashes(std::string_view p) {
  std::string r;
  for (size_t i = 0; i < p.size();) {
    const size_t n = cp932::charLen(p, i);
    if (n == 1 && p[i] == '\\')
      r += '/';
    else
      r.append(p.substr(i, n));
    i += n;
  }
  return r;
}

// The result rests on whether the folder is there afterwards, not on the error of creating it, so
// a folder that existed before counts as success. A bare file name has no folder to make.
bool ensureFolderOf(const std::string& file) {
  std::error_code ec;
  const fs::path dir = fs::path(file).parent_path();
  if (dir.empty()) return true;
  fs::create_directories(dir, ec);
  return fs::is_directory(dir, ec);
}

}  // namespace

// A variable that is set but empty counts as not set for the first two; without HOME the base is
// /tmp/.config.
std::string AliasRegistry::defaultFile() {
  if (const char* home = std::getenv("ORTALIN_HOME"); home && *home) return std::string(home) + "/Alias.INI";
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* userHome = std::getenv("HOME");
  const fs::path base = (xdg && *xdg) ? fs::path(xdg) : fs::path(userHome ? userHome : "/tmp") / ".config";
  return (base / "ortalin" / "Alias.INI").string();
}

AliasRegistry::AliasRegistry(std::string fileUtf8) : file_(std::move(fileUtf8)) {}

bool AliasRegistry::exists(std::string_view alias) const {
  for (const std::string& s : ini::sections(file_))
    if (txt::equalsNoCase(s, alias)) return true;
  return false;
}

std::vector<std::string> AliasRegistry::aliases() const { return ini::sections(file_); }

std::vector<std::pair<std::string, std::string>> AliasRegistry::params(std::string_view alias) const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& k : ini::keys(file_, alias)) out.emplace_back(k, ini::readString(file_, alias, k, ""));
  return out;
}

std::optional<std::string> AliasRegistry::param(std::string_view alias, std::string_view key) const {
  return ini::read(file_, alias, key);
}

std::optional<std::string> AliasRegistry::path(std::string_view alias) const {
  auto p = param(alias, "PATH");
  if (!p) return std::nullopt;
  return slashes(*p);
}

bool AliasRegistry::add(std::string_view alias, std::string_view path, std::string_view driver) {
  if (!ensureFolderOf(file_)) return false;
  // The path is written only when the type was saved. If the second write fails, the first one
  // stays in the file.
  return ini::write(file_, alias, "TYPE", driver) && ini::write(file_, alias, "PATH", slashes(path));
}

bool AliasRegistry::setPath(std::string_view alias, std::string_view path) {
  if (!ensureFolderOf(file_)) return false;
  return ini::write(file_, alias, "PATH", slashes(path));
}

bool AliasRegistry::setParam(std::string_view alias, std::string_view key, std::string_view value) {
  if (!ensureFolderOf(file_)) return false;
  return ini::write(file_, alias, key, value);
}

// weakly_canonical resolves links in the part of the path that exists and tidies the rest, so
// folders not made yet can be compared too. When the system refuses, the comparison falls back to
// the text of the path alone.
bool AliasRegistry::samePath(std::string_view a, std::string_view b) {
  auto canon = [](std::string_view p) {
    std::string s = cp932::toUtf8(slashes(p));
    if (s.empty()) return s;
    std::error_code ec;
    fs::path abs = fs::absolute(fs::path(s), ec);
    if (ec) abs = fs::path(s);
    fs::path c = fs::weakly_canonical(abs, ec);
    if (ec) c = abs.lexically_normal();
    std::string r = c.string();
    while (r.size() > 1 && r.back() == '/') r.pop_back();
    return r;
  };
  const std::string ca = canon(a), cb = canon(b);
  // An empty path matches nothing, not even another empty one.
  return !ca.empty() && ca == cb;
}

}  // namespace db
