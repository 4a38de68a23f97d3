// The two bulk changes a user starts and waits for, each beside a
// hand-written peer that leaves the same rows in one transaction:
// - the diet-type expansion of one day (breakfast, lunch and supper) from the
//   source diet type to ten others, on a data file with 5,000 modules and
//   diet types without conversion commands, the lunch with a photo; every run
//   replaces the thirty menus of the run before;
// - the import store of a collection of 100 modules of ten lines each.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/Offscreen.h"
#include "core/data/DM2Fields.h"
#include "core/data/DataFolders.h"
#include "core/exchange/KonTensou.h"
#include "core/exchange/KonTensouLoad.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "core/records/KMBKon.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/dialogs/Wait_Disp.h"
#include "foundation/text/Pdate.h"
#include "planning/diettypes/KShokuShOpen.h"
#include "platform/SysPath.h"
#include "platform/db/Database.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/MenuTreeTools.h"
#include "tests/core/DayMenuRows.h"

namespace {

// Diet type 0 is the source and 1 to kTargets are the targets, so a full run over three meals must
// make 3 * 10 = 30 menus, the number the expansion benchmarks check.
constexpr int kTargets = 10;
constexpr int kModules = 5000;
// The index is shared with ExpansionData::source, and index 1, the lunch, is the one meal given a
// photo.
constexpr const char* kMeals[3] = {"朝", "昼", "夕"};

// The diet-type rows, the source menus and the target list all take their names from here, so they
// match by text: 0 gives the source, 3 gives "食種3".
std::string dietName(int i) { return i == 0 ? std::string("常食") : "食種" + std::to_string(i); }

std::string q(const char* name) { return db::quoteIdent(name); }

// The data file of the expansion: the source and ten targets, 5,000 modules,
// forty foods and the source's three meals of the day, two dishes of six foods each.
struct ExpansionData {
  QTemporaryDir images;
  testtools::MenuDbFixture f;
  const TDateTime day = EncodeDate(2024, 6, 3);
  std::vector<std::string> targets;
  // What KonSaveFromCtrl returned for each meal, in the order of kMeals; the peer uses these as
  // the links of the rows and lines it copies.
  int source[3] = {};

  // The order matters: the folders are set before a photo path is asked for, the diet types are
  // committed before their cache is loaded, and the three source menus are saved last.
  ExpansionData() {
    dataFolder().DataParentDir = syspath::fromSys(images.path().toStdString());
    dataFolder().ImgSubDirShokuSh = ImgSubDirShokuShName;
    // QImage::save makes no folders, so the photo's folder has to exist before the picture is
    // written below.
    QDir().mkpath(syspath::toQ(ImageFolderOfKind(1)));
    // One transaction for the foods, diet types and 5,000 modules, so that the set-up does not pay
    // for a commit at each row.
    db::Transaction tx(f.db);
    // Food 0 gets code "11000" and food 39 "11039"; the menu lines below build the same code and
    // name from the same number.
    for (int i = 0; i < 40; ++i) f.addFood("1" + std::to_string(1000 + i), "食品の名前がやや長いもの" + std::to_string(i));
    // The loop includes kTargets, which gives eleven rows: the source and ten targets. Only the
    // targets go into the list handed to the expansion.
    for (int i = 0; i <= kTargets; ++i) {
      db::Query ins(f.db, "INSERT INTO \"ShokuSh\" (\"食種名\", \"食種使用flg\", \"flg1\") VALUES (?, 1, 1)");
      ins.bind(1, db::Value(dietName(i)));
      ins.run();
      if (i > 0) targets.push_back(dietName(i));
    }
    for (int i = 0; i < kModules; ++i) {
      testtools::MenuRow r;
      r.name = "鶏の照焼" + std::to_string(i);
      r.shokuSh = "主菜";
      // The dates run over 3,650 days and then start again: module 3650 has the date of module 0,
      // and the last one, 4999, that of module 1349.
      r.date = EncodeDate(2015, 1, 1) + i % 3650;
      testtools::addMenuRow(f.db, "KMoj", r);
    }
    tx.commit();
    ShokuShCacheLoad(f.db);
    dietTypes().CurShokuShNo = 0;
    const std::string photo = syspath::join(ImageFolderOfKind(1), "lunch.png");
    QImage pic(320, 240, QImage::Format_RGB32);
    // A new QImage of this format holds undefined pixels, so it is filled before it is saved.
    pic.fill(QColor(230, 140, 40));
    pic.save(syspath::toQ(photo), "PNG");
    for (int m = 0; m < 3; ++m) {
      KonTree t;
      KonTreeNode* root = testtools::treeRoot(t, std::string(kMeals[m]) + "," + dietName(0));
      for (int g = 0; g < 2; ++g) {
        KonTreeNode* dish = testtools::treeGroup(t, root, "主菜" + std::to_string(g));
        for (int k = 0; k < 6; ++k) {
          // Every line of the three menus has a food of its own: the highest number is 2 * 12 + 6
          // + 5 = 35, below the forty foods. For m = 1, g = 0, k = 3 it is food 15, code "11015",
          // amount 25.
          const int food = (m * 12 + g * 6 + k) % 40;
          testtools::treeFood(t, dish, "食品の名前がやや長いもの" + std::to_string(food), 10 + 5 * k,
                              "1" + std::to_string(1000 + food));
        }
      }
      TcKon k;
      InitMenuRecord(k);
      k.MealText = kMeals[m];
      k.MakeDate = day;
      k.KonShubetsu = dietName(0);
      k.KonName = std::string(kMeals[m]) + "," + dietName(0);
      // Only the file name is stored; the peer joins it to the image folder when it copies the
      // photo.
      if (m == 1) k.Memo2 = "lunch.png";
      source[m] = KonSaveFromCtrl(k, t, 2, 1);
    }
  }
};

// Built at the first call, before that benchmark's timed loop, and then shared by the three
// expansion benchmarks, so each starts on the menus the one before it left.
ExpansionData& expansionData() {
  static ExpansionData d;
  return d;
}

void BM_ExpandADayToTenDietTypes(benchmark::State& state) {
  ExpansionData& d = expansionData();
  // The steps are worked out once, outside the timed loop; the loop measures TenkaiRun alone.
  const std::vector<TTenkaiStep> steps = TenkaiSteps(0, 0, 2);
  int made = 0;
  for (auto _ : state) made = TenkaiRun(d.day, steps, d.targets, false, nullptr);
  // Tested after the loop, so the check adds nothing to the time; it sees the count of the last
  // iteration only.
  if (made != 3 * kTargets) state.SkipWithError("not every menu made");
  state.counters["menus"] = made;
}
BENCHMARK(BM_ExpandADayToTenDietTypes)->Unit(benchmark::kMillisecond);

// The same run as the diet-type form makes it, its wait frame shown on a
// window of the form's size: opened, stepped before every step's menus,
// closed at the end, no message loop meanwhile.
void BM_ExpandADayWithItsWaitFrame(benchmark::State& state) {
  ExpansionData& d = expansionData();
  const std::vector<TTenkaiStep> steps = TenkaiSteps(0, 0, 2);
  QWidget form;
  form.resize(640, 480);
  auto* wait = new TWait_DispFm(&form);
  wait->move(193, 184);
  bench::ShowPainted(form);
  int made = 0;
  for (auto _ : state) {
    wait->Disp_Open("しばらくお待ち下さい。", "展開中です。");
    // With three steps the arguments are 0, 10 * (3 + 1) = 40 and 10: ten menus for each step and
    // ten more on top.
    wait->Disp_Range(0, kTargets * (static_cast<int>(steps.size()) + 1), kTargets);
    // The callback is the one difference from the call in the benchmark above, which passes
    // nullptr, so the two times set side by side show what the frame costs.
    made = TenkaiRun(d.day, steps, d.targets, false, [&](const TTenkaiStep&) { wait->Disp_Step("", ""); });
    wait->Disp_Close();
  }
  if (made != 3 * kTargets) state.SkipWithError("not every menu made");
  state.counters["menus"] = made;
}
BENCHMARK(BM_ExpandADayWithItsWaitFrame)->Unit(benchmark::kMillisecond);

// The same thirty menus by hand: in one transaction each target's old menu
// goes (its lines, its row, its photo), the source's row and lines are
// copied under the target's name, and the photo is copied once per menu.
void BM_ExpandADayPeer(benchmark::State& state) {
  ExpansionData& d = expansionData();
  db::Database& dbase = d.f.db;
  const std::string folder = ImageFolderOfKind(1);
  const std::string master = q("KDay"), detail = q("KDays");
  // A target's old menu is found by day, meal and diet type; the meal's text is held in the
  // master's ShokuhinCode field. If several match, the lowest link is taken.
  const std::string find = "SELECT " + q(fn::KonLink) + ", " + q(fn::Memo2) + " FROM " + master + " WHERE " +
                           q(fn::SakuseiBi) + " = ? AND " + q(fn::ShokuhinCode) + " = ? AND " + q(fn::KonShubetsu) +
                           " = ? ORDER BY " + q(fn::KonLink) + " LIMIT 1";
  const std::string dropLines = "DELETE FROM " + detail + " WHERE " + q(fn::Link) + " = ?";
  const std::string dropHead = "DELETE FROM " + master + " WHERE " + q(fn::KonLink) + " = ?";
  // Parameters 1 to 4 are the meal, day, diet type and name, 5 the photo and 6 the source's link;
  // only the memo field is carried over from the source row.
  const std::string copyHead = "INSERT INTO " + master + " (" + q(fn::ShokuhinCode) + ", " + q(fn::SakuseiBi) + ", " +
                               q(fn::KonShubetsu) + ", " + q(fn::KonMei) + ", " + q(fn::Yobi3) + ", " + q(fn::Memo2) +
                               ", " + q(fn::KonMjMemo) + ") SELECT ?, ?, ?, ?, 0, ?, " + q(fn::KonMjMemo) + " FROM " +
                               master + " WHERE " + q(fn::KonLink) + " = ?";
  // Parameter 1 is the new menu's link and 2 the source's. The ORDER BY inserts the copied lines
  // in the source's own order.
  const std::string copyLines = "INSERT INTO " + detail + " (" + q(fn::Link) + ", " + q(fn::ShiyouRyou) + ", " +
                                q(fn::ShokuhinCode) + ", " + q(fn::MJNO) + ", " + q(fn::F1) + ") SELECT ?, " +
                                q(fn::ShiyouRyou) + ", " + q(fn::ShokuhinCode) + ", " + q(fn::MJNO) + ", " + q(fn::F1) +
                                " FROM " + detail + " WHERE " + q(fn::Link) + " = ? ORDER BY " + q(fn::TourokuBangou);
  int made = 0;
  long long serial = 0;
  for (auto _ : state) {
    made = 0;
    // Photo names of the replaced menus, kept until the commit: a deleted file cannot be rolled
    // back as the rows can.
    std::vector<std::string> gone;
    db::Transaction tx(dbase);
    for (int m = 0; m < 3; ++m) {
      std::string srcPhoto;
      {
        // Read once for each meal, since its ten copies share the same source photo.
        db::Query s(dbase, "SELECT " + q(fn::Memo2) + " FROM " + master + " WHERE " + q(fn::KonLink) + " = ?");
        s.bind(1, db::Value(d.source[m]));
        if (s.step()) srcPhoto = s.columnText(0);
      }
      for (const std::string& t : d.targets) {
        db::Query f(dbase, find);
        // The day is compared for equality, so floor drops any time of day to leave the bare date,
        // the same form that the insert below stores.
        f.bind(1, db::Value(std::floor(d.day))).bind(2, db::Value(std::string(kMeals[m]))).bind(3, db::Value(t));
        if (f.step()) {
          // Both columns are read before the reset, which gives up the current row; the reset in
          // turn ends the read on the master table before its row is deleted.
          const db::Value old = f.column(0);
          if (std::string p = f.columnText(1); !p.empty()) gone.push_back(p);
          f.reset();
          db::Query(dbase, dropLines).bind(1, old).run();
          db::Query(dbase, dropHead).bind(1, old).run();
        }
        std::string photo;
        if (!srcPhoto.empty()) {
          photo = "p" + std::to_string(++serial) + ".png";
          std::error_code ec;
          std::filesystem::copy_file(syspath::toSys(syspath::join(folder, srcPhoto)),
                                     syspath::toSys(syspath::join(folder, photo)), ec);
        }
        db::Query h(dbase, copyHead);
        h.bind(1, db::Value(std::string(kMeals[m]))).bind(2, db::Value(std::floor(d.day))).bind(3, db::Value(t));
        // Breakfast and supper have no photo, so they bind an empty value instead of a file name.
        h.bind(4, db::Value(std::string(kMeals[m]) + "," + t)).bind(5, photo.empty() ? db::Value() : db::Value(photo));
        h.bind(6, db::Value(d.source[m]));
        h.run();
        // Taken right after the head's insert: the line inserts that follow would change the last
        // row id.
        const long long link = dbase.lastInsertRowid();
        db::Query(dbase, copyLines).bind(1, db::Value(link)).bind(2, db::Value(d.source[m])).run();
        ++made;
      }
    }
    tx.commit();
    for (const std::string& p : gone) {
      std::error_code ec;
      std::filesystem::remove(syspath::toSys(syspath::join(folder, p)), ec);
    }
  }
  if (made != 3 * kTargets) state.SkipWithError("not every menu made");
  state.counters["menus"] = made;
}
BENCHMARK(BM_ExpandADayPeer)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the import store

// A collection of 100 modules of ten lines each, its blocks found.
struct ImportData {
  testtools::MenuDbFixture f;
  ImportData() {
    db::Transaction tx(f.db);
    for (int i = 0; i < 40; ++i) f.addFood("1" + std::to_string(1000 + i), "食品の名前がやや長いもの" + std::to_string(i));
    tx.commit();
    // The assignment drops whatever lines were there, so the collection starts at its header; the
    // blocks are appended behind it.
    transfer().TransferLines = {TransferHeaderLine("献立", 100, "名前=作者=2003/05/26=副=a@b=weekoff")};
    for (int k = 1; k <= 100; ++k) {
      TcKon menu;
      InitMenuRecord(menu);
      menu.KonName = "鯖の味噌煮" + std::to_string(k);
      menu.KonShubetsu = "主菜";
      menu.MakeDate = EncodeDate(2024, 6, 3);
      menu.Memo = "切る\r\n煮る\r\n盛る";
      std::vector<TZaiLineRec> lines(10);
      for (int i = 0; i < 10; ++i) {
        TZaiLineRec& z = lines[static_cast<std::size_t>(i)];
        z.Name = "食品の名前がやや長いもの" + std::to_string((k + i) % 40);
        z.Code = "1" + std::to_string(1000 + (k + i) % 40);
        z.Amount = 20 + i;
        z.MJNO = static_cast<std::int16_t>(i == 0 ? 301 : 200);
      }
      // Set by hand to agree with the size of the lines vector passed beside it.
      menu.LineCount = 10;
      TransferBlockLines(menu, lines, k, "", transfer().TransferLines);
    }
    std::vector<std::string> entries;
    // Called once the last block is appended, so that all hundred are there to be found; the list
    // it fills is not used further.
    TransferBlocksFind(entries);
  }
};

// Both store benchmarks call this before their loops, so building the collection is never timed.
ImportData& importData() {
  static ImportData d;
  return d;
}

// As the import's store command runs it: every block in one transaction.
void BM_ImportStore100Modules(benchmark::State& state) {
  importData();
  int stored = 0;
  for (auto _ : state) {
    stored = 0;
    // The caller owns the transaction here, so the hundred stores share one commit, as in the
    // peer.
    db::Transaction tx(KonDatabase());
    for (int i = 0; i < 100; ++i)
      if (TransferEntryStore(0, i, transfer().TransferLines, 0, 0, 0) != 0) ++stored;
    tx.commit();
  }
  if (stored != 100) state.SkipWithError("not every module stored");
  state.counters["modules"] = stored;
}
BENCHMARK(BM_ImportStore100Modules)->Unit(benchmark::kMillisecond);

// The same blocks read, and their rows written by two prepared statements in one transaction.
void BM_ImportStorePeer(benchmark::State& state) {
  ImportData& d = importData();
  db::Database& dbase = d.f.db;
  const std::string head = "INSERT INTO " + q("KMoj") + " (" + q(fn::ShokuhinCode) + ", " + q(fn::SakuseiBi) + ", " +
                           q(fn::KonShubetsu) + ", " + q(fn::KonMei) + ", " + q(fn::Memo) + ") VALUES (?, ?, ?, ?, ?)";
  const std::string line = "INSERT INTO " + q("KMojs") + " (" + q(fn::Link) + ", " + q(fn::ShiyouRyou) + ", " +
                           q(fn::ShokuhinCode) + ", " + q(fn::MJNO) + ", " + q(fn::F1) + ") VALUES (?, ?, ?, ?, ?)";
  // An empty text is bound as an empty value, not as a string of no characters.
  auto text = [](const std::string& s) { return s.empty() ? db::Value() : db::Value(s); };
  int stored = 0;
  // Nothing is deleted between iterations: each one adds 100 heads and 1,000 lines, so the tables
  // grow as the benchmark runs.
  for (auto _ : state) {
    stored = 0;
    db::Transaction tx(dbase);
    for (int i = 0; i < 100; ++i) {
      // The block is parsed inside the timed loop, so the peer too pays for reading the text and
      // not just for the inserts.
      const TKonMenu block = KonBlockRead(0, i, transfer().TransferLines);
      const TcKon& k = block.Head;
      db::Query h(dbase, head);
      h.bind(1, text(k.MealText.str())).bind(2, db::Value(k.MakeDate)).bind(3, text(k.KonShubetsu.str()));
      h.bind(4, text(k.KonName.str())).bind(5, text(k.Memo));
      h.run();
      // Kept before the lines go in, as their inserts move the last row id; all ten lines need the
      // head's.
      const long long link = dbase.lastInsertRowid();
      for (const TZaiLineRec& z : block.Lines) {
        db::Query l(dbase, line);
        l.bind(1, db::Value(link)).bind(2, db::Value(z.Amount)).bind(3, text(z.Code.str()));
        l.bind(4, db::Value(static_cast<int>(z.MJNO))).bind(5, text(z.F1.str()));
        l.run();
      }
      ++stored;
    }
    tx.commit();
  }
  state.counters["modules"] = stored;
}
BENCHMARK(BM_ImportStorePeer)->Unit(benchmark::kMillisecond);

}  // namespace

// The data sets are function statics, so they are built when a benchmark first asks for them and
// not before main runs.
int main(int argc, char** argv) { return bench::RunOffscreenBenchmarks(argc, argv); }
