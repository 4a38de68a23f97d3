#include "foundation/settings/PIni.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "common/TestTools.h"
#include "foundation/settings/PIniGui.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

std::string slurp(const std::string& p) {
  std::string s;
  fileio::readAll(p, s);
  return s;
}

// Each test works on "Ortalin.INI" in a fresh settings folder.
class PIni : public ::testing::Test {
 protected:
  void SetUp() override { SetIniProgramName("Ortalin"); }
  void TearDown() override { SetIniProgramName(""); }
  testtools::TempHome home;
};

}  // namespace

TEST_F(PIni, FileIsTheProgramNameInTheSettingsFolder) {
  EXPECT_EQ(IniFilePath(), home.file("Ortalin.INI"));
  SetIniProgramName("/opt/x/Savrel.EXE");
  EXPECT_EQ(IniFilePath(), home.file("Savrel.INI"));
  SetIniProgramName("");  // back to the running program's own name
  EXPECT_EQ(IniFilePath(), home.file("test_foundation.INI"));
}

TEST_F(PIni, AnotherProgramsFileStaysInTheSettingsFolder) {
  struct Case { const char* program; std::string file; };
  const Case cases[] = {
      {"Savrel.EXE", "Savrel.INI"},
      {"C:\\Ortalin\\Zamtok.exe", "Zamtok.INI"},
      {"C:Zamtok.exe", "Zamtok.INI"},
      {"..\\..\\表.exe", cp932::toUtf8("表") + ".INI"},
      {"..", "Ortalin.INI"},  // no program name: this program's own file
      {"a/", "Ortalin.INI"},
  };
  for (const Case& c : cases) EXPECT_EQ(IniFilePathOf(c.program), home.file(c.file)) << c.program;
}

TEST_F(PIni, ValuesRoundTripAsCp932OnDisk) {
  // No file yet: every read gives its default, and nothing is created.
  EXPECT_FALSE(IniReadBool("User", "名前"));
  EXPECT_EQ(IniReadInt("WeekKonF", "weekY_H", 7), 7);
  EXPECT_EQ(IniReadStr("User", "名前", "なし"), "なし");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(IniFilePath())));

  ASSERT_TRUE(IniWriteStr("User", "名前", "山田 花子"));
  ASSERT_TRUE(IniWriteInt("WeekKonF", "weekY_H", -12));
  ASSERT_TRUE(IniWriteBool("WeekKonF", "WeekChtDpCk", true));
  ASSERT_TRUE(IniWriteBool("WeekKonF", "WeekNinDpCk", false));
  EXPECT_EQ(slurp(IniFilePath()),
            "[User]\r\n名前=山田 花子\r\n\r\n"
            "[WeekKonF]\r\nweekY_H=-12\r\nWeekChtDpCk=1\r\nWeekNinDpCk=0\r\n");
  // The literals above are CP932 in the program: check a few raw bytes too.
  EXPECT_NE(slurp(IniFilePath()).find("\x96\xbc\x91\x4f=\x8e\x52\x93\x63"), std::string::npos);  // 名前=山田

  EXPECT_EQ(IniReadStr("user", "名前", ""), "山田 花子");  // ASCII case of names is ignored
  EXPECT_EQ(IniReadInt("weekkonf", "WEEKY_H", 0), -12);
  EXPECT_TRUE(IniReadBool("WeekKonF", "WeekChtDpCk"));
  EXPECT_FALSE(IniReadBool("WeekKonF", "WeekNinDpCk"));
  EXPECT_FALSE(IniWriteStr("User", "名前", "a\r\nuLv1=1"));  // would add a line: refused
  EXPECT_EQ(IniReadStr("User", "名前", ""), "山田 花子");
}

TEST_F(PIni, NumbersAndBooleansReadAsIntegers) {
  struct Case { const char* stored; int asInt; bool asBool; };
  constexpr Case kCases[] = {
      {"1", 1, true},    {"0", 0, false},     {" 42 ", 42, true}, {"+3", 3, true},
      {"-1", -1, true},  {"True", 99, false}, {"", 99, false},    {"12abc", 99, false},
      {"99999999999", 99, false},
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(IniWriteStr("S", "K", c.stored));
    EXPECT_EQ(IniReadInt("S", "K", 99), c.asInt) << c.stored;
    EXPECT_EQ(IniReadBool("S", "K"), c.asBool) << c.stored;
  }
}

TEST_F(PIni, BackupProgramsFlagIsReadFromItsOwnFile) {
  // The backup program writes its flag into Savrel.INI in the same folder ...
  SetIniProgramName("Savrel");
  ASSERT_TRUE(IniWriteBool("書き戻した", "KakiModosiF", true));
  EXPECT_EQ(slurp(home.file("Savrel.INI")), "[書き戻した]\r\nKakiModosiF=1\r\n");
  // ... and the main program reads it from there.
  SetIniProgramName("Ortalin");
  EXPECT_TRUE(OtherIniReadBool("Savrel.EXE", "書き戻した", "KakiModosiF"));
  EXPECT_TRUE(OtherIniReadBool("Savrel", "書き戻した", "kakimodosif"));
  EXPECT_FALSE(IniReadBool("書き戻した", "KakiModosiF"));  // not in the main program's own file
  EXPECT_FALSE(OtherIniReadBool("Zamtok.EXE", "書き戻した", "KakiModosiF"));
  EXPECT_FALSE(OtherIniReadBool("", "書き戻した", "KakiModosiF"));

  SetIniProgramName("Savrel");
  ASSERT_TRUE(IniWriteBool("書き戻した", "KakiModosiF", false));
  SetIniProgramName("Ortalin");
  EXPECT_FALSE(OtherIniReadBool("Savrel.EXE", "書き戻した", "KakiModosiF"));
}

TEST_F(PIni, SaveBoundsWritesFourKeysUnderTheControlsName) {
  QWidget form;
  auto* panel = new QWidget(&form);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setGeometry(10, 20, 300, 40);
  IniSaveBounds(panel);
  EXPECT_EQ(slurp(IniFilePath()), "[Panel1]\r\nTop=20\r\nLeft=10\r\nWidth=300\r\nHeight=40\r\n");

  panel->setObjectName(QStringLiteral(u"献立パネル"));
  panel->move(5, 6);
  IniSaveBounds(panel);
  EXPECT_EQ(IniReadInt("献立パネル", "Left", 0), 5);
  EXPECT_EQ(IniReadInt("献立パネル", "Top", 0), 6);

  const std::string before = slurp(IniFilePath());
  panel->setObjectName(QString());
  IniSaveBounds(panel);  // a nameless control has no section
  IniSaveBounds(nullptr);
  EXPECT_EQ(slurp(IniFilePath()), before);
}
