// The table cursor changing rows: edit, insert, append, post, cancel and
// delete, where a posted row goes in a short and a long view, transactions,
// emptying a table and compacting the file under open cursors.
#include "common/DbFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "tests/platform/DbTableTools.h"

#include <gtest/gtest.h>

using testtools::addMenus;
using testtools::column;
using testtools::MenuDb;

TEST(DbTable, EditInsertAppendPostCancelDelete) {
  MenuDb f;
  db::Table m(f.db, "KMoj");
  m.open();
  EXPECT_THROW(m.fieldByName("献立名").setAsString("x"), db::Error);  // browse state

  // Edit: texts are cut to the byte capacity without splitting a character.
  m.edit();
  EXPECT_EQ(m.state(), db::TableState::Edit);
  m.fieldByName("献立ｺ-ﾄﾞ").setAsString("ABCDEFGHIJKL");
  m.fieldByName("献立名").setAsString("ああああああああああああああああ");  // 32 bytes into 30
  m.fieldByName("予備3").setAsString(" 12 ");
  EXPECT_THROW(m.fieldByName("予備3").setAsString("12個"), db::Error);
  EXPECT_THROW(m.fieldByName("献立Link").setAsInteger(9), db::Error);
  m.fieldByName("作成日").setAsString("02/12/03");
  m.post();
  EXPECT_EQ(m.state(), db::TableState::Browse);
  EXPECT_EQ(f.count("KMoj", "\"献立ｺ-ﾄﾞ\" = 'ABCDEFGHIJ' AND \"予備3\" = 12 AND \"作成日\" = 37593"), 1);
  EXPECT_EQ(m.fieldByName("献立名").asString(), "あああああああああああああああ");

  // A blank text is stored as NULL.
  m.edit();
  m.fieldByName("メモ").setAsString("");
  m.post();
  EXPECT_EQ(f.count("KMoj", "\"メモ\" IS NULL"), 3);

  // Cancel leaves the row as it was.
  m.edit();
  m.fieldByName("献立名").setAsString("変更");
  m.cancel();
  EXPECT_EQ(f.count("KMoj", "\"献立名\" = '変更'"), 0);
  EXPECT_EQ(m.fieldByName("献立名").asString(), "あああああああああああああああ");

  // Append: the auto-increment key is given by the table and read back.
  m.append();
  EXPECT_EQ(m.state(), db::TableState::Insert);
  EXPECT_TRUE(m.fieldByName("献立Link").isNull());
  m.fieldByName("献立名").setAsString("新しい献立");
  m.post();
  EXPECT_EQ(m.fieldByName("献立Link").asInteger(), 4);
  EXPECT_EQ(m.recNo(), 4);
  EXPECT_EQ(m.recordCount(), 4);

  // Moving away posts a modified row and drops an untouched one.
  m.insert();
  m.first();
  EXPECT_EQ(m.recordCount(), 4);
  m.setRecNo(2);
  m.edit();
  m.fieldByName("献立名").setAsString("みそしる");
  m.next();
  EXPECT_EQ(f.count("KMoj", "\"献立名\" = 'みそしる'"), 1);

  // Edit on an empty view inserts.
  db::Table none(f.db, "KMoj");
  none.setFilter("[献立名]='該当なし'");
  none.setFiltered(true);
  none.open();
  none.edit();
  EXPECT_EQ(none.state(), db::TableState::Insert);
  none.cancel();

  // Delete: the next row becomes current; the last row's delete goes back.
  m.setRecNo(2);
  m.deleteRecord();
  EXPECT_EQ(m.recordCount(), 3);
  EXPECT_EQ(m.fieldByName("献立Link").asInteger(), 3);
  m.last();
  m.deleteRecord();
  EXPECT_EQ(m.fieldByName("献立Link").asInteger(), 3);
  EXPECT_EQ(f.count("KMoj"), 2);

  // A post that fails keeps the row in edit state with its values.
  db::Table d(f.db, "KMojs");
  d.open();
  d.append();
  d.fieldByName("使用量").setAsFloat(1);
  EXPECT_THROW(d.post(), db::Error);  // "Link" is NOT NULL
  EXPECT_EQ(d.state(), db::TableState::Insert);
  EXPECT_EQ(d.fieldByName("使用量").asFloat(), 1);
  d.cancel();
}

TEST(DbTable, TextOfBlanksIsABlankNumberOrDate) {
  MenuDb f;
  db::Table m(f.db, "KMoj");
  m.open();  // on menu 1
  m.edit();
  // The blanks the readers of numbers and dates allow around a value, line ends included.
  m.fieldByName("予備3").setAsString(" \t\r\n");
  m.fieldByName("材料費").setAsString("\r\n");
  m.fieldByName("作成日").setAsString("\t");
  EXPECT_EQ(m.fieldByName("予備3").asInteger(), 0);
  m.post();
  EXPECT_EQ(f.count("KMoj", "\"献立Link\" = 1 AND \"予備3\" IS NULL AND \"材料費\" IS NULL AND \"作成日\" IS NULL"), 1);
  m.edit();
  m.fieldByName("予備3").setAsString("\r\n 7\r\n");
  m.post();
  EXPECT_EQ(m.fieldByName("予備3").asInteger(), 7);
}

TEST(DbTable, PostedRowsTakeTheirPlaceOrLeaveTheView) {
  MenuDb f;
  db::Table m(f.db, "KMoj");
  m.setIndexFieldNames("献立名");
  m.setFilter("[食品ｺ-ﾄﾞ] = '昼'");
  m.setFiltered(true);
  m.open();
  EXPECT_EQ(column(m, "献立名"), (std::vector<std::string>{"ご飯", "みそ汁"}));
  m.first();
  m.edit();
  m.fieldByName("献立名").setAsString("焼きそば");  // moves after みそ汁
  m.post();
  EXPECT_EQ(m.recNo(), 2);
  EXPECT_EQ(column(m, "献立名"), (std::vector<std::string>{"みそ汁", "焼きそば"}));
  m.first();
  m.edit();
  m.fieldByName("食品ｺ-ﾄﾞ").setAsString("夕");  // no longer in the view
  m.post();
  EXPECT_EQ(m.recordCount(), 1);
  EXPECT_EQ(m.fieldByName("献立名").asString(), "焼きそば");
}

TEST(DbTransaction, RollbackRestoresTheFileAndTheCursors) {
  MenuDb f;
  db::Table m(f.db, "KMoj"), d(f.db, "KMojs");
  d.setMasterSource(&m, "献立Link", "Link");
  m.open();
  d.open();
  {
    db::Transaction tx(f.db);
    m.append();
    m.fieldByName("献立名").setAsString("途中");
    m.post();
    d.append();
    d.fieldByName("使用量").setAsFloat(3);
    d.post();
    {
      db::Transaction inner(f.db);
      m.first();
      m.deleteRecord();
      inner.rollback();  // back to the savepoint: menu 1 is there again
    }
    EXPECT_EQ(f.count("KMoj"), 4);
    EXPECT_EQ(m.recordCount(), 4);
    f.db.vacuum();  // waits for the end of the transaction
    EXPECT_EQ(f.db.vacuumCount(), 0);
  }  // not committed
  EXPECT_EQ(f.db.vacuumCount(), 0);  // rolled back: nothing to compact
  EXPECT_EQ(f.count("KMoj"), 3);
  EXPECT_EQ(f.count("KMojs"), 6);
  EXPECT_EQ(m.recordCount(), 3);
  EXPECT_EQ(m.state(), db::TableState::Browse);
  // The counter went back too: the next menu is number 4 again.
  m.append();
  m.fieldByName("献立名").setAsString("次");
  m.post();
  EXPECT_EQ(m.fieldByName("献立Link").asInteger(), 4);
  {
    db::Transaction tx(f.db);
    m.deleteRecord();
    f.db.vacuum();
    tx.commit();
  }
  EXPECT_EQ(f.db.vacuumCount(), 1);
  EXPECT_EQ(m.recordCount(), 3);
}

TEST(DbTable, EmptyTableRestartsTheCounterAndDeleteWhereKeepsOtherRows) {
  MenuDb f;
  db::Table d(f.db, "KMojs");
  d.open();
  EXPECT_EQ(d.deleteWhere("Link", 2), 3);
  EXPECT_EQ(d.recordCount(), 3);
  EXPECT_EQ(f.count("KMojs", "\"Link\" = 1"), 2);
  EXPECT_EQ(d.deleteWhere("Link", "x"), 0);  // no Link can be "x"
  d.emptyTable();
  EXPECT_EQ(d.recordCount(), 0);
  d.append();
  d.fieldByName("Link").setAsInteger(1);
  d.post();
  EXPECT_EQ(d.fieldByName("登録番号").asInteger(), 1);
}

// Rows written in one go are stored as appending and posting them one by one
// stores them, and a detail that follows its master stands where the posts
// would leave it: on the last row written.
TEST(DbTable, AppendRowsStoresWhatPostsStoreAndEndsOnTheLastRow) {
  struct Line {
    db::Value link, grams, code, mjno, f1;
  };
  const std::vector<Line> lines = {
      {db::Value(2), db::Value(12.5), db::Value(std::string("17045")), db::Value(3), db::Value(std::string(""))},
      {db::Value(2), db::Value(std::string(" 30 ")), db::Value(std::string("061530000")), db::Value(2.5),
       db::Value(std::string("1"))},
      {db::Value(2), db::Value(), db::Value(std::string("17021")), db::Value(std::string("4")), db::Value()},
  };
  auto stored = [](MenuDb& f) {
    std::vector<std::string> out;
    db::Query q(f.db, "SELECT \"Link\", quote(\"使用量\"), quote(\"食品ｺ-ﾄﾞ\"), quote(\"ＭＪＮＯ\"), quote(\"F1\")"
                      " FROM \"KMojs\" WHERE \"登録番号\" > 6 ORDER BY \"登録番号\"");
    while (q.step()) {
      std::string row;
      for (int i = 0; i < 5; ++i) row += q.columnText(i) + "|";
      out.push_back(row);
    }
    return out;
  };
  struct Cursor {
    std::vector<std::string> codes;
    int recNo;
  };
  auto cursorOf = [](db::Table& d) { return Cursor{column(d, "食品ｺ-ﾄﾞ"), d.recNo()}; };

  MenuDb posted;
  db::Table pm(posted.db, "KMoj"), pd(posted.db, "KMojs");
  pd.setIndexFieldNames("Link");
  pd.setMasterSource(&pm, "献立Link", "Link");
  pm.open();
  pd.open();
  ASSERT_TRUE(pm.findKey({db::Value(2)}));
  for (const Line& l : lines) {
    pd.append();
    pd.fieldByName("Link").setValue(l.link);
    pd.fieldByName("使用量").setValue(l.grams);
    pd.fieldByName("食品ｺ-ﾄﾞ").setValue(l.code);
    pd.fieldByName("ＭＪＮＯ").setValue(l.mjno);
    pd.fieldByName("F1").setValue(l.f1);
    pd.post();
  }
  const int postedRecNo = pd.recNo();

  MenuDb written;
  db::Table wm(written.db, "KMoj"), wd(written.db, "KMojs");
  wd.setIndexFieldNames("Link");
  wd.setMasterSource(&wm, "献立Link", "Link");
  wm.open();
  wd.open();
  ASSERT_TRUE(wm.findKey({db::Value(2)}));
  std::vector<std::vector<db::Value>> rows;
  for (const Line& l : lines) rows.push_back({l.link, l.grams, l.code, l.mjno, l.f1});
  EXPECT_EQ(wd.appendRows("Link;使用量;食品ｺ-ﾄﾞ;ＭＪＮＯ;F1", rows), 3);
  EXPECT_EQ(wd.recNo(), postedRecNo);
  EXPECT_EQ(wd.fieldByName("食品ｺ-ﾄﾞ").asString(), "17021");

  EXPECT_EQ(stored(written), stored(posted));
  EXPECT_EQ(stored(written).size(), 3u);
  EXPECT_EQ(cursorOf(wd).codes, cursorOf(pd).codes);
  // A value the field cannot take is refused as a post refuses it, and so is a numbered field.
  EXPECT_THROW(wd.appendRows("ＭＪＮＯ", {{db::Value(std::string("12個"))}}), db::Error);
  EXPECT_THROW(wd.appendRows("登録番号", {{db::Value(9)}}), db::Error);
  EXPECT_EQ(wd.appendRows("Link", {}), 0);
}

TEST(DbDatabase, CompactingKeepsEveryCursorWhereItWasWithItsEdit) {
  MenuDb f;
  db::Table m(f.db, "KMoj"), food(f.db, "Fd");  // Fd has no INTEGER key: its row ids may change
  m.open();
  food.open();
  food.setRecNo(4);
  m.setRecNo(2);
  m.edit();
  m.fieldByName("献立名").setAsString("編集中");
  f.db.vacuum();
  EXPECT_EQ(food.recNo(), 4);
  EXPECT_EQ(food.fieldByName("食品ｺ-ﾄﾞ").asString(), "17012");
  EXPECT_EQ(m.state(), db::TableState::Edit);
  m.post();
  EXPECT_EQ(f.count("KMoj", "\"献立Link\" = 2 AND \"献立名\" = '編集中'"), 1);
}

// A view of thousands of rows: moving both ways, RecNo, posts in the middle
// (kept in place, moved, added at the end), bookmarks after each, and the
// texts of many rewritten rows kept whole.
TEST(DbTable, LargeViewMovesPostsAndFindsBookmarks) {
  constexpr int kRows = 6000;
  MenuDb f;
  addMenus(f, kRows);
  db::Table m(f.db, "KMoj");
  m.setIndexFieldNames("献立名");
  m.setFilter("[食品ｺ-ﾄﾞ] = '朝'");
  m.setFiltered(true);
  m.open();
  ASSERT_EQ(m.recordCount(), kRows);
  m.last();
  EXPECT_EQ(m.recNo(), kRows);
  EXPECT_EQ(m.fieldByName("献立名").asString(), "献立05999");
  m.prior();
  EXPECT_EQ(m.recNo(), kRows - 1);
  EXPECT_EQ(m.moveBy(-3000), -3000);
  EXPECT_EQ(m.recNo(), kRows - 3001);
  EXPECT_EQ(m.moveBy(-kRows), -(kRows - 3002));
  EXPECT_TRUE(m.bof());
  EXPECT_EQ(m.recNo(), 1);
  m.setRecNo(3001);
  EXPECT_EQ(m.fieldByName("献立名").asString(), "献立03000");
  const db::Table::Bookmark middle = m.bookmark();
  m.setRecNo(5000);
  const db::Table::Bookmark later = m.bookmark();

  // A field outside the order: the row stays where it is.
  ASSERT_TRUE(m.gotoBookmark(middle));
  m.edit();
  m.fieldByName("メモ").setAsString("書き換え");
  m.post();
  EXPECT_EQ(m.recNo(), 3001);
  EXPECT_EQ(m.bookmark(), middle);
  EXPECT_TRUE(m.gotoBookmark(later));
  EXPECT_EQ(m.recNo(), 5000);

  // The ordering field: the row moves past its neighbours, the rows between
  // close up, and every bookmark still finds its row.
  ASSERT_TRUE(m.gotoBookmark(middle));
  m.edit();
  m.fieldByName("献立名").setAsString("献立04500x");
  m.post();
  EXPECT_EQ(m.recNo(), 4501);
  EXPECT_EQ(m.bookmark(), middle);
  m.setRecNo(3001);
  EXPECT_EQ(m.fieldByName("献立名").asString(), "献立03001");
  ASSERT_TRUE(m.gotoBookmark(later));
  EXPECT_EQ(m.recNo(), 5000);
  EXPECT_EQ(m.fieldByName("献立名").asString(), "献立04999");

  // A new row that sorts last, and one that sorts in the middle.
  m.append();
  m.fieldByName("食品ｺ-ﾄﾞ").setAsString("朝");
  m.fieldByName("献立名").setAsString("献立99999");
  m.post();
  EXPECT_EQ(m.recNo(), kRows + 1);
  const db::Table::Bookmark last = m.bookmark();
  m.insert();
  m.fieldByName("食品ｺ-ﾄﾞ").setAsString("朝");
  m.fieldByName("献立名").setAsString("献立00010x");
  m.post();
  EXPECT_EQ(m.recNo(), 12);
  EXPECT_EQ(m.recordCount(), kRows + 2);
  EXPECT_TRUE(m.gotoBookmark(last));
  EXPECT_EQ(m.recNo(), kRows + 2);
  EXPECT_TRUE(m.gotoBookmark(later));
  EXPECT_EQ(m.recNo(), 5001);

  // A row that leaves the view, then a deleted one: gone from the bookmarks.
  m.edit();
  m.fieldByName("食品ｺ-ﾄﾞ").setAsString("夕");
  m.post();
  EXPECT_FALSE(m.bookmarkValid(later));
  EXPECT_EQ(m.recNo(), 5001);
  ASSERT_TRUE(m.gotoBookmark(last));
  m.deleteRecord();
  EXPECT_FALSE(m.bookmarkValid(last));
  EXPECT_TRUE(m.bookmarkValid(middle));
  EXPECT_EQ(m.recordCount(), kRows);

  // Many rewrites of a text: every row reads back its own text.
  db::Transaction tx(f.db);  // one commit to the disk, not one per post
  for (int round = 0; round < 3; ++round) {
    m.first();
    for (int i = 0; i < 500; ++i, m.next()) {
      m.edit();
      m.fieldByName("メモ").setAsString(std::string(80, static_cast<char>('a' + (i + round) % 26)));
      m.post();
    }
  }
  m.first();
  for (int i = 0; i < 500; ++i, m.next())
    ASSERT_EQ(m.fieldByName("メモ").asString(), std::string(80, static_cast<char>('a' + (i + 2) % 26))) << i;
  EXPECT_EQ(m.fieldByName("メモ").asString(), "メモ");
  tx.commit();
  m.last();
  for (int i = kRows - 1; i >= kRows - 10; --i, m.prior()) EXPECT_EQ(m.recNo(), i + 1);
}
