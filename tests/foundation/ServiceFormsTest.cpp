/*
 * Drives the text editor form and the wait frame as a user or a long job would, and checks the
 * texts, files and paints that result. For a modal form, a callback is handed to onModal before
 * the call that opens it; the callback works the form and must close it, since the call returns
 * only then. File names and answers for dialogs are likewise set before the action that asks for
 * them. Texts pass through as CP932 and paths on disk as UTF-8, so the tests convert wherever the
 * two meet.
 */
#include "tests/common/ModalHelper.h"
#include "common/TestTools.h"
#include "foundation/dialogs/ControlDialogs.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/dialogs/PFEdit.h"
#include "foundation/text/QtSjis.h"
#include "foundation/dialogs/Wait_Disp.h"
#include "foundation/settings/PIni.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <map>

using testtools::onModal;

namespace {

// The editor keeps its window placement in the per-user settings; the tests
// keep theirs in a folder of their own.
class PlacementFolder : public ::testing::Environment {
 public:
  // A global environment is set up before the first test runs, and the path must be in place
  // before a QSettings object is made, since existing ones are not affected.
  void SetUp() override {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir_.path().toStdString()));
  }
  QTemporaryDir dir_;
};
// Registering during static initialization puts the environment in place before the tests start.
// GoogleTest takes ownership and deletes it.
const auto* const kPlacement = ::testing::AddGlobalTestEnvironment(new PlacementFolder);

// Clicks the middle of the action's own area, so the action must sit directly on the menu bar, not
// in a submenu.
void clickMenuBar(TPFEditF& f, QAction* a) {
  QTest::mouseClick(f.MainMenu1, Qt::LeftButton, {}, f.MainMenu1->actionGeometry(a).center());
}

class Editor : public ::testing::Test {
 protected:
  // The dialog script is static, so names or answers left unused by one test would otherwise reach
  // the next.
  void SetUp() override {
    Dialogs::clearScript();
    InstallControlDialogs();
  }
  testtools::TempHome home;
};

// Narrow literals are CP932; names on disk are UTF-8.
std::string u8(const char* sjis) { return cp932::toUtf8(sjis); }

// A CP932 file: half-width katakana, "表" (trail byte "\"), an NEC
// special character that has a twin code, CR LF line ends.
const std::string kFileBytes = "ﾒﾆｭｰ表\r\n\x87\x90 ok\r\n献立\r\n";

}  // namespace

TEST(PFEditLines, TextAndLinesAsAStringListKeepsThem) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}}, {"a", {"a"}}, {"a\r\n", {"a"}}, {"a\r\nb", {"a", "b"}},
      {"a\r\n\r\n", {"a", ""}}, {"a\nb\n", {"a", "b"}}, {"\r\n", {""}},
  };
  // A last line counts with or without its line end, so "a" and "a\r\n" read alike, while "\r\n"
  // is one empty line.
  for (const Case& c : cases) EXPECT_EQ(TextToLines(c.text), c.lines) << c.text;
  // Writing ends the last line as well; without that, a trailing empty item would be lost on
  // reading back.
  EXPECT_EQ(LinesToText({"a", "", "表"}), "a\r\n\r\n表\r\n");
  EXPECT_EQ(TextToLines(LinesToText({"a", "", "表"})), (std::vector<std::string>{"a", "", "表"}));
}

TEST_F(Editor, FolderIsMadeWhenMissing) {
  const std::string base = home.file(u8("データ"));
  // The folder arguments are CP932 and the result is UTF-8. The backslash separates two levels,
  // and both are made.
  const std::string made = PFEditFolder(cp932::fromUtf8(base), "献立\\メモ");
  EXPECT_EQ(made, base + u8("/献立/メモ"));
  EXPECT_TRUE(QDir(QString::fromStdString(made)).exists());
  EXPECT_EQ(PFEditFolder("", ""), home.path());
  // A plain file with the name of the parent makes it impossible to create the folder, which must
  // raise an error whose message is in CP932.
  ASSERT_TRUE(fileio::writeAllAtomic(home.file("file"), "x"));
  try {
    PFEditFolder(cp932::fromUtf8(home.file("file")), "sub");
    FAIL() << "a folder was made under a file";
  } catch (const EPFEditError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create " + cp932::fromUtf8(home.file("file") + "/sub"));
  }
}

TEST_F(Editor, EditTextLinesOnlyOkReplacesTheLines) {
  struct Case {
    const char* how;  // "OK", "戻る", "close"
    bool result;
  };
  const Case cases[] = {{"OK", true}, {"戻る", false}, {"close", false}};
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"ご飯", "みそ汁"};
    onModal([&](QWidget* d) {
      auto& f = static_cast<TPFEditF&>(*d);
      EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral(u"ご飯\nみそ汁"));
      f.Memo1->moveCursor(QTextCursor::End);
      QTest::keyClick(f.Memo1, Qt::Key_Return);
      testtools::typeText(f.Memo1, QStringLiteral(u"焼き魚"));
      // A std::string makes the comparisons below look at the text; on the char pointers they
      // would compare addresses.
      const std::string how = c.how;
      if (how == "close") f.close();
      else clickMenuBar(f, how == "OK" ? f.OkCmd : f.BackCmd);
    });
    // Blocks until the callback above has closed the form, so the lines can be checked right after
    // it.
    EXPECT_EQ(EditTextLines(lines), c.result) << c.how;
    if (c.result) EXPECT_EQ(lines, (std::vector<std::string>{"ご飯", "みそ汁", "焼き魚"}));
    else EXPECT_EQ(lines, (std::vector<std::string>{"ご飯", "みそ汁"}));
  }
}

TEST_F(Editor, FileIsReadAndWrittenAsCp932ByteForByte) {
  const std::string folder = home.file(u8("メモ"));
  QDir().mkpath(QString::fromStdString(folder));
  ASSERT_TRUE(fileio::writeAllAtomic(folder + u8("/献立.txt"), kFileBytes));
  const std::string same = home.file("same.txt"), edited = home.file("edited.txt"), lost = home.file("lost.txt");
  QString shown, title;
  onModal([&](QWidget* d) {
    auto& f = static_cast<TPFEditF&>(*d);
    shown = f.Memo1->toPlainText();
    title = f.windowTitle();
    EXPECT_EQ(f.OpenFileName(), folder + u8("/献立.txt"));
    Dialogs::setNextFileName(same);
    // The key goes to the window, where Qt looks up shortcuts, not straight to the memo. Nothing
    // has been edited yet, so this copy must match the file that was read.
    QTest::keyClick(f.windowHandle(), Qt::Key_S, Qt::ControlModifier);  // the shortcut of 上書き保存
    f.Memo1->moveCursor(QTextCursor::End);
    testtools::typeText(f.Memo1, QStringLiteral(u"ｶﾅ"));
    Dialogs::setNextFileName(edited);
    f.FileSaveAs->trigger();
    // A character that Shift-JIS cannot hold: the user is asked, and says no.
    testtools::typeText(f.Memo1, QStringLiteral(u"\U0001F35A"));
    Dialogs::setNextFileName(lost);
    Dialogs::setNextAnswer(Dialogs::No);
    // The rice bowl typed above has no CP932 code, so saving asks first, and the answer No must
    // leave no file behind.
    f.FileSave->trigger();
    clickMenuBar(f, f.BackCmd);
  });
  ShowTextEditFile(cp932::fromUtf8(home.path()), "メモ", "献立.txt");
  EXPECT_EQ(title, QStringLiteral(u"メモリ－エディト"));
  EXPECT_EQ(shown, QStringLiteral(u"ﾒﾆｭｰ表\n≒ ok\n献立\n"));
  std::string bytes;
  ASSERT_TRUE(fileio::readAll(same, bytes));
  // The sign ≒ has a second code, 0x81 0xE0, so encoding the shown text alone could not tell that
  // 0x87 0x90 was read.
  EXPECT_EQ(bytes, kFileBytes);
  ASSERT_TRUE(fileio::readAll(edited, bytes));
  // Four half-width katakana of one byte each and one character of two bytes make six.
  EXPECT_EQ(bytes.substr(0, 6), "ﾒﾆｭｰ表");
  // Two characters, CR LF and two half-width katakana make 4 + 2 + 2 = 8 bytes. The typed text
  // ends the file, with no line end added.
  EXPECT_EQ(bytes.substr(bytes.size() - 8), "献立\r\nｶﾅ");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(lost)));
  EXPECT_EQ(Dialogs::history().back().name, "PFEditF.Cp932");
}

TEST_F(Editor, LineFeedFilesKeepTheirLineEnds) {
  ASSERT_TRUE(fileio::writeAllAtomic(home.file("lf.txt"), "a\nb\n"));
  TPFEditF f;
  ASSERT_TRUE(f.LoadFile(home.file("lf.txt")));
  f.Memo1->moveCursor(QTextCursor::Start);
  // The edit makes the text differ from what was loaded, so the line feeds must survive a real
  // change and not just an untouched copy.
  QTest::keyClicks(f.Memo1, QStringLiteral("x"));
  ASSERT_TRUE(f.SaveFile(home.file("lf2.txt")));
  std::string bytes;
  ASSERT_TRUE(fileio::readAll(home.file("lf2.txt"), bytes));
  EXPECT_EQ(bytes, "xa\nb\n");
}

TEST_F(Editor, LinesInAFolderAndTheWindowPlacement) {
  std::vector<std::string> lines = {"一", "二"};
  QSize first;
  onModal([&](QWidget* d) {
    auto& f = static_cast<TPFEditF&>(*d);
    EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral(u"一\n二"));
    d->resize(640, 480);
    // The size is read back after resizing, so the comparison uses what the form really took.
    first = d->size();
    clickMenuBar(f, f.OkCmd);
  });
  EXPECT_TRUE(EditTextLinesIn(cp932::fromUtf8(home.path()), "新しい", "", lines));
  EXPECT_TRUE(QDir(QString::fromStdString(home.file(u8("新しい")))).exists());
  QSize second;
  onModal([&](QWidget* d) {
    second = d->size();
    clickMenuBar(static_cast<TPFEditF&>(*d), static_cast<TPFEditF&>(*d).BackCmd);
  });
  // This form is opened by another function than the first, yet must come up in the same size: the
  // placement belongs to the form, not to the call.
  EXPECT_FALSE(EditTextLines(lines));
  EXPECT_EQ(second, first);
  // Kept as every form keeps its place: the eleven fields of the placement
  // record under the form's name followed by the component's, in the
  // program's settings file.
  const std::string place = IniReadStr("Software\\Quillora\\Project1", "PFEditFWinPlace1", "");
  // A missing entry reads as "", which splits into one part, so it fails here too.
  EXPECT_EQ(QString::fromStdString(place).split(QLatin1Char(',')).size(), 11) << place;
}

TEST_F(Editor, PrintsTheLines) {
  const std::string pdf = home.file("memo.pdf");
  TPFEditF f;
  f.SetLines({"みそ汁", "ご飯 150g"});
  QPrinter printer(QPrinter::HighResolution);
  // Printing into a PDF file needs no printer on the machine.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  f.PrintLines(printer);
  ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf)));
  // Only the check of the printed text needs the tool; that the file exists has been checked by
  // now.
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is missing";
  QProcess p;
  p.start("pdftotext", {QString::fromStdString(pdf), "-"});
  ASSERT_TRUE(p.waitForFinished());
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral(u"みそ汁"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral(u"ご飯 150g"))) << text.toStdString();
}

TEST(WaitFrame, ShowsStepsAndKeepsTextsThatAreNotGiven) {
  QWidget host;
  host.resize(400, 300);
  auto* w = new TWait_DispFm(&host);
  host.show();
  // Showing a parent also shows its children unless they were hidden explicitly, so the frame must
  // have hidden itself.
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->size(), QSize(254, 111));
  EXPECT_EQ(w->Label1->text(), QStringLiteral(u"しばらくお待ち下さい。"));
  EXPECT_EQ(w->Label0->text(), QStringLiteral(u"作成中！"));
  w->Disp_Open("", "");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Label1->text(), QStringLiteral(u"しばらくお待ち下さい。"));
  EXPECT_EQ(w->Label0->text(), QStringLiteral(u"作成中！"));
  // Each step adds 2, so the two steps below reach 4. An empty text leaves its label as it is.
  w->Disp_Range(0, 10, 2);
  w->Disp_Step("", "");
  w->Disp_Step("読込中", "");
  EXPECT_EQ(w->ProgressBar1->value(), 4);
  EXPECT_EQ(w->Label0->text(), QStringLiteral(u"読込中"));
  EXPECT_EQ(w->Label1->text(), QStringLiteral(u"しばらくお待ち下さい。"));
  w->Disp_Open("", "週間献立");
  EXPECT_EQ(w->ProgressBar1->value(), 0);
  EXPECT_EQ(w->Label1->text(), QStringLiteral(u"週間献立"));
  // Reopening set the value to 0 but kept the range and step: eight steps of 2 would make 16, and
  // the bar stops at 10.
  for (int i = 0; i < 8; ++i) w->Disp_Step("", "");
  EXPECT_EQ(w->ProgressBar1->value(), 10);
  w->Disp_Close();
  EXPECT_FALSE(w->isVisible());
  w->Disp_Open("", "");
  // Disp_Init must hide a frame that is open.
  w->Disp_Init();
  EXPECT_FALSE(w->isVisible());
}

namespace {
// Counts the paint events each watched widget receives.
struct PaintCounter : QObject {
  std::map<QObject*, int> Paints;
  // Returning false passes the event on, so counting does not keep the widgets from painting.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++Paints[o];
    return false;
  }
};
}  // namespace

// A job steps the frame thousands of times without a message loop: the frame
// paints its progress at once when it opens and then at most every 50 ms,
// without the loop, and its closing leaves the screen under it to the loop.
TEST(WaitFrame, PaintsItsProgressAtMostEveryFiftyMillisecondsWithoutAMessageLoop) {
  QWidget host;
  host.resize(400, 300);
  auto* w = new TWait_DispFm(&host);
  host.show();
  // The first paints of the window must be over before counting starts, or they would be taken for
  // paints of the frame.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  QCoreApplication::processEvents();
  PaintCounter count;
  for (QObject* o : {static_cast<QObject*>(&host), static_cast<QObject*>(w), static_cast<QObject*>(w->ProgressBar1)})
    o->installEventFilter(&count);
  w->Disp_Open("", "");
  w->Disp_Range(0, 2000, 1);
  const int opened = count.Paints[w->ProgressBar1];
  EXPECT_GE(opened, 1) << "the frame shows at once";
  QElapsedTimer clock;
  clock.start();
  // No event loop runs here, so paints counted during the steps were made directly by the calls.
  for (int i = 0; i < 2000; ++i) w->Disp_Step("", "");
  const qint64 took = clock.elapsed();
  EXPECT_EQ(w->ProgressBar1->value(), 2000);
  // The limit grows with the measured time, so a slow machine does not fail: 120 ms allow 1 + 2
  // paints, the extra one for a paint already due at the start.
  EXPECT_LE(count.Paints[w->ProgressBar1] - opened, 1 + took / 50) << "steps over " << took << " ms";
  // Sleeping 60 ms passes the 50 ms interval, so the next step has to paint, and exactly once.
  QThread::msleep(60);
  const int before = count.Paints[w->ProgressBar1];
  w->Disp_Step("読込中", "");
  EXPECT_EQ(count.Paints[w->ProgressBar1], before + 1) << "a step after 50 ms paints without the loop";
  // Hiding the frame leaves the host to be repainted, but that must wait for the loop, so the
  // count may not change during Disp_Close.
  const int hostPaints = count.Paints[&host];
  w->Disp_Close();
  EXPECT_EQ(count.Paints[&host], hostPaints) << "the closing does not paint the screen under the frame";
  EXPECT_FALSE(w->isVisible());
}

