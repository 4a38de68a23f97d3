#include "tests/common/ModalHelper.h"
#include "foundation/dialogs/ControlDialogs.h"
#include "foundation/controls/CtrlsEx.h"
#include "foundation/controls/CuteBtn.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/controls/ManyBtn.h"
#include "foundation/dialogs/PKyuCalc.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using testtools::onModal;

namespace {

// Keys of a case: characters are typed; "\n" is the Enter key, "\x1b" Escape,
// "<" Backspace, "~" Delete; "#x" clicks the pad cell captioned x; "r" right-
// clicks the pad; "K", "N" and "A" click the OK, "Enter" and abort buttons.
void press(TPKyuCalcF& f, const char*& k) {
  QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
  auto padCell = [&](char caption) {
    for (int i = 1; i <= f.DenBtn->Cells(); ++i)
      if (f.DenBtn->CellCaption(i) == std::string(1, caption)) return f.DenBtn->CellRect(i).center();
    ADD_FAILURE() << "no pad cell " << caption;
    return QPoint();
  };
  switch (*k) {
    case '\n': QTest::keyClick(focus, Qt::Key_Return); break;
    case '\x1b': QTest::keyClick(focus, Qt::Key_Escape); break;
    case '<': QTest::keyClick(focus, Qt::Key_Backspace); break;
    case '~': QTest::keyClick(focus, Qt::Key_Delete); break;
    case 'K': QTest::mouseClick(f.OkBtn, Qt::LeftButton); break;
    case 'N': QTest::mouseClick(f.EnterBtn, Qt::LeftButton); break;
    case 'A': QTest::mouseClick(f.AbortBtn, Qt::LeftButton); break;
    case 'r': QTest::mouseClick(f.DenBtn, Qt::RightButton, {}, padCell('7')); break;
    case '#':
      ++k;
      QTest::mouseClick(f.DenBtn, Qt::LeftButton, {}, padCell(*k));
      break;
    default: QTest::keyClick(focus, *k); break;
  }
}

// The calculator run over initial, with type doing the keys while it is up
// (abort after, if it is still open): its answer, and the last box it showed
// ("" none).
struct TCalcRun {
  std::optional<std::string> got;
  std::string told;
};
TCalcRun runCalc(const char* initial, const std::function<void(TPKyuCalcF&)>& type) {
  Dialogs::clearHistory();
  onModal([&](QWidget* d) {
    auto& f = static_cast<TPKyuCalcF&>(*d);
    if (f.MegerSetBtn->isChecked()) QTest::mouseClick(f.MegerSetBtn, Qt::LeftButton);
    type(f);
    if (f.isVisible()) QTest::mouseClick(f.AbortBtn, Qt::LeftButton);
  });
  TCalcRun r{ShowKyuCalc("使用量", initial, 1), {}};
  for (const auto& h : Dialogs::history())
    if (h.name != "PKyuCalcF") r.told = h.text;
  return r;
}

struct Case {
  const char* initial;
  int measure;  // -1: measure panel off; else the measure item, with `persons`
  int persons;
  const char* keys;
  const char* display;  // shown when the keys are through (the test then aborts), or null when they closed it
  double result;        // the number of the text ShowKyuCalc hands back (the initial text's when none)
  bool ok;              // whether it hands back a text
};

}  // namespace

TEST(KyuCalc, KeySequences) {
  Dialogs::clearScript();
  InstallControlDialogs();
  const Case cases[] = {
      {"", -1, 0, "12+3=", "15", 0, false},
      {"", -1, 0, "12+3=*2=", "30", 0, false},
      {"", -1, 0, "12+3=*2=\n", nullptr, 30, true},
      {"", -1, 0, "007", "7", 0, false},
      {"", -1, 0, "5++", "5", 0, false},  // not 10: the second "+" only replaces the first
      {"", -1, 0, "5+-3=\n", nullptr, 2, true},
      {"", -1, 0, "5*+3=\n", nullptr, 8, true},
      {"", -1, 0, "5+=\n", nullptr, 5, true},
      {"", -1, 0, "5+0=\n", nullptr, 5, true},
      {"", -1, 0, "1.5*2=K", nullptr, 3, true},
      {"", -1, 0, "0.1+0.2=", "0.3", 0, false},
      {"", -1, 0, "100-250=N", nullptr, 0, false},  // an amount is zero or more
      {"80", -1, 0, "0-5=\n", nullptr, 80, false},
      {"80", -1, 0, "5-5=\n", nullptr, 0, true},
      {"3", -1, 0, "8/0=", "0では割れません", 3, false},
      {"3", -1, 0, "8/0=\n", nullptr, 3, false},
      {"3", -1, 0, "8/0=5+1=\n", nullptr, 6, true},
      {"250", -1, 0, "C\n", nullptr, 250, false},
      {"250", -1, 0, "\n", nullptr, 250, true},
      {"250", -1, 0, "<<<\n", nullptr, 250, false},
      {"", -1, 0, "123<", "12", 0, false},
      {"", -1, 0, "123~~", "1", 0, false},
      {"10", -1, 0, "99^", nullptr, 10, false},
      {"10", -1, 0, "99O", nullptr, 10, false},
      {"10", -1, 0, "99A", nullptr, 10, false},
      {"1,200", -1, 0, "A", nullptr, 1200, false},
      {"", -1, 0, "12\x1b", "12", 0, false},
      {"", -1, 0, "12\x1b\n", nullptr, 12, true},
      {"", -1, 0, "12Eo", "12", 0, false},
      {"", -1, 0, "#7#+#3#=", "10", 0, false},
      {"", -1, 0, "#9#R", nullptr, 9, true},
      {"", -1, 0, "#4#2r", nullptr, 42, true},
      {"", 1, 4, "2\n", nullptr, 100, true},
      {"", 2, 3, "3\n", nullptr, 15, true},
      {"", 0, 3, "10\n", nullptr, 3.33, true},  // "%6.2f" of 10 / 3
      {"", 1, 4, "0\n", nullptr, 0, true},
      {"", 1, 4, "C\n", nullptr, 0, false},
  };
  for (const Case& c : cases) {
    QString shownAtEnd, displayAtStart;
    bool closedByKeys = false;
    onModal([&](QWidget* d) {
      auto& f = static_cast<TPKyuCalcF&>(*d);
      displayAtStart = f.Edit1->text();
      EXPECT_FALSE(f.MegerSetBtn->isHidden());
      if (f.MegerSetBtn->isChecked() != (c.measure >= 0)) QTest::mouseClick(f.MegerSetBtn, Qt::LeftButton);
      EXPECT_EQ(userSettings().CalcMeasureOn, c.measure >= 0);
      EXPECT_EQ(!f.MegerPanel->isHidden(), c.measure >= 0);
      if (c.measure >= 0) {
        f.MegerRadio->button(c.measure)->click();
        f.NinzuEdit->setValue(c.persons);
      }
      for (const char* k = c.keys; *k; ++k) {
        ASSERT_TRUE(f.isVisible()) << "closed before the end of " << c.keys;
        press(f, k);
      }
      closedByKeys = !f.isVisible();
      if (!closedByKeys) {
        shownAtEnd = f.Edit1->text();
        QTest::mouseClick(f.AbortBtn, Qt::LeftButton);
      }
    });
    const std::optional<std::string> got = ShowKyuCalc("使用量", c.initial, 1);
    EXPECT_EQ(displayAtStart, sj::toQ(c.initial)) << c.keys;
    EXPECT_EQ(closedByKeys, c.display == nullptr) << c.keys;
    if (c.display) {
      EXPECT_EQ(shownAtEnd, sj::toQ(c.display)) << c.keys;
    }
    EXPECT_NEAR(LooseToDouble(got ? *got : std::string(c.initial)), c.result, 1e-9) << c.keys;
    EXPECT_EQ(got.has_value(), c.ok) << c.keys;
  }
}

TEST(KyuCalc, PadUsesTheCalculatorCaptionSet) {
  TPKyuCalcF& f = PKyuCalcF();
  EXPECT_EQ(f.DenBtn->Cells(), 20);
  EXPECT_EQ(f.DenBtn->Cols(), 4);
  EXPECT_EQ(f.DenBtn->IsAutoCaption(), acCalcSho);
  EXPECT_EQ(f.windowTitle(), QStringLiteral(u"厨房電卓"));
  EXPECT_EQ(f.Edit1->Alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(f.NinzuEdit->minimum(), 1);
  EXPECT_EQ(f.NinzuEdit->maximum(), 100);
}

TEST(KyuCalc, ModeAndInitialTextSetTheMeasurePanel) {
  InstallControlDialogs();
  PKyuCalcF();  // made at start-up, which switches the panel off
  userSettings().CalcMeasureOn = true;
  bool buttonShown = true, panelShown = true;
  QString title;
  auto look = [&](QWidget* d) {
    auto& f = static_cast<TPKyuCalcF&>(*d);
    buttonShown = !f.MegerSetBtn->isHidden();
    panelShown = !f.MegerPanel->isHidden();
    title = f.DentakuTaitle->text();
    QTest::mouseClick(f.AbortBtn, Qt::LeftButton);
  };
  onModal(look);
  ShowKyuCalc("ご飯の量", "", 1);  // no initial text: the panel stays as it was
  EXPECT_TRUE(buttonShown);
  EXPECT_TRUE(panelShown);
  EXPECT_EQ(title, QStringLiteral(u"ご飯の量"));
  onModal(look);
  ShowKyuCalc("ご飯の量", "150", 1);  // an amount to change: the panel goes off
  EXPECT_TRUE(buttonShown);
  EXPECT_FALSE(panelShown);
  EXPECT_FALSE(userSettings().CalcMeasureOn);
  onModal(look);
  ShowKyuCalc("", "", 0);
  EXPECT_FALSE(buttonShown);
  EXPECT_FALSE(panelShown);
}

TEST(KyuCalc, ScriptedAnswers) {
  Dialogs::clearScript();
  Dialogs::setNextText("120");
  EXPECT_EQ(ShowKyuCalc("量", "80", 1), std::optional<std::string>("120"));
  EXPECT_EQ(Dialogs::history().back().name, "PKyuCalcF");
  Dialogs::setNextText("");  // accepted, but nothing on the display
  EXPECT_EQ(ShowKyuCalc("量", "80", 1), std::nullopt);
  Dialogs::setNextAnswer(Dialogs::Cancel);
  EXPECT_EQ(ShowKyuCalc("量", "80", 1), std::nullopt);
  Dialogs::setNextText("-5");  // no amount
  EXPECT_EQ(ShowKyuCalc("量", "80", 1), std::nullopt);
}

// What a Japanese keyboard types in full-width mode is read as the half-width key.
TEST(KyuCalc, FullWidthKeysAreReadAsTheirHalfWidthForms) {
  Dialogs::clearScript();
  InstallControlDialogs();
  struct Case {
    const char* initial;
    const char* keys;  // CP932 characters, each one key; "\n" the Enter key
    double result;
    bool ok;
    const char* told;  // the box shown, or ""
  };
  const Case cases[] = {
      {"", "２０\n", 20, true, ""},
      {"", "５２．５\n", 52.5, true, ""},
      {"", "１２＋３＝\n", 15, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const TCalcRun run = runCalc(c.initial, [&](TPKyuCalcF& f) {
      for (QChar k : sj::toQ(c.keys)) {
        if (!f.isVisible()) break;
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
        if (k == QLatin1Char('\n')) {
          QTest::keyClick(focus, Qt::Key_Return);
          continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(k));
        QApplication::sendEvent(focus, &press);
      }
    });
    EXPECT_NEAR(LooseToDouble(run.got ? *run.got : std::string(c.initial)), c.result, 1e-9);
    EXPECT_EQ(run.got.has_value(), c.ok);
    EXPECT_EQ(run.told, c.told);
  }
}

// An amount takes no minus: a minus typed before the number is not dropped
// (the pending operator is applied when Enter takes the display), and a
// result below 0 is told in Japanese; the caller keeps its value.
TEST(KyuCalc, AMinusIsAppliedAndAResultBelowZeroIsTold) {
  Dialogs::clearScript();
  InstallControlDialogs();
  const std::string told = "マイナスの値は入力できません。0 以上の数値で入力して下さい。";
  struct Case {
    const char* initial;
    const char* keys;  // "\n" the Enter key, "N" the "Enter" button
    double result;
    bool ok;
    std::string told;  // the box shown, or ""
  };
  const Case cases[] = {
      {"", "-20\n", 0, false, told},
      {"35", "-20\n", 15, true, ""},  // the shown 35 minus 20
      {"", "100-250=\n", 0, false, told},
      {"", "100-250=N", 0, false, told},
      {"80", "0-5=\n", 80, false, told},
      {"", "5-\n", 5, true, ""},
      {"", "12+3\n", 15, true, ""},
      {"", "20\n", 20, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const TCalcRun run = runCalc(c.initial, [&](TPKyuCalcF& f) {
      for (const char* k = c.keys; *k && f.isVisible(); ++k) press(f, k);
    });
    EXPECT_NEAR(LooseToDouble(run.got ? *run.got : std::string(c.initial)), c.result, 1e-9);
    EXPECT_EQ(run.got.has_value(), c.ok);
    EXPECT_EQ(run.told, c.told);
  }
}
