#include "platform/IniFile.h"

#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/Text.h"

#include <sys/stat.h>

namespace ini {
namespace {

struct Line {
  std::string text;
};

// The lines of the file; none for a file that does not exist, nullopt for one
// that exists but cannot be read (a write must then leave it alone).
std::optional<std::vector<std::string>> readLines(const std::string& file) {
  std::vector<std::string> lines;
  std::string data;
  if (!fileio::readAll(file, data)) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) return std::nullopt;
    return lines;
  }
  return txt::splitLines(data);
}

// For reading: a file that cannot be read reads as all defaults.
std::vector<std::string> loadLines(const std::string& file) { return readLines(file).value_or(std::vector<std::string>{}); }

bool saveLines(const std::string& file, const std::vector<std::string>& lines) {
  std::string data;
  for (const auto& l : lines) {
    data += l;
    data += "\r\n";
  }
  return fileio::writeAllAtomic(file, data, true);  // the access codes live in them: the owner's alone
}

// The section name of a "[name]" line, or nullopt.
std::optional<std::string_view> sectionOf(std::string_view line) {
  std::string_view t = txt::trimSpace(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  // Walk whole characters: "]" is also the trail byte of "ゾ" and others.
  std::size_t close = 1;
  while (close < t.size() && t[close] != ']') close += cp932::charLen(t, close);
  if (close >= t.size()) return std::nullopt;
  return txt::trimSpace(t.substr(1, close - 1));
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// A section or key name that reads back as it was written: whole CP932
// characters (a lone lead byte at the end would take the "]" or "=" after it
// as its trail byte) and no blanks at either end (the reader trims them).
bool storableName(std::string_view name) {
  return !hasLineBreak(name) && cp932::isWhole(name) && txt::trimSpace(name).size() == name.size();
}

// Names and values that the line form can hold: names as above, no line
// breaks, no "=" in a key (the first "=" ends it), no key that would read as
// a comment or a section line, and no "]" character in a section name.
bool storable(std::string_view section, std::string_view key, std::string_view value) {
  if (!storableName(section) || !storableName(key) || hasLineBreak(value)) return false;
  if (key.find('=') != std::string_view::npos || key.empty()) return false;
  if (key.front() == ';' || key.front() == '[') return false;
  for (std::size_t i = 0; i < section.size(); i += cp932::charLen(section, i))
    if (section[i] == ']') return false;
  return true;
}

// The key of a "key=value" line (not a comment), or nullopt.
std::optional<std::string_view> keyOf(std::string_view line) {
  std::string_view t = txt::trimSpace(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return txt::trimSpace(t.substr(0, eq));
}

std::string valueOf(std::string_view line) {
  std::string_view v = txt::trimSpace(line.substr(line.find('=') + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return std::string(v);
}

// Index range [begin, end) of the body of a section; begin is the header line.
struct Range {
  std::size_t header, end;
};

std::optional<Range> findSection(const std::vector<std::string>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto s = sectionOf(lines[i]);
    if (!s || !txt::equalsNoCase(*s, section)) continue;
    std::size_t j = i + 1;
    while (j < lines.size() && !sectionOf(lines[j])) ++j;
    return Range{i, j};
  }
  return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<std::string>& lines, const Range& r, std::string_view key) {
  for (std::size_t i = r.header + 1; i < r.end; ++i) {
    auto k = keyOf(lines[i]);
    if (k && txt::equalsNoCase(*k, key)) return i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> read(const std::string& fileUtf8, std::string_view section, std::string_view key) {
  const auto lines = loadLines(fileUtf8);
  auto r = findSection(lines, section);
  if (!r) return std::nullopt;
  auto k = findKey(lines, *r, key);
  if (!k) return std::nullopt;
  return valueOf(lines[*k]);
}

std::string readString(const std::string& fileUtf8, std::string_view section, std::string_view key,
                       std::string_view def) {
  auto v = read(fileUtf8, section, key);
  return v ? *v : std::string(def);
}

bool write(const std::string& fileUtf8, std::string_view section, std::string_view key, std::string_view value) {
  if (!storable(section, key, value)) return false;
  auto read = readLines(fileUtf8);
  if (!read) return false;  // there, but unreadable: never overwrite it with less
  auto& lines = *read;
  std::string entry = std::string(key) + "=" + std::string(value);
  auto r = findSection(lines, section);
  if (!r) {
    if (!lines.empty() && !txt::trimSpace(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(entry);
    return saveLines(fileUtf8, lines);
  }
  if (auto k = findKey(lines, *r, key)) {
    lines[*k] = entry;
  } else {
    std::size_t at = r->end;
    while (at > r->header + 1 && txt::trimSpace(lines[at - 1]).empty()) --at;  // before the blank lines that end it
    lines.insert(lines.begin() + static_cast<long>(at), entry);
  }
  return saveLines(fileUtf8, lines);
}

bool deleteKey(const std::string& fileUtf8, std::string_view section, std::string_view key) {
  auto read = readLines(fileUtf8);
  if (!read) return false;  // there, but unreadable: never overwrite it with less
  auto& lines = *read;
  auto r = findSection(lines, section);
  if (!r) return true;
  auto k = findKey(lines, *r, key);
  if (!k) return true;
  lines.erase(lines.begin() + static_cast<long>(*k));
  return saveLines(fileUtf8, lines);
}

bool deleteSection(const std::string& fileUtf8, std::string_view section) {
  auto read = readLines(fileUtf8);
  if (!read) return false;  // there, but unreadable: never overwrite it with less
  auto& lines = *read;
  auto r = findSection(lines, section);
  if (!r) return true;
  lines.erase(lines.begin() + static_cast<long>(r->header), lines.begin() + static_cast<long>(r->end));
  return saveLines(fileUtf8, lines);
}

std::vector<std::string> sections(const std::string& fileUtf8) {
  std::vector<std::string> out;
  for (const auto& l : loadLines(fileUtf8))
    if (auto s = sectionOf(l)) out.emplace_back(*s);
  return out;
}

std::vector<std::string> keys(const std::string& fileUtf8, std::string_view section) {
  std::vector<std::string> out;
  const auto lines = loadLines(fileUtf8);
  auto r = findSection(lines, section);
  if (!r) return out;
  for (std::size_t i = r->header + 1; i < r->end; ++i)
    if (auto k = keyOf(lines[i])) out.emplace_back(*k);
  return out;
}

}  // namespace ini
