// A diet type's name is what its day menus and its child diet types hang on:
// a rename carries them after a question with the count, a delete takes the
// day menus with it or deletes nothing, and two diet types never share a
// name. Two diet types ("一般食", "軟菜食"), a few day menus of each.
#include "core/data/DM2Schema.h"
#include "core/data/DietTypeMenus.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/data/PbasicTable.h"
#include "tests/evaluation/MasterFixture.h"

namespace {

// Posts renames and deletes on the diet type table and checks what they do to the rows hanging on
// the name. The fixture writes day menus, their lines and one child diet type straight into the
// database. Each test then locates 軟菜食, edits or deletes it through TbShokuSh, and counts the rows
// left in ShokuSh, KDay and KDays. The answer to the question has to be set before the post or
// delete, which asks it on the way. A No comes back as ActionCancelled, while a refused name comes
// back as an exception whose text DbErrorText gives.
class DietTypeMenus : public testtools::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // Three day menus of 軟菜食 (the simple-menu record among them), one of 一般食, two lines each.
    const char* rows[][3] = {{"軟菜食", "朝", "45000"}, {"軟菜食", "昼", "45000"}, {"軟菜食", "簡易", "0"},
                             {"一般食", "朝", "45000"}};
    for (auto& r : rows) {
      db::Query m(dataModule().KD1, "INSERT INTO \"KDay\" (\"献立種別\", \"食品ｺ-ﾄﾞ\", \"作成日\", \"献立名\") VALUES (?, ?, ?, '献立')");
      m.bind(1, db::Value(std::string(r[0])));
      m.bind(2, db::Value(std::string(r[1])));
      m.bind(3, db::Value(std::stod(r[2])));
      m.run();
      // Read the rowid before the lines go in: their inserts run on the same connection and would
      // replace it. Both lines of a menu carry this number in Link.
      const long long link = dataModule().KD1.lastInsertRowid();
      for (int i = 0; i < 2; ++i) {
        db::Query l(dataModule().KD1, "INSERT INTO \"KDays\" (\"Link\", \"使用量\", \"食品ｺ-ﾄﾞ\") VALUES (?, 100, '01088')");
        l.bind(1, db::Value(link));
        l.run();
      }
    }
    db::Query child(dataModule().KD1, "INSERT INTO \"ShokuSh\" (\"食種名\", \"親食種\") VALUES ('軟菜食・減塩', '軟菜食')");
    child.run();
    // The child went in by SQL, behind the table object's back, so the table has to be read again
    // before a test locates or edits in it.
    dataModule().TbShokuSh.refresh();
  }
  int dayMenus(const char* kind) { return rowsWhere("KDay", "献立種別", db::Value(std::string(kind))); }
  // Returns void because ASSERT_TRUE needs that. A failed assertion leaves this helper only, not
  // the test that called it.
  void locate(const char* name) { ASSERT_TRUE(TableLocate(dataModule().TbShokuSh, fn::ShokuShMei, name)); }
};

}  // namespace

// The cases run on the same data, so No has to come first: it must leave all three menus under 軟菜食
// for the Yes case to move. After Yes the counts swap from 3 and 0 to 0 and 3, and the one child
// names NANSAI as its parent.
TEST_F(DietTypeMenus, ARenameCarriesTheDayMenusAndTheChildrenOnYesOnly) {
  struct Case {
    Dialogs::MsgAnswer answer;
    const char* question;
    int underOld, underNew, childrenOfNew;
  };
  // Counted before any edit and compared after each case, so a rename that touches menus of
  // another diet type shows up.
  const int general = dayMenus("一般食");
  const Case cases[] = {
      {Dialogs::No, "食種「軟菜食」の当日献立 3 件を、「NANSAI」に変更します。よろしいですか？", 3, 0, 0},
      {Dialogs::Yes, "食種「軟菜食」の当日献立 3 件を、「NANSAI」に変更します。よろしいですか？", 0, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer == Dialogs::Yes ? "yes" : "no");
    Dialogs::clearHistory();
    locate("軟菜食");
    dataModule().TbShokuSh.edit();
    dataModule().TbShokuSh.fieldByName(fn::ShokuShMei).setAsString("NANSAI");
    Dialogs::setNextAnswer(c.answer);
    try {
      dataModule().TbShokuSh.post();
    } catch (const ActionCancelled&) {
      // After No the row is still being edited with the new name in it; cancel drops that, so the
      // next case can locate 軟菜食 again.
      dataModule().TbShokuSh.cancel();
    }
    ASSERT_EQ(Dialogs::history().size(), 1u);
    EXPECT_EQ(Dialogs::history()[0].text, c.question);
    EXPECT_EQ(Dialogs::history()[0].type, Dialogs::MsgType::Confirmation);  // a question, with its icon
    EXPECT_EQ(dayMenus("軟菜食"), c.underOld);
    EXPECT_EQ(dayMenus("NANSAI"), c.underNew);
    // underNew is also the sign of which name must exist now: 0 means the old name was kept, 3
    // means the new one was stored. Either way exactly one row has it.
    EXPECT_EQ(rowsWhere("ShokuSh", "食種名", db::Value(std::string(c.underNew ? "NANSAI" : "軟菜食"))), 1);
    EXPECT_EQ(rowsWhere("ShokuSh", "親食種", db::Value(std::string("NANSAI"))), c.childrenOfNew);
    EXPECT_EQ(dayMenus("一般食"), general);
  }
}

TEST_F(DietTypeMenus, ADeleteTakesTheDayMenusWithItOrDeletesNothing) {
  struct Case {
    Dialogs::MsgAnswer answer;
    int dietTypesAfter, menusAfter, linesAfter;
  };
  const int dietTypes = rows("ShokuSh"), lines = rows("KDays"), general = dayMenus("一般食");
  // Yes takes one diet type, its 3 menus and their 3 × 2 = 6 lines. The child 軟菜食・減塩 stays, which
  // is why only 1 is taken off dietTypes. No must leave every count as it was, and it runs first
  // because Yes uses the data up.
  const Case cases[] = {{Dialogs::No, dietTypes, 3, lines}, {Dialogs::Yes, dietTypes - 1, 0, lines - 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer == Dialogs::Yes ? "yes" : "no");
    Dialogs::clearHistory();
    locate("軟菜食");
    Dialogs::setNextAnswer(c.answer);
    try {
      dataModule().TbShokuSh.deleteRecord();
    } catch (const ActionCancelled&) {
    }
    ASSERT_EQ(Dialogs::history().size(), 1u);
    EXPECT_EQ(Dialogs::history()[0].text, "食種「軟菜食」には当日献立が 3 件あります。当日献立も一緒に削除しますか？");
    EXPECT_EQ(Dialogs::history()[0].type, Dialogs::MsgType::Confirmation);  // a question, with its icon
    EXPECT_EQ(Dialogs::history()[0].buttons, Dialogs::BtnYes | Dialogs::BtnNo);
    EXPECT_EQ(rows("ShokuSh"), c.dietTypesAfter);
    EXPECT_EQ(dayMenus("軟菜食"), c.menusAfter);
    EXPECT_EQ(rows("KDays"), c.linesAfter);
    EXPECT_EQ(dayMenus("一般食"), general);
  }
}

TEST_F(DietTypeMenus, TwoDietTypesNeverShareAName) {
  locate("軟菜食");
  dataModule().TbShokuSh.edit();
  dataModule().TbShokuSh.fieldByName(fn::ShokuShMei).setAsString("一般食");
  try {
    dataModule().TbShokuSh.post();
    ADD_FAILURE() << "the rename to a name in use was posted";
  } catch (const std::exception& e) {
    EXPECT_EQ(DbErrorText(e), "この食種名は既に登録済みです。");
  }
  // The refused post leaves the edit open, so it is cancelled before the table is read or moved.
  dataModule().TbShokuSh.cancel();
  EXPECT_EQ(rowsWhere("ShokuSh", "食種名", db::Value(std::string("一般食"))), 1);
  EXPECT_EQ(dayMenus("軟菜食"), 3);

  // A copy is posted under a free name made from the original's.
  locate("軟菜食");
  // The copy becomes the current row, so the name read next is the copy's: 軟菜食 is taken, and a 2
  // is put after it.
  MasterDetailOp(dataModule().TbShokuSh, dataModule().TbShokuShS1, fn::ShokuShLink, fn::ShokuShLink, 3);
  EXPECT_EQ(dataModule().TbShokuSh.fieldByName(fn::ShokuShMei).asString(), "軟菜食2");
  EXPECT_EQ(rowsWhere("ShokuSh", "食種名", db::Value(std::string("軟菜食"))), 1);
}

TEST_F(DietTypeMenus, AnEmptiedNameIsRefusedBeforeTheQuestionAndStrandsNoDayMenu) {
  struct Case {
    const char* what;
    const char* typed;
  };
  // Blanks count as no name, the full-width one included, so a check for a zero-length string
  // alone would not pass these cases.
  const Case cases[] = {{"empty", ""}, {"blanks", "  "}, {"full-width blanks", "　"}};
  const int general = dayMenus("一般食");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dialogs::clearHistory();
    locate("軟菜食");
    dataModule().TbShokuSh.edit();
    dataModule().TbShokuSh.fieldByName(fn::ShokuShMei).setAsString(c.typed);
    Dialogs::setNextAnswer(Dialogs::Yes);  // were the question asked, it would be answered yes
    try {
      dataModule().TbShokuSh.post();
      ADD_FAILURE() << "an empty name was posted";
    } catch (const std::exception& e) {
      EXPECT_EQ(DbErrorText(e), "食種名を入力して下さい。");
    }
    dataModule().TbShokuSh.cancel();
    EXPECT_TRUE(Dialogs::history().empty());  // no question with the count
    EXPECT_EQ(dayMenus("軟菜食"), 3);
    // A rename that got through would have moved the three menus to an empty 献立種別, where no diet
    // type could reach them.
    EXPECT_EQ(rowsWhere("KDay", "献立種別", db::Value(std::string())), 0);
    EXPECT_EQ(rowsWhere("ShokuSh", "食種名", db::Value(std::string("軟菜食"))), 1);
    EXPECT_EQ(rowsWhere("ShokuSh", "親食種", db::Value(std::string("軟菜食"))), 1);
    EXPECT_EQ(dayMenus("一般食"), general);
  }
  // A new row is never posted without a name either.
  const int dietTypes = rows("ShokuSh");
  dataModule().TbShokuSh.append();
  try {
    dataModule().TbShokuSh.post();
    ADD_FAILURE() << "a new row without a name was posted";
  } catch (const std::exception& e) {
    EXPECT_EQ(DbErrorText(e), "食種名を入力して下さい。");
  }
  dataModule().TbShokuSh.cancel();
  EXPECT_EQ(rows("ShokuSh"), dietTypes);
}
