#include "platform/lha/LhaArchive.h"
#include "platform/lha/Lh5Encoder.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- fixtures

std::string randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen() & 0xFF);
  return s;
}

// Text-like data: words at random, so matches come from all over the window
// and the codes change from block to block.
std::string wordSoup(std::size_t n, unsigned seed) {
  static const char* const words[] = {"menu", "rice", "miso soup ", "grilled fish", "tofu", "\r\n", "egg ", "salad,"};
  std::mt19937 gen(seed);
  std::string s;
  while (s.size() < n) {
    s += words[gen() % 8];
    s += std::to_string(gen() % 1000);
  }
  s.resize(n);
  return s;
}

struct FileCase {
  const char* name;  // CP932
  std::string data;
  bool shrinks;      // worth compressing: stored as "-lh5-"
};

// Byte counts that follow the Fibonacci numbers give a Huffman tree deeper
// than the 16 bits a code may have, so the lengths must be capped.
std::string skewedBytes() {
  std::string s;
  unsigned a = 1, b = 1;
  for (int sym = 0; sym < 24; ++sym) {
    s.append(a, static_cast<char>('A' + sym));
    const unsigned next = a + b;
    a = b;
    b = next;
  }
  std::mt19937 gen(3);
  std::shuffle(s.begin(), s.end(), gen);
  return s;
}

std::vector<FileCase> roundTripCases() {
  std::string repeats(100000, 'a');
  repeats += std::string(50000, 'b') + "xyz" + std::string(30000, 'a');
  std::string japanese;
  for (int i = 0; i < 40; ++i) japanese += "朝食は表のとおり、ソースは控えめに。\r\n";
  return {
      {"empty.txt", "", false},
      {"one.bin", "A", false},
      {"repeats.txt", repeats, true},
      {"random3k.bin", randomBytes(3000, 7), false},
      {"soup200k.txt", wordSoup(200 * 1024, 11), true},
      {"献立表.txt", japanese, true},  // "表" ends in 0x5C, "ソ" too
      {"KONDATA.TXT", "UPPER CASE NAME", false},
      {"skewed.bin", skewedBytes(), true},
  };
}

// Files of a folder: UTF-8 name -> bytes.
using Tree = std::map<std::string, std::string>;

Tree readTree(const fs::path& dir) {
  Tree t;
  if (!fs::exists(dir)) return t;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    std::string data;
    if (e.is_regular_file()) fileio::readAll(e.path().string(), data);
    t[fs::relative(e.path(), dir).string()] = e.is_regular_file() ? data : "<not a file>";
  }
  return t;
}

Tree expectedTree(const std::vector<FileCase>& cases) {
  Tree t;
  for (const FileCase& c : cases) t[cp932::toUtf8(c.name)] = c.data;
  return t;
}

void writeCases(const fs::path& dir, const std::vector<FileCase>& cases) {
  fs::create_directories(dir);
  for (const FileCase& c : cases) ASSERT_TRUE(fileio::writeAllAtomic((dir / cp932::toUtf8(c.name)).string(), c.data));
}

std::string cp(const fs::path& p) { return cp932::fromUtf8(p.string()); }

// ---------------------------------------------------------------- peers

bool isAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

bool have(const char* program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

struct ToolRun {
  int code = -1;
  std::string out;
};

ToolRun runTool(const QString& program, const QStringList& args, const fs::path& cwd) {
  QProcess p;
  p.setWorkingDirectory(QString::fromStdString(cwd.string()));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "C.UTF-8");
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForFinished(120000)) return {};
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll().toStdString()};
}

// `lhasa x` writes the names as they are stored: CP932 bytes.
Tree fromCp932Names(const Tree& t) {
  Tree out;
  for (const auto& [name, data] : t) out[cp932::toUtf8(name)] = data;
  return out;
}

// ---------------------------------------------------------------- crafted archives

// A level-2 "-lh0-" (or "-lhd-") entry with any stored name and folder, as a
// hostile archive may carry. A dir of "" writes no folder header.
std::string craftedEntry(const std::string& name, const std::string& dir, const std::string& data,
                         const char* method = "-lh0-") {
  std::string ext;
  auto put16 = [](std::string& s, unsigned v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
  };
  std::vector<std::pair<char, std::string>> exts = {{0x00, std::string(2, '\0')}, {0x01, name}};
  if (!dir.empty()) exts.push_back({0x02, dir});
  std::string h;
  put16(h, 0);
  h += method;
  for (int i = 0; i < 2; ++i) {
    put16(h, static_cast<unsigned>(data.size() & 0xFFFF));
    put16(h, static_cast<unsigned>(data.size() >> 16));
  }
  put16(h, 0);
  put16(h, 0x6000);
  h.push_back(0x20);
  h.push_back(2);
  put16(h, lha::crc16(data));
  h.push_back('W');
  put16(h, static_cast<unsigned>(3 + exts[0].second.size()));
  for (std::size_t i = 0; i < exts.size(); ++i) {
    h.push_back(exts[i].first);
    h += exts[i].second;
    put16(h, i + 1 < exts.size() ? static_cast<unsigned>(3 + exts[i + 1].second.size()) : 0);
  }
  if ((h.size() & 0xFF) == 0) h.push_back(0);
  h[0] = static_cast<char>(h.size() & 0xFF);
  h[1] = static_cast<char>(h.size() >> 8);
  const std::uint16_t crc = lha::crc16(h);
  h[27] = static_cast<char>(crc & 0xFF);
  h[28] = static_cast<char>(crc >> 8);
  return h + data;
}

}  // namespace

// ---------------------------------------------------------------- tests

TEST(LhaCrc16, KnownValues) {
  EXPECT_EQ(lha::crc16(""), 0);
  EXPECT_EQ(lha::crc16("123456789"), 0xBB3D);  // CRC-16/ARC check value
  EXPECT_EQ(lha::crc16("56789", lha::crc16("1234")), 0xBB3D);
}

TEST(LhaHuffman, CodesFitSixteenBitsAndFillTheCodeSpace) {
  struct Case { const char* what; std::vector<std::uint32_t> freq; };
  std::vector<std::uint32_t> fibonacci{1, 1};
  while (fibonacci.size() < 30) fibonacci.push_back(fibonacci[fibonacci.size() - 1] + fibonacci[fibonacci.size() - 2]);
  std::vector<std::uint32_t> flat(510, 7), sparse(510, 0);
  sparse[3] = 1;
  sparse[400] = 1000;
  const Case cases[] = {{"Fibonacci: 29 levels before the cap", fibonacci}, {"flat", flat}, {"two symbols", sparse}};
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> len = lha::huffmanLengths(c.freq);
    ASSERT_EQ(len.size(), c.freq.size()) << c.what;
    unsigned long long kraft = 0;
    for (std::size_t i = 0; i < len.size(); ++i) {
      EXPECT_EQ(len[i] == 0, c.freq[i] == 0) << c.what << " " << i;
      EXPECT_LE(len[i], 16) << c.what;
      if (len[i]) kraft += 1ull << (16 - len[i]);
      for (std::size_t j = 0; j < len.size(); ++j) {
        if (c.freq[i] > c.freq[j] && c.freq[j]) {
          EXPECT_LE(len[i], len[j]) << c.what;
        }
      }
    }
    EXPECT_EQ(kraft, 1ull << 16) << c.what;  // a complete code, as a reader's tables expect
  }
  EXPECT_EQ(lha::huffmanLengths({0, 5, 0}), (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST(LhaEntryName, OnlyABareNameInsideTheFolder) {
  struct Case { const char* stored; const char* out; };
  const Case cases[] = {
      {"a.txt", "a.txt"},
      {"dir/a.txt", "a.txt"},
      {"dir\\a.txt", "a.txt"},
      {"表.txt", "表.txt"},          // the trail byte 0x5C is no separator
      {"写真\\表", "表"},
      {"../x", ""},
      {"..\\x", ""},
      {"a/../x", ""},
      {"/tmp/x", ""},
      {"\\x", ""},
      {"C:x", ""},
      {"C:\\x", ""},
      {"", ""},
      {".", ""},
      {"..", ""},
      {"dir/", ""},
      {"...", "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(lha::safeEntryName(c.stored), c.out) << c.stored;
}

TEST(LhaRoundTrip, OursLhaAndJlhaGiveTheSameFilesAndNames) {
  QTemporaryDir tmp;
  const fs::path root = tmp.path().toStdString();
  const std::vector<FileCase> cases = roundTripCases();
  writeCases(root / "src", cases);
  const Tree expected = expectedTree(cases);
  const fs::path archive = root / "out" / "x.LZH";
  const lha::Result packed = lha::packFolder(cp(archive), cp(root / "src"));
  ASSERT_TRUE(packed.ok()) << packed.output;

  // Ours, twice: into a new folder and over files that are there already.
  const lha::Result ours = lha::unpackArchive(cp(archive), cp(root / "ours"));
  ASSERT_TRUE(ours.ok()) << ours.output;
  EXPECT_EQ(readTree(root / "ours"), expected);
  ASSERT_TRUE(fileio::writeAllAtomic((root / "ours/one.bin").string(), "changed"));
  ASSERT_TRUE(lha::unpackArchive(cp(archive), cp(root / "ours")).ok());
  EXPECT_EQ(readTree(root / "ours"), expected);

  std::vector<lha::Entry> entries;
  ASSERT_TRUE(lha::readArchive(cp(archive), entries).ok());
  ASSERT_EQ(entries.size(), cases.size());
  std::map<std::string, std::string> methods;
  for (const lha::Entry& e : entries) methods[e.name] = e.method;
  for (const FileCase& c : cases) EXPECT_EQ(methods[c.name], c.shrinks ? "-lh5-" : "-lh0-") << c.name;

  if (!have("lhasa")) {
    std::cout << "lhasa is not installed: the lhasa checks are skipped\n";
  } else {
    fs::create_directories(root / "lhasa");
    const ToolRun t = runTool("lhasa", {"t", QString::fromStdString(archive.string())}, root / "lhasa");
    EXPECT_EQ(t.code, 0) << t.out;
    const ToolRun x = runTool("lhasa", {"xq", QString::fromStdString(archive.string())}, root / "lhasa");
    EXPECT_EQ(x.code, 0) << x.out;
    EXPECT_EQ(fromCp932Names(readTree(root / "lhasa")), expected);
    // The listing shows each name as stored (capitals too) and the method.
    const ToolRun v = runTool("lhasa", {"v", QString::fromStdString(archive.string())}, root / "lhasa");
    for (const FileCase& c : cases) {
      if (!isAscii(c.name)) continue;  // lhasa prints other bytes as "?"
      const std::size_t at = v.out.find(std::string(" ") + c.name + "\n");
      ASSERT_NE(at, std::string::npos) << c.name << "\n" << v.out;
      const std::string line = v.out.substr(v.out.rfind('\n', at) + 1, at - v.out.rfind('\n', at));
      EXPECT_NE(line.find(c.shrinks ? "-lh5-" : "-lh0-"), std::string::npos) << line;
    }
  }

  if (!have("jlha")) {
    std::cout << "jlha is not installed: the jlha checks are skipped\n";
  } else {
    fs::create_directories(root / "jlha");
    // "y": names are CP932 in the archive, written in the system's encoding.
    const ToolRun x = runTool("jlha", {"xy", QString::fromStdString(archive.string())}, root / "jlha");
    EXPECT_EQ(x.code, 0) << x.out;
    EXPECT_EQ(readTree(root / "jlha"), expected) << x.out;
  }
}

TEST(LhaUnpack, JlhaArchivesOfEveryHeaderLevelUnpackWithOurs) {
  if (!have("jlha")) GTEST_SKIP() << "jlha is not installed";
  QTemporaryDir tmp;
  const fs::path root = tmp.path().toStdString();
  std::vector<FileCase> cases = roundTripCases();
  cases.erase(cases.begin() + 4);  // the 200 KB file: Java is slow enough without it
  cases.pop_back();                // and the skewed one
  writeCases(root / "src", cases);
  QStringList names;
  for (const FileCase& c : cases) names << QString::fromStdString(cp932::toUtf8(c.name));
  // Level 0 and 1 headers are MS-DOS type: liblhasa would fold "KONDATA.TXT"
  // to lower case and split "表" at its second byte.
  for (const char* level : {"0", "1", "2"}) {
    SCOPED_TRACE(level);
    const fs::path archive = root / (std::string("j") + level + ".lzh");
    const ToolRun a = runTool("jlha", QStringList{QString("ay") + level, QString::fromStdString(archive.string())} + names,
                          root / "src");
    ASSERT_EQ(a.code, 0) << a.out;
    const fs::path out = root / (std::string("out") + level);
    const lha::Result r = lha::unpackArchive(cp(archive), cp(out));
    ASSERT_TRUE(r.ok()) << r.output;
    EXPECT_EQ(readTree(out), expectedTree(cases));
  }
}

TEST(LhaUnpack, DamagedOrHostileArchivesWriteNothingAndFail) {
  QTemporaryDir tmp;
  const fs::path root = tmp.path().toStdString();
  std::vector<FileCase> cases = roundTripCases();
  writeCases(root / "src", cases);
  const fs::path good = root / "good.lzh";
  ASSERT_TRUE(lha::packFolder(cp(good), cp(root / "src")).ok());
  std::string bytes;
  ASSERT_TRUE(fileio::readAll(good.string(), bytes));
  const std::size_t soup = bytes.find("soup200k.txt");
  const std::size_t japanese = bytes.find(cases[5].name);
  ASSERT_NE(soup, std::string::npos);
  ASSERT_NE(japanese, std::string::npos);

  // A name under /tmp that nothing else uses.
  const std::string outside = "/tmp/" + fs::path(root).filename().string() + "-outside";
  const std::string ok = craftedEntry("a.txt", "", "fine");
  auto flip = [&](std::size_t at) {
    std::string b = bytes;
    b[at] = static_cast<char>(b[at] ^ 0x55);
    return b;
  };
  struct Case { const char* what; std::string archive; int code; };
  const Case damaged[] = {
      {"cut inside a header", bytes.substr(0, soup - 4), lha::kBadArchive},
      {"cut inside compressed data", bytes.substr(0, soup + 5000), lha::kBadArchive},
      {"cut in the last byte", bytes.substr(0, bytes.size() - 2), lha::kBadArchive},
      {"bad CRC of compressed data", flip(soup + 3000), lha::kBadArchive},
      {"bad CRC of stored data", ok.substr(0, ok.size() - 1) + "X" + std::string(1, '\0'), lha::kBadArchive},
      {"not an archive", "plain text, not LHA\r\n", lha::kBadArchive},
      {"empty file", "", lha::kBadArchive},
      {"../x", ok + craftedEntry("../x", "", "evil") + '\0', lha::kRefusedEntry},
      {"..\\x", ok + craftedEntry("..\\x", "", "evil") + '\0', lha::kRefusedEntry},
      {"folder ..", ok + craftedEntry("x", "..\xFF", "evil") + '\0', lha::kRefusedEntry},
      {"/tmp/x", ok + craftedEntry(outside, "", "evil") + '\0', lha::kRefusedEntry},
      {"folder /tmp", ok + craftedEntry("x", "\xFFtmp\xFF", "evil") + '\0', lha::kRefusedEntry},
      {"empty name", ok + craftedEntry("", "", "evil") + '\0', lha::kBadArchive},  // liblhasa takes it for no header
      {".", ok + craftedEntry(".", "", "evil") + '\0', lha::kRefusedEntry},
      {"..", ok + craftedEntry("..", "", "evil") + '\0', lha::kRefusedEntry},
      {"link", ok + craftedEntry("", "lnk|" + outside, "", "-lhd-") + '\0', lha::kRefusedEntry},
      {"link to a folder", ok + craftedEntry("", "lnk|/tmp", "", "-lhd-") + '\0', lha::kRefusedEntry},
  };
  for (const Case& c : damaged) {
    SCOPED_TRACE(c.what);
    const fs::path box = root / "box";
    fs::remove_all(box);
    fs::create_directories(box / "out");
    ASSERT_TRUE(fileio::writeAllAtomic((box / "in.lzh").string(), c.archive));
    const lha::Result r = lha::unpackArchive(cp(box / "in.lzh"), cp(box / "out"));
    EXPECT_EQ(r.code, c.code) << r.output;
    EXPECT_FALSE(r.output.empty());
    EXPECT_EQ(readTree(box / "out"), Tree{});   // not even the good entry before the bad one
    EXPECT_EQ(readTree(box).size(), 2u);        // in.lzh and out, nothing beside them
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(root / "x"));
  }
  const lha::Result missing = lha::unpackArchive(cp(root / "none.lzh"), cp(root / "box/out"));
  EXPECT_EQ(missing.code, lha::kMissingArchive);
}

TEST(LhaUnpack, ALinkAlreadyInTheFolderIsReplacedNotFollowed) {
  QTemporaryDir tmp;
  const fs::path root = tmp.path().toStdString();
  writeCases(root / "src", {{"a.txt", "from the archive", false}});
  ASSERT_TRUE(lha::packFolder(cp(root / "x.lzh"), cp(root / "src")).ok());
  ASSERT_TRUE(fileio::writeAllAtomic((root / "outside.txt").string(), "keep me"));
  fs::create_directories(root / "out");
  fs::create_symlink(root / "outside.txt", root / "out/a.txt");
  ASSERT_TRUE(lha::unpackArchive(cp(root / "x.lzh"), cp(root / "out")).ok());
  std::string outside;
  ASSERT_TRUE(fileio::readAll((root / "outside.txt").string(), outside));
  EXPECT_EQ(outside, "keep me");
  EXPECT_FALSE(fs::is_symlink(root / "out/a.txt"));
  EXPECT_EQ(readTree(root / "out"), (Tree{{"a.txt", "from the archive"}}));
}

TEST(LhaPack, ReplacesAnOldArchiveOnlyWhenThePackWorked) {
  QTemporaryDir tmp;
  const fs::path root = tmp.path().toStdString();
  const fs::path archive = root / "deep/er/x.LZH";
  writeCases(root / "src", {{"a.txt", "first", false}});
  fs::create_directories(root / "src/sub");  // folders are not packed
  ASSERT_TRUE(lha::packFolder(cp(archive), cp(root / "src")).ok());  // its folder is made
  std::string old;
  ASSERT_TRUE(fileio::readAll(archive.string(), old));

  writeCases(root / "src", {{"b.txt", "second", false}});
  ASSERT_TRUE(lha::packFolder(cp(archive), cp(root / "src")).ok());
  std::vector<lha::Entry> entries;
  ASSERT_TRUE(lha::readArchive(cp(archive), entries).ok());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].name, "b.txt");
  ASSERT_TRUE(fileio::readAll(archive.string(), old));

  // A missing folder or a name CP932 cannot hold leaves the old archive as it was.
  EXPECT_EQ(lha::packFolder(cp(archive), cp(root / "missing")).code, lha::kReadFailed);
  ASSERT_TRUE(fileio::writeAllAtomic((root / "src/\xF0\x9F\x98\x80.txt").string(), "emoji"));
  EXPECT_EQ(lha::packFolder(cp(archive), cp(root / "src")).code, lha::kBadName);
  std::string now;
  ASSERT_TRUE(fileio::readAll(archive.string(), now));
  EXPECT_EQ(now, old);
  EXPECT_EQ(readTree(root / "deep/er").size(), 1u);  // no temporary file left behind

  // An archive folder that cannot be made.
  ASSERT_TRUE(fileio::writeAllAtomic((root / "plain").string(), "a file"));
  const lha::Result noFolder = lha::packFolder(cp(root / "plain/sub/x.lzh"), cp(root / "src"));
  EXPECT_EQ(noFolder.code, lha::kNoArchiveFolder);
  EXPECT_EQ(noFolder.output.rfind("Cannot create ", 0), 0u) << noFolder.output;

  // An empty folder gives an archive with no entry, which unpacks to nothing.
  fs::create_directories(root / "empty");
  ASSERT_TRUE(lha::packFolder(cp(root / "e.lzh"), cp(root / "empty")).ok());
  ASSERT_TRUE(lha::unpackArchive(cp(root / "e.lzh"), cp(root / "e")).ok());
  EXPECT_EQ(readTree(root / "e"), Tree{});
}

// ---------------------------------------------------------------- limits

namespace {

// A "-lh5-" stream of Length bytes made only of matches of the longest length
// at distance 1 under one-symbol trees: its tokens take no bits at all, so a
// few bytes stand for hundreds of megabytes (a bomb as a hostile file brings).
std::string swellingStream(std::uint64_t Length) {
  std::vector<bool> bits;
  auto put = [&](unsigned v, int n) {
    for (int i = n - 1; i >= 0; --i) bits.push_back((v >> i) & 1);
  };
  for (std::uint64_t left = Length; left > 0;) {
    const unsigned tokens = static_cast<unsigned>(std::min<std::uint64_t>(65535, (left + 255) / 256));
    put(tokens, 16);
    put(0, 5), put(0, 5);    // one-symbol temporary tree
    put(0, 9), put(509, 9);  // one-symbol code tree: a match of 256 bytes
    put(0, 4), put(0, 4);    // one-symbol offset tree: distance 1
    left -= std::min<std::uint64_t>(left, tokens * 256ull);
  }
  std::string out((bits.size() + 7) / 8 + 4, '\0');
  for (std::size_t i = 0; i < bits.size(); ++i)
    if (bits[i]) out[i / 8] = static_cast<char>(out[i / 8] | (0x80 >> (i % 8)));
  return out;
}

// An entry whose header says Length bytes for the packed Body.
std::string swellingEntry(const std::string& name, std::uint64_t Length) {
  std::string e = craftedEntry(name, "", swellingStream(Length), "-lh5-");
  for (int i = 0; i < 4; ++i) e[11 + i] = static_cast<char>((Length >> (8 * i)) & 0xFF);  // the original size
  e[27] = e[28] = 0;
  const std::size_t headerSize = static_cast<unsigned char>(e[0]) | static_cast<unsigned char>(e[1]) << 8;
  const std::uint16_t crc = lha::crc16(std::string_view(e).substr(0, headerSize));
  e[27] = static_cast<char>(crc & 0xFF);
  e[28] = static_cast<char>(crc >> 8);
  return e;
}

}  // namespace

TEST(LhaUnpack, AnArchiveBombIsRefusedBeforeAnythingIsWrittenAndARealCollectionUnpacks) {
  QTemporaryDir tmp;
  const fs::path root = tmp.path().toStdString();
  // Three entries of 300 MB each in a few hundred bytes.
  std::string bomb;
  for (int i = 0; i < 3; ++i) bomb += swellingEntry("big" + std::to_string(i) + ".txt", 300ull << 20);
  bomb += '\0';
  ASSERT_LT(bomb.size(), 8000u);
  ASSERT_TRUE(fileio::writeAllAtomic((root / "bomb.lzh").string(), bomb));
  fs::create_directories(root / "out");
  const lha::Result r = lha::unpackArchive(cp(root / "bomb.lzh"), cp(root / "out"));
  EXPECT_EQ(r.code, lha::kTooLarge) << r.output;
  EXPECT_LT(r.heldPeak, 100u << 20);
  EXPECT_EQ(readTree(root / "out"), Tree{});

  // One entry within the total but swelling past the ratio, and too many entries.
  const std::string swell = swellingEntry("one.txt", 200ull << 20) + '\0';
  ASSERT_TRUE(fileio::writeAllAtomic((root / "swell.lzh").string(), swell));
  EXPECT_EQ(lha::unpackArchive(cp(root / "swell.lzh"), cp(root / "out")).code, lha::kTooLarge);
  std::string many;
  for (std::uint64_t i = 0; i <= lha::kUnpackMaxEntries; ++i) many += craftedEntry("f" + std::to_string(i), "", "x");
  many += '\0';
  ASSERT_TRUE(fileio::writeAllAtomic((root / "many.lzh").string(), many));
  EXPECT_EQ(lha::unpackArchive(cp(root / "many.lzh"), cp(root / "out")).code, lha::kTooLarge);
  EXPECT_EQ(readTree(root / "out"), Tree{});
  // Entries of a million bytes each: every one under the entry's ratio limit,
  // the archive as a whole far past it (500 of them would write 476 MB).
  std::string small;
  for (int i = 0; i < 8; ++i) small += swellingEntry("z" + std::to_string(i) + ".bin", 1000000);
  small += '\0';
  ASSERT_TRUE(fileio::writeAllAtomic((root / "small.lzh").string(), small));
  EXPECT_EQ(lha::unpackArchive(cp(root / "small.lzh"), cp(root / "out")).code, lha::kTooLarge);
  EXPECT_EQ(readTree(root / "out"), Tree{});

  // A collection of 5 MB: its transfer file and its photos.
  writeCases(root / "src", {{"Moj240401.txt", wordSoup(1 << 20, 7), true},
                            {"dish1.jpg", randomBytes(2 << 20, 8), false},
                            {"dish2.jpg", randomBytes(2 << 20, 9), false}});
  ASSERT_TRUE(lha::packFolder(cp(root / "real.lzh"), cp(root / "src")).ok());
  const lha::Result real = lha::unpackArchive(cp(root / "real.lzh"), cp(root / "out"));
  ASSERT_TRUE(real.ok()) << real.output;
  EXPECT_LT(real.heldPeak, 1u << 20);  // a piece at a time, not the 5 MB
  EXPECT_EQ(readTree(root / "out"), readTree(root / "src"));
}

// A name as long as a file name on disk may be packs and unpacks again.
TEST(LhaUnpack, TheLongestNamesUnpackAsTheyWerePacked) {
  QTemporaryDir tmp;
  const fs::path root = tmp.path().toStdString();
  const std::string ascii(250, 'a');
  std::string kanji;
  for (int i = 0; i < 85; ++i) kanji += "表";  // 170 bytes in CP932, 255 on disk
  fs::create_directories(root / "src");
  for (const auto& [name, data] : {std::pair{ascii, "long"}, std::pair{kanji, "kanji"}}) {
    std::ofstream f(root / "src" / cp932::toUtf8(name), std::ios::binary);  // the name leaves no room for a temporary one
    f << data;
    ASSERT_TRUE(f.good()) << name;
  }
  ASSERT_TRUE(lha::packFolder(cp(root / "x.lzh"), cp(root / "src")).ok());
  const lha::Result r = lha::unpackArchive(cp(root / "x.lzh"), cp(root / "out"));
  ASSERT_TRUE(r.ok()) << r.output;
  EXPECT_EQ(readTree(root / "out"), readTree(root / "src"));
}
