// The mail stand-in: what "xdg-email" is given, and the .eml file written
// and opened where it fails.
#include "platform/ChildRunner.h"
#include "platform/FileIo.h"
#include "platform/Mail.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Both hooks are global to the process and their lambdas capture this, so the object has to stay
// in place while installed. Declare it before the call under test; runs and links then record what
// that call did.
struct Fakes {
  std::vector<std::vector<std::string>> runs;
  std::vector<std::string> links;
  int exitCode = 0;
  bool starts = true;
  Fakes() {
    child::setRunner([this](const std::string& program, const std::vector<std::string>& args) {
      EXPECT_EQ(program, "xdg-email");
      runs.push_back(args);
      child::Result r;
      r.started = starts;
      // A program that did not start reports -1, so exitCode counts only while starts is true.
      r.exitCode = starts ? exitCode : -1;
      return r;
    });
    child::setLinkOpener([this](const std::string& url) {
      links.push_back(url);
      return true;
    });
  }
  ~Fakes() {
    // Empty functions take the lambdas out before the members they write to are gone.
    child::setRunner({});
    child::setLinkOpener({});
  }
};

// Writes real files, so dir must exist first; with 2 attachments it holds a0.LZH with "data0" and
// a1.LZH with "data1".
mail::Message sample(const std::string& dir, int attachments) {
  mail::Message m;
  m.toName = "山田";
  m.toAddress = "you@example.jp";
  m.subject = "献立集";
  m.body = "一行目\r\n二行目";
  for (int i = 0; i < attachments; ++i) {
    const std::string f = dir + "/a" + std::to_string(i) + ".LZH";
    fileio::writeAllAtomic(f, "data" + std::to_string(i));
    m.attachments.push_back(f);
  }
  return m;
}

}  // namespace

TEST(Mail, XdgEmailGetsOneRecipientLastAndAtMostThirtyTwoAttachments) {
  QTemporaryDir tmp;
  Fakes fakes;
  const mail::Message m = sample(tmp.path().toStdString(), 33);
  EXPECT_TRUE(mail::sendDesktop(m, tmp.path().toStdString()));
  ASSERT_EQ(fakes.runs.size(), 1u);
  const auto& a = fakes.runs[0];
  EXPECT_EQ(std::vector<std::string>(a.begin(), a.begin() + 5),
            (std::vector<std::string>{"--utf8", "--subject", "献立集", "--body", "一行目\r\n二行目"}));
  // 33 files went in, one over the cap: the extra one is left out and the send still succeeds.
  EXPECT_EQ(std::count(a.begin(), a.end(), std::string("--attach")), 32);
  EXPECT_EQ(a.back(), "you@example.jp");
  EXPECT_TRUE(fakes.links.empty());  // handed over: no .eml
  mail::Message odd = m;
  odd.toAddress = "--help";
  EXPECT_NE(mail::xdgEmailArgs(odd).back(), "--help");  // never taken for an option
}

TEST(Mail, WhereXdgEmailFailsAnEmlIsWrittenAndOpened) {
  QTemporaryDir tmp;
  for (bool starts : {false, true}) {
    Fakes fakes;
    fakes.starts = starts;
    fakes.exitCode = 3;  // no mail tool
    // Each pass has its own directory, so the second cannot find files left by the first: /a for a
    // program that does not start, /b for one that exits with 3.
    const std::string dir = tmp.path().toStdString() + (starts ? "/b" : "/a");
    QDir().mkpath(QString::fromStdString(dir));
    EXPECT_TRUE(mail::sendDesktop(sample(dir, 2), dir));
    ASSERT_EQ(fakes.links.size(), 1u);
    const QString file = QUrl(QString::fromStdString(fakes.links[0])).toLocalFile();
    EXPECT_TRUE(file.endsWith(QStringLiteral(".eml")));
    std::string eml;
    ASSERT_TRUE(fileio::readAll(file.toStdString(), eml));
    EXPECT_NE(eml.find("X-Unsent: 1\r\n"), std::string::npos);
    EXPECT_NE(eml.find("To: =?UTF-8?B?" + QByteArray("山田").toBase64().toStdString() + "?= <you@example.jp>\r\n"),
              std::string::npos);
    EXPECT_NE(eml.find("Subject: =?UTF-8?B?" + QByteArray("献立集").toBase64().toStdString() + "?="),
              std::string::npos);
    // The search finds "data1" because the file's bytes are encoded from their own start, not
    // joined to other data.
    EXPECT_NE(eml.find(QByteArray("data1").toBase64().toStdString()), std::string::npos);
    EXPECT_NE(eml.find("filename=\"a1.LZH\""), std::string::npos);
  }
}

TEST(Mail, AMissingAttachmentMeansNoMail) {
  QTemporaryDir tmp;
  Fakes fakes;
  // A failing exit code would otherwise lead to the .eml, so the empty links below show that the
  // missing file stops that too.
  fakes.exitCode = 4;
  mail::Message m = sample(tmp.path().toStdString(), 1);
  m.attachments.push_back(tmp.path().toStdString() + "/missing.LZH");
  EXPECT_FALSE(mail::sendDesktop(m, tmp.path().toStdString()));
  EXPECT_TRUE(fakes.links.empty());
}

TEST(Mail, TheInstalledSenderGetsTheCappedMessage) {
  std::vector<mail::Message> got;
  mail::setSender([&](const mail::Message& m) {
    got.push_back(m);
    return true;
  });
  mail::Message m;
  m.attachments.assign(40, "/tmp/x");
  EXPECT_TRUE(mail::send(m));
  // Taken out before the ASSERT, which returns early on failure and would leave a sender holding a
  // reference to the dead vector.
  mail::setSender({});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].attachments.size(), 32u);
}
