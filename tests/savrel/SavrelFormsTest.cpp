// The two windows of the backup program, driven offscreen as a user drives
// them, and rendered to PNG for a person to look at.
#include "SavrelFixture.h"

#include "foundation/basic/Dialogs.h"
#include "foundation/controls/CuteBtn.h"
#include "foundation/dialogs/FoundationDialogs.h"
#include "foundation/text/QtSjis.h"
#include "savrel/Savrel.h"
#include "savrel/SavrelBk.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <sys/stat.h>

using namespace savreltest;

namespace {

// Reads the entries in box order, so comparing the result with a list checks their order as well
// as their names.
QStringList itemsOf(const QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

// The comparison counts as 0 or 1, so n becomes the number of recorded requests of this kind. It
// runs over the whole history, so earlier steps of the same test count too.
int requestsOf(Dialogs::Kind kind) {
  int n = 0;
  for (const auto& r : Dialogs::history()) n += r.kind == kind;
  return n;
}

// Builds the scripted answer of the restore window: the code says how it was left and the text
// carries the name of the chosen backup. Without a name the text stays empty.
Dialogs::Answer chosen(int code, const std::string& name = {}) {
  Dialogs::Answer a;
  a.code = code;
  a.text = name;
  return a;
}

// Adds the settings side to the shared fixture. The tests build the windows themselves, because
// the settings and folders have to be in place before a window reads them.
class SavrelForms : public SavrelTest {
 protected:
  // Settings that point the program at the fixture's folders.
  void pointAtFixture() {
    // Call this before building TSavrelF: its constructor already fills the boxes and the name
    // list from these settings.
    IniWriteStr("Mf", "MfDir", paths().MfDir);
    IniWriteStr("Sf", "SfDir", paths().SfDir);
  }
  // Reads the settings file, not the window's KakiModosiF member. The tests check both, since a
  // flag held only in memory would be lost with the window.
  bool flagOnFile() const { return IniReadBool("書き戻した", "KakiModosiF"); }
};

}  // namespace

TEST_F(SavrelForms, WithEmptySettingsTheNameBoxShowsTodaysWeekday) {
  TSavrelF f;
  EXPECT_EQ(f.WeekCbx->currentText(), QStringLiteral(u"水"));
  EXPECT_EQ(f.SfDrv->text(), QString());
  EXPECT_EQ(f.SfDir->text(), QString::fromStdString(home.string() + "/WSavrel"));
  EXPECT_EQ(f.MfDir->text(), QString::fromStdString(data.string()));
  EXPECT_EQ(f.FmDrecLb->text(), QString::fromStdString(data.string()));
  // The target is the base, the name and then the whole data path. With a base of /h/WSavrel, the
  // name 水 and data in /h/kdata/food it reads /h/WSavrel/水/h/kdata/food. The data path brings its
  // own leading slash, so the pattern has none before %2.
  EXPECT_EQ(f.ToDrecLb->text(), QStringLiteral(u"%1/WSavrel/水%2").arg(QString::fromStdString(home.string()),
                                                                     QString::fromStdString(data.string())));
  EXPECT_EQ(f.Label4->text(), QStringLiteral(u"2026年12月16日 水曜日"));
  EXPECT_EQ(f.StatusText->text(), QString());
}

// The window's place saved on a larger screen, mostly beyond this one's
// right bottom corner, comes back whole on this screen.
TEST_F(SavrelForms, APlaceSavedOnALargerScreenComesBackOnThisOne) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QSize size;
  {
    // The first window lives in its own block, so it is closed and destroyed before the second one
    // is built. The place can then reach the second window only through what was saved.
    TSavrelF f;
    f.show();
    QApplication::processEvents();
    size = f.size();
    // Leaves about a quarter of the width and height on the screen. On an area 800 wide, right()
    // is 799, so a window 400 wide goes to x = 699 and shows some 100 pixels.
    f.move(area.right() - size.width() / 4, area.bottom() - size.height() / 4);
    QApplication::processEvents();
    f.close();
  }
  TSavrelF again;
  again.show();
  QApplication::processEvents();
  EXPECT_TRUE(area.contains(again.geometry())) << again.x() << "," << again.y() << " " << again.width() << "x"
                                               << again.height();
  // boundedTo takes the smaller value for width and height separately, so the size must be
  // unchanged unless the screen itself is smaller than the window.
  EXPECT_EQ(again.size(), size.boundedTo(area.size()));
}

TEST_F(SavrelForms, ASubFolderFollowsTheFixedNames) {
  pointAtFixture();
  // Made before the window, which fills its list while being built. The new folder must come
  // tenth, after the nine fixed names.
  fs::create_directories(base / syspath::toSys("先生"));
  TSavrelF f;
  EXPECT_EQ(itemsOf(f.WeekCbx), (QStringList{QStringLiteral(u"基本"), QStringLiteral(u"学生"), QStringLiteral(u"日"), QStringLiteral(u"月"), QStringLiteral(u"火"), QStringLiteral(u"水"), QStringLiteral(u"木"),
                                             QStringLiteral(u"金"), QStringLiteral(u"土"), QStringLiteral(u"先生")}));
}

TEST_F(SavrelForms, TheNameBoxTakesANewNameWithEnterAndPutsTheOldOneBackWithEscape) {
  pointAtFixture();
  TSavrelF f;
  f.show();
  QLineEdit* edit = f.WeekCbx->lineEdit();
  edit->setText(QStringLiteral(u"先生"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(itemsOf(f.WeekCbx).last(), QStringLiteral(u"先生"));
  EXPECT_TRUE(f.ToDrecLb->text().endsWith(QStringLiteral(u"/先生") + QString::fromStdString(data.string())));

  // A half-typed name that is dropped: Escape must bring back the last accepted name, 先生, and not
  // the weekday the box started with.
  edit->setText(QStringLiteral(u"学"));
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(f.WeekCbx->currentText(), QStringLiteral(u"先生"));

  // Counted before the bad entry, so that a refused name slipping into the list would show. "../x"
  // holds a separator and would lead out of the backup base.
  const int count = f.WeekCbx->count();
  edit->setText(QStringLiteral("../x"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(f.WeekCbx->count(), count);
  EXPECT_EQ(f.WeekCbx->currentText(), QStringLiteral(u"先生"));
  // Stops the test if no message came, because back() on an empty history is undefined. Exactly
  // one also means that neither the accepted name nor the Escape raised a message.
  ASSERT_EQ(requestsOf(Dialogs::Kind::Message), 1);
  EXPECT_NE(Dialogs::history().back().text.find("ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-名が正しくありません"), std::string::npos);
}

TEST_F(SavrelForms, AWrongKeypadCodeLeavesTheBackupBaseUnchanged) {
  pointAtFixture();
  TSavrelF f;
  const QString before = f.SfDir->text();
  const std::string other = (home / "elsewhere").string();

  Dialogs::setNextText("999");
  Dialogs::setNextFileName(other);  // would be taken, were the code right
  QTest::mouseClick(f.SfPathBtn, Qt::LeftButton);
  EXPECT_EQ(f.SfDir->text(), before);
  EXPECT_EQ(requestsOf(Dialogs::Kind::Keypad), 1);
  EXPECT_EQ(requestsOf(Dialogs::Kind::Folder), 0);

  // The folder answer scripted above was not used, since no folder was asked for. It is dropped
  // here so that the second attempt runs on its own answers alone.
  Dialogs::clearScript();
  Dialogs::setNextText("586");
  Dialogs::setNextFileName(other);
  QTest::mouseClick(f.SfDir, Qt::LeftButton);  // the box chooses as the button does
  EXPECT_EQ(f.SfDir->text(), QString::fromStdString(other));
  EXPECT_EQ(f.SfDrv->text(), QString());
  // The label has to follow the new base at once. The added slash makes sure that a whole folder
  // name matched, not just the beginning of a longer one.
  EXPECT_TRUE(f.ToDrecLb->text().startsWith(QString::fromStdString(other + "/")));
}

TEST_F(SavrelForms, TheDataFolderIsChosenWithoutACode) {
  pointAtFixture();
  TSavrelF f;
  const std::string other = (home / "kdata2" / "food").string();
  Dialogs::setNextFileName(other);
  QTest::mouseClick(f.MfPathBtn, Qt::LeftButton);
  // Unlike the backup base, the data folder is changed without the keypad, so not even one request
  // for it may appear.
  EXPECT_EQ(requestsOf(Dialogs::Kind::Keypad), 0);
  EXPECT_EQ(f.MfDir->text(), QString::fromStdString(other));
  EXPECT_EQ(f.FmDrecLb->text(), QString::fromStdString(other));
}

TEST_F(SavrelForms, ARestoreIsReportedAtOnceAndStaysReportedAfterALaterBackup) {
  pointAtFixture();
  TSavrelF f;
  // The name is only typed, without Enter. The backup button must still use what stands in the
  // box.
  f.WeekCbx->setEditText(QStringLiteral(u"月"));
  QTest::mouseClick(f.BackupBtn, Qt::LeftButton);
  ASSERT_TRUE(fs::exists(backupOf("月") / "Kd.sqlite3"));
  EXPECT_EQ(f.StatusText->text(), QStringLiteral(u"2026年12月16日 水曜日  10時20分30秒"));
  // A marker that is not in the backup. If it is gone later, the data folder was really replaced
  // and not just written over.
  put(data / "later.txt", "made after the backup");

  // Answers are scripted in the order they are asked for: first the restore window's choice, then
  // the question about replacing the data folder.
  Dialogs::setNextAnswer(chosen(Dialogs::Ok, "月"));
  Dialogs::setNextAnswer(Dialogs::Yes);  // replace the data folder
  QTest::mouseClick(f.RestoreBtn, Qt::LeftButton);
  EXPECT_TRUE(f.KakiModosiF);
  EXPECT_TRUE(flagOnFile()) << "written when the restore starts";
  EXPECT_FALSE(fs::exists(data / "later.txt"));

  QTest::mouseClick(f.BackupBtn, Qt::LeftButton);
  // A later backup must not take back the report of the restore, neither here in memory nor in the
  // file after closing.
  EXPECT_TRUE(f.KakiModosiF);
  f.close();
  EXPECT_TRUE(flagOnFile());
}

// A restore killed at a chosen point: right after its plan was on file (both
// copies whole, nothing swapped), or while its copies were still being made.
// The next start finishes the first, throws the second away, and says so.
TEST_F(SavrelForms, TheNextStartPutsRightWhatAKilledRestoreLeft) {
  pointAtFixture();
  const fs::path photos = data.parent_path() / "FoodBmp";
  put(photos / "Moj" / "old.jpg", "OLD");
  ASSERT_TRUE(SavrelBackup(paths(), "月", true).Done);
  put(data / "later.txt", "made after the backup");
  put(photos / "Moj" / "later.jpg", "LATER");
  const fs::path dataCopy = data.parent_path() / ".food.savrel-restore";
  const fs::path photoCopy = data.parent_path() / ".food.savrel-photos";
  // Names a folder by device and inode number, such as "2049:1311", the form in which the plan
  // refers to the copies. lstat looks at the entry itself and does not follow a link.
  auto identity = [](const fs::path& p) {
    struct stat st{};
    ::lstat(p.c_str(), &st);
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
  };
  // planned decides whether the plan file is written, and with it every expectation below: a
  // finished restore sets the flag and removes the later files, an abandoned one does neither.
  struct Case {
    const char* what;
    bool planned;
    const char* says;
  };
  for (const Case& c : {Case{"killed after the plan", true, "書き戻しを終えました"},
                        Case{"killed before the plan", false, "ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-はそのままです"}}) {
    // Both copies are made by hand from the backup, where the photos lie beside the data folder
    // just as they do in the live folders.
    fs::copy(backupOf("月"), dataCopy, fs::copy_options::recursive);
    fs::copy(backupOf("月").parent_path() / "FoodBmp", photoCopy, fs::copy_options::recursive);
    // Written after the copies, because it records their inode numbers, which exist only once the
    // folders do.
    if (c.planned)
      put(data.parent_path() / ".food.savrel-plan", "data " + identity(dataCopy) + "\nphotos " + identity(photoCopy) + "\n");
    Dialogs::clearHistory();
    // The first case leaves the flag set and its messages in the history. Both are cleared so that
    // the second case is judged by its own start alone.
    IniWriteBool("書き戻した", "KakiModosiF", false);
    TSavrelF f;
    f.show();
    // Keeps the event loop running for 50 ms after show(), so that work the window has queued for
    // its start can run before the checks.
    QTest::qWait(50);
    EXPECT_EQ(f.KakiModosiF, c.planned) << c.what;
    EXPECT_EQ(flagOnFile(), c.planned) << c.what << ": the main program learns of a finished restore";
    bool told = false;
    for (const auto& r : Dialogs::history()) told = told || r.text.find(c.says) != std::string::npos;
    EXPECT_TRUE(told) << c.what;
    EXPECT_EQ(fs::exists(data / "later.txt"), !c.planned) << c.what;
    EXPECT_EQ(fs::exists(photos / "Moj" / "later.jpg"), !c.planned) << c.what << ": the photos go with the data";
    EXPECT_TRUE(fs::exists(photos / "Moj" / "old.jpg")) << c.what;
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(data.parent_path())) left.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, hence the sort. Hidden entries are listed too, so a
    // leftover copy or plan file would fail the comparison. Capitals sort first, which puts
    // "FoodBmp" before "food".
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"FoodBmp", "food"})) << c.what;
    f.close();
    // The finished restore removed these two files, so they are put back for the next case, which
    // expects to find them untouched.
    put(data / "later.txt", "made after the backup");
    put(photos / "Moj" / "later.jpg", "LATER");
  }
}

TEST_F(SavrelForms, ARefusedOrDeclinedRestoreIsNotReported) {
  pointAtFixture();
  TSavrelF f;
  // The backup is missing: the restore is refused and touches nothing.
  Dialogs::setNextAnswer(chosen(Dialogs::Ok, "木"));
  // The question is answered with yes, so only the missing backup can be what stops the restore.
  Dialogs::setNextAnswer(Dialogs::Yes);
  QTest::mouseClick(f.RestoreBtn, Qt::LeftButton);
  EXPECT_FALSE(f.KakiModosiF);
  EXPECT_FALSE(flagOnFile());
  EXPECT_TRUE(fs::exists(data / "Kd.sqlite3"));
  ASSERT_EQ(requestsOf(Dialogs::Kind::Message), 2);  // the question and why not

  // Asked before the data folder is replaced: "いいえ" leaves it as it is.
  ASSERT_TRUE(SavrelBackup(paths(), "月", true).Done);
  put(data / "later.txt", "made after the backup");
  Dialogs::setNextAnswer(chosen(Dialogs::Ok, "月"));
  // This time the backup exists and the refusal comes from the user alone. later.txt must survive,
  // and no restore may be reported, even after closing.
  Dialogs::setNextAnswer(Dialogs::No);
  QTest::mouseClick(f.RestoreBtn, Qt::LeftButton);
  EXPECT_TRUE(fs::exists(data / "later.txt"));
  EXPECT_FALSE(f.KakiModosiF);
  f.close();
  EXPECT_FALSE(flagOnFile());
}

TEST_F(SavrelForms, LeavingTheRestoreWindowWithBackReportsNoRestore) {
  pointAtFixture();
  ASSERT_TRUE(SavrelBackup(paths(), "月", true).Done);
  // Puts the real restore window behind the entry, so that this test works its buttons instead of
  // scripting an answer.
  SavrelBkForm.install(SavrelBkPresent);
  TSavrelF f;
  f.show();
  bool seen = false;
  // Queued before the click, because the click does not return while the modal window is open. The
  // timer fires inside that window's own event loop and presses Back there.
  QTimer::singleShot(0, [&] {
    auto* bk = qobject_cast<TSavrelBkf*>(QApplication::activeModalWidget());
    ASSERT_NE(bk, nullptr);
    seen = true;
    QTest::mouseClick(bk->BackBtn, Qt::LeftButton);
  });
  QTest::mouseClick(f.RestoreBtn, Qt::LeftButton);
  // A failed ASSERT in the lambda leaves only the lambda, so this check shows that the window was
  // found and the button pressed.
  EXPECT_TRUE(seen);
  EXPECT_FALSE(f.KakiModosiF);
  f.close();
  EXPECT_FALSE(flagOnFile());
  // The default here is empty, so "0" proves that the flag was written as false and is not simply
  // absent.
  EXPECT_EQ(IniReadStr("書き戻した", "KakiModosiF", ""), "0");
}

TEST_F(SavrelForms, TheRestoreWindowListsTheBackupsByDateAndHandsBackTheChosenOne) {
  pointAtFixture();
  // 火 is backed up first but with the later time, 9:00 against 8:00 for 月. Listing in the order of
  // making would put 火 on top, listing by date puts 月 there.
  sysclock::setFixed(at(9, 0, 0));
  ASSERT_TRUE(SavrelBackup(paths(), "火", true).Done);
  sysclock::setFixed(at(8, 0, 0));
  ASSERT_TRUE(SavrelBackup(paths(), "月", true).Done);
  sysclock::setFixed(at(10, 20, 30));

  TSavrelBkf bk;
  bk.Setup(paths(), "status");
  ASSERT_EQ(bk.ListView1->topLevelItemCount(), 2);
  EXPECT_EQ(bk.ListView1->topLevelItem(0)->text(0), QStringLiteral("26/12/16/ 08:00:00"));
  EXPECT_EQ(bk.ListView1->topLevelItem(0)->text(1), QStringLiteral(u"月"));
  EXPECT_EQ(bk.ListView1->topLevelItem(1)->text(1), QStringLiteral(u"火"));
  EXPECT_EQ(bk.ChosenName(), "火") << "the last entry is selected";
  EXPECT_EQ(bk.ToDrecLb->text(), QString::fromStdString(base.string()) + QStringLiteral(u"/火"));
  // Trimmed, so that blanks around the entry's text do not matter to the comparison.
  EXPECT_EQ(bk.ToDirList->currentItem()->text().trimmed(), QStringLiteral(u"火"));
  EXPECT_EQ(bk.StatusText->text(), QStringLiteral("status"));

  bk.ListView1->setCurrentItem(bk.ListView1->topLevelItem(0));
  EXPECT_EQ(bk.ChosenName(), "月");
  EXPECT_EQ(bk.StartBtn->text(), QStringLiteral(u"復旧開始"));
  bk.PageControl1->setCurrentIndex(1);
  // The start button's text follows the page: one wording on the first, another on the second.
  EXPECT_EQ(bk.StartBtn->text(), QStringLiteral(u"書き戻し開始"));

  // Through the entry, as the main window opens it.
  SavrelBkForm.install(SavrelBkPresent);
  QTimer::singleShot(0, [] {
    auto* shown = qobject_cast<TSavrelBkf*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    // Picks the first entry on purpose. The window starts with the last one selected, so getting 月
    // back proves that the choice was handed over and not the default.
    shown->ListView1->setCurrentItem(shown->ListView1->topLevelItem(0));
    QTest::mouseClick(shown->StartBtn, Qt::LeftButton);
  });
  std::string name;
  ASSERT_TRUE(ShowSavrelBk(paths(), "", name));
  EXPECT_EQ(name, "月");
}

TEST_F(SavrelForms, Gallery) {
  pointAtFixture();
  // The font applies to the whole application, so the old one is kept and set again at the end for
  // the tests that follow in this process.
  const QFont oldFont = QApplication::font();
  QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  fs::create_directories(base / syspath::toSys("先生"));
  ASSERT_TRUE(SavrelBackup(paths(), "月", true).Done);
  // A second backup at another time gives the restore window two entries with different dates to
  // show.
  sysclock::setFixed(at(11, 5, 0));
  ASSERT_TRUE(SavrelBackup(paths(), "水", true).Done);

  TSavrelF f;
  f.show();
  QApplication::processEvents();
  // grab() draws the window into a pixmap, and save() takes the PNG format from the file name's
  // ending. It returns false if the picture cannot be written, for instance when the folder is
  // missing.
  EXPECT_TRUE(f.grab().save(QString::fromStdString(testtools::galleryDir() + "/Savrel_TSavrelF.png")));

  TSavrelBkf bk;
  bk.Setup(paths(), ReadSavrelLastBackup());
  bk.show();
  QApplication::processEvents();
  EXPECT_TRUE(bk.grab().save(QString::fromStdString(testtools::galleryDir() + "/Savrel_TSavrelBkf.png")));
  // The second page is a picture of its own, as only the current page of the tab widget is drawn.
  bk.PageControl1->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_TRUE(bk.grab().save(QString::fromStdString(testtools::galleryDir() + "/Savrel_TSavrelBkf_2.png")));
  QApplication::setFont(oldFont);
}
