// The direction of includes: every source of the programs is read with the
// library the build puts it in (library-map.txt, written by CMake), and an
// include that points up a layer, a widget header in a widget-free library,
// or a loop of includes between units fails, naming the files.
//
// A unit is a header with its source and the source's parts: "StringGrid.h",
// "StringGrid.cpp" and "StringGridPaint.cpp" are the unit "StringGrid".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// --- the rules -----------------------------------------------------------------

// The libraries each library may include from (itself always).
struct LayerRule {
  const char* library;
  const char* mayUse;  // space separated
  const char* noQt;    // Qt modules whose headers it must not include
};
constexpr LayerRule kLayers[] = {
    {"platform", "", "QtGui QtWidgets QtPrintSupport"},
    {"foundation", "platform", "QtWidgets QtPrintSupport"},
    {"foundation_gui", "platform foundation", ""},
    {"core", "platform foundation", "QtGui QtWidgets QtPrintSupport"},
    {"forms", "platform foundation foundation_gui core", ""},
    {"evaluation", "platform foundation foundation_gui core forms", ""},
    {"planning", "platform foundation foundation_gui core forms evaluation", ""},
    {"savrel", "platform foundation foundation_gui", ""},
    {"zamtok", "platform foundation foundation_gui", ""},
};

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

const LayerRule* ruleOf(const std::string& library) {
  for (const auto& r : kLayers)
    if (library == r.library) return &r;
  return nullptr;
}

// --- reading the sources ---------------------------------------------------------

struct Include {
  bool quoted;       // "..." rather than <...>
  std::string name;  // as written
  int line;
};

struct Source {
  std::string path;     // relative to the source tree
  std::string library;  // the library the build puts it in
  std::vector<Include> includes;
};

// The includes of a text, skipping those inside comments.
std::vector<Include> includesOf(const std::string& text) {
  std::vector<Include> out;
  std::istringstream in(text);
  bool inBlock = false;
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    std::string code;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (inBlock) {
        if (line.compare(i, 2, "*/") == 0) inBlock = false, ++i;
      } else if (line.compare(i, 2, "/*") == 0) {
        inBlock = true, ++i;
      } else if (line.compare(i, 2, "//") == 0) {
        break;
      } else {
        code += line[i];
      }
    }
    std::size_t p = code.find_first_not_of(" \t");
    if (p == std::string::npos || code[p] != '#') continue;
    p = code.find_first_not_of(" \t", p + 1);
    if (p == std::string::npos || code.compare(p, 7, "include") != 0) continue;
    p = code.find_first_not_of(" \t", p + 7);
    if (p == std::string::npos || (code[p] != '"' && code[p] != '<')) continue;
    const char close = code[p] == '"' ? '"' : '>';
    const std::size_t e = code.find(close, p + 1);
    if (e == std::string::npos) continue;
    out.push_back({close == '"', code.substr(p + 1, e - p - 1), n});
  }
  return out;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// "library path" lines of the build's map, with each file's includes read from the tree.
std::vector<Source> readTree(const fs::path& top, const fs::path& mapFile) {
  std::vector<Source> out;
  std::ifstream in(mapFile);
  for (std::string line; std::getline(in, line);) {
    const auto w = words(line);
    if (w.size() != 2) continue;
    out.push_back({w[1], w[0], includesOf(readFile(top / w[1]))});
  }
  return out;
}

// --- the checks -----------------------------------------------------------------

// Where the headers of a Qt module are ("QtWidgets" -> its include folder).
using QtModuleDirs = std::map<std::string, std::string>;

// The Qt module a system include belongs to, among the modules named.
std::string qtModuleOf(const std::string& name, const std::vector<std::string>& modules, const QtModuleDirs& dirs) {
  for (const auto& m : modules) {
    if (name.rfind(m + "/", 0) == 0 || name == m) return m;
    auto d = dirs.find(m);
    if (d != dirs.end() && name.find('/') == std::string::npos && fs::exists(fs::path(d->second) / name)) return m;
  }
  return {};
}

std::vector<std::string> layerFaults(const std::vector<Source>& tree, const QtModuleDirs& qtDirs) {
  std::map<std::string, std::string> libraryOf;
  for (const auto& s : tree) libraryOf[s.path] = s.library;
  std::vector<std::string> faults;
  for (const auto& s : tree) {
    const LayerRule* rule = ruleOf(s.library);
    if (!rule) {
      faults.push_back(s.path + ": the library \"" + s.library + "\" has no place among the layers");
      continue;
    }
    const auto mayUse = words(rule->mayUse);
    const auto noQt = words(rule->noQt);
    for (const auto& inc : s.includes) {
      const std::string where = s.path + ":" + std::to_string(inc.line) + ": ";
      if (!inc.quoted) {
        const std::string m = qtModuleOf(inc.name, noQt, qtDirs);
        if (!m.empty()) faults.push_back(where + "<" + inc.name + "> is a " + m + " header, which " + s.library + " must not use");
        continue;
      }
      auto it = libraryOf.find(inc.name);
      if (it == libraryOf.end()) {
        faults.push_back(where + "\"" + inc.name + "\" is in no library");
      } else if (it->second != s.library &&
                 std::find(mayUse.begin(), mayUse.end(), it->second) == mayUse.end()) {
        faults.push_back(where + "\"" + inc.name + "\" belongs to " + it->second + ", above " + s.library);
      }
    }
  }
  return faults;
}

// The unit a file belongs to: a header is its own unit; a source belongs to
// the header of its name, else to the longest header name it starts with.
std::string unitOf(const std::string& path, const std::set<std::string>& headers) {
  const fs::path p(path);
  const std::string dir = p.parent_path().generic_string();
  const std::string stem = p.stem().string();
  const std::string own = dir + "/" + stem;
  if (p.extension() == ".h" || headers.count(own + ".h")) return own;
  std::string best;
  for (const auto& h : headers) {
    const fs::path hp(h);
    if (hp.parent_path().generic_string() != dir) continue;
    const std::string hs = hp.stem().string();
    if (stem.size() > hs.size() && stem.compare(0, hs.size(), hs) == 0 && hs.size() > best.size()) best = hs;
  }
  return best.empty() ? own : dir + "/" + best;
}

std::vector<std::string> includeLoops(const std::vector<Source>& tree) {
  std::set<std::string> headers;
  for (const auto& s : tree)
    if (fs::path(s.path).extension() == ".h") headers.insert(s.path);
  // unit -> unit it includes -> the include lines that make the edge
  std::map<std::string, std::map<std::string, std::vector<std::string>>> edges;
  for (const auto& s : tree) {
    const std::string from = unitOf(s.path, headers);
    edges[from];
    for (const auto& inc : s.includes) {
      if (!inc.quoted || !headers.count(inc.name)) continue;
      const std::string to = unitOf(inc.name, headers);
      if (to != from) edges[from][to].push_back(s.path + " -> " + inc.name);
    }
  }
  // Tarjan's strongly connected components.
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::vector<std::string>> loops;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& u) {
    index[u] = low[u] = next++;
    stack.push_back(u);
    onStack.insert(u);
    for (const auto& [v, why] : edges[u]) {
      if (!index.count(v)) {
        visit(v);
        low[u] = std::min(low[u], low[v]);
      } else if (onStack.count(v)) {
        low[u] = std::min(low[u], index[v]);
      }
    }
    if (low[u] != index[u]) return;
    std::vector<std::string> component;
    std::string v;
    do {
      v = stack.back();
      stack.pop_back();
      onStack.erase(v);
      component.push_back(v);
    } while (v != u);
    if (component.size() > 1) loops.push_back(component);
  };
  std::vector<std::string> units;
  for (const auto& [u, out] : edges) units.push_back(u);
  for (const auto& u : units)
    if (!index.count(u)) visit(u);

  std::vector<std::string> faults;
  for (auto& loop : loops) {
    std::sort(loop.begin(), loop.end());
    std::string text = "include loop between";
    for (const auto& u : loop) text += " " + u;
    text += ":";
    const std::set<std::string> members(loop.begin(), loop.end());
    for (const auto& u : loop)
      for (const auto& [v, why] : edges[u])
        if (members.count(v))
          for (const auto& w : why) text += "\n    " + w;
    faults.push_back(text);
  }
  return faults;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

QtModuleDirs qtModuleDirs() {
  QtModuleDirs dirs;
  for (const auto& entry : words(ORTALIN_QT_MODULE_DIRS)) {
    const auto eq = entry.find('=');
    if (eq != std::string::npos) dirs[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  return dirs;
}

// --- the tree as it is --------------------------------------------------------------

std::vector<Source> theTree() {
  return readTree(ORTALIN_SOURCE_DIR, fs::path(ORTALIN_BINARY_DIR) / "library-map.txt");
}

TEST(IncludeRules, TheBuildMapsTheSourcesOfEveryLayer) {
  const auto tree = theTree();
  std::set<std::string> libraries;
  for (const auto& s : tree) libraries.insert(s.library);
  for (const char* lib : {"platform", "foundation", "foundation_gui", "core", "planning"})
    EXPECT_TRUE(libraries.count(lib)) << lib;
}

TEST(IncludeRules, IncludesPointDownTheLayers) {
  const auto faults = layerFaults(theTree(), qtModuleDirs());
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(IncludeRules, UnitsIncludeEachOtherInNoLoop) {
  const auto faults = includeLoops(theTree());
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// --- the checks on small trees ---------------------------------------------------------

struct FakeFile {
  const char* library;
  const char* path;
  const char* text;
};

std::vector<Source> fakeTree(std::initializer_list<FakeFile> files) {
  std::vector<Source> out;
  for (const auto& f : files) out.push_back({f.path, f.library, includesOf(f.text)});
  return out;
}

TEST(IncludeRules, LayerFaultsNameTheFileAndTheHeader) {
  struct Case {
    std::vector<Source> tree;
    const char* fault;  // "" = none
  };
  const QtModuleDirs none;
  const Case cases[] = {
      {fakeTree({{"core", "core/a/A.cpp", "#include \"foundation/grid/G.h\"\n"},
                 {"foundation_gui", "foundation/grid/G.h", ""}}),
       "core/a/A.cpp:1: \"foundation/grid/G.h\" belongs to foundation_gui, above core"},
      {fakeTree({{"platform", "platform/P.cpp", "\n#include \"core/a/A.h\"\n"}, {"core", "core/a/A.h", ""}}),
       "platform/P.cpp:2: \"core/a/A.h\" belongs to core, above platform"},
      {fakeTree({{"core", "core/a/A.cpp", "#include <QtWidgets/QWidget>\n"}}),
       "core/a/A.cpp:1: <QtWidgets/QWidget> is a QtWidgets header, which core must not use"},
      {fakeTree({{"core", "core/a/A.cpp", "#include \"core/a/Gone.h\"\n"}}),
       "core/a/A.cpp:1: \"core/a/Gone.h\" is in no library"},
      {fakeTree({{"core", "core/a/A.cpp", "// #include \"foundation/grid/G.h\"\n/* #include <QWidget>\n*/\n"},
                 {"foundation_gui", "foundation/grid/G.h", ""}}),
       ""},
      {fakeTree({{"planning", "planning/S.cpp", "#include \"core/a/A.h\"\n#include <QtWidgets/QWidget>\n"},
                 {"core", "core/a/A.h", ""}}),
       ""},
  };
  for (const auto& c : cases) {
    const auto faults = layerFaults(c.tree, none);
    if (*c.fault == 0) {
      EXPECT_TRUE(faults.empty()) << joined(faults);
    } else {
      ASSERT_EQ(faults.size(), 1u) << joined(faults);
      EXPECT_EQ(faults[0], c.fault);
    }
  }
}

TEST(IncludeRules, ALoopBetweenUnitsNamesItsIncludes) {
  // The loop goes through a source and a part: A.cpp includes B.h, BPaint.cpp (unit B) includes A.h.
  const auto loops = includeLoops(fakeTree({{"core", "core/m/A.h", ""},
                                            {"core", "core/m/A.cpp", "#include \"core/m/A.h\"\n#include \"core/m/B.h\"\n"},
                                            {"core", "core/m/B.h", ""},
                                            {"core", "core/m/BPaint.cpp", "#include \"core/m/B.h\"\n#include \"core/m/A.h\"\n"},
                                            {"core", "core/m/C.h", "#include \"core/m/A.h\"\n"}}));
  ASSERT_EQ(loops.size(), 1u) << joined(loops);
  EXPECT_EQ(loops[0],
            "include loop between core/m/A core/m/B:\n"
            "    core/m/A.cpp -> core/m/B.h\n"
            "    core/m/BPaint.cpp -> core/m/A.h");
  EXPECT_TRUE(includeLoops(fakeTree({{"core", "core/m/A.h", "#include \"core/m/B.h\"\n"},
                                     {"core", "core/m/B.h", ""},
                                     {"core", "core/m/B.cpp", "#include \"core/m/B.h\"\n"}}))
                  .empty());
}

}  // namespace
