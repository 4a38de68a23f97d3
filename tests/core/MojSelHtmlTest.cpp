// The home-page form of a menu collection, from a fixture template with one
// marker a line, on folders of the test's own.
#include "core/data/DataFolders.h"
#include "core/exchange/KtensouNameSet.h"
#include "core/exchange/MojSelHtml.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/Pdate.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/SysPath.h"
#include "common/TestTools.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Lines 7..11, 15, 19, 20, 22, 24 and 27 carry the placeholder; every line
// says which it is.
StrList fixtureTemplate() {
  // The result has HtmlTemplateLines lines, and the expected page in the first test shows them as
  // L0 to L33. A text such as "L20" in the output tells which template line it came from.
  StrList t;
  for (int i = 0; i < HtmlTemplateLines; ++i) t.push_back("L" + std::to_string(i));
  for (int i : {7, 8, 9, 10, 15, 19, 20, 22, 24, 27}) t[static_cast<std::size_t>(i)] += ":%s";
  t[11] = "L11:%d";
  return t;
}

// Sets up the folders, a fixed clock, the template, the transfer file and three entries before
// each test. The entries are kind 0 material; a test changes the entry list or the setting to
// reach its own case.
struct HtmlFixture : ::testing::Test {
  testtools::TempHome home;
  std::string top;
  std::vector<THtmlEntry> entries;
  void SetUp() override {
    top = syspath::fromSys(home.path());
    // KonTempDir ends in a slash because file names are appended to it directly, here and in the
    // tests.
    dataFolder().KonTempDir = top + "/Kon/Temp/";
    dataFolder().DataParentDir = top + "/kdata";
    ForceFolder(ImageFolderOfKind(0));
    ForceFolder(dataFolder().KonTempDir + "work");
    sysclock::setFixed(EncodeDate(2024, 4, 1));
    // The dialog history outlives a single test, so it is emptied here; the tests that count
    // messages rely on starting from zero.
    Dialogs::clearScript();
    Dialogs::clearHistory();
    ASSERT_TRUE(SaveTextFile(fixtureTemplate(), syspath::fromSys(home.file("KHtm.txt")), 0));
    ASSERT_TRUE(fileio::writeAllAtomic(syspath::toSys(ImageFolderOfKind(0) + "dish.jpg"), "jpeg"));
    // Three uses of the photo name: alone on a line, at the start of a line, and after other text.
    // The first test expects the new name in the first two and the old name left in the third.
    ASSERT_TRUE(SaveTextFile({"dish.jpg", "dish.jpg is here", "x dish.jpg"}, dataFolder().KonTempDir + "work/Moj240401.txt", 0));
    ASSERT_TRUE(fileio::writeAllAtomic(syspath::toSys(dataFolder().KonTempDir + "Moj240401.LZH"), "lzh"));
    ASSERT_TRUE(fileio::writeAllAtomic(syspath::toSys(dataFolder().KonTempDir + "work/kmaker.htm"), "<Html>"));
    transfer().KsName = "春";
    transfer().KsMaker = "A&B";
    transfer().KsDateStr = "2024/04/01";
    transfer().KsSubTitle = "<副>";
    IniWriteBool(TransferIniSection, "MakehtmCk", true);

    // Twelve lines, more than the page takes: the first test expects m1 to m9, with no break after
    // the last.
    std::string memo;
    for (int i = 1; i <= 12; ++i) memo += "m" + std::to_string(i) + "\r\n";
    // The middle entry is unchecked and must not appear on the page. The third has no photo and an
    // empty dish text, so it exercises the empty cells.
    entries = {
        {true, 0, "煮物\r\n2024/04/01", "dish.jpg", "煮物 ･\r\nにんじん 20g", memo, "", 1},
        {false, 0, "unchecked", "", "", "", "", 2},
        {true, 0, "<&>", "", "", "作る", "", 3},
    };
  }
  // The fixed date holds for the whole process, so it is released here or later tests would run on
  // it.
  void TearDown() override { sysclock::clearFixed(); }
  std::string page() const { return dataFolder().KonTempDir + "htm/Moj240401/"; }
};

}  // namespace

TEST_F(HtmlFixture, ThePageOfTwoCheckedEntries) {
  const THtmlPage p = ToHTMLFile(dataFolder().KonTempDir + "Moj240401.LZH", dataFolder().KonTempDir + "work/Moj240401.txt", 0, entries);
  ASSERT_EQ(p.Result, THtmlResult::Made);
  EXPECT_EQ(p.PagePath, page() + "Moj240401.htm");
  StrList lines;
  ASSERT_TRUE(LoadTextFile(lines, p.PagePath));
  const StrList expected = {
      "L0", "L1", "L2", "L3", "L4", "L5", "L6",
      "L7:春", "L8:A&amp;B", "L9:2024/04/01", "L10:&lt;副&gt;", "L11:230",
      "L12", "L13", "L14", "L15:材料", "L16", "L17",
      // the entry with a photo and a twelve-line memo
      "L18", "L19:LIME", "L20:煮物<br>2024/04/01", "L21", "L22:mxd01.jpg", "L23",
      "L24:煮物 ･<br><font color=\"NAVY\">にんじん 20g</font>", "L25", "L26",
      "L27:m1<br>m2<br>m3<br>m4<br>m5<br>m6<br>m7<br>m8<br>m9", "L28", "L29",
      // the entry with "<&>" and no photo
      "L18", "L19:LIME", "L20:&lt;&amp;&gt;", "L21", "<td width=\"120\"><br></td>", "L23",
      "L24:<br>", "L25", "L26", "L27:作る", "L28", "L29",
      "L30", "L31", "L32", "L33"};
  EXPECT_EQ(lines, expected);
  // The photo under its date-coded name, and the transfer file naming it.
  EXPECT_TRUE(FileIsThere(page() + "phot/mxd01.jpg"));
  // One rename, although the transfer file mentions the photo in several lines.
  ASSERT_EQ(p.Renamed.size(), 1u);
  StrList list;
  ASSERT_TRUE(LoadTextFile(list, page() + "Moj240401.txt"));
  EXPECT_EQ(list, (StrList{"mxd01.jpg", "mxd01.jpg is here", "x dish.jpg"}));
  EXPECT_TRUE(FileIsThere(page() + "kmaker.htm"));
  EXPECT_FALSE(FileIsThere(page() + "kmaker.jpg"));  // none was made
  EXPECT_TRUE(FileIsThere(page() + "Moj240401.LZH"));
}

TEST_F(HtmlFixture, DayMenusKeepTheirPhotoNamesAndLavender) {
  // SetUp makes only the image folder of kind 0, so the one for kind 1 must exist before the photo
  // is written.
  ForceFolder(ImageFolderOfKind(1));
  ASSERT_TRUE(fileio::writeAllAtomic(syspath::toSys(ImageFolderOfKind(1) + "0000024040102.jpg"), "jpeg"));
  entries[0].Photo = "0000024040102.jpg";
  entries[2].Photo = "missing.jpg";
  const THtmlPage p = ToHTMLFile(dataFolder().KonTempDir + "Moj240401.LZH", dataFolder().KonTempDir + "work/Moj240401.txt", 1, entries);
  StrList lines;
  ASSERT_TRUE(LoadTextFile(lines, p.PagePath));
  EXPECT_EQ(lines[15], "L15:献立");
  EXPECT_EQ(lines[19], "L19:LAVENDER");
  EXPECT_EQ(lines[22], "L22:0000024040102.jpg");
  EXPECT_EQ(lines[34], "L22:");  // named, but the file is missing
  EXPECT_TRUE(p.Renamed.empty());
  StrList list;
  ASSERT_TRUE(LoadTextFile(list, page() + "Moj240401.txt"));
  // With no photo renamed, the transfer file keeps its text as written in SetUp.
  EXPECT_EQ(list.front(), "dish.jpg");
}

TEST_F(HtmlFixture, WithTheSettingOffTheFolderIsMadeWithoutThePage) {
  IniWriteBool(TransferIniSection, "MakehtmCk", false);
  const THtmlPage p = ToHTMLFile_Call(dataFolder().KonTempDir + "Moj240401.LZH", dataFolder().KonTempDir + "work/Moj240401.txt", 0, entries);
  EXPECT_EQ(p.Result, THtmlResult::FolderOnly);
  EXPECT_FALSE(FileIsThere(p.PagePath));
  EXPECT_TRUE(FileIsThere(page() + "phot/mxd01.jpg"));
  EXPECT_TRUE(FileIsThere(page() + "Moj240401.txt"));
  EXPECT_TRUE(FileIsThere(page() + "Moj240401.LZH"));
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_NE(Dialogs::history()[0].text.find("[ " + page() + " ]"), std::string::npos);  // names the folder
}

// The page's folder and file take the archive's bare name; a name that makes
// no folder of its own below "htm" makes no page.
TEST_F(HtmlFixture, AnArchiveNameThatIsNoFolderNameMakesNoPage) {
  // With the last extension taken off, "..." and "...LZH" leave "..", "..LZH" leaves ".", and
  // "sub/" and ".LZH" leave nothing. Below "htm" these would mean the temporary folder or "htm"
  // itself.
  for (const char* name : {"...", "...LZH", "..LZH", "sub/", ".LZH"}) {
    const std::string archive = dataFolder().KonTempDir + name;
    const THtmlPage p = ToHTMLFile(archive, dataFolder().KonTempDir + "work/Moj240401.txt", 0, entries);
    EXPECT_NE(p.Result, THtmlResult::Made) << name;
    EXPECT_NE(p.Result, THtmlResult::FolderOnly) << name;
    // Both folders a stray page could land in are searched. Hidden files are included because a
    // page named after such an archive would begin with a dot. The kmaker.htm from SetUp lies in
    // "work" and is not counted.
    QStringList pages = QDir(syspath::toQ(dataFolder().KonTempDir)).entryList({"*.htm"}, QDir::Files | QDir::Hidden);
    pages += QDir(syspath::toQ(dataFolder().KonTempDir + "htm")).entryList({"*.htm"}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(pages.isEmpty()) << name << " " << pages.join(' ').toStdString();
  }
  // Dots inside the name are kept.
  EXPECT_EQ(HtmlPageFolder(dataFolder().KonTempDir + "a.b.LZH"), dataFolder().KonTempDir + "htm/a.b/");
}

TEST_F(HtmlFixture, NothingCheckedAndAMissingTemplateAreToldApart) {
  for (THtmlEntry& e : entries) e.Checked = false;
  // The template is still in place here, so the missing selection is the only reason to refuse.
  EXPECT_EQ(ToHTMLFile_Call(dataFolder().KonTempDir + "Moj240401.LZH", "", 0, entries).Result, THtmlResult::NoneChecked);
  entries[0].Checked = true;
  QFile::remove(QString::fromStdString(home.file("KHtm.txt")));
  EXPECT_EQ(ToHTMLFile_Call(dataFolder().KonTempDir + "Moj240401.LZH", "", 0, entries).Result, THtmlResult::NoTemplate);
  // A template file without lines gives the same result as no file.
  ASSERT_TRUE(SaveTextFile({}, syspath::fromSys(home.file("KHtm.txt")), 0));
  EXPECT_EQ(ToHTMLFile(dataFolder().KonTempDir + "Moj240401.LZH", "", 0, entries).Result, THtmlResult::NoTemplate);
  // Three calls but two messages: ToHTMLFile_Call reports the refusal to the user, while plain
  // ToHTMLFile only returns it.
  ASSERT_EQ(Dialogs::history().size(), 2u);
  EXPECT_NE(Dialogs::history()[0].text.find("献立が選択されていない"), std::string::npos);
  EXPECT_NE(Dialogs::history()[1].text.find("KHtm.txt"), std::string::npos);
  // None of the three refusals may leave a page folder behind.
  EXPECT_FALSE(FolderIsThere(page()));
}

TEST_F(HtmlFixture, TheShippedTemplateHasItsLinesAndDeclaresShiftJis) {
  StrList t;
  ASSERT_TRUE(LoadTextFile(t, cp932::fromUtf8(ORTALIN_SOURCE_DIR) + "/data/KHtm.txt"));
  ASSERT_EQ(t.size(), static_cast<std::size_t>(HtmlTemplateLines));
  EXPECT_NE(t[2].find("charset=Shift_JIS"), std::string::npos);
  for (int i : {7, 8, 9, 10, 15, 19, 20, 22, 24, 27})
    EXPECT_NE(t[static_cast<std::size_t>(i)].find("%s"), std::string::npos) << i;
  EXPECT_NE(t[11].find("%d"), std::string::npos);
}

TEST(Html, TextCellsAndFills) {
  // A CR LF pair and a lone LF each give one break.
  EXPECT_EQ(HtmlText("a<b>&\"c\"\r\nd\ne"), "a&lt;b&gt;&amp;&quot;c&quot;<br>d<br>e");
  EXPECT_EQ(HtmlText("表\\"), "表\\");  // a trail byte is no character of its own
  EXPECT_EQ(HtmlText("\x81<b>"), "\x81&lt;b&gt;");  // a stray lead byte carries no markup through
  EXPECT_EQ(HtmlCell(""), "<br>");
  // Only the first marker is filled; the second stays as it stands.
  EXPECT_EQ(HtmlFill("<b>%s</b> %s", "%d 100%"), "<b>%d 100%</b> %s");  // the value is never a format
  EXPECT_EQ(HtmlFill("no marker", "x"), "no marker");
  EXPECT_EQ(HtmlFill("h=%d", "230"), "h=230");
}
