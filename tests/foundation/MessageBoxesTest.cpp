/*
 * Checks the program's message boxes and the Japanese wording of Qt's own dialogs. Layout tests
 * call Prepare on a box that is never shown and read its widgets; answer tests call the Show
 * functions, which block until the box closes. For those, onModal must be given its callback
 * first, because the callback runs while the box is open and has to close it. Dialogs keeps
 * scripted answers and a history across calls, so the fixture clears the script before each of its
 * tests. The QtJapanese tests need Qt's translation installed and read what Qt's file dialog and
 * file model show.
 */
#include "tests/common/ModalHelper.h"
#include "common/TestTools.h"
#include "foundation/dialogs/ControlDialogs.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/dialogs/PMesSelect.h"
#include "foundation/dialogs/PMesSelect1.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/QtSjis.h"
#include "foundation/seams/Screens.h"
#include "platform/SysPath.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QRegularExpression>
#include <QDir>
#include <gtest/gtest.h>

using testtools::child;
using testtools::onModal;

namespace {

class MessageBoxes : public ::testing::Test {
 protected:
  // A scripted answer left over from another test would be taken by the first box here, so the
  // script is emptied before anything else.
  void SetUp() override {
    Dialogs::clearScript();
    InstallControlDialogs();
  }
};

// Finds the button by its object name, so the names in the case tables must match those the boxes
// give their widgets.
void click(QWidget* dialog, const char* button) { QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton); }

constexpr const char* kOneLine = "献立を保存しますか？";
// The lines are parted by CR LF, as the callers pass them; the box is expected to show plain line
// feeds.
constexpr const char* kThreeLines = "一行目\r\n二行目\r\n三行目";

}  // namespace

TEST_F(MessageBoxes, PlainBoxLayoutFollowsCaptionsAndLines) {
  struct Case {
    const char* msg;
    const char* ok;
    const char* yes;
    bool showYes;
    int height;
    bool okShown, yesShown;
    int noLeft;
  };
  // The plain box hides both the check panel and the memo panel, so their heights come off the
  // full form height.
  const int base = TPMesSelectF::kHeight - TPMesSelectF::kCkPanelHeight - TPMesSelectF::kCmPanelHeight;
  // One or two lines of message make the box 30 pixels lower than three do. The place of the No
  // button depends on the caption of the Yes button and not on its being shown: with an empty
  // caption it moves left to 210, but with showYes false and a caption given it stays at 340.
  const Case cases[] = {
      {kOneLine, "はい(&Y)", "保存しない", true, base - 30, true, true, 340},
      {kThreeLines, "はい(&Y)", "保存しない", true, base, true, true, 340},
      {"一行目\r\n二行目", "はい(&Y)", "保存しない", true, base - 30, true, true, 340},
      {kOneLine, "はい(&Y)", "", true, base - 30, true, false, 210},
      {kOneLine, "", "保存しない", true, base - 30, false, true, 340},
      {kOneLine, "OK", "保存しない", false, base - 30, true, false, 340},
  };
  for (const Case& c : cases) {
    MesSelectArgs a;
    a.msg = c.msg;
    a.okCaption = c.ok;
    a.yesCaption = c.yes;
    a.showYes = c.showYes;
    TPMesSelectF f;
    f.Prepare(a);
    EXPECT_EQ(f.height(), c.height) << c.msg;
    EXPECT_EQ(f.width(), 495);
    // isHidden is asked and not isVisible, because the form is never shown and isVisible would be
    // false for each of its children.
    EXPECT_EQ(!f.OkBtn->isHidden(), c.okShown) << c.ok;
    EXPECT_EQ(!f.YesBtn->isHidden(), c.yesShown) << c.yes;
    EXPECT_FALSE(f.NoBtn->isHidden());
    EXPECT_EQ(f.NoBtn->x(), c.noLeft);
    EXPECT_TRUE(f.CkPanel->isHidden());
    EXPECT_TRUE(f.CmPanel->isHidden());
    EXPECT_TRUE(f.ComBox->isHidden());
    EXPECT_EQ(f.OkBtn->text(), sj::toQ(c.ok));
  }
}

TEST_F(MessageBoxes, MemoBoxLayout) {
  struct Case {
    bool check;
    int memoLines;  // -1: no memo
    const char* yes;
    bool showNo;
    int height;
    Qt::ScrollBarPolicy bar;
    int noLeft;
  };
  // The full height is 311; hiding the check panel takes off 33 and hiding the memo panel 105, so
  // with neither the box is 311 - 33 - 105 = 173 high. The memo gets its scroll bar from the
  // seventh line on: off at 6, on at 7. Without a Yes caption the No button stands at 230 here,
  // not at 210 as in the plain box.
  const Case cases[] = {
      {true, 3, "後で", true, 311, Qt::ScrollBarAlwaysOff, 340},
      {false, 7, "後で", true, 311 - 33, Qt::ScrollBarAlwaysOn, 340},
      {false, 6, "", true, 311 - 33, Qt::ScrollBarAlwaysOff, 230},
      {true, -1, "後で", false, 311 - 105, Qt::ScrollBarAlwaysOff, 340},
      {false, -1, "後で", true, 311 - 33 - 105, Qt::ScrollBarAlwaysOff, 340},
  };
  for (const Case& c : cases) {
    MesSelectArgs a;
    a.variant = MesSelectArgs::Variant::Memo;
    a.msg = kOneLine;
    a.okCaption = "OK";
    a.yesCaption = c.yes;
    a.noCaption = "やめる";
    a.showCheck = c.check;
    a.showNo = c.showNo;
    a.hasMemo = c.memoLines >= 0;
    // The clamp matters for the -1 that means no memo: assign takes an unsigned count, and -1
    // would turn into a huge one.
    a.memoLines.assign(std::max(0, c.memoLines), "説明の行");
    a.fontSize = 14;
    a.fontColor = 0x00FFFF;
    TPMesSelectF f;
    f.Prepare(a);
    EXPECT_EQ(f.height(), c.height) << c.memoLines;
    EXPECT_EQ(!f.CkPanel->isHidden(), c.check);
    EXPECT_EQ(!f.CmPanel->isHidden(), c.memoLines >= 0);
    // The scroll bar policy is compared just when there is a memo, since without one its panel is
    // hidden.
    if (c.memoLines >= 0) {
      EXPECT_EQ(f.Memo1->verticalScrollBarPolicy(), c.bar) << c.memoLines;
    }
    EXPECT_EQ(!f.NoBtn->isHidden(), c.showNo);
    EXPECT_EQ(f.NoBtn->x(), c.noLeft);
    EXPECT_EQ(f.NoBtn->text(), QStringLiteral(u"やめる"));
    EXPECT_EQ(f.Taitol->font().pointSize(), 14);
  }
}

TEST_F(MessageBoxes, PlainBoxAnswersWithTheButtonsCode) {
  struct Case {
    const char* action;  // a button name, or "Esc", "Enter", "Close"
    int code;
  };
  // Leaving with Esc or by closing the window gives the same 7 as the No button, and Enter gives
  // the 1 of the OK button, so a box that is dismissed never counts as agreed.
  const Case cases[] = {{"OkBtn", 1}, {"YesBtn", 6}, {"NoBtn", 7}, {"Esc", 7}, {"Enter", 1}, {"Close", 7}};
  for (const Case& c : cases) {
    QString shown;
    bool rounded = false;
    // Runs inside the event loop of ShowMesSelect. It stores what it saw in the locals captured by
    // reference, and the checks read them after the call has returned.
    onModal([&](QWidget* d) {
      shown = child<QLabel>(d, "Taitol")->text();
      // The window mask leaves out the pixel near the corner but holds the middle, which is what
      // makes the box look rounded.
      rounded = !d->mask().contains(QPoint(1, 1)) && d->mask().contains(QPoint(d->width() / 2, d->height() / 2));
      const std::string a = c.action;
      if (a == "Esc") QTest::keyClick(d, Qt::Key_Escape);
      else if (a == "Enter") {
        // The key goes where a user's would: to the focus of the box once it
        // is the active window (on a busy machine it becomes so a little later).
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        // The focus widget may still be null if the window did not become active in time; the key
        // then goes to the dialog itself, so that the box closes and the test can go on.
        QWidget* focus = QApplication::focusWidget();
        EXPECT_NE(focus, nullptr);
        QTest::keyClick(focus ? focus : d, Qt::Key_Return);
      }
      else if (a == "Close") d->close();
      else click(d, c.action);
    });
    EXPECT_EQ(ShowMesSelect(kThreeLines, "はい(&Y)", "保存しない", true, 6), c.code) << c.action;
    EXPECT_EQ(shown, QStringLiteral(u"一行目\n二行目\n三行目"));
    EXPECT_TRUE(rounded);
  }
  // Scripted, as the screens' tests answer it.
  Dialogs::setNextAnswer(Dialogs::Yes);
  // No onModal here: the scripted answer closes the matter without a user, and the box still
  // enters its name and its set of buttons in the history.
  EXPECT_EQ(ShowMesSelect(kOneLine, "OK", "保存しない", true, 0), 6);
  EXPECT_EQ(Dialogs::history().back().name, "PMesSelectF");
  EXPECT_EQ(Dialogs::history().back().buttons, unsigned(Dialogs::BtnOk | Dialogs::BtnYes | Dialogs::BtnNo));
}

// The boxes put the mouse cursor on the middle of the button the caller names;
// a button the box does not show leaves the cursor where it was.
TEST_F(MessageBoxes, CursorGoesToTheMiddleOfTheNamedButton) {
  struct Case {
    bool confirm;  // the confirm box, else the plain box
    bool showYes;
    int cursorBtn;
    const char* button;  // null: the cursor stays
  };
  // The two kinds of box number their buttons differently: 0 is the OK button of the plain box but
  // the No button of the confirm box, where 1 is OK. The plain box takes 6 for Yes and 3 for No.
  const Case cases[] = {
      {false, true, 0, "OkBtn"},  {false, true, 6, "YesBtn"}, {false, true, 3, "NoBtn"},
      {false, false, 6, nullptr}, {false, true, -1, nullptr},  // no help button on a plain box
      {true, true, 0, "NoBtn"},   {true, true, 1, "OkBtn"},    {true, true, 2, nullptr},
  };
  for (const Case& c : cases) {
    const QPoint away(3, 4);
    // Parks the cursor at a known point far from the buttons, so that a box which leaves it alone
    // can be told from one that moves it.
    QCursor::setPos(away);
    QPoint at, expected = away;
    onModal([&](QWidget* d) {
      // Read before the click, so it shows where opening the box has put the cursor.
      at = QCursor::pos();
      if (c.button) {
        const auto* b = child<QPushButton>(d, c.button);
        // Has to be worked out here, while the box is open: the button's position on the screen is
        // known once the box has been placed, and the button is gone after the call.
        expected = b->mapToGlobal(QPoint(b->width() / 2, b->height() / 2));
      }
      // The No button is shown in all of these cases, so it can close the box whichever button the
      // cursor was meant for.
      click(d, "NoBtn");
    });
    if (c.confirm) ShowMesSelect1(kOneLine, "", "", true, c.cursorBtn);
    else ShowMesSelect(kOneLine, "OK", "保存しない", c.showYes, c.cursorBtn);
    EXPECT_EQ(at, expected) << c.confirm << " " << c.cursorBtn;
  }
}

TEST_F(MessageBoxes, ListBoxHandsBackTheChosenItemOnlyWithOk) {
  const std::vector<std::string> items = {"朝食", "昼食", "夕食"};
  // Both rounds pick the same entry and differ just in the button that closes the box, so the
  // result can depend on nothing else.
  for (bool ok : {true, false}) {
    onModal([&](QWidget* d) {
      auto* combo = child<QComboBox>(d, "ComBox");
      EXPECT_EQ(d->focusWidget(), combo);
      // The list drops down by itself; pick the second entry with the keys.
      EXPECT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }));
      // One step down from the first entry leads to index 1, 昼食; Return takes it and closes the
      // list but not the box.
      QTest::keyClick(combo->view(), Qt::Key_Down);
      QTest::keyClick(combo->view(), Qt::Key_Return);
      EXPECT_EQ(combo->currentIndex(), 1);
      click(d, ok ? "OkBtn" : "NoBtn");
    });
    // Starts with a value that is not in the list. After the No button the string must be empty,
    // so neither this old value nor the entry picked in the combo box may survive.
    std::string choice = "前の値";
    ShowMesSelectList("食事を選んでください", "決定", items, choice);
    EXPECT_EQ(choice, ok ? "昼食" : "");
  }
}

TEST_F(MessageBoxes, MemoBoxCheckBoxAndHelp) {
  std::string helpAsked;
  // The handler captures a local string by reference, so it must be uninstalled before the test
  // ends; a later help request would otherwise write to a string that is gone.
  screens::messageHelp.install([&](const std::string& key) { helpAsked = key; });
  // Set to false first, so that true afterwards can come from the click on the check box alone.
  userSettings().MesNoShowAgain = false;
  onModal([&](QWidget* d) {
    QTest::mouseClick(child<QCheckBox>(d, "ShokiMesCk1"), Qt::LeftButton);
    // Asking for help leaves the box open: the Yes button can still be clicked afterwards.
    click(d, "HelpBtn");
    click(d, "YesBtn");
  });
  const std::vector<std::string> memo = {"詳しい説明"};
  // The answer is 6, for Yes, so the ticked check box is kept in the user settings without the OK
  // button having been used.
  EXPECT_EQ(ShowMesSelectMemo(kOneLine, "OK", "後で", "", "献立の保存", &memo, 0, 12, 0x00FFFF, true, true), 6);
  EXPECT_TRUE(userSettings().MesNoShowAgain);
  EXPECT_EQ(helpAsked, "献立の保存");
  screens::messageHelp.uninstall();
}

TEST_F(MessageBoxes, ConfirmBoxOnlyItsOkButtonConfirms) {
  struct Case {
    bool scope;
    int item;            // radio item chosen before leaving
    const char* action;  // "OkBtn", "NoBtn", "Esc", "Close"
    int code;
  };
  // With the radio group shown, the OK button answers 1 for the first item and 6 for the second.
  // Without it there is nothing to choose and OK answers 6. Leaving in another way gives 7
  // whatever item is selected.
  const Case cases[] = {
      {true, 0, "OkBtn", 1}, {true, 1, "OkBtn", 6}, {true, 1, "NoBtn", 7}, {true, 1, "Esc", 7},
      {true, 0, "Close", 7}, {false, 0, "OkBtn", 6}, {false, 0, "NoBtn", 7}, {false, 0, "Esc", 7},
  };
  for (const Case& c : cases) {
    onModal([&](QWidget* d) {
      // onModal hands over a plain QWidget; the cast reaches the radio widgets that are members of
      // the form, and holds because ShowMesSelect1 opens this class.
      auto* f = static_cast<TPMesSelect1F*>(d);
      EXPECT_EQ(!f->RadioGroup1->isHidden(), c.scope);
      if (c.item == 1) QTest::mouseClick(f->RadioItem1, Qt::LeftButton);
      const std::string a = c.action;
      if (a == "Esc") QTest::keyClick(d, Qt::Key_Escape);
      else if (a == "Close") d->close();
      else click(d, c.action);
    });
    EXPECT_EQ(ShowMesSelect1(kOneLine, "", "", c.scope, 1), c.code) << c.action << " item " << c.item;
  }
  // Any answer but the OK button's counts as stop, also from a script.
  for (int other : {Dialogs::None, Dialogs::Ok, Dialogs::Cancel, Dialogs::Close}) {
    // Even a scripted Dialogs::Ok gives 7: it is a different thing from a press of the box's own
    // OK button, which answers 1 or 6.
    Dialogs::setNextAnswer(other);
    EXPECT_EQ(ShowMesSelect1Shoku(kOneLine, "常食のみ", "", 1), 7) << other;
  }
}

TEST_F(MessageBoxes, ConfirmBoxCaptionsAndHeight) {
  {
    MesSelect1Args a;
    a.msg = kOneLine;
    TPMesSelect1F f;
    f.Prepare(a);
    // Three lines of message make the box 24 pixels higher than one line: 170 against 146.
    EXPECT_EQ(f.height(), 146);
  }
  {
    MesSelect1Args a;
    a.msg = kThreeLines;
    TPMesSelect1F f;
    f.Prepare(a);
    EXPECT_EQ(f.height(), 170);
  }
  QString ok, no, item0, item1;
  // Copies the texts while the box is open, then closes it with No. It is handed to onModal again
  // before each of the three calls, once for each box that opens.
  auto grabTexts = [&](QWidget* d) {
    auto* f = static_cast<TPMesSelect1F*>(d);
    ok = f->OkBtn->text();
    no = f->NoBtn->text();
    item0 = f->RadioItem0->text();
    item1 = f->RadioItem1->text();
    click(d, "NoBtn");
  };
  onModal(grabTexts);
  // With the radio group off, the two texts become the captions of the OK and No buttons; the last
  // call below has it on, and there they label the two radio items.
  ShowMesSelect1(kOneLine, "削除する", "やめる", false, 0);
  EXPECT_EQ(ok, QStringLiteral(u"削除する"));
  EXPECT_EQ(no, QStringLiteral(u"やめる"));
  onModal(grabTexts);
  // This form has fixed captions for both buttons and for the second item: 全食種 is shown, not the
  // 全部 passed here.
  ShowMesSelect1Shoku(kOneLine, "常食のみ", "全部", 0);
  EXPECT_EQ(ok, QStringLiteral(u"はい"));
  EXPECT_EQ(no, QStringLiteral(u"中止"));
  EXPECT_EQ(item0, QStringLiteral(u"常食のみ"));
  EXPECT_EQ(item1, QStringLiteral(u"全食種"));
  onModal(grabTexts);
  ShowMesSelect1(kOneLine, "常食", "特別食", true, 0);
  EXPECT_EQ(item0, QStringLiteral(u"常食"));
  EXPECT_EQ(item1, QStringLiteral(u"特別食"));
}

// Qt's own dialogs and buttons speak Japanese once the programs install Qt's translation.
TEST(QtJapanese, StandardButtonsAndFileDialogsInJapanese) {
  ASSERT_TRUE(InstallQtJapanese()) << "Qt's Japanese translation (qt6-translations-l10n) is not installed";
  EXPECT_TRUE(InstallQtJapanese());  // once is enough
  QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral(u"キャンセル"));
  QFileDialog d;
  // Keeps Qt's own dialog, whose labels come from Qt's translation; a native one would bring the
  // words of the desktop.
  d.setOption(QFileDialog::DontUseNativeDialog);
  EXPECT_EQ(d.labelText(QFileDialog::FileType), QStringLiteral(u"ファイルの種類:"));
  d.resize(640, 420);
  d.show();
  QTest::qWait(50);
  d.grab().save(QString::fromStdString(testtools::galleryDir() + "/qt-file-dialog-ja.png"));
}

// The file dialogs' date column is Japanese too, whatever LANG says (Qt's file
// model writes it in the system's language; the dialogs of the dialog service
// write it in the program's).
TEST(QtJapanese, FileDialogsShowJapaneseDates) {
  ASSERT_TRUE(InstallQtJapanese());
  // The presenters make Dialogs::ask open a real dialog. They are cleared again at the end, so
  // that later tests go back to scripted answers.
  InstallMessagePresenters();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral(u"献立表.pdf"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF");
  }
  const QDateTime when(QDate(2026, 12, 17), QTime(9, 55));
  {
    // The time is set on a second opening because writing the content changes it. ReadWrite does
    // not truncate, so the file keeps its 4 bytes.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
  }
  QString shown, size;
  onModal([&](QWidget* d) {
    auto* dialog = qobject_cast<QFileDialog*>(d);
    ASSERT_NE(dialog, nullptr);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->resize(720, 420);
    // treeView is the object name Qt gives the detail view inside its file dialog.
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    // Tries up to 200 times with 10 ms between, about 2 seconds, and stops as soon as the date has
    // been read.
    for (int i = 0; i < 200 && shown.isEmpty(); ++i) {  // the model reads the folder in the background
      QTest::qWait(10);
      const QModelIndex root = view->rootIndex();
      for (int row = 0; row < view->model()->rowCount(root); ++row)
        if (view->model()->index(row, 0, root).data().toString() == QStringLiteral(u"献立表.pdf")) {
          // Column 1 of Qt's file model is the size and column 3 the date of the last change.
          size = view->model()->index(row, 1, root).data().toString();
          shown = view->model()->index(row, 3, root).data().toString();
        }
    }
    dialog->grab().save(QString::fromStdString(testtools::galleryDir() + "/qt-file-dialog-dates.png"));
    dialog->reject();
  });
  Dialogs::Request r;
  r.kind = Dialogs::Kind::FileOpen;
  r.value = syspath::fromQ(dir.path());
  EXPECT_EQ(Dialogs::ask(r).code, Dialogs::Cancel);
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  // The expected texts are asked of QLocale and not written out, so the test follows the date and
  // size formats of the Qt it runs with.
  EXPECT_EQ(shown, japanese.toString(when, QLocale::ShortFormat));
  EXPECT_EQ(size, japanese.formattedDataSize(4));
  Dialogs::clearPresenters();
}

// The file dialogs name the types of their entries in Japanese: a folder is
// no "Folder", a file of a type the system knows its kind; and so are the
// other type names of Qt's file model, which the dialogs show.
TEST(QtJapanese, FileDialogsNameTheirTypesInJapanese) {
  ASSERT_TRUE(InstallQtJapanese());
  struct Source {
    const char* source;
    const char* comment;
  };
  // A translation is found by source text and comment together, so both have to match Qt's own
  // strings exactly; otherwise translate hands back the English source.
  const Source sources[] = {{"Folder", "All other platforms"}, {"Drive", nullptr}, {"Unknown", nullptr},
                            {"%1 File", "%1 is a file name suffix, for example txt"}};
  for (const Source& s : sources) {
    SCOPED_TRACE(s.source);
    const QString shown = QCoreApplication::translate("QAbstractFileIconProvider", s.source, s.comment);
    EXPECT_NE(shown, QString::fromLatin1(s.source));
    // Two Latin letters in a row count as English left over; the placeholder %1 does not trip
    // this.
    EXPECT_FALSE(shown.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")))) << shown.toStdString();
  }
  // The file model of the dialogs on a folder with a folder and two files.
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(u"献立")));
  for (const char16_t* name : {u"献立表.pdf", u"献立.zzq"}) {
    QFile f(dir.filePath(QString::fromUtf16(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF");
  }
  QFileSystemModel model;
  bool loaded = false;
  // Connected before setRootPath starts the loading, so the signal cannot be missed.
  QObject::connect(&model, &QFileSystemModel::directoryLoaded, [&loaded](const QString&) { loaded = true; });
  const QModelIndex root = model.setRootPath(dir.path());
  for (int i = 0; i < 300 && !loaded; ++i) QTest::qWait(10);  // the model reads the folder in the background
  // One folder and two files. The check also stops the test if the wait above ran out with the
  // folder unread.
  ASSERT_EQ(model.rowCount(root), 3);
  for (int row = 0; row < 3; ++row) {
    const QString name = model.index(row, 0, root).data().toString();
    const QString type = model.type(model.index(row, 0, root));
    SCOPED_TRACE(name.toStdString() + ": " + type.toStdString());
    EXPECT_FALSE(type.isEmpty());
    // The word document is in the list because the English name of the PDF type contains it.
    EXPECT_FALSE(type.contains(QRegularExpression(QStringLiteral("Folder|File|Unknown|document"))));
    if (name == QStringLiteral(u"献立")) EXPECT_EQ(type, QStringLiteral(u"フォルダ"));
  }
}
