// The seeded mutation run over every parser of outside text: one test each,
// a few seconds each (ORTALIN_FUZZ_SECONDS for longer runs). The check is
// that nothing crashes, hangs, trips a sanitizer or writes outside its folder,
// and that what a writer writes its reader reads back.
#include "tests/fuzz/Mutator.h"

#include "common/TestTools.h"
#include "core/data/FoodIdx.h"
#include "core/data/FoodImport.h"
#include "core/menus/KShokuShCal.h"
#include "core/exchange/KonTensou.h"
#include "core/exchange/KonTensouLoad.h"
#include "core/exchange/KtensouNameSet.h"
#include "core/exchange/MojSelHtml.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonZaiLine.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/grid/StringGrid.h"
#include "foundation/text/PMoji.h"
#include "platform/db/Database.h"
#include "foundation/text/PbasStr.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/SysPath.h"
#include "platform/Text.h"
#include "platform/db/Filter.h"
#include "planning/editor/KEy.h"
#include "planning/editor/KonMoj.h"
#include "tests/common/MenuDbFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The result of readAll is dropped, so a caller sees text or, with nothing read, the empty string
// it began with. The tests that add shipped files as seeds rely on this: they skip a file that
// gave nothing.
std::string readFile(const std::string& path) {
  std::string s;
  fileio::readAll(path, s);
  return s;
}

// The names in a folder, to see that nothing was written beside the one file.
std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  return out;
}

// Three pieces of an input, cut where its bytes say (for writers that take
// several texts).
std::array<std::string, 3> pieces(const std::string& s) {
  // The cuts count bytes, not characters, so a piece may begin or end inside a two-byte character.
  // Ten bytes give a = 3 and b = 6, so pieces of 3, 3 and 4; one byte gives two empty pieces and
  // the byte itself. Joined in order, the pieces are the input again.
  const std::size_t a = s.size() / 3, b = 2 * s.size() / 3;
  return {s.substr(0, a), s.substr(a, b - a), s.substr(b)};
}

}  // namespace

// Each round uses the input twice: whole, as the settings file to scan, and cut in three, as the
// section, key and value to write into that same file.
TEST(Fuzz, SettingsFileReaderAndWriter) {
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString();
  const std::string file = folder + "/a.INI";
  const fuzz::Run run{"settings file",
                      {"[User]\r\n名前=\"山田\"\r\nuLv1=$argon2id$x\r\n\r\n[書き戻した]\r\nKakiModosiF=True\r\n",
                       "; note\n[Sec]\n  Key = value  \nK2='x'\n[ゾーン]\nK=1\n", "[Other]\r\nAdmin=0\r\n"},
                      {"[", "]", "=", ";", "\"", "'", " ", "\t", "[User]", "ゾ]"}};
  long n = 0;
  // The check answers an empty string when a round is fine and a description of the problem
  // otherwise. The other tests here use the same convention.
  fuzz::fuzzRun(run, [&](const std::string& in) -> std::string {
    // The file is replaced in every round, so what an earlier round wrote does not pile up.
    fileio::writeAllAtomic(file, in);
    // Each read opens and scans the whole file: a few keys of a few sections.
    const std::vector<std::string> sections = ini::sections(file);
    // Since every read scans the file again, the two limits of four hold a round to 16 reads even
    // when a mutated file has very many sections or keys.
    for (std::size_t i = 0; i < sections.size() && i < 4; ++i) {
      const std::vector<std::string> keys = ini::keys(file, sections[i]);
      for (std::size_t j = 0; j < keys.size() && j < 4; ++j) ini::read(file, sections[i], keys[j]);
    }
    const auto [section, key, value] = pieces(in);
    // Taken before the write, since a refusal must leave the file byte for byte as it was.
    const std::string before = readFile(file);
    if (!ini::write(file, section, key, value)) {
      if (readFile(file) != before) return "a refused write changed the file";
    } else {
      // The reader drops blanks around a value and one pair of quotes.
      std::string_view want = txt::trimSpace(value);
      // Quotes go only as a matching pair: 'x' is expected back as x, while "x' stays whole. The
      // length test keeps a lone quote, which is both first and last character, from being cut as
      // if it were a pair.
      if (want.size() >= 2 && (want.front() == '"' || want.front() == '\'') && want.back() == want.front())
        want = want.substr(1, want.size() - 2);
      const auto got = ini::read(file, section, key);
      // A key that cannot be found after an accepted write is as much a failure as a wrong value;
      // the message then shows "(none)" in hex.
      if (!got || *got != want) return "the value written reads back as " + fuzz::hex(got.value_or("(none)"));
      int same = 0;
      // Keys are compared without regard to case, so a write of "KEY" beside an existing "Key"
      // must replace that line and not add a second. Each match adds one, and exactly one is
      // right.
      for (const std::string& k : ini::keys(file, section)) same += txt::equalsNoCase(k, key);
      if (same != 1) return "the key stands " + std::to_string(same) + " times in its section";
    }
    // Listing the folder is done every 64th round to save time. A stray file left by an earlier
    // round is still found then, because nothing here clears the folder.
    if (++n % 64 == 0 && entries(folder) != std::vector<std::string>{"a.INI"}) return "files beside the settings file";
    return {};
  });
}

// The parser may refuse a text with db::Error, but SQL it does return must be accepted by a real
// SQLite connection. The table has the same three columns the resolver knows, so a column name
// that fails to prepare comes from the parser and not from the fixture.
TEST(Fuzz, FilterParser) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE T (\"a\" TEXT, \"d\" REAL, \"n\" INTEGER)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  // SQLite looks up functions and collations while preparing a statement, so both must be
  // registered on this connection before the first filter is prepared.
  db::registerSqlFunctions(db);
  db::registerTextCollation(db);
  const db::FilterFieldResolver fields = [](std::string_view name, db::FilterField& out) {
    static const std::pair<const char*, db::FieldType> kFields[] = {
        {"a", db::FieldType::String}, {"d", db::FieldType::Date}, {"n", db::FieldType::Integer}};
    // The match is exact, case included. For d the parser gets the type Date and the quoted column
    // "d"; for a name not in the table it gets false, and out is left alone.
    for (const auto& [f, type] : kFields)
      if (name == f) {
        out.type = type;
        out.sqlExpr = std::string("\"") + f + "\"";
        return true;
      }
    return false;
  };
  const fuzz::Run run{"filter parser",
                      {"( (d>='2002/12/01') and (d<='2002/12/31') ) ", "([a]= '昼') or ([a]= '夕')",
                       "not (a = 'MI*') and n >= 1.5", "[a] = '*AN*' or d = 37605", "a = 'ご飯'' or ''1''=''1'"},
                      {"(", ")", "'", "''", "[", "]", "not ", " and ", " or ", "*", "=", "<>", ">=", "1e308",
                       "-9223372036854775809", "'2002/13/45'"}};
  fuzz::fuzzRun(run, [&](const std::string& in) -> std::string {
    auto check = [&](const std::string& text) -> std::string {
      db::SqlFilter f;
      try {
        // Only db::Error counts as a refusal. An exception of another type is not caught here and
        // leaves the check.
        f = db::parseFilter(text, fields);
      } catch (const db::Error&) {
        return {};  // refused with a message: fine
      }
      // An empty condition means there is nothing to filter by, and "WHERE " with nothing after it
      // would not be valid SQL.
      if (f.sql.empty()) return {};
      // What the parser made is SQL that SQLite takes (or refuses as too big).
      sqlite3_stmt* st = nullptr;
      const std::string sql = "SELECT count(*) FROM T WHERE " + f.sql;
      // The statement is prepared but never stepped, so the filter's values need not be bound and
      // the table can stay empty.
      const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr);
      // The message is copied into a string before the finalize, because SQLite may overwrite its
      // own buffer on the next call for this connection.
      const std::string msg = sqlite3_errmsg(db);
      // When the prepare failed, st is still null, and sqlite3_finalize does nothing with a null
      // pointer.
      sqlite3_finalize(st);
      if (rc != SQLITE_OK && msg.find("too large") == std::string::npos && msg.find("too many") == std::string::npos)
        return "the SQL made does not prepare: " + msg;
      return {};
    };
    if (std::string p = check(in); !p.empty()) return p;
    // Any value, quoted for a filter, reads back whole.
    const db::SqlFilter q = db::parseFilter("a = " + db::quoteFilterText(in) + " or n = 1", fields);
    // The quoted value comes first in the filter, so it must be the first bind. For the input
    // it's, binds[0] has to be it's again, with no quote doubled or lost. Inputs with a star are
    // left out, as the star has a meaning of its own in filters such as 'MI*'.
    if (in.find('*') == std::string::npos && (q.binds.empty() || q.binds[0].text() != in))
      return "the quoted value reads back otherwise";
    return {};
  });
  sqlite3_close(db);
}

TEST(Fuzz, NutrientItemFile) {
  std::vector<std::string> seeds{"*** 1\r\nｴﾈﾙｷﾞ-,9\r\n水分,11\r\n*** 2\r\n1,ｴﾈﾙｷﾞｰ,E,kcal,0,9,1,1\r\n"};
  const std::string shipped = readFile(std::string(ORTALIN_SOURCE_DIR) + "/data/" + cp932::toUtf8(NutrientItemFileName));
  // The shipped list is an extra seed; without it the run goes on with the short one above.
  if (!shipped.empty()) seeds.push_back(shipped);
  const fuzz::Run run{"nutrient item file", seeds, {"*** 1", "*** 2", "*** 3", ",", "'", "99999999999", "-1"}};
  fuzz::fuzzRun(run, [](const std::string& in) -> std::string {
    LoadNutrientItemsFromText(in);
    const int n = EiyouItemCount();
    // The loop steps past both ends of the item list on purpose: with 3 items it asks for -1 to 4.
    // The answers are not compared; the calls have to return for an index that has no item.
    for (int i = -1; i <= n + 1; ++i) {
      EiyouItemName(i);
      EiyouItemLabelOf(i);
      EiyouItemUnitOf(i);
      EiKoumokuIdxSet(i, 6, 12.5);
    }
    return {};
  });
  // The item list belongs to the process and not to this test, so empty text is loaded last rather
  // than leaving the final mutated list to later tests.
  LoadNutrientItemsFromText({});
}

TEST(Fuzz, MailAddressBook) {
  QTemporaryDir tmp;
  const std::string file = tmp.path().toStdString() + "/mailadr.txt";
  const fuzz::Run run{"mail address book", {"a=b\r\nc\r\nd=e=f\r\n", "山田=yamada@example.jp\r\n表=\\\r\n"},
                      {"=", "＝", "\r\n", "\n", "\r"}};
  fuzz::fuzzRun(run, [&](const std::string& in) -> std::string {
    if (!fileio::writeAllAtomic(file, in)) return "fixture not written";
    const std::vector<TMailAddress> book = MailAddressBookRead(cp932::fromUtf8(file));
    // The expected entries are worked out separately from the reader: a line counts if something
    // is left after trimControls, but it is kept untrimmed, so the comparison below sees its
    // original bytes.
    std::vector<std::string> lines;
    for (const std::string& l : txt::splitLines(in))
      if (!txt::trimControls(l).empty()) lines.push_back(l);
    if (book.size() != lines.size()) return "one entry per line that is not blank expected";
    for (std::size_t i = 0; i < book.size(); ++i) {
      const auto& [name, address] = book[i];
      const std::string back = name + "=" + address;
      // A line without "=" becomes a name with an empty address, so "c" is rebuilt as "c=" and
      // needs the second condition. For "d=e=f" the test does not care at which "=" the line was
      // cut, since both ways join to the same text.
      if (back != lines[i] && !(address.empty() && name == lines[i])) return "a line does not come back";
      MailAddressOf(book, name);
    }
    if (entries(tmp.path().toStdString()).size() != 1) return "something written beside the book";
    return {};
  });
}

TEST(Fuzz, HelpKeywordList) {
  testtools::TempHome home;
  const std::string dir = home.path() + "/help";
  fs::create_directories(dir);
  // These two pages are the only ones in the folder, so every answer can be checked against two
  // full paths.
  ASSERT_TRUE(fileio::writeAllAtomic(dir + "/index.html", "<html></html>"));
  ASSERT_TRUE(fileio::writeAllAtomic(dir + "/a.html", "<html></html>"));
  std::vector<std::string> seeds{"献立=a.html\r\n=\r\nx=../index.html\r\n"};
  const std::string shipped = readFile(std::string(ORTALIN_SOURCE_DIR) + "/data/help/HelpKeys.txt");
  if (!shipped.empty()) seeds.push_back(shipped);
  const fuzz::Run run{"help keyword list", seeds, {"=", "a.html", "/", "..", "\r\n", "\\"}};
  const std::string inside = cp932::fromUtf8(dir) + "/";
  fuzz::fuzzRun(run, [&](const std::string& in) -> std::string {
    if (!fileio::writeAllAtomic(dir + "/HelpKeys.txt", in)) return "fixture not written";
    // The keys cover one from the seed, one whose seed entry points above the folder, the empty
    // key, and a page name used as a key. Whatever the mutated list holds for them, the page must
    // be one of the two inside the folder.
    for (const char* key : {"献立", "x", "", "a.html"}) {
      const std::string page = HelpPageOf(key);
      if (page != inside + "index.html" && page != inside + "a.html") return "a page outside the help folder";
    }
    return {};
  });
}

TEST(Fuzz, TransferFileReader) {
  // One whole menu block, from its marker line to its food lines. It is joined to a header line in
  // the first seed and doubled in the second, so that mutations start from text the block finder
  // can recognise.
  const std::string block = "^** [ .001 煮物 ] **^\r\n朝\r\n煮物\r\nM1\r\n03/05/26\r\n山田\r\n常食\r\n1\r\n2\r\n1.5\r\n0\r\n0"
                            "\r\n\r\n1\r\n切る@煮る\r\n\r\n..\\a.jpg\r\n\r\n\r\n2\r\nにんじん,20,01001,200,\r\n,,,,\r\n";
  const fuzz::Run run{"transfer file", {"当日献立 Count Max=1=a=b=c=d=e=weekoff\r\n" + block, block + block},
                      {"^** [ .001", "^** [ .002", " Count Max", "=", ",", "@", "＠", "\r\n", "\n", "99999999"}};
  fuzz::fuzzRun(run, [](const std::string& in) -> std::string {
    // The lines and the block positions live in the shared transfer() object. The lines must be
    // set before TransferBlocksFind, which takes no text of its own and leaves its positions
    // there.
    transfer().TransferLines = txt::splitLines(in);
    int count = 0;
    if (!transfer().TransferLines.empty()) TransferHeaderRead(transfer().TransferLines[0], count);
    std::vector<std::string> list;
    if (TransferBlocksFind(list)) {
      // Entry i of the list and position i belong together, so the two must have the same length
      // before the loop uses i as a block number.
      if (list.size() != transfer().TransferBlockPos.size()) return "entries and blocks differ";
      for (std::size_t i = 0; i < transfer().TransferBlockPos.size(); ++i) {
        if (transfer().TransferBlockPos[i] + 20 > transfer().TransferLines.size()) return "a block runs past the end";
        const TKonMenu m = KonBlockRead(1, static_cast<int>(i), transfer().TransferLines);
        if (m.Head.LineCount != static_cast<int>(m.Lines.size())) return "line count and lines differ";
      }
    }
    // Block number -1 stands for no block at all; the reader has to cope with it even when there
    // are no lines.
    KonBlockRead(1, -1, transfer().TransferLines);
    TZaiLineRec z;
    TransferZaiLineParse(in, z);
    // A memo is one line of the file, whatever line ends it had.
    const std::string memo = TransferMemoEncode(in);
    if (memo.find('\r') != std::string::npos || memo.find('\n') != std::string::npos) return "a memo kept a line end";
    // This must hold for every input, so text that already contains the characters used to stand
    // for line ends has to survive as well.
    if (TransferMemoDecode(memo) != in) return "a memo does not come back as it was";
    // A field stays on its line and in its place, and comes back as it was.
    const std::string field = TransferFieldEncode(in);
    // By whole characters, as the reader looks for them (a trail byte may be "^").
    for (const char* never : {"\r", "\n", "=", "^** [ ."})
      if (txt::find(field, never) != std::string::npos) return "a field holds a line end, an \"=\" or a marker";
    if (TransferFieldDecode(field) != in) return "a field does not come back as it was";
    // Both lists are emptied so that the next round, or the next test, does not meet positions
    // that belong to older lines.
    transfer().TransferLines.clear();
    transfer().TransferBlockPos.clear();
    return {};
  });
}

TEST(Fuzz, HomePageCellsAndTemplateLines) {
  const fuzz::Run run{"home-page cells", {"煮物 ･\r\nにんじん 20g<br>", "<&>\"\r\n表\\%s%d", "<td>%s</td>"},
                      {"<", ">", "&", "\"", "<br>", "%s", "%d", "\r\n", " ･"}};
  fuzz::fuzzRun(run, [](const std::string& in) -> std::string {
    // Outside text never brings markup of its own into the page.
    for (const std::string& out : {HtmlText(in), HtmlCell(in)}) {
      // <br> is the one tag allowed in the output, so it is taken out first. Any angle bracket or
      // double quote still left must have come through from the input unescaped.
      std::string rest = ReplaceAll(out, "<br>", "");
      if (rest.find('<') != std::string::npos || rest.find('>') != std::string::npos ||
          rest.find('"') != std::string::npos)
        return "markup got through";
    }
    const auto [a, b, c] = pieces(in);
    const std::string filled = HtmlFill(a + b, c);
    // A fill swaps a two-byte marker for c. With "<td>%s</td>" (11 bytes) and a c of 4 bytes the
    // result has 13, and 13 + 2 = 11 + 4. The other accepted result is the template unchanged, for
    // a text with no marker to fill.
    if (filled.size() + 2 != a.size() + b.size() + c.size() && filled != a + b) return "a fill changed more than its marker";
    return {};
  });
}

TEST(Fuzz, MenuTextFormsAndStructureMemo) {
  const fuzz::Run run{"menu text forms and structure memo",
                      {"*主食, 2011,汁物, 2021,具, 3011,主菜, 2031,\n"
                       "牛乳,206,13003,200\nご飯,150,01088,2010,1\nわかめ,2,09045,3010\nみそ,12,17045,2020\n",
                       "              昼,常食,   0.000,        ,  201, \n"
                       "              ご飯, 150.000,   01088, 2010,1\n",
                       "煮物，和風, 2011,汁, 2021,空の料理, 2031,\n大根,50,06132,2010\n"},
                      {",", "*", " 2011,", " 3011,", "2147483647", "-2147483648", "99999999999", "1e30", "\n"}};
  fuzz::fuzzRun(run, [](const std::string& in) -> std::string {
    Dialogs::clearHistory();
    const std::vector<std::string> lines = txt::splitLines(in);
    std::vector<std::string> list;
    TcKon k;
    // The first line serves as both name and memo. The name is cut to at most 30 bytes at a
    // character boundary, while the memo takes the line whole.
    k.KonName = lines.empty() ? std::string() : cp932::cutBytes(lines[0], 30);
    k.MjMemo = lines.empty() ? std::string() : lines[0];
    // The remaining lines are the food lines. With empty input the offset is 0, since begin() + 1
    // would run past the end.
    const std::vector<std::string> rest(lines.begin() + (lines.empty() ? 0 : 1), lines.end());
    // A refused text leaves list empty, so the loop below has nothing to do and the round goes on
    // with the other reader.
    if (const TZaiFill text = ZaiTextToBuf(rest)) KonTextForm(k, *text, list);
    for (const std::string& l : list) ZaiTextLine(l, 1.5, l, 2010, l);
    // The last index is inclusive, so with no food lines the range is 0 to -1, which is empty.
    const TZaiFill read = ZaiLinesParse(rest, 0, static_cast<int>(rest.size()) - 1);
    if (!read) return {};
    const std::vector<TZaiLineRec>& parsed = *read;
    // In these modes the menu is built into a tree that already has a root. Each mode gets a new
    // host, so one result cannot affect the next; the trees are not compared with anything.
    for (int mode : {1, 3, 4, 5}) {
      KonTree host;
      TNodeDataRec d;
      d.Line.MJNO = 201;
      host.AddChild(nullptr, KonNodeKind::Root, "host", d);
      KonTreeBuild(k, parsed, host, mode);
    }
    // A tree read from lines and memo, written again, reads back the same:
    // every line, and the memo once written (a dish left empty at the end of
    // a memo does not come back as a node, so the first memo may lose it).
    KonTree t;
    KonTreeBuild(k, parsed, t, 0);
    std::string memo1;
    const TZaiFill written = Tree2ZaiBuf(t, memo1);
    // A refusal of the first writing is allowed, because the tree came from arbitrary text. From
    // here on the input is the program's own output, and a refusal counts as a failure.
    if (!written) return {};
    const std::vector<TZaiLineRec>& lines1 = *written;
    // Does one more round trip: builds a new tree from the given lines and memo, then writes it
    // out again. Only the memo of the copied menu is changed, so the other fields of k cannot
    // cause a difference.
    auto again = [&](const std::string& memo, const std::vector<TZaiLineRec>& lines, std::string& memoOut) {
      TcKon k2 = k;
      k2.MjMemo = memo;
      KonTree t2;
      KonTreeBuild(k2, lines, t2, 0);
      return Tree2ZaiBuf(t2, memoOut);
    };
    std::string memo2, memo3;
    const TZaiFill second = again(memo1, lines1, memo2);
    if (!second) return "the tree written once is refused the second time";
    const std::vector<TZaiLineRec>& lines2 = *second;
    if (lines2 != lines1) return "the lines written read back otherwise";
    // The chain is memo1 to memo2 to memo3. Lines must be stable from the first writing on, the
    // memo from the second, so memo3 is compared with memo2 and not with memo1.
    const TZaiFill third = again(memo2, lines2, memo3);
    if (!third || *third != lines2 || memo3 != memo2)
      return "the memo written " + fuzz::hex(memo2) + " reads back as " + fuzz::hex(memo3);
    return {};
  });
}

TEST(Fuzz, ConversionCommandLines) {
  // A module to insert, foods to match and both food-class lists, so that
  // every kind of line reaches its command.
  testtools::MenuDbFixture db;
  db.addFood("04032", "木綿豆腐", 4);
  {
    // This small menu, a root with one food, is saved under the name that the "+すまし汁" and "=すまし汁"
    // seeds use, so those commands have something to find.
    KonTree m;
    TNodeDataRec d;
    d.Line.Name = "すまし汁";
    d.Line.MJNO = 201;
    KonTreeNode* r = m.AddChild(nullptr, KonNodeKind::Root, "すまし汁", d);
    d.Line.Name = "木綿豆腐";
    d.Line.Code = "04032";
    d.Line.Amount = 20;
    // d is reused from the root, so its number 201 has to be cleared before the record is used for
    // a food.
    d.Line.MJNO = 0;
    m.AddChild(r, KonNodeKind::Food, "木綿豆腐", d);
    TcKon k;
    InitMenuRecord(k);
    k.KonName = "すまし汁";
    ASSERT_EQ(KonSaveFromCtrl(k, m, 2, 0), 1);
  }
  TFoodIdxRec e;
  e.Code = "04032";
  e.Group = 4;
  e.FacilityClass = 2;
  e.Memo = "大豆";
  FoodIndexAssign({e});
  // The food above fits these lists: its group is 4 and its code 04032 lies between 04000 and
  // 04999. Its memo, 大豆, is likewise the word in the "~大豆,SM" seed.
  FoodClassListsLoad("豆類,4\r\n範囲,04000,04999\r\n", "主食\r\n大豆製品\r\n");
  const fuzz::Run run{"conversion command lines",
                      {"~味噌汁,1\r\n+すまし汁,1\r\n味噌汁,1=すまし汁,1\r\n(刻み,軟),KB=すまし汁,1\r\n",
                       "木綿豆腐,&04032,50=絹豆腐,&04033,80\r\n～大豆製品,SB\r\n~豆類,SG\r\n~範囲,SG\r\n~大豆,SM\r\n",
                       "'~味噌汁,1\r\n*米,&1\r\n\\米,&1\r\n=(刻み),KB\r\n木綿豆腐×2,&04032\r\n"},
                      {"~", "+", "=", "～", "＋", "＝", "(", ")", "（", "）", ",", "&", "'", "KJ", "KB", "SB", "SG",
                       "SM", "1", "0", "-1", "1e308", "99999999999"}};
  fuzz::fuzzRun(run, [](const std::string& in) -> std::string {
    const std::vector<std::string> lines = txt::splitLines(in);
    for (const std::string& l : lines)
      for (int cmd = 0; cmd < 3; ++cmd) {
        // Each line is tried as all three commands, whatever it starts with. Every try gets its
        // own copy, so a change made to the text by one cannot reach the next.
        std::string line = l;
        const int items = HenkanCmdParse(cmd, 1, line, std::string(1, HenkanCmdChars[cmd]));
        if (items < 0 || items > 30) return "more items than a line holds";
        // The parsed command is left in a shared work record, so it is checked straight after each
        // parse, before the next overwrites it. The limits are 100 bytes for a text and 20 for a
        // kind.
        if (HenkanWorkForTests().HenkanCmd.SrcText.size() > 100 || HenkanWorkForTests().HenkanCmd.DstText.size() > 100 || HenkanWorkForTests().HenkanCmd.SrcKind.size() > 20 ||
            HenkanWorkForTests().HenkanCmd.DstKind.size() > 20)
          return "a text past its capacity";
      }
    // tv1 holds a menu with one dish and one food, matching the names and the code in the seeds;
    // tv2 starts empty.
    KonTree tv1, tv2;
    TNodeDataRec d;
    d.Line.MJNO = 201;
    KonTreeNode* r = tv1.AddChild(nullptr, KonNodeKind::Root, "昼,常食", d);
    KonTreeNode* g = tv1.AddChild(r, KonNodeKind::Group, "味噌汁", TNodeDataRec{});
    d.Line.Code = "04032";
    d.Line.Amount = 30;
    tv1.AddChild(g, KonNodeKind::Food, "木綿豆腐", d);
    const auto [a, b, c] = pieces(in);
    // The two memos overlap in the middle piece: the first is roughly the first two thirds of the
    // input, the second the last two thirds. The same command can therefore arrive from both.
    HenkanMemosApply(tv1, tv2, a + b, b + c);
    // The commands change dishes and foods, never the menu itself.
    if (tv1.TopCount() != 1 || tv1.First()->Caption != "昼,常食") return "the menu's root was touched";
    return {};
  });
}

TEST(Fuzz, GridTextLoader) {
  testtools::TempHome home;
  const std::string file = home.file("grid.txt");
  QWidget window;
  // The window owns the grid and deletes it, so there is no delete here. The window outlives the
  // run, which uses the grid through a plain pointer.
  auto* grid = new TStringGrid(&window);
  grid->SetColCount(5);
  grid->SetRowCount(4);
  const fuzz::Run run{"grid text loader",
                      {"No,食品名,\"量 (g)\",備考\r\n\"  1\",\"ご飯　大盛, 味付き\",150,\r\n"
                       "\"  2\",\"鶏の\"\"照り焼き\"\"\",\"80 \",\"\"\"\"\r\n\"  3\",表示,,ソース\r\n",
                       "a\\,/,c\x89\r\n\"\"x\"\"\xf9\","},
                      {",", "\"", "\"\"", " ", "\t", ",\"", "\",", "\x89\""}};
  long n = 0;
  fuzz::fuzzRun(run, [&](const std::string& in) -> std::string {
    for (const std::string& line : txt::splitLines(in)) {
      const std::vector<std::string> items = StringsFromCommaText(line);
      // The items are compared and not the text, since one row can be written in several ways, for
      // instance with or without quotes around a plain word.
      if (StringsFromCommaText(StringsCommaText(items)) != items) return "a row written reads back otherwise";
    }
    if (++n % 32 == 0) {  // the whole road from a file into a grid
      fileio::writeAllAtomic(file, in);
      Dialogs::clearHistory();
      // The file name is set ahead as the answer for the file dialog, so it has to be given before
      // every load; without it the loader would have no name to go on with.
      Dialogs::setNextFileName(file);
      GridLoadTextFile(grid, "grid.txt");
      // A loaded file may change the number of rows, so the grid is put back to 4 for the next
      // load.
      grid->SetRowCount(4);
    }
    return {};
  });
}

TEST(Fuzz, FoodCompositionImport) {
  testtools::TempHome home;
  const std::string file = home.file("body.csv");
  // The literal is turned into UTF-8 because that is the encoding the import file has, unlike the
  // CP932 text used in the other tests.
  std::vector<std::string> seeds{cp932::toUtf8(
      "01,01001,1,アマランサス 玄穀,0,1452,343,13.5,11.3,12.7,5.0,0,6.0,63.5,57.8,59.9,7.4,null,64.9,null,2.9,1,"
      "600,160,270,540,9.4,5.8,0.92,6.14,1,13,7,59,0,0,2,0,2,null,0,1.3,2.3,0.2,0.7,0,0.04,0.14,1.0,3.8,0.58,0,"
      "130,1.69,16.0,0,null,0\r\n")};
  // A few lines of the real table, when it lies beside the source tree.
  const std::vector<std::string> body =
      txt::splitLines(readFile(std::string(ORTALIN_SOURCE_DIR) + "/data/food-composition-2020/body.csv"));
  // Lines are picked from well separated places in the table, and an index beyond its end is
  // skipped. splitLines removed the line ends, so each seed gets one back.
  for (std::size_t i : {0, 1, 100, 500, 1000})
    if (i < body.size()) seeds.push_back(body[i] + "\r\n");
  const fuzz::Run run{"food composition import", seeds,
                      {",", "null", "Tr", "(0)", "-", "<畜肉類> ", "[ハム類]", "\xEF\xBB\xBF", "\xC3", "\xE3\x81"}};
  fuzz::fuzzRun(run, [&](const std::string& in) -> std::string {
    fileio::writeAllAtomic(file, in);
    std::vector<TFoodCompositionRow> rows;
    std::string error;
    // Neither the return value nor the error text is looked at: refusing a mutated file is fine,
    // and the rows that were read are still passed on below.
    ReadFoodComposition(file, rows, error);
    for (const TFoodCompositionRow& r : rows) {
      FoodReading(r.name);
      FacilityFoodName(r.name);
    }
    // The whole input is also used as a food name, so these two functions meet text that never
    // came through the row reader.
    FoodReading(in);
    FacilityFoodName(in);
    return {};
  });
}

TEST(Fuzz, Cp932HelpersAndSplitters) {
  const fuzz::Run run{"CP932 helpers and splitters",
                      {"ｶﾞﾊﾟｱ1a!,ガパア１ａ！", " x ,y 'note", "a,b,", "(ご飯,汁)味噌汁", "2,500円,12-3,0.5",
                       "表示\\ソ\\ゾ]", "KON01A", "*汁物, 2011,*主菜, 2021,"},
                      {",", "'", "*", "(", ")", "（", "）", "@", "\r\n", "ﾞ", "ﾟ", "　", "0", "-", "."}};
  fuzz::fuzzRun(run, [](const std::string& in) -> std::string {
    const std::string utf8 = cp932::toUtf8(in);
    cp932::fromUtf8(utf8);
    cp932::fromUtf8(in);  // bytes that are no UTF-8
    const std::string cut = cp932::cutBytes(in, in.size() / 2);
    // The cut must be no longer than asked, a true prefix, and end between characters. For an
    // input of one two-byte character the limit is 1, so the only right answer is an empty string.
    if (cut.size() > in.size() / 2 || in.compare(0, cut.size(), cut) != 0 || !cp932::isCharStart(in, cut.size()))
      return "cutBytes gave no whole prefix";
    std::string joined;
    for (std::string_view p : txt::split(in, ',')) joined += std::string(p) + ",";
    // Every piece got a comma after it, so the last one is dropped. "a,b," splits into a, b and an
    // empty piece, which join to "a,b,," and then give "a,b," again; losing the empty piece would
    // show here.
    if (joined.substr(0, joined.size() - 1) != in) return "the pieces of split do not make the text again";
    for (const std::string& l : txt::splitLines(in))
      if (l.find_first_of("\r\n") != std::string::npos) return "a line holds a line break";
    // Up to four bytes from a third of the way in, which may start on the second byte of a
    // character. A plain byte search would then report a place inside that character; finding
    // nothing is accepted, such a place is not.
    const std::string tail = in.substr(in.size() / 3, 4);
    for (std::size_t at : {txt::find(in, tail), txt::findNoCase(in, tail)})
      if (at != std::string::npos && !cp932::isCharStart(in, at)) return "a match inside a character";
    txt::trimSpace(in);
    txt::trimControls(in);
    txt::parseInteger(in);

    // From here on the results are not compared. These calls are made so that a crash, a hang or a
    // read out of bounds shows up on mutated text.
    ToFullWidth(in);
    ToHalfWidth(in);
    ToHalfWidth(ToFullWidth(in));
    SplitToItems(",", in);
    SplitSharedCount("=", in);
    SplitByString("、", in);
    // One array of 11 texts receives the output of three splitters. The first two are given a
    // limit of 10 and the last the full 11, so a splitter that ignores its limit would write past
    // the end.
    std::array<std::string, 11> items;
    SplitTrimmed(",", in, items, 10);
    SplitToArray("*", in, items, 10);
    SplitCommaToArray(in, items, 11);
    std::vector<std::string> list;
    CommaTextToList(in, list, 2);
    ParseParenList(in, list);
    CutAtChar(",", in, 1);
    CommaField(in, 3);
    JoinAltFields(in, 1);
    ReplaceAll(in, ",", "");
    ReplaceAllAnyWidth(in, "a", "");
    PosAnyWidth(in, "ｱ");
    DeleteFirstAnyWidth(in, "1");
    CountSubstr("a", in);
    PosOfNth(",", in, 2);
    CutAtNth(",", in, 1);
    ReplaceEachChar("aｱ表", "", in, 1);
    ReplaceAllText(in, "A", "");
    AtToCrLf(CrLfToAt(in));
    TrimBlanksW(in);
    CutComment(in);
    LooseToExt(in);
    LooseToInt(in);
    double x = 0;
    TryValFloat(in, x);
    StrToInt0(in);
    StrToFloat0(in);
    NextCode(in, "a");
    return {};
  });
}

namespace {

TEST(Fuzz, ModuleTextFileAndSimpleMenuTree) {
  const fuzz::Run run{"module text file and simple-menu tree",
                      {"名前=鮭の塩焼き\r\n読み=ｼｬｹ\r\nphoto=a.jpg\r\n作成者=山田\r\n-\r\n"
                       "鮭,80,10001,200,\r\n塩,1,17001,200,1\r\n****\r\n焼く\r\n****\r\n",
                       "朝\r\n\t主食\r\n\t\t御飯\r\n\t汁\r\n"},
                      {"****", "=", "\t", ",", "..\\..\\x", "/etc/passwd", "99999"}};
  fuzz::fuzzRun(run, [](const std::string& in) -> std::string {
    const std::vector<std::string> lines = txt::splitLines(in);
    const TMojTextFile f = MojTextParse(lines);
    // The seeds and tokens include folders such as "..\\..\\x" and "/etc/passwd". A file taken as
    // valid may carry an empty photo name or a bare one, never a path.
    if (f.Valid && !f.Photo.empty() && !syspath::isBareName(f.Photo))
      return "the photo name kept a folder";
    TcKon k;
    KonTree t;
    if (f.Valid) MojTextToMenu(f, k, t);
    KonTree kani;
    // The same lines go to the simple-menu reader whether or not they made a valid module file.
    // Even with no lines, the tree must have exactly one top node.
    KaniTreeFromLines(kani, lines, "朝,常食");
    if (kani.TopCount() != 1) return "the simple-menu tree has no single root";
    return {};
  });
}

}  // namespace
