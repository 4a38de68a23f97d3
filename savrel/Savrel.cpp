/*
 * Builds the backup window and turns its clicks and keys into calls on the Savrel functions, which
 * do the copying, deleting and restoring. The four path boxes and the name box are themselves the
 * state: Paths() and BackupName() read them afresh for each action, and LabelsSet() rebuilds the
 * name list and labels from them. Construction ends in FormCreate(), which loads the saved paths
 * first because recovery of an interrupted run works on them. KakiModosiF carries the restore
 * state through the run and is written out again when the window closes.
 */
#include "savrel/Savrel.h"

#include "foundation/basic/Dialogs.h"
#include "foundation/basic/KeypadAsk.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/controls/CuteBtn.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "platform/SysPath.h"
#include "savrel/SavrelBk.h"
#include "savrel/SavrelLook.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

constexpr int kWidth = 620;
// The margin is taken off both sides: 620 - 2 * 8 = 604. Positions inside a panel count from the
// panel's own left edge, not the window's.
constexpr int kPanelLeft = 8, kPanelWidth = kWidth - 2 * kPanelLeft;

// Each entry becomes one paragraph of HelpMemo; the constructor joins them with newlines, so an
// entry needs no line end of its own and the memo wraps the long ones.
constexpr const char16_t* kHelpLines[] = {
    u"* 指定するﾊﾞｯｸｱｯﾌﾃﾞｲﾚｸﾄﾘ-に， ｺﾋﾟ-します。",
    u" ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-は，曜日を含みますので、 毎日，ﾊﾞｯｸｱｯﾌﾟすれば，少なくとも，１週間前の，ﾃﾞ-ﾀにまで，  戻れます。",
    u" なお，ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-のﾃﾞｲｽｸ容量にご注意ください。",
    u" 実行は、ﾊﾞｯｸｱｯﾌﾟ実行ﾎﾞﾀﾝを、押します。",
    u"*　ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-名について",
    u" 自動で今日の曜日が表示されますが、ユ－ザ－が指定する事もできます。又新たなﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-名を，作成できます。",
    u" 使用者による、ﾃﾞ-ﾀﾍﾞ-ｽの使い分けなどに、御利用ください。",
    u"*　ﾊﾞｯｸｱｯﾌの重要性！！",
    u" 作成されたデ－タは、ウイルス、ハ－ドデスクのクラッシュ、使用者の不注意な操作等で、破壊されてしまう可能性があります。",
    u" デ－タを変更した後は、必ずこのプログラムでバックアップして下さい。",
    u"*　バックアップ先は、マスタ－ディレクトリ－以外のハ－ドデスク又は、ＭＯドライブを、お勧めします。",
};

// The parent owns the frame, as Qt parents do, so callers keep the pointer only to place children
// in it. Left edge and width are fixed here, which keeps the panels aligned; a caller picks just
// top and height.
QFrame* panel(QWidget* parent, const char* name, int top, int height) {
  auto* f = new QFrame(parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setFrameShape(QFrame::StyledPanel);
  f->setFrameShadow(QFrame::Raised);
  f->setGeometry(kPanelLeft, top, kPanelWidth, height);
  return f;
}

TCuteButton* button(QWidget* parent, const char* name, const QString& text, const QRect& r) {
  auto* b = new TCuteButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(text);
  b->setGeometry(r);
  return b;
}

// A read-only path box that chooses its folder when clicked.
QLineEdit* pathBox(QWidget* parent, const char* name, const QRect& r) {
  // A QLineEdit has no clicked signal, so the click is caught in eventFilter(). A further box made
  // here does nothing on a click until it is added both to the constructor's filter loop and to
  // the tests in eventFilter().
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setReadOnly(true);
  e->setCursor(Qt::PointingHandCursor);
  e->setGeometry(r);
  return e;
}

// The folder the user picks, starting at start (CP932); "" when cancelled.
std::string pickFolder(const std::string& caption, const std::string& start) {
  // The callers take the empty answer as "leave the paths alone" and return before they touch a
  // box.
  Dialogs::Request r = Dialogs::pathRequest(Dialogs::Kind::Folder, start);
  r.caption = caption;
  return Dialogs::answeredPath(Dialogs::ask(r));
}

}  // namespace

// The panels are stacked by hand, so a change of one height moves everything below it. Source
// panel 58 + 86 = 144, then a gap of 6 gives 150 for the target panel; the same sum leads to 276,
// 344 and 412, and the memo ends at 412 + 192 = 604, inside the minimum height of 610.
TSavrelF::TSavrelF(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("SavrelF"));
  setWindowTitle(QStringLiteral(u"週間バックアップ"));
  auto* client = new QWidget(this);
  setCentralWidget(client);
  client->setMinimumSize(kWidth, 610);

  // Title panel
  TitleBox = new TKbox(client);
  TitleBox->setObjectName(QStringLiteral("TitleBox"));
  TitleBox->setGeometry(kPanelLeft, 6, kPanelWidth, 44);
  TitleBox->setbColor(0x80FFFF);  // light yellow
  TitleBox->setFontColor(0x800000);
  TitleBox->setCapY(9);
  TitleBox->setCaption("週間バックアップ");
  QFont big = TitleBox->font();
  big.setPointSize(big.pointSize() + 5);
  big.setBold(true);
  TitleBox->setFont(big);
  QFont plain = font();
  plain.setPointSize(plain.pointSize() + 1);
  Label4 = SavrelLabel(TitleBox, QString(), 230, 12, 250);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label4->setFont(plain);
  // Placed from the right edge: left is 604 - 96 = 508, and with a width of 84 it ends at 592, 12
  // short of the panel's edge.
  BackBtn = button(TitleBox, "BackBtn", QStringLiteral(u"戻る"), QRect(kPanelWidth - 96, 8, 84, 28));
  BackBtn->setFont(plain);

  // Source panel: the data folder
  QFrame* src = panel(client, "SrcPanel", 58, 86);
  SavrelHeading(src, QStringLiteral(u"Copy 元"), 10, 6, 70);
  SavrelLabel(src, QStringLiteral(u"ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-"), 86, 6, 200);
  MfDrv = pathBox(src, "MfDrv", QRect(10, 30, 40, 24));
  MfDir = pathBox(src, "MfDir", QRect(54, 30, 376, 24));
  MfPathBtn = button(src, "MfPathBtn", QStringLiteral(u"Copy 元 ﾊﾟｽ変更"), QRect(440, 30, 152, 24));
  FmDrecLb = SavrelLabel(src, QString(), 10, 60, kPanelWidth - 20);
  FmDrecLb->setObjectName(QStringLiteral("FmDrecLb"));

  // Target panel: the backup base and the name
  QFrame* dst = panel(client, "DstPanel", 150, 120);
  SavrelHeading(dst, QStringLiteral(u"Copy 先"), 10, 6, 70);
  SavrelLabel(dst, QStringLiteral(u"ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-"), 86, 6, 200);
  SfDrv = pathBox(dst, "SfDrv", QRect(10, 30, 40, 24));
  SfDir = pathBox(dst, "SfDir", QRect(54, 30, 376, 24));
  SfPathBtn = button(dst, "SfPathBtn", QStringLiteral(u"Copy 先 ﾊﾟｽ変更"), QRect(440, 30, 152, 24));
  SavrelLabel(dst, QStringLiteral(u"指定ﾃﾞﾚｸﾄﾘ-名"), 10, 64, 96);
  WeekCbx = new QComboBox(dst);
  WeekCbx->setObjectName(QStringLiteral("WeekCbx"));
  WeekCbx->setEditable(true);
  WeekCbx->setInsertPolicy(QComboBox::NoInsert);  // Enter is the form's (WeekCbxKey)
  WeekCbx->setGeometry(110, 62, 170, 24);
  DelBtn = button(dst, "DelBtn", QStringLiteral(u"削除"), QRect(288, 62, 56, 24));
  DelBtn->setToolTip(QStringLiteral(u"ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-を、削除します。"));
  ToDrecLb = SavrelLabel(dst, QString(), 10, 94, kPanelWidth - 20);
  ToDrecLb->setObjectName(QStringLiteral("ToDrecLb"));

  // Backup row
  QFrame* bk = panel(client, "BackupPanel", 276, 62);
  SavrelLabel(bk, QStringLiteral(u"ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-内の全てのﾌｧｲﾙを，"), 10, 8, 340);
  SavrelLabel(bk, QStringLiteral(u"指定するﾊﾞｯｸｱｯﾌﾃﾞｲﾚｸﾄﾘ-に ｺﾋﾟ-します。"), 30, 32, 320);
  BackupBtn = button(bk, "BackupBtn", QStringLiteral(u"ﾊﾞｯｸｱｯﾌﾟ実 行"), QRect(356, 12, 110, 38));
  BackupBtn->setToolTip(QStringLiteral(u"曜日別ﾊﾞｯｸｱｯﾌﾟを実行します。"));
  ClearCk = new QCheckBox(QStringLiteral(u"クリア－して実行"), bk);
  ClearCk->setObjectName(QStringLiteral("ClearCk"));
  ClearCk->setGeometry(474, 20, 124, 22);
  ClearCk->setChecked(true);
  ClearCk->setToolTip(QStringLiteral(u"ﾊﾞｯｸｱｯﾌﾃﾞｲﾚｸﾄﾘ-をクリア－して実行する。"));

  // Restore row
  QFrame* rs = panel(client, "RestorePanel", 344, 62);
  SavrelLabel(rs, QStringLiteral(u"指定するﾊﾞｯｸｱｯﾌﾃﾞｲﾚｸﾄﾘ-内の全てのﾌｧｲﾙを，"), 10, 8, 340);
  SavrelLabel(rs, QStringLiteral(u"ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-に 書き戻します。"), 30, 32, 320);
  RestoreBtn = button(rs, "RestoreBtn", QStringLiteral(u"書き戻す"), QRect(356, 12, 110, 38));
  RestoreBtn->setToolTip(QStringLiteral(u"ﾊﾞｯｸｱｯﾌﾟﾃﾞﾚｸﾄﾘ-の内容でｺﾋﾟ-元のﾃﾞ-ﾀを再生します。"));

  // Help memo
  HelpMemo = new QPlainTextEdit(client);
  HelpMemo->setObjectName(QStringLiteral("HelpMemo"));
  HelpMemo->setReadOnly(true);
  HelpMemo->setGeometry(kPanelLeft, 412, kPanelWidth, 192);
  QStringList lines;
  for (const char16_t* l : kHelpLines) lines << QString::fromUtf16(l);
  HelpMemo->setPlainText(lines.join(QLatin1Char('\n')));

  // Status bar
  StatusTitle = new QLabel(QStringLiteral(u"ﾃﾞ-ﾀ最終更新日"), this);
  StatusText = new QLabel(this);
  StatusText->setObjectName(QStringLiteral("StatusText"));
  statusBar()->addWidget(StatusTitle);
  statusBar()->addWidget(StatusText, 1);
  statusBar()->setSizeGripEnabled(false);

  // Must exist and have its key name before FormCreate() runs, since that calls Restore() on it.
  WinPlace1 = new TWinPlace(this);
  WinPlace1->setKeyName(QStringLiteral("Software\\Quillora\\Project1"));

  connect(BackBtn, &QAbstractButton::clicked, this, &QWidget::close);
  connect(MfPathBtn, &QAbstractButton::clicked, this, &TSavrelF::MfPathClick);
  connect(SfPathBtn, &QAbstractButton::clicked, this, &TSavrelF::SfPathClick);
  connect(DelBtn, &QAbstractButton::clicked, this, &TSavrelF::DelBtnClick);
  connect(BackupBtn, &QAbstractButton::clicked, this, &TSavrelF::BackupBtnClick);
  connect(RestoreBtn, &QAbstractButton::clicked, this, &TSavrelF::RestoreBtnClick);
  // activated comes only from a choice by the user, not from setCurrentIndex() in code, so
  // LabelsSet() can refill the box without calling itself again.
  connect(WeekCbx, &QComboBox::activated, this, &TSavrelF::WeekCbxChange);
  // The combo box and its line edit are both watched because either can be the receiver of a key
  // press. lineEdit() is null until setEditable(true) has been called, so this loop has to stay
  // below that call.
  for (QObject* o : {static_cast<QObject*>(MfDrv), static_cast<QObject*>(MfDir), static_cast<QObject*>(SfDrv),
                     static_cast<QObject*>(SfDir), static_cast<QObject*>(WeekCbx),
                     static_cast<QObject*>(WeekCbx->lineEdit())})
    o->installEventFilter(this);

  // Comes last because it fills widgets made above.
  FormCreate();
}

// The order matters: ReadSettings() fills the boxes that Paths() hands to SavrelRecover(), and
// Names needs its fixed part before LabelsSet() adds to it and searches it.
void TSavrelF::FormCreate() {
  KakiModosiF = false;
  WinPlace1->Restore();
  Label4->setText(sj::toQ(WeekdayText(2000, Today())));
  userSettings().UsrToroku.uLv1 = SavrelLevel1Code();
  ReadSettings();
  // What a run that was killed left behind is put right before anything else;
  // a restore finished now is a restore of this run for the main program.
  const TSavrelRecovery recovered = SavrelRecover(Paths());
  if (recovered.Finished) {
    KakiModosiF = true;
    WriteSavrelRestoreFlag(true);
  }
  // Only kept here, as the window is not visible yet during construction; showEvent() shows it.
  recoveryMessage_ = recovered.Message;
  Names = SavrelFixedNames();
  LabelsSet();
}

// Fills the boxes and the status text only. The labels still show the old state until LabelsSet()
// is called, as FormCreate() does further down.
void TSavrelF::ReadSettings() {
  setPaths(ReadSavrelPaths());
  showStatus(ReadSavrelLastBackup());
}

// The boxes hold Unicode and the Savrel functions take CP932, so text is converted on the way out
// here and on the way in by setPaths(). Nothing is cached: a changed box counts from the next call
// on.
TSavrelPaths TSavrelF::Paths() const {
  TSavrelPaths p;
  p.MfDrv = sj::fromQ(MfDrv->text());
  p.MfDir = sj::fromQ(MfDir->text());
  p.SfDrv = sj::fromQ(SfDrv->text());
  p.SfDir = sj::fromQ(SfDir->text());
  return p;
}

void TSavrelF::setPaths(const TSavrelPaths& p) {
  MfDrv->setText(sj::toQ(p.MfDrv));
  MfDir->setText(sj::toQ(p.MfDir));
  SfDrv->setText(sj::toQ(p.SfDrv));
  SfDir->setText(sj::toQ(p.SfDir));
}

std::string TSavrelF::BackupName() const { return sj::fromQ(WeekCbx->currentText()); }

void TSavrelF::showStatus(const std::string& text) { StatusText->setText(sj::toQ(text)); }

// Call this after any change to the paths or to the folders below the base. The current name is
// read before the box is cleared, as clearing would lose it, and is put back at the end.
void TSavrelF::LabelsSet() {
  const TSavrelPaths p = Paths();
  FmDrecLb->setText(sj::toQ(p.DataFolder()));
  CompleteNameList(Names, p.BaseFolder());
  std::string name = BackupName();
  // A name that is not in the list gives way to today's weekday name. If "abc" was typed without
  // Enter and the base has no such folder, choosing another data folder replaces "abc" by the
  // weekday.
  if (std::find(Names.begin(), Names.end(), name) == Names.end()) name = WeekdayText(2, Today());
  // Clearing and refilling would otherwise send out a change signal for each intermediate state.
  const QSignalBlocker block(WeekCbx);
  WeekCbx->clear();
  for (const std::string& n : Names) WeekCbx->addItem(sj::toQ(n));
  const int at = WeekCbx->findText(sj::toQ(name));
  if (at >= 0) WeekCbx->setCurrentIndex(at);
  // Set even when findText() gave -1, so that the box, rememberedName_ and ToDrecLb agree on the
  // same name.
  WeekCbx->setEditText(sj::toQ(name));
  rememberedName_ = name;
  ToDrecLb->setText(sj::toQ(p.BackupFolder(name)));
}

void TSavrelF::WeekCbxChange() { LabelsSet(); }

// Handles Enter and Escape for the name box; eventFilter() passes no other key. Escape puts back
// the last accepted name, Enter on a listed name just refreshes, and Enter on a new one checks it
// and adds it to the list.
void TSavrelF::WeekCbxKey(int key) {
  if (key == Qt::Key_Escape) {
    WeekCbx->setEditText(sj::toQ(rememberedName_));
    return;
  }
  const std::string name = BackupName();
  if (std::find(Names.begin(), Names.end(), name) != Names.end()) {
    LabelsSet();
    return;
  }
  // A non-empty answer is the reason for refusing the name. The box then returns to the last
  // accepted name, and Names stays as it was.
  if (const std::string problem = SavrelNameProblem(name); !problem.empty()) {
    ShowInfoBox(problem);
    WeekCbx->setEditText(sj::toQ(rememberedName_));
    return;
  }
  // Added to Names as well as to the box, because LabelsSet() rebuilds the box from Names and
  // would drop an entry held by the box alone. No folder is made at this point.
  Names.push_back(name);
  const QSignalBlocker block(WeekCbx);
  WeekCbx->addItem(sj::toQ(name));
  WeekCbx->setCurrentIndex(WeekCbx->count() - 1);
  rememberedName_ = name;
  ToDrecLb->setText(sj::toQ(Paths().BackupFolder(name)));
}

// The name is taken straight from the edit text, so one typed without Enter goes to SavrelBackup()
// too.
void TSavrelF::BackupBtnClick() {
  const std::string name = BackupName();
  const TSavrelResult r = SavrelBackup(Paths(), name, ClearCk->isChecked());
  if (!r.Done) {
    ShowInfoBox(r.Message);
    // A result that is not Done but carries a time still goes on: its message is shown first, then
    // the status and the list are brought up to date. Without a time, both stay as they were.
    if (r.TimeText.empty()) return;
  }
  showStatus(r.TimeText);
  LabelsSet();  // a new name's folder now exists
  CursorToControl(BackBtn, 1);
}

void TSavrelF::DelBtnClick() {
  const TSavrelResult r = SavrelDeleteBackup(Paths(), BackupName());
  if (!r.Done) ShowInfoBox(r.Message);
}

void TSavrelF::MfPathClick() {
  const std::string folder = pickFolder("ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-", Paths().DataFolder());
  if (folder.empty()) return;
  // No drives here: the whole path is the folder's path.
  MfDrv->clear();
  // LabelsSet() must follow, as the labels and the name list are derived from the boxes. The new
  // path is not saved by this method.
  MfDir->setText(sj::toQ(folder));
  LabelsSet();
}

void TSavrelF::SfPathClick() {
  // Asked before the folder dialog opens, so a refused user never gets to choose. A click on
  // either target box arrives here as well and passes the same check.
  if (!CheckUseLevel(1)) return;
  const std::string folder = pickFolder("ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-", Paths().BaseFolder());
  if (folder.empty()) return;
  SfDrv->clear();
  SfDir->setText(sj::toQ(folder));
  LabelsSet();
}

// The paths are read once, so the folder named in the question is the one restored, and both
// dialogs must be accepted before anything is written. The backup's name comes from the restore
// window, not from WeekCbx.
void TSavrelF::RestoreBtnClick() {
  const TSavrelPaths p = Paths();
  std::string name;
  if (!ShowSavrelBk(p, sj::fromQ(StatusText->text()), name)) return;
  if (!ShowYesNoBox("ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-\r\n" + p.DataFolder() + "\r\nを、ﾊﾞｯｸｱｯﾌﾟ「" + name +
                    "」の内容で置き換えます。\r\nよろしいですか？"))
    return;
  // The flag is on file before a single file is touched, so that the main
  // program stops after a restore that was cut off halfway; a restore that
  // was refused touched nothing and takes it back.
  WriteSavrelRestoreFlag(true);
  const TSavrelResult r = SavrelRestore(p, name);
  // On failure the flag goes back to what this run had reached, not simply to false: after one
  // good restore and a second that was refused, KakiModosiF is still true and the flag stays set.
  if (r.Done) KakiModosiF = true;
  else WriteSavrelRestoreFlag(KakiModosiF);
  if (!r.Message.empty()) ShowInfoBox(r.Message);
  CursorToControl(BackBtn, 1);
}

// Returning true ends the event here, so the watched widget never sees it; everything else goes on
// to the base class.
bool TSavrelF::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == MfDrv || watched == MfDir) {
      MfPathClick();
      return true;
    }
    if (watched == SfDrv || watched == SfDir) {
      SfPathClick();
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && (watched == WeekCbx || watched == WeekCbx->lineEdit())) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Key_Enter is the keypad's key and Key_Return the main one; both accept. Swallowing them
    // keeps the combo box from acting on Enter by itself.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
      WeekCbxKey(key);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TSavrelF::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Show events can come again, for instance after the window was hidden, but the focus move and
  // the recovery message belong to the first one only.
  if (shownOnce_) return;
  shownOnce_ = true;
  CursorToControl(BackupBtn, 1);
  // The zero timer puts the box off until control is back in the event loop, so it does not block
  // inside the show event. The exchange empties the stored text as it is handed over.
  if (!recoveryMessage_.empty())
    QTimer::singleShot(0, this, [this] { ShowInfoBox(std::exchange(recoveryMessage_, std::string())); });
}

// BackBtn is connected to close(), so it ends here just like the window's own close button.
void TSavrelF::closeEvent(QCloseEvent* e) {
  WinPlace1->Save();
  // Written on each close, with false as well when this run restored nothing.
  WriteSavrelRestoreFlag(KakiModosiF);
  QMainWindow::closeEvent(e);
}
