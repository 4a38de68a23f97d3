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
