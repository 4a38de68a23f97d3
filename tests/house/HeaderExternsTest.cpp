// The variables the program's headers declare `extern` are counted against a
// written list: each one still there stands on it with the header that
// declares it and one line of why it is there. A new one fails, and so does an
// entry whose variable is gone, so that the list always says what is left.
// The reader first proves itself on a few small texts.
#include <gtest/gtest.h>

#include "tests/house/CodeScan.h"
#include "tests/house/HeaderExterns.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A variable declared extern: its name and the line its declaration starts on.
struct Declared {
  std::string name;
  int line = 0;
  bool operator==(const Declared&) const = default;
  friend std::ostream& operator<<(std::ostream& o, const Declared& d) { return o << d.name << "@" << d.line; }
};

// The text with its comments and the contents of its literals blanked out,
// line breaks kept, so that what is left is code at the same lines.
std::string codeOnly(const std::string& text) {
  std::string out = text;
  enum { Code, Line, Block, Str, Chr } mode = Code;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    const char next = i + 1 < out.size() ? out[i + 1] : '\0';
    switch (mode) {
      case Code:
        if (c == '/' && next == '/') {
          mode = Line;
          out[i] = ' ';
        } else if (c == '/' && next == '*') {
          mode = Block;
          out[i] = ' ';
          out[++i] = ' ';
        } else if (c == '"') {
          mode = Str;
        } else if (c == '\'') {
          mode = Chr;
        }
        break;
      case Line:
        if (c == '\n') mode = Code;
        else out[i] = ' ';
        break;
      case Block:
        if (c == '*' && next == '/') {
          out[i] = ' ';
          out[++i] = ' ';
          mode = Code;
        } else if (c != '\n') {
          out[i] = ' ';
        }
        break;
      case Str:
      case Chr:
        if (c == '\\' && next != '\n') {
          out[i] = ' ';
          out[++i] = ' ';
        } else if (c == (mode == Str ? '"' : '\'')) {
          mode = Code;
        } else if (c != '\n') {
          out[i] = ' ';
        }
        break;
    }
  }
  return out;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The declarators of one declaration (what follows "extern", up to its ";"),
// split at the commas outside brackets.
std::vector<std::string> declarators(const std::string& decl) {
  std::vector<std::string> parts(1);
  int depth = 0;
  for (char c : decl) {
    if (c == '<' || c == '(' || c == '[' || c == '{') ++depth;
    if (c == '>' || c == ')' || c == ']' || c == '}') --depth;
    if (c == ',' && depth == 0) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// The name a declarator declares: its last word before an initialiser or an
// array bound; empty for a function (a parameter list outside the type's
// brackets).
std::string declaredName(const std::string& part) {
  int angle = 0;
  size_t end = part.size();
  for (size_t i = 0; i < part.size(); ++i) {
    const char c = part[i];
    if (c == '<') ++angle;
    if (c == '>') --angle;
    if (angle > 0) continue;
    if (c == '(') return {};
    if (c == '=' || c == '[' || c == '{') {
      end = i;
      break;
    }
  }
  size_t last = end;
  while (last > 0 && !isWordChar(part[last - 1])) --last;
  size_t first = last;
  while (first > 0 && isWordChar(part[first - 1])) --first;
  return part.substr(first, last - first);
}

// The variables a header's text declares extern, in the order they stand.
// Left out: a linkage block or declaration (extern "C"), an explicit
// instantiation (extern template) and functions declared extern.
std::vector<Declared> externsOf(const std::string& text) {
  const std::string code = codeOnly(text);
  std::vector<Declared> found;
  const std::string word = "extern";
  size_t from = 0;
  for (size_t at; (at = code.find(word, from)) != std::string::npos;) {
    size_t rest = at + word.size();
    from = rest;
    if ((at > 0 && isWordChar(code[at - 1])) || (rest < code.size() && isWordChar(code[rest]))) continue;
    while (rest < code.size() && std::isspace(static_cast<unsigned char>(code[rest]))) ++rest;
    if (code.compare(rest, 1, "\"") == 0 || code.compare(rest, 8, "template") == 0) continue;
    const size_t end = code.find(';', rest);
    if (end == std::string::npos) break;
    const int line = 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<long>(at), '\n'));
    for (const std::string& part : declarators(code.substr(rest, end - rest))) {
      const std::string name = declaredName(part);
      if (!name.empty()) found.push_back({name, line});
    }
    from = end + 1;
  }
  return found;
}

// "header name" of an entry or a declaration, the key both sides are compared by.
std::string keyOf(const std::string& header, const std::string& name) { return header + " " + name; }

}  // namespace

TEST(HeaderExterns, EveryExternOfAHeaderIsOnTheListAndEveryEntryIsStillThere) {
  std::set<std::string> listed;
  for (const auto& e : house::kHeaderExterns) {
    EXPECT_TRUE(listed.insert(keyOf(e.header, e.name)).second) << e.header << ": " << e.name << " is listed twice";
    EXPECT_NE(std::string(e.reason), "") << e.header << ": " << e.name << " has no reason";
  }
  std::set<std::string> declared;
  std::string unlisted;
  int count = 0;
  for (const auto& s : codescan::programSources(ORTALIN_SOURCE_DIR)) {
    if (s.path.size() < 2 || s.path.compare(s.path.size() - 2, 2, ".h") != 0) continue;
    for (const Declared& d : externsOf(s.text)) {
      ++count;
      const std::string key = keyOf(s.path, d.name);
      declared.insert(key);
      if (!listed.count(key)) unlisted += "  " + s.path + ":" + std::to_string(d.line) + ": " + d.name + "\n";
    }
  }
  std::string gone;
  for (const auto& e : house::kHeaderExterns)
    if (!declared.count(keyOf(e.header, e.name))) gone += std::string("  ") + e.header + ": " + e.name + "\n";
  EXPECT_TRUE(unlisted.empty()) << "an extern variable in a header that is not on the list of "
                                   "tests/house/HeaderExterns.h: make it a record's field, a member, a "
                                   "parameter or file-local, or list it with its reason:\n"
                                << unlisted;
  EXPECT_TRUE(gone.empty()) << "on the list of tests/house/HeaderExterns.h but no longer declared there: "
                               "take it off the list:\n"
                            << gone;
  EXPECT_EQ(count, static_cast<int>(std::size(house::kHeaderExterns)));
}

TEST(HeaderExterns, TheReaderFindsEveryNameOfADeclarationAndNothingElse) {
  struct Case {
    const char* text;
    std::vector<Declared> found;
  };
  const Case cases[] = {
      {"extern int A;\n", {{"A", 1}}},
      {"#pragma once\nextern std::string A, B,\n    C;  // three\n", {{"A", 2}, {"B", 2}, {"C", 2}}},
      {"extern std::array<std::string, Max + 1> Items;\n", {{"Items", 1}}},
      {"extern std::map<int,\n                int> M;\n", {{"M", 1}}},
      {"extern const char* const Name;\nextern TForm* Form;\n", {{"Name", 1}, {"Form", 2}}},
      {"extern int Table[3], Count;\n", {{"Table", 1}, {"Count", 1}}},
      {"extern std::function<void(int)> Hook;\n", {{"Hook", 1}}},
      {"  extern bool Flag;  // inside a namespace\n", {{"Flag", 1}}},
      // Functions, linkage, instantiations, comments, literals and other words are no variables.
      {"extern int Count(int kind);\nextern void Reset();\n", {}},
      {"extern \"C\" int f();\nextern \"C\" {\nint g();\n}\n", {}},
      {"extern template class std::vector<int>;\n", {}},
      {"// extern int A;\n/* extern int B;\n extern int C; */\n", {}},
      {"const char* s = \"extern int A;\";\nint externCount;\nint my_extern;\n", {}},
      {"extern int A;extern int B;\n", {{"A", 1}, {"B", 1}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(externsOf(c.text), c.found) << c.text;
}
