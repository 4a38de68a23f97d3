// The description of a menu collection and the mail of its archive, over a
// fake mail sender and a fake link opener.
#include "core/exchange/KtensouNameSet.h"
#include "core/exchange/SendStat.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/Pdate.h"
#include "platform/ChildRunner.h"
#include "platform/Cp932.h"
#include "platform/Mail.h"
#include "platform/Text.h"
#include "common/TestTools.h"

#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The sender and the link opener are process-wide and hold this fixture's pointer, so TearDown
// puts empty ones back before the fixture is gone.
struct MailFixture : ::testing::Test {
  testtools::TempHome home;
  std::vector<mail::Message> sent;
  std::vector<std::string> links;
  bool senderWorks = true;
  void SetUp() override {
    mail::setSender([this](const mail::Message& m) {
      // Recorded before the answer is given, so a mail that fails still counts as one attempt in
      // sent.
      sent.push_back(m);
      return senderWorks;
    });
    child::setLinkOpener([this](const std::string& url) {
      links.push_back(url);
      return true;
    });
    Dialogs::clearScript();
    Dialogs::clearHistory();
    Dialogs::clearPresenters();
  }
  void TearDown() override {
    mail::setSender({});
    child::setLinkOpener({});
  }
};

std::vector<std::string> utf8Lines(const std::string& body) { return txt::splitLines(body); }

}  // namespace

TEST_F(MailFixture, SummaryAndGlobalsOfTheSettings) {
  TTransferSettings s;
  s.Name = "春の=献立";
  s.Maker = "山田=花子";
  s.Date = EncodeDate(2024, 4, 1);
  s.SubTitle = "副=題";
  s.FromAdr = "me@example.jp";
  s.ToName = "友人";
  s.ToAdr = "you@example.jp";
  // One call does two jobs: it returns the six-field header line and fills transfer(). Only the
  // header has "=" written as %3D; the globals keep the text as typed. Left raw, the three signs
  // here would make nine fields out of six.
  const std::string summary = TransferSettingsApply(s);
  // "=" in a field would shift every later field when the header is split.
  EXPECT_EQ(summary, "春の%3D献立=山田%3D花子=" + DateToStr(s.Date) + "=副%3D題=me@example.jp=weekoff");
  EXPECT_EQ(txt::split(summary, '=').size(), 6u);
  EXPECT_EQ(transfer().KsName, "春の=献立");
  EXPECT_EQ(transfer().KsDateStr, DateToStr(s.Date));
  EXPECT_EQ(transfer().KsPictureName, "pemo4.jpg");
  // With no message in the settings a stock greeting is used; the second call below shows that a
  // given message replaces it.
  EXPECT_EQ(transfer().KsMessage, std::vector<std::string>{" * ミナさ-んお元気ですか！ * "});
  EXPECT_EQ(transfer().SendStat1.BodyTitle, "献立集[ 副=題 ]を送ります。");
  EXPECT_EQ(transfer().SendStat1.Subject, "春の=献立");
  EXPECT_EQ(transfer().SendStat1.ToAddress, "you@example.jp");
  EXPECT_EQ(transfer().SendStat1.ToName, "友人");
  s.Week = true;
  s.Message = {"一行目"};
  EXPECT_EQ(txt::split(TransferSettingsApply(s), '=').back(), "weekon");
  EXPECT_EQ(transfer().KsMessage, std::vector<std::string>{"一行目"});
}

TEST_F(MailFixture, WithoutTheDialogTheSettingsAreCancelled) {
  EXPECT_EQ(ShowTransferSettings("献立ﾓｼﾞｭ-ﾙ", false), "");
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].name, "KtensouNameSetF");
  EXPECT_EQ(Dialogs::history()[0].text, "献立ﾓｼﾞｭ-ﾙ");
  // With true the box is named 週間献立表, not by the title passed in.
  ShowTransferSettings("当日献立", true);
  EXPECT_EQ(Dialogs::history()[1].text, "週間献立表");
}

TEST_F(MailFixture, AddressBookLines) {
  // Only the first "=" divides name and address, so "d=e=f" keeps "e=f" as its address. A line
  // without one is a name with an empty address, and empty lines are dropped: four lines make
  // three entries.
  const auto book = MailAddressBookParse({"a=b", "c", "", "d=e=f"});
  ASSERT_EQ(book.size(), 3u);
  EXPECT_EQ(book[0], TMailAddress("a", "b"));
  EXPECT_EQ(book[1], TMailAddress("c", ""));
  EXPECT_EQ(book[2], TMailAddress("d", "e=f"));
  EXPECT_EQ(MailAddressOf(book, "d"), "e=f");
  EXPECT_EQ(MailAddressOf(book, "x"), "");
  ASSERT_TRUE(SaveTextFile({"a=b", "c", "d=e=f"}, MailAddressBookPath(), 0));
  EXPECT_EQ(MailAddressBookRead(MailAddressBookPath()), book);
  EXPECT_TRUE(MailAddressBookRead(MailAddressBookPath() + "x").empty());
}

TEST_F(MailFixture, PublishingAccountDecidesTheBody) {
  EXPECT_FALSE(IsPublishAddress("anyone@example.jp", ""));  // no account set: nothing is publishing
  EXPECT_FALSE(IsPublishAddress("", ""));
  EXPECT_TRUE(IsPublishAddress("Kondate@site.example", "kondate@"));
  EXPECT_FALSE(IsPublishAddress("me@kondate.example", "kondate@"));
}

TEST_F(MailFixture, CollectionMailAsATable) {
  ASSERT_TRUE(IniWriteStr("Mail", "PublishAccount", "post@"));
  ASSERT_TRUE(IniWriteStr("Mail", "PublishSite", "献立の広場"));
  struct Case {
    const char* to;
    bool publishing;
    std::size_t lines;  // of the collection part
  };
  const Case cases[] = {{"post@site.example", true, 13}, {"friend@example.jp", false, 6}};
  for (const Case& c : cases) {
    sent.clear();
    // transfer() lives on between the cases. A title left in it would add a line on top and move
    // every index checked below.
    transfer().SendStat1 = TSendStat{};
    transfer().SendStat1.ToAddress = c.to;
    transfer().SendStat1.Subject = "春";
    transfer().KsMaker = "山田";
    transfer().KsKoukai = 1;
    MailMenuCollection("/tmp/Moj240401.LZH");
    ASSERT_EQ(sent.size(), 1u) << c.to;
    const mail::Message& m = sent[0];
    EXPECT_EQ(m.toAddress, c.to);
    // The mail is handed over in UTF-8 while the program's own texts are CP932, so the expected
    // texts are converted first.
    EXPECT_EQ(m.subject, cp932::toUtf8("春"));
    EXPECT_EQ(m.attachments, std::vector<std::string>{"/tmp/Moj240401.LZH"});
    const auto lines = utf8Lines(m.body);
    // Every status flag is off: the version entry opens the body (no title set).
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], cp932::toUtf8("【バージョン】"));
    EXPECT_EQ(lines[1], "  ");
    EXPECT_EQ(lines[2], "");
    // Three lines of the version entry come before the collection part: 3 + 13 = 16 lines when
    // publishing, 3 + 6 = 9 for a friend.
    EXPECT_EQ(lines.size(), 3 + c.lines) << c.to;
    EXPECT_EQ(lines[4], cp932::toUtf8(c.publishing ? "* 送信からサイトへの掲載の手順です。" : "*.. 送信の手順です。"));
    EXPECT_EQ(lines.back(), cp932::toUtf8("            献立作成者＝ 山田"));
    if (c.publishing)
      EXPECT_EQ(lines[lines.size() - 3],
                cp932::toUtf8("献立集「Moj240401.LZH」を「献立の広場」に「著作権有り」で掲載します。"));
    else
      EXPECT_EQ(lines[lines.size() - 3], cp932::toUtf8("献立集「Moj240401.LZH」を送ります。"));
    EXPECT_TRUE(links.empty());
  }
}

TEST_F(MailFixture, BodyTitleAndStatusEntries) {
  TSendStat s;
  s.BodyTitle = "献立集[ 副 ]を送ります。";
  s.FileVer = "1.0";
  s.Status.OSName = true;
  s.Status.TotalPys = true;
  s.AddStat = {"x"};
  const auto lines = txt::splitLines(s.StatusBody());
  // One title line, three entries of three lines (heading, value, blank) and the added line: 1 + 9
  // + 1 = 11.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "献立集[ 副 ]を送ります。");
  EXPECT_EQ(lines[1], "【バージョン】");
  EXPECT_EQ(lines[2], "  1.0");
  EXPECT_EQ(lines[4], "【OSの種類】");
  EXPECT_EQ(lines[5], "  " + OSVersionText());
  EXPECT_FALSE(OSVersionText().empty());
  // Memory differs between machines, so only the heading and the unit are compared; the length is
  // in bytes, not characters.
  EXPECT_EQ(lines[7].substr(0, std::string("【物理メモリ】").size()), "【物理メモリ】");
  EXPECT_EQ(lines[8].substr(lines[8].size() - 5), "kbyte");
  EXPECT_EQ(lines.back(), "x");
}

TEST_F(MailFixture, AtMostThirtyTwoAttachmentsAndNoneWithoutAnAddress) {
  TSendStat s;
  // Files a0 to a32 make 33, one over the limit. The first 32 are kept, so the last one sent is
  // a31. The refused first call leaves the list as it is, ready for the second.
  for (int i = 0; i < 33; ++i) s.AttachFiles.push_back("/tmp/a" + std::to_string(i) + ".LZH");
  EXPECT_FALSE(s.SendMail("body"));  // no recipient: nothing handed over
  EXPECT_TRUE(sent.empty());
  s.ToAddress = "x@example.jp";
  EXPECT_TRUE(s.SendMail("body"));
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].attachments.size(), 32u);
  EXPECT_EQ(sent[0].attachments.back(), "/tmp/a31.LZH");
}

TEST_F(MailFixture, WithoutARecipientTheFallbackLinkCarriesEveryTextIntact) {
  // These characters have a meaning inside a link: a raw "&" would begin another item, "#" would
  // end the query and "%" would start an escape. They must be escaped in each value before the
  // link is put together.
  transfer().KsMaker = "A&B?C#D%E";
  transfer().SendStat1.Subject = "春";
  Dialogs::setNextAnswer(Dialogs::Ok);  // the failure message
  MailMenuCollection("/tmp/x&y?z#w%v.LZH");
  EXPECT_TRUE(sent.empty());
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_NE(Dialogs::history()[0].text.find("送信は、失敗しました。"), std::string::npos);
  ASSERT_EQ(links.size(), 1u);
  const QUrl url(QString::fromStdString(links[0]));
  EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
  EXPECT_TRUE(url.path().isEmpty());
  const QUrlQuery q(url);
  EXPECT_EQ(q.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral(u"献立集"));
  const QString body = q.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
  EXPECT_TRUE(body.contains(QStringLiteral(u"献立集「x&y?z#w%v.LZH」を送ります。"))) << body.toStdString();
  EXPECT_TRUE(body.endsWith(QStringLiteral(u"献立作成者＝ A&B?C#D%E"))) << body.toStdString();
  EXPECT_EQ(q.queryItems().size(), 2);
}

TEST_F(MailFixture, AFailedPublishingMailNamesTheArchiveToAttach) {
  ASSERT_TRUE(IniWriteStr("Mail", "PublishAccount", "post@"));
  transfer().SendStat1.ToAddress = "post@site.example";
  // Here the sender is reached and refuses, unlike the case without a recipient; both end in the
  // mailto link.
  senderWorks = false;
  Dialogs::setNextAnswer(Dialogs::Ok);
  MailMenuCollection("/tmp/Moj.LZH");
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(links.size(), 1u);
  const QUrl url(QString::fromStdString(links[0]));
  EXPECT_EQ(url.path(), QStringLiteral("post@site.example"));
  const QStringList lines =
      QUrlQuery(url).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 3);
  // A mailto link carries text only, so the body has to name the full path for the user to attach
  // by hand.
  EXPECT_EQ(lines[2], QStringLiteral(u"   「/tmp/Moj.LZH」を添付ﾌｧｲﾙとして指定して下さい。"));
}

// "送信" pressed again in the same result box sends the archive once, not once more each time.
TEST_F(MailFixture, EachSendAttachesTheArchiveOnce) {
  transfer().SendStat1.ToAddress = "friend@example.jp";
  for (int i = 0; i < 3; ++i) MailMenuCollection("/tmp/Moj030526.LZH");
  ASSERT_EQ(sent.size(), 3u);
  // All three calls share one SendStat1; a list that grew would give 1, 2 and 3 attachments.
  for (const mail::Message& m : sent) EXPECT_EQ(m.attachments.size(), 1u);
}
