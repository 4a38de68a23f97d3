// A data folder of the masters made in a temporary home with its settings
// folder: the start rows (one basic-information row, the diet type "一般食"),
// a second diet type "軟菜食" and the reference rows of the requirement cases;
// the data module lives for the test. The clock stands on 2024-05-29.
#pragma once
#include "common/KdFixture.h"
#include "common/TestTools.h"
#include "core/data/DM2.h"
#include "core/data/DM2Fields.h"
#include "core/data/DataFolders.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/Pdate.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/Screen.h"
#include "platform/db/AliasRegistry.h"
#include "tests/evaluation/RequirementFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testtools {

class MasterFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::clearScript();
    Dialogs::clearHistory();
    seams::uninstallAll();
    sysclock::setFixed(EncodeDate(2024, 5, 29) + 0.5);
    const std::string folder = home.path() + "/kdata/food";
    MakeKdFolder(folder);
    {
      db::Database d(folder + "/" + kd::DataFileName, {false, 5000});
      db::Query q(d, "INSERT INTO \"ShokuSh\" (\"食種名\", \"年齢\", \"性別\", \"予備2\") VALUES (?, 30, 2, 2)");
      q.bind(1, db::Value(std::string("軟菜食")));
      q.run();
      RefRowsInsert(d);
    }
    dataFolder().DataAliasName = "food";
    dataFolder().DataDir = cp932::fromUtf8(folder);
    db::AliasRegistry().add("food", dataFolder().DataDir);
    module = std::make_unique<TDM2>();
  }
  void TearDown() override {
    module.reset();
    seams::uninstallAll();
    Dialogs::clearScript();
    Dialogs::clearPresenters();
    sysclock::clearFixed();
  }
  // The rows of a table whose field is v.
  int rowsWhere(const char* table, const char* field, const db::Value& v) {
    db::Query q(dataModule().KD1, std::string("SELECT count(*) FROM \"") + table + "\" WHERE \"" + field + "\" = ?");
    q.bind(1, v);
    q.step();
    return static_cast<int>(q.columnInt(0));
  }
  int rows(const char* table) {
    db::Query q(dataModule().KD1, std::string("SELECT count(*) FROM \"") + table + "\"");
    q.step();
    return static_cast<int>(q.columnInt(0));
  }
  std::string field(const char* name) { return dataModule().TbShokuSh.fieldByName(name).asString(); }

  TempUserHome home;
  TempHome settings;
  std::unique_ptr<TDM2> module;
};

}  // namespace testtools
