// The road harness's own hands and storage, tried on small fakes before the
// roads lean on them: an item found by its exact caption, a miss told as a
// failure, a menu stored before the start found in the data file.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/boxes/KGraphics.h"
#include "platform/db/Database.h"
#include "tests/common/ProgramRun.h"

namespace {

using testtools::ProgramRun;

TEST(RoadHarness, AnItemIsClickedByItsCaptionSpacesAndAll) {
  TKBoxMenu m;
  m.setItems({"献立  作成", "ﾏｽﾀ- 管理", "終     了"});
  m.setGeometry(0, 0, 220, 120);
  m.show();
  std::vector<int> clicked;
  QObject::connect(&m, &TKBoxMenu::OnClick, [&] { clicked.push_back(m.MenuN()); });
  EXPECT_TRUE(testtools::clickItem(&m, "終     了"));
  EXPECT_TRUE(testtools::clickItem(&m, "献立  作成"));
  bool found = true;
  EXPECT_NONFATAL_FAILURE(found = testtools::clickItem(&m, "献立 作成"), "has no item");
  EXPECT_FALSE(found);
  EXPECT_EQ(clicked, (std::vector<int>{2, 0})) << "a miss clicks nothing";
}

TEST(RoadHarness, AModuleStoredBeforeTheStartLiesInTheDataFileWithItsLines) {
  ProgramRun run;
  const int link =
      run.storeModule("肉じゃが", {{"煮物", {{"たまねぎ", 40, "06153"}}}, {"", {{"食塩", 1.5, "17012"}}}});
  ASSERT_GT(link, 0);
  db::Database d(run.dataFile(), {false, 5000});
  db::Query heads(d, "SELECT \"献立名\", \"献立種別\" FROM \"KMoj\" WHERE \"献立Link\" = ?");
  heads.bind(1, link);
  ASSERT_TRUE(heads.step());
  EXPECT_EQ(heads.columnText(0), "肉じゃが");
  EXPECT_EQ(heads.columnText(1), "主菜");
  db::Query lines(d, "SELECT \"食品ｺ-ﾄﾞ\" FROM \"KMojs\" WHERE \"Link\" = ? AND \"食品ｺ-ﾄﾞ\" <> '' ORDER BY rowid");
  lines.bind(1, link);
  std::vector<std::string> codes;
  while (lines.step()) codes.push_back(lines.columnText(0));
  EXPECT_EQ(codes, (std::vector<std::string>{"06153", "17012"}));
}

TEST(RoadHarness, WhatARunCannotDoIsToldAsAFailure) {
  ProgramRun run(ProgramRun::Fixture::None);
  EXPECT_TRUE(run.dataDir().empty());
  int link = -1;
  EXPECT_NONFATAL_FAILURE(link = run.storeModule("肉じゃが", {}), "without a data folder");
  EXPECT_EQ(link, 0);
  EXPECT_NONFATAL_FAILURE(run.open("献立  作成", "週間献立表"), "no main menu up");
}

}  // namespace
