#include "foundation/Dialogs.h"
#include "foundation/QtSjis.h"

#include <gtest/gtest.h>

TEST(Dialogs, ScriptedAnswersComeInOrderThenCancel) {
  Dialogs::clearScript();
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::Yes);
  Dialogs::setNextText("ﾃｽﾄ");
  Dialogs::Request r;
  r.buttons = Dialogs::BtnYes | Dialogs::BtnNo;
  EXPECT_EQ(Dialogs::ask(r).code, Dialogs::Yes);
  EXPECT_EQ(Dialogs::ask(r).text, "ﾃｽﾄ");
  EXPECT_EQ(Dialogs::ask(r).code, Dialogs::No);  // nobody there: the negative answer
  EXPECT_EQ(Dialogs::history().size(), 3u);
}

TEST(QtSjis, RoundTripsThroughQString) {
  const std::string s = "献立Ortalin ～ ｶﾅ";
  EXPECT_EQ(sj::toQ(s), QStringLiteral(u"献立Ortalin ～ ｶﾅ"));
  EXPECT_EQ(sj::fromQ(sj::toQ(s)), s);
}

TEST(Dialogs, AFormThatBringsItsOwnShowRunsItUnlessAnswered) {
  Dialogs::clearScript();
  int shown = 0;
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Form;
  r.name = "TTestF";
  r.show = [&] { ++shown; return int(Dialogs::Ok); };
  EXPECT_EQ(Dialogs::ask(r).code, Dialogs::Ok);
  EXPECT_EQ(shown, 1);
  Dialogs::setNextAnswer(Dialogs::Cancel);  // a scripted answer stands for the user
  EXPECT_EQ(Dialogs::ask(r).code, Dialogs::Cancel);
  EXPECT_EQ(shown, 1);
}
