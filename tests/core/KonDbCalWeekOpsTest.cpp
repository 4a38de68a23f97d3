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
#include "tests/core/WeekStateKept.h"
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
    keepWeekState(kept_);
    kept_.keep(KonKind, KonKindDef);
    ShokuShCacheLoad({dietRow(1, kA), dietRow(2, kB)});
    KonKindSet(1);
    f.addFood("01088", "精白米");
    WeekMealShown = {true, true, true, true, true};
    WeekShokuShName = kA;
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
    ZaiLineBuf.assign(1, TZaiLineRec{});
    ZaiLineBuf[0].Code = "01088";
    ZaiLineBuf[0].Amount = label;
    ZaiLineBuf[0].MJNO = 200;
    ASSERT_GT(KonAppend(k, 1, 1), 0);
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
      KonDetailRead(link, 1);
      const int label = ZaiLineBuf.empty() ? 0 : static_cast<int>(ZaiLineBuf[0].Amount);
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
    ZaiLineBuf.assign(1, TZaiLineRec{});
    ZaiLineBuf[0].Code = "01088";
    ZaiLineBuf[0].Amount = 500 + day * 10 + meal;
    ASSERT_GT(KonAppend(k, 1, 1), 0);
  }

  void weekAt(int srcWeek, int dstWeek) {
    WeekSrcStartDate = kMon + 7 * srcWeek;
    WeekStartDate = kMon + 7 * dstWeek;
    WeekCellsQuery(7, kA, 1, WeekCellsBak, WeekSrcStartDate);
    WeekCellsQuery(7, kA, 1, WeekCells, WeekStartDate);
  }

  State initial_;
  std::set<int> photos_;
  KeptGlobals kept_;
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
  WeekSelSrc = WeekSelMake(c.src.Left, c.src.Top, c.src.Right, c.src.Bottom, 0);
  WeekSelDst = WeekSelMake(c.dstCol, c.dstRow, c.dstCol, c.dstRow, 0);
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
  WeekSelSrc = WeekSelMake(1, 1, 2, 2, 7);
  WeekSelDst = WeekSelMake(3, 1, 3, 1, 7);
  WeekSelClear(grid_);
  EXPECT_EQ(WeekSelSrc, WeekSelInit());
  EXPECT_EQ(WeekSelDst, WeekSelInit());
  EXPECT_EQ(grid_.cleared, 1);
  grid_.cells[{3, 2}] = "x";
  WeekGridCellClear(grid_, 2, 1, 0);
  EXPECT_EQ(grid_.cells[(std::pair{3, 2})], "");
  EXPECT_GT(WeekCells[2][1].Link, 0);
  WeekGridCellClear(grid_, 2, 1, 1);
  EXPECT_EQ(WeekCells[2][1].Link, 0);
  EXPECT_EQ(WeekCellsBak[2][1].Link, 0);
}

TEST_F(WeekOps, SampleDaysFillTheFirstTwoDays) {
  // The sample days of 2003-05-06 and 07: breakfast on both, supper on the first.
  const TDateTime sample = EncodeDate(2003, 5, 6);
  for (auto [d, m] : {std::pair{0, 0}, {1, 0}, {0, 2}}) addSample(d, m);
  weekAt(0, 0);
  KonSubMode = 0;
  CurShokuShNo = 0;
  EXPECT_EQ(WeekSamplePut(grid_, 1), 3);
  EXPECT_EQ(WeekSampleDate, sample);
  EXPECT_EQ(WeekSampleShokuSh, kA);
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
  WeekCellsQuery(7, kB, 1, WeekCellsBak, kMon);
  WeekSelSrc = WeekSelMake(1, 1, 1, 1, 0);
  WeekSelDst = WeekSelMake(4, 1, 4, 1, 0);
  EXPECT_FALSE(WeekBlockExchange(grid_, 0, wait_));
  EXPECT_EQ(state(), initial_);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, WeekExchangeTakenText);
}

class WeekBlockQuestions : public WeekOps {};

TEST_F(WeekBlockQuestions, CountWhatEachScopeTouches) {
  // Monday and Tuesday, breakfast and lunch; 軟菜食 has its own there.
  weekAt(0, 0);
  WeekSelSrc = WeekSelMake(1, 1, 2, 2, 6);
  WeekSelDst = WeekSelMake(5, 1, 5, 1, 0);  // onto Friday and Saturday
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
  CycleFromDate = kMon;
  CycleToDate = kMon + 1;
  CycleNewDate = kMon + 7;
  EXPECT_EQ(WeekBlockAsk(5, WeekAskCycle), "ｻ-ｸﾙﾒﾆｭ-献立作成を開始しますか＿？\n常食 6 件／全食種 6 件の献立を置き換えます。");
  EXPECT_EQ(state(), initial_);  // counting changes nothing
}

class SamplePaste : public WeekOps {};

TEST_F(SamplePaste, AWriteThatFailsMidwayPutsNothing) {
  for (int d = 0; d < 2; ++d)
    for (int m = 0; m < 3; ++m) addSample(d, m);
  weekAt(0, 0);
  KonSubMode = 0;
  CurShokuShNo = 0;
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

// The block of the kill tests and its partner: Wednesday and Thursday against
// Friday and Saturday, breakfast and lunch of 常食; each of the eight menus
// gets a photo of its own in the data folder's image folder.
constexpr int kKillPlaces[4][2] = {{2, 0}, {3, 0}, {2, 1}, {3, 1}};
constexpr int kKillShift = 2;

void killBlockSelect() {
  WeekSelSrc = WeekSelMake(3, 1, 4, 2, 6);
  WeekSelDst = WeekSelMake(5, 1, 5, 1, 0);
}

// The image folders of the kill tests lie in the data folder the child is handed.
void killPhotoFolders(const std::string& folder) {
  DataParentDir = folder;
  ImgSubDirShokuSh = "/FoodBmp/食種";
}

// The child: exchanges the two blocks over and over until it is killed.
TEST(WeekOpsKilled, Child) {
  const std::string folder = killChildArgument();
  if (folder.empty()) GTEST_SKIP() << "started by the kill test only";
  MenuDbFixture db(folder);
  killPhotoFolders(folder);
  ShokuShCacheLoad({dietRow(1, kA), dietRow(2, kB)});
  KonKindSet(1);
  WeekMealShown = {true, true, true, true, true};
  WeekShokuShName = kA;
  WeekSrcStartDate = WeekStartDate = kMon;
  FakeGrid grid;
  FakeWait wait;
  killChildReady();
  for (;;) {
    WeekCellsQuery(7, kA, 1, WeekCellsBak, WeekSrcStartDate);
    WeekCellsQuery(7, kA, 1, WeekCells, WeekStartDate);
    killBlockSelect();
    ASSERT_TRUE(WeekBlockExchange(grid, 0, wait));
  }
}

// Each place's labels of 常食, read past every cursor: a list per place; and
// the photo each label's menu names.
std::map<std::pair<int, int>, std::vector<int>> placeLabels(db::Database& d, std::map<int, std::string>* photos = nullptr) {
  std::map<std::pair<int, int>, std::vector<int>> out;
  db::Query q(d, "SELECT m.\"作成日\", m.\"食品ｺ-ﾄﾞ\", s.\"使用量\", m.\"メモ２\" FROM \"KDay\" m LEFT JOIN \"KDays\" s"
                 " ON s.\"Link\" = m.\"献立Link\" WHERE m.\"献立種別\" = ?");
  q.bind(1, db::Value(std::string(kA)));
  while (q.step()) {
    const int day = static_cast<int>(std::lround(q.column(0).realValue() - kMon));
    const int meal = AsaYuuIndex(q.column(1).toText()) - 1;
    const int label = static_cast<int>(std::lround(q.column(2).realValue()));
    out[{day, meal}].push_back(label);
    if (photos) (*photos)[label] = q.column(3).toText();
  }
  return out;
}

TEST_F(WeekOps, AKilledBlockExchangeLeavesTheBlocksWholeOrSwapped) {
  // Every exchanged menu has a photo of its own, in the folder the child uses.
  const std::string folder = syspath::parentFolder(f.path());
  killPhotoFolders(folder);
  for (const auto& [day, meal] : kKillPlaces)
    for (const int d : {day, day + kKillShift}) {
      TcKon k = KonHeadRead(KonDayFind(MealNames[meal], kA, kMon + d, 1), 1);
      ASSERT_GT(k.KonLink, 0);
      k.Memo2 = KonPhotoNewName(k, "jpg");
      writeFile(dayDir() + k.Memo2, "p" + std::to_string(L(d, meal, kA)));
      ASSERT_TRUE(KonHeadUpdate(k, 1));
    }
  std::mt19937 rng(36);
  int swapped = 0;
  for (int run = 0, runs = killRuns(100); run < runs; ++run) {
    ASSERT_TRUE(killAtRandom("WeekOpsKilled.Child", folder, 40, rng)) << run;
    // A connection of its own: what the killed child left on disk, past any cursor's snapshot.
    db::Database fresh(f.path(), {false, 5000});
    std::map<int, std::string> photos;
    const auto labels = placeLabels(fresh, &photos);
    // Every menu names its own photo, and the file is there.
    for (const auto& [label, name] : photos) {
      if (label / 1000 != 1) continue;
      const int day = (label - 1000) / 10, meal = (label - 1000) % 10;
      const bool exchanged = std::any_of(std::begin(kKillPlaces), std::end(kKillPlaces), [&](const int(&p)[2]) {
        return p[1] == meal && (p[0] == day || p[0] + kKillShift == day);
      });
      if (!exchanged) continue;
      ASSERT_EQ(readFile(dayDir() + name), "p" + std::to_string(label)) << run << ": menu " << label << " names " << name;
    }
    int turned = 0;
    for (const auto& [day, meal] : kKillPlaces) {
      const auto x = labels.find({day, meal});
      const auto y = labels.find({day + kKillShift, meal});
      ASSERT_TRUE(x != labels.end() && y != labels.end()) << run << ": an empty place";
      ASSERT_EQ(x->second.size(), 1u) << run << ": two menus in one place";
      ASSERT_EQ(y->second.size(), 1u) << run << ": two menus in one place";
      const int a = L(day, meal, kA), b = L(day + kKillShift, meal, kA);
      const bool same = x->second[0] == a && y->second[0] == b;
      const bool turn = x->second[0] == b && y->second[0] == a;
      ASSERT_TRUE(same || turn) << run << ": " << x->second[0] << " " << y->second[0];
      turned += turn;
    }
    ASSERT_TRUE(turned == 0 || turned == 4) << run << ": half a block exchanged";
    swapped += turned == 4;
  }
  RecordProperty("swapped", swapped);
}

}  // namespace
