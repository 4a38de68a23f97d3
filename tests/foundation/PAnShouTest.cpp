#include "common/TestTools.h"
#include "foundation/basic/KeypadAsk.h"
#include "foundation/settings/AccessCode.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/controls/ManyBtn.h"
#include "foundation/dialogs/PAnShou.h"
#include "foundation/settings/PIni.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/QtSjis.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include "common/TitleRoom.h"
#include <gtest/gtest.h>

#include <functional>

namespace {

// Types one character of a key script: '\r' Enter, '\x1b' Escape, '\b' Backspace.
void typeKey(QWidget* w, char c) {
  switch (c) {
    case '\r': QTest::keyClick(w, Qt::Key_Return); break;
    case '\x1b': QTest::keyClick(w, Qt::Key_Escape); break;
    case '\b': QTest::keyClick(w, Qt::Key_Backspace); break;
    default: QTest::keyClick(w, c); break;
  }
}

// Where the keys go while a modal pad is up: the widget with the focus.
QWidget* keyTarget() {
  QWidget* w = QApplication::focusWidget();
  return w ? w : QApplication::activeModalWidget();
}

// Runs `user` once the modal keypad is up (polling, since the pad opens inside the call).
void whenKeypadShows(std::function<void(TPAnShouF&)> user) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, user] {
    auto* f = qobject_cast<TPAnShouF*>(QApplication::activeModalWidget());
    if (!f || !f->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    user(*f);
  });
  timer->start();
}

class Keypad : public ::testing::Test {
 protected:
  void SetUp() override {
    SetIniProgramName("Ortalin");
    Dialogs::clearScript();
    Dialogs::clearHistory();
  }
  void TearDown() override {
    Dialogs::setPresenter(Dialogs::Kind::Keypad, nullptr);
    SetIniProgramName("");
  }
  testtools::TempHome home;
};

}  // namespace

TEST_F(Keypad, FormHasItsPadButtonsAndFixedBorder) {
  TPAnShouF f;
  EXPECT_EQ(f.windowTitle(), QStringLiteral(u"整数電卓"));
  EXPECT_EQ(f.DenBtn->Cells(), 15);
  EXPECT_EQ(f.DenBtn->Cols(), 3);
  EXPECT_EQ(f.DenBtn->IsAutoCaption(), acAngou);
  EXPECT_EQ(f.DenBtn->CellCaption(1), "^");
  EXPECT_EQ(f.DenBtn->CellCaption(15), "=");
  EXPECT_EQ(f.Button00->text(), QStringLiteral("00"));
  EXPECT_EQ(f.Button000->text(), QStringLiteral("000"));
  EXPECT_EQ(f.RetBtn->text(), QStringLiteral("Ret"));
  EXPECT_FALSE(f.Edit1->testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_EQ(f.minimumSize(), f.maximumSize());  // fixed border

  f.LAbel1->setText(QStringLiteral(u"食数"));
  f.Edit1->setText(QStringLiteral("120"));
  f.show();
  QApplication::processEvents();
  ASSERT_TRUE(f.grab().save(QString::fromStdString(testtools::galleryDir()) + "/TPAnShouF.png"));
}

// The pad is wide enough for the window manager to show its whole title with
// the program's name after it ("整数電卓", never "整数… lin"), its pad, entry
// and buttons inside it and side by side as before.
TEST_F(Keypad, ThePadIsWideEnoughForItsWholeTitle) {
  testtools::ProgramDisplayName program;
  TPAnShouF f;
  f.show();
  QApplication::processEvents();
  EXPECT_GE(f.width(), testtools::titleRoomNeeded(f.windowTitle()));
  EXPECT_EQ(f.minimumSize(), f.maximumSize());
  for (QWidget* w : std::initializer_list<QWidget*>{f.LAbel1, f.Edit1, f.DenBtn, f.Button00, f.Button000, f.RetBtn}) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_TRUE(f.rect().contains(w->geometry()));
  }
  EXPECT_EQ(f.Edit1->x(), f.DenBtn->x());
  EXPECT_EQ(f.Button00->x(), f.DenBtn->x());
  EXPECT_EQ(f.RetBtn->geometry().right(), f.DenBtn->geometry().right());
  ASSERT_TRUE(f.grab().save(QString::fromStdString(testtools::galleryDir()) + "/TPAnShouF-titled.png"));
}

// Start text and a key script -> the text handed back and whether it counts as accepted.
TEST_F(Keypad, KeyPressesFollowThePadsRules) {
  struct Case {
    const char* start;
    const char* keys;
    const char* handedBack;
    bool accepted;
  };
  constexpr Case kCases[] = {
      {"", "12\r", "12", true},
      {"", "12=", "12", true},
      {"", "12^", "12", false},       // closed without "=": the text still comes back
      {"35", "7\r", "7", true},       // the first digit replaces the start text
      {"35", "-\r", "35-", true},     // "-" appends and starts the number
      {"35", "-2\r", "35-2", true},
      {"35", "\r", "35", true},
      {"0", "\r", "", true},          // a start text of "0" is emptied
      {"", "12\x1b" "3\r", "3", true},  // Escape clears and starts over
      {"", "12\b" "4\r", "4", true},    // so does Backspace
      {"", "12C5\r", "5", true},
      {"", "1a2.b3\r", "123", true},  // other keys do nothing
      {"", "-5\r", "-5", true},
  };
  for (const auto& c : kCases) {
    TPAnShouF f;
    f.Edit1->setText(QString::fromLatin1(c.start));
    userSettings().UseLevel = 3;
    f.show();
    EXPECT_EQ(userSettings().UseLevel, 0);  // the pad starts from level 0
    for (const char* k = c.keys; *k; ++k) typeKey(&f, *k);
    EXPECT_FALSE(f.isVisible()) << c.keys;
    EXPECT_EQ(f.result(), QDialog::Accepted) << c.keys;
    EXPECT_EQ(userSettings().KeypadText, c.handedBack) << c.start << " + " << c.keys;
    EXPECT_EQ(f.Accepted(), c.accepted) << c.keys;
  }
}

TEST_F(Keypad, ClicksOnThePadAndTheButtons) {
  TPAnShouF f;
  f.show();
  auto clickCell = [&](int cell, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseClick(f.DenBtn, b, {}, f.DenBtn->CellRect(cell).center());
  };
  clickCell(4);  // "7"
  EXPECT_EQ(f.Edit1->text(), QStringLiteral("7"));
  QTest::mouseClick(f.Button00, Qt::LeftButton);
  QTest::mouseClick(f.Button000, Qt::LeftButton);
  clickCell(10);  // "1"
  clickCell(2);   // an empty cell: nothing
  clickCell(14);  // the other empty cell
  EXPECT_EQ(f.Edit1->text(), QStringLiteral("7000001"));
  clickCell(3);  // "C"
  EXPECT_EQ(f.Edit1->text(), QString());
  EXPECT_FALSE(f.Typing());
  clickCell(13);  // "0"
  clickCell(9);   // "6"
  EXPECT_TRUE(f.isVisible());
  clickCell(8, Qt::RightButton);  // a right click on any key is "="
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(f.Accepted());
  EXPECT_EQ(userSettings().KeypadText, "06");

  TPAnShouF g;
  g.show();
  QTest::mouseClick(g.DenBtn, Qt::LeftButton, {}, g.DenBtn->CellRect(12).center());  // "3"
  QTest::mouseClick(g.RetBtn, Qt::LeftButton);
  EXPECT_TRUE(g.Accepted());
  EXPECT_EQ(userSettings().KeypadText, "3");

  TPAnShouF h;
  h.show();
  QTest::mouseClick(h.DenBtn, Qt::LeftButton, {}, h.DenBtn->CellRect(5).center());   // "8"
  QTest::mouseClick(h.DenBtn, Qt::LeftButton, {}, h.DenBtn->CellRect(1).center());   // "^"
  EXPECT_FALSE(h.isVisible());
  EXPECT_FALSE(h.Accepted());
  EXPECT_EQ(userSettings().KeypadText, "8");
}

TEST_F(Keypad, ClosingTheWindowHandsBackTheEntry) {
  TPAnShouF f;
  f.show();
  typeKey(&f, '4');
  f.close();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_FALSE(f.Accepted());
  EXPECT_EQ(userSettings().KeypadText, "4");
}

// The real pad behind the dialog service: a code typed key by key opens the level.
TEST_F(Keypad, AccessCheckThroughTheInstalledPad) {
  InstallKeypadPresenter();
  userSettings().UsrToroku.uLv1 = AccessCodeHash("11");
  userSettings().UsrToroku.uLv3 = AccessCodeHash("303");
  QString label, shown;
  whenKeypadShows([&](TPAnShouF& f) {
    label = f.LAbel1->text();
    for (char k : std::string("303")) typeKey(keyTarget(), k);
    shown = f.Edit1->displayText();
    typeKey(keyTarget(), '\r');
  });
  EXPECT_TRUE(CheckUseLevel(3));
  EXPECT_EQ(userSettings().UseLevel, 3);
  EXPECT_EQ(label, QStringLiteral("Use Level"));
  EXPECT_EQ(shown, QStringLiteral("***"));  // the code is never shown

  whenKeypadShows([&](TPAnShouF& f) {
    for (char k : std::string("11")) typeKey(&f, k);
    typeKey(&f, '\r');
  });
  EXPECT_TRUE(CheckUseLevel(2));
  EXPECT_FALSE(Dialogs::history().empty());
}

TEST_F(Keypad, NumberEntryNearTheMouse) {
  InstallKeypadPresenter();
  QString label, start, shown;
  QPoint at;
  whenKeypadShows([&](TPAnShouF& f) {
    label = f.LAbel1->text();
    start = f.Edit1->text();
    at = f.pos();
    typeKey(keyTarget(), '^');  // closed without accepting
  });
  std::string text = "120";
  EXPECT_FALSE(KeypadInput("食数", text, 1));
  EXPECT_EQ(text, "120");
  EXPECT_EQ(label, QStringLiteral(u"食数"));
  EXPECT_EQ(start, QStringLiteral("120"));
  const Dialogs::Request& r = Dialogs::history().back();
  EXPECT_EQ(at, QPoint(r.x, r.y));

  whenKeypadShows([&](TPAnShouF& f) {
    start = f.Edit1->text();
    for (char k : std::string("150\r")) typeKey(keyTarget(), k);
    shown = f.Edit1->displayText();
  });
  EXPECT_TRUE(KeypadInput("食数", text, 0));
  EXPECT_EQ(start, QString());
  EXPECT_EQ(shown, QStringLiteral("150"));  // a plain number pad shows what is typed
  EXPECT_EQ(text, "150");
}

// A Japanese keyboard in full-width mode types "３５" and "－": the pad reads
// them as the half-width keys.
TEST_F(Keypad, FullWidthKeysAreReadAsTheirHalfWidthForms) {
  struct Case {
    const char* typed;  // CP932, one key a character
    const char* handedBack;
  };
  const Case cases[] = {{"３５", "35"}, {"－２", "-2"}, {"１ａ２", "12"}};
  for (const Case& c : cases) {
    TPAnShouF f;
    f.show();
    const QString keys = sj::toQ(c.typed);
    for (QChar k : keys) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(k));
      QApplication::sendEvent(&f, &press);
    }
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_EQ(userSettings().KeypadText, c.handedBack) << c.typed;
  }
}
