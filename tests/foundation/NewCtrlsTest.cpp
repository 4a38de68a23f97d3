/*
 * Tests three helpers that work behind the forms. TWinPlace writes a form's position to the
 * program's settings file as a record of 11 integers and puts it back; TFileOperation copies,
 * moves, renames and deletes files, asking through Dialogs; TCompoString watches a control's input
 * method events and reports the kana typed before a commit. The first two depend on state of the
 * whole process, so their fixtures point environment variables at temporary folders for the length
 * of a test. TFileOperation::Execute returns true when the work was not done, and Aborted and
 * Failed then tell a refusal from an error.
 */
#include "foundation/controls/NewCtrls.h"

#include "foundation/basic/Dialogs.h"
#include "foundation/settings/PIni.h"
#include "platform/SettingsDir.h"
#include "platform/Cp932.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <QtEndian>

#include "common/TestTools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Cuts a record into little-endian 32-bit integers: 44 bytes give 11 fields. Up to 3 bytes left at
// the end are dropped.
std::vector<qint32> placementFields(const QByteArray& b) {
  std::vector<qint32> v;
  for (int i = 0; i + 4 <= b.size(); i += 4) v.push_back(qFromLittleEndian<qint32>(b.constData() + i));
  return v;
}

// --- window placement --------------------------------------------------------

class WinPlaceTest : public ::testing::Test {
 protected:
  // The settings folder is the test's own, and so is the user's configuration
  // folder, which must stay empty: placements are the program's settings.
  WinPlaceTest() : xdg_("XDG_CONFIG_HOME", config_.path().toStdString()) {}

  // Checked here and not in the constructor, where a fatal gtest assertion cannot be used.
  void SetUp() override { ASSERT_TRUE(config_.isValid()); }

  // A form as the designer left it, with its placement component.
  static std::unique_ptr<QWidget> makeForm(const char* name = "KMenuF") {
    auto f = std::make_unique<QWidget>();
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(50, 60, 320, 240);
    // No delete is needed: the form owns the component as its child. With no name given it is
    // called WinPlace1, the name placeOf looks for.
    new TWinPlace(f.get());
    return f;
  }
  static TWinPlace* placeOf(QWidget* f) { return f->findChild<TWinPlace*>(QStringLiteral("WinPlace1")); }

  QString iniFile() const { return QString::fromStdString(IniFilePath()); }
  // The placement record kept under the value name, in the section of the key.
  static QByteArray stored(const QString& valueName, const char* key = kKey) {
    // The settings hold a record as decimal numbers parted by commas; this turns them back into
    // the bytes that placementFields reads. A missing value gives an empty array, which the tests
    // use to prove that nothing was saved.
    const std::string text = IniReadStr(key, valueName.toStdString(), "");
    QByteArray b;
    if (text.empty()) return b;
    for (const QString& field : QString::fromStdString(text).split(QLatin1Char(','))) {
      char bytes[4];
      qToLittleEndian<qint32>(field.toInt(), bytes);
      b.append(bytes, 4);
    }
    return b;
  }
  // The reverse of stored, for planting records that Save would not write. It uses the default
  // key.
  static void store(const QString& valueName, const QByteArray& record) {
    QStringList fields;
    for (const qint32 f : placementFields(record)) fields << QString::number(f);
    IniWriteStr(kKey, valueName.toStdString(), fields.join(QLatin1Char(',')).toStdString());
  }
  // Nothing in the user's configuration folder.
  QStringList configFiles() const {
    QStringList files;
    // Hidden files and subfolders are searched too, so that a settings file tucked away in them
    // would be found.
    QDirIterator it(config_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    return files;
  }

  static constexpr const char* kKey = "Software\\Quillora\\Project1";
  testtools::TempHome home_;
  QTemporaryDir config_;
  // The order of these members matters. xdg_ is built from config_.path(), so config_ must come
  // first; on destruction xdg_ goes before the folder it names.
  testtools::EnvVar xdg_;
};

TEST_F(WinPlaceTest, FirstRunChangesNothingAndTheNextRunRestoresTheSavedPlace) {
  auto form = makeForm();
  // The value name joins the form's object name and the component's name, which lets several forms
  // share one key.
  EXPECT_EQ(placeOf(form.get())->ValueName(), QStringLiteral("KMenuFWinPlace1"));
  EXPECT_FALSE(placeOf(form.get())->Restore());
  EXPECT_EQ(form->geometry(), QRect(50, 60, 320, 240));
  // A Restore that finds no record must not create the settings file either.
  EXPECT_FALSE(QFile::exists(iniFile()));

  form->show();
  form->setGeometry(110, 90, 400, 300);
  ASSERT_TRUE(placeOf(form.get())->Save());
  form.reset();

  const std::vector<qint32> f = placementFields(stored(QStringLiteral("KMenuFWinPlace1")));
  // Fatal, because the lines below index the vector.
  ASSERT_EQ(f.size(), 11u);
  EXPECT_EQ(f[0], 44);   // length
  EXPECT_EQ(f[2], 1);    // shown normally
  EXPECT_EQ(f[7], 110);  // left, top, right, bottom
  EXPECT_EQ(f[8], 90);
  // Right and bottom are left plus width and top plus height: 110 + 400 = 510 and 90 + 300 = 390.
  // QRect::right() would give one less.
  EXPECT_EQ(f[9], 510);
  EXPECT_EQ(f[10], 390);

  // A new object with the same names stands for the next run of the program; it shares nothing
  // with the first form but the settings file.
  auto again = makeForm();
  EXPECT_TRUE(placeOf(again.get())->Restore());
  EXPECT_FALSE(again->isVisible());  // restored while hidden: stays hidden
  EXPECT_EQ(again->geometry(), QRect(110, 90, 400, 300));
  again->show();
  EXPECT_EQ(again->geometry(), QRect(110, 90, 400, 300));
}

TEST_F(WinPlaceTest, MaximisedFormComesBackMaximisedWithItsNormalPlace) {
  auto form = makeForm();
  form->setGeometry(100, 80, 300, 200);
  form->show();
  // The form has its normal geometry before it is maximised, and it is this one that the record
  // must keep: the bottom field is 80 + 200 = 280, not the edge of the screen.
  form->showMaximized();
  ASSERT_TRUE(placeOf(form.get())->Save());
  form.reset();
  const std::vector<qint32> f = placementFields(stored(QStringLiteral("KMenuFWinPlace1")));
  ASSERT_EQ(f.size(), 11u);
  EXPECT_EQ(f[2], 3);  // maximised
  EXPECT_EQ(f[7], 100);
  EXPECT_EQ(f[10], 280);

  auto again = makeForm();
  ASSERT_TRUE(placeOf(again.get())->Restore());
  EXPECT_FALSE(again->isVisible());
  // Restored while hidden, the form carries the maximised state and the normal geometry side by
  // side, so that show opens it maximised and showNormal can go back.
  EXPECT_TRUE(again->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(again->normalGeometry(), QRect(100, 80, 300, 200));
  again->show();
  EXPECT_TRUE(again->isMaximized());
  again->showNormal();
  EXPECT_EQ(again->geometry(), QRect(100, 80, 300, 200));
}

TEST_F(WinPlaceTest, BadValuesLeaveTheFormAndLostScreensAreAvoided) {
  auto form = makeForm();
  {
    // Two kinds of bad record: 12 bytes are just 3 fields instead of 11, and the second has the
    // right 44 bytes but names 40 as its length in the first field. Both must be refused without
    // touching the form.
    store(QStringLiteral("KMenuFWinPlace1"), QByteArray(12, '\1'));
    QByteArray wrongLength(44, '\0');
    qToLittleEndian<qint32>(40, wrongLength.data());
    store(QStringLiteral("KMenuFWinPlace2"), wrongLength);
  }
  EXPECT_FALSE(placeOf(form.get())->Restore());
  // Lives on the stack although the form is its owner. It is declared after the form and so is
  // destroyed first; the other way round the form would try to delete it.
  TWinPlace second(form.get(), QStringLiteral("WinPlace2"));
  EXPECT_FALSE(second.Restore());
  EXPECT_EQ(form->geometry(), QRect(50, 60, 320, 240));

  // Saved on a monitor that is gone: the form comes back where it can be seen.
  form->setGeometry(-20000, -20000, 300, 200);
  ASSERT_TRUE(placeOf(form.get())->Save());
  auto again = makeForm();
  ASSERT_TRUE(placeOf(again.get())->Restore());
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // Just some overlap with the free area is asked for here; the full fit is tested further down.
  // The size has to come back unchanged.
  EXPECT_TRUE(area.intersects(again->geometry())) << again->geometry().x() << "," << again->geometry().y();
  EXPECT_EQ(again->size(), QSize(300, 200));
}

// A dialog the user moved opens again where it stood, each time: not where
// the toolkit would centre it over its parent. The dialog saves its place on
// every close, as the forms do. The offscreen platform draws no frame but
// reports a frame of 2 pixels around the window, so both the window's pixel
// and its frame's are checked; a real window manager's frame is the display
// test's (ModuleSearch_ThreeOpeningsOnOnePixel).
TEST_F(WinPlaceTest, AMovedDialogOpensAgainOnItsPixelThreeTimesAndInTheNextRun) {
  QWidget owner;
  owner.setObjectName(QStringLiteral("KonMojF"));
  owner.setGeometry(40, 40, 700, 500);
  owner.show();
  // Builds the dialog as the program's forms do: the place is saved on finished, which done emits,
  // and restored right after creation, before the first show. On the very first call there is no
  // record, and Restore leaves the dialog as it is.
  auto makeDialog = [&owner] {
    auto d = std::make_unique<QDialog>(&owner);
    d->setObjectName(QStringLiteral("kSeKonF"));
    d->resize(300, 200);
    auto* place = new TWinPlace(d.get());
    QObject::connect(d.get(), &QDialog::finished, place, [place] { place->Save(); });
    place->Restore();
    return d;
  };
  auto dialog = makeDialog();
  dialog->show();
  QCoreApplication::processEvents();
  // The native window exists once the dialog has been shown; the move below goes through it.
  ASSERT_TRUE(dialog->windowHandle());
  // Moved by the user through the window manager: by its frame.
  dialog->windowHandle()->setFramePosition(QPoint(420, 310));
  QCoreApplication::processEvents();
  // The geometry is the inside of the window and the frame position its outer corner. With a frame
  // of 2 pixels at (420, 310) the inside begins at (422, 312), so mixing the two up would shift
  // the dialog by 2 pixels.
  const QRect stood = dialog->geometry();
  const QPoint frameStood = dialog->frameGeometry().topLeft();
  ASSERT_EQ(frameStood, QPoint(420, 310));
  // The same object is closed and shown again here, so this tests that closing and showing keep
  // the position without a new Restore.
  for (int opening = 1; opening <= 3; ++opening) {
    dialog->done(QDialog::Rejected);
    QCoreApplication::processEvents();
    dialog->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->geometry(), stood) << "opening " << opening;
    EXPECT_EQ(dialog->frameGeometry().topLeft(), frameStood) << "opening " << opening;
  }
  dialog->done(QDialog::Rejected);
  dialog.reset();

  // Each run makes a new dialog that knows its place just from the settings, and saves again when
  // it closes. A shift of one pixel between saving and restoring would therefore add up from run
  // to run.
  for (int run = 1; run <= 3; ++run) {
    auto next = makeDialog();
    next->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(next->geometry(), stood) << "run " << run;
    EXPECT_EQ(next->frameGeometry().topLeft(), frameStood) << "run " << run;
    next->done(QDialog::Rejected);
  }
}

// A place saved on a larger screen, mostly off this one, or larger than it,
// comes back whole inside the screen's free area.
TEST_F(WinPlaceTest, APlaceSavedOffTheScreenComesBackInside) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char* what;
    QRect saved;
  } cases[] = {
      {"mostly beyond the right bottom corner", QRect(area.right() - 150, area.bottom() - 100, 300, 200)},
      {"mostly above the left top corner", QRect(area.left() - 250, area.top() - 150, 300, 200)},
      {"wider and taller than the screen", QRect(area.left() + 100, area.top() + 100, area.width() + 400, area.height() + 300)},
  };
  for (const auto& c : cases) {
    // A form name of its own keeps these records apart from those of the other tests.
    auto form = makeForm("SavrelF");
    const QRect r = c.saved;
    store(QStringLiteral("SavrelFWinPlace1"),
          [&] {
            QByteArray b(44, '\0');
            // Laid out as Save writes it: the length 44 first, 1 in the third field for a normal
            // window, and the rectangle in the last four. Right and bottom are sums with width and
            // height, since QRect::right() and bottom() are one less and would shrink the form by
            // a pixel.
            const qint32 f[11] = {44, 0, 1, -1, -1, -1, -1, r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
            for (int i = 0; i < 11; ++i) qToLittleEndian<qint32>(f[i], b.data() + 4 * i);
            return b;
          }());
    ASSERT_TRUE(placeOf(form.get())->Restore()) << c.what;
    EXPECT_TRUE(area.contains(form->geometry())) << c.what << ": " << form->geometry().x() << ","
                                                 << form->geometry().y() << " " << form->width() << "x"
                                                 << form->height();
    // The size is cut down just where it exceeds the free area. The first two cases keep 300 by
    // 200 and are merely moved; the third comes back exactly as large as the area.
    EXPECT_EQ(form->size(), r.size().boundedTo(area.size())) << c.what;
  }
}

// Each form keeps its own key: a form that names another key keeps its place
// there and moves no other form's place; every place stays in the program's
// settings file, and nothing goes to the user's configuration folder.
TEST_F(WinPlaceTest, EachFormKeepsItsOwnKeyInTheProgramsSettingsAndTheOwnerMustBeAForm) {
  auto menu = makeForm("KMenuF");
  auto foods = makeForm("KseShoEdF");
  EXPECT_EQ(placeOf(menu.get())->KeyName(), QStringLiteral("Software\\Quillora\\Project1"));
  // Just the second form gets another key. The first must keep the default, which shows that the
  // key belongs to the component and is not shared.
  placeOf(foods.get())->setKeyName(QStringLiteral("KseShoEdF"));
  EXPECT_EQ(placeOf(foods.get())->KeyName(), QStringLiteral("KseShoEdF"));
  EXPECT_EQ(placeOf(menu.get())->KeyName(), QStringLiteral("Software\\Quillora\\Project1"));

  foods->setGeometry(10, 20, 200, 100);
  menu->setGeometry(30, 40, 250, 150);
  ASSERT_TRUE(placeOf(foods.get())->Save());
  ASSERT_TRUE(placeOf(menu.get())->Save());
  EXPECT_EQ(placementFields(stored(QStringLiteral("KMenuFWinPlace1")))[7], 30);
  EXPECT_EQ(placementFields(stored(QStringLiteral("KseShoEdFWinPlace1"), "KseShoEdF"))[7], 10);
  // The same value name under the default key must stay empty: the place was written to the form's
  // own key and nowhere besides.
  EXPECT_TRUE(stored(QStringLiteral("KseShoEdFWinPlace1")).isEmpty());
  EXPECT_TRUE(QFile::exists(iniFile()));
  EXPECT_EQ(QFileInfo(iniFile()).absolutePath(), QString::fromStdString(settingsdir::path()));
  EXPECT_EQ(configFiles(), QStringList());

  // Read back, each form gets its own place.
  menu.reset();
  foods.reset();
  auto menuAgain = makeForm("KMenuF");
  auto foodsAgain = makeForm("KseShoEdF");
  // The key is not remembered by the form, so it has to be set again before Restore; with the
  // default key no record would be found.
  placeOf(foodsAgain.get())->setKeyName(QStringLiteral("KseShoEdF"));
  ASSERT_TRUE(placeOf(menuAgain.get())->Restore());
  ASSERT_TRUE(placeOf(foodsAgain.get())->Restore());
  EXPECT_EQ(menuAgain->geometry(), QRect(30, 40, 250, 150));
  EXPECT_EQ(foodsAgain->geometry(), QRect(10, 20, 200, 100));

  QWidget parent;
  auto* child = new QWidget(&parent);
  // Two owners that are no form: a widget inside another widget, which is not a window, and none
  // at all. The constructor must throw for both, and the failure line after it is reached just
  // when it does not.
  for (QObject* owner : {static_cast<QObject*>(child), static_cast<QObject*>(nullptr)}) {
    try {
      TWinPlace p(owner);
      ADD_FAILURE() << "a control that is no form was accepted";
    } catch (const EWinPlaceError& e) {
      EXPECT_STREQ(e.what(), "WinPlace: Owner must be a form");
    }
  }
}

// --- shell file operation ----------------------------------------------------

class FileOperationTest : public ::testing::Test {
 protected:
  // Lays out the same small tree for each test: src with two files and the subfolder sub, and an
  // empty dst. The history is cleared as well as the script, because the tests count the questions
  // asked from zero.
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    // The trash lives in the temporary folder; HOME goes there too so the
    // files are on the home trash's device.
    home_.emplace("HOME", tmp_.path().toStdString());
    data_.emplace("XDG_DATA_HOME", (tmp_.path() + QStringLiteral("/data")).toStdString());
    // The folder for user data must exist before anything is deleted, as the trash is made inside
    // it.
    QDir().mkpath(at("data"));
    Dialogs::clearScript();
    Dialogs::clearHistory();
    write("src/a.txt", "new a");
    write("src/献立.txt", "kondate");
    write("src/sub/c.txt", "c");
    QDir().mkpath(at("dst"));
  }
  void TearDown() override { Dialogs::clearScript(); }

  // rel is CP932, as every narrow literal here.
  QString at(const std::string& rel) const {
    // Goes from CP932 to UTF-8 before Qt sees the name; path goes the opposite way for the strings
    // handed to TFileOperation. Without both, a name such as 献立.txt would not meet its file.
    return tmp_.path() + QLatin1Char('/') + QString::fromStdString(cp932::toUtf8(rel));
  }
  // The CP932 path the program hands over.
  std::string path(const std::string& rel) const { return cp932::fromUtf8(at(rel).toStdString()); }
  void write(const std::string& rel, const char* text) const {
    const QString p = at(rel);
    // Makes the missing parent folders first, so a test can write src/gone/x.txt in one step.
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  // A missing file gives a text of its own, so it cannot be taken for an empty one.
  std::string read(const std::string& rel) const {
    QFile f(at(rel));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
  }
  bool has(const std::string& rel) const { return QFileInfo::exists(at(rel)); }

  QTemporaryDir tmp_;
  // Optional, so that they can be set in SetUp once the folder is known to be valid. They are
  // declared after tmp_ and so are destroyed before the folder is removed.
  std::optional<testtools::EnvVar> home_, data_;
};

TEST_F(FileOperationTest, WildcardCopyIntoAMissingFolder) {
  TFileOperation op;
  EXPECT_EQ(op.Options(), TFileOpFlags(fofAllowUndo) | fofFilesOnly);

  // Asked whether to make the folder; nobody answers "yes": nothing happens.
  EXPECT_TRUE(op.Execute(FO_COPY, {path("src/*.*")}, {path("dst/new")}));
  // A question without a yes counts as a refusal: Aborted is set, Failed is not, and Execute has
  // returned true.
  EXPECT_TRUE(op.Aborted());
  EXPECT_FALSE(op.Failed());
  EXPECT_EQ(Dialogs::history().size(), 1u);
  EXPECT_FALSE(has("dst/new"));

  // Adds to the defaults, so fofFilesOnly still holds and the subfolder is left out of the copy
  // that follows.
  op.setOptions(op.Options() | fofNoConfirmMkdir);
  EXPECT_FALSE(op.Execute(FO_COPY, {path("src/*.*")}, {path("dst/new")}));
  EXPECT_FALSE(op.Aborted());
  EXPECT_EQ(read("dst/new/a.txt"), "new a");
  EXPECT_EQ(read("dst/new/献立.txt"), "kondate");
  EXPECT_FALSE(has("dst/new/sub"));  // files only
  // Still the one question from the first attempt: the flag has silenced the second.
  EXPECT_EQ(Dialogs::history().size(), 1u);

  // Replaces the whole set of options. fofFilesOnly is gone with it, and that is why the next copy
  // takes sub along.
  op.setOptions(fofNoConfirmMkdir | fofNoConfirmation);
  EXPECT_FALSE(op.Execute(FO_COPY, {path("src/*")}, {path("dst/all")}));
  EXPECT_EQ(read("dst/all/sub/c.txt"), "c");
  EXPECT_EQ(read("src/a.txt"), "new a");  // a copy leaves the source

  // One file to a new name.
  EXPECT_FALSE(op.Execute(FO_COPY, {path("src/a.txt")}, {path("dst/b.txt")}));
  EXPECT_EQ(read("dst/b.txt"), "new a");
}

TEST_F(FileOperationTest, NamesThatAreTaken) {
  write("dst/a.txt", "old a");
  TFileOperation op;

  // Replace? "no" keeps the file and counts as not done; "yes" replaces it.
  Dialogs::setNextAnswer(Dialogs::No);
  EXPECT_TRUE(op.Execute(FO_COPY, {path("src/a.txt")}, {path("dst")}));
  EXPECT_TRUE(op.Aborted());
  EXPECT_EQ(read("dst/a.txt"), "old a");
  Dialogs::setNextAnswer(Dialogs::Yes);
  EXPECT_FALSE(op.Execute(FO_COPY, {path("src/a.txt")}, {path("dst")}));
  EXPECT_EQ(read("dst/a.txt"), "new a");
  // One question for each of the two copies, however it was answered.
  EXPECT_EQ(Dialogs::history().size(), 2u);

  write("dst/a.txt", "old a");
  // With this flag a taken name is never overwritten: the copy gets a number, beginning at 2 and
  // going up while the name is taken, so two copies give a (2).txt and a (3).txt.
  op.setOptions(fofRenameOnCollision);
  EXPECT_FALSE(op.Execute(FO_COPY, {path("src/a.txt")}, {path("dst")}));
  EXPECT_FALSE(op.Execute(FO_COPY, {path("src/a.txt")}, {path("dst")}));
  EXPECT_EQ(read("dst/a.txt"), "old a");
  EXPECT_EQ(read("dst/a (2).txt"), "new a");
  EXPECT_EQ(read("dst/a (3).txt"), "new a");

  op.setOptions(fofNoConfirmation);
  write("dst/a.txt", "old a");
  EXPECT_FALSE(op.Execute(FO_COPY, {path("src/a.txt")}, {path("dst")}));
  EXPECT_EQ(read("dst/a.txt"), "new a");
  // Neither the renaming copies nor the silent replacement asked anything, so the count has not
  // moved.
  EXPECT_EQ(Dialogs::history().size(), 2u);
  // After a copy no file with the ending .~part may be left beside the target.
  EXPECT_FALSE(has("dst/a.txt.~part"));
}

TEST_F(FileOperationTest, MoveRenameAndFailures) {
  TFileOperation op;
  op.setOptions(fofNoConfirmation);
  // The target is an existing folder, so sub is moved into it under its own name and does not
  // replace it.
  EXPECT_FALSE(op.Execute(FO_MOVE, {path("src/sub")}, {path("dst")}));
  EXPECT_EQ(read("dst/sub/c.txt"), "c");
  EXPECT_FALSE(has("src/sub"));

  EXPECT_FALSE(op.Execute(FO_RENAME, {path("src/a.txt")}, {"z.txt"}));
  EXPECT_EQ(read("src/z.txt"), "new a");
  EXPECT_FALSE(has("src/a.txt"));

  // Two sources to two targets.
  op.setOptions(fofNoConfirmation | fofMultiDestFiles);
  EXPECT_FALSE(op.Execute(FO_COPY, {path("src/z.txt"), path("src/献立.txt")}, {path("dst/1.txt"), path("dst/2.txt")}));
  EXPECT_EQ(read("dst/1.txt"), "new a");
  EXPECT_EQ(read("dst/2.txt"), "kondate");

  struct Case {
    const char* what;
    int operation;
    std::vector<std::string> from, to;
  };
  // Each case must be an error and not a refusal. The folder case relies on dst/sub from the move
  // above, which puts the target inside the source. The rename fails although confirmations are
  // off: they allow a copy to replace a file, but not a rename.
  const Case failures[] = {
      {"missing source", FO_COPY, {path("src/none.txt")}, {path("dst")}},
      {"wildcard in a missing folder", FO_COPY, {path("nowhere/*.*")}, {path("dst")}},
      {"no destination", FO_COPY, {path("src/z.txt")}, {}},
      {"folder into itself", FO_COPY, {path("dst")}, {path("dst/sub")}},
      {"rename onto a taken name", FO_RENAME, {path("src/z.txt")}, {"献立.txt"}},
      {"destinations do not match", FO_MOVE, {path("src/z.txt")}, {path("dst/x"), path("dst/y")}},
      {"unknown operation", 9, {path("src/z.txt")}, {path("dst")}},
  };
  op.setOptions(fofNoConfirmation | fofNoConfirmMkdir);
  for (const Case& c : failures) {
    // Cleared for each case, so that a size of 1 means exactly one message for this error.
    Dialogs::clearHistory();
    // The flag is switched on just for the move, whose fault is one source against two targets. It
    // has to be taken off again for the others, as the options stay in op from one round to the
    // next.
    op.setOptions(c.operation == FO_MOVE ? op.Options() | fofMultiDestFiles : op.Options() & ~fofMultiDestFiles);
    EXPECT_TRUE(op.Execute(c.operation, c.from, c.to)) << c.what;
    EXPECT_TRUE(op.Failed()) << c.what;
    EXPECT_FALSE(op.ErrorText().empty()) << c.what;
    ASSERT_EQ(Dialogs::history().size(), 1u) << c.what;  // the error is shown
  }
  EXPECT_EQ(read("src/z.txt"), "new a");

  Dialogs::clearHistory();
  // Silences the message box alone: Execute still returns true, and the error text still names the
  // file.
  op.setOptions(fofNoErrorUI);
  EXPECT_TRUE(op.Execute(FO_COPY, {path("src/none.txt")}, {path("dst")}));
  EXPECT_TRUE(Dialogs::history().empty());
  EXPECT_NE(op.ErrorText().find("none.txt"), std::string::npos);
}

TEST_F(FileOperationTest, DeleteGoesToTheTrashAndARefusalIsAFailure) {
  TFileOperation op;  // allow undo: to the trash

  // Asked first; nobody says yes.
  EXPECT_TRUE(op.Execute(FO_DELETE, {path("src/a.txt")}, {}));
  EXPECT_TRUE(op.Aborted());
  EXPECT_TRUE(has("src/a.txt"));

  // One answer is enough for both paths: the question is asked once for the whole list.
  Dialogs::setNextAnswer(Dialogs::Yes);
  EXPECT_FALSE(op.Execute(FO_DELETE, {path("src/a.txt"), path("src/sub")}, {}));
  EXPECT_FALSE(has("src/a.txt"));
  EXPECT_FALSE(has("src/sub"));
  // XDG_DATA_HOME points into the temporary folder, so the trash is found under data: the content
  // in Trash/files and a matching .trashinfo entry in Trash/info.
  EXPECT_EQ(read("data/Trash/files/a.txt"), "new a");
  EXPECT_EQ(read("data/Trash/files/sub/c.txt"), "c");
  EXPECT_TRUE(has("data/Trash/info/a.txt.trashinfo"));

  // Without undo the folder is gone for good.
  op.setOptions(fofNoConfirmation);
  write("src/gone/x.txt", "x");
  EXPECT_FALSE(op.Execute(FO_DELETE, {path("src/gone")}, {}));
  EXPECT_FALSE(has("src/gone"));
  EXPECT_FALSE(has("data/Trash/files/gone"));

  // A trash that cannot be made: the file stays and the caller hears of it.
  write("broken/Trash", "not a folder");
  // Here Trash is an ordinary file, so no folder of that name can be made. The variable overrides
  // the one from SetUp and is put back when the test ends.
  testtools::EnvVar brokenTrash("XDG_DATA_HOME", at("broken").toStdString());
  op.setOptions(fofAllowUndo | fofNoConfirmation | fofNoErrorUI);
  EXPECT_TRUE(op.Execute(FO_DELETE, {path("src/献立.txt")}, {}));
  EXPECT_TRUE(op.Failed());
  EXPECT_FALSE(op.Aborted());
  // When the trash does not work the file must stay; deleting it for good instead would go against
  // fofAllowUndo.
  EXPECT_EQ(read("src/献立.txt"), "kondate");
  EXPECT_NE(op.ErrorText().find("献立.txt"), std::string::npos);
}

// --- IME reading -------------------------------------------------------------

struct ImeStep {
  const char16_t* preedit;
  const char16_t* commit;
};

// Plays one event of an input method. A step may carry a commit and the next preedit together, as
// some input methods send them. The event is delivered before the function returns, so results can
// be checked at once.
void sendIme(QWidget* w, const ImeStep& s) {
  QInputMethodEvent e(QString::fromUtf16(s.preedit), {});
  if (*s.commit) e.setCommitString(QString::fromUtf16(s.commit));
  QCoreApplication::sendEvent(w, &e);
}

TEST(CompoString, ReportsTheKanaTypedBeforeEachCommit) {
  struct Case {
    const char* what;
    std::vector<ImeStep> steps;
    std::vector<std::string> readings;  // CP932
    const char16_t* text;               // what the edit box shows afterwards
  };
  // The reading is the last kana preedit before the commit: after や, やま, やまだ and the converted 山田
  // it is やまだ, since a preedit with kanji does not replace it. A trailing n, full or half width,
  // single or double, becomes one ん, so にんじｎ gives にんじん; other trailing romaji is dropped, and
  // にんじｋ gives にんじ. Half-width katakana stays as it is. An empty preedit without a commit forgets
  // the reading, and kana committed directly is its own reading.
  const Case cases[] = {
      {"typed and converted",
       {{u"y", u""}, {u"や", u""}, {u"やま", u""}, {u"やまだ", u""}, {u"山田", u""}, {u"", u"山田"}},
       {"やまだ"},
       u"山田"},
      {"composition steps alone report nothing", {{u"やまだ", u""}, {u"山田", u""}}, {}, u""},
      {"romaji between kana", {{u"やm", u""}, {u"やま", u""}, {u"", u"やま"}}, {"やま"}, u"やま"},
      {"kana committed directly", {{u"", u"かな"}}, {"かな"}, u"かな"},
      {"katakana kept as typed", {{u"ﾔﾏﾀﾞ", u""}, {u"", u"山田"}}, {"ﾔﾏﾀﾞ"}, u"山田"},
      {"no kana, no reading", {{u"", u"abc"}}, {}, u"abc"},
      {"a dropped composition is forgotten", {{u"やまだ", u""}, {u"", u""}, {u"", u"山田"}}, {}, u"山田"},
      {"two compositions",
       {{u"やま", u""}, {u"山", u""}, {u"", u"山"}, {u"だ", u""}, {u"田", u""}, {u"", u"田"}},
       {"やま", "だ"},
       u"山田"},
      {"commit and the next preedit in one event",
       {{u"やま", u""}, {u"だ", u"山"}, {u"田", u""}, {u"", u"田"}},
       {"やま", "だ"},
       u"山田"},
      // The final n: the input method has not turned it into ん when the user converts.
      {"人参 as Mozc delivers it",
       {{u"ｎ", u""}, {u"に", u""}, {u"にｎ", u""}, {u"にん", u""}, {u"にんｊ", u""}, {u"にんじ", u""},
        {u"にんじｎ", u""}, {u"人参", u""}, {u"", u"人参"}},
       {"にんじん"},
       u"人参"},
      {"人参 with half-width romaji in the preedit",
       {{u"n", u""}, {u"に", u""}, {u"にn", u""}, {u"にん", u""}, {u"にんj", u""}, {u"にんじ", u""},
        {u"にんじn", u""}, {u"人参", u""}, {u"", u"人参"}},
       {"にんじん"},
       u"人参"},
      {"だいこｎ", {{u"だいこ", u""}, {u"だいこｎ", u""}, {u"大根", u""}, {u"", u"大根"}}, {"だいこん"}, u"大根"},
      {"ごはｎ", {{u"ごは", u""}, {u"ごはｎ", u""}, {u"ご飯", u""}, {u"", u"ご飯"}}, {"ごはん"}, u"ご飯"},
      {"nn", {{u"ごはnn", u""}, {u"ご飯", u""}, {u"", u"ご飯"}}, {"ごはん"}, u"ご飯"},
      {"katakana keeps its script", {{u"ﾀﾞｲｺn", u""}, {u"", u"大根"}}, {"ﾀﾞｲｺﾝ"}, u"大根"},
      {"other romaji at the end is left out", {{u"にんじｋ", u""}, {u"", u"人参"}}, {"にんじ"}, u"人参"},
      {"にくじゃが as typed", {{u"にくじゃが", u""}, {u"肉じゃが", u""}, {u"", u"肉じゃが"}}, {"にくじゃが"}, u"肉じゃが"},
      {"romaji alone gives no reading", {{u"ninjin", u""}, {u"", u"ninjin"}}, {}, u"ninjin"},
  };
  for (const Case& c : cases) {
    QLineEdit edit;
    TCompoString compo(&edit);
    compo.setControl(&edit);
    // Collects the reports in order, so a report too many or a missing one fails as well as a
    // wrong text; an empty list demands silence.
    std::vector<std::string> got;
    compo.OnCompositionStr = [&](TCompoString* sender, const std::string& value) {
      EXPECT_EQ(sender, &compo);
      got.push_back(value);
    };
    for (const ImeStep& s : c.steps) sendIme(&edit, s);
    EXPECT_EQ(got, c.readings) << c.what;
    EXPECT_EQ(edit.text(), QString::fromUtf16(c.text)) << c.what;  // the events still reach the box
  }
}

TEST(CompoString, FollowsItsControl) {
  QLineEdit first, second;
  TCompoString compo;
  sendIme(&first, {u"やま", u""});  // no control and no handler yet: nothing happens
  compo.setControl(&first);
  // The composition began before the control was set and there is still no handler, so this commit
  // must pass without effect.
  sendIme(&first, {u"", u"山"});

  std::vector<std::string> got;
  compo.OnCompositionStr = [&](TCompoString*, const std::string& v) { got.push_back(v); };
  // From here on the first box is no longer watched: a full composition in it reports nothing,
  // while the same one in the second box reports かわ once.
  compo.setControl(&second);
  sendIme(&first, {u"かわ", u""});
  sendIme(&first, {u"", u"川"});
  EXPECT_TRUE(got.empty());
  sendIme(&second, {u"かわ", u""});
  sendIme(&second, {u"", u"川"});
  EXPECT_EQ(got, std::vector<std::string>{"かわ"});

  {
    auto* gone = new QLineEdit;
    // The control is deleted while it is still being watched. Control() must then be null and not
    // point to the dead widget, so a caller can test it.
    compo.setControl(gone);
    delete gone;
  }
  EXPECT_EQ(compo.Control(), nullptr);
}

}  // namespace
