// The profile frame: every key of section "User" round-trips through it, the
// level codes stay hashes, and the editing aids.
#include "forms/UsrBFm.h"
#include "foundation/settings/AccessCode.h"
#include "foundation/settings/PIni.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/QtSjis.h"
#include "platform/IniFile.h"
#include "common/TestTools.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ProfileFrame : ::testing::Test {
  testtools::TempHome home;
  void SetUp() override {
    userSettings().UsrToroku = {"山田 花子", "ＡＢ病院", "栄養科", "ＡＢ", "03-1234-5678", "045-123-4567", "100-0001",
                                "東京都", "千代田区１－１", "ﾋﾞﾙ・ﾏﾝｼｮﾝ表", "hanako@example.jp", "栄養士", "病院給食",
                                AccessCodeHash("111"), "", AccessCodeHash("333"), "ＡＢ病院 栄養科", "1"};
    ASSERT_TRUE(UsrTorokuSave());
  }
  std::map<std::string, std::string> userSection() {
    std::map<std::string, std::string> m;
    for (const std::string& k : ini::keys(IniFilePath(), "User")) m[k] = ini::readString(IniFilePath(), "User", k, "");
    return m;
  }
};

}  // namespace

TEST_F(ProfileFrame, EveryUserKeyRoundTripsTheHiddenOnesIncluded) {
  const auto before = userSection();
  ASSERT_EQ(before.size(), 18u);
  TUsrBFm f;
  f.FrameCreate(2);
  EXPECT_TRUE(f.ShokuSiyouPanel->isHidden());
  EXPECT_FALSE(f.LevelPanel->isHidden());
  EXPECT_FALSE(f.RNamePanel->isHidden());
  EXPECT_EQ(f.EdName->text(), QStringLiteral(u"山田 花子"));
  EXPECT_TRUE(f.KubunHoujin->isChecked());
  EXPECT_EQ(f.EdPls0->currentText(), QStringLiteral(u"東京都"));
  EXPECT_EQ(f.ShokuGcbox->currentText(), QStringLiteral(u"栄養士"));
  // A set code shows as the mask row, never as its hash.
  EXPECT_EQ(f.EdLv1->text(), QString::fromLatin1(LevelCodeMaskRow));
  EXPECT_EQ(f.EdLv2->text(), QString());
  EXPECT_EQ(f.EdLv1->echoMode(), QLineEdit::Password);
  // Every field the frame shows comes back from its controls; the mail
  // program's name is the master's and not on the frame.
  const std::string mailName = userSettings().UsrToroku.uMailName;
  userSettings().UsrToroku = {};
  userSettings().UsrToroku.uMailName = mailName;
  ASSERT_TRUE(f.FrameClose());
  EXPECT_EQ(userSection(), before);
  EXPECT_EQ(userSettings().UsrToroku.Name, "山田 花子");  // "登録区分" has a key of its own
  EXPECT_EQ(userSettings().UsrToroku.Kubun, "1");
}

TEST_F(ProfileFrame, LevelCodesAreKeptRemovedOrHashedAndTheAddressLowerCased) {
  const std::string lv3 = userSettings().UsrToroku.uLv3;
  TUsrBFm f;
  f.FrameCreate(2);
  f.EdLv1->selectAll();
  QTest::keyClick(f.EdLv1, Qt::Key_Backspace);  // emptied: removed
  QTest::keyClicks(f.EdLv2, "222");              // typed: the new code's hash
  f.EdMail->setText(QStringLiteral("Hanako@Example.JP"));
  f.KubunKojin->setChecked(true);
  ASSERT_TRUE(f.FrameClose());
  userSettings().UsrToroku = {};
  UsrTorokuLoad();
  EXPECT_EQ(userSettings().UsrToroku.uLv1, "");
  EXPECT_TRUE(AccessCodeIsHashed(userSettings().UsrToroku.uLv2));
  EXPECT_TRUE(AccessCodeMatches(userSettings().UsrToroku.uLv2, "222"));
  EXPECT_EQ(userSettings().UsrToroku.uLv3, lv3);  // unchanged: the stored hash as it was
  EXPECT_EQ(userSettings().UsrToroku.EMail, "hanako@example.jp");
  EXPECT_EQ(userSettings().UsrToroku.Kubun, "0");
  EXPECT_EQ(userSettings().UsrToroku.Name, "山田 花子");
}

TEST_F(ProfileFrame, ListsMasksAndEditingAids) {
  TUsrBFm f;
  f.FrameCreate(1);
  EXPECT_FALSE(f.ShokuSiyouPanel->isHidden());
  EXPECT_TRUE(f.LevelPanel->isHidden());
  ASSERT_EQ(f.EdPls0->count(), 48);
  EXPECT_EQ(f.EdPls0->itemText(0), QStringLiteral(u"北海道"));
  EXPECT_EQ(f.EdPls0->itemText(46), QStringLiteral(u"沖縄県"));
  EXPECT_EQ(f.EdPls0->itemText(47), QStringLiteral(u"外国"));
  EXPECT_EQ(f.SiyouMcbox->count(), 7);
  EXPECT_EQ(f.ShokuGcbox->count(), 6);
  // An empty postal code stays empty: its fixed hyphen is no value.
  f.EdYubin->clear();
  f.EdTel->clear();
  f.Form2UsrT();
  EXPECT_EQ(userSettings().UsrToroku.PostCode, "");
  EXPECT_EQ(userSettings().UsrToroku.Tel, "");
  QTest::keyClicks(f.EdYubin, "1234567");
  f.Form2UsrT();
  EXPECT_EQ(userSettings().UsrToroku.PostCode, "123-4567");

  f.show();
  QApplication::setActiveWindow(&f);
  f.EdName->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(f.EdName->palette().color(QPalette::Base), QColor(0xFF, 0xCC, 0xFF));
  QTest::keyClick(f.EdName, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_NE(QApplication::focusWidget(), f.EdName);  // Enter moved on
  EXPECT_EQ(f.EdName->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xAA));  // 0xAAFFFF as blue-green-red
}

// A click into a masked field past what it holds puts the cursor after the
// last typed digit, so a number typed after it is kept whole; a click among
// typed digits stays where it fell and edits there.
TEST_F(ProfileFrame, ANumberTypedAfterAClickIntoTheMiddleOfAMaskedFieldIsKeptWhole) {
  TUsrBFm f;
  f.FrameCreate(2);
  f.show();
  QApplication::setActiveWindow(&f);
  QApplication::processEvents();
  struct Case {
    QLineEdit* TUsrBFm::*field;
    const char* shown;  // the field's text before the click
    int at;             // the character the click falls on
    const char* typed;
    std::string kept;
  };
  const Case cases[] = {
      {&TUsrBFm::EdTel, "", 8, "03-1234-5678", "03-1234-5678"},
      {&TUsrBFm::EdTel, "", 13, "090-1234-5678", "090-1234-5678"},
      {&TUsrBFm::EdFax, "045", 12, "-123-4567", "045-123-4567"},
      {&TUsrBFm::EdYubin, "", 5, "1234567", "123-4567"},
      {&TUsrBFm::EdTel, "03-1234-5678", 8, "9", "03-1934-5678"},
  };
  for (const Case& c : cases) {
    QLineEdit* e = f.*c.field;
    SCOPED_TRACE(e->objectName().toStdString() + " [" + c.shown + "] at " + std::to_string(c.at) + ": " + c.typed);
    e->setText(QString::fromLatin1(c.shown));
    QApplication::processEvents();
    const int y = e->rect().center().y();
    int x = 0;
    while (x < e->width() && e->cursorPositionAt(QPoint(x, y)) < c.at) ++x;
    ASSERT_EQ(e->cursorPositionAt(QPoint(x, y)), c.at);
    QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    QTest::keyClicks(e, c.typed);
    f.Form2UsrT();
    const TUsrToroku& u = userSettings().UsrToroku;
    const std::string& stored = e == f.EdTel ? u.Tel : e == f.EdFax ? u.Fax : u.PostCode;
    EXPECT_EQ(stored, c.kept);
  }
}

// Every box of the profile stands between the same two lines as "名前"'s, the
// short name's "略称" among them, and its caption in the captions' column.
TEST_F(ProfileFrame, EveryBoxStandsOnTheLinesOfTheNameBox) {
  TUsrBFm f;
  f.FrameCreate(2);
  f.resize(420, 520);
  f.show();
  QApplication::processEvents();
  auto at = [&f](const QWidget* w) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); };
  auto caption = [&f](const char16_t* text) -> QLabel* {
    for (QLabel* l : f.findChildren<QLabel*>())
      if (l->text() == QString::fromUtf16(text)) return l;
    return nullptr;
  };
  const QRect name = at(f.EdName);
  const QLabel* nameCaption = caption(u"名前");
  ASSERT_NE(nameCaption, nullptr);
  struct Case {
    QWidget* box;
    const char16_t* caption;
  };
  const Case cases[] = {{f.EKaisha, u"会社名"}, {f.EBusho, u"部署名"},     {f.ERName, u"略称"},
                        {f.EdTel, u"電話番号"}, {f.EdFax, u"FAX"},         {f.EdYubin, u"郵便番号"},
                        {f.EdPls0, u"都道府県"}, {f.EdPls1, u"市区町村番号"}, {f.EdMail, u"Eﾒ-ﾙｱﾄﾞﾚｽ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.caption).toStdString());
    const QRect box = at(c.box);
    EXPECT_EQ(box.left(), name.left());
    EXPECT_EQ(box.right(), name.right());
    const QLabel* l = caption(c.caption);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(at(l).left(), at(nameCaption).left());
    EXPECT_LT(at(l).right(), box.left());
  }
  // Without the short name's panel its caption goes too.
  f.FrameCreate(1);
  EXPECT_TRUE(f.RNamePanel->isHidden());
  EXPECT_TRUE(caption(u"略称")->isHidden());
}
