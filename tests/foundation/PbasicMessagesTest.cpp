/*
 * Checks the program's message boxes at two levels. Most tests script an answer with
 * setNextAnswer, call a routine and read the recorded Request back from the history; the two that
 * install the real presenters drive an actual QMessageBox from a zero-delay timer. The script, the
 * history and the presenter are shared by the whole process, so every test calls fresh() before
 * its first box, and a test that installs a presenter takes it out again at its end.
 */
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"

#include "common/TitleRoom.h"
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace {

// Scripted answers and recorded requests outlive a test. Without this a history size check would
// count older boxes, and an unanswered box could pick up a leftover answer.
void fresh() {
  Dialogs::clearScript();
  Dialogs::clearHistory();
}

}  // namespace

TEST(PbasicMessages, EachBoxHasItsTypeButtonsAndAnswer) {
  using namespace Dialogs;
  struct Case {
    const char* name;
    std::function<int()> call;  // the routine's result as a number
    int answer;                 // what the user presses
    int result;
    MsgType type;
    unsigned buttons;
    const char* caption;
  };
  // The yes/no routines fold the pressed button into 1 or 0, so Cancel on the three-button box
  // comes out as 0 just like No. ShowConfirmAtMouse hands the button code itself back, which is
  // why its row has Cancel both as answer and as result.
  const Case cases[] = {
      // A message is closed with "OK", never with a lone "はい".
      {"ShowInfoBox", [] { ShowInfoBox("m"); return 0; }, Ok, 0, MsgType::Information, BtnOk, "情報"},
      {"ShowQuestionBox yes", [] { return int(ShowQuestionBox("m")); }, Yes, 1, MsgType::Confirmation, BtnYes | BtnNo,
       "確認"},
      {"ShowQuestionBox no", [] { return int(ShowQuestionBox("m")); }, No, 0, MsgType::Confirmation, BtnYes | BtnNo,
       "確認"},
      {"ShowYesNoBox yes", [] { return int(ShowYesNoBox("m")); }, Yes, 1, MsgType::Information, BtnYes | BtnNo, "情報"},
      {"ShowYesNoBox no", [] { return int(ShowYesNoBox("m")); }, No, 0, MsgType::Information, BtnYes | BtnNo, "情報"},
      {"ShowYesNoCancelBox yes", [] { return int(ShowYesNoCancelBox("m")); }, Yes, 1, MsgType::Confirmation,
       BtnYes | BtnNo | BtnCancel, "確認"},
      {"ShowYesNoCancelBox cancel", [] { return int(ShowYesNoCancelBox("m")); }, Cancel, 0, MsgType::Confirmation,
       BtnYes | BtnNo | BtnCancel, "確認"},
      {"ShowConfirmAtMouse", [] { return ShowConfirmAtMouse("m", BtnOk | BtnCancel); }, Cancel, Cancel,
       MsgType::Confirmation, BtnOk | BtnCancel, "確認"},
      {"ShowYesNoAtMouse", [] { return int(ShowYesNoAtMouse("m")); }, Yes, 1, MsgType::Confirmation, BtnYes | BtnNo,
       "確認"},
  };
  for (const auto& c : cases) {
    fresh();
    setNextAnswer(c.answer);
    EXPECT_EQ(c.call(), c.result) << c.name;
    // Has to stop the test on failure: back() on an empty history is undefined. Exactly one
    // request also proves that the routine did not ask twice.
    ASSERT_EQ(history().size(), 1u) << c.name;
    const Request& r = history().back();
    EXPECT_EQ(r.kind, Kind::Message) << c.name;
    EXPECT_EQ(r.type, c.type) << c.name;
    EXPECT_EQ(r.buttons, c.buttons) << c.name;
    EXPECT_EQ(r.caption, c.caption) << c.name;
    EXPECT_EQ(r.text, "m") << c.name;
  }
  fresh();
  EXPECT_FALSE(ShowYesNoBox("nobody there"));  // no answer at all counts as No
}

TEST(PbasicMessages, AtMouseBoxesOpenBesideTheCursor) {
  fresh();
  QCursor::setPos(200, 150);
  Dialogs::setNextAnswer(Dialogs::No);
  EXPECT_FALSE(ShowYesNoAtMouse("m"));
  // The offset is 50 right and 20 down: 200 + 50 = 250 and 150 + 20 = 170.
  EXPECT_EQ(Dialogs::history().back().x, 250);
  EXPECT_EQ(Dialogs::history().back().y, 170);
}

TEST(PbasicMessages, AbortBoxNamesTheProgram) {
  fresh();
  EXPECT_EQ(programPaths().AppTitle, "献立Ortalin");
  // programPaths() gives access to the shared record itself, so the new title must show up in the
  // last line of the box's text; a name fixed in the message would fail here.
  programPaths().AppTitle = "Savrel";
  Dialogs::setNextAnswer(Dialogs::Yes);
  ShowAbortBox("データフォルダがありません");
  EXPECT_EQ(Dialogs::history().back().text, "データフォルダがありません\n実行を中止します。\n Savrelを再実行してください");
  EXPECT_EQ(Dialogs::history().back().buttons, Dialogs::BtnOk);  // a message: "OK", not a lone "はい"
}

// The real box: Japanese captions and buttons, and the pressed button's answer.
TEST(PbasicMessages, RealBoxShowsJapaneseButtonsAndReturnsThePressedOne) {
  fresh();
  InstallMessagePresenters();
  struct Case { const char16_t* press; bool result; };
  const Case cases[] = {{u"いいえ", false}, {u"はい", true}, {u"キャンセル", false}};
  for (const auto& c : cases) {
    QString title;
    QStringList texts;
    // Must be queued before the call below, which blocks until the box closes. The timer fires
    // inside the box's own event loop, when it is the active modal widget, and the locals captured
    // by reference are still alive then.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // A failed ASSERT leaves only this lambda, not the test.
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      // All the texts are collected before anything is clicked, because the click ends the box.
      for (QAbstractButton* b : box->buttons()) texts << b->text();
      for (QAbstractButton* b : box->buttons())
        if (b->text() == QString::fromUtf16(c.press)) b->click();
    });
    EXPECT_EQ(ShowYesNoCancelBox("保存しますか？"), c.result);
    EXPECT_EQ(title, QStringLiteral(u"確認"));
    // Both lists are sorted because Qt orders the buttons by the platform's style; only the set of
    // texts matters.
    texts.sort();
    QStringList want{QStringLiteral(u"いいえ"), QStringLiteral(u"キャンセル"), QStringLiteral(u"はい")};
    want.sort();
    EXPECT_EQ(texts, want);
  }
  // Escape on a box without Cancel answers No.
  QTimer::singleShot(0, [] {
    // reject() closes the box without a click on any button, and the routine still has to turn
    // that outcome into false.
    if (QWidget* w = QApplication::activeModalWidget()) static_cast<QMessageBox*>(w)->reject();
  });
  EXPECT_FALSE(ShowYesNoBox("m"));
  // The box at the mouse has its top-left corner 50 right of and 20 below the cursor.
  QCursor::setPos(300, 200);
  QPoint at;
  QTimer::singleShot(0, [&] {
    auto* box = static_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The position is read while the box is still open. Which button closes it does not matter,
    // since the routine's result is ignored: 300 + 50 = 350 and 200 + 20 = 220.
    at = box->pos();
    box->buttons().first()->click();
  });
  ShowYesNoAtMouse("m");
  EXPECT_EQ(at, QPoint(350, 220));
  // Removes the real presenter so that later tests do not open windows that nobody closes.
  Dialogs::setPresenter(Dialogs::Kind::Message, nullptr);
}

// A box is wide enough for the window manager to show its whole title with the
// program's name after it: the exit question's "確認" never reads "確認 —… talin".
TEST(PbasicMessages, EveryBoxIsWideEnoughForItsWholeTitle) {
  fresh();
  testtools::ProgramDisplayName program;
  InstallMessagePresenters();
  struct Case {
    Dialogs::MsgType type;
    const char* text;
  };
  const Case cases[] = {
      {Dialogs::MsgType::Confirmation, "終了しますか ？"},
      {Dialogs::MsgType::Information, "OK"},
      {Dialogs::MsgType::Warning, "m"},
      {Dialogs::MsgType::Error, "デ－タを登録できませんでした。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // With both at 0 the width check would pass if the lambda never measured anything; the
    // ASSERT_NE inside it is what reports a missing box.
    int width = 0, need = 0;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      // Width and needed room are taken from the box as shown, after layout and before the click
      // closes it.
      width = box->width();
      need = testtools::titleRoomNeeded(box->windowTitle());
      box->buttons().first()->click();
    });
    // The request is built by hand and sent through ask(), so that all four types run with the
    // same buttons and only type, caption and text vary.
    Dialogs::Request r;
    r.kind = Dialogs::Kind::Message;
    r.type = c.type;
    r.caption = MessageTypeCaption(c.type);
    r.text = c.text;
    r.buttons = Dialogs::BtnYes | Dialogs::BtnNo;
    Dialogs::ask(r);
    EXPECT_GE(width, need);
  }
  Dialogs::setPresenter(Dialogs::Kind::Message, nullptr);
}

