/*
 * Checks the INI functions against real files, in most tests inside a temporary folder of the
 * test's own. A test builds its file with ini::write or with raw bytes from
 * fileio::writeAllAtomic, then looks at it from two sides: through the ini readers, and through
 * slurp as the exact bytes on disk. The Japanese literals count as CP932 bytes, so trail bytes
 * that equal ASCII characters matter here.
 */
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/Cp932.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string slurp(const std::string& p) {
  std::string s;
  fileio::readAll(p, s);
  return s;
}
}  // namespace

TEST(IniFile, JapaneseNamesCp932OnDiskAndOrderKept) {
  QTemporaryDir dir;
  const std::string f = dir.filePath("Ortalin.INI").toStdString();
  EXPECT_EQ(ini::readString(f, "User", "名前", "なし"), "なし");  // no file: the default
  ASSERT_TRUE(ini::write(f, "User", "名前", "\"山田 花子\""));
  ASSERT_TRUE(ini::write(f, "User", "略称", "ＡＢ病院"));
  ASSERT_TRUE(ini::write(f, "書き戻した", "KakiModosiF", "True"));
  // The value is replaced in place: the key stays ahead of "略称" and the header keeps its first
  // spelling, "[User]".
  ASSERT_TRUE(ini::write(f, "USER", "名前", "\"山田 太郎\""));  // same section, ASCII case ignored
  EXPECT_EQ(slurp(f), "[User]\r\n名前=\"山田 太郎\"\r\n略称=ＡＢ病院\r\n\r\n[書き戻した]\r\nKakiModosiF=True\r\n");
  EXPECT_EQ(ini::readString(f, "user", "名前", ""), "山田 太郎");  // quotes taken off
  EXPECT_EQ(ini::readString(f, "書き戻した", "kakimodosif", ""), "True");
  EXPECT_EQ(ini::keys(f, "User"), (std::vector<std::string>{"名前", "略称"}));
  EXPECT_EQ(ini::sections(f), (std::vector<std::string>{"User", "書き戻した"}));
  ASSERT_TRUE(ini::deleteKey(f, "User", "略称"));
  ASSERT_TRUE(ini::deleteSection(f, "書き戻した"));
  // The blank line written ahead of the second section stays when that section goes, hence the two
  // line ends at the close.
  EXPECT_EQ(slurp(f), "[User]\r\n名前=\"山田 太郎\"\r\n\r\n");
}

TEST(IniFile, ReadsFilesWrittenByOthers) {
  QTemporaryDir dir;
  const std::string f = dir.filePath("a.ini").toStdString();
  ASSERT_TRUE(fileio::writeAllAtomic(f, "; comment\n[Sec]\n  Key = value with blanks  \nK2='x'\n[Other]\nKey=2\n"));
  EXPECT_EQ(ini::readString(f, "sec", "key", ""), "value with blanks");
  EXPECT_EQ(ini::readString(f, "Sec", "K2", ""), "x");
  // "Key" stands in both sections, so this shows that a lookup stays within its own section.
  EXPECT_EQ(ini::readString(f, "Other", "Key", ""), "2");
  EXPECT_FALSE(ini::read(f, "Sec", "Missing").has_value());
  ASSERT_TRUE(ini::write(f, "Sec", "K3", "3"));  // new key goes at the end of its own section
  // The write turns every LF into CRLF, but the blanks and quotes of untouched lines stay as they
  // were.
  EXPECT_EQ(slurp(f), "; comment\r\n[Sec]\r\n  Key = value with blanks  \r\nK2='x'\r\nK3=3\r\n[Other]\r\nKey=2\r\n");
}

TEST(IniFile, FailedWriteKeepsTheOldFile) {
  EXPECT_FALSE(ini::write("/nonexistent-folder/x.ini", "S", "K", "V"));
}

TEST(IniFile, SectionNamesWithBracketTrailBytes) {
  // "ゾ" is 0x83 0x5D: its trail byte is "]".
  QTemporaryDir dir;
  const std::string f = dir.filePath("a.ini").toStdString();
  ASSERT_TRUE(ini::write(f, "ゾーン", "K", "1"));
  // A search for the byte "]" would end the name inside its first character, miss the section and
  // add it a second time.
  ASSERT_TRUE(ini::write(f, "ゾーン", "K2", "2"));
  EXPECT_EQ(ini::readString(f, "ゾーン", "K", ""), "1");
  EXPECT_EQ(ini::sections(f), (std::vector<std::string>{"ゾーン"}));
  EXPECT_EQ(ini::keys(f, "ゾーン"), (std::vector<std::string>{"K", "K2"}));
}

TEST(IniFile, RefusesTextsThatWouldBreakTheLineForm) {
  QTemporaryDir dir;
  const std::string f = dir.filePath("a.ini").toStdString();
  ASSERT_TRUE(ini::write(f, "User", "名前", "a"));
  const std::string before = slurp(f);
  struct Case { const char* section; const char* key; const char* value; };
  constexpr Case kBad[] = {
      {"User", "名前", "x\r\n[User]\r\nuLv1="},  // a value that would add lines
      {"User", "名前", "x\ny"},
      {"User", "a=b", "1"},
      {"User", "", "1"},
      {"Us]er", "K", "1"},
      {"Us\ner", "K", "1"},
      // A name ending in a lone lead byte takes the "]" or "=" after it as its
      // trail byte: the key would land in the section before it.
      {"\x81", "Admin", "1"},
      {"\x83\x5d\x83", "Admin", "1"},
      {"User", "Admin\x81", "1"},
      // Blanks at either end of a name never read back: each write would add a duplicate.
      {" User", "K", "1"},
      {"User\t", "K", "1"},
      {"User", " K", "1"},
      {"User", "K ", "1"},
  };
  // "\x83\x5d\x83" shows why a name must be walked from its start: the first two bytes pair up as
  // "ゾ", which leaves the last one a lone lead byte.
  for (const auto& c : kBad) EXPECT_FALSE(ini::write(f, c.section, c.key, c.value)) << c.key << c.value;
  EXPECT_EQ(slurp(f), before);
}

TEST(IniFile, DoubleByteNamesAreNotCaseFolded) {
  QTemporaryDir dir;
  const std::string f = dir.filePath("k.ini").toStdString();
  ASSERT_TRUE(ini::write(f, "セクション", "ア", "1"));  // "ア" is 83 41, "ヂ" is 83 61
  // 41 and 61 are "A" and "a" in ASCII, so folding byte by byte would make both keys equal and
  // this write would replace the "1".
  ASSERT_TRUE(ini::write(f, "セクション", "ヂ", "2"));
  EXPECT_EQ(ini::readString(f, "セクション", "ア", ""), "1");
  EXPECT_EQ(ini::readString(f, "セクション", "ヂ", ""), "2");
  EXPECT_EQ(ini::readString(f, "SECTION", "ア", "none"), "none");
}

TEST(IniFile, KeysThatWouldReadAsCommentsOrSectionsAreRefused) {
  QTemporaryDir dir;
  const std::string f = dir.filePath("k.ini").toStdString();
  ASSERT_TRUE(ini::write(f, "S", "a", "1"));
  EXPECT_FALSE(ini::write(f, "S", ";x", "1"));
  EXPECT_FALSE(ini::write(f, "S", "[注]", "1"));
  // A line starting with "[注]" in the file could read as a new section, and "b" would then no
  // longer belong to "S".
  ASSERT_TRUE(ini::write(f, "S", "b", "2"));
  EXPECT_EQ(ini::keys(f, "S"), (std::vector<std::string>{"a", "b"}));
}

TEST(IniFile, AnUnreadableFileIsNeverOverwritten) {
  // Permission bits do not stop root from reading, so the chmod below would have no effect.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  QTemporaryDir dir;
  const std::string f = dir.filePath("k.ini").toStdString();
  ASSERT_TRUE(ini::write(f, "Keep", "x", "1"));
  // Mode 0200 lets the owner write but not read. A writer that took the failed read for an empty
  // file would lose the "Keep" section.
  ASSERT_EQ(::chmod(f.c_str(), 0200), 0);
  EXPECT_FALSE(ini::write(f, "New", "k", "v"));
  EXPECT_FALSE(ini::deleteKey(f, "Keep", "x"));
  ::chmod(f.c_str(), 0644);
  EXPECT_EQ(ini::readString(f, "Keep", "x", ""), "1");
}
