// The direction of includes: every source of the programs is read with the
// library the build puts it in (library-map.txt, written by CMake), and an
// include that points up a layer, a widget header in a widget-free library,
// an include that points up a room of its floor, or a loop of includes
// between units fails, naming the files.
//
// An include is a project include when the name is a file of the map, written
// "..." or <...> alike; any other <...> is a system include.
//
// A floor is a top folder of the tree ("core/"); it holds one library, or two
// for the foundation, whose widget-free rooms build apart. A room is a
// sub-folder of a floor ("core/menus/"); a file directly in the floor's folder
// stands above all its rooms.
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

// The rooms of a floor from the bottom: a file may include files of its own
// room and of the rooms below, never above, whichever of the floor's libraries
// they build in. A floor without a line here keeps its rooms in no order; in a
// floor with one, a room the line does not name is a fault.
struct RoomRule {
  const char* floor;
  const char* rooms;  // space separated, from the bottom
};
constexpr RoomRule kRooms[] = {
    // the pictures, which use no other room; text; what the foundation asks of
    // the program above it; the settings; the dialog service and the basic
    // routines; table helpers and data sources; controls; grids and trees;
    // graphs, panels and the calendar; printing; the dialogs
    {"foundation", "icons text seams settings basic data controls grid boxes print dialogs"},
    // the shared records; the typed entries and events a lower floor calls up
    // through; the data module; menus and storage; nutrient sums; the week
    // unit; the menu collections
    {"core", "records seams data menus nutrients week exchange"},
    // the radar chart; the print columns of the meal sheets; the printed
    // reports; the food masters and lists; the nutrient tables; the facility's
    // masters
    {"evaluation", "charts sheets reports foods tables masters"},
    // the call-up entries between the screens; the food, photo and class
    // pickers; the long-lived searches; the menu editor; the new day menus'
    // wizards; one day across diet types; the master browsers; the weekly
    // table; the main menu
    {"planning", "seams pickers search editor newday diettypes browsers week mainmenu"},
};

const LayerRule* ruleOf(const std::string& library) {
  for (const auto& r : kLayers)
    if (library == r.library) return &r;
  return nullptr;
}

const RoomRule* roomRuleOf(const std::string& floor) {
  for (const auto& r : kRooms)
    if (floor == r.floor) return &r;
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

// The include as it is written, with its quotes or angle brackets.
std::string written(const Include& inc) {
  return inc.quoted ? "\"" + inc.name + "\"" : "<" + inc.name + ">";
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

// path -> the library that holds it
using LibraryMap = std::map<std::string, std::string>;

LibraryMap libraryMapOf(const std::vector<Source>& tree) {
  LibraryMap libraryOf;
  for (const auto& s : tree) libraryOf[s.path] = s.library;
  return libraryOf;
}

// A quoted include is always meant as one of ours; an angle one when it names a file of ours.
bool isProjectInclude(const Include& inc, const LibraryMap& libraryOf) {
  return inc.quoted || libraryOf.count(inc.name);
}

std::vector<std::string> layerFaults(const std::vector<Source>& tree, const QtModuleDirs& qtDirs) {
  const LibraryMap libraryOf = libraryMapOf(tree);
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
      if (!isProjectInclude(inc, libraryOf)) {
        const std::string m = qtModuleOf(inc.name, noQt, qtDirs);
        if (!m.empty()) faults.push_back(where + "<" + inc.name + "> is a " + m + " header, which " + s.library + " must not use");
        continue;
      }
      auto it = libraryOf.find(inc.name);
      if (it == libraryOf.end()) {
        faults.push_back(where + written(inc) + " is in no library");
      } else if (it->second != s.library &&
                 std::find(mayUse.begin(), mayUse.end(), it->second) == mayUse.end()) {
        faults.push_back(where + written(inc) + " belongs to " + it->second + ", above " + s.library);
      }
    }
  }
  return faults;
}

// The floor of a file: its top folder.
std::string floorOf(const std::string& path) { return path.substr(0, path.find('/')); }

// The room of a file: the folder below its floor's folder, "" for a file
// directly in the floor's folder.
std::string roomOf(const std::string& path) {
  const auto first = path.find('/');
  if (first == std::string::npos) return {};
  const auto second = path.find('/', first + 1);
  return second == std::string::npos ? std::string() : path.substr(first + 1, second - first - 1);
}

// The height of a room among its floor's rooms: 0 at the bottom, the number
// of rooms for the floor's own files, -1 for a room the rule does not name.
int roomHeight(const std::string& room, const std::vector<std::string>& rooms) {
  if (room.empty()) return static_cast<int>(rooms.size());
  const auto it = std::find(rooms.begin(), rooms.end(), room);
  return it == rooms.end() ? -1 : static_cast<int>(it - rooms.begin());
}

std::string roomName(const std::string& room) { return room.empty() ? "the top" : "the room " + room; }

std::vector<std::string> roomFaults(const std::vector<Source>& tree) {
  const LibraryMap libraryOf = libraryMapOf(tree);
  std::vector<std::string> faults;
  for (const auto& s : tree) {
    const std::string floor = floorOf(s.path);
    const RoomRule* rule = roomRuleOf(floor);
    if (!rule) continue;
    const auto rooms = words(rule->rooms);
    const std::string room = roomOf(s.path);
    const int height = roomHeight(room, rooms);
    if (height < 0) {
      faults.push_back(s.path + ": the room \"" + room + "\" has no place among the rooms of " + floor);
      continue;
    }
    for (const auto& inc : s.includes) {
      if (!isProjectInclude(inc, libraryOf)) continue;
      if (!libraryOf.count(inc.name) || floorOf(inc.name) != floor) continue;  // the layers' matter
      const std::string target = roomOf(inc.name);
      const int targetHeight = roomHeight(target, rooms);
      if (targetHeight > height)  // a room without a place is named at its own files
        faults.push_back(s.path + ":" + std::to_string(inc.line) + ": " + written(inc) + " points up from " +
                         roomName(room) + " to " + roomName(target) + " of " + floor);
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
  // (a header of ours counts, written "..." or <...>)
  std::map<std::string, std::map<std::string, std::vector<std::string>>> edges;
  for (const auto& s : tree) {
    const std::string from = unitOf(s.path, headers);
    edges[from];
    for (const auto& inc : s.includes) {
      if (!headers.count(inc.name)) continue;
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
  for (const char* lib : {"platform", "foundation", "foundation_gui", "core", "forms", "evaluation", "planning"})
    EXPECT_TRUE(libraries.count(lib)) << lib;
  std::set<std::string> floors;
  for (const auto& s : tree) floors.insert(floorOf(s.path));
  for (const auto& r : kRooms) EXPECT_TRUE(floors.count(r.floor)) << "the rooms of " << r.floor;
}

TEST(IncludeRules, IncludesPointDownTheLayers) {
  const auto faults = layerFaults(theTree(), qtModuleDirs());
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(IncludeRules, IncludesPointDownTheRooms) {
  const auto faults = roomFaults(theTree());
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
  // The real module folders: a bare <QWidget> is known by the folder it is found in.
  const QtModuleDirs qtDirs = qtModuleDirs();
  const Case cases[] = {
      {fakeTree({{"core", "core/a/A.cpp", "#include \"foundation/grid/G.h\"\n"},
                 {"foundation_gui", "foundation/grid/G.h", ""}}),
       "core/a/A.cpp:1: \"foundation/grid/G.h\" belongs to foundation_gui, above core"},
      {fakeTree({{"platform", "platform/P.cpp", "\n#include \"core/a/A.h\"\n"}, {"core", "core/a/A.h", ""}}),
       "platform/P.cpp:2: \"core/a/A.h\" belongs to core, above platform"},
      {fakeTree({{"core", "core/a/A.cpp", "#include <QtWidgets/QWidget>\n"}}),
       "core/a/A.cpp:1: <QtWidgets/QWidget> is a QtWidgets header, which core must not use"},
      {fakeTree({{"core", "core/a/A.cpp", "#include \"forms/F.h\"\n"}, {"forms", "forms/F.h", ""}}),
       "core/a/A.cpp:1: \"forms/F.h\" belongs to forms, above core"},
      {fakeTree({{"core", "core/a/A.cpp", "#include <forms/F.h>\n"}, {"forms", "forms/F.h", ""}}),
       "core/a/A.cpp:1: <forms/F.h> belongs to forms, above core"},
      {fakeTree({{"forms", "forms/F.cpp", "#include <planning/P.h>\n"}, {"planning", "planning/P.h", ""}}),
       "forms/F.cpp:1: <planning/P.h> belongs to planning, above forms"},
      {fakeTree({{"core", "core/a/A.cpp", "#include <QString>\n#include <QWidget>\n"}}),
       "core/a/A.cpp:2: <QWidget> is a QtWidgets header, which core must not use"},
      {fakeTree({{"core", "core/a/A.h", "#include <vector>\n#include <QImage>\n"}}),
       "core/a/A.h:2: <QImage> is a QtGui header, which core must not use"},
      {fakeTree({{"foundation", "foundation/text/T.cpp", "#include <QImage>\n#include <QPrinter>\n"}}),
       "foundation/text/T.cpp:2: <QPrinter> is a QtPrintSupport header, which foundation must not use"},
      {fakeTree({{"core", "core/a/A.cpp", "#include \"core/a/Gone.h\"\n"}}),
       "core/a/A.cpp:1: \"core/a/Gone.h\" is in no library"},
      {fakeTree({{"core", "core/a/A.cpp", "// #include \"foundation/grid/G.h\"\n/* #include <QWidget>\n*/\n"},
                 {"foundation_gui", "foundation/grid/G.h", ""}}),
       ""},
      {fakeTree({{"planning", "planning/S.cpp", "#include \"core/a/A.h\"\n#include <QtWidgets/QWidget>\n"},
                 {"core", "core/a/A.h", ""}}),
       ""},
      {fakeTree({{"planning", "planning/S.cpp", "#include <core/a/A.h>\n#include <forms/F.h>\n#include <QWidget>\n"},
                 {"core", "core/a/A.h", "#include <QString>\n#include <sqlite3.h>\n#include <platform/P.h>\n"},
                 {"forms", "forms/F.h", "#include <QDialog>\n#include \"core/a/A.h\"\n"},
                 {"platform", "platform/P.h", ""}}),
       ""},
  };
  for (const auto& c : cases) {
    const auto faults = layerFaults(c.tree, qtDirs);
    if (*c.fault == 0) {
      EXPECT_TRUE(faults.empty()) << joined(faults);
    } else {
      ASSERT_EQ(faults.size(), 1u) << joined(faults);
      EXPECT_EQ(faults[0], c.fault);
    }
  }
}

TEST(IncludeRules, RoomFaultsNameTheFileAndTheRooms) {
  struct Case {
    std::vector<Source> tree;
    const char* fault;  // "" = none
  };
  const Case cases[] = {
      {fakeTree({{"core", "core/records/R.h", "#include \"core/menus/M.h\"\n"}, {"core", "core/menus/M.h", ""}}),
       "core/records/R.h:1: \"core/menus/M.h\" points up from the room records to the room menus of core"},
      {fakeTree({{"core", "core/data/D.cpp", "#include <core/data/D.h>\n#include <core/week/W.h>\n"},
                 {"core", "core/data/D.h", ""},
                 {"core", "core/week/W.h", ""}}),
       "core/data/D.cpp:2: <core/week/W.h> points up from the room data to the room week of core"},
      {fakeTree({{"core", "core/seams/S.h", "#include \"core/data/D.h\"\n"}, {"core", "core/data/D.h", ""}}),
       "core/seams/S.h:1: \"core/data/D.h\" points up from the room seams to the room data of core"},
      {fakeTree({{"core", "core/exchange/E.cpp", "#include \"core/Top.h\"\n"}, {"core", "core/Top.h", ""}}),
       "core/exchange/E.cpp:1: \"core/Top.h\" points up from the room exchange to the top of core"},
      // A floor's two libraries share its rooms: a widget part low in the floor
      // may not reach up into a widget-free room above it.
      {fakeTree({{"foundation_gui", "foundation/basic/BGui.cpp", "#include \"foundation/data/D.h\"\n"},
                 {"foundation", "foundation/data/D.h", ""}}),
       "foundation/basic/BGui.cpp:1: \"foundation/data/D.h\" points up from the room basic to the room data of "
       "foundation"},
      // A room without a place is named once, at its own file, not at the files that include it.
      {fakeTree({{"core", "core/gadgets/G.h", ""}, {"core", "core/week/W.cpp", "#include \"core/gadgets/G.h\"\n"}}),
       "core/gadgets/G.h: the room \"gadgets\" has no place among the rooms of core"},
      // Every room on the rooms below it and its own, the top on all, another library's rooms aside.
      {fakeTree({{"core", "core/records/R.h", "#include \"core/records/Q.h\"\n#include \"platform/db/T.h\"\n"},
                 {"core", "core/records/Q.h", "#include <vector>\n"},
                 {"core", "core/seams/S.h", "#include \"core/records/R.h\"\n"},
                 {"core", "core/data/D.h", "#include \"core/seams/S.h\"\n#include <core/records/Q.h>\n"},
                 {"core", "core/menus/M.h", "#include \"core/data/D.h\"\n"},
                 {"core", "core/nutrients/N.h", "#include \"core/menus/M.h\"\n"},
                 {"core", "core/week/W.h", "#include \"core/nutrients/N.h\"\n#include \"core/records/R.h\"\n"},
                 {"core", "core/exchange/E.h", "#include \"core/week/W.h\"\n// #include \"core/Top.h\"\n"},
                 {"core", "core/Top.h", "#include \"core/exchange/E.h\"\n"},
                 {"platform", "platform/db/T.h", "#include \"platform/Top.h\"\n"},
                 {"platform", "platform/Top.h", ""},
                 {"forms", "forms/F.h", "#include \"core/records/R.h\"\n"}}),
       ""},
      // A floor without rooms in the table keeps them in no order.
      {fakeTree({{"zamtok", "zamtok/editor/E.cpp", "#include \"zamtok/week/W.h\"\n"},
                 {"zamtok", "zamtok/week/W.h", ""},
                 {"zamtok", "zamtok/week/W.cpp", "#include \"zamtok/editor/E.h\"\n"},
                 {"zamtok", "zamtok/editor/E.h", ""}}),
       ""},
  };
  for (const auto& c : cases) {
    const auto faults = roomFaults(c.tree);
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
  // An angle-bracket include of a header of ours is an edge as well; a system header is none.
  const auto angled = includeLoops(fakeTree({{"core", "core/m/A.h", "#include <vector>\n#include <core/m/B.h>\n"},
                                             {"core", "core/m/B.h", "#include \"core/m/A.h\"\n"}}));
  ASSERT_EQ(angled.size(), 1u) << joined(angled);
  EXPECT_EQ(angled[0],
            "include loop between core/m/A core/m/B:\n"
            "    core/m/A.h -> core/m/B.h\n"
            "    core/m/B.h -> core/m/A.h");
  EXPECT_TRUE(includeLoops(fakeTree({{"core", "core/m/A.h", "#include \"core/m/B.h\"\n"},
                                     {"core", "core/m/B.h", ""},
                                     {"core", "core/m/B.cpp", "#include \"core/m/B.h\"\n"}}))
                  .empty());
}

}  // namespace
