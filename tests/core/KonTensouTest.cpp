// Menu collections: the transfer file written through a fake archive helper
// and read back, the import of collections (the fake helper unpacks fixture
// files), and a collection packed with the real archive helper from one data
// folder and imported into another.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>
#include <cmath>
#include <set>
#include <random>
#include <map>
#include <algorithm>
#include <memory>

#include "core/data/DM2Fields.h"
#include "core/data/DataFolders.h"
#include "core/exchange/KonTensou.h"
#include "core/exchange/KonTensouLoad.h"
#include "platform/Text.h"
#include "core/exchange/KtensouNameSet.h"
#include "core/exchange/TransferText.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/PbasStr.h"
#include "platform/ChildRunner.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/SysPath.h"
#include "platform/Text.h"
#include "common/TestTools.h"
#include "common/KillTools.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/core/KonDbCalFixture.h"
#include "core/seams/Screens.h"

using namespace testtools;

namespace {

// An unreadable file comes back as the text "<missing>", so a comparison fails with a telling
// message and an absent file never passes for an empty one.
std::string readBytes(const std::string& cp932Path) {
  std::string s;
  if (!fileio::readAll(syspath::toSys(cp932Path), s)) return "<missing>";
  return s;
}

// The archive helper's stand-in: records its arguments; mode 1 keeps a copy
// of the work folder and leaves an archive, mode 2 puts the files of
// `unpack` into the folder.
struct FakeHelper {
  // One entry per start, recorded before the fake looks at how it should fail. A start that is
  // refused or crashes therefore counts too, which the retry tests rely on.
  std::vector<std::vector<std::string>> runs;
  std::string captured;  // CP932 folder for the copies of mode 1
  // Written on every run whose first argument is not "1", also when exitCode is not 0. A test can
  // so have a helper that reports a failure and still leaves files behind.
  std::vector<std::pair<std::string, std::string>> unpack;  // file name, content
  bool starts = true;
  int exitCode = 0;
  // False together with exitCode 0 plays a helper that reports success and leaves no file.
  bool leaveArchive = true;
  bool crashes = false;  // ended by a signal, as a helper that ran out of memory
  // The runner is one setting for the whole process and the lambda holds `this`. The object must
  // therefore stay where it was built, and two of them must not overlap: the later one takes over
  // the calls, and whichever is destroyed first clears the runner for both.
  FakeHelper() {
    child::setRunner([this](const std::string& program, const std::vector<std::string>& args) {
      runs.push_back(args);
      child::Result r;
      r.started = starts;
      r.exitCode = starts ? exitCode : -1;
      r.crashed = crashes;
      // Only a refused start, a crash or a wrong number of arguments ends here. A nonzero exit
      // code goes on to the file work below, so "helper failed" can still leave an archive on the
      // disk.
      if (!starts || crashes || args.size() != 3) return r;
      EXPECT_NE(program.find("Zamtok"), std::string::npos);
      // The arguments arrive in the system's encoding, while the folder functions take CP932
      // paths. The two are converted back here, and writeAllAtomic below gets the system form.
      const std::string archive = syspath::fromSys(args[1]);
      const std::string folder = syspath::fromSys(args[2]);
      if (args[0] == "1") {
        if (!captured.empty()) ShellCopyFolder(folder, captured);
        // The archive is just the three bytes "LZH". Tests compare a copied archive with that text
        // to see that the copy was really made.
        if (leaveArchive) fileio::writeAllAtomic(args[1], "LZH");
      } else {
        for (const auto& [name, content] : unpack) fileio::writeAllAtomic(syspath::toSys(folder + "/" + name), content);
      }
      return r;
    });
  }
  // The runner would otherwise keep a pointer to a destroyed object and use it at the next start.
  ~FakeHelper() { child::setRunner({}); }
};

// The last line gets its CR LF as well, so the result matches a whole text file and not a joined
// list.
std::string crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// Base for the transfer tests: a menu database with two foods, a work area under a temporary home
// and a clock that stands still. The transfer state reached through transfer() is shared by the
// whole process, so a test sets the fields it depends on before it reads them.
class Transfer : public KonPhotoFixture {
 protected:
  void SetUp() override {
    KonPhotoFixture::SetUp();
    dataFolder().KonTempDir = syspath::fromSys(home_.path()) + "/Kon Temp/";  // a path with a blank
    ForceFolder(dataFolder().KonTempDir);
    // Today is 2003-05-26 in all these tests. The module import that takes today's date is checked
    // against exactly this day.
    sysclock::setFixed(EncodeDate(2003, 5, 26));
    // A page callback installed by an earlier test holds references to that test's locals, so none
    // may be left when the next one starts.
    screens::collectionHtml.uninstall();
    f.addFood("01001", "にんじん");
    // The comma in this name is on purpose: ingredient lines part their fields at commas, and the
    // name has to come back whole.
    f.addFood("01002", "ほうれん草,ゆで");
  }
  void TearDown() override {
    sysclock::clearFixed();
    KonPhotoFixture::TearDown();
  }

  // The link of the menu of the master table stored last.
  int newestLink(const char* master) {
    // Takes the highest link as the newest record. This holds as long as links are handed out
    // upwards, which addModules also checks.
    db::Query q(f.db, std::string("SELECT MAX(\"献立Link\") FROM \"") + master + "\"");
    return q.step() ? static_cast<int>(q.columnInt(0)) : 0;
  }

  // Modules 1..9; 5 and 9 are the fixture's, the others deleted again, 7 last.
  void addModules() {
    // All nine menus are stored so that the links come out as 1 to 9, then seven are deleted.
    // Links 5 and 9 remain, which leaves gaps, and packing has to cope with links that no longer
    // lead to a menu.
    for (int link = 1; link <= 9; ++link) {
      TcKon k;
      InitMenuRecord(k);
      k.Kind = 0;
      std::vector<TZaiLineRec> lines;
      if (link == 5) {
        k.KonName = "煮物";
        k.KonCode = "M5";
        k.MakeDate = EncodeDate(2003, 5, 1);
        k.MakerCode = "山田";
        k.KonShubetsu = "主菜";
        k.KonShubetsu1 = 2;
        k.ZaiCost = Currency::FromDouble(123.45);
        k.Yobi3 = 2;
        k.Memo = "切る\r\n煮る";
        // "@" stands for a line break in the transfer file, so a typed one must be escaped on the
        // way out and restored on the way in.
        k.Memo1 = "a@b";
        // The photo of this name is written at the end of addModules, so packing menu 5 has a
        // picture to take along.
        k.Memo2 = "dish.jpg";
        k.MjMemo = "煮物, 1011,具, 2011,";
        lines = {line("01001", 20, 1010, ""), line("01002", 12.5, 2010, "1")};
      } else if (link == 9) {
        k.KonName = "和え物";
        k.KonCode = "M9";
        k.MakeDate = EncodeDate(2003, 5, 2);
        k.KonShubetsu = "副菜";
        k.KonShubetsu1 = 3;
        k.Memo = "一\n二";
        k.FileName = "pic.bmp";
        lines = {line("01002", 30, 200, "")};
      }
      // The tests use 5 and 9 as fixed numbers, so the link is checked at each step. A failed
      // ASSERT leaves only this helper function; the calling test runs on.
      ASSERT_EQ(KonAppend(k, lines, 0), link);
    }
    for (int link : {1, 2, 3, 4, 6, 8, 7}) ASSERT_TRUE(KonDelete(link, 0));
    writeFile(modDir() + "dish.jpg", "JPEGDATA");
  }
  static TZaiLineRec line(const char* code, double grams, int mjno, const char* f1) {
    TZaiLineRec z;
    z.Code = code;
    z.Amount = grams;
    z.MJNO = static_cast<std::int16_t>(mjno);
    z.F1 = f1;
    return z;
  }
  // Queues the answers to the two questions of a pack: first the settings, then the archive's file
  // name. It has to run before PackMenuCollection. The settings are six fields parted by "=":
  // name, maker, date, subtitle, sender's address and week flag.
  void scriptPack(const std::string& archive) {
    Dialogs::setNextText("春の献立=山田=2003/05/26=副題=a@example.jp=weekoff");
    Dialogs::setNextFileName(syspath::toSys(archive));
  }
  int count(Dialogs::Kind kind, const std::string& name) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& r : Dialogs::history()) n += r.kind == kind && r.name == name;
    return n;
  }
  bool warned(const std::string& text) {
    for (const auto& r : Dialogs::history())
      if (r.kind == Dialogs::Kind::Message && r.text == text) return true;
    return false;
  }

  TempUserHome user_;  // the user's own home: the trash, the documents
  TempHome home_;
};

// ---------------------------------------------------------------- packing

TEST_F(Transfer, PacksTheGoldenTransferFileThroughTheHelper) {
  addModules();
  FakeHelper helper;
  helper.captured = dataFolder().KonTempDir + "captured";
  transfer().KsMessage = {"<b>ようこそ</b>", "A&B"};
  const std::string archive = dataFolder().KonTempDir + "Moj030526.LZH";
  scriptPack(archive);
  // The result box: "デスクへ" with a target, then closed.
  const std::string floppy = syspath::fromSys(user_.path()) + "/A/copy.LZH";
  ForceFolder(syspath::fromSys(user_.path()) + "/A");
  // These answer the result box, after the two answers scriptPack has queued. File names are
  // handed out in the order they were set: the archive's own first, then the target of the copy.
  Dialogs::setNextAnswer(Dialogs::Ok);
  Dialogs::setNextFileName(syspath::toSys(floppy));
  transfer().KsMakeHtm = true;
  std::vector<std::string> pages;
  screens::collectionHtml.install([&pages](const std::string& a, const std::string& l, int kind, int n) {
    pages.push_back(a + "|" + l + "|" + std::to_string(kind) + "|" + std::to_string(n));
  });
  // Link 0 was never given out and 7 is deleted, so of the four links two menus are packed. The
  // page callback accordingly gets 2 as its last argument.
  EXPECT_EQ(PackMenuCollection(0, {0, 5, 7, 9}, 0), TPackResult::Made);
  EXPECT_EQ(readBytes(floppy), "LZH");
  EXPECT_EQ(pages, (std::vector<std::string>{archive + "|" + dataFolder().KonTempDir + "work/Moj030526.txt|0|2"}));

  ASSERT_EQ(helper.runs.size(), 1u);
  EXPECT_EQ(helper.runs[0], (std::vector<std::string>{"1", syspath::toSys(archive), syspath::toSys(dataFolder().KonTempDir + "work")}));
  // Compared byte for byte with a stored file, so any change to the layout, the order of fields or
  // the line ends shows up here.
  const std::string golden = readBytes(std::string(ORTALIN_SOURCE_DIR) + "/tests/core/KonTensou.golden.txt");
  EXPECT_EQ(readBytes(helper.captured + "/Moj030526.txt"), golden);
  EXPECT_EQ(readBytes(helper.captured + "/dish.jpg"), "JPEGDATA");
  EXPECT_EQ(readBytes(helper.captured + "/kmaker.htm"),
            crlf({"<Html><Head>", "<Title>献立集作成者のメッセ－ジ</Title>",
                  "<Body bgcolor=\"#ee82ee\" text=\"#ffffff\" ></Body>", "<p>",
                  "&lt;b&gt;ようこそ&lt;/b&gt;<br>", "A&amp;B<br>", "</p>", "</Head></Html>"}));
  // Two, because the box comes back after the copy was made and is then closed.
  EXPECT_EQ(count(Dialogs::Kind::Message, "ShowCollectionResult"), 2);
  EXPECT_EQ(transfer().KLZHFname.ArcFile, archive);
}

TEST_F(Transfer, TheBlocksReadBackAsTheMenus) {
  std::vector<std::string> list;
  addModules();
  std::string photo;
  EXPECT_FALSE(TransferBlockWrite(0, 7, 1, photo, list));  // gone: no block
  EXPECT_TRUE(list.empty());
  ASSERT_TRUE(TransferBlockWrite(0, 5, 1, photo, list));
  EXPECT_EQ(photo, "dish.jpg");
  ASSERT_TRUE(TransferBlockWrite(0, 9, 2, photo, list));
  transfer().TransferLines = list;
  // Put in front after the blocks were written, as the reader takes the first line for the header.
  transfer().TransferLines.insert(transfer().TransferLines.begin(), TransferHeaderLine("献立ﾓｼﾞｭ-ﾙ", 2, "n=m=d=s=f=weekoff"));
  std::vector<std::string> entries;
  ASSERT_TRUE(TransferBlocksFind(entries));
  // An entry is the block's number in three digits with the menu's name right behind it.
  EXPECT_EQ(entries, (std::vector<std::string>{"001煮物", "002和え物"}));

  const TKonMenu aBlock = KonBlockRead(0, 0, transfer().TransferLines);
  const TcKon& a = aBlock.Head;
  const std::vector<TZaiLineRec>& aLines = aBlock.Lines;
  const TcKon stored = KonRead(5, 0).Head;
  // The link is not carried over: the stored menu has 5, the one read has 0, and the receiving
  // table gives it its own.
  EXPECT_EQ(a.KonLink, 0);
  EXPECT_EQ(a.KonName, stored.KonName);
  EXPECT_EQ(a.MakeDate, stored.MakeDate);
  EXPECT_EQ(a.ZaiCost, stored.ZaiCost);
  EXPECT_EQ(a.Memo, "切る\r\n煮る");
  EXPECT_EQ(a.Memo1, "a@b");  // a literal "@" is no line break, and comes back as typed
  EXPECT_EQ(a.MjMemo, stored.MjMemo);
  EXPECT_EQ(a.LineCount, 2);
  ASSERT_EQ(aLines.size(), 2u);
  EXPECT_EQ(aLines[1].Name, "ほうれん草,ゆで");  // the comma stays in the name
  EXPECT_EQ(aLines[1].Amount, 12.5);
  EXPECT_EQ(aLines[1].MJNO, 2010);
  EXPECT_EQ(aLines[1].F1, "1");
  const TcKon b = KonBlockRead(0, 1, transfer().TransferLines).Head;
  EXPECT_EQ(b.Memo, "一\n二");  // an LF-only memo keeps its break as it was
  EXPECT_EQ(b.FileName, "pic.bmp");
  EXPECT_EQ(KonBlockRead(0, 2, transfer().TransferLines).Head.KonName, "");  // beyond the blocks
  EXPECT_TRUE(KonBlockRead(0, 2, transfer().TransferLines).Lines.empty());
}

TEST_F(Transfer, MemoLineEnds) {
  // Only CR LF becomes "@", so "a\r\nb" is written as "a@b" while a lone CR turns into %0D, a lone
  // LF into %0A and a typed "@" into %40. The lone lead byte 82 is escaped, since a CP932 reader
  // would join it to the character after it. The second byte of "ァ" in CP932 is 40, the code of
  // "@", so a replacement working byte by byte would damage it.
  const struct { const char* memo; const char* line; const char* back; } cases[] = {
      {"a\r\nb", "a@b", "a\r\nb"},  {"a\rb", "a%0Db", "a\rb"},   {"a\nb", "a%0Ab", "a\nb"},
      {"a＠b", "a＠b", "a＠b"},   {"表\x82\r\n", "表%82@", "表\x82\r\n"},
      {"a@b", "a%40b", "a@b"},      {"ァ", "ァ", "ァ"},          {"\r\n\r\n", "@@", "\r\n\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TransferMemoEncode(c.memo), c.line) << c.memo;
    EXPECT_EQ(TransferMemoDecode(TransferMemoEncode(c.memo)), c.back) << c.memo;
  }
}

TEST_F(Transfer, NoSuccessWithoutAnArchive) {
  addModules();
  // Each case breaks another condition of success: the helper started, it returned 0, and the
  // archive exists. All of them use one path, so the file the second case leaves behind must not
  // pass for the result of the third.
  const struct { const char* what; bool starts; int exitCode; bool leaves; } cases[] = {
      {"helper missing", false, 0, false},
      {"helper failed", true, 1, true},
      {"no archive left", true, 0, false},
  };
  for (const auto& c : cases) {
    Dialogs::clearHistory();
    FakeHelper helper;
    helper.starts = c.starts;
    helper.exitCode = c.exitCode;
    helper.leaveArchive = c.leaves;
    scriptPack(dataFolder().KonTempDir + "Moj030526.LZH");
    EXPECT_EQ(PackMenuCollection(0, {5, 9}, 0), TPackResult::Failed) << c.what;
    EXPECT_EQ(count(Dialogs::Kind::Message, "ShowCollectionResult"), 0) << c.what;
    EXPECT_TRUE(warned(CollectionNotMadeText)) << c.what;
  }
}

TEST_F(Transfer, CancelledOrEmptyWritesNothing) {
  addModules();
  FakeHelper helper;
  // An empty list gives Nothing, a result of its own that callers can tell from a cancelled pack.
  EXPECT_EQ(PackMenuCollection(0, {}, 0), TPackResult::Nothing);
  // No answer is queued here, and an unanswered settings dialog counts as cancelled.
  EXPECT_EQ(PackMenuCollection(0, {5}, 0), TPackResult::Cancelled);  // settings cancelled
  Dialogs::setNextText("n=m=d=s=f=weekoff");
  Dialogs::setNextAnswer(Dialogs::Cancel);  // no archive chosen
  EXPECT_EQ(PackMenuCollection(0, {5}, 0), TPackResult::Cancelled);
  EXPECT_TRUE(helper.runs.empty());
  // Not even an empty work folder may appear for a pack that was called off.
  EXPECT_FALSE(FolderIsThere(dataFolder().KonTempDir + "work"));
}

// List rows are read from their last comma, so a menu name may hold commas.
TEST_F(Transfer, PackSelectedTakesTheLinkAfterTheLastComma) {
  addModules();
  FakeHelper helper;
  helper.captured = dataFolder().KonTempDir + "captured";
  scriptPack(dataFolder().KonTempDir + "Moj030526.LZH");
  // " 5" is read as link 5 in spite of the blank, and "煮物,甘辛 " stays a name with a comma. The row
  // without a comma has no link and is passed over, so two menus are packed.
  EXPECT_EQ(KonPackSelected({"煮物,甘辛 , 5", "no link", "和え物,9"}, 0, 0), TPackResult::Made);
  StrList lines;
  ASSERT_TRUE(LoadTextFile(lines, helper.captured + "/Moj030526.txt"));
  // The title before the first "=" is cut off. What remains is the count 2, the six settings and,
  // as the last field, the writer's escape mark.
  EXPECT_EQ(lines[0].substr(lines[0].find("=")), "=2=春の献立=山田=2003/05/26=副題=a@example.jp=weekoff=esc1");
}

// ---------------------------------------------------------------- import

std::vector<std::string> dayBlock(int k, const std::string& date, const std::string& meal, const std::string& diet,
                                  const std::string& photo = "") {
  const std::string name = meal + "," + diet;
  return {TransferMarkerLine(k, name), meal, name, "", date, "", diet, "0", "0", "0", "0", "0", "", "1", "", "", photo,
          "", "", "1", "にんじん,40,01001,200,"};
}

std::string transferFile(const std::string& title, int count, const std::vector<std::vector<std::string>>& blocks) {
  // The count goes into the header as given and need not match the blocks, so a test can write a
  // header that is wrong about them.
  std::vector<std::string> lines = {TransferHeaderLine(title, count, "名前=作者=2003/05/26=副=from@x.jp=weekon")};
  for (const auto& b : blocks) lines.insert(lines.end(), b.begin(), b.end());
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

TEST_F(Transfer, ImportReadsTheHeaderAndFindsBlocksInSequence) {
  FakeHelper helper;
  // 003 without 002 is not listed; the header's count is not believed.
  helper.unpack = {{"Day030526.txt", transferFile("当日献立", 9,
                                                  {dayBlock(1, "2003/05/26", "朝", "常食"),
                                                   dayBlock(3, "2003/05/27", "昼", "常食")})}};
  int count = 0;
  std::vector<std::string> entries;
  ASSERT_EQ(TransferArchiveLoad(dataFolder().KonTempDir + "Day030526.LZH", count, entries), TImportLoad::Loaded);
  EXPECT_EQ(count, 9);
  EXPECT_EQ(transfer().KsName, "名前");
  EXPECT_EQ(transfer().KsMaker, "作者");
  EXPECT_EQ(transfer().KsDateStr, "2003/05/26");
  EXPECT_EQ(transfer().KsSubTitle, "副");
  EXPECT_EQ(transfer().KsFromAdr, "from@x.jp");
  // The search looks for the next number in sequence. After 001 it wants 002, does not find it and
  // stops, so block 003 stays unlisted.
  EXPECT_EQ(entries, (std::vector<std::string>{"001朝,常食"}));
  // Positions are line numbers within TransferLines: the header is 0 and the first marker stands
  // right behind it.
  EXPECT_EQ(transfer().TransferBlockPos, (std::vector<std::size_t>{1}));
  ASSERT_EQ(helper.runs.size(), 1u);
  EXPECT_EQ(helper.runs[0][0], "2");
  EXPECT_EQ(KonBlockRead(1, 5, transfer().TransferLines).Head.KonName, "");  // beyond the list: nothing read
}

// The work folder holds only copies the program made: each import and pack
// empties it outright, and the user's trash keeps only what the user threw away.
TEST_F(Transfer, ImportsAndPacksLeaveNoWorkFolderInTheTrash) {
  const TempTrash bin;
  addModules();
  FakeHelper helper;
  helper.unpack = {{"Day030526.txt", transferFile("当日献立", 1, {dayBlock(1, "2003/05/26", "朝", "常食")})}};
  for (int i = 0; i < 3; ++i) {
    int count = 0;
    std::vector<std::string> entries;
    ASSERT_EQ(TransferArchiveLoad(dataFolder().KonTempDir + "Day030526.LZH", count, entries), TImportLoad::Loaded) << i;
  }
  for (int i = 0; i < 2; ++i) {
    scriptPack(dataFolder().KonTempDir + "Moj030526.LZH");
    ASSERT_EQ(PackMenuCollection(0, {5, 9}, 0), TPackResult::Made) << i;
  }
  // Three imports and two packs, each with a single start of the helper.
  EXPECT_EQ(helper.runs.size(), 5u);
  // Hidden entries are included, so nothing can sit in the trash unnoticed.
  EXPECT_TRUE(QDir(QString::fromStdString(bin.files())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
  // What the last pack wrote is there, and nothing of the imports before it.
  EXPECT_TRUE(FolderIsThere(dataFolder().KonTempDir + "work"));
  EXPECT_FALSE(FileIsThere(dataFolder().KonTempDir + "work/Day030526.txt"));
}

// The collections' dialogs start in the folder last used for a collection,
// else in the documents folder: never in the program's work folder.
TEST_F(Transfer, CollectionDialogsStartInTheFolderLastUsed) {
  addModules();
  FakeHelper helper;
  auto lastStart = [](Dialogs::Kind kind) {
    std::string start = "<none>";
    for (const Dialogs::Request& r : Dialogs::history())
      if (r.kind == kind) start = r.value;
    return start;
  };
  const std::string documents = syspath::fromQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  int count = 0;
  std::vector<std::string> entries;
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::Cancel);
  EXPECT_EQ(TransferArchiveAsk(1, count, entries), TImportLoad::Cancelled);
  EXPECT_EQ(lastStart(Dialogs::Kind::FileOpen), documents + "/");
  // The text answers the settings, and the Cancel then meets the question for the archive's name.
  // That is late enough for the dialog's starting value to be in the history.
  Dialogs::setNextText("春の献立=山田=2003/05/26=副題=a@example.jp=weekoff");
  Dialogs::setNextAnswer(Dialogs::Cancel);
  EXPECT_EQ(PackMenuCollection(0, {5, 9}, 0), TPackResult::Cancelled);
  EXPECT_EQ(lastStart(Dialogs::Kind::FileSave), documents + "/Moj030526.LZH");

  // A collection packed into a folder of the user's: the next ones start there.
  const std::string mine = syspath::fromSys(user_.path()) + "/献立集";
  ForceFolder(mine);
  scriptPack(mine + "/Moj030526.LZH");
  ASSERT_EQ(PackMenuCollection(0, {5, 9}, 0), TPackResult::Made);
  Dialogs::setNextAnswer(Dialogs::Cancel);
  EXPECT_EQ(TransferArchiveAsk(1, count, entries), TImportLoad::Cancelled);
  // The pack moved the starting folder for opening as well: import and pack share the folder last
  // used.
  EXPECT_EQ(lastStart(Dialogs::Kind::FileOpen), mine + "/");
}

// The author's picture goes into the collection as a JPEG even when a BMP was
// chosen; with none chosen there is none. The copy to another disk starts in
// the folder the last copy went to, the archive's own folder the first time.
TEST_F(Transfer, TheAuthorsPictureIsAJpegAndTheCopyStartsWhereTheLastWent) {
  addModules();
  FakeHelper helper;
  helper.captured = dataFolder().KonTempDir + "captured";
  const std::string bmp = syspath::fromSys(user_.path()) + "/作者.bmp";
  QImage pic(40, 30, QImage::Format_RGB32);
  pic.fill(QColor(200, 60, 40));
  ASSERT_TRUE(pic.save(syspath::toQ(bmp), "BMP"));
  const std::string mine = syspath::fromSys(user_.path()) + "/献立集";
  const std::string other = syspath::fromSys(user_.path()) + "/USB";
  ForceFolder(mine);
  ForceFolder(other);
  // A pack with a copy asks for two names to save under, the archive's and then the copy's. The
  // last request in the history is therefore the copy's.
  auto copyStart = [] {
    std::string start = "<none>";
    for (const Dialogs::Request& r : Dialogs::history())
      if (r.kind == Dialogs::Kind::FileSave) start = r.value;
    return start;
  };
  struct Case {
    std::string picture;
    bool jpeg;            // kmaker.jpg is there, a JPEG
    std::string start;    // the folder the copy's dialog starts in
  };
  // The order of the cases counts. The first copy starts beside the archive in `mine` and goes to
  // `other`; the second must then start in `other`, although its archive is again packed into
  // `mine`.
  const Case cases[] = {
      {bmp, true, mine + "/Moj030526.LZH"},
      {DefaultPictureName, false, other + "/Moj030526.LZH"},
  };
  for (const Case& c : cases) {
    // Without this the kmaker.jpg captured in the first case would still be there in the second,
    // which expects none.
    QDir(syspath::toQ(helper.captured)).removeRecursively();
    Dialogs::clearHistory();
    transfer().KsPictureName = c.picture;
    scriptPack(mine + "/Moj030526.LZH");
    Dialogs::setNextAnswer(Dialogs::Ok);  // "デスクへ"
    Dialogs::setNextFileName(syspath::toSys(other + "/Moj030526.LZH"));
    ASSERT_EQ(PackMenuCollection(0, {5, 9}, 0), TPackResult::Made) << c.picture;
    EXPECT_EQ(copyStart(), c.start) << c.picture;
    EXPECT_EQ(readBytes(other + "/Moj030526.LZH"), "LZH");
    const std::string jpg = helper.captured + "/kmaker.jpg";
    ASSERT_EQ(FileIsThere(jpg), c.jpeg) << c.picture;
    if (c.jpeg) {
      // A JPEG file begins with the bytes FF D8, a BMP with "BM". This catches a picture that was
      // only renamed.
      EXPECT_EQ(readBytes(jpg).substr(0, 2), "\xFF\xD8") << c.picture;
    }
  }
}

TEST_F(Transfer, ImportRefusesBadFiles) {
  // `runs` is the number of helper starts expected. Exit code 2 is tried again up to six starts in
  // all, while ArchiveHelperFailed and an unpacking that ended well without a list file are not
  // repeated. The last two cases do have a list file, but one lacks "Count Max" in its header and
  // the other breaks off in the middle of a block.
  const struct {
    const char* what;
    std::string file;
    int exitCode;
    TImportLoad want;
    const char* message;
    int runs;
  } cases[] = {
      {"six runs, no list file", "", 2, TImportLoad::NoList, ImportNoListText, 6},
      {"a damaged archive is unpacked once", "", ArchiveHelperFailed, TImportLoad::NoList, ImportNoListText, 1},
      {"an archive unpacked without a list file is unpacked once", "", 0, TImportLoad::NoList, ImportNoListText, 1},
      {"no Count Max", "当日献立=1=a=b=c=d=e=f\r\n", 0, TImportLoad::BadFile, ImportBadFileText, 1},
      {"marker at the end", "当日献立 Count Max=1=a\r\n" + TransferMarkerLine(1, "x") + "\r\n朝\r\n", 0,
       TImportLoad::BadFile, ImportBadFileText, 1},
  };
  for (const auto& c : cases) {
    Dialogs::clearHistory();
    // A new fake for each case, so the starts are counted from zero.
    FakeHelper helper;
    helper.exitCode = c.exitCode;
    // Unpacked in every case, also with a failing exit code. The work folder is then never empty
    // to begin with, and the check at the end proves that it was cleared.
    helper.unpack = {{"filler.bin", std::string(100000, '\0')}};
    if (!c.file.empty()) helper.unpack.push_back({"Day030526.txt", c.file});
    int count = 0;
    std::vector<std::string> entries;
    EXPECT_EQ(TransferArchiveLoad(dataFolder().KonTempDir + "Day030526.LZH", count, entries), c.want) << c.what;
    EXPECT_EQ(static_cast<int>(helper.runs.size()), c.runs) << c.what;
    EXPECT_TRUE(warned(c.message)) << c.what;
    EXPECT_TRUE(entries.empty()) << c.what;
    EXPECT_TRUE(QDir(syspath::toQ(dataFolder().KonTempDir + "work")).isEmpty()) << c.what << ": what failed is not left behind";
  }
  // A helper that died on the archive is not started on it again.
  FakeHelper dying;
  // exitCode stays 0 here, so it is the crash alone that has to keep the loader from another try.
  dying.crashes = true;
  int count = 0;
  std::vector<std::string> entries;
  EXPECT_EQ(TransferArchiveLoad(dataFolder().KonTempDir + "Day030526.LZH", count, entries), TImportLoad::NoList);
  EXPECT_EQ(dying.runs.size(), 1u);
}

// Peers still write the old layout, which escapes nothing: its texts are
// read byte for byte, "%" and two hex digits included; only a file with the
// writer's mark is unescaped.
TEST_F(Transfer, AnOldLayoutCollectionIsReadByteForByte) {
  const std::string url = "https://example.jp/?q=%E8%82%89%E3%81%98%E3%82%83%E3%81%8C";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a recipe link", url},
      {"a rate", "rate=50%25"},
      {"a sauce", "ソース%3D醤油"},
      {"a half-width name", "ｱﾙｺｰﾙ%81"},
      {"a caret", "a%5Eb"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> block = dayBlock(1, "2003/05/26", "朝", "常食");
    // These go into the lines raw, without the writer's escaping, just as the old layout holds
    // them.
    block[2] = c.text;                           // the name
    block[14] = c.text + "@" + c.text;           // the recipe, two lines
    block[20] = c.text + ",40,01001,200,";       // an ingredient's name
    // The old header parts its fields at "=": a text with one is no header field there.
    const std::string sender = c.text.find('=') == std::string::npos ? c.text : std::string("from@x.jp");
    // Built by hand, since TransferHeaderLine would add the mark. The line ends with the week flag
    // as field 7, and with no field 8 the reader takes every text as it stands.
    transfer().TransferLines = {"当日献立 Count Max=1=名前=作者=2003/05/26=副=" + sender + "=weekon"};
    transfer().TransferLines.insert(transfer().TransferLines.end(), block.begin(), block.end());
    ASSERT_FALSE(TransferFileEscaped(transfer().TransferLines[0])) << c.what;
    int count = 0;
    ASSERT_TRUE(TransferHeaderRead(transfer().TransferLines[0], count)) << c.what;
    EXPECT_EQ(transfer().KsFromAdr, sender) << c.what;
    std::vector<std::string> entries;
    ASSERT_TRUE(TransferBlocksFind(entries)) << c.what;
    // The list shows the name at full length; only the record read from the block is cut to 30
    // bytes, as the long link shows.
    EXPECT_EQ(entries, std::vector<std::string>{"001" + c.text}) << c.what;
    const TKonMenu read = KonBlockRead(1, 0, transfer().TransferLines);
    const TcKon& k = read.Head;
    const std::string name = cp932::cutBytes(c.text, 30);  // a menu name and a food name hold 30 bytes
    EXPECT_EQ(k.KonName, name) << c.what;
    // "@" is a line break in the old layout too. The percent signs around it stay untouched.
    EXPECT_EQ(k.Memo, c.text + "\r\n" + c.text) << c.what;
    ASSERT_EQ(read.Lines.size(), 1u) << c.what;
    EXPECT_EQ(read.Lines[0].Name, name) << c.what;

    // The same texts written by this writer come back as typed too.
    TcKon menu = k;
    menu.Memo = c.text + "\r\n" + c.text;
    std::vector<std::string> written;
    TransferBlockLines(menu, read.Lines, 1, "", written);
    // The name has to be encoded before it joins the summary: "rate=50%25" would otherwise split
    // at its "=" and push every later field one place on.
    transfer().TransferLines = {TransferHeaderLine("当日献立", 1, TransferFieldEncode(c.text) + "=作者=2003/05/26=副=f=weekon")};
    transfer().TransferLines.insert(transfer().TransferLines.end(), written.begin(), written.end());
    ASSERT_TRUE(TransferFileEscaped(transfer().TransferLines[0])) << c.what;
    ASSERT_TRUE(TransferHeaderRead(transfer().TransferLines[0], count)) << c.what;
    EXPECT_EQ(transfer().KsName, c.text) << c.what;
    ASSERT_TRUE(TransferBlocksFind(entries)) << c.what;
    const TKonMenu back = KonBlockRead(1, 0, transfer().TransferLines);
    EXPECT_EQ(back.Head.KonName, name) << c.what;
    EXPECT_EQ(back.Head.Memo, menu.Memo) << c.what;
    ASSERT_EQ(back.Lines.size(), 1u) << c.what;
    EXPECT_EQ(back.Lines[0].Name, name) << c.what;
  }
  // The mark is field 8 whatever the summary holds, so old readers never
  // take it for the author or the week flag.
  for (const std::string& summary : {std::string("n=m=d=s=f=weekoff"), std::string(), std::string("n=m")}) {
    const auto f = txt::split(TransferHeaderLine("当日献立", 1, summary), '=');
    ASSERT_EQ(f.size(), 9u) << summary;
    EXPECT_EQ(f[8], TransferEscapeMark) << summary;
  }
}

// Every amount, cost and total is written as the reader reads it back: never
// with an exponent, which peers read as digits ("1e+15" as 115 g).
TEST_F(Transfer, NumbersComeBackAsTheyWereWritten) {
  // The values lie on both sides of the sizes at which general number formatting changes to an
  // exponent, such as 1e15 and 1e-5, and include zero and a negative one.
  const double cases[] = {0, 12.5, 0.1, 123.456, 123456789012345.0, 1e15, 2.5e16, 1e-5, 3.25e-7, -40, 1e20, 9.87e30};
  for (const double x : cases) {
    const std::string text = TransferNumberText(x);
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << x << " as " << text;
    // Exact equality is meant: the text must carry enough digits to give back the same double, and
    // 123456789012345 needs all fifteen.
    EXPECT_EQ(TransferNumberRead(text), x) << x << " as " << text;
    EXPECT_EQ(LooseToDouble(text), x) << x << " as " << text << ": a peer reads it too";
  }
  // What general text writes without an exponent stays as it was.
  EXPECT_EQ(TransferNumberText(12.5), "12.5");
  EXPECT_EQ(TransferNumberText(0.1), "0.1");
  // A whole ingredient line and a block: amount, cost and total.
  TcKon menu;
  InitMenuRecord(menu);
  menu.KonName = "大量";
  menu.TotalGrams = 2.5e16f;
  menu.ZaiCost = Currency::FromDouble(1234.5);
  std::vector<TZaiLineRec> lines(1);
  lines[0].Name = "にんじん";
  lines[0].Code = "01001";
  lines[0].Amount = 1e15;
  menu.LineCount = 1;
  std::vector<std::string> written;
  TransferBlockLines(menu, lines, 1, "", written);
  transfer().TransferLines = {TransferHeaderLine("当日献立", 1, "")};
  transfer().TransferLines.insert(transfer().TransferLines.end(), written.begin(), written.end());
  std::vector<std::string> entries;
  ASSERT_TRUE(TransferBlocksFind(entries));
  const TKonMenu back = KonBlockRead(1, 0, transfer().TransferLines);
  // Compared with a float literal, because 2.5e16 as a double need not equal the float that was
  // stored.
  EXPECT_EQ(back.Head.TotalGrams, 2.5e16f);
  EXPECT_EQ(back.Head.ZaiCost, menu.ZaiCost);
  ASSERT_EQ(back.Lines.size(), 1u);
  EXPECT_EQ(back.Lines[0].Amount, 1e15);
}

TEST_F(Transfer, WeekImportMovesEveryMenuAndReplaces) {
  FakeHelper helper;
  // The first block's date in the long form, the second in the short one.
  helper.unpack = {{"Day030526.txt", transferFile("当日献立", 2,
                                                  {dayBlock(1, "2003/05/26", "朝", "常食", "p.jpg"),
                                                   dayBlock(2, "03/05/27", "夕", "常食")})},
                   {"p.jpg", "PHOTO"}};
  // Already on the target week: the breakfast of 2003-06-02.
  TcKon old = dayRecord("朝", "常食", EncodeDate(2003, 6, 2));
  old.KonName = "old";
  ASSERT_GT(addMenu(old, ""), 0);
  TImportOptions o;
  o.Kind = 1;
  o.Mode = 2;
  o.WeekDates = true;
  // The offset is counted from the first block's date: from 26 May to 2 June is 7 days, and every
  // menu moves by as much.
  o.TargetFrom = EncodeDate(2003, 6, 2);
  // The second round imports the same collection over its own result. The first replaces only the
  // old breakfast, the second both menus, hence "round + 1" in the question.
  for (int round = 0; round < 2; ++round) {
    int count = 0;
    std::vector<std::string> entries;
    ASSERT_EQ(TransferArchiveLoad(dataFolder().KonTempDir + "Day030526.LZH", count, entries), TImportLoad::Loaded);
    EXPECT_EQ(ImportDayOffset(o), 7);
    Dialogs::clearHistory();
    Dialogs::setNextAnswer(Dialogs::Yes);
    // Filled with wrong values beforehand, so the checks below fail if the store leaves the result
    // untouched.
    TImportResult first{EncodeDate(2000, 1, 1), "軟菜食"};  // left by an earlier import
    EXPECT_EQ(ImportStoreChecked(o, {0, 1}, &first), 2);
    ASSERT_EQ(Dialogs::history().size(), 2u);
    EXPECT_EQ(Dialogs::history()[0].text,
              txt::format("同じ食種、日付けの献立 %d 件を上書きします。よろしいですか＿？", round + 1));
    EXPECT_EQ(Dialogs::history()[1].text, "2 件の献立を格納しました。");
    EXPECT_EQ(first.Date, EncodeDate(2003, 6, 2));
    EXPECT_EQ(first.DietType, "常食");  // the weekly table shows what was stored
    // In the first round the old breakfast goes and two menus come, in the second two go and two
    // come: the table holds two each time.
    EXPECT_EQ(f.count("KDay"), 2) << "round " << round;  // replaced, never added twice
  }
  const int breakfast = KonDayFind("朝", "常食", EncodeDate(2003, 6, 2), 1);
  const int supper = KonDayFind("夕", "常食", EncodeDate(2003, 6, 3), 1);
  ASSERT_GT(breakfast, 0);
  ASSERT_GT(supper, 0);
  const TcKon b = KonRead(breakfast, 1).Head;
  EXPECT_EQ(b.KonName, "朝,常食");
  EXPECT_EQ(b.LineCount, 1);
  // The photo is looked up under the name in the stored record, as the import may file it under
  // another name than p.jpg.
  EXPECT_EQ(readFile(dayDir() + b.Memo2.c_str()), "PHOTO");
  EXPECT_EQ(f.count("KDays"), 2);
}

// Adds a loaded collection that meets menus already stored. The fake helper is a member, so it
// stays installed from before SetUp until after TearDown. A test calls load() itself and then
// stores with o_.
class ImportStore : public Transfer {
 protected:
  // Three breakfasts from 2003-05-26 with a photo each; the first two days
  // already have their breakfast.
  void load() {
    helper_.unpack = {{"Day030526.txt", transferFile("当日献立", 3,
                                                     {dayBlock(1, "2003/05/26", "朝", "常食", "a.jpg"),
                                                      dayBlock(2, "2003/05/27", "朝", "常食", "b.jpg"),
                                                      dayBlock(3, "2003/05/28", "朝", "常食", "c.jpg")})},
                      {"a.jpg", "A"}, {"b.jpg", "B"}, {"c.jpg", "C"}};
    for (int d = 0; d < 2; ++d) {
      TcKon old = dayRecord("朝", "常食", EncodeDate(2003, 5, 26) + d);
      old.KonName = "手作りの朝食";
      ASSERT_GT(addMenu(old, ""), 0);
    }
    int count = 0;
    std::vector<std::string> entries;
    ASSERT_EQ(TransferArchiveLoad(dataFolder().KonTempDir + "Day030526.LZH", count, entries), TImportLoad::Loaded);
    // Week dates are left off, so the menus keep the dates of the collection and the first two
    // fall on the days filled above.
    o_.Kind = 1;
  }
  FakeHelper helper_;
  TImportOptions o_;
};

TEST_F(ImportStore, AsksWithTheCountItReplacesAndANoStoresNothing) {
  load();
  const std::vector<std::string> masters = f.dump("KDay");
  // 26 and 27 May are taken, the 28th is free: three menus to store, two of them replacing one.
  EXPECT_EQ(ImportReplaceCount(o_, {0, 1, 2}), 2);
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::No);
  // A refusal gives -1, different from the 0 of a store that failed.
  EXPECT_EQ(ImportStoreChecked(o_, {0, 1, 2}), -1);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, "同じ食種、日付けの献立 2 件を上書きします。よろしいですか＿？");
  EXPECT_EQ(f.dump("KDay"), masters);
  EXPECT_TRUE(files(dayDir()).empty());
}

TEST_F(ImportStore, AStoreThatFailsMidwayStoresNothingAndSaysSoInJapanese) {
  load();
  const std::vector<std::string> masters = f.dump("KDay"), lines = f.dump("KDays");
  // The third menu's lines are refused.
  f.db.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"KDays\" WHEN (SELECT COUNT(*) FROM \"KDays\") >= " +
            std::to_string(f.count("KDays") + 2) + " BEGIN SELECT RAISE(ABORT, 'SQL failed: probe: disk full'); END");
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::Yes);
  // The failure is caught inside and reported as 0 menus, whereas TransferEntryStore lets the
  // exception through.
  EXPECT_EQ(ImportStoreChecked(o_, {0, 1, 2}), 0);
  f.db.exec("DROP TRIGGER refuse");
  // Masters and lines are compared as whole dumps, so the replaced breakfasts must be back along
  // with everything they held.
  EXPECT_EQ(f.dump("KDay"), masters);
  EXPECT_EQ(f.dump("KDays"), lines);
  EXPECT_TRUE(files(dayDir()).empty()) << "the photos of the menus not stored";
  // The question about overwriting and then the notice of the failure.
  ASSERT_EQ(Dialogs::history().size(), 2u);
  const std::string told = Dialogs::history()[1].text;
  // rfind from position 0 asks whether the text begins with this sentence. The loop after it makes
  // sure that the English wording raised by the trigger does not reach the user.
  EXPECT_EQ(told.rfind("格納できませんでした。", 0), 0u) << told;
  for (const char* english : {"SQL", "failed", "disk"}) EXPECT_EQ(told.find(english), std::string::npos) << told;
}

// The collection of the import kill test: six breakfasts from 2003-05-26,
// each with its photo in the work folder.
constexpr int kKillMenus = 6;
// Fills the shared transfer state directly, without a helper or an archive, so parent and child
// process can both prepare the same collection. The photos p0.jpg to p5.jpg must already be in
// workDir.
void killCollectionSet(const std::string& workDir) {
  transfer().KLZHFname.WorkDir = workDir;
  transfer().TransferLines = {TransferHeaderLine("当日献立", kKillMenus, "")};
  for (int i = 0; i < kKillMenus; ++i) {
    // The day is made by adding to 26, so the sixth menu falls on 31 May. With a larger kKillMenus
    // this would form dates such as 2003/05/32.
    const auto b = dayBlock(i + 1, "2003/05/" + std::to_string(26 + i), "朝", "常食", "p" + std::to_string(i) + ".jpg");
    transfer().TransferLines.insert(transfer().TransferLines.end(), b.begin(), b.end());
  }
  std::vector<std::string> entries;
  // Called for the block positions it records; the entries themselves are not needed.
  TransferBlocksFind(entries);
}
std::vector<int> killChecked() {
  std::vector<int> v(kKillMenus);
  for (int i = 0; i < kKillMenus; ++i) v[static_cast<std::size_t>(i)] = i;
  return v;
}

// The child: a server whose workers store the collection over and over (each
// store replacing the last) until they are killed.
TEST(ImportStoreKilled, Child) {
  // In an ordinary run of the tests there is no argument and the test skips, for the endless loop
  // below ends only with the process.
  const std::string folder = killChildArgument();
  if (folder.empty()) GTEST_SKIP() << "started by the kill test only";
  // The child is a process of its own and shares no memory with the parent, so folders and diet
  // types are set up here once more.
  dataFolder().DataParentDir = folder;
  dataFolder().ImgSubDirShokuSh = "/FoodBmp/食種";
  ShokuShCacheLoad({dietRow(1, "常食")});
  killChildServe([&folder](const std::function<void()>& ready) {
    MenuDbFixture db(folder);
    killCollectionSet(folder + "/work");
    TImportOptions o;
    o.Kind = 1;
    // Called after the database is open and the collection is set, so that the kills fall into the
    // stores and not into the preparation.
    ready();
    for (;;) {
      Dialogs::clearHistory();
      // From the parent's first store on, every store replaces six menus and asks before it does.
      // The history is cleared on each pass so that it does not grow without end.
      Dialogs::setNextAnswer(Dialogs::Yes);
      ASSERT_EQ(ImportStoreChecked(o, killChecked()), kKillMenus);
    }
  });
}

TEST_F(ImportStore, AKilledStoreStoresAllOrNothingAndEveryMenuKeepsItsPhoto) {
  const std::string folder = syspath::parentFolder(f.path());
  dataFolder().DataParentDir = folder;
  dataFolder().ImgSubDirShokuSh = "/FoodBmp/食種";
  ShokuShCacheLoad({dietRow(1, "常食")});
  // Each photo holds the number of its day, P0 to P5. A photo that ends up with the wrong menu is
  // then noticed, not only a lost one.
  for (int i = 0; i < kKillMenus; ++i) writeFile(folder + "/work/p" + std::to_string(i) + ".jpg", "P" + std::to_string(i));
  killCollectionSet(folder + "/work");
  TImportOptions o;
  o.Kind = 1;
  // One complete store before the first kill: from here on six whole menus must be found whatever
  // moment a kill hits.
  ASSERT_EQ(ImportStoreChecked(o, killChecked()), kKillMenus);
  KillServer server("ImportStoreKilled.Child", folder);
  // A fixed seed, so each run of the test draws the same sequence of random numbers.
  std::mt19937 rng(57);
  for (int run = 0, runs = killRuns(100); run < runs; ++run) {
    ASSERT_EQ(server.kill(40000, rng), "") << run;
    // Opened anew for each run, so the check sees the database as the next start of the program
    // would after the kill.
    db::Database fresh(f.path(), {false, 5000});
    db::Query q(fresh, "SELECT \"献立Link\", \"作成日\", \"メモ２\" FROM \"KDay\" ORDER BY \"作成日\"");
    std::vector<int> links;
    std::set<std::string> names;
    std::map<int, int> perDay;
    while (q.step()) {
      // The stored date is a number of days; less the first day it gives 0 to 5, which is also the
      // number in the photo's content.
      const int day = static_cast<int>(std::lround(q.column(1).realValue() - EncodeDate(2003, 5, 26)));
      const std::string name = q.column(2).toText();
      ++perDay[day];
      links.push_back(static_cast<int>(q.columnInt(0)));
      ASSERT_EQ(readFile(dayDir() + name), "P" + std::to_string(day)) << run << ": day " << day << " names " << name;
      ASSERT_TRUE(names.insert(name).second) << run << ": a shared photo " << name;
    }
    ASSERT_EQ(perDay.size(), static_cast<std::size_t>(kKillMenus)) << run << ": a day lost its menu";
    for (const auto& [day, n] : perDay) ASSERT_EQ(n, 1) << run << ": day " << day << " has " << n << " menus";
    const auto [lo, hi] = std::minmax_element(links.begin(), links.end());
    // The links of one store follow each other, so six menus span exactly 5. A mixture of old and
    // new menus would lie further apart. The check of perDay above makes sure that the list is not
    // empty here.
    ASSERT_EQ(*hi - *lo, kKillMenus - 1) << run << ": the menus come from more than one store";
  }
}

TEST_F(Transfer, AReplacementThatCannotBeStoredKeepsTheOldMenu) {
  TcKon old = dayRecord("朝", "常食", EncodeDate(2003, 5, 26));
  old.KonName = "old";
  const int oldLink = addMenu(old, "");
  ASSERT_GT(oldLink, 0);
  transfer().TransferLines = {TransferHeaderLine("当日献立", 1, "")};
  const auto b = dayBlock(1, "2003/05/26", "朝", "常食");
  transfer().TransferLines.insert(transfer().TransferLines.end(), b.begin(), b.end());
  std::vector<std::string> entries;
  ASSERT_TRUE(TransferBlocksFind(entries));
  f.db.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"KDays\" BEGIN SELECT RAISE(ABORT, 'full'); END");
  // TransferEntryStore throws to its caller, and by then the old menu of that day has already been
  // removed within the same transaction.
  EXPECT_ANY_THROW(TransferEntryStore(1, 0, transfer().TransferLines, 0, 0, 0));
  // The same link as before, so the old record itself is back and not a copy of it.
  EXPECT_EQ(KonDayFind("朝", "常食", EncodeDate(2003, 5, 26), 1), oldLink);  // the delete went back too
  EXPECT_EQ(f.count("KDay"), 1);
}

TEST_F(Transfer, AStoreThatFailsLeavesNoPhoto) {
  transfer().KLZHFname.WorkDir = srcDir() + "work";
  writeFile(transfer().KLZHFname.WorkDir + "/p.jpg", "PHOTO");
  // A file that was there before: cleaning up after the failure may remove the copied photo but
  // nothing else in the folder.
  writeFile(dayDir() + "kept.jpg", "KEPT");
  transfer().TransferLines = {TransferHeaderLine("当日献立", 1, "")};
  const auto b = dayBlock(1, "2003/05/26", "朝", "常食", "p.jpg");
  transfer().TransferLines.insert(transfer().TransferLines.end(), b.begin(), b.end());
  std::vector<std::string> entries;
  ASSERT_TRUE(TransferBlocksFind(entries));
  f.db.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"KDays\" BEGIN SELECT RAISE(ABORT, 'full'); END");
  EXPECT_ANY_THROW(TransferEntryStore(1, 0, transfer().TransferLines, 0, 0, 0));
  EXPECT_EQ(files(dayDir()), std::vector<std::string>{"kept.jpg"});
  f.db.exec("DROP TRIGGER refuse");
  // The same call without the trigger stores the menu and leaves its photo next to kept.jpg. This
  // shows that the photo was absent above because of the failure, not because it is never copied.
  ASSERT_GT(TransferEntryStore(1, 0, transfer().TransferLines, 0, 0, 0), 0);
  EXPECT_EQ(files(dayDir()).size(), 2u);
}

TEST_F(Transfer, TheFirstDateIsReadInEitherForm) {
  TImportOptions o;
  o.Kind = 1;
  o.Mode = 2;
  o.WeekDates = true;
  o.TargetFrom = EncodeDate(2003, 6, 2);
  // A four-digit year, a two-digit year, and a short form with a one-digit month and blanks around
  // it. All three mean 26 May 2003, 7 days before the target.
  for (const char* date : {"2003/05/26", "03/05/26", " 03/5/26 "}) {
    transfer().TransferLines = {TransferHeaderLine("当日献立", 1, "")};
    const auto b = dayBlock(1, date, "朝", "常食");
    transfer().TransferLines.insert(transfer().TransferLines.end(), b.begin(), b.end());
    std::vector<std::string> entries;
    ASSERT_TRUE(TransferBlocksFind(entries));
    EXPECT_EQ(ImportDayOffset(o), 7) << date;
  }
  // The menus are moved only with Mode 2 and WeekDates both set; with either one changed the
  // offset is 0.
  o.WeekDates = false;
  EXPECT_EQ(ImportDayOffset(o), 0);
  o.WeekDates = true;
  o.Mode = 1;
  EXPECT_EQ(ImportDayOffset(o), 0);
}

TEST_F(Transfer, ModulesKeepOrTakeTodaysDate) {
  FakeHelper helper;
  // For a module the meal line stays empty, and the line that holds the diet type of a daily menu
  // holds the kind of dish.
  std::vector<std::string> block = dayBlock(1, "2003/01/15", "", "主菜");
  helper.unpack = {{"Moj030526.txt", transferFile("献立ﾓｼﾞｭ-ﾙ", 1, {block})}};
  for (bool today : {false, true}) {
    int count = 0;
    std::vector<std::string> entries;
    ASSERT_EQ(TransferArchiveLoad(dataFolder().KonTempDir + "Moj030526.LZH", count, entries), TImportLoad::Loaded);
    TImportOptions o;
    o.Kind = 0;
    o.DateToday = today;
    ASSERT_EQ(ImportStoreChecked(o, {0}), 1);
    // The import does not return the link, so the record is found as the newest one. Its date is
    // the block's 15 January, or the fixed clock's 26 May when DateToday is set.
    EXPECT_EQ(KonRead(newestLink("KMoj"), 0).Head.MakeDate, today ? EncodeDate(2003, 5, 26) : EncodeDate(2003, 1, 15));
  }
}

TEST_F(Transfer, APhotoNameIsTakenFromTheWorkFolderOnly) {
  FakeHelper helper;
  writeFile(srcDir() + "secret.jpg", "SECRET");
  const std::string outside = srcDir() + "secret.jpg";
  // The photo line names a full path to a file that does exist outside the work folder. The menu
  // itself must still be stored, without a photo.
  helper.unpack = {{"Day030526.txt", transferFile("当日献立", 1, {dayBlock(1, "2003/05/26", "朝", "常食", outside)})}};
  int count = 0;
  std::vector<std::string> entries;
  ASSERT_EQ(TransferArchiveLoad(dataFolder().KonTempDir + "Day030526.LZH", count, entries), TImportLoad::Loaded);
  TImportOptions o;
  o.Kind = 1;
  ASSERT_EQ(ImportStoreChecked(o, {0}), 1);
  EXPECT_EQ(KonRead(newestLink("KDay"), 1).Head.Memo2, "");  // no "secret.jpg" in the work folder
  EXPECT_TRUE(files(dayDir()).empty());
}

TEST_F(Transfer, UnknownDietTypesAreOfferedAndMenusKept) {
  // One known diet type with two picture rows, so the counts below start from 1 and 2.
  f.db.exec("INSERT INTO \"ShokuSh\" (\"食種名\") VALUES ('常食')");
  f.db.exec("INSERT INTO \"ShokuShS1\" (\"食種Link\", \"朝昼夕\", \"ﾌｧｲﾙ名\") VALUES (1, '朝', 'a.bmp'), (1, '昼', 'b.bmp')");
  // In the first round the offer to add the diet type is left unanswered, which declines it; in
  // the second it is accepted.
  for (bool ok : {false, true}) {
    Dialogs::clearHistory();
    FakeHelper helper;
    helper.unpack = {{"Day030526.txt", transferFile("当日献立", 2,
                                                    {dayBlock(1, "2003/05/26", "朝", "特別食 "),
                                                     dayBlock(2, "2003/05/26", "昼", "特別食")})}};
    int count = 0;
    std::vector<std::string> entries;
    ASSERT_EQ(TransferArchiveLoad(dataFolder().KonTempDir + "Day030526.LZH", count, entries), TImportLoad::Loaded);
    TImportOptions o;
    o.Kind = 1;
    // The first block's name ends in a blank, the second's does not. They count as one type,
    // listed once and without the blank.
    EXPECT_EQ(ImportUnknownDietTypes(1, {0, 1}), (std::vector<std::string>{"特別食"}));
    if (ok) {
      // The order of the two answers counts: the question about overwriting comes first, then the
      // offer of the new type. The first round had nothing to replace and so no such question.
      Dialogs::setNextAnswer(Dialogs::Yes);  // the menus of the first round are replaced
      Dialogs::setNextAnswer(Dialogs::Ok);
    }
    EXPECT_EQ(ImportStoreChecked(o, {0, 1}), 2);
    EXPECT_GT(KonDayFind("昼", "特別食", EncodeDate(2003, 5, 26), 1), 0);  // kept either way
    EXPECT_EQ(f.count("ShokuSh"), ok ? 2 : 1);
    // An accepted type brings two picture rows of its own, so 2 become 4.
    EXPECT_EQ(f.count("ShokuShS1"), ok ? 4 : 2);
  }
  EXPECT_GE(ShokuShIndex("特別食", 0), 0);
}

// ---------------------------------------------------------------- with the real helper

std::string zamtokPath() {
  // Tries the places within the build folder where the helper may have been put. An empty result
  // makes the tests that need it skip.
  for (const char* p : {"/zamtok/Zamtok", "/Zamtok", "/bin/Zamtok"}) {
    const std::string path = std::string(ORTALIN_BINARY_DIR) + p;
    if (QFile::exists(QString::fromStdString(path))) return path;
  }
  return {};
}

TEST_F(Transfer, ACollectionTravelsBetweenDataFolders) {
  const std::string zamtok = zamtokPath();
  if (zamtok.empty()) GTEST_SKIP() << "Zamtok not built";
  // The program the packer asks for is ignored and the helper just built is started in its place,
  // with the same arguments.
  child::setRunner([&zamtok](const std::string&, const std::vector<std::string>& args) {
    return child::runProcess(zamtok, args);
  });
  addModules();
  const std::string archive = dataFolder().KonTempDir + "Moj030526.LZH";
  scriptPack(archive);
  ASSERT_EQ(PackMenuCollection(0, {5, 9}, 0), TPackResult::Made);
  // Read now, because once the second database is opened below KonRead takes its menus from there.
  std::vector<TcKon> packed = {KonRead(5, 0).Head, KonRead(9, 0).Head};

  // Another data folder: fresh tables and image folders.
  QTemporaryDir other;
  dataFolder().DataParentDir = syspath::fromSys(other.path().toStdString());
  {
    MenuDbFixture second(other.path().toStdString());
    int count = 0;
    std::vector<std::string> entries;
    ASSERT_EQ(TransferArchiveLoad(archive, count, entries), TImportLoad::Loaded);
    EXPECT_EQ(entries, (std::vector<std::string>{"001煮物", "002和え物"}));
    TImportOptions o;
    ASSERT_EQ(ImportStoreChecked(o, {0, 1}), 2);
    for (int i = 0; i < 2; ++i) {
      // The fresh table numbers its menus from 1, so 5 and 9 arrive as 1 and 2. The link is
      // therefore evened out before the whole records are compared.
      TcKon got = KonRead(i + 1, 0).Head;
      TcKon want = packed[static_cast<std::size_t>(i)];
      want.KonLink = got.KonLink;
      EXPECT_EQ(got, want) << i;
    }
    EXPECT_EQ(readFile(ImageFolderOfKind(0) + "dish.jpg"), "JPEGDATA");
  }
  // The runner refers to a local variable of this test and must not outlive it.
  child::setRunner({});
}

// Whatever a user can type in a menu, its recipe and memos and the collection's
// settings comes back as typed after a pack and an import.
TEST_F(Transfer, TypedTextsTravelByteForByte) {
  const std::string zamtok = zamtokPath();
  if (zamtok.empty()) GTEST_SKIP() << "Zamtok not built";
  child::setRunner([&zamtok](const std::string&, const std::vector<std::string>& args) {
    return child::runProcess(zamtok, args);
  });
  // Each text holds something with a meaning in the transfer file: line ends, a block marker, the
  // "=" between header fields, the "@" for a line break, the "%" of an escape, or half a
  // double-byte character that could swallow what follows.
  const struct { const char* what; std::string text; } cases[] = {
      {"CR LF", "上\r\n下"},
      {"CR or LF alone", "a\rb\nc"},
      {"a marker line", "^** [ .002 x ] **^"},
      {"equals", "a=b=c"},
      {"at signs", "@a＠b@"},
      {"percent escapes", "%40%3D%"},
      {"a lead byte before the line end", "表\x82\r\n次"},
      {"a lead byte at the end", "表\x82"},
      {"half-width kana", "ﾊﾝｶｸ ｶﾅ"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir source;
    dataFolder().DataParentDir = syspath::fromSys(source.path().toStdString());
    std::vector<TcKon> packed;
    {
      MenuDbFixture first(source.path().toStdString());
      first.addFood("01001", "にんじん");
      for (int i = 0; i < 2; ++i) {
        TcKon k;
        InitMenuRecord(k);
        // Cut to the 30 bytes a name can hold. The second menu's name gets a further character
        // where there is room for it.
        k.KonName = cp932::cutBytes(c.text + (i ? "二" : ""), 30);
        k.KonCode = "M";
        k.MakeDate = EncodeDate(2003, 5, 1 + i);
        k.MakerCode = cp932::cutBytes(c.text, 10);
        k.KonShubetsu = c.text;
        // Puts the text at the end of one line and at the start of the next, so it is tried
        // directly on both sides of a line break.
        k.Memo = "前" + c.text + "\r\n" + c.text + "後";
        k.Memo1 = c.text;
        const int link = KonAppend(k, std::vector<TZaiLineRec>{line("01001", 20 + i, 1010, "")}, 0);
        ASSERT_GT(link, 0);
        // Read back from the table and not taken from k, so whatever the table itself cuts does
        // not count as a loss in transfer.
        packed.push_back(KonRead(link, 0).Head);
      }
      TTransferSettings settings;
      settings.Name = c.text;
      settings.Maker = c.text;
      settings.Date = EncodeDate(2003, 5, 26);
      settings.SubTitle = c.text;
      settings.FromAdr = c.text;
      Dialogs::setNextText(TransferSummary(settings));
      const std::string archive = dataFolder().KonTempDir + "Moj" + std::to_string(++n) + ".LZH";
      Dialogs::setNextFileName(syspath::toSys(archive));
      ASSERT_EQ(PackMenuCollection(0, {packed[0].KonLink, packed[1].KonLink}, 0), TPackResult::Made);

      QTemporaryDir other;
      dataFolder().DataParentDir = syspath::fromSys(other.path().toStdString());
      MenuDbFixture second(other.path().toStdString());
      // The pack has just filled the same fields with the same texts. Emptied here, they can match
      // afterwards only if the import read them from the header.
      transfer().KsName = transfer().KsMaker = transfer().KsSubTitle = transfer().KsFromAdr = "";
      int count = 0;
      std::vector<std::string> entries;
      ASSERT_EQ(TransferArchiveLoad(archive, count, entries), TImportLoad::Loaded);
      ASSERT_EQ(entries.size(), 2u);
      EXPECT_EQ(entries[0], "001" + packed[0].KonName.str());
      for (const std::string* got : {&transfer().KsName, &transfer().KsMaker, &transfer().KsSubTitle, &transfer().KsFromAdr}) EXPECT_EQ(*got, c.text);
      ASSERT_EQ(ImportStoreChecked(TImportOptions{}, {0, 1}), 2);
      for (int i = 0; i < 2; ++i) {
        TcKon got = KonRead(i + 1, 0).Head;
        TcKon want = packed[static_cast<std::size_t>(i)];
        want.KonLink = got.KonLink;
        EXPECT_EQ(got, want) << i;
        // Compared with the text as typed, beyond the comparison with the stored record, so a
        // change made on storing the first time would show as well.
        EXPECT_EQ(got.Memo, "前" + c.text + "\r\n" + c.text + "後");
      }
    }
  }
  child::setRunner({});
}

}  // namespace
