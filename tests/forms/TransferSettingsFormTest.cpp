// The transfer settings dialog and the address book editor, driven offscreen
// as a user drives them through the core's entry.
#include "core/exchange/KtensouNameSet.h"
#include "core/data/Facility.h"
#include "forms/CoreForms.h"
#include "forms/KtensouNameSetF.h"
#include "forms/P_Keytable.h"
#include "core/records/KMBKon.h"
#include "foundation/basic/Dialogs.h"
#include "core/seams/Screens.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/dialogs/ControlDialogs.h"
#include "foundation/settings/PIni.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "platform/Clock.h"
#include "common/TestTools.h"
#include "tests/common/ModalHelper.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One test gets one home, built before SetUp and destroyed after TearDown, so the address book and
// settings it writes are its own. The dialogs' script, history and presenters are shared by the
// whole program and have to be reset by hand.
struct TransferForm : ::testing::Test {
  testtools::TempHome home;
  void SetUp() override {
    // Reset before the forms are installed, so that no answer queued or message recorded by an
    // earlier test is taken for one of this test.
    Dialogs::clearScript();
    Dialogs::clearHistory();
    Dialogs::clearPresenters();
    InstallCoreForms();
    // As the program's wiring shows the two forms.
    screens::transferSettingsForm.install(&TKtensouNameSetF::Present);
    P_KeytableForm.install(&TP_KeytableF::Present);
    // The tests lean on the order here: with no maker stored, the dialog is expected to show the
    // first name, 山田.
    facility().KonMakerList = {"山田", "佐藤"};
    userSettings().UsrToroku.EMail = "me@example.jp";
    // Three shapes of line: a name with an address, a name alone, and an address that itself holds
    // "=". Only the first "=" divides, so "d=e=f" is the name "d" with the address "e=f". The
    // order matters too, since the tests pick "c" by index 1 and "d" by index 2.
    ASSERT_TRUE(SaveTextFile({"a=b", "c", "d=e=f"}, MailAddressBookPath(), 0));
  }
  void TearDown() override {
    Dialogs::clearPresenters();
  }
};

// Gives null when the open dialog is another kind of widget, so callers assert on the result
// before they touch a control.
TKtensouNameSetF* form(QWidget* w) { return qobject_cast<TKtensouNameSetF*>(w); }

// Returns the texts in display order, so one comparison checks number, order and spelling
// together.
QStringList items(const QComboBox* c) {
  QStringList l;
  for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
  return l;
}

}  // namespace

TEST_F(TransferForm, OkGivesTheSummaryAndWritesItsKeys) {
  // An ASSERT inside the callback leaves only the callback, and a dialog that never opened would
  // run no check at all. The flag is asserted afterwards to show that the checks were reached.
  bool seen = false;
  // Has to be registered before ShowTransferSettings, which returns only when the dialog is
  // closed. The callback must therefore end by pressing a button.
  testtools::onModal([&](QWidget* w) {
    TKtensouNameSetF* f = form(w);
    ASSERT_NE(f, nullptr);
    seen = true;
    EXPECT_EQ(f->MojNameEd->text(), QStringLiteral(u"献立ﾓｼﾞｭ-ﾙ"));
    EXPECT_EQ(f->MojMakerCbx->currentText(), QStringLiteral(u"山田"));  // none set: the first author
    EXPECT_EQ(f->FromMadrEd->text(), QStringLiteral("me@example.jp"));  // the profile's address
    EXPECT_EQ(f->MojMakeDay->date(), QDate::currentDate());
    EXPECT_EQ(items(f->ToMCbox), (QStringList{"a", "c", "d"}));
    f->MojNameEd->setText(QStringLiteral("name"));
    f->MojMakerCbx->setCurrentText(QStringLiteral("author"));
    f->MojMakeDay->setDate(QDate(2024, 4, 1));
    f->ComStrEd->setText(QStringLiteral("sub"));
    f->FromMadrEd->setText(QStringLiteral("from"));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
    // test emits it by hand, since filling in the address hangs on that signal.
    f->ToMCbox->setCurrentIndex(2);
    emit f->ToMCbox->activated(2);
    EXPECT_EQ(f->ToMadrEd->text(), QStringLiteral("e=f"));
    f->ToMCbox->setCurrentIndex(1);
    emit f->ToMCbox->activated(1);
    EXPECT_EQ(f->ToMadrEd->text(), QString());  // "c" has no address
    // Typed after "c" was chosen, so name and address no longer belong together. Both are stored
    // as they stand: ToMCbox gets "c" and ToMadr gets the typed text.
    f->ToMadrEd->setText(QStringLiteral("to@example.jp"));
    f->MakehtmCkbtn->setChecked(true);
    f->KoukaiCopyright->setChecked(true);
    QTest::mouseClick(f->OKbtn, Qt::LeftButton);
  });
  const std::string summary = ShowTransferSettings("献立ﾓｼﾞｭ-ﾙ", false);
  ASSERT_TRUE(seen);
  // Six parts joined by "=": name, author, date, the text of ComStrEd, sender and the week flag.
  // The recipient is not among them and is checked through the settings below.
  EXPECT_EQ(summary, "name=author=" + DateToStr(EncodeDate(2024, 4, 1)) + "=sub=from=weekoff");
  const char* sec = TransferIniSection;
  // The fallbacks "?" and -9 differ from each expected value, so a key that was never written
  // fails the test. This matters most for FromMCbox and MakerBanerName, which must be present and
  // empty.
  EXPECT_EQ(IniReadStr(sec, "MojMaker", "?"), "author");
  EXPECT_TRUE(IniReadBool(sec, "MakehtmCk"));
  EXPECT_FALSE(IniReadBool(sec, "MaildspCk"));
  EXPECT_EQ(IniReadInt(sec, "KoukaiRg", -9), 1);
  EXPECT_EQ(IniReadStr(sec, "FromMCbox", "?"), "");
  EXPECT_EQ(IniReadStr(sec, "FromMadr", "?"), "from");
  EXPECT_EQ(IniReadStr(sec, "ToMCbox", "?"), "c");
  EXPECT_EQ(IniReadStr(sec, "ToMadr", "?"), "to@example.jp");
  EXPECT_EQ(IniReadStr(sec, "MakerBanerName", "?"), "");
  // OK also fills the settings held in memory, so the same choices are checked there as well as in
  // the file.
  EXPECT_EQ(transfer().KsName, "name");
  EXPECT_EQ(transfer().KsToAdr, "to@example.jp");
  EXPECT_TRUE(transfer().KsMakeHtm);
  EXPECT_EQ(transfer().KsKoukai, 1);
  EXPECT_EQ(transfer().KsPictureName, "pemo4.jpg");

  // The next opening starts from what was written.
  testtools::onModal([&](QWidget* w) {
    TKtensouNameSetF* f = form(w);
    ASSERT_NE(f, nullptr);
    // "author" is not in KonMakerList, so the box has to show a stored name that is none of its
    // items.
    EXPECT_EQ(f->MojMakerCbx->currentText(), QStringLiteral("author"));
    EXPECT_EQ(f->ToMadrEd->text(), QStringLiteral("to@example.jp"));
    EXPECT_TRUE(f->KoukaiCopyright->isChecked());
    QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
  });
  EXPECT_EQ(ShowTransferSettings("献立ﾓｼﾞｭ-ﾙ", false), "");  // cancel: no summary
}

TEST_F(TransferForm, TheWeekFlagNamesTheCollection) {
  testtools::onModal([&](QWidget* w) {
    TKtensouNameSetF* f = form(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->MojNameEd->text(), QStringLiteral(u"週間献立表"));
    QTest::mouseClick(f->OKbtn, Qt::LeftButton);
  });
  // With the flag set, the name passed in gives way to 週間献立表, both in the edit field and in the
  // summary.
  const std::string summary = ShowTransferSettings("当日献立", true);
  // Sizes are counted in bytes, so the multi-byte name is compared whole. Author, date and
  // addresses between the two ends are left open.
  EXPECT_EQ(summary.substr(0, std::string("週間献立表=").size()), "週間献立表=");
  EXPECT_EQ(summary.substr(summary.size() - 7), "=weekon");
}

TEST_F(TransferForm, TheAddressBookEditorSavesItsGridAndTheCombosFollow) {
  bool edited = false;
  testtools::onModal([&](QWidget* w) {
    TKtensouNameSetF* f = form(w);
    ASSERT_NE(f, nullptr);
    // The editor opens inside the click on MojCbxEdBtn, and that click returns only once the
    // editor is closed. Its callback must be in place before the click.
    testtools::onModal(
        [&](QWidget* k) {
          auto* t = qobject_cast<TP_KeytableF*>(k);
          ASSERT_NE(t, nullptr);
          EXPECT_EQ(t->CaptionLabel->text(), QStringLiteral(u"メ－ルアドレスの編集"));
          EXPECT_EQ(t->windowTitle(), QStringLiteral(u"メ－ルアドレスの編集"));  // a title a user reads
          EXPECT_EQ(t->Grid->horizontalHeaderItem(1)->text(), QStringLiteral(u"メ－ルアドレス"));
          EXPECT_EQ(t->Grid->item(2, 1)->text(), QStringLiteral("e=f"));
          EXPECT_EQ(t->Grid->item(1, 1)->text(), QString());
          // Rows count from 0, so row 3 is the first one after the three lines of the book. Its
          // items are made here, and the grid takes ownership of them.
          t->Grid->setItem(3, 0, new QTableWidgetItem(QStringLiteral(u"友人")));
          t->Grid->setItem(3, 1, new QTableWidgetItem(QStringLiteral("x@example.jp")));
          edited = true;
          QTest::mouseClick(t->OkBtn, Qt::LeftButton);
        },
        w);
    QTest::mouseClick(f->MojCbxEdBtn, Qt::LeftButton);
    // Checked while the settings dialog is still open: the lists are reloaded when the editor
    // closes, not at the next opening.
    EXPECT_EQ(items(f->FromMCbox), (QStringList{"a", "c", "d", QStringLiteral(u"友人")}));
    QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
  });
  ShowTransferSettings("t", false);
  EXPECT_TRUE(edited);
  // The settings dialog was cancelled, yet the new line is in the book, because the editor's own
  // OK has already saved it.
  StrList lines;
  ASSERT_TRUE(LoadTextFile(lines, MailAddressBookPath()));
  EXPECT_EQ(lines, (StrList{"a=b", "c", "d=e=f", "友人=x@example.jp"}));
}

// The pack result and the new-diet-type offer write their message in the
// box's own colour, not black on its navy.
TEST_F(TransferForm, TheCollectionBoxesWriteInTheBoxColour) {
  InstallControlDialogs();  // the rounded box itself
  for (const char* name : {"ShowCollectionResult", "ImportDietTypes"}) {
    // Copied out of the callback because the box may be gone once ask returns. Should the label
    // not be found, both stay invalid colours and the comparisons below fail as well.
    QColor text, back;
    testtools::onModal([&](QWidget* w) {
      auto* label = w->findChild<QLabel*>(QStringLiteral("Taitol"));
      ASSERT_NE(label, nullptr);
      text = label->palette().color(QPalette::WindowText);
      back = w->palette().color(QPalette::Window);
      QTest::keyClick(w, Qt::Key_Escape);
    });
    Dialogs::Request r;
    r.kind = Dialogs::Kind::Message;
    r.name = name;
    r.text = "献立集";
    r.items = {"memo"};
    Dialogs::ask(r);
    EXPECT_EQ(text, QColor(0x00, 0xFF, 0x00)) << name;  // lime, as the other memo boxes
    EXPECT_NE(text, back) << name;
  }
}

// A name with "=" or a line break would shift or split its line of the book.
TEST_F(TransferForm, ANameThatWouldSplitItsLineIsRefusedAtTheInput) {
  for (const QString& bad : {QStringLiteral("a=b"), QStringLiteral("a\nb"), QStringLiteral("a\r\nb")}) {
    // Emptied on each pass, so the check for a non-empty history below can only be met by this
    // name's own warning.
    Dialogs::clearHistory();
    bool stillOpen = false;
    testtools::onModal([&](QWidget* k) {
      auto* t = qobject_cast<TP_KeytableF*>(k);
      ASSERT_NE(t, nullptr);
      t->Grid->setItem(3, 0, new QTableWidgetItem(bad));
      t->Grid->setItem(3, 1, new QTableWidgetItem(QStringLiteral("x@example.jp")));
      // The warning is raised inside the click on OK, so its answer must be queued first.
      Dialogs::setNextAnswer(Dialogs::Ok);  // the warning
      QTest::mouseClick(t->OkBtn, Qt::LeftButton);
      // A refused OK leaves the editor open with the input in it. Abort then closes it, which is
      // why EditKeyTable returns false.
      stillOpen = t->isVisible();
      QTest::mouseClick(t->AbortBtn, Qt::LeftButton);
    });
    EXPECT_FALSE(EditKeyTable("c", "n", "v", MailAddressBookPath())) << bad.toStdString();
    EXPECT_TRUE(stillOpen) << bad.toStdString();
    ASSERT_FALSE(Dialogs::history().empty());
    StrList lines;
    ASSERT_TRUE(LoadTextFile(lines, MailAddressBookPath()));
    EXPECT_EQ(lines, (StrList{"a=b", "c", "d=e=f"}));
  }
}

TEST_F(TransferForm, AnAbortedEditLeavesTheBookAndANewBookStartsFromTheSettings) {
  testtools::onModal([](QWidget* k) {
    auto* t = qobject_cast<TP_KeytableF*>(k);
    ASSERT_NE(t, nullptr);
    t->Grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("zz")));
    QTest::mouseClick(t->AbortBtn, Qt::LeftButton);
  });
  EXPECT_FALSE(EditKeyTable("c", "n", "v", MailAddressBookPath()));
  StrList lines;
  ASSERT_TRUE(LoadTextFile(lines, MailAddressBookPath()));
  EXPECT_EQ(lines.front(), "a=b");

  // The file new.txt does not exist yet, so the editor fills its grid from this setting, split at
  // "=" into 掲載 and the address.
  ASSERT_TRUE(IniWriteStr("Mail", "AddressRow1", "掲載=post@site.example"));
  const std::string fresh = home.file("new.txt");
  testtools::onModal([](QWidget* k) {
    auto* t = qobject_cast<TP_KeytableF*>(k);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Grid->item(0, 0)->text(), QStringLiteral(u"掲載"));
    // OK with nothing edited still writes the proposed row, which is how a new book comes into
    // being.
    QTest::mouseClick(t->OkBtn, Qt::LeftButton);
  });
  EXPECT_TRUE(EditKeyTable("c", "n", "v", fresh));
  lines.clear();
  ASSERT_TRUE(LoadTextFile(lines, fresh));
  EXPECT_EQ(lines, StrList{"掲載=post@site.example"});
}
