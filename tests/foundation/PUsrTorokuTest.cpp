#include "foundation/settings/AccessCode.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/KeypadAsk.h"
#include "foundation/settings/PIni.h"
#include "foundation/settings/PUsrToroku.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "common/TestTools.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>
#include <sodium.h>

namespace {

std::string slurp(const std::string& p) {
  std::string s;
  fileio::readAll(p, s);
  return s;
}

class Profile : public ::testing::Test {
 protected:
  void SetUp() override {
    SetIniProgramName("Ortalin");
    Dialogs::clearScript();
    Dialogs::clearHistory();
  }
  void TearDown() override {
    Dialogs::clearScript();
    SetIniProgramName("");
  }
  testtools::TempHome home;
};

}  // namespace

TEST(AccessCode, DigestsAreSaltedAndMatchOnlyTheirCode) {
  const std::string a = AccessCodeHash("1234"), b = AccessCodeHash("1234");
  EXPECT_TRUE(AccessCodeIsHashed(a));
  EXPECT_NE(a, b);  // a new salt every time
  EXPECT_TRUE(AccessCodeMatches(a, "1234"));
  EXPECT_TRUE(AccessCodeMatches(b, "1234"));
  EXPECT_FALSE(AccessCodeMatches(a, "12345"));
  EXPECT_FALSE(AccessCodeMatches(a, "123"));
  EXPECT_FALSE(AccessCodeMatches(a, ""));
  EXPECT_EQ(AccessCodeHash(""), "");
  EXPECT_FALSE(AccessCodeMatches("", ""));
  // A clear code of an old file still matches, whole and exact.
  EXPECT_TRUE(AccessCodeMatches("586", "586"));
  EXPECT_FALSE(AccessCodeMatches("586", "58"));
  EXPECT_EQ(AccessCodeProtect(a), a);
  EXPECT_TRUE(AccessCodeMatches(AccessCodeProtect("586"), "586"));
  EXPECT_FALSE(AccessCodeIsHashed("$sha256$xyz"));
}

TEST_F(Profile, RoundTripsAllEighteenFieldsAsCp932) {
  userSettings().UsrToroku = {"山田 花子", "ＡＢ病院", "栄養科", "ＡＢ", "03-1234-5678", "03-1234-5679", "100-0001",
                              "東京都", "千代田区１－１", "ﾋﾞﾙ・ﾏﾝｼｮﾝ表", "hanako@example.jp", "管理栄養士", "給食",
                              "111", "", "333", "ＡＢ病院 栄養科", "1"};
  ASSERT_TRUE(UsrTorokuSave());
  const std::string disk = slurp(IniFilePath());
  // All 18 keys in order, empty ones too, CP932 on disk, codes never in clear.
  EXPECT_EQ(ini::keys(IniFilePath(), "User"),
            (std::vector<std::string>{"名前", "会社名", "部署名", "略称", "電話番号", "Fax", "郵便番号", "都道府県",
                                      "市区町村番号", "ﾋﾞﾙ・ﾏﾝｼｮﾝ名", "Eﾒ-ﾙｱﾄﾞﾚｽ", "職業", "使用目的", "uLv1",
                                      "uLv2", "uLv3", "uMailName", "登録区分"}));
  EXPECT_NE(disk.find("\r\n\x96\xbc\x91\x4f=\x8e\x52\x93\x63"), std::string::npos);  // 名前=山田
  EXPECT_NE(disk.find("\r\nuLv2=\r\n"), std::string::npos);
  EXPECT_TRUE(AccessCodeIsHashed(ini::readString(IniFilePath(), "User", "uLv1", "")));
  EXPECT_TRUE(AccessCodeIsHashed(ini::readString(IniFilePath(), "User", "uLv3", "")));
  EXPECT_TRUE(AccessCodeIsHashed(userSettings().UsrToroku.uLv1));

  const TUsrToroku saved = userSettings().UsrToroku;
  userSettings().UsrToroku = {};
  UsrTorokuLoad();
  EXPECT_EQ(userSettings().UsrToroku.Name, "山田 花子");
  EXPECT_EQ(userSettings().UsrToroku.Company, "ＡＢ病院");
  EXPECT_EQ(userSettings().UsrToroku.Department, "栄養科");
  EXPECT_EQ(userSettings().UsrToroku.ShortName, "ＡＢ");
  EXPECT_EQ(userSettings().UsrToroku.Tel, "03-1234-5678");
  EXPECT_EQ(userSettings().UsrToroku.Fax, "03-1234-5679");
  EXPECT_EQ(userSettings().UsrToroku.PostCode, "100-0001");
  EXPECT_EQ(userSettings().UsrToroku.Prefecture, "東京都");
  EXPECT_EQ(userSettings().UsrToroku.City, "千代田区１－１");
  EXPECT_EQ(userSettings().UsrToroku.Building, "ﾋﾞﾙ・ﾏﾝｼｮﾝ表");
  EXPECT_EQ(userSettings().UsrToroku.EMail, "hanako@example.jp");
  EXPECT_EQ(userSettings().UsrToroku.Occupation, "管理栄養士");
  EXPECT_EQ(userSettings().UsrToroku.Purpose, "給食");
  EXPECT_EQ(userSettings().UsrToroku.uLv1, saved.uLv1);
  EXPECT_EQ(userSettings().UsrToroku.uLv2, "");
  EXPECT_EQ(userSettings().UsrToroku.uLv3, saved.uLv3);
  EXPECT_EQ(userSettings().UsrToroku.uMailName, "ＡＢ病院 栄養科");
  EXPECT_EQ(userSettings().UsrToroku.Kubun, "1");  // a key of its own: the name is not touched
  EXPECT_EQ(LevelOfCode("111"), 2);
  EXPECT_EQ(LevelOfCode("333"), 3);

  // A missing file reads as all empty.
  UsrTorokuLoad("Zamtok.EXE");
  EXPECT_EQ(userSettings().UsrToroku.Name, "");
  EXPECT_EQ(userSettings().UsrToroku.uLv1, "");
}

TEST_F(Profile, ClearCodesOfAnOldFileStillWorkAndAreReplacedByDigests) {
  ASSERT_TRUE(fileio::writeAllAtomic(IniFilePath(), "[User]\r\n名前=\"佐藤\"\r\nuLv1=\"123\"\r\nuLv3=9\r\n"));
  UsrTorokuLoad("Ortalin.EXE");
  EXPECT_EQ(userSettings().UsrToroku.Name, "佐藤");
  EXPECT_EQ(LevelOfCode("123"), 2);
  EXPECT_EQ(LevelOfCode("9"), 3);
  EXPECT_TRUE(slurp(IniFilePath()).starts_with("[User]\r\n名前=\"佐藤\"\r\nuLv1=$argon2id$"));  // the rest as it was
  EXPECT_TRUE(AccessCodeIsHashed(ini::readString(IniFilePath(), "User", "uLv1", "")));
  EXPECT_TRUE(AccessCodeIsHashed(ini::readString(IniFilePath(), "User", "uLv3", "")));
}

namespace {

// A code as earlier versions stored it: "$sha256$" + salt + "$" + SHA-256(salt + code).
std::string oldDigest(const std::string& code) {
  const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(salt);
  h.addData(QByteArrayView(code.data(), static_cast<qsizetype>(code.size())));
  return "$sha256$" + salt.toHex().toStdString() + "$" + h.result().toHex().toStdString();
}

// An Argon2id hash made at a lower cost than today's: by default far lower;
// the cost of earlier versions was two passes over 19 MiB.
std::string cheapArgon(const std::string& code, unsigned long long ops = 1, std::size_t mem = 8u << 20) {
  char out[crypto_pwhash_STRBYTES];
  if (sodium_init() < 0 || crypto_pwhash_str(out, code.data(), code.size(), ops, mem) != 0) return {};
  return out;
}

}  // namespace

// Each form a stored code may have, typed right and wrong: the level it opens,
// and the form the settings file holds afterwards. Every form that matched is
// stored anew as an Argon2id hash of today's cost; a clear code is re-stored as
// soon as it is read.
TEST_F(Profile, AccessCodeForms) {
  struct Case {
    const char* what;
    std::string stored;
    const char* typed;
    int level;
    const char* after;  // how the stored form begins afterwards
    bool kept;          // the stored text is unchanged
  };
  const std::string fresh = AccessCodeHash("482915"), old = oldDigest("482915"), cheap = cheapArgon("482915");
  const std::string former = cheapArgon("482915", 2, 19u << 20);
  const Case cases[] = {
      {"new code", fresh, "482915", 3, "$argon2id$v=19$m=262144,t=3,p=1$", true},
      {"new code, wrong", fresh, "482916", 0, "$argon2id$", true},
      {"old digest", old, "482915", 3, "$argon2id$v=19$m=262144,t=3,p=1$", false},
      {"old digest, wrong", old, "482916", 0, "$sha256$", true},
      {"clear code", "482915", "482915", 3, "$argon2id$", false},
      {"clear code, wrong", "482915", "48291", 0, "$argon2id$", false},
      {"lower cost", cheap, "482915", 3, "$argon2id$v=19$m=262144,t=3,p=1$", false},
      {"lower cost, wrong", cheap, "4829150", 0, "$argon2id$v=19$m=8192,t=1,p=1$", true},
      {"former cost", former, "482915", 3, "$argon2id$v=19$m=262144,t=3,p=1$", false},
      {"former cost, wrong", former, "482914", 0, "$argon2id$v=19$m=19456,t=2,p=1$", true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ini::write(IniFilePath(), "User", "uLv1", c.stored)) << c.what;
    userSettings().UsrToroku = {};
    UsrTorokuLoad();
    EXPECT_EQ(LevelOfCode(c.typed), c.level) << c.what;
    const std::string after = ini::readString(IniFilePath(), "User", "uLv1", "");
    EXPECT_TRUE(after.starts_with(c.after)) << c.what << ": " << after;
    EXPECT_EQ(after == c.stored, c.kept) << c.what;
    EXPECT_EQ(userSettings().UsrToroku.uLv1, after) << c.what;
    EXPECT_TRUE(AccessCodeMatches(after, "482915")) << c.what;  // whatever the form, the code still opens it
    EXPECT_EQ(after.find("482915"), std::string::npos) << c.what;
  }
}

// Which codes are set, which level is asked for and what is typed on the keypad
// (nullptr: the keypad must not be shown) -> the level reached and the answer.
TEST_F(Profile, AccessLevelTable) {
  struct Case {
    const char *lv1, *lv2, *lv3;
    int request;
    const char* typed;
    int level;
    bool granted;
  };
  constexpr Case kCases[] = {
      // No code set: everything up to 3 is free; service levels are unreachable.
      {"", "", "", 3, nullptr, 3, true},
      {"", "", "", 1, nullptr, 3, true},
      {"", "", "", 4, "", 3, false},
      // Only the level-1 code: nothing is free, and that code opens everything.
      {"11", "", "", 3, "11", 3, true},
      {"11", "", "", 1, "11", 3, true},
      {"11", "", "", 1, "12", 0, false},
      {"11", "", "", 1, "", 0, false},
      {"11", "", "", 0, nullptr, 0, true},
      // Only the level-3 code: 1 and 2 are free.
      {"", "", "33", 2, nullptr, 2, true},
      {"", "", "33", 3, "33", 3, true},
      {"", "", "33", 3, "11", 2, false},
      // Only the level-2 code: 1 is free, the code opens 2 and 3.
      {"", "22", "", 1, nullptr, 1, true},
      {"", "22", "", 3, "22", 3, true},
      // All three codes set: each opens its own level and those below.
      {"11", "22", "33", 1, "22", 2, true},
      {"11", "22", "33", 3, "22", 2, false},
      {"11", "22", "33", 3, "33", 3, true},
      {"11", "22", "33", 2, "11", 1, false},
      {"11", "22", "33", 1, "11", 1, true},
      {"11", "22", "33", 1, "2", 0, false},
      {"11", "22", "33", 1, "220", 0, false},
      // The same code on two levels opens the higher one.
      {"13", "22", "13", 3, "13", 3, true},
      // Level 2 without a code of its own belongs to the level-1 code.
      {"11", "", "33", 2, "11", 2, true},
      {"11", "", "33", 3, "11", 2, false},
      // Service codes (set below: "4444" and "55555").
      {"11", "22", "33", 4, "4444", 4, true},
      {"11", "22", "33", 5, "4444", 4, false},
      {"11", "22", "33", 5, "55555", 5, true},
      {"", "", "", 5, "55555", 5, true},
  };
  ASSERT_TRUE(SetServiceCode(4, "4444"));
  ASSERT_TRUE(SetServiceCode(5, "55555"));
  EXPECT_TRUE(AccessCodeIsHashed(IniReadStr("ServiceCode", "Level4", "")));
  EXPECT_TRUE(AccessCodeIsHashed(IniReadStr("ServiceCode", "Level5", "")));

  for (const auto& c : kCases) {
    const std::string what = std::string(c.lv1) + "/" + c.lv2 + "/" + c.lv3 + " ask " +
                             std::to_string(c.request) + " typed " + (c.typed ? c.typed : "-");
    userSettings().UsrToroku = {};
    userSettings().UsrToroku.uLv1 = AccessCodeHash(c.lv1);
    userSettings().UsrToroku.uLv2 = AccessCodeHash(c.lv2);
    userSettings().UsrToroku.uLv3 = AccessCodeHash(c.lv3);
    Dialogs::clearHistory();
    if (c.typed) Dialogs::setNextText(c.typed);
    EXPECT_EQ(CheckUseLevel(c.request), c.granted) << what;
    EXPECT_EQ(userSettings().UseLevel, c.level) << what;
    ASSERT_EQ(Dialogs::history().size(), c.typed ? 1u : 0u) << what;
    ASSERT_TRUE(Dialogs::scriptEmpty()) << what;
    if (c.typed) {
      const Dialogs::Request& r = Dialogs::history().front();
      EXPECT_EQ(r.kind, Dialogs::Kind::Keypad);
      EXPECT_EQ(r.caption, "整数電卓");
      EXPECT_EQ(r.text, "Use Level");
      EXPECT_TRUE(r.masked);
      EXPECT_EQ(r.value, "");
      EXPECT_EQ(userSettings().KeypadText, c.typed);
    }
  }
}

TEST_F(Profile, LevelsAreAskedForAgainOnEveryCheck) {
  userSettings().UsrToroku.uLv1 = AccessCodeHash("11");
  Dialogs::setNextText("11");
  EXPECT_TRUE(CheckUseLevel(1));
  EXPECT_FALSE(CheckUseLevel(1));  // nobody at the keypad this time
  EXPECT_EQ(Dialogs::history().size(), 2u);
  EXPECT_EQ(userSettings().UseLevel, 0);
}

TEST_F(Profile, ServiceCodesAreUnsetByDefaultAndCanBeUnsetAgain) {
  EXPECT_EQ(LevelOfCode(""), 0);
  EXPECT_EQ(LevelOfCode("0000"), 0);
  ASSERT_TRUE(SetServiceCode(4, "0000"));
  EXPECT_EQ(LevelOfCode("0000"), 4);
  ASSERT_TRUE(SetServiceCode(4, ""));
  EXPECT_EQ(LevelOfCode("0000"), 0);
  EXPECT_FALSE(SetServiceCode(3, "1"));
  EXPECT_FALSE(SetServiceCode(6, "1"));
}

TEST_F(Profile, AServiceCodeWrittenInClearIsKeptAsItsDigestOnceUsed) {
  ASSERT_TRUE(IniWriteStr("ServiceCode", "Level5", "98765"));  // edited by hand
  EXPECT_EQ(LevelOfCode("11111"), 0);
  EXPECT_EQ(IniReadStr("ServiceCode", "Level5", ""), "98765");  // a wrong code changes nothing
  EXPECT_EQ(LevelOfCode("98765"), 5);
  const std::string stored = IniReadStr("ServiceCode", "Level5", "");
  EXPECT_TRUE(AccessCodeIsHashed(stored));
  EXPECT_EQ(stored.find("98765"), std::string::npos);
  EXPECT_EQ(LevelOfCode("98765"), 5);
}

TEST_F(Profile, KeypadInputHandsBackTheTextEvenWhenNotAccepted) {
  std::string text = "120";
  Dialogs::setNextAnswer(Dialogs::Answer{Dialogs::Cancel, "12", -1, false, {}});  // closed with "^"
  EXPECT_FALSE(KeypadInput("食数", text, 1));
  EXPECT_EQ(text, "12");
  ASSERT_EQ(Dialogs::history().size(), 1u);
  const Dialogs::Request& r = Dialogs::history().back();
  EXPECT_EQ(r.kind, Dialogs::Kind::Keypad);
  EXPECT_EQ(r.text, "食数");
  EXPECT_EQ(r.value, "120");
  EXPECT_FALSE(r.masked);
  EXPECT_GE(r.y, 10);

  Dialogs::setNextText("35");
  EXPECT_TRUE(KeypadInput("食数", text, 0));
  EXPECT_EQ(text, "35");
  EXPECT_EQ(userSettings().KeypadText, "35");
  EXPECT_EQ(Dialogs::history().back().value, "");  // no start text
}
