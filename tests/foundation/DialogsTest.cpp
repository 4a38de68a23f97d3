#include "foundation/basic/Dialogs.h"
#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"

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

// Every single byte and every lead/trail pair, alone and amid other text,
// and bytes that are no character: the QString is the converter's.
TEST(QtSjis, EveryCharacterShowsAsTheConverterGivesIt) {
  auto converter = [](const std::string& s) {
    const std::string u8 = cp932::toUtf8(s);
    return QString::fromUtf8(u8.data(), static_cast<qsizetype>(u8.size()));
  };
  int differing = 0;
  auto check = [&](const std::string& s) {
    if (sj::toQ(s) != converter(s) && differing++ < 5) ADD_FAILURE() << "bytes " << QByteArray::fromStdString(s).toHex().toStdString();
  };
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    check(one);
    check("献立" + one + "ｶﾅ");
    for (int t = 0; t < 256 && b >= 0x80; ++t) {
      const std::string two = one + static_cast<char>(t);
      check(two);
      check("a" + two + "鮭の塩焼き");
    }
  }
  EXPECT_EQ(differing, 0);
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

namespace {
// A form whose argument is the form itself and whose answer is a number.
struct NumberForm {
  int shown = 0;
  int Result() const { return shown * 10; }
};
}  // namespace

// The typed result of a form entry: the presenter's when it gives one, else
// the form's own once its presenter has run it, else nothing (Result{}).
TEST(Dialogs, AFormEntrysResultIsThePresentersOrElseTheFormsOwn) {
  Dialogs::clearScript();
  Dialogs::FormEntry<NumberForm*, int> entry{"NumberF"};
  struct Case {
    const char* what;
    bool presenterAnswers;  // the presenter puts a result in its answer
    bool installed;
    int want;
  };
  const Case cases[] = {
      {"the presenter's result", true, true, 7},
      {"the form's own, after the presenter ran it", false, true, 30},
      {"no presenter: the form never ran", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.installed)
      entry.install([&c](const Dialogs::Request& r) {
        NumberForm* f = *Dialogs::FormEntry<NumberForm*, int>::argsOf(r);
        f->shown = 3;
        Dialogs::Answer a;
        a.code = Dialogs::Ok;
        if (c.presenterAnswers) a.result = 7;
        return a;
      });
    else
      entry.uninstall();
    NumberForm form;
    EXPECT_EQ(entry.resultOf(entry.ask({}, &form)), c.want);
  }
  entry.uninstall();
  // An answer of another entry, or one without a result, carries Result{}.
  EXPECT_EQ(entry.resultOf(Dialogs::Answer{}), 0);
}
