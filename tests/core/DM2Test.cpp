/*
 * Tests the data module against a real SQLite file in a folder made for the test: which tables it
 * opens and closes, what happens when a row is posted or deleted, and which listeners hear of it.
 * Each test starts with a DataFolder, which sets the globals the module works from, and those
 * about the module then build a TDM2, whose life is the span in which hasDataModule() holds. The
 * globals, the event object and the screen hooks are shared by the whole program, so the fixture
 * must come first and the module must go before it. Where the stored value matters, raw() reads it
 * over a second connection.
 */
#include "core/data/DM2.h"
#include "core/data/DM2Schema.h"
#include "core/data/DataFolders.h"
#include "core/data/Facility.h"
#include "core/data/FoodIdx.h"
#include "core/data/FoodValueCache.h"
#include "core/records/KMBKonEiyou.h"
#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKon.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/Pdate.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/db/AliasRegistry.h"
#include "common/KdFixture.h"
#include "common/TestTools.h"
#include "platform/Screen.h"
#include "core/seams/Screens.h"
#include "core/seams/Events.h"

#include <gtest/gtest.h>
#include <optional>

#include <functional>

namespace {

// A data folder of the test's own, the alias and the folder globals set as
// the start-up checks leave them.
struct DataFolder {
  // Both temporary folders are members, so they stand before the constructor body writes into them
  // and are removed only after the destructor body has run.
  testtools::TempUserHome home;
  testtools::TempHome settings;
  std::string dir, file;
  DataFolder() {
    // dir is turned into CP932, the form DataDir and the alias registry are given here, while
    // MakeKdFolder takes the same path in UTF-8.
    dir = cp932::fromUtf8(home.path() + "/kdata/food");
    file = testtools::MakeKdFolder(home.path() + "/kdata/food");
    dataFolder().DataAliasName = "food";
    dataFolder().DataDir = dir;
    dataFolder().CurImgSubDir = "/FoodBmp/食種";
    db::AliasRegistry().add("food", dir);
    // Dialogue history and hooks belong to the whole program, so whatever an earlier test left is
    // cleared; otherwise a check for an empty history could fail over another test's message.
    Dialogs::clearScript();
    Dialogs::clearHistory();
    seams::uninstallEntries();
  }
  // The hooks that tests install hold the test's locals by reference, so they must not stay
  // installed for the next test. The fixed clock is given back for the same reason: later tests
  // would run in the wrong day.
  ~DataFolder() {
    seams::uninstallAll();
    sysclock::clearFixed();
  }
  // Reads one value past every cursor.
  db::Value raw(const std::string& sql) {
    // A connection of its own sees what has been committed to the file, not what a cursor of the
    // module still holds unposted.
    db::Database d(file, {false, 5000});
    db::Query q(d, sql);
    // A query without a row gives a default Value instead of an error.
    return q.step() ? q.column(0) : db::Value();
  }
};

// The order is three pairs of master and detail, so the lists of expected values below read as
// pair one, pair two, pair three.
std::vector<bool> menuTablesOpen(TDM2& m) {
  return {m.TbKMoj.active(), m.TbKMojS.active(), m.TbKDay.active(),
          m.TbKDayS.active(), m.TbKKjDay.active(), m.TbKKjDays.active()};
}

}  // namespace

TEST(DM2Schema, TheThirteenTablesWithTheirFieldsInOrder) {
  DataFolder f;
  db::Database d(f.file, {false, 5000});
  // An empty text means no difference. The two lists below restate counts and names by hand, so
  // they hold the layout independently of that function.
  EXPECT_EQ(kd::SchemaDifference(d), "");
  struct Case {
    const char* table;
    std::size_t fields;
  };
  constexpr Case counts[] = {{"Fd", 63},      {"KMoj", 18},      {"KMojs", 8},   {"KDay", 18},    {"KDays", 8},
                             {"KKjDay", 18},  {"KkjDays", 8},    {"ShokuSh", 70}, {"ShokuShS1", 5}, {"Ksysmas", 78},
                             {"KsysDum", 3},  {"NipponE6", 36},  {"SGun6", 17}};
  for (const Case& c : counts) EXPECT_EQ(d.schema(c.table).fields.size(), c.fields) << c.table;
  // Fields that later code reads by number (1-based as the format counts them).
  struct At {
    const char* table;
    int no;
    const char* name;
  };
  constexpr At at[] = {
      {"Fd", 1, "食品ｺ-ﾄﾞ"},   {"Fd", 9, "ｴﾈﾙｷﾞ-"},     {"Fd", 20, "ﾘﾝ"},          {"Fd", 25, "ﾚﾁﾉｰﾙ"},
      {"Fd", 42, "ｺﾚｽﾃﾛｰﾙ"},   {"Fd", 46, "食塩相当量"}, {"Fd", 56, "出現回数"},    {"Fd", 57, "栄養計算Ｆ"},
      {"KDay", 17, "献立Ｍｊメモ"}, {"KDays", 5, "ＭＪＮＯ"}, {"ShokuSh", 5, "交換ﾉ-ﾄﾞメモ"}, {"ShokuSh", 20, "ｴﾈﾙｷﾞ-"},
      {"ShokuSh", 42, "りん"}, {"ShokuSh", 51, "ﾓﾘﾌﾞﾃﾞﾝ"}, {"ShokuSh", 59, "魚介類"},   {"ShokuSh", 62, "豆.豆製品"},
      {"ShokuSh", 70, "油脂類"}, {"Ksysmas", 27, "ﾍﾞｯﾄ名称"}, {"Ksysmas", 54, "ﾍﾞｯﾄﾞ表示"}, {"Ksysmas", 56, "外来ｶﾗ-"},
      {"NipponE6", 6, "身長基準"}, {"NipponE6", 27, "りん"}, {"SGun6", 6, "乳.乳製品"}, {"SGun6", 17, "油脂類"},
  };
  // no counts from 1 but the vector from 0: the case {"Fd", 9} looks at fields[8].
  for (const At& a : at) EXPECT_EQ(d.schema(a.table).fields[std::size_t(a.no - 1)].name, a.name) << a.table << a.no;
  // Food values beyond 16 bits fit; the chart limit keeps to its range.
  EXPECT_EQ(d.schema("Fd").fields[15].type, db::FieldType::Integer);
  // 39000 lies above 32767, the largest signed 16-bit number, so a narrower field could not hold
  // it.
  EXPECT_EQ(f.raw("SELECT \"ﾅﾄﾘｳﾑ\" FROM \"Fd\" WHERE \"食品ｺ-ﾄﾞ\" = '17012'").intValue(), 39000);
  // 99 is refused and 130 accepted by a plain statement, so the limit is kept by the database
  // itself and not only by the module's cursors.
  EXPECT_THROW(d.exec("UPDATE \"Ksysmas\" SET \"ChartMxV\" = 99"), db::Error);
  EXPECT_NO_THROW(d.exec("UPDATE \"Ksysmas\" SET \"ChartMxV\" = 130"));
}

TEST(DM2, CreationOpensTheDataAndSetsTheFolders) {
  DataFolder f;
  int built = 0;
  // Connected before the module is built, because the event comes from within its constructor; a
  // listener added afterwards would miss it and built would stay 0.
  QObject::connect(&coreEvents(), &CoreEvents::foodTableOpened, [&](db::Table& fd) {
    EXPECT_TRUE(fd.active());
    EXPECT_EQ(fd.recordCount(), 3);
    ++built;
  });
  {
    // The block bounds the module's life: everything inside needs it, and after the closing brace
    // hasDataModule() must be false again.
    TDM2 m;
    ASSERT_TRUE(hasDataModule());
    EXPECT_EQ(&dataModule(), &m);
    EXPECT_EQ(m.Name, "DM2");
    EXPECT_EQ(built, 1);
    for (db::Table* t : {&m.TblFd, &m.TbKDay, &m.TbKDayS, &m.TbKKjDay, &m.TbKKjDays, &m.TbShokuSh, &m.TbShokuShS1,
                         &m.TbKsysmas, &m.TbKsysDum, &m.TbNipponE6, &m.TbSGun6})
      EXPECT_TRUE(t->active()) << t->tableName();
    EXPECT_FALSE(m.TbKMoj.active());  // opened by the screens that need them
    EXPECT_FALSE(m.TbKMojS.active());
    EXPECT_EQ(m.DsKDays.dataSet(), &m.TbKDayS);
    EXPECT_EQ(m.DsSGun6.dataSet(), nullptr);
    EXPECT_EQ(dataFolder().DataPath, f.dir);
    EXPECT_EQ(dataFolder().InitxtDir, f.dir + "/Initxt");
    // The parent is the data folder without its last part, so .../kdata/food gives .../kdata.
    // CurImgDir on the next line is that parent, the sub-folder set by the fixture and a closing
    // slash.
    EXPECT_EQ(dataFolder().DataParentDir, cp932::fromUtf8(f.home.path() + "/kdata"));
    EXPECT_EQ(dataFolder().CurImgDir, dataFolder().DataParentDir + "/FoodBmp/食種/");
    EXPECT_EQ(m.KD1.tablePassword(), "7142");
    EXPECT_EQ(m.TbShokuSh.fieldByName(fn::ShokuShMei).asString(), "一般食");
    EXPECT_EQ(m.TbKsysmas.recordCount(), 1);
    EXPECT_EQ(m.TbKsysDum.recordCount(), 1);
    EXPECT_EQ(foodIndex().FoodValues.Size(), 3u);
    ASSERT_NE(foodIndex().FoodValues.Find("17012"), nullptr);
    // Field counts from 1, so this is the same field that the schema test reaches as fields[15].
    EXPECT_EQ(foodIndex().FoodValues.Find("17012")->Field(16), 39000.0);  // "ﾅﾄﾘｳﾑ"
  }
  EXPECT_FALSE(hasDataModule());
}

TEST(DM2, AnAliasThatPointsElsewhereIsRepointedWithoutAWord) {
  DataFolder f;
  // Points the alias away after the fixture had it right, while DataDir keeps the true folder.
  // DataDir wins: the registry is rewritten, the three foods are found and no dialogue appears.
  db::AliasRegistry().setPath("food", "/somewhere/else/food");
  TDM2 m;
  EXPECT_EQ(*db::AliasRegistry().path("food"), f.dir);
  EXPECT_EQ(dataFolder().DataPath, f.dir);
  EXPECT_EQ(m.TblFd.recordCount(), 3);  // the tables come from DataDir
  EXPECT_TRUE(Dialogs::history().empty());
}

TEST(DM2, AMissingDataFileStopsTheCreation) {
  DataFolder f;
  // The folder itself is made on the next line and stays empty, so what fails is the opening of
  // the data file and not the search for the folder.
  dataFolder().DataDir = cp932::fromUtf8(f.home.path() + "/empty");
  QDir().mkpath(QString::fromStdString(f.home.path() + "/empty"));
  int built = 0;
  QObject::connect(&coreEvents(), &CoreEvents::foodTableOpened, [&](db::Table&) { ++built; });
  // A constructor that throws gets no destructor call, so the check of hasDataModule() below makes
  // sure that no half-built module stays registered. The food table event must not have gone out
  // either.
  EXPECT_THROW(TDM2 m, db::Error);
  EXPECT_EQ(built, 0);
  EXPECT_FALSE(hasDataModule());
}

TEST(DM2, ADataFileOfAnotherLayoutIsRefusedByName) {
  DataFolder f;
  EXPECT_EQ(f.raw("PRAGMA user_version").intValue(), kd::DataLayout);
  // 0 is what SQLite reports for a file whose user_version was never set; the other value is one
  // past the layout this program knows. Both sides of the right number are refused.
  for (int other : {0, kd::DataLayout + 1}) {
    // The unnamed connection closes at the end of this statement, so the new number is in the file
    // before the module opens it.
    db::Database(f.file, {false, 5000}).exec("PRAGMA user_version = " + std::to_string(other));
    try {
      TDM2 m;
      ADD_FAILURE() << "opened a file of layout " << other;
    } catch (const db::Error& e) {
      // The message must carry the full path, so that the reader learns which file was refused.
      EXPECT_NE(std::string(e.what()).find(f.dir + "/Kd.sqlite3"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(hasDataModule());
  }
}

TEST(DM2, MenuKindsOpenAndCloseTheirPairs) {
  DataFolder f;
  TDM2 m;
  // Creation leaves the second and third pairs open, so they are closed first and the cases start
  // from nothing.
  m.Tbl_Kondate_CloseCAll(3);
  struct Case {
    int n;
    std::vector<bool> open;
  };
  // The count opens that many pairs from the front: 1 opens the first, 2 the first two, 3 all. 0
  // and 4 lie outside the range and open none.
  const Case cases[] = {
      {0, {false, false, false, false, false, false}}, {1, {true, true, false, false, false, false}},
      {2, {true, true, true, true, false, false}},      {3, {true, true, true, true, true, true}},
      {4, {false, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    m.Tbl_Kondate_OpenCAll(c.n);
    EXPECT_EQ(menuTablesOpen(m), c.open) << c.n;
    m.Tbl_Kondate_CloseCAll(c.n);
    EXPECT_EQ(menuTablesOpen(m), std::vector<bool>(6, false)) << c.n;
  }
  m.Tbl_Kondate_OpenCAll(3);
  m.Tbl_Kondate_CloseCAll(4);  // another count closes nothing
  EXPECT_EQ(menuTablesOpen(m), std::vector<bool>(6, true));
  m.Tbl_Kondate_CloseCAll(3);

  // The master of a kind opens the pairs up to it, the detail is as it is.
  EXPECT_EQ(&m.MasterTableOfKind(1), &m.TbKDay);
  // Kinds count from 0 while the calls above count pairs from 1: kind 1 is the second master, so
  // two pairs are open now.
  EXPECT_EQ(menuTablesOpen(m), (std::vector<bool>{true, true, true, true, false, false}));
  // Opening the tables does not switch the short date form; the year keeps its four digits until a
  // screen asks for another form.
  EXPECT_EQ(ShortDateFormat(), "yyyy/mm/dd");
  // A kind outside 0 to 2 falls back to the first pair, here 7 for the master and further down -1
  // for the detail.
  EXPECT_EQ(&m.MasterTableOfKind(7), &m.TbKMoj);
  EXPECT_EQ(&m.DetailTableOfKind(2), &m.TbKKjDays);
  EXPECT_FALSE(m.TbKKjDays.active());
  EXPECT_EQ(&m.DetailTableOfKind(-1), &m.TbKMojS);
  m.Tbl_Kondate_CloseCAll(3);

  // The day-menu pairs follow the mode.
  m.Kday_TableOpen();
  EXPECT_EQ(menuTablesOpen(m), (std::vector<bool>{true, true, true, true, false, false}));
  m.Kday_TableClose();
  // Mode 1 takes in the third pair, which the mode before it left closed. KonMode is global, so it
  // is set to 2 again below for whatever runs next.
  konSession().KonMode = 1;
  m.Kday_TableOpen();
  EXPECT_EQ(menuTablesOpen(m), std::vector<bool>(6, true));
  m.Kday_TableClose();
  EXPECT_EQ(menuTablesOpen(m), std::vector<bool>(6, false));
  konSession().KonMode = 2;

  m.ShokuShMasOpen();
  EXPECT_TRUE(m.TbShokuShS1.active());
}

// The date texts of the tables follow the short form of the screen that
// shows them (a screen holds the menu tables' form while it is open).
TEST(DM2, TwoDigitYearsWhileTheMenuTablesAreOpen) {
  DataFolder f;
  TDM2 m;
  const TDateTime d = EncodeDate(2001, 1, 1);
  // The optional lets the test end the scope at a chosen point: reset() destroys it, and the same
  // date then reads 2001/01/01 again.
  auto screen = std::make_optional<ShortDateScope>(MenuTableDates);
  m.KonTableOpen(2);
  EXPECT_EQ(DateToStr(d), "01/01/01");
  m.TbKDay.append();
  m.TbKDay.fieldByName(fn::SakuseiBi).setAsDateTime(d);
  m.TbKDay.fieldByName(fn::ShokuhinCode).setAsString("朝");
  m.TbKDay.post();
  EXPECT_EQ(m.TbKDay.fieldByName(fn::SakuseiBi).asString(), "01/01/01");
  // The search text is matched in the short form in force, so the two-digit text finds the row
  // just posted.
  EXPECT_TRUE(m.TbKDay.locate(fn::SakuseiBi, {db::Value("01/01/01")}));
  m.KonTableClose(2);
  screen.reset();
  EXPECT_EQ(DateToStr(d), "2001/01/01");
  EXPECT_FALSE(m.TbKDay.active());
}

TEST(DM2, PackingOneKindCompactsAndOtherKindsNothing) {
  DataFolder f;
  TDM2 m;
  const int before = m.KD1.vacuumCount();
  m.Tbl_Kondate_PackCAll(3);
  m.Tbl_Kondate_PackCAll(-1);
  // 3 and -1 lie outside the kinds 0 to 2, so no vacuum may have run. For kind 1 the test asks
  // only for a higher count and leaves open how many vacuums one pack takes.
  EXPECT_EQ(m.KD1.vacuumCount(), before);
  m.Tbl_Kondate_PackCAll(1);
  EXPECT_GT(m.KD1.vacuumCount(), before);
  // SQLite cannot run VACUUM while the connection has a statement under way, so a pack may need to
  // let go of its tables. They must be open when it returns.
  EXPECT_TRUE(m.TbKDay.active());
  EXPECT_TRUE(m.TbKDayS.active());
}

TEST(DM2, LinesFollowTheirMenuAndShowTheFoodsName) {
  DataFolder f;
  TDM2 m;
  m.Tbl_Kondate_OpenCAll(2);
  // Masters come first because a new detail line takes its Link from the master's current row.
  // Both masters hold one row, numbered 1, and the lines below show that 1 without the test
  // setting it.
  for (db::Table* master : {&m.TbKMoj, &m.TbKDay}) {
    master->append();
    master->fieldByName(fn::KonMei).setAsString("ご飯");
    master->post();
  }
  for (db::Table* detail : {&m.TbKMojS, &m.TbKDayS}) {
    detail->append();
    detail->fieldByName(fn::ShokuhinCode).setAsString("01088");
    detail->fieldByName(fn::ShiyouRyou).setAsFloat(150);
    detail->post();
    EXPECT_EQ(detail->fieldByName(fn::Link).asInteger(), 1) << detail->tableName();
  }
  // Module lines show 16 bytes of the name, day-menu lines 30.
  EXPECT_EQ(m.TbKMojS.fieldByName(fn::ShisetsuShokuhinMei).asString(), "こめ [水稲めし] ");
  // Counted in CP932, where a kana or kanji takes two bytes: こめ 4, a space 1, the brackets with
  // four characters 10, a space 1, together 16. The module text therefore ends in a space that is
  // kept. 精白米, a space and うるち add 13, which makes 29 and fits within 30.
  EXPECT_EQ(m.TbKDayS.fieldByName(fn::ShisetsuShokuhinMei).asString(), "こめ [水稲めし] 精白米 うるち");
}

TEST(DM2, TheModuleNameList) {
  DataFolder f;
  TDM2 m;
  m.Tbl_Kondate_OpenCAll(1);
  const std::pair<const char*, const char*> modules[] = {{"鶏,大根の煮物", "主菜"}, {"みそ汁", "汁物"}};
  for (const auto& [name, kind] : modules) {
    m.TbKMoj.append();
    m.TbKMoj.fieldByName(fn::KonMei).setAsString(name);
    m.TbKMoj.fieldByName(fn::KonShubetsu).setAsString(kind);
    m.TbKMoj.post();
  }
  m.TbKMoj.first();
  std::vector<std::string> list = {"old"};
  m.KMojNameList(list);
  // An entry is name, row number and kind joined by commas, so a comma inside the name becomes the
  // full-width one and the entry keeps three parts. The list is replaced, not added to: "old" is
  // gone.
  EXPECT_EQ(list, (std::vector<std::string>{"鶏，大根の煮物,1,主菜", "みそ汁,2,汁物"}));
  // Collecting the names must not move the reader's place; the cursor is still on row 1.
  EXPECT_EQ(m.TbKMoj.recNo(), 1);
}

TEST(DM2, TheFoodIndexHearsEditsAndTheEnd) {
  DataFolder f;
  std::vector<std::string> edited;
  QObject::connect(&coreEvents(), &CoreEvents::foodRowEditing, [&](db::Table& fd) {
    edited.push_back(fd.fieldByName(fn::ShisetsuShokuhinMei).asString());
  });
  // Heard while the module goes down, when the food table can still be written. It stands in for
  // the listener that saves the use counts: 12 is in the file after the closing brace.
  QObject::connect(&coreEvents(), &CoreEvents::foodTableClosing, [&](db::Table& fd) {
    ASSERT_TRUE(fd.locate(fn::ShokuhinCode, {db::Value("06153")}));
    fd.edit();
    fd.fieldByName(fn::ShutsugenKaisuu).setAsInteger(12);
    fd.post();
  });
  {
    TDM2 m;
    ASSERT_TRUE(m.TblFd.locate(fn::ShokuhinCode, {db::Value("01088")}));
    m.TblFd.edit();
    m.TblFd.fieldByName(fn::ShisetsuShokuhinMei).setAsString("ごはん");
    m.TblFd.post();
    m.TblFd.append();  // a new food leaves the index as it is
    m.TblFd.fieldByName(fn::ShokuhinCode).setAsString("99001");
    m.TblFd.fieldByName(fn::ShisetsuShokuhinMei).setAsString("特製だれ");
    m.TblFd.fieldByName(fn::ShokuhinMei).setAsString("特製だれ");
    m.TblFd.fieldByName(fn::ShokuhinGun).setAsInteger(17);
    m.TblFd.post();
    // Only the edit of an existing row is heard, and by then the row already gives the new name.
    // The appended food is missing from the list.
    EXPECT_EQ(edited, (std::vector<std::string>{"ごはん"}));
    // The values the sums read follow the posted rows, also a changed code.
    EXPECT_NE(foodIndex().FoodValues.Find("99001"), nullptr);
    ASSERT_TRUE(m.TblFd.locate(fn::ShokuhinCode, {db::Value("17012")}));
    m.TblFd.edit();
    // Changing the code changes the key of the cached values: the old key must vanish and the new
    // one appear, with the energy 5 in field 9.
    m.TblFd.fieldByName(fn::ShokuhinCode).setAsString("17999");
    m.TblFd.fieldByName(fn::Energy).setAsInteger(5);
    m.TblFd.post();
    EXPECT_EQ(foodIndex().FoodValues.Find("17012"), nullptr);
    ASSERT_NE(foodIndex().FoodValues.Find("17999"), nullptr);
    EXPECT_EQ(foodIndex().FoodValues.Find("17999")->Field(9), 5.0);
    // A deleted food stops counting at once.
    ASSERT_TRUE(m.TblFd.locate(fn::ShokuhinCode, {db::Value("99001")}));
    m.TblFd.deleteRecord();
    EXPECT_EQ(foodIndex().FoodValues.Find("99001"), nullptr);
    EXPECT_NE(foodIndex().FoodValues.Find("17999"), nullptr);
    // Still 0, because the closing listener has not run while the module lives.
    EXPECT_EQ(f.raw("SELECT \"出現回数\" FROM \"Fd\" WHERE \"食品ｺ-ﾄﾞ\" = '06153'").intValue(), 0);
  }
  EXPECT_EQ(f.raw("SELECT \"出現回数\" FROM \"Fd\" WHERE \"食品ｺ-ﾄﾞ\" = '06153'").intValue(), 12);
}

TEST(DM2, DietTypeRowsAreStampedAndTheScreensTold) {
  DataFolder f;
  // The added 0.75 is six in the evening. The stamp checked below equals the bare date, so the
  // time of day must be dropped.
  sysclock::setFixed(EncodeDate(2024, 5, 6) + 0.75);
  bool active = false;
  std::vector<std::string> calls;
  // These three hooks play the part of the screen: whether it is active, its values written into
  // the row, and the row read back into it. Each call leaves a word in calls, so the order can be
  // compared.
  screens::dietTypeMasterActive.install([&] { return active; });
  screens::dietTypeMasterToRow.install([&](db::Table& t) {
    calls.push_back("form2row");
    t.fieldByName(fn::OyaShokuSh).setAsString("常食");
  });
  screens::dietTypeMasterFromRow.install([&](db::Table&) { calls.push_back("row2form"); });
  QObject::connect(&coreEvents(), &CoreEvents::dietTypesChanged, [&] { calls.push_back("names"); });
  TDM2 m;
  m.TbShokuSh.append();
  m.TbShokuSh.fieldByName(fn::ShokuShMei).setAsString("減塩食");
  m.TbShokuSh.post();
  // While the screen is not active its two form hooks stay silent, and only the change of names is
  // told.
  EXPECT_EQ(calls, std::vector<std::string>{"names"});
  const int second = m.TbShokuSh.recNo();

  active = true;
  calls.clear();
  m.TbShokuSh.first();
  m.TbShokuSh.edit();  // nothing changed: the date is stamped all the same
  m.TbShokuSh.post();
  EXPECT_EQ(m.TbShokuSh.fieldByName(fn::SakuseiBi).asDateTime(), EncodeDate(2024, 5, 6));
  EXPECT_EQ(m.TbShokuSh.fieldByName(fn::OyaShokuSh).asString(), "常食");
  EXPECT_EQ(m.TbShokuSh.recNo(), 1);  // back on the row that was posted, which the form reads again
  // The order is the point: the move to the first row fills the form, the form's values go into
  // the row, the names are told, and then the form reads the stored row again.
  EXPECT_EQ(calls, (std::vector<std::string>{"row2form", "form2row", "names", "row2form"}));

  calls.clear();
  m.TbShokuSh.setRecNo(second);
  EXPECT_EQ(calls, std::vector<std::string>{"row2form"});
  calls.clear();
  // With the controls disabled a move of the cursor does not reach the form, unlike the same kind
  // of move just above.
  m.TbShokuSh.disableControls();
  m.TbShokuSh.first();
  EXPECT_TRUE(calls.empty());
  m.TbShokuSh.enableControls();
}

// No screen has set its hook: the module itself reads the diet-type cache
// again, so the sums and the name lists see each posted edit at once.
TEST(DM2, ADietTypeEditShowsThroughTheCacheAtOnce) {
  DataFolder f;
  TDM2 m;
  // Makes this diet type the current one, so that the last case can show the current record
  // following a change of name.
  ShokuShSelect("一般食");
  ASSERT_EQ(dietTypes().CurShokuShRec.Name, "一般食");
  struct Case {
    const char* what;
    const char* field;
    db::Value value;
    std::function<void()> check;
  };
  // The cases share one module and build on each other. The name must come last, since the earlier
  // checks look the row up as 一般食, and the share set first must still be found under 常食. A share
  // is stored as a percentage: 50 gives 0.5.
  const Case cases[] = {
      {"breakfast share", fn::Asa, 50, [] { EXPECT_DOUBLE_EQ(ShokuShMealRatio("一般食", 1), 0.5); }},
      {"energy target", fn::Energy, "1800",
       [] {
         ASSERT_NE(ShokuShRowOf("一般食"), nullptr);
         EXPECT_EQ(ShokuShRowOf("一般食")->Number(shokush::FirstTarget), 1800.0);
       }},
      {"name", fn::ShokuShMei, "常食",
       [] {
         EXPECT_EQ(dietTypes().ShokuShNames, std::vector<std::string>{"常食"});
         EXPECT_EQ(ShokuShRowOf("一般食"), nullptr);
         EXPECT_DOUBLE_EQ(ShokuShMealRatio("常食", 1), 0.5);  // the earlier edits stay
         EXPECT_EQ(dietTypes().CurShokuShRec.Name, "常食");                 // still the current diet type
         EXPECT_EQ(dietTypes().CurShokuShNo, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.TbShokuSh.first();
    m.TbShokuSh.edit();
    m.TbShokuSh.fieldByName(c.field).setValue(c.value);
    m.TbShokuSh.post();
    c.check();
  }
  // A row added and deleted comes and goes from the names at once.
  m.TbShokuSh.append();
  m.TbShokuSh.fieldByName(fn::ShokuShMei).setAsString("減塩食");
  m.TbShokuSh.post();
  EXPECT_EQ(dietTypes().ShokuShNames, (std::vector<std::string>{"常食", "減塩食"}));
  // deleteRecord() removes the row under the cursor, so the right row is sought first and a failed
  // search ends the test before anything is deleted.
  ASSERT_TRUE(m.TbShokuSh.locate(fn::ShokuShMei, {db::Value("減塩食")}));
  m.TbShokuSh.deleteRecord();
  EXPECT_EQ(dietTypes().ShokuShNames, std::vector<std::string>{"常食"});
  EXPECT_EQ(dietTypes().ShokuShCount, 1);
  EXPECT_EQ(dietTypes().CurShokuShRec.Name, "常食");
}

TEST(DM2, BasicInformationIsReadAgainAfterAnEditIsPosted) {
  DataFolder f;
  std::vector<long long> seen;
  // The listener reads over the second connection, so it finds 120 only if the event comes after
  // the row has been written to the file.
  QObject::connect(&coreEvents(), &CoreEvents::basicInfoChanged, [&] {
    seen.push_back(f.raw("SELECT \"ChartMxV\" FROM \"Ksysmas\"").intValue());
  });
  TDM2 m;
  m.TbKsysmas.edit();
  m.TbKsysmas.fieldByName(fn::ChartMxV).setAsInteger(120);
  m.TbKsysmas.fieldByName(fn::KonSakuseishaMeibo).setAsString("山田\r\n佐藤\r\n");
  // The text is split at its line ends, and the last one adds no empty name: two lines give two
  // entries. The list already follows the field before the row is posted.
  EXPECT_EQ(facility().KonMakerList, (std::vector<std::string>{"山田", "佐藤"}));
  m.TbKsysmas.post();
  EXPECT_EQ(seen, std::vector<long long>{120});  // the new value is in the table when it is read
  m.TbKsysmas.append();
  m.TbKsysmas.post();
  EXPECT_EQ(seen.size(), 1u);  // a new row is not an edit
}

TEST(DM2, TheConnectionClosesAndOpensWithTheTablePassword) {
  DataFolder f;
  TDM2 m;
  m.KD1Close();
  EXPECT_FALSE(m.KD1.isOpen());
  EXPECT_FALSE(m.TblFd.active());
  // Written between closing and opening: KD1Open takes the password from the settings anew and
  // does not reuse the one from creation.
  IniWriteStr("DM2", "TablePassword", "2580");
  m.KD1Open();
  EXPECT_TRUE(m.KD1.isOpen());
  EXPECT_EQ(m.KD1.tablePassword(), "2580");
  // The tables that were open when the connection closed are open again,
  // the others stay closed.
  EXPECT_TRUE(m.TblFd.active());
  EXPECT_TRUE(m.TbKsysmas.active());
  EXPECT_TRUE(m.TbShokuSh.active());
  EXPECT_FALSE(m.TbKMoj.active());
  EXPECT_TRUE(m.TbNipponE6.active());
  EXPECT_EQ(m.TblFd.recordCount(), 3);
}

TEST(DM2, DroppedUseCountsAreNotWrittenBack) {
  DataFolder f;
  int saves = 0;
  QObject::connect(&coreEvents(), &CoreEvents::foodTableClosing, [&](db::Table&) { ++saves; });
  {
    TDM2 m;
    // Applies to this module alone: its end sends no closing event, while the next module, built
    // below without the call, sends one and brings saves to 1.
    m.UseCountsDrop();
  }
  EXPECT_EQ(saves, 0);
  { TDM2 m; }
  EXPECT_EQ(saves, 1);
  // The lambda holds saves by reference, which ends with this test. A null receiver and slot cut
  // everything connected to this signal.
  QObject::disconnect(&coreEvents(), &CoreEvents::foodTableClosing, nullptr, nullptr);
}
