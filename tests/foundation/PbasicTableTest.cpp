/*
 * Checks the table routines against a small real database: copying, deleting and packing a menu
 * with its lines, filters, new codes, keyword searches and the alias setup. The tests work through
 * table objects and mostly confirm the outcome with separate SQL, because a table shows only what
 * its filter and its master let through. MenuPair gives a test its own database of 3 menus and 6
 * lines with the two tables linked by key, and the expected numbers build on those counts. Much of
 * the checking is about what a routine leaves behind: state, filter, controls, exclusive use and
 * the number of compactions.
 */
#include "common/DbFixture.h"
#include "common/TestTools.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/data/PbasicTable.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/db/AliasRegistry.h"
#include "foundation/data/PbasicTableGui.h"

#include <gtest/gtest.h>

#include <QProgressBar>

using testtools::MenuDb;

namespace {

// The menu pair as the list screens use it: lines follow the menu.
struct MenuPair {
  // Declared first because the tables are built on f.db; members are destroyed in reverse order,
  // so the tables go before their database.
  MenuDb f;
  db::Table m{f.db, "KMoj"};
  db::Table d{f.db, "KMojs"};
  // Index and link are set while both tables are closed. The master is opened first, so the detail
  // table has a current row to follow when it opens.
  MenuPair() {
    d.setIndexFieldNames("Link");
    d.setMasterSource(&m, "献立Link", "Link");
    m.open();
    d.open();
  }
  // "code:amount" of the lines of one menu, in line order.
  std::string lines(int link) {
    // Reads past the linked view, so the lines of any menu can be checked whatever row the master
    // is on. Every item ends with a blank, which the expected strings below carry too.
    db::Query q(f.db, "SELECT \"食品ｺ-ﾄﾞ\", \"使用量\" FROM \"KMojs\" WHERE \"Link\" = ? ORDER BY \"登録番号\"");
    q.bind(1, link);
    std::string s;
    while (q.step()) s += std::string(q.columnText(0)) + ":" + db::numberText(q.columnReal(1)) + " ";
    return s;
  }
  // SQLite keeps the last AUTOINCREMENT number of a table in sqlite_sequence. A table without a
  // row there gives 0.
  int sequence(const char* table) {
    db::Query q(f.db, "SELECT seq FROM sqlite_sequence WHERE name = ?");
    q.bind(1, table);
    return q.step() ? static_cast<int>(q.columnInt(0)) : 0;
  }
};

const char* kLines1 = "01088:150 17012:5 ";
const char* kLines2 = "17045:12 06153:30 17021:150 ";
const char* kLines3 = "10134:80 ";

}  // namespace

TEST(PbasicTable, CopyWithDetailsTouchesOnlyThatMenu) {
  MenuPair p;
  // Menu 2 has three lines, so the copy gets the next key, 4, and the line count goes from 6 to 9.
  // The other menus are compared as well, to catch lines that were moved instead of copied.
  ASSERT_TRUE(CopyWithDetails(p.m, p.d, 2, 4, "献立Link", "Link"));
  EXPECT_EQ(p.m.fieldByName("献立Link").asInteger(), 4);  // ends on the copy
  EXPECT_EQ(p.m.fieldByName("献立名").asString(), "みそ汁");
  EXPECT_EQ(p.d.recordCount(), 3);  // the view shows the copy's lines
  EXPECT_EQ(p.lines(4), kLines2);
  EXPECT_EQ(p.lines(1), kLines1);
  EXPECT_EQ(p.lines(2), kLines2);
  EXPECT_EQ(p.lines(3), kLines3);
  EXPECT_EQ(p.f.count("KMojs"), 9);

  // With the master's controls disabled the detail view does not follow;
  // the copy still takes the right lines.
  p.m.disableControls();
  ASSERT_TRUE(CopyWithDetails(p.m, p.d, 1, 3, "献立Link", "Link"));
  p.m.enableControls();
  EXPECT_EQ(p.lines(5), kLines1);
  EXPECT_EQ(p.lines(4), kLines2);
  // The copy of menu 1 adds its two lines under key 5: 9 + 2 = 11.
  EXPECT_EQ(p.f.count("KMojs"), 11);

  // A key that does not exist gives false and adds no row: the 3 first menus and 2 copies remain.
  EXPECT_FALSE(CopyWithDetails(p.m, p.d, 99, 4, "献立Link", "Link"));
  EXPECT_EQ(p.f.count("KMoj"), 5);

  MasterDetailOp(p.m, p.d, "献立Link", "Link", 4);  // the current row (5) again
  EXPECT_EQ(p.lines(6), kLines1);
}

TEST(PbasicTable, DeleteWithDetailsTouchesOnlyThatMenuAndCompactsOnce) {
  MenuPair p;
  Dialogs::clearScript();
  Dialogs::clearHistory();
  // The last argument 1 makes the routine ask first. After No there is one box in the history and
  // all 6 lines are still there.
  Dialogs::setNextAnswer(Dialogs::No);
  EXPECT_FALSE(DeleteWithDetails(p.m, p.d, 2, "献立Link", 1));
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, "削除しますか？");
  EXPECT_EQ(p.f.count("KMojs"), 6);

  Dialogs::setNextAnswer(Dialogs::Yes);
  ASSERT_TRUE(DeleteWithDetails(p.m, p.d, 2, "献立Link", 1));
  EXPECT_EQ(p.f.count("KMoj"), 2);
  EXPECT_EQ(p.lines(2), "");
  EXPECT_EQ(p.lines(1), kLines1);
  EXPECT_EQ(p.lines(3), kLines3);
  // Master and detail share one compaction, and the declined call before did none.
  EXPECT_EQ(p.f.db.vacuumCount(), 1);
  // Both tables must be open and shared again, or the screens using them would stay without data.
  EXPECT_TRUE(p.m.active() && !p.m.exclusive() && p.d.active() && !p.d.exclusive());

  EXPECT_FALSE(DeleteWithDetails(p.m, p.d, 99, "献立Link", 0));

  // The current row with its neighbour: the next one, or the one before the last.
  p.m.first();
  Dialogs::setNextAnswer(Dialogs::Yes);
  // Menus 1 and 3 are left at this point. Deleting 1 moves to the next row, 3, and the linked view
  // then shows that menu's single line.
  DeleteCurrentWithDetails(p.m, p.d, p.m.fieldByName("献立Link").value(), "献立Link");
  EXPECT_EQ(p.m.fieldByName("献立Link").asInteger(), 3);
  EXPECT_EQ(p.lines(1), "");
  EXPECT_EQ(p.lines(3), kLines3);
  EXPECT_EQ(p.d.recordCount(), 1);
}

TEST(PbasicTable, DeleteDetailRowsDeletesTheDetailsOfTheKeyOnly) {
  MenuDb f;
  db::Table d(f.db, "KMojs");  // not linked to any master: its view shows every line
  d.setIndexFieldNames("Link");
  d.open();
  // The view is not narrowed by any master, so the routine has to pick the lines by key itself. It
  // returns how many it deleted: 3 of 6 for menu 2.
  EXPECT_EQ(DeleteDetailRows(2, d), 3);
  EXPECT_EQ(f.count("KMojs"), 3);
  EXPECT_EQ(d.recordCount(), 3);
  // A key without lines is no error and deletes nothing.
  EXPECT_EQ(DeleteDetailRows(7, d), 0);
  EXPECT_EQ(f.count("KMojs"), 3);
}

TEST(PbasicTable, FilteredDeleteAllEndsWithABlankKeyPresent) {
  MenuDb f;
  // Dates are stored as day numbers: 37591 to 37593 are 1 to 3 December 2002, and 37700 falls in
  // March 2003. The December filter therefore takes 'A', the NULL key and 'B' but leaves 'C' with
  // its two lines.
  f.db.exec("CREATE TABLE \"M2\" (\"コード\" VARCHAR(10), \"作成日\" DATE, \"名\" VARCHAR(20));"
            "CREATE TABLE \"D2\" (\"コード\" VARCHAR(10), \"量\" REAL);"
            "INSERT INTO \"M2\" VALUES ('A', 37591, 'a'), (NULL, 37592, 'blank'), ('B', 37593, 'b'), ('C', 37700, 'c');"
            "INSERT INTO \"D2\" VALUES ('A', 1), ('A', 2), ('B', 3), ('C', 4), ('C', 5);");
  db::Table m(f.db, "M2"), d(f.db, "D2");
  d.setIndexFieldNames("コード");
  d.setMasterSource(&m, "コード", "コード");
  m.open();
  d.open();
  TableFilterOn(m, FilterExpr("作成日", "2002/12/01", "2002/12/31"));
  ASSERT_EQ(m.recordCount(), 3);
  QProgressBar bar;
  // The row with the NULL key has no lines to match, yet it must be deleted and counted too, or
  // the run would stop short of an empty view.
  EXPECT_EQ(DeleteAllShownWithDetails(m, d, "コード", &bar), 3);
  // The bar's range is the number of rows shown, and the bar is hidden again when the work is
  // done.
  EXPECT_EQ(bar.maximum(), 3);
  EXPECT_FALSE(bar.isVisible());
  EXPECT_EQ(f.count("M2"), 1);
  EXPECT_EQ(f.count("D2"), 2);
  EXPECT_EQ(f.count("D2", "\"コード\" = 'C'"), 2);
  EXPECT_EQ(f.db.vacuumCount(), 1);  // compacted once, not once per row
  EXPECT_FALSE(m.controlsDisabled());

  // The menus of December only; the January menu keeps its lines.
  MenuPair p;
  TableFilterOn(p.m, "(([作成日]>='02/12/01') and ([作成日]<='02/12/31'))");
  // The progress bar is optional; nullptr runs the same deletion without one.
  EXPECT_EQ(DeleteAllShownWithDetails(p.m, p.d, "献立Link", nullptr), 2);
  EXPECT_EQ(p.f.count("KMoj"), 1);
  EXPECT_EQ(p.lines(3), kLines3);
  EXPECT_EQ(p.f.count("KMojs"), 1);
}

TEST(PbasicTable, EmptyTablePairRestartsTheCounters) {
  MenuPair p;
  // Deleting the rows alone would let the numbering go on from the old last key. The checks below
  // want 1 for the next menu and the next line, so the counters must be reset as well.
  EmptyTablePair(p.m, p.d);
  EXPECT_EQ(p.f.count("KMoj"), 0);
  EXPECT_EQ(p.f.count("KMojs"), 0);
  ASSERT_TRUE(p.m.active() && p.d.active());
  EXPECT_FALSE(p.m.exclusive());
  p.m.append();
  p.m.fieldByName("献立名").setAsString("一番");
  p.m.post();
  EXPECT_EQ(p.m.fieldByName("献立Link").asInteger(), 1);
  // Link is never set here: the new line takes it from the master's current row.
  p.d.append();
  p.d.post();
  EXPECT_EQ(p.d.fieldByName("登録番号").asInteger(), 1);
  EXPECT_EQ(p.d.fieldByName("Link").asInteger(), 1);
}

TEST(PbasicTable, AKillBetweenMasterAndDetailWritesLeavesTheDatabaseAsBefore) {
  MenuPair p;
  int posts = 0;
  // Menu 2 has three lines, so throwing at the second post stops the copy when the new menu and
  // its first line have been posted. Both have to be undone.
  p.d.beforePost = [&](db::Table&) {
    if (++posts == 2) throw std::runtime_error("killed");
  };
  EXPECT_THROW(CopyWithDetails(p.m, p.d, 2, 4, "献立Link", "Link"), std::runtime_error);
  EXPECT_EQ(p.f.count("KMoj"), 3);
  EXPECT_EQ(p.f.count("KMojs"), 6);
  // The counter goes back as well, so the aborted copy does not use up key 4; the repeated copy
  // below receives it.
  EXPECT_EQ(p.sequence("KMoj"), 3);
  EXPECT_EQ(p.m.recordCount(), 3);
  // Undoing the data is not enough: a table left in Insert state would still hold the half-made
  // row.
  EXPECT_EQ(p.m.state(), db::TableState::Browse);
  EXPECT_EQ(p.d.state(), db::TableState::Browse);
  p.d.beforePost = nullptr;
  ASSERT_TRUE(CopyWithDetails(p.m, p.d, 2, 4, "献立Link", "Link"));
  EXPECT_EQ(p.m.fieldByName("献立Link").asInteger(), 4);

  // The details go first; a failure on the master brings them back.
  p.m.setReadOnly(true);
  EXPECT_THROW(DeleteWithDetails(p.m, p.d, 4, "献立Link", 0), db::Error);
  EXPECT_EQ(p.lines(4), kLines2);
  EXPECT_EQ(p.f.count("KMoj"), 4);
}

TEST(PbasicTable, FilterExprBindsItsDates) {
  MenuPair p;
  // A range needs both ends. With either date empty the expression is empty.
  EXPECT_EQ(FilterExpr("作成日", "2002/12/01", ""), "");
  EXPECT_EQ(FilterExpr("作成日", "", "2002/12/31"), "");
  EXPECT_EQ(FilterExpr("作成日", "2002/12/01", "2002/12/31"),
            "( (作成日>='2002/12/01') and (作成日<='2002/12/31') ) ");
  struct Case {
    const char* from;
    const char* to;
    int count;
  };
  // Dates with quotes in them must be taken as one value each. If "2002/12/01' or '1'='1" were
  // read as part of the expression, rows would show up; as a value it matches nothing and raises
  // no error.
  const Case cases[] = {
      {"2002/12/01", "2002/12/31", 2},
      {"02/12/01", "02/12/31", 2},  // the two-digit year of the open menu tables
      {"2002/12/01' or '1'='1", "2002/12/31", 0},
      {"2002/12/01", "2002/12/31') or ('1'='1", 0},
      {"2002/12/01') or (作成日>'0", "2003/12/31", 0},
  };
  // No TableFilterOff between the cases: each filter has to replace the one before.
  for (const Case& c : cases) {
    EXPECT_NO_THROW(TableFilterOn(p.m, FilterExpr("作成日", c.from, c.to))) << c.from;
    EXPECT_EQ(p.m.recordCount(), c.count) << c.from << " " << c.to;
  }
  TableFilterOff(p.m);
  EXPECT_EQ(p.m.recordCount(), 3);
  EXPECT_FALSE(p.m.filtered());
}

TEST(PbasicTable, TableNextCodeByKind) {
  struct Case {
    const char* codes;  // the first one is the current row
    int kind;
    const char* next;
  };
  // Kind 0 adds the next letter to the current code, kind 1 takes the highest number of the
  // current two-digit group plus one (01017 gives 01018), kind 2 does so in group 19, and kind 3
  // opens the group after the highest one (04001 gives 05001). A blank result means that no code
  // is available, as when 01999 is already taken.
  const Case cases[] = {
      {"01001,01001a,01001b,02001", 0, "01001c"},
      {"01001,02001", 0, "01001a"},
      {"01001,01001z", 0, ""},  // the letters of the code are used up
      {"01001,01017,02003", 1, "01018"},
      {"01001,01999", 1, ""},
      {"01001,19005,19010,02001", 2, "19011"},  // the food master's group 19, whatever the current row
      {"01001,02001", 2, "19001"},
      {"01001,04001", 3, "05001"},
      {"99001", 7, ""},
      {"01001", 5, ""},
  };
  for (const Case& c : cases) {
    // A new database for each case, since every round creates table C again.
    MenuDb f;
    f.db.exec("CREATE TABLE \"C\" (\"食品ｺ-ﾄﾞ\" VARCHAR(7), \"n\" INTEGER)");
    int n = 0;
    std::string list = c.codes;
    // Splits the list at the commas. For the last code comma becomes the list's size, so start
    // ends up one past it and the loop stops.
    for (size_t start = 0; start <= list.size();) {
      size_t comma = list.find(',', start);
      if (comma == std::string::npos) comma = list.size();
      db::Query q(f.db, "INSERT INTO \"C\" VALUES (?, ?)");
      q.bind(1, list.substr(start, comma - start)).bind(2, ++n);
      q.run();
      start = comma + 1;
    }
    db::Table t(f.db, "C");
    // Ordering by n keeps the rows in the order of the list, so the first code is the current row
    // once the table opens.
    t.setIndexFieldNames("n");
    t.open();
    EXPECT_EQ(TableNextCode(t, "食品ｺ-ﾄﾞ", c.kind), c.next) << c.codes << " kind " << c.kind;
    // The search must leave no trace in the table: no filter, every row visible and the controls
    // enabled.
    EXPECT_FALSE(t.filtered());
    EXPECT_EQ(t.recordCount(), n);
    EXPECT_FALSE(t.controlsDisabled());
  }
}

TEST(PbasicTable, CollectByKeywordsOnWholeCharacters) {
  MenuDb f;
  // "メロンパン" holds the bytes of "塔" (83 93) across "ン" and "パ".
  f.db.exec("INSERT INTO \"KMoj\" (\"献立名\") VALUES ('ご飯と汁'), ('メロンパン')");
  db::Table m(f.db, "KMoj");
  m.open();
  struct Case {
    bool all;
    const char* keys;
    std::vector<std::string> links;
  };
  // The first part of keys is the field, the rest are the words. "ご飯,汁" gives only menu 4 when all
  // words are wanted, but 1, 2 and 4 when one is enough. Without any word the all-words search
  // takes every row.
  const Case cases[] = {
      {true, "献立名,ご飯,汁", {"4"}},
      {false, "献立名,ご飯,汁", {"1", "2", "4"}},
      {true, "献立名", {"1", "2", "3", "4", "5"}},
      {true, "献立名,ご飯,", {"1", "4"}},  // a trailing empty word says nothing
      {true, "献立名,塔", {}},
      {false, "献立名,塔", {}},
      {false, "献立名,パン", {"5"}},
  };
  for (const Case& c : cases) {
    // Starts with an old entry to show that the list is replaced, not added to.
    std::vector<std::string> list = {"old"};
    const int n = c.all ? TableCollectAllKeywords(m, 1, "献立Link", c.keys, list)
                        : TableCollectByKeywords(m, 1, "献立Link", c.keys, list);
    EXPECT_EQ(list, c.links) << c.keys;
    EXPECT_EQ(n, static_cast<int>(c.links.size()));
    EXPECT_FALSE(m.controlsDisabled());
  }
  std::vector<std::string> list;
  // An unknown field throws, and even then the controls must be enabled again.
  EXPECT_THROW(TableCollectByKeywords(m, 1, "献立Link", "無い,a", list), db::Error);
  EXPECT_FALSE(m.controlsDisabled());
}

TEST(PbasicTable, StarValues) {
  struct Case {
    const char* in;
    const char* left;
    const char* mid;
  };
  // StarLeft takes the trimmed text before the first star. StarMidValue averages two numbers, so "
  // 8 *9" gives (8 + 9) / 2 = 8.5; an empty side counts as 0, text without a star stays as it is,
  // and with two stars the text comes back unchanged.
  const Case cases[] = {
      {"10*20", "10", "15"}, {"10*20*30", "10", "10*20*30"}, {"12.5", "12.5", "12.5"},
      {" 8 *9", "8", "8.5"}, {"*", "", "0"},                  {"1.5*2", "1.5", "1.75"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StarLeft(c.in), c.left) << c.in;
    EXPECT_EQ(StarMidValue(c.in), c.mid) << c.in;
  }
}

TEST(PbasicTable, PostingCopyingAndLocating) {
  MenuPair p;
  Dialogs::clearScript();
  p.m.edit();
  p.m.fieldByName("献立名").setAsString("確認");
  Dialogs::setNextAnswer(Dialogs::No);
  EXPECT_FALSE(TablePostAsk(p.m));
  EXPECT_EQ(p.f.count("KMoj", "\"献立名\" = '確認'"), 0);
  p.m.edit();
  p.m.fieldByName("献立名").setAsString("確認");
  Dialogs::setNextAnswer(Dialogs::Yes);
  EXPECT_TRUE(TablePostAsk(p.m));
  EXPECT_EQ(p.f.count("KMoj", "\"献立名\" = '確認'"), 1);

  // The filter matches no menu, so the table has no current row. Posting must not create one, and
  // the count stays 3.
  TableFilterOn(p.m, "献立名 = '該当なし'");
  TablePostFlush(p.m);  // nothing to post: no blank row
  TableFilterOff(p.m);
  EXPECT_EQ(p.f.count("KMoj"), 3);

  EXPECT_TRUE(TableLocate(p.m, "献立ｺ-ﾄﾞ", "SAKANA"));
  EXPECT_EQ(p.m.recNo(), 3);
  // The search minds upper and lower case; the integer key in the next check is found from its
  // text.
  EXPECT_FALSE(TableLocate(p.m, "献立ｺ-ﾄﾞ", "sakana"));
  EXPECT_TRUE(TableLocate(p.m, "献立Link", "2"));

  // Command 2 begins a new menu after the last of 3, hence record 4. Nothing is stored until a
  // post, so cancel() leaves the table as it was.
  MasterDetailOp(p.m, p.d, "献立Link", "Link", 2);
  EXPECT_EQ(p.m.state(), db::TableState::Insert);
  EXPECT_EQ(p.m.recNo(), 4);
  p.m.cancel();
  MasterDetailOp(p.m, p.d, "献立Link", "Link", 9);  // no such command
  EXPECT_EQ(p.m.state(), db::TableState::Browse);

  p.f.db.exec("CREATE TABLE \"KDay\" (\"献立Link\" INTEGER PRIMARY KEY AUTOINCREMENT, \"食品ｺ-ﾄﾞ\" VARCHAR(8),"
              " \"作成日\" DATE, \"献立種別\" VARCHAR(80), \"献立名\" VARCHAR(30), \"献立ｺ-ﾄﾞ\" VARCHAR(10),"
              " \"材料費\" MONEY, \"予備3\" INTEGER, \"メモ\" TEXT)");
  db::Table day(p.f.db, "KDay");
  day.open();
  p.m.first();
  // The copy is only prepared: the target stays in Insert state and the caller has to post it. The
  // source steps to its next row, which lets a caller copy row after row.
  TableCopyRecordTo(p.m, day);
  EXPECT_EQ(p.m.recNo(), 2);  // the source moved on
  EXPECT_EQ(day.state(), db::TableState::Insert);
  EXPECT_EQ(day.fieldByName("献立名").asString(), "確認");  // posted above
  day.post();
  // The date must arrive as the stored day number 37591, not as text.
  EXPECT_EQ(p.f.count("KDay", "\"献立ｺ-ﾄﾞ\" = 'GOHAN' AND \"作成日\" = 37591"), 1);
}

TEST(PbasicTable, PackCompactsOnceAndLeavesTheTablesOpen) {
  MenuPair p;
  // Never opened before the call, yet PackTable must hand it back open and shared.
  db::Table closed(p.f.db, "Fd");
  PackTable(closed);
  EXPECT_TRUE(closed.active());
  EXPECT_FALSE(closed.exclusive());
  PackTablePair(p.m, p.d);
  // One compaction for the single table and one for the pair together.
  EXPECT_EQ(p.f.db.vacuumCount(), 2);
  EXPECT_EQ(p.d.recordCount(), 2);
}

TEST(PbasicTable, BdeAliasSetupAddsAcceptsTheSameFolderAndRepointsAnother) {
  testtools::TempHome home;
  const std::string data = home.path() + "/kdata/food";
  const std::string ini = db::AliasRegistry::defaultFile();
  Dialogs::clearScript();
  Dialogs::clearHistory();

  EXPECT_TRUE(BdeAliasSetup("food", data));  // missing: added
  EXPECT_EQ(ini::readString(ini, "food", "PATH", ""), data);
  EXPECT_EQ(ini::readString(ini, "food", "TYPE", ""), "PARADOX");

  // A trailing slash, a doubled slash, "." and ".." still name the same folder. They must neither
  // rewrite the alias nor open a box.
  const std::string sameSpelledOtherwise[] = {data + "/", home.path() + "//kdata/./food",
                                              home.path() + "/kdata/x/../food"};
  for (const std::string& s : sameSpelledOtherwise) EXPECT_TRUE(BdeAliasSetup("food", s)) << s;
  EXPECT_TRUE(Dialogs::history().empty());
  EXPECT_EQ(ini::readString(ini, "food", "PATH", ""), data);  // left as it was

  // False here does not mean that nothing was done: the alias has been pointed at the new folder,
  // and the message says that the run is being ended.
  EXPECT_FALSE(BdeAliasSetup("food", home.path() + "/other"));  // another folder
  EXPECT_EQ(ini::readString(ini, "food", "PATH", ""), home.path() + "/other");
  ASSERT_EQ(Dialogs::history().size(), 1u);
  // rfind with position 0 tests only how the text begins, so whatever follows the last blank is
  // left open.
  EXPECT_EQ(Dialogs::history()[0].text.rfind("ＢＤＥ ｴﾘｱｽ名を変更しました。\n実行を中止します。\n ", 0), 0u);

  // The path is found by name, wherever it stands among the parameters.
  ASSERT_TRUE(fileio::writeAllAtomic(ini, "[food]\r\nTYPE=PARADOX\r\nPATH=" + data + "\r\n"));
  EXPECT_TRUE(BdeAliasSetup("food", data));
  // The drive path counts as another folder, so the result is false and the alias now points to
  // data. A newly made AliasRegistry confirms it from the file.
  ASSERT_TRUE(fileio::writeAllAtomic(ini, "[food]\r\nTYPE=PARADOX\r\nPATH=C:\\kdata\\food\r\n"));
  EXPECT_FALSE(BdeAliasSetup("food", data));
  EXPECT_EQ(db::AliasRegistry().path("food"), data);
  Dialogs::clearHistory();
}
