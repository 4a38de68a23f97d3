// The block operations of the week grid as a table: a week of day menus of two
// diet types (each menu one food whose grams label it, some with a photo file)
// and, for each case, every menu's place and label afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "core/week/KonDbCal.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "foundation/text/Pdate.h"
#include "tests/core/KonDbCalFixture.h"
#include "common/KillTools.h"

using namespace testtools;

namespace {

const TDateTime kMon = EncodeDate(2004, 7, 12);  // a Monday
const char* const kA = "常食";
const char* const kB = "軟菜食";

// A day, a meal index and a diet type.
using Slot = std::tuple<int, int, std::string>;
using State = std::map<Slot, int>;  // the label of each menu; -2 for two menus in one slot

class FakeGrid : public TWeekSelGrid {
 public:
  void SetCellText(int Col, int Row, const std::string& Text) override { cells[{Col, Row}] = Text; }
  void SelectionsCleared() override { ++cleared; }
  std::map<std::pair<int, int>, std::string> cells;
  int cleared = 0;
};
class FakeWait : public TWeekWait {
 public:
  void Range(int, int Max, int) override { max = Max; }
  void Step() override { ++steps; }
  int max = 0, steps = 0;
};

class WeekOps : public KonPhotoFixture {
 protected:
  void SetUp() override {
    KonPhotoFixture::SetUp();
    ShokuShCacheLoad({dietRow(1, kA), dietRow(2, kB)});
    f.addFood("01088", "精白米");
    WeekMealShown = {true, true, true, true, true};
    weekData().WeekShokuShName = kA;
    // 常食: every day of two weeks breakfast to supper, the snack on Monday and
    // Tuesday; 軟菜食: Monday to Wednesday breakfast and lunch. Photos on a few.
    for (int d = 0; d < 14; ++d)
      for (int m = 0; m <= 2; ++m) add(d, m, kA, d < 2 && m == 0);
    add(0, 3, kA, false);
    add(1, 3, kA, true);
    for (int d = 0; d < 3; ++d)
      for (int m = 0; m <= 1; ++m) add(d, m, kB, d == 0 && m == 0);
    initial_ = state();
  }

  void add(int day, int meal, const std::string& diet, bool photo) {
    TcKon k = dayRecord(MealNames[meal], diet, kMon + day);
    const int label = (diet == kA ? 1000 : 2000) + day * 10 + meal;
    if (photo) {
      k.Memo2 = KonPhotoNewName(k, "jpg");
      writeFile(dayDir() + k.Memo2, "p" + std::to_string(label));
      photos_.insert(label);
    }
    std::vector<TZaiLineRec> zaiLines(1, TZaiLineRec{});
    zaiLines[0].Code = "01088";
    zaiLines[0].Amount = label;
    zaiLines[0].MJNO = 200;
    ASSERT_GT(KonAppend(k, zaiLines, 1), 0);
  }

  // Every day menu of kind 1 by its slot; each menu's photo checked on the way:
  // a label that had a photo has a file of its own with that photo, others none.
  State state() {
    State out;
    std::set<std::string> names;
    db::Query q(f.db, "SELECT \"献立Link\" FROM \"KDay\"");
    std::vector<int> links;
    while (q.step()) links.push_back(static_cast<int>(q.columnInt(0)));
    for (int link : links) {
      const TcKon k = KonHeadRead(link, 1);
      const std::vector<TZaiLineRec> zaiLines = KonDetailRead(link, 1).value_or(std::vector<TZaiLineRec>{});
      const int label = zaiLines.empty() ? 0 : static_cast<int>(zaiLines[0].Amount);
      const Slot s{static_cast<int>(k.MakeDate - kMon), AsaYuuIndex(k.MealText) - 1, k.KonShubetsu.str()};
      out[s] = out.count(s) ? -2 : label;
      const std::string photo = k.Memo2;
      if (photos_.count(label)) {
        EXPECT_EQ(readFile(dayDir() + photo), "p" + std::to_string(label)) << label << " " << photo;
        EXPECT_TRUE(names.insert(photo).second) << "shared photo " << photo;
      } else {
        EXPECT_EQ(photo, "") << label;
      }
    }
    return out;
  }

  // A menu of the sample days of 2003-05-06, labelled 500 + day * 10 + meal.
  void addSample(int day, int meal) {
    TcKon k = dayRecord(MealNames[meal], kA, EncodeDate(2003, 5, 6) + day);
    std::vector<TZaiLineRec> zaiLines(1, TZaiLineRec{});
    zaiLines[0].Code = "01088";
    zaiLines[0].Amount = 500 + day * 10 + meal;
    ASSERT_GT(KonAppend(k, zaiLines, 1), 0);
  }

  void weekAt(int srcWeek, int dstWeek) {
    weekData().WeekSrcStartDate = kMon + 7 * srcWeek;
    konSession().WeekStartDate = kMon + 7 * dstWeek;
    WeekCellsQuery(7, kA, 1, weekData().WeekCellsBak, weekData().WeekSrcStartDate);
    WeekCellsQuery(7, kA, 1, weekData().WeekCells, konSession().WeekStartDate);
  }

  State initial_;
  std::set<int> photos_;
  FakeGrid grid_;
  FakeWait wait_;
};

int L(int day, int meal, const char* diet) { return (std::string(diet) == kA ? 1000 : 2000) + day * 10 + meal; }

enum class Op { Copy, CutPaste, Exchange, Delete };

// Grid columns are day + 1, grid rows meal index + 1.
struct Case {
  const char* name;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
  Op op;
  int scope;
  TGridRect src;         // source block in grid cells
  int dstCol, dstRow;    // destination corner
  bool snackHidden;
  int srcWeek, dstWeek;  // 0 the first week, 1 the next
  // What changes: slot -> label, 0 for no menu.
  std::vector<std::pair<Slot, int>> changes;
};


const Case kCases[] = {
      {"copy 2 days x 3 meals Monday to Thursday",
       Op::Copy, 0, {1, 1, 2, 3}, 4, 1, false, 0, 0,
       {{{3, 0, kA}, L(0, 0, kA)}, {{3, 1, kA}, L(0, 1, kA)}, {{3, 2, kA}, L(0, 2, kA)},
        {{4, 0, kA}, L(1, 0, kA)}, {{4, 1, kA}, L(1, 1, kA)}, {{4, 2, kA}, L(1, 2, kA)}}},
      {"copy 3 days clipped at Sunday",
       Op::Copy, 0, {1, 1, 3, 1}, 6, 1, false, 0, 0,
       {{{5, 0, kA}, L(0, 0, kA)}, {{6, 0, kA}, L(1, 0, kA)}}},
      {"copy 3 meals clipped at the fourth meal",
       Op::Copy, 0, {1, 1, 1, 3}, 2, 3, false, 0, 0,
       {{{1, 2, kA}, L(0, 0, kA)}, {{1, 3, kA}, L(0, 1, kA)}}},
      {"a hidden snack row is not copied",
       Op::Copy, 0, {1, 1, 2, 4}, 3, 1, true, 0, 0,
       {{{2, 0, kA}, L(0, 0, kA)}, {{2, 1, kA}, L(0, 1, kA)}, {{2, 2, kA}, L(0, 2, kA)},
        {{3, 0, kA}, L(1, 0, kA)}, {{3, 1, kA}, L(1, 1, kA)}, {{3, 2, kA}, L(1, 2, kA)}}},
      {"an empty source empties the destination",
       Op::Copy, 0, {3, 4, 4, 4}, 1, 4, false, 0, 0,
       {{{0, 3, kA}, 0}, {{1, 3, kA}, 0}}},
      {"a one-day shift inside the week copies every source",
       Op::Copy, 0, {1, 1, 2, 1}, 2, 1, false, 0, 0,
       {{{1, 0, kA}, L(0, 0, kA)}, {{2, 0, kA}, L(1, 0, kA)}}},
      {"cut and paste with a one-day shift removes exactly its sources",
       Op::CutPaste, 0, {1, 1, 2, 1}, 2, 1, false, 0, 0,
       {{{0, 0, kA}, 0}, {{1, 0, kA}, L(0, 0, kA)}, {{2, 0, kA}, L(1, 0, kA)}}},
      {"cut and paste over every diet type keeps the copies inside the source days",
       Op::CutPaste, 1, {1, 1, 2, 1}, 2, 1, false, 0, 0,
       {{{0, 0, kA}, 0}, {{1, 0, kA}, L(0, 0, kA)}, {{2, 0, kA}, L(1, 0, kA)},
        {{0, 0, kB}, 0}, {{1, 0, kB}, L(0, 0, kB)}, {{2, 0, kB}, L(1, 0, kB)}}},
      {"copy over every diet type, one without a source menu taking the week's",
       Op::Copy, 1, {1, 1, 1, 3}, 5, 1, false, 0, 0,
       {{{4, 0, kA}, L(0, 0, kA)}, {{4, 1, kA}, L(0, 1, kA)}, {{4, 2, kA}, L(0, 2, kA)},
        {{4, 0, kB}, L(0, 0, kB)}, {{4, 1, kB}, L(0, 1, kB)}, {{4, 2, kB}, L(0, 2, kA)}}},
      {"exchange inside one week",
       Op::Exchange, 0, {1, 1, 1, 1}, 4, 3, false, 0, 0,
       {{{0, 0, kA}, L(3, 2, kA)}, {{3, 2, kA}, L(0, 0, kA)}}},
      {"exchange across weeks",
       Op::Exchange, 0, {1, 1, 2, 1}, 1, 1, false, 0, 1,
       {{{0, 0, kA}, L(7, 0, kA)}, {{1, 0, kA}, L(8, 0, kA)}, {{7, 0, kA}, L(0, 0, kA)}, {{8, 0, kA}, L(1, 0, kA)}}},
      {"exchange over every diet type",
       Op::Exchange, 1, {1, 1, 1, 1}, 5, 1, false, 0, 0,
       {{{0, 0, kA}, L(4, 0, kA)}, {{4, 0, kA}, L(0, 0, kA)}, {{0, 0, kB}, 0}, {{4, 0, kB}, L(0, 0, kB)}}},
      {"a hidden snack row is not exchanged",
       Op::Exchange, 0, {2, 3, 2, 4}, 5, 3, true, 0, 0,
       {{{1, 2, kA}, L(4, 2, kA)}, {{4, 2, kA}, L(1, 2, kA)}}},
      {"a hidden snack row is not deleted",
       Op::Delete, 0, {2, 3, 2, 4}, 0, 0, true, 0, 0, {{{1, 2, kA}, 0}}},
      {"overlapping exchange is refused", Op::Exchange, 0, {1, 1, 2, 1}, 2, 1, false, 0, 0, {}},
      {"delete for the week's diet type",
       Op::Delete, 0, {1, 1, 2, 2}, 0, 0, false, 0, 0,
       {{{0, 0, kA}, 0}, {{0, 1, kA}, 0}, {{1, 0, kA}, 0}, {{1, 1, kA}, 0}}},
      {"delete for every diet type",
       Op::Delete, 1, {1, 1, 2, 2}, 0, 0, false, 0, 0,
       {{{0, 0, kA}, 0}, {{0, 1, kA}, 0}, {{1, 0, kA}, 0}, {{1, 1, kA}, 0},
        {{0, 0, kB}, 0}, {{0, 1, kB}, 0}, {{1, 0, kB}, 0}, {{1, 1, kB}, 0}}},
};

class WeekBlockOps : public WeekOps, public ::testing::WithParamInterface<Case> {};

TEST_P(WeekBlockOps, LeaveEveryMenuInItsPlace) {
  const Case& c = GetParam();
  SCOPED_TRACE(c.name);
  Dialogs::clearHistory();
  weekAt(c.srcWeek, c.dstWeek);
  if (c.snackHidden) WeekMealShown[4] = false;
  weekData().WeekSelSrc = WeekSelMake(c.src.Left, c.src.Top, c.src.Right, c.src.Bottom, 0);
  weekData().WeekSelDst = WeekSelMake(c.dstCol, c.dstRow, c.dstCol, c.dstRow, 0);
  switch (c.op) {
    case Op::Copy: WeekBlockCopy(grid_, c.scope, 1, wait_); break;
    case Op::CutPaste: WeekBlockCutPaste(grid_, c.scope, wait_); break;
    case Op::Exchange: WeekBlockExchange(grid_, c.scope, wait_); break;
    case Op::Delete: WeekBlockDelete(grid_, c.scope, wait_); break;
  }
  ASSERT_EQ(initial_.size(), 14u * 3 + 2 + 6);
  State want = initial_;
  for (const auto& [slot, label] : c.changes) {
    if (label == 0) want.erase(slot);
    else want[slot] = label;
  }
  EXPECT_EQ(state(), want);
  const bool refused = c.changes.empty();
  ASSERT_EQ(Dialogs::history().size(), refused ? 1u : 0u);
  if (refused) {
    EXPECT_EQ(Dialogs::history()[0].text, WeekExchangeOverlapText);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WeekBlockOps, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return "case" + std::to_string(i.index); });

TEST_F(WeekOps, ClearingEmptiesTheSelectionsAndCellLinks) {
  weekAt(0, 0);
  weekData().WeekSelSrc = WeekSelMake(1, 1, 2, 2, 7);
  weekData().WeekSelDst = WeekSelMake(3, 1, 3, 1, 7);
  WeekSelClear(grid_);
  EXPECT_EQ(weekData().WeekSelSrc, WeekSelInit());
  EXPECT_EQ(weekData().WeekSelDst, WeekSelInit());
  EXPECT_EQ(grid_.cleared, 1);
  grid_.cells[{3, 2}] = "x";
  WeekGridCellClear(grid_, 2, 1, 0);
  EXPECT_EQ(grid_.cells[(std::pair{3, 2})], "");
  EXPECT_GT(weekData().WeekCells[2][1].Link, 0);
  WeekGridCellClear(grid_, 2, 1, 1);
  EXPECT_EQ(weekData().WeekCells[2][1].Link, 0);
  EXPECT_EQ(weekData().WeekCellsBak[2][1].Link, 0);
}

TEST_F(WeekOps, SampleDaysFillTheFirstTwoDays) {
  // The sample days of 2003-05-06 and 07: breakfast on both, supper on the first.
  const TDateTime sample = EncodeDate(2003, 5, 6);
  for (auto [d, m] : {std::pair{0, 0}, {1, 0}, {0, 2}}) addSample(d, m);
  weekAt(0, 0);
  konSession().KonSubMode = 0;
  dietTypes().CurShokuShNo = 0;
  EXPECT_EQ(WeekSamplePut(grid_, 1), 3);
  EXPECT_EQ(weekData().WeekSampleDate, sample);
  EXPECT_EQ(weekData().WeekSampleShokuSh, kA);
  State s = state();
  EXPECT_EQ((s[{0, 0, kA}]), 500);
  EXPECT_EQ((s[{1, 0, kA}]), 510);
  EXPECT_EQ((s[{0, 2, kA}]), 502);
  EXPECT_EQ(s.count({0, 1, kA}), 0u);  // no sample lunch: the old one is gone
  EXPECT_EQ((s[{2, 0, kA}]), L(2, 0, kA));  // the third day untouched
}

}  // namespace

namespace {

TEST_F(WeekOps, ExchangeNeverPutsTwoMenusInOnePlace) {
  // The source block was chosen while the table showed 軟菜食.
  weekAt(0, 0);
  WeekCellsQuery(7, kB, 1, weekData().WeekCellsBak, kMon);
  weekData().WeekSelSrc = WeekSelMake(1, 1, 1, 1, 0);
  weekData().WeekSelDst = WeekSelMake(4, 1, 4, 1, 0);
  EXPECT_FALSE(WeekBlockExchange(grid_, 0, wait_));
  EXPECT_EQ(state(), initial_);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, WeekExchangeTakenText);
}

class WeekBlockQuestions : public WeekOps {};

TEST_F(WeekBlockQuestions, CountWhatEachScopeTouches) {
  // Monday and Tuesday, breakfast and lunch; 軟菜食 has its own there.
  weekAt(0, 0);
  weekData().WeekSelSrc = WeekSelMake(1, 1, 2, 2, 6);
  weekData().WeekSelDst = WeekSelMake(5, 1, 5, 1, 0);  // onto Friday and Saturday
  struct Case {
    int action;
    const char* ask;
    std::string want;
  };
  const Case cases[] = {
      {4, WeekAskDelete, "献立を削除しますか＿？\n常食 4 件／全食種 8 件の献立を削除します。"},
      {3, WeekAskPaste, "献立を張付けてよろしいですか＿？\n常食 4 件／全食種 4 件の献立を置き換えます。"},
      {1, WeekAskCutPaste, "献立を切取,張付をしますか＿？\n常食 4 件／全食種 4 件の献立を置き換えます。"},
      {0, WeekAskExchange, "献立を交換をしますか＿？\n常食 8 件／全食種 12 件の献立を交換します。"},
  };
  for (const Case& c : cases) EXPECT_EQ(WeekBlockAsk(c.action, c.ask), c.want) << c.action;
  // The cycle menu: the new period's menus it replaces.
  weekData().CycleFromDate = kMon;
  weekData().CycleToDate = kMon + 1;
  weekData().CycleNewDate = kMon + 7;
  EXPECT_EQ(WeekBlockAsk(5, WeekAskCycle), "ｻ-ｸﾙﾒﾆｭ-献立作成を開始しますか＿？\n常食 6 件／全食種 6 件の献立を置き換えます。");
  EXPECT_EQ(state(), initial_);  // counting changes nothing
}

class SamplePaste : public WeekOps {};

TEST_F(SamplePaste, AWriteThatFailsMidwayPutsNothing) {
  for (int d = 0; d < 2; ++d)
    for (int m = 0; m < 3; ++m) addSample(d, m);
  weekAt(0, 0);
  konSession().KonSubMode = 0;
  dietTypes().CurShokuShNo = 0;
  const std::vector<std::string> masters = f.dump("KDay"), lines = f.dump("KDays");
  // The third new menu is refused.
  f.refuseInsert("KDay", 3);
  Dialogs::clearHistory();
  EXPECT_EQ(WeekSamplePut(grid_, 1), 0);
  f.writesAllowed();
  EXPECT_EQ(f.dump("KDay"), masters);
  EXPECT_EQ(f.dump("KDays"), lines);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text.find("SQL"), std::string::npos) << Dialogs::history()[0].text;
}

// ---------------------------------------------------------------- killed in the middle
//
// Each kill test hands its data folder to a server child, which forks a
// worker per kill; the worker runs its command over and over until it is
// killed. The states the data may be in after a kill are those the same
// steps lead to when they run whole, here in the test's own process first.

// The image folders of the kill tests lie in the data folder the child is handed.
void killPhotoFolders(const std::string& folder) {
  dataFolder().DataParentDir = folder;
  dataFolder().ImgSubDirShokuSh = "/FoodBmp/食種";
}

// What the tests and the workers share: two diet types, every meal shown, the
// week of 常食 from kMon.
void killGlobals(const std::string& folder) {
  killPhotoFolders(folder);
  ShokuShCacheLoad({dietRow(1, kA), dietRow(2, kB)});
  KonKindSet(1);
  konSession().KonSubMode = 0;
  dietTypes().CurShokuShNo = 0;
  WeekMealShown = {true, true, true, true, true};
  weekData().WeekShokuShName = kA;
  weekData().WeekSrcShokuShName.clear();
  weekData().WeekSrcStartDate = konSession().WeekStartDate = kMon;
}

// The week's cells as the grid holds them before a command: the source week
// and the shown week.
void killCellsRead(int srcWeek) {
  weekData().WeekSrcStartDate = kMon + 7 * srcWeek;
  konSession().WeekStartDate = kMon;
  WeekCellsQuery(7, kA, 1, weekData().WeekCellsBak, weekData().WeekSrcStartDate);
  WeekCellsQuery(7, kA, 1, weekData().WeekCells, konSession().WeekStartDate);
}

// A menu as a kill leaves it: its label and the content of the photo it names.
struct Held {
  int label;
  std::string photo;
  bool operator==(const Held&) const = default;
};
using Left = std::map<Slot, Held>;

std::string fileText(const std::string& path) {
  QFile in(syspath::toQ(path));
  return !path.empty() && in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : std::string("<missing>");
}

// Every day menu on disk, read through a connection of its own (past any
// cursor's snapshot). Fault: a place holding two menus, or a file two menus name.
Left leftOnDisk(const std::string& dbPath, std::string& fault) {
  db::Database d(dbPath, {false, 5000});
  db::Query q(d, "SELECT m.\"作成日\", m.\"食品ｺ-ﾄﾞ\", m.\"献立種別\", s.\"使用量\", m.\"メモ２\" FROM \"KDay\" m"
                 " LEFT JOIN \"KDays\" s ON s.\"Link\" = m.\"献立Link\"");
  Left out;
  std::set<std::string> names;
  while (q.step()) {
    const Slot s{static_cast<int>(std::lround(q.column(0).realValue() - kMon)), AsaYuuIndex(q.column(1).toText()) - 1,
                 q.column(2).toText()};
    const std::string name = q.column(4).toText();
    const Held h{static_cast<int>(std::lround(q.column(3).realValue())), fileText(PhotoFileIn(ImageFolderOfKind(1), name))};
    if (!out.emplace(s, h).second) fault += " two menus in one place;";
    if (!name.empty() && !names.insert(name).second) fault += " " + name + " named twice;";
  }
  return out;
}

std::string describe(const Left& l) {
  std::string out;
  for (const auto& [slot, h] : l)
    out += std::to_string(std::get<0>(slot)) + "/" + std::to_string(std::get<1>(slot)) + "/" + std::get<2>(slot) + "=" +
           std::to_string(h.label) + ":" + h.photo + " ";
  return out;
}

class WeekKills : public WeekOps {
 protected:
  void SetUp() override {
    WeekOps::SetUp();
    folder_ = syspath::parentFolder(f.path());
    killGlobals(folder_);
  }

  // Every day menu gets a photo of its own, "p" and its label, in the image
  // folder of the data folder.
  void photoEach() {
    db::Query q(f.db, "SELECT \"献立Link\" FROM \"KDay\"");
    std::vector<int> links;
    while (q.step()) links.push_back(static_cast<int>(q.columnInt(0)));
    for (int link : links) {
      TcKon k = KonHeadRead(link, 1);
      const std::vector<TZaiLineRec> zaiLines = KonDetailRead(link, 1).value();
      k.Memo2 = KonPhotoNewName(k, "jpg");
      writeFile(dayDir() + k.Memo2, "p" + std::to_string(static_cast<int>(zaiLines[0].Amount)));
      ASSERT_TRUE(KonHeadUpdate(k, 1));
    }
  }

  // The state now, with no fault and every menu's photo its own.
  Left now() {
    std::string fault;
    const Left l = leftOnDisk(f.path(), fault);
    EXPECT_EQ(fault, "");
    for (const auto& [slot, h] : l) EXPECT_EQ(h.photo, "p" + std::to_string(h.label)) << describe(l);
    return l;
  }

  // The states Step leads to from here, run whole Steps times (the start
  // included), the last of which must come back to one seen before.
  std::vector<Left> statesOf(const std::function<void()>& Step, int Steps) {
    std::vector<Left> seen{now()};
    for (int i = 0; i < Steps; ++i) {
      Step();
      const Left l = now();
      if (std::find(seen.begin(), seen.end(), l) == seen.end()) seen.push_back(l);
    }
    return seen;
  }

  // Runs kills of the server's workers; after each the data is in one of
  // the states Allowed and no place or file is shared. The count of kills
  // that left each state is recorded.
  void killAndCheck(const char* Child, const std::vector<Left>& Allowed, int MaxUs, unsigned Seed) {
    ASSERT_GE(Allowed.size(), 2u) << "the step changes nothing";
    KillServer server(Child, folder_);
    std::mt19937 rng(Seed);
    std::vector<int> hits(Allowed.size(), 0);
    for (int run = 0, runs = killRuns(100); run < runs; ++run) {
      ASSERT_EQ(server.kill(MaxUs, rng), "") << run;
      std::string fault;
      const Left l = leftOnDisk(f.path(), fault);
      ASSERT_EQ(fault, "") << run;
      const auto it = std::find(Allowed.begin(), Allowed.end(), l);
      ASSERT_TRUE(it != Allowed.end()) << run << ": a command half done:\n" << describe(l);
      ++hits[static_cast<std::size_t>(it - Allowed.begin())];
    }
    for (std::size_t i = 0; i < hits.size(); ++i) RecordProperty("state" + std::to_string(i), hits[i]);
  }

  std::string folder_;
};

// The child of each kill test: a server whose workers open the data folder,
// set the week up and run Step until they are killed.
void killServe(const std::function<void(FakeGrid&, FakeWait&)>& Step) {
  const std::string folder = killChildArgument();
  killGlobals(folder);
  killChildServe([&](const std::function<void()>& ready) {
    MenuDbFixture db(folder);
    FakeGrid grid;
    FakeWait wait;
    ready();
    for (;;) Step(grid, wait);
  });
}

#define KILL_CHILD(Name, Step)                                                           \
  TEST(Name, Child) {                                                                    \
    if (killChildArgument().empty()) GTEST_SKIP() << "started by the kill test only"; \
    killServe(Step);                                                                     \
  }

// Wednesday and Thursday, breakfast and lunch, of the first week.
void blockSelect(int day, int dstDay) {
  weekData().WeekSelSrc = WeekSelMake(day + 1, 1, day + 2, 2, 6);
  weekData().WeekSelDst = WeekSelMake(dstDay + 1, 1, dstDay + 1, 1, 0);
}

// The exchange of Wednesday and Thursday with Friday and Saturday, 常食.
void exchangeStep(FakeGrid& grid, FakeWait& wait) {
  killCellsRead(0);
  blockSelect(2, 4);
  ASSERT_TRUE(WeekBlockExchange(grid, 0, wait));
}
KILL_CHILD(WeekOpsKilled, exchangeStep)

TEST_F(WeekKills, AKilledBlockExchangeLeavesTheBlocksWholeOrSwapped) {
  photoEach();
  FakeGrid grid;
  FakeWait wait;
  const std::vector<Left> states = statesOf([&] { exchangeStep(grid, wait); }, 2);
  ASSERT_EQ(states.size(), 2u);
  killAndCheck("WeekOpsKilled.Child", states, 30000, 36);
}

// Cut and paste over every diet type: the block of Wednesday and Thursday
// goes to Friday and Saturday, and back when Wednesday is empty.
void cutPasteStep(FakeGrid& grid, FakeWait& wait) {
  killCellsRead(0);
  const bool there = weekData().WeekCells[2][0].Link > 0;
  blockSelect(there ? 2 : 4, there ? 4 : 2);
  ASSERT_GT(WeekBlockCutPaste(grid, 1, wait), 0);
}
KILL_CHILD(CutPasteKilled, cutPasteStep)

TEST_F(WeekKills, AKilledCutAndPasteMovesTheWholeBlockOrNothing) {
  photoEach();
  FakeGrid grid;
  FakeWait wait;
  const std::vector<Left> states = statesOf([&] { cutPasteStep(grid, wait); }, 3);
  ASSERT_EQ(states.size(), 3u);  // the start, moved, moved back
  killAndCheck("CutPasteKilled.Child", states, 30000, 37);
}

// The paste over every diet type onto Wednesday and Thursday, from the next
// week's Wednesday and Thursday or its Friday and Saturday in turn.
void pasteStep(FakeGrid& grid, FakeWait& wait) {
  static int turn = 0;
  killCellsRead(1);
  blockSelect(turn++ % 2 == 0 ? 2 : 4, 2);
  ASSERT_GT(WeekBlockCopy(grid, 1, 1, wait), 0);
}
KILL_CHILD(BlockPasteKilled, pasteStep)

TEST_F(WeekKills, AKilledBlockPasteReplacesTheWholeBlockOrNothing) {
  photoEach();
  FakeGrid grid;
  FakeWait wait;
  const std::vector<Left> states = statesOf([&] { pasteStep(grid, wait); }, 3);
  ASSERT_EQ(states.size(), 3u);
  killAndCheck("BlockPasteKilled.Child", states, 30000, 38);
}

// The delete over every diet type of Wednesday and Thursday; an empty block
// is pasted again from the next week's.
void deleteStep(FakeGrid& grid, FakeWait& wait) {
  killCellsRead(0);
  if (weekData().WeekCells[2][0].Link > 0) {
    blockSelect(2, 2);
    ASSERT_GT(WeekBlockDelete(grid, 1, wait), 0);
    return;
  }
  killCellsRead(1);
  blockSelect(2, 2);
  ASSERT_GT(WeekBlockCopy(grid, 1, 1, wait), 0);
}
KILL_CHILD(BlockDeleteKilled, deleteStep)

TEST_F(WeekKills, AKilledBlockDeleteDeletesTheWholeBlockOrNothing) {
  photoEach();
  FakeGrid grid;
  FakeWait wait;
  const std::vector<Left> states = statesOf([&] { deleteStep(grid, wait); }, 4);
  ASSERT_EQ(states.size(), 3u);  // the start, deleted, pasted from the next week
  killAndCheck("BlockDeleteKilled.Child", states, 30000, 39);
}

// The cycle menu over every diet type onto the next week's Monday and
// Tuesday, from this week's Monday and Tuesday or its Thursday and Friday in turn.
void cycleStep(FakeGrid&, FakeWait&) {
  static int turn = 0;
  const int from = turn++ % 2 == 0 ? 0 : 3;
  weekData().CycleFromDate = kMon + from;
  weekData().CycleToDate = kMon + from + 1;
  weekData().CycleNewDate = kMon + 7;
  ASSERT_GT(CycleKonMake(kA, 1), 0);
}
KILL_CHILD(CycleMenuKilled, cycleStep)

TEST_F(WeekKills, AKilledCycleMenuMakesTheWholePeriodOrNothing) {
  photoEach();
  FakeGrid grid;
  FakeWait wait;
  const std::vector<Left> states = statesOf([&] { cycleStep(grid, wait); }, 3);
  ASSERT_EQ(states.size(), 3u);
  killAndCheck("CycleMenuKilled.Child", states, 40000, 40);
}

// The sample paste onto the week's Monday and Tuesday, of 常食's sample days
// and of 軟菜食's in turn.
void sampleStep(FakeGrid& grid, FakeWait&) {
  static int turn = 0;
  dietTypes().CurShokuShNo = turn++ % 2;
  killCellsRead(0);
  ASSERT_GT(WeekSamplePut(grid, 1), 0);
}
KILL_CHILD(SamplePasteKilled, sampleStep)

TEST_F(WeekKills, AKilledSamplePastePutsBothDaysOrNothing) {
  for (int d = 0; d < 2; ++d)
    for (int m = 0; m < 3; ++m) {
      addSample(d, m);
      TcKon k = dayRecord(MealNames[m], kB, EncodeDate(2003, 5, 6) + d);
      std::vector<TZaiLineRec> zaiLines(1, TZaiLineRec{});
      zaiLines[0].Code = "01088";
      zaiLines[0].Amount = 600 + d * 10 + m;
      ASSERT_GT(KonAppend(k, zaiLines, 1), 0);
    }
  photoEach();
  FakeGrid grid;
  FakeWait wait;
  const std::vector<Left> states = statesOf([&] { sampleStep(grid, wait); }, 3);
  ASSERT_EQ(states.size(), 3u);
  killAndCheck("SamplePasteKilled.Child", states, 30000, 41);
}

// The two-menu window's photo exchange of Wednesday's and Thursday's breakfasts.
void photoSwapStep(FakeGrid&, FakeWait&) {
  auto key = [](int day) {
    const TDateTime date = kMon + day;
    return KonDayKeyMake(MealNames[0], kA, KonDayFind(MealNames[0], kA, date, 1), 1, date);
  };
  ASSERT_TRUE(KonPhotoSwap(key(2), key(3)));
}
KILL_CHILD(PhotoSwapKilled, photoSwapStep)

TEST_F(WeekKills, AKilledPhotoExchangeLeavesEachMenuWithOneOfTheTwoPhotos) {
  photoEach();
  FakeGrid grid;
  FakeWait wait;
  std::vector<Left> states{now()};
  photoSwapStep(grid, wait);
  std::string fault;
  states.push_back(leftOnDisk(f.path(), fault));
  ASSERT_EQ(fault, "");
  ASSERT_EQ(states[1].at({2, 0, kA}).photo, states[0].at({3, 0, kA}).photo);
  ASSERT_EQ(states[1].at({3, 0, kA}).photo, states[0].at({2, 0, kA}).photo);
  killAndCheck("PhotoSwapKilled.Child", states, 10000, 42);
}

}  // namespace
