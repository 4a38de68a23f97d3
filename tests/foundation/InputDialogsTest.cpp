/*
 * Drives the combo and edit input dialogs the way a user would and checks what their callers get
 * back. Input blocks until its dialog is done, so a test first hands onModal a callback, which
 * then works on the open dialog from inside that call. Values read in the callback are compared
 * after Input returns. Besides normal answers, the tests cover cancelling, closing, a nested call,
 * the loss of the owner during an input, and scripted answers that need no callback.
 */
#include "tests/common/ModalHelper.h"
#include "foundation/dialogs/ControlDialogs.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/dialogs/InputCBoxDlg.h"
#include "foundation/dialogs/InputDialog.h"
#include "foundation/text/QtSjis.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using testtools::child;
using testtools::onModal;

namespace {

// Clearing the script keeps an answer left by an earlier test from being used in place of the open
// dialog. The owner is held by pointer so that a test can destroy it while an input is open.
class InputDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::clearScript();
    InstallControlDialogs();
    owner = std::make_unique<QWidget>();
    owner->show();
  }
  std::unique_ptr<QWidget> owner;
};

void click(QWidget* dialog, const char* button) { QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton); }

// Types over the whole text of the focused box.
void typeOver(QLineEdit* e, const QString& text) {
  // With the whole text selected, the first key typed replaces it instead of adding to it.
  e->selectAll();
  QTest::keyClicks(e, text);
}

}  // namespace

TEST_F(InputDialogs, ComboInputAnswersTheTextOrNothing) {
  // An empty default shows the first item, 主食, and OK returns it. Cancelling or closing gives an
  // empty result, the same as clearing the box and pressing OK.
  struct Case {
    const char* deflt;
    const char* typed;   // typed over the text, or null
    const char* action;  // "OkBtn", "Enter", "AbortBtn", "ClearBtn+OkBtn", "Close"
    const char* shownAtStart;
    const char* result;
  };
  const Case cases[] = {
      {"", nullptr, "OkBtn", "主食", "主食"},
      {"汁物", nullptr, "OkBtn", "汁物", "汁物"},
      {"", "abc", "Enter", "主食", "abc"},
      {"", "abc", "OkBtn", "主食", "abc"},
      {"汁物", nullptr, "AbortBtn", "汁物", ""},
      {"汁物", nullptr, "ClearBtn+OkBtn", "汁物", ""},
      {"汁物", nullptr, "Close", "汁物", ""},
  };
  // One dialog serves all the cases, so text left over from one would show up in the next.
  TInputCBoxDlg dlg(owner.get());
  for (const Case& c : cases) {
    QString shown, caption, prompt;
    onModal([&](QWidget* d) {
      auto* combo = child<QComboBox>(d, "ComboBox1");
      shown = combo->currentText();
      caption = d->windowTitle();
      prompt = child<QLabel>(d, "Label1")->text();
      if (c.typed) typeOver(combo->lineEdit(), QString::fromLatin1(c.typed));
      const std::string a = c.action;
      if (a == "Enter") QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
      else if (a == "Close") d->close();
      else if (a == "ClearBtn+OkBtn") {
        click(d, "ClearBtn");
        EXPECT_TRUE(combo->currentText().isEmpty());
        click(d, "OkBtn");
      } else click(d, c.action);
    });
    // Starts with a value no case expects, which proves that Input overwrites the result even when
    // the user cancels.
    std::string result = "前の値";
    dlg.Input(0, 0, "料理区分", "区分を入力してください", c.deflt, {"主食", "主菜", "副菜"}, result);
    EXPECT_EQ(result, c.result) << c.action << " " << c.deflt;
    EXPECT_EQ(shown, sj::toQ(c.shownAtStart));
    EXPECT_EQ(caption, QStringLiteral(u"料理区分"));
    EXPECT_EQ(prompt, QStringLiteral(u"区分を入力してください"));
    // The form outlives the input: it ends finished and hidden, ready for the next case.
    EXPECT_TRUE(dlg.Form()->Finished());
    EXPECT_FALSE(dlg.Form()->isVisible());
  }
}

TEST_F(InputDialogs, ComboInputMovesToTheGivenCorner) {
  TInputCBoxDlg dlg(owner.get());
  const QPoint home = InputFormHome();
  EXPECT_EQ(dlg.Form()->pos(), home);
  QPoint at;
  onModal([&](QWidget* d) {
    at = d->pos();
    click(d, "OkBtn");
  });
  std::string result;
  dlg.Input(120, 0, "", "", "x", {}, result);
  // A coordinate of 0 keeps the home position on that axis: (120, 0) moves the form to x = 120 and
  // leaves y at home.
  EXPECT_EQ(at, QPoint(120, home.y()));
}

TEST_F(InputDialogs, NestedInputReturnsNothingAndTheOuterOneGoesOn) {
  TInputCBoxDlg dlg(owner.get());
  std::string inner = "前の値";
  onModal([&](QWidget* d) {
    // Something running while the input is open asks the same component again.
    dlg.Input(0, 0, "", "", "既定値", {}, inner);
    typeOver(child<QComboBox>(d, "ComboBox1")->lineEdit(), QStringLiteral("outer"));
    click(d, "OkBtn");
  });
  std::string outer;
  dlg.Input(0, 0, "", "", "", {}, outer);
  EXPECT_EQ(inner, "");
  EXPECT_EQ(outer, "outer");
}

TEST_F(InputDialogs, OwnerFreedWhileTheInputIsOpen) {
  // Made with new because the owner deletes it; a local object would be destroyed a second time at
  // the end of the test.
  auto* dlg = new TInputCBoxDlg(owner.get());
  QPointer<TInputCBoxF> form = dlg->Form();
  onModal([&](QWidget*) { owner.reset(); });
  std::string result = "前の値";
  dlg->Input(0, 0, "", "", "既定値", {"a"}, result);
  // Input has to return after its own object is gone, with the caller's string emptied and not
  // left at the old value.
  EXPECT_EQ(result, "");
  EXPECT_TRUE(form.isNull());

  // The first owner was destroyed in the callback, so the edit dialog needs a new one.
  owner = std::make_unique<QWidget>();
  auto* edit = new TInputDialog(owner.get());
  onModal([&](QWidget*) { owner.reset(); });
  std::string reading = "x", text = "前の値";
  edit->Input(0, 0, "", "", "既定値", reading, text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(reading, "");
}

TEST_F(InputDialogs, EditInputHandsBackTheReadingOfTheInputMethod) {
  TInputDialog dlg(owner.get());
  const QStringList typed = {QStringLiteral(u"や"), QStringLiteral(u"やま"), QStringLiteral(u"やまだ")};
  // Input methods show the conversion as the last pre-edit before committing it.
  const QStringList converted = typed + QStringList{QStringLiteral(u"山田")};
  struct Case {
    QStringList preedits;  // none: nothing composed
    const char* action;
    const char* text;
    const char* reading;
  };
  // Cancelling empties the text but keeps the reading. The cases with nothing composed follow ones
  // that left やまだ, so they also show that each input starts with an empty reading.
  const Case cases[] = {
      {typed, "OkBtn", "山田", "やまだ"},
      {converted, "OkBtn", "山田", "やまだ"},
      {{}, "OkBtn", "既定値", ""},
      {typed, "AbortBtn", "", "やまだ"},
      {{}, "Close", "", ""},
  };
  for (const Case& c : cases) {
    QString staticText;
    onModal([&](QWidget* d) {
      auto* e = child<QLineEdit>(d, "Edit1");
      if (!c.preedits.isEmpty()) {
        // Removes the default first; otherwise the committed 山田 would be joined to 既定値.
        e->clear();
        for (const QString& pre : c.preedits) {
          QInputMethodEvent step(pre, {});
          QApplication::sendEvent(e, &step);
        }
        QInputMethodEvent commit;
        // The commit carries an empty pre-edit, which must not wipe out the reading gathered so
        // far.
        commit.setCommitString(QStringLiteral(u"山田"));
        QApplication::sendEvent(e, &commit);
      }
      staticText = child<QLabel>(d, "StaticText1")->text();
      if (std::string(c.action) == "Close") d->close();
      else click(d, c.action);
    });
    std::string reading = "前", text = "前";
    dlg.Input(0, 0, "名前", "名前を入力", "既定値", reading, text);
    EXPECT_EQ(text, c.text) << c.action;
    EXPECT_EQ(reading, c.reading) << c.action;
    EXPECT_EQ(InputReading(), c.reading);
    EXPECT_EQ(staticText, sj::toQ(c.reading));
  }
}

TEST_F(InputDialogs, ScriptedAnswers) {
  TInputCBoxDlg combo(owner.get());
  Dialogs::setNextText("主菜");
  std::string result;
  combo.Input(0, 0, "区分", "", "", {"主食", "主菜"}, result);
  EXPECT_EQ(result, "主菜");
  EXPECT_EQ(Dialogs::history().back().name, "InputCBoxF");
  EXPECT_EQ(Dialogs::history().back().value, "主食");  // the default became the first item
  // The result still holds 主菜 from the first input, so the empty string below shows that a
  // scripted cancel clears it too.
  Dialogs::setNextAnswer(Dialogs::Cancel);
  combo.Input(0, 0, "区分", "", "", {"主食"}, result);
  EXPECT_EQ(result, "");
}
