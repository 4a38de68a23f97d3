/*
 * Tests how menus are stored in the database: a header with a tree or grid of foods is written,
 * read back, and compared both as records and as dumps of the table rows. A kind number picks the
 * tables (0 modules in KMoj, 1 day menus in KDay, 2 those in KKjDay), and a link above 0 names one
 * menu in them. Refusals such as a missing key or too many lines show up as a 0 or empty result
 * and a dialog, so the tests also read the dialog history, while updating a menu that is gone
 * throws.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/menus/KonTree.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/text/Pdate.h"
#include "platform/Clock.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/MenuTreeTools.h"

using namespace testtools;

namespace {

// GoogleTest makes a new fixture object for each test, so f is built anew and SetUp has to add the
// foods again. Clock and dialog history are reached without an object, which is why they are reset
// here and not left to the destructor.
class KonStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // Noon on 1 April 2003: the whole part of a TDateTime is the day, the fraction the time.
    sysclock::setFixed(EncodeDate(2003, 4, 1) + 0.5);
    // Some tests count the messages exactly, so entries left by an earlier test would make them
    // fail.
    Dialogs::clearHistory();
    Dialogs::clearScript();
    f.addFood("13003", "普通牛乳");
    f.addFood("01088", "こめ［水稲めし］精白米うるち米");  // 30 bytes
    f.addFood("09045", "わかめ（乾）湯通し塩蔵わかめ塩抜き");  // 34 bytes: cut in the lines
    f.addFood("04032", "木綿豆腐");
    f.addFood("17045", "米みそ淡色辛みそ");
    f.addFood("17021", "かつお昆布だし");
    f.addFood("10154", "まさば生");
    f.addFood("17012", "食塩");
  }
  void TearDown() override { sysclock::clearFixed(); }

  // A day menu header with every field set.
  static TcKon dayHeader() {
    TcKon k;
    InitMenuRecord(k);
    k.MealText = "昼";
    k.MakeDate = EncodeDate(2003, 4, 5);
    k.KonShubetsu = "常食";
    k.KonName = "昼,常食";
    k.KonCode = "00012昼01";
    k.MakerCode = "佐藤";
    k.KonShubetsu1 = 2;
    k.KonShubetsu2 = 1;
    k.ZaiCost = Currency::FromDouble(350.25);
    k.Yobi1 = 1;
    k.Yobi2 = 2;
    k.Yobi3 = 40;
    k.Memo = "ご飯を炊く。\r\n味噌汁を作る。\r\n表示：予定";
    k.Memo1 = "塩分に注意";
    k.Memo2 = "Day_030405_2.jpg";
    k.FileName = "sched_hiru.bmp";
    return k;
  }

  // root: 牛乳; *主食 [ご飯]; 汁物 [具 [わかめ, 豆腐], みそ, だし]; 主菜 [さば, 食塩]
  static void dayTree(KonTree& t) {
    KonTreeNode* root = treeRoot(t, "昼,常食");
    treeFood(t, root, "普通牛乳", 206, "13003");
    KonTreeNode* a = treeGroup(t, root, "主食", true);
    treeFood(t, a, "こめ［水稲めし］精白米うるち米", 150, "01088", "1");
    KonTreeNode* b = treeGroup(t, root, "汁物");
    KonTreeNode* g = treeGroup(t, b, "具");
    // The stored name of 09045 cut to 30 bytes, which is 15 full-width characters at two bytes
    // each. The tree has to start with the cut name, or its dump would differ from that of the
    // tree read back.
    treeFood(t, g, "わかめ（乾）湯通し塩蔵わかめ塩", 2.5, "09045");
    treeFood(t, g, "木綿豆腐", 30, "04032");
    treeFood(t, b, "米みそ淡色辛みそ", 12, "17045");
    treeFood(t, b, "かつお昆布だし", 150, "17021");
    KonTreeNode* c = treeGroup(t, root, "主菜");
    treeFood(t, c, "まさば生", 80, "10154");
    treeFood(t, c, "食塩", 0.5, "17012");
  }

  // A module (kind 0) of one dish.
  int saveModule(const std::string& name) {
    KonTree t;
    KonTreeNode* root = treeRoot(t, name);
    KonTreeNode* g = treeGroup(t, root, name);
    treeFood(t, g, "まさば生", 80, "10154");
    TcKon k;
    InitMenuRecord(k);
    k.KonName = name;
    k.KonShubetsu = "主菜";
    return KonSaveFromCtrl(k, t, 2, 0);
  }

  // A day menu of one food.
  int saveDay(const char* meal, TDateTime date, const std::string& shubetsu, const char* code, double grams,
              int kind = 1) {
    KonTree t;
    treeFood(t, treeRoot(t, "x"), "x", grams, code);
    TcKon k;
    InitMenuRecord(k);
    k.MealText = meal;
    k.MakeDate = date;
    k.KonShubetsu = shubetsu;
    k.KonName = KonDayDefName(meal, shubetsu);
    return KonRegister(k, t, 1, kind);
  }

  MenuDbFixture f;
};

// Splits at LF and drops a CR before it, so the result is the same for either line ending. A last
// line without a line end is kept. The open is checked with EXPECT because ASSERT cannot be used
// in a function that returns a value; a file that cannot be read gives no lines.
std::vector<std::string> readLines(const std::string& utf8Path) {
  QFile file(QString::fromStdString(utf8Path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << utf8Path;
  const QByteArray all = file.readAll();
  std::vector<std::string> out;
  std::string cur;
  for (char c : all) {
    if (c == '\n') {
      if (!cur.empty() && cur.back() == '\r') cur.pop_back();
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

TEST_F(KonStore, DayMenuRoundTripsWhole) {
  KonTree tree;
  dayTree(tree);
  TcKon saved = dayHeader();
  const int link = KonRegister(saved, tree, 1, 1);
  ASSERT_GT(link, 0);
  EXPECT_EQ(saved.KonLink, link);
  // A group's code is a thousand per level plus ten times its number on that level plus 1: 汁物, the
  // second dish, has 2021, and 具, the first group one level deeper, 3011. Its foods carry the code
  // less 1. The star stands for the mark set on 主食.
  EXPECT_EQ(saved.MjMemo, "*主食, 2011,汁物, 2021,具, 3011,主菜, 2031,");
  std::string memo;
  const std::vector<TZaiLineRec> lines = Tree2ZaiBuf(tree, memo).value();  // the lines saved
  // Groups are not lines of their own; the eight are the foods alone, and the groups live in the
  // memo.
  ASSERT_EQ(lines.size(), 8u);

  KonTree back;
  const TcKon read = KonLoad2Tree(back, link, 1);
  TcKon expected = saved;
  // 昼 is the meal with index 2, the kind is the one passed to the read, and the line count is that
  // of the foods.
  expected.MealIndex = 2;
  expected.Kind = 1;
  expected.LineCount = 8;
  EXPECT_EQ(read, expected);
  EXPECT_EQ(KonRead(link, 1).Lines, lines);
  EXPECT_EQ(treeDump(back), treeDump(tree));

  // Saved again from what was read, every stored byte stays the same.
  const std::vector<std::string> master = f.dump("KDay");
  const std::vector<std::string> detail = f.dump("KDays");
  TcKon again = read;
  // The header read back has the same date, meal and diet, so registering it finds the stored menu
  // and rewrites it under its old link.
  EXPECT_EQ(KonRegister(again, back, 1, 1), link);
  EXPECT_EQ(f.dump("KDay"), master);
  const std::vector<std::string> detail2 = f.dump("KDays");
  ASSERT_EQ(detail2.size(), detail.size());
  for (std::size_t i = 0; i < detail.size(); ++i) {
    // Only the row numbers are new.
    EXPECT_EQ(detail2[i].substr(detail2[i].find('|', detail2[i].find('|') + 1)),
              detail[i].substr(detail[i].find('|', detail[i].find('|') + 1)));
  }
  EXPECT_EQ(f.count("KDay"), 1);

  std::vector<std::string> text;
  const TcKon k = KonTextList(link, 1, text);
  EXPECT_EQ(k.KonLink, link);
  const std::vector<std::string> golden = readLines(std::string(ORTALIN_SOURCE_DIR) + "/tests/core/KonTextList.golden.txt");
  EXPECT_EQ(text, golden);
}

TEST_F(KonStore, ReadingKeepsTheStoredName) {
  KonTree t;
  treeFood(t, treeRoot(t, "m"), "食塩", 1, "17012");
  TcKon k;
  InitMenuRecord(k);
  k.KonName = "鶏,大根,人参の煮物";
  const int link = KonSaveFromCtrl(k, t, 2, 0);
  // The name must come back in full. If reading shortened it for display, the save two lines on
  // would write the short form over the stored name.
  TcKon read = KonRead(link, 0).Head;
  EXPECT_EQ(read.KonName.str(), "鶏,大根,人参の煮物");
  EXPECT_EQ(KonSaveFromCtrl(read, t, 1, 0), link);
  EXPECT_EQ(KonHeadRead(link, 0).KonName.str(), "鶏,大根,人参の煮物");
  // The lists show the short form.
  std::vector<std::string> text;
  KonTextList(link, 0, text);
  // The short form drops the text up to the first comma and shows the next comma as ･, so 鶏 is
  // gone and 大根 and 人参の煮物 are joined.
  EXPECT_EQ(text[0], ZaiTextLine("大根･人参の煮物", 1, "", 201, ""));
}

TEST_F(KonStore, LinesComeBackAsWritten) {
  const int other = saveModule("さばの塩焼き");
  KonTree t;
  KonTreeNode* root = treeRoot(t, "m");
  treeFood(t, root, "食塩", 12.34567, "17012");
  treeFood(t, root, "消えた食品", 5, "99999");
  treeFood(t, root, "こめ", 150, "01088");
  treeFood(t, root, "わかめ", 2, "09045");
  TcKon k;
  InitMenuRecord(k);
  k.KonName = "順番";
  const int link = KonSaveFromCtrl(k, t, 2, 0);
  // Rewritten after another menu's lines: still in the order written.
  EXPECT_EQ(saveModule("もう一品"), link + 1);
  EXPECT_EQ(KonSaveFromCtrl(k, t, 1, 0), link);
  const std::vector<TZaiLineRec> read = KonDetailRead(link, 0).value();
  ASSERT_EQ(read.size(), 4u);
  struct Want {
    const char* name;
    double grams;
    const char* code;
  };
  // Amounts keep four decimals, so 12.34567 comes back as 12.3457. The code 99999 is in no food
  // row: its line stays, with amount and code but an empty name. Sixteen bytes are eight
  // full-width characters, which ends こめ［水稲めし］ at the bracket.
  const Want want[] = {
      {"食塩", 12.3457, "17012"}, {"", 5, "99999"}, {"こめ［水稲めし］", 150, "01088"}, {"わかめ（乾）湯通", 2, "09045"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(read[i].Name.str(), want[i].name) << i;  // module lines: 16 bytes of the food's name
    EXPECT_DOUBLE_EQ(read[i].Amount, want[i].grams) << i;
    EXPECT_EQ(read[i].Code.str(), want[i].code) << i;
  }
  EXPECT_EQ(KonRead(other, 0).Head.LineCount, 1);
}

TEST_F(KonStore, RewritingOneMenuLeavesTheOthersAlone) {
  const int a = saveDay("朝", EncodeDate(2003, 4, 5), "常食", "01088", 150);
  const int b = saveDay("昼", EncodeDate(2003, 4, 5), "常食", "10154", 80);
  const int c = saveDay("夕", EncodeDate(2003, 4, 5), "常食", "17045", 12);
  const int m = saveModule("さばの塩焼き");
  ASSERT_TRUE(a > 0 && b > 0 && c > 0 && m > 0);
  // Drops the rows that begin with the prefix, so that two dumps can be compared apart from one
  // menu.
  auto without = [](std::vector<std::string> rows, const std::string& prefix) {
    std::erase_if(rows, [&](const std::string& r) { return r.rfind(prefix, 0) == 0; });
    return rows;
  };
  const auto days = f.dump("KDay"), lines = f.dump("KDays"), mods = f.dump("KMoj"), modLines = f.dump("KMojs");

  // The master cursor stands on another menu while b is rewritten.
  ASSERT_TRUE(KonLocate(c, 1));
  TcKon k = KonRead(b, 1).Head;
  k.KonName = "昼の献立";
  KonTree t;
  KonTreeNode* root = treeRoot(t, "x");
  treeFood(t, root, "食塩", 1, "17012");
  treeFood(t, root, "だし", 150, "17021");
  EXPECT_EQ(KonSaveFromCtrl(k, t, 1, 1), b);

  // The bar belongs to the prefix: with the number alone, link 2 would also take out the rows of
  // link 21.
  const std::string bRow = std::to_string(b) + "|";
  EXPECT_EQ(without(f.dump("KDay"), bRow), without(days, bRow));
  EXPECT_EQ(KonHeadRead(b, 1).KonName.str(), "昼の献立");
  EXPECT_EQ(KonHeadRead(c, 1).KonName.str(), "夕,常食");
  // Detail rows: Link is their first field.
  EXPECT_EQ(without(f.dump("KDays"), bRow), without(lines, bRow));
  EXPECT_EQ(KonDetailRead(b, 1).value().size(), 2u);
  EXPECT_EQ(f.dump("KMoj"), mods);
  EXPECT_EQ(f.dump("KMojs"), modLines);
}

TEST_F(KonStore, AMenuThatIsGoneIsNeitherUpdatedNorDeleted) {
  const int a = saveDay("朝", EncodeDate(2003, 4, 5), "常食", "01088", 150);
  const int b = saveDay("昼", EncodeDate(2003, 4, 5), "常食", "10154", 80);
  TcKon k = KonRead(b, 1).Head;
  KonTree t;
  treeFood(t, treeRoot(t, "x"), "食塩", 1, "17012");
  ASSERT_TRUE(KonDelete(b, 1));
  // The cursor is put on a menu that still exists. An update that wrote at the cursor without
  // finding its link first would change this one, and the dumps below would differ.
  ASSERT_TRUE(KonLocate(a, 1));
  const auto days = f.dump("KDay"), lines = f.dump("KDays");

  EXPECT_THROW(KonSaveFromCtrl(k, t, 1, 1), KonStoreError);
  EXPECT_THROW(KonHeadUpdate(k, 1), KonStoreError);
  TcKon none = k;
  // 0 is the link of no menu, the same value a find or a read gives when there is nothing. An
  // update has to refuse it and not insert a row.
  none.KonLink = 0;
  EXPECT_THROW(KonUpdate(none, {}, 1), KonStoreError);
  // Deleting what is not there is a plain false, and reading it gives link 0 and no lines; only
  // the updates throw.
  EXPECT_FALSE(KonDelete(b, 1));
  EXPECT_FALSE(KonDelete(0, 1));
  EXPECT_EQ(f.dump("KDay"), days);
  EXPECT_EQ(f.dump("KDays"), lines);
  EXPECT_EQ(KonRead(b, 1).Head.KonLink, 0);
  EXPECT_TRUE(KonRead(b, 1).Lines.empty());
}

TEST_F(KonStore, ASaveHappensWholeOrNotAtAll) {
  const int a = saveDay("朝", EncodeDate(2003, 4, 5), "常食", "01088", 150);
  // SQLite runs the trigger before each insert into KDays and aborts the one whose food code is
  // BAD. That food comes second in the tree, so the save fails with work already done that has to
  // be rolled back.
  f.db.exec(
      "CREATE TRIGGER \"fail_line\" BEFORE INSERT ON \"KDays\" WHEN NEW.\"食品ｺ-ﾄﾞ\" = 'BAD'"
      " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  const auto days = f.dump("KDay"), lines = f.dump("KDays");
  KonTree t;
  KonTreeNode* root = treeRoot(t, "x");
  treeFood(t, root, "食塩", 1, "17012");
  treeFood(t, root, "だめ", 1, "BAD");

  TcKon k = KonRead(a, 1).Head;
  k.KonName = "changed";
  EXPECT_ANY_THROW(KonSaveFromCtrl(k, t, 1, 1));
  TcKon n;
  InitMenuRecord(n);
  n.KonName = "new";
  // For a new menu the header row has to vanish too, or KDay would hold a menu without lines.
  EXPECT_ANY_THROW(KonSaveFromCtrl(n, t, 2, 1));
  EXPECT_EQ(f.dump("KDay"), days);
  EXPECT_EQ(f.dump("KDays"), lines);
  // The cursors are still usable and in step with the file.
  EXPECT_EQ(KonRead(a, 1).Head.KonName.str(), "朝,常食");
  EXPECT_EQ(KonRead(a, 1).Head.LineCount, 1);
}

TEST_F(KonStore, DayMenusAreFoundByTheirDate) {
  const TDateTime d1 = EncodeDate(1999, 12, 31), d2 = EncodeDate(2049, 6, 1);
  const int a = saveDay("夕", d1, "常食", "01088", 150);
  const int b = saveDay("夕", d2, "常食", "01088", 150);
  const int c = saveDay("夕", d2, "軟菜食", "01088", 150);
  // The date format is a global setting that changes how dates turn into text. With yy the year
  // 2049 is just 49, so a search by such text could miss the menu or take the wrong century; the
  // result must be the same in each format.
  for (const char* format : {"yyyy/mm/dd", "yy/mm/dd", "m/d/yyyy"}) {
    SetShortDateFormat(format);
    EXPECT_EQ(KonDayFind("夕", "常食", d1, 1), a) << format;
    // 0.75 is six in the evening of the same day: the time is ignored, while a whole day more
    // finds nothing.
    EXPECT_EQ(KonDayFind("夕", "常食", d2 + 0.75, 1), b) << format;
    EXPECT_EQ(KonDayFind("夕", "軟菜食", d2, 1), c) << format;
    EXPECT_EQ(KonDayFind("昼", "常食", d2, 1), 0) << format;
    EXPECT_EQ(KonDayFind("夕", "常食", d2 + 1, 1), 0) << format;
    EXPECT_EQ(KonDayFind("夕", "", d2, 1), 0) << format;
  }
  // Set back because the format outlives this test.
  SetShortDateFormat("yyyy/mm/dd");
  EXPECT_EQ(KonDayLookup("夕", "軟菜食", "献立名;作成者ｺ-ﾄﾞ", d2, 1), "夕,軟菜食");
  EXPECT_EQ(KonDayLookup("朝", "軟菜食", "献立名", d2, 1), "");
}

TEST_F(KonStore, EachCallLooksInTheTablesOfItsKind) {
  const TDateTime d = EncodeDate(2003, 4, 5);
  const int day = saveDay("朝", d, "常食", "01088", 150, 1);
  const int person = saveDay("朝", d, "常食", "10154", 80, 2);
  EXPECT_EQ(f.count("KDay"), 1);
  EXPECT_EQ(f.count("KKjDay"), 1);
  // Both menus have the same meal, date and diet, so only the kind tells them apart. The delete
  // below must empty the kind 2 tables and leave each row of kind 1 as it was.
  EXPECT_EQ(KonDayFind("朝", "常食", d, 2), person);
  const auto days = f.dump("KDay"), lines = f.dump("KDays");
  ASSERT_TRUE(KonDelete(KonDayFind("朝", "常食", d, 2), 2));
  EXPECT_EQ(f.count("KKjDay"), 0);
  EXPECT_EQ(f.count("KkjDays"), 0);
  EXPECT_EQ(f.dump("KDay"), days);
  EXPECT_EQ(f.dump("KDays"), lines);
  EXPECT_EQ(KonDayFind("朝", "常食", d, 1), day);
}

TEST_F(KonStore, SavingADayMenuTwiceKeepsOneMenu) {
  const TDateTime d = EncodeDate(2003, 4, 5);
  const int a = saveDay("昼", d, "常食", "01088", 150);
  EXPECT_EQ(saveDay("昼", d, "常食", "10154", 80), a);
  EXPECT_EQ(f.count("KDay"), 1);
  const std::vector<TZaiLineRec> read = KonDetailRead(a, 1).value();
  // The second save replaces the lines and does not add to them.
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].Code.str(), "10154");

  struct Case {
    TDateTime date;
    const char* meal;
    const char* shubetsu;
  };
  // Date, meal and diet together are the key of a day menu; each case lacks one of them.
  const Case bad[] = {{0, "昼", "常食"}, {d, "", "常食"}, {d, "昼", ""}};
  for (const Case& c : bad) {
    Dialogs::clearHistory();
    KonTree t;
    treeFood(t, treeRoot(t, "x"), "x", 1, "17012");
    TcKon k;
    InitMenuRecord(k);
    k.MakeDate = c.date;
    k.MealText = c.meal;
    k.KonShubetsu = c.shubetsu;
    EXPECT_EQ(KonRegister(k, t, 1, 1), 0);
    ASSERT_EQ(Dialogs::history().size(), 1u);
    EXPECT_EQ(Dialogs::history()[0].text, "ﾃﾞ-ﾀ 不備です登録出来ません");
    Dialogs::clearHistory();
    // The third argument decides about the message only: with 0 the menu is refused just the same,
    // but silently.
    EXPECT_EQ(KonRegister(k, t, 0, 1), 0);
    EXPECT_TRUE(Dialogs::history().empty());
  }
  EXPECT_EQ(f.count("KDay"), 1);
}

TEST_F(KonStore, TooManyLinesAreRefusedNotCut) {
  KonTree big;
  KonTreeNode* root = treeRoot(big, "x");
  // The loop runs to ZaiLineMax inclusive, which makes one food more than a menu may hold.
  for (int i = 0; i <= ZaiLineMax; ++i) treeFood(big, root, "x", 1, "17012");
  TcKon k;
  InitMenuRecord(k);
  k.MealText = "朝";
  k.KonShubetsu = "常食";
  EXPECT_EQ(KonRegister(k, big, 1, 1), 0);
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().back().text, ZaiLineOverflowText);
  EXPECT_EQ(f.count("KDay"), 0);

  // A stored menu of more lines is not handed out cut short.
  const int link = saveDay("昼", EncodeDate(2003, 4, 5), "常食", "17012", 1);
  {
    db::Transaction tx(f.db);
    // Plain SQL goes round the limit that saving keeps. The one line from saveDay and ZaiLineMax
    // more give a stored menu one line too long.
    db::Query q(f.db, "INSERT INTO \"KDays\" (\"Link\", \"使用量\", \"食品ｺ-ﾄﾞ\", \"ＭＪＮＯ\") VALUES (?, 1, '17012', 200)");
    for (int i = 0; i < ZaiLineMax; ++i) {
      q.bind(1, db::Value(link));
      q.run();
      q.reset();
    }
    tx.commit();
  }
  Dialogs::clearHistory();
  EXPECT_FALSE(KonDetailRead(link, 1).has_value());
  const TKonMenu read = KonRead(link, 1);
  EXPECT_EQ(read.Head.KonLink, 0);
  EXPECT_EQ(read.Head.LineCount, 0);
  EXPECT_TRUE(read.Lines.empty());
  // One message from KonDetailRead and one from KonRead; both refuse the menu.
  EXPECT_EQ(Dialogs::history().size(), 2u);
  const std::vector<TZaiLineRec> tooMany(ZaiLineMax + 1, TZaiLineRec{});
  TcKon k2 = KonHeadRead(link, 1);
  // The refused update must come before any delete takes effect, so the stored lines are still all
  // there in the count below.
  EXPECT_EQ(KonUpdate(k2, tooMany, 1), 0);
  EXPECT_EQ(f.count("KDays"), ZaiLineMax + 1);
}

TEST_F(KonStore, ReplacingAFoodInAMenu) {
  KonTree t;
  KonTreeNode* root = treeRoot(t, "m");
  treeFood(t, root, "食塩", 1, "17012");
  treeFood(t, root, "こめ", 150, "01088");
  treeFood(t, root, "食塩", 0.5, "17012");
  // Stored with four decimals this becomes 1, so a search for the amount 1 finds this line as well
  // as the first.
  treeFood(t, root, "食塩", 1.00001, "17012");
  struct Case {
    double match, amount;
    int changed;
    std::vector<double> salt;  // amounts of the new food, in line order
  };
  // A match of 0 takes the food at any amount, and an amount of 0 keeps the amount of the line. So
  // {1, 0} changes the two lines of 1 g and leaves them at 1, {0.5, 3} changes one line to 3, and
  // 7 matches nothing.
  const Case cases[] = {
      {0, 0, 3, {1, 0.5, 1}},
      {1, 0, 2, {1, 1}},
      {0, 2, 3, {2, 2, 2}},
      {0.5, 3, 1, {3}},
      {7, 0, 0, {}},
  };
  for (const Case& c : cases) {
    TcKon k;
    InitMenuRecord(k);
    // Each case works on a module of its own, since the one before has already lost some of its
    // salt.
    const int link = KonSaveFromCtrl(k, t, 2, 0);
    EXPECT_EQ(KonZaiReplace(link, 0, {"17012", c.match, "17021", c.amount}), c.changed) << c.match << "/" << c.amount;
    const std::vector<TZaiLineRec> read = KonDetailRead(link, 0).value();
    ASSERT_EQ(read.size(), 4u);
    std::vector<double> got;
    for (const TZaiLineRec& z : read)
      if (z.Code == "17021") got.push_back(z.Amount);
    EXPECT_EQ(got, c.salt) << c.match << "/" << c.amount;
    EXPECT_EQ(read[1].Code.str(), "01088");
  }
  EXPECT_EQ(KonZaiReplace(999, 0, {"17012", 0, "17021", 0}), 0);
}

TEST_F(KonStore, SimpleMenuFlagsAndDayKeys) {
  for (auto& g : kaniFlags())
    for (auto& m : g) m.fill(0);
  // The flag [g][m][i] stands in the string at 32g + 4i + (m - 1), the middle index counting from
  // 1. So [1][4][7] is at 32 + 28 + 3 and [2][2][3] at 64 + 12 + 1.
  kaniFlags()[0][1][0] = 1;
  kaniFlags()[1][4][7] = 1;
  kaniFlags()[2][2][3] = 1;
  const std::string s = KaniFlags2Str();
  ASSERT_EQ(s.size(), 96u);
  EXPECT_EQ(s.find('1'), 0u);
  EXPECT_EQ(s[32 + 28 + 3], '1');
  EXPECT_EQ(s[64 + 12 + 1], '1');
  EXPECT_EQ(std::count(s.begin(), s.end(), '1'), 3);

  EXPECT_EQ(KaniDate, EncodeDate(2001, 1, 1));
  EXPECT_EQ(KaniKeyMake("常食", 1).Link, 0);
  KonTree t;
  treeRoot(t, "簡易");
  TcKon k;
  InitMenuRecord(k);
  // The simple menu is an ordinary day menu under a fixed meal text and date, one for each diet,
  // with its flags in Memo1. Before it is saved its key has link 0.
  k.MealText = KaniMealText;
  k.MakeDate = KaniDate;
  k.KonShubetsu = "常食";
  k.Memo1 = s;
  const int link = KonRegister(k, t, 1, 1);
  ASSERT_GT(link, 0);
  // The flags are global. Filling them with 1 shows that loading also clears those that are 0 in
  // the stored string.
  for (auto& g : kaniFlags())
    for (auto& m : g) m.fill(1);
  KaniFlagsLoad("常食", 1);
  EXPECT_EQ(KaniFlags2Str(), s);
  const TKonDayKey key = KaniKeyMake("常食", 1);
  EXPECT_EQ(key.Link, link);
  EXPECT_EQ(key.MealText.str(), "簡易");
  EXPECT_EQ(key.MealIndex, 0);
  EXPECT_EQ(key.KeyText.str(), "常食");

  const TKonDayKey day = KonDayKeyMake("朝食です", "常食", 12, 2, EncodeDate(2003, 4, 5));
  // Two of the four characters are kept, and the meal is still recognised as 朝 with index 1.
  EXPECT_EQ(day.MealText.str(), "朝食");
  EXPECT_EQ(day.MealIndex, 1);
  EXPECT_EQ(day.NumberText.str(), "0");
  EXPECT_EQ(day.KeyText.str(), "0");
  EXPECT_EQ(day.Kind, 2);
  const TKonDayKey read = KonDayKeyRead(link, 1);
  EXPECT_EQ(read.Date, KaniDate);
  EXPECT_EQ(read.ShubetsuText.str(), "常食");
  EXPECT_EQ(read.Link, link);

  KonShokusuSet(1, link, "24食");
  // The number is taken from the front of 24食, and the flags in Memo1 survive the change.
  EXPECT_EQ(KonHeadRead(link, 1).Yobi3, 24);
  EXPECT_EQ(KonHeadRead(link, 1).Memo1, s);
}

TEST_F(KonStore, MenusIntoGridsAndSubTrees) {
  const int m = saveModule("さばの塩焼き");
  KonStrGridData grid(5, 1);
  TcKon k;
  // For a grid the third argument is the first row to fill. The grid starts with row 0 alone and
  // grows by the line; columns 1 to 4 hold name, amount, code and group code.
  KonLoad2Ctrl(grid, m, 1, k, 0);
  EXPECT_EQ(k.KonName.str(), "さばの塩焼き");
  EXPECT_EQ(grid.Cell(1, 1), "まさば生");
  EXPECT_EQ(grid.Cell(2, 1), "80");
  EXPECT_EQ(grid.Cell(4, 1), "2010");
  // Saved back from the grid as a new module: the lines survive, the memo is the record's.
  const int copy = KonSaveFromCtrl(k, grid, 2, 0);
  EXPECT_EQ(KonRead(copy, 0).Head.LineCount, 1);
  EXPECT_EQ(KonRead(copy, 0).Head.MjMemo, "さばの塩焼き, 2011,");

  KonTree host;
  treeRoot(host, "昼,常食");
  KonLoad2Ctrl(host, m, 2, k, 0);
  // The name appears twice because the module gets a group of its own under the host's root, and
  // the dish inside the module has the same name.
  EXPECT_EQ(treeDump(host),
            "R 昼,常食 [昼,常食|0||]\n"
            "  G さばの塩焼き [さばの塩焼き|0||]\n"
            "    G さばの塩焼き [さばの塩焼き|0||]\n"
            "      F まさば生 [まさば生|80|10154|]\n");
  EXPECT_TRUE(KonFindLink(m, 0));
  EXPECT_FALSE(KonFindLink(m + 100, 0));
  EXPECT_TRUE(KonCurDelete(0));
}

}  // namespace

namespace {

TEST_F(KonStore, NewDayMenuHeaderTakesTheSchedulePicture) {
  f.db.exec(
      "INSERT INTO \"ShokuSh\" (\"食種Link\", \"食種名\") VALUES (1, '常食'), (2, '軟菜食');"
      "INSERT INTO \"ShokuShS1\" VALUES (1, 1, '朝', '月火', 'asa_mon.bmp'), (1, 2, '朝昼', '全', 'asahiru.bmp'),"
      " (1, 3, '全', '日', 'sunday.bmp'), (2, 4, '全', '全', 'soft.bmp');");
  struct Case {
    const char* meal;
    const char* diet;
    TDateTime date;
    const char* file;
  };
  // The meal and day columns list what a row is for, and 全 stands for all. On Monday morning both
  // the 月火 row and the 朝昼 row fit, and the first is taken; on Wednesday only the second fits.
  // Tuesday evening fits no row of 常食, and 特別食 is not in the diet table, so both give an empty
  // name.
  const Case cases[] = {
      {"朝", "常食", EncodeDate(2003, 4, 7), "asa_mon.bmp"},  // a Monday
      {"朝", "常食", EncodeDate(2003, 4, 9), "asahiru.bmp"},  // a Wednesday
      {"昼", "常食", EncodeDate(2003, 4, 7), "asahiru.bmp"},
      {"夕", "常食", EncodeDate(2003, 4, 6), "sunday.bmp"},
      {"夕", "常食", EncodeDate(2003, 4, 8), ""},
      {"間", "軟菜食", EncodeDate(2003, 4, 8), "soft.bmp"},
      {"朝", "特別食", EncodeDate(2003, 4, 7), ""},
  };
  for (const Case& c : cases) {
    TcKon k;
    InitMenuRecord(k);
    k.MakerCode = "佐藤";
    KonDayHeadSet(k, c.meal, c.diet, 1, c.date);
    EXPECT_EQ(k.FileName.str(), c.file) << c.meal << c.diet;
    EXPECT_EQ(k.KonName.str(), KonDayDefName(c.meal, c.diet));
    EXPECT_EQ(k.KonShubetsu.str(), c.diet);
    EXPECT_EQ(k.MakeDate, c.date);
    EXPECT_EQ(k.MealIndex, AsaYuuIndex(c.meal));
    // The maker was set before the call: filling in the day's header must not wipe fields it was
    // not given.
    EXPECT_EQ(k.MakerCode.str(), "佐藤");
  }
}

}  // namespace
