/*
 * Shows the restore window, where the user picks one backup folder, and hands its name back; no
 * file is copied here. ShowSavrelBk() fills a form with Setup() and asks through SavrelBkForm,
 * while SavrelBkPresent() runs the form carried in a request and turns its outcome into an answer.
 * Inside the form the list of dated backups is the only real choice: selecting a row updates the
 * path label and the folder list above it, and the tabs change just the wording and a colour.
 */
#include "savrel/SavrelBk.h"

#include "foundation/basic/Dialogs.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/CuteBtn.h"
#include "foundation/text/QtSjis.h"
#include "platform/SysPath.h"
#include "savrel/SavrelLook.h"
#include "platform/Text.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

#include <vector>

namespace {

constexpr int kWidth = 640;

// The page's colour of the base's folder list: damaged data, switching data.
constexpr const char* kPageColours[] = {"#ffe4e1", "#e0f0ff"};
// Indexed by tab number, like kPageColours, kPageHelp and the titles in the constructor; the four
// must keep the same order. A third tab also needs the constructor's loop and the page test in
// PageControl1Change() changed.
constexpr const char16_t* kStartCaptions[] = {u"復旧開始", u"書き戻し開始"};

constexpr const char16_t* kPageHelp[] = {
    u"ﾃﾞ-ﾀが壊れて、使えなくなった時に使います。\n"
    u"上の一覧から、一番良い作成日のﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-を選択して、「復旧開始」を押します。\n"
    u"それでも、うまく動かない時は、もっと前の作成日のﾃﾞｲﾚｸﾄﾘ-を選択して、もう一度、復旧してください。",
    u"使用者や仕事の種類によって、ﾃﾞ-ﾀを切り替えて使う時に使います。\n"
    u"（例えば、学生と先生、一般食と治療食等）\n"
    u"上の一覧から、使いたいﾃﾞ-ﾀのﾃﾞｲﾚｸﾄﾘ-を選択して、「書き戻し開始」を押します。",
};

// Ignoring the mouse and the focus does not stop the program: the current row is still set from
// code, which is how the list follows the chosen backup.
QListWidget* folderList(QWidget* parent, const char* name, const QRect& r) {
  auto* l = new QListWidget(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(r);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setFocusPolicy(Qt::NoFocus);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);  // it shows where, the user chooses in the list of backups
  return l;
}

// A folder list as a directory list box shows it: every folder from the root
// down to folder, each one step further in, then folder's own sub-folders.
void fillFolderList(QListWidget* list, const std::string& folder) {
  list->clear();
  const QIcon open = list->style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = list->style()->standardIcon(QStyle::SP_DirClosedIcon);
  std::vector<std::string> chain;
  // Walks upwards and inserts each folder at the front, so the chain ends up with the root first.
  // The walk stops at an empty parent or at a folder that is its own parent; without the second
  // test it could run forever at the root.
  for (std::string f = folder; !f.empty(); f = syspath::parentFolder(f)) {
    chain.insert(chain.begin(), f);
    if (syspath::parentFolder(f) == f) break;
  }
  int depth = 0;
  list->addItem(new QListWidgetItem(open, QStringLiteral("/")));
  for (const std::string& f : chain) {
    const std::string name = syspath::bareName(f);
    // A root has no bare name, and its row "/" was already added above. For /home/data the rows
    // are "/", "home" indented by 2 and "data" by 4, and the sub-folders follow with (2 + 1) * 2 =
    // 6 spaces.
    if (name.empty()) continue;
    ++depth;
    list->addItem(new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + sj::toQ(name)));
  }
  // Must come before the sub-folders are added, while the last row is still the folder itself.
  list->setCurrentRow(list->count() - 1);
  for (const TSavrelEntry& e : SavrelBackupFolders(folder)) {
    auto* item = new QListWidgetItem(closed, QString((depth + 1) * 2, QLatin1Char(' ')) + sj::toQ(e.Name));
    // The visible text starts with spaces, so the plain name is kept beside it for
    // ListView1Change() to compare. Rows of the chain carry no such data and therefore never match
    // a backup's name.
    item->setData(Qt::UserRole, sj::toQ(e.Name));
    list->addItem(item);
  }
}

}  // namespace

// All positions are fixed, to match the fixed size: the status bar at 536 with a height of 24 ends
// exactly at 560.
TSavrelBkf::TSavrelBkf(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("SavrelBkf"));
  setWindowTitle(QStringLiteral(u"ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-復旧 Program"));
  setFixedSize(kWidth, 560);

  SavrelHeading(this, QStringLiteral(u"ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-"), 10, 8, 300);
  FmDrecLb = SavrelLabel(this, QString(), 10, 30, 300);
  FmDrecLb->setObjectName(QStringLiteral("FmDrecLb"));
  FmDirList = folderList(this, "FmDirList", QRect(10, 52, 300, 130));

  SavrelHeading(this, QStringLiteral(u"ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-"), 330, 8, 300);
  ToDrecLb = SavrelLabel(this, QString(), 330, 30, 300);
  ToDrecLb->setObjectName(QStringLiteral("ToDrecLb"));
  ToDirList = folderList(this, "ToDirList", QRect(330, 52, 300, 130));

  HintLb = SavrelLabel(this, QStringLiteral(u"復旧に利用する作成日のﾃﾞｨﾚｸﾄﾘを選択します。"), 10, 190, 620);
  HintLb->setObjectName(QStringLiteral("HintLb"));
  ListView1 = new QTreeWidget(this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setGeometry(10, 212, 620, 140);
  ListView1->setColumnCount(2);
  ListView1->setHeaderLabels({QStringLiteral(u"作成日"), QStringLiteral(u"ﾃﾞﾚｸﾄﾘ-名")});
  ListView1->setRootIsDecorated(false);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setSortingEnabled(true);  // a click on a header sorts by that column
  ListView1->header()->resizeSection(0, 200);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(10, 360, 620, 130);
  const QString titles[] = {QStringLiteral(u"本当に壊れた"), QStringLiteral(u"デ－タを切り替えて使う")};
  for (int i = 0; i < 2; ++i) {
    auto* help = new QPlainTextEdit(QString::fromUtf16(kPageHelp[i]));
    help->setReadOnly(true);
    help->setFrameShape(QFrame::NoFrame);
    PageControl1->addTab(help, titles[i]);
  }

  StartBtn = new TCuteButton(this);
  StartBtn->setObjectName(QStringLiteral("StartBtn"));
  StartBtn->setGeometry(380, 498, 140, 30);
  BackBtn = new TCuteButton(this);
  BackBtn->setObjectName(QStringLiteral("BackBtn"));
  BackBtn->setText(QStringLiteral(u"戻る"));
  BackBtn->setGeometry(530, 498, 100, 30);

  auto* bar = new QFrame(this);
  bar->setFrameShape(QFrame::StyledPanel);
  bar->setGeometry(0, 536, kWidth, 24);
  StatusTitle = SavrelLabel(bar, QStringLiteral(u"ﾃﾞ-ﾀ最終更新日"), 6, 2, 110);
  StatusText = SavrelLabel(bar, QString(), 120, 2, kWidth - 130);
  StatusText->setObjectName(QStringLiteral("StatusText"));

  connect(StartBtn, &QAbstractButton::clicked, this, &QDialog::accept);
  connect(BackBtn, &QAbstractButton::clicked, this, &QDialog::reject);
  connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &TSavrelBkf::ListView1Change);
  connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &TSavrelBkf::ListView1DblClick);
  connect(PageControl1, &QTabWidget::currentChanged, this, &TSavrelBkf::PageControl1Change);
  // Called by hand for the first page: adding the first tab made it current before the signal was
  // connected. It needs StartBtn and ToDirList, so it cannot move above their creation.
  PageControl1Change();
}

// The column is sorted as text, so each part is padded to two digits and the largest comes first.
// 5 March 2024, 9:07:02 becomes "24/03/05/ 09:07:02", which sorts before "24/11/01/ ...";
// unpadded, month 3 would come after 11. The order holds within one century, as the year keeps two
// digits.
std::string TSavrelBkf::DateColumnText(TDateTime d) {
  const TDateParts p = DecodeDate(d);
  const TTimeParts t = DecodeTime(d);
  return txt::format("%02d/%02d/%02d/ %02d:%02d:%02d", p.Year % 100, p.Month, p.Day, t.Hour, t.Min, t.Sec);
}

// Call before the form is shown. base_ and ToDirList are set first because selecting a row at the
// end runs ListView1Change(), which uses both.
void TSavrelBkf::Setup(const TSavrelPaths& p, const std::string& statusText) {
  base_ = p.BaseFolder();
  FmDrecLb->setText(sj::toQ(p.DataFolder()));
  fillFolderList(FmDirList, p.DataFolder());
  ToDrecLb->setText(sj::toQ(base_));
  fillFolderList(ToDirList, base_);
  StatusText->setText(sj::toQ(statusText));

  ListView1->clear();
  for (const TSavrelEntry& e : SavrelBackupFolders(base_)) {
    auto* item = new QTreeWidgetItem(ListView1);
    item->setText(0, sj::toQ(DateColumnText(e.Date)));
    item->setText(1, sj::toQ(e.Name));
  }
  ListView1->sortByColumn(0, Qt::AscendingOrder);
  const int n = ListView1->topLevelItemCount();
  StartBtn->setEnabled(n > 0);
  // After the ascending sort the last row is the newest backup, so that one is preselected: with
  // three backups it is row 2. With none, StartBtn stays disabled and the label shows the base
  // alone.
  if (n > 0) ListView1->setCurrentItem(ListView1->topLevelItem(n - 1));
}

// Column 1 holds the folder's name. The result is empty when no row is selected.
std::string TSavrelBkf::ChosenName() const {
  const QList<QTreeWidgetItem*> sel = ListView1->selectedItems();
  return sel.isEmpty() ? std::string() : sj::fromQ(sel.first()->text(1));
}

void TSavrelBkf::ListView1Change() {
  const std::string name = ChosenName();
  // Clearing the list or losing the selection can also lead here; the label and the folder list
  // then keep what they show.
  if (name.empty()) return;
  ToDrecLb->setText(sj::toQ(syspath::join(base_, name)));
  for (int i = 0; i < ToDirList->count(); ++i)
    if (ToDirList->item(i)->data(Qt::UserRole).toString() == sj::toQ(name)) ToDirList->setCurrentRow(i);
}

// A double click only moves to the start button; the dialog is accepted when that button is
// pressed.
void TSavrelBkf::ListView1DblClick() { CursorToControl(StartBtn, 1); }

void TSavrelBkf::PageControl1Change() {
  // Any index other than 1, including the -1 of a tab widget without a current page, counts as the
  // first page. The page is not part of the answer, so both lead to the same restore.
  const int page = PageControl1->currentIndex() == 1 ? 1 : 0;
  StartBtn->setText(QString::fromUtf16(kStartCaptions[page]));
  ToDirList->setStyleSheet(QStringLiteral("QListWidget { background: %1; }").arg(QLatin1String(kPageColours[page])));
}

// Returns true only when the user accepted, and leaves name untouched otherwise. The form lives on
// the stack for the length of the call; the name is copied out of the answer before it goes.
bool ShowSavrelBk(const TSavrelPaths& p, const std::string& statusText, std::string& name) {
  TSavrelBkf form(DialogOwner());
  form.Setup(p, statusText);
  Dialogs::Request r;
  r.caption = sj::fromQ(form.windowTitle());
  const Dialogs::Answer a = SavrelBkForm.ask(r, &form);
  if (a.code != Dialogs::Ok) return false;
  name = a.text;
  return true;
}

Dialogs::Answer SavrelBkPresent(const Dialogs::Request& r) {
  Dialogs::Answer a;
  // The pointer form of any_cast gives null instead of throwing when args holds another type, and
  // the type must be exactly TSavrelBkf*. Both the cast and the pointer inside are tested; if
  // either is null the answer is Cancel.
  auto* const* form = std::any_cast<TSavrelBkf*>(&r.args);
  if (form && *form && (*form)->exec() == QDialog::Accepted) {
    a.code = Dialogs::Ok;
    // exec() only hides the dialog when it ends, so its selection can still be read here.
    a.text = (*form)->ChosenName();
  } else {
    a.code = Dialogs::Cancel;
  }
  return a;
}
