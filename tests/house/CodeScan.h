// The tree rules read the program's sources the same way: every source of the
// program's folders with its text, the lines of a text that hold a token
// outside line comments, and those lines in every source, named "path:line".
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace codescan {

// The lines of `text` (numbered from 1) that hold `token` outside line comments.
inline std::vector<int> linesWith(const std::string& text, const std::string& token) {
  std::vector<int> lines;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    const auto comment = line.find("//");
    const std::string code = comment == std::string::npos ? line : line.substr(0, comment);
    if (code.find(token) != std::string::npos) lines.push_back(n);
  }
  return lines;
}

// The folders of the program's own code; tests may do what the program may not.
inline constexpr const char* kProgramFolders[] = {"platform", "foundation", "core",   "forms",
                                                  "evaluation", "planning", "savrel", "zamtok"};

// A source of the program: its path under the top folder ("core/a/A.h") and its text.
struct Source {
  std::string path;
  std::string text;
};

// The .cpp and .h files of the program's folders under top, in path order.
inline std::vector<Source> programSources(const std::filesystem::path& top) {
  namespace fs = std::filesystem;
  std::vector<Source> out;
  for (const char* folder : kProgramFolders) {
    const fs::path dir = top / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      const auto ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream f(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << f.rdbuf();
      out.push_back({fs::relative(e.path(), top).generic_string(), ss.str()});
    }
  }
  std::sort(out.begin(), out.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
  return out;
}

// "path:line" of every line holding `token` in the .cpp and .h files of the
// program's folders under top, but for the files named in `allowed`.
inline std::vector<std::string> sourcesWith(const std::filesystem::path& top, const std::string& token,
                                            std::initializer_list<const char*> allowed = {}) {
  namespace fs = std::filesystem;
  std::vector<std::string> found;
  for (const char* folder : kProgramFolders) {
    const fs::path dir = top / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      const auto ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string rel = fs::relative(e.path(), top).generic_string();
      bool skip = false;
      for (const char* a : allowed) skip = skip || rel == a;
      if (skip) continue;
      std::ifstream f(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << f.rdbuf();
      for (int line : linesWith(ss.str(), token)) found.push_back(rel + ":" + std::to_string(line));
    }
  }
  return found;
}

}  // namespace codescan
