/*
 * Converts paths between the program's CP932 text and the UTF-8 the system takes, and joins or
 * takes apart CP932 names. The Qt pair goes through toSys and fromSys, so the conversion rules
 * stay in one place. join asks staysInside about the name first and gives "" on refusal, so a
 * caller has to test for an empty result before using it.
 */
#include "platform/SysPath.h"

#include "platform/Cp932.h"

#include <algorithm>
#include <filesystem>

namespace syspath {

std::string toSys(std::string_view cp932Path) {
  std::string utf8 = cp932::toUtf8(cp932Path);
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  return utf8;
}

std::string fromSys(std::string_view utf8Path) { return cp932::fromUtf8(utf8Path); }

QString toQ(std::string_view cp932Path) { return QString::fromStdString(toSys(cp932Path)); }

std::string fromQ(const QString& sysPath) { return fromSys(sysPath.toStdString()); }

bool endsWithSeparator(std::string_view p) {
  if (p.empty()) return false;
  if (p.back() == '/') return true;
  return p.back() == '\\' && cp932::isCharStart(p, p.size() - 1);
}

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

// Counts how deep the parts lead: "a/../b" goes 1, 0, 1 and stays inside, while "a/../../b"
// reaches -1 and is refused. The loop makes one more round at the end of the name, so that the
// last part is judged too.
bool staysInside(std::string_view name) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t pos = 0;; pos += cp932::charLen(name, pos)) {
    if (pos < name.size() && name[pos] == ':') return false;  // a drive
    if (pos < name.size() && !isSeparator(name[pos])) continue;
    const std::string_view part = name.substr(start, pos - start);
    if (pos == 0 && pos < name.size()) return false;  // from a root
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    if (pos >= name.size()) return true;
    start = pos + 1;
  }
}

std::string join(std::string_view folder, std::string_view name) {
  if (!staysInside(name)) return {};
  if (folder.empty()) return std::string(name);
  std::string out(folder);
  if (!endsWithSeparator(folder)) out += '/';
  out += name;
  return out;
}

std::string bareName(std::string_view p) {
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < p.size(); pos += cp932::charLen(p, pos))
    if (p[pos] == '/' || p[pos] == '\\' || p[pos] == ':') start = pos + 1;
  const std::string_view name = p.substr(start);
  if (name == "." || name == "..") return {};
  return std::string(name);
}

bool isBareName(std::string_view name) { return !name.empty() && bareName(name) == name; }

std::string parentFolder(std::string_view cp932Path) {
  std::filesystem::path p = std::filesystem::path(toSys(cp932Path)).lexically_normal();
  // Normalising keeps a trailing separator: "a/b/" has no file name here, so it is first cut to
  // "a/b", and its parent is then "a".
  if (!p.has_filename() && p.has_parent_path()) p = p.parent_path();
  return fromSys(p.parent_path().string());
}

}  // namespace syspath
