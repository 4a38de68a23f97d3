/*
 * Packs a folder into an archive or unpacks one, and shows the call, its result code and its
 * output in a small window. The first show queues FormActivate, which hands three arguments to
 * PackCall or UnpackCall; with any other count it loads the fixed test paths and leaves the work
 * to the buttons. Both calls report through showResult, which also sets the exit code, except that
 * a missing archive sets it directly. Paths are kept as CP932 strings and converted where Qt needs
 * them.
 */
#include "zamtok/Zamtok.h"

#include "foundation/basic/Dialogs.h"
#include "foundation/text/QtSjis.h"
#include "platform/SysPath.h"
#include "platform/Text.h"
#include "platform/lha/LhaArchive.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace {

constexpr int kUnpackPauseMs = 1000;

// Masks to the low 16 bits so that a negative or wider code still fits four digits: 0 gives "0000"
// and 0x8007 gives "8007".
QString hex4(int code) { return QStringLiteral("%1").arg(code & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper(); }

void showError(const std::string& text) {
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Message;
  r.name = "TZamtokF";
  r.type = Dialogs::MsgType::Error;
  r.caption = "圧縮展開";
  r.text = text;
  r.buttons = Dialogs::BtnOk;
  Dialogs::ask(r);
}

}  // namespace

TZamtokF::TZamtokF(const QStringList& args, QWidget* parent) : QMainWindow(parent), args_(args) {
  setObjectName("ZamtokF");
  setWindowTitle(QStringLiteral(u"圧縮展開"));
  auto* central = new QWidget(this);
  auto* grid = new QGridLayout(central);
  Label1 = new QLabel(central);
  Label3 = new QLabel(central);
  Label4 = new QLabel(central);
  Edit1 = new QLineEdit(central);
  Edit2 = new QLineEdit(central);
  Memo1 = new QPlainTextEdit(central);
  Button1 = new QPushButton(QStringLiteral(u"圧縮Test"), central);
  Button2 = new QPushButton(QStringLiteral(u"解凍Test"), central);
  Label1->setObjectName("Label1");
  Label3->setObjectName("Label3");
  Label4->setObjectName("Label4");
  Edit1->setObjectName("Edit1");
  Edit2->setObjectName("Edit2");
  Memo1->setObjectName("Memo1");
  Button1->setObjectName("Button1");
  Button2->setObjectName("Button2");
  Edit1->setReadOnly(true);
  Edit2->setReadOnly(true);
  Edit2->setMaximumWidth(80);
  Memo1->setReadOnly(true);

  grid->addWidget(Label1, 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Cmd"), central), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("LZHName"), central), 1, 0);
  grid->addWidget(Label3, 1, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("WorkDir"), central), 2, 0);
  grid->addWidget(Label4, 2, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral(u"コマンドライン"), central), 3, 0);
  grid->addWidget(Edit1, 3, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral(u"戻り値"), central), 4, 0);
  grid->addWidget(Edit2, 4, 1);
  grid->addWidget(Memo1, 5, 0, 1, 4);
  grid->addWidget(Button1, 6, 2);
  grid->addWidget(Button2, 6, 3);
  grid->setColumnStretch(1, 1);
  setCentralWidget(central);
  // The first statusBar() call creates the bar, so it is there before any work reports to it.
  statusBar()->showMessage(QString());
  resize(520, 360);

  connect(Button1, &QPushButton::clicked, this, &TZamtokF::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TZamtokF::Button2Click);
}

void TZamtokF::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // The work runs once, when the window first shows; a window left open
  // after a failed unpack does not unpack again each time it is activated.
  if (!activated_) {
    // Set before the timer is queued, so a second show cannot queue the work again. The zero delay
    // runs FormActivate from the event loop, after the show event has returned, and so its close()
    // does not happen inside that event.
    activated_ = true;
    QTimer::singleShot(0, this, &TZamtokF::FormActivate);
  }
}

void TZamtokF::FormActivate() {
  Label1->setText(QString::number(args_.size()));
  if (args_.size() != 3) {
    archive_ = kTestArchive;
    folder_ = kTestFolder;
    Label3->setText(sj::toQ(archive_));
    Label4->setText(sj::toQ(folder_));
    return;
  }
  archive_ = syspath::fromQ(args_[1]);
  folder_ = syspath::fromQ(args_[2]);
  Label3->setText(sj::toQ(archive_));
  Label4->setText(sj::toQ(folder_));
  const std::string modeText = sj::fromQ(args_[0]);
  // Blanks around the mode are dropped, so " 1" still packs; text such as "x" yields no value, and
  // the window stays open with its initial exit code 1.
  const std::optional<int> mode = txt::parseInt(txt::trimSpace(modeText));
  if (!mode) {
    showError("'" + modeText + "' は有効な整数ではありません。");
    return;
  }
  // Other numbers, such as 3, match neither branch: nothing runs, the window stays open and the
  // exit code remains 1.
  if (*mode == 1) {
    PackCall(archive_, folder_);
    close();  // a failed pack closes too: its exit code says so
  } else if (*mode == 2) {
    const int code = UnpackCall(archive_, folder_);
    // The code is captured by value because it is a local that is gone when the timer fires.
    // Passing this as context drops the timer if the window is destroyed first.
    QTimer::singleShot(kUnpackPauseMs, this, [this, code] {
      // A failed unpack stays open with its call, code and output.
      if (code == lha::kOk || code == lha::kMissingArchive) close();
    });
  }
}

int TZamtokF::PackCall(const std::string& archive, const std::string& folder) {
  statusBar()->showMessage(QStringLiteral(u"書庫の作成"));
  const lha::Result r = lha::packFolder(archive, folder);
  // The "*.*" appears only in the displayed call; packFolder gets the bare folder.
  showResult("pack " + archive + " " + syspath::join(folder, "*.*"), r.code, r.output);
  // The archive's folder cannot be made: said in a box as well.
  if (r.code == lha::kNoArchiveFolder) showError(r.error);
  statusBar()->showMessage(QStringLiteral(u"書庫の作成終了"));
  return r.code;
}

int TZamtokF::UnpackCall(const std::string& archive, const std::string& folder) {
  // Returns before showResult, so the result fields keep what they showed before, and the exit
  // code 2 sets this case apart from the 1 of a failed unpack.
  if (!QFileInfo::exists(syspath::toQ(archive))) {
    // Nothing to unpack; the caller sees that no files came and tries again.
    exitCode_ = 2;
    return lha::kMissingArchive;
  }
  statusBar()->showMessage(QStringLiteral(u"書庫の展開"));
  // The target is passed with a trailing separator: "out" becomes "out/", while a folder that
  // already ends in one is unchanged.
  const std::string into = syspath::endsWithSeparator(folder) ? folder : folder + "/";
  const lha::Result r = lha::unpackArchive(archive, into);
  showResult("unpack " + archive + " " + into, r.code, r.output);
  statusBar()->showMessage(QStringLiteral(u"書庫の展開終了"));
  return r.code;
}

void TZamtokF::showResult(const std::string& call, int code, const std::string& output) {
  Edit1->setText(sj::toQ(call));
  // Shows the start of a long call; after setText the cursor would sit at its end.
  Edit1->setCursorPosition(0);
  Edit2->setText(hex4(code));
  Memo1->setPlainText(sj::toQ(output));
  // Reduced to 0 or 1 because POSIX keeps only the low eight bits of an exit status, where a code
  // like 0x8100 would read as success.
  exitCode_ = code == lha::kOk ? 0 : 1;
}

std::string TZamtokF::testPath(const std::string& dosPath) {
  if (!txt::startsWithNoCase(dosPath, "A:\\")) return dosPath;
  if (driveA_.empty()) {
    Dialogs::Request r = Dialogs::pathRequest(Dialogs::Kind::Folder, {}, "TZamtokF");
    r.caption = "A: にするフォルダ";
    // The choice is kept for later calls, so both paths and both buttons share one question. A
    // cancel leaves it empty, and the next call asks again.
    driveA_ = Dialogs::answeredPath(Dialogs::ask(r));
    if (driveA_.empty()) return {};
  }
  // For "A:\cook\work" this joins "cook\work" to the chosen folder.
  return syspath::join(driveA_, dosPath.substr(3));  // after "A:\"
}

// After a start with three arguments this repeats the pack on those paths, since testPath changes
// only those on "A:". The window stays open, because closing is decided in FormActivate.
void TZamtokF::Button1Click() {
  const std::string archive = testPath(archive_), folder = testPath(folder_);
  if (!archive.empty()) PackCall(archive, folder);
}

void TZamtokF::Button2Click() {
  const std::string archive = testPath(archive_), folder = testPath(folder_);
  // An empty archive path means that no folder was chosen or that FormActivate has not run yet.
  if (!archive.empty()) UnpackCall(archive, folder);
}
