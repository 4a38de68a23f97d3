#include "foundation/basic/Dialogs.h"
#include "foundation/text/QtSjis.h"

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

TEST(Dialogs, PresenterOfANamedFormComesBeforeTheKindsPresenter) {
  Dialogs::clearScript();
  Dialogs::setPresenter(Dialogs::Kind::Form, [](const Dialogs::Request&) {
    Dialogs::Answer a;
    a.code = Dialogs::Ok;
    a.text = "kind";
    return a;
  });
  Dialogs::setPresenter(Dialogs::Kind::Form, "TestF", [](const Dialogs::Request& r) {
    Dialogs::Answer a;
    a.code = Dialogs::Ok;
    a.text = std::any_cast<std::string>(r.args);
    return a;
  });
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Form;
  r.name = "TestF";
  r.args = std::string("named");
  EXPECT_EQ(Dialogs::ask(r).text, "named");
  r.name = "OtherF";
  EXPECT_EQ(Dialogs::ask(r).text, "kind");
  Dialogs::setPresenter(Dialogs::Kind::Form, nullptr);
  Dialogs::setPresenter(Dialogs::Kind::Form, "TestF", nullptr);
  EXPECT_EQ(Dialogs::ask(r).code, Dialogs::Cancel);
}
