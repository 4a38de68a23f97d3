/*
 * Builds the window shared by the menu browsers and ties it to the data module's master and detail
 * tables for the layout's kind. The constructor resolves the two data sources, creates the toolbar
 * frame and then the grids, edits and memos bound to them. Typing goes through the field binder
 * into the current row, while the photo and memo commands first bring the row into edit state with
 * masterEdit and then set the field. Row commands and the mass deletion end an open edit before
 * they touch the tables. Closing posts both tables first and then runs the frame's own closing
 * steps.
 */
#include "planning/browsers/aKDispForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/DM2.h"
#include "core/data/DM2Fields.h"
#include "core/data/DataFolders.h"
#include "core/menus/KonValFanc.h"
#include "core/week/KonDbCal.h"
#include "evaluation/masters/MasterFields.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/DBCtrlsEx.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/data/PbasicTable.h"
#include "foundation/data/PbasicTableGui.h"
#include "core/seams/Events.h"
#include "foundation/dialogs/PFEdit.h"
#include "foundation/text/PbasStrGui.h"
#include "foundation/text/QtSjis.h"
#include "planning/browsers/KDispTop.h"
#include "planning/pickers/ImgSelOne.h"
#include "platform/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace {

// Kinds 1 and 2 have sources of their own; any other value, 0 included, gets the module source.
// The result is null without a data module, so callers test it.
TDataSource* masterSource(int kind) {
  if (!hasDataModule()) return nullptr;
  return kind == 1 ? &dataModule().DsKDay : kind == 2 ? &dataModule().DsKKjDay : &dataModule().DsKMoj;
}
// Must split the kinds exactly as masterSource does, or the lower grid would show the lines of a
// table that does not belong to the upper one.
TDataSource* detailSource(int kind) {
  if (!hasDataModule()) return nullptr;
  return kind == 1 ? &dataModule().DsKDays : kind == 2 ? &dataModule().DsKKjDays : &dataModule().DsKMojS;
}

// The order of the buttons from left to right. makeNavigator builds both bars from this list, so a
// change here shows over the master and the detail grid alike.
constexpr TNavigateBtn kNavTypes[] = {nbFirst, nbPrior, nbNext, nbLast, nbInsert,
                                      nbDelete, nbEdit, nbPost, nbCancel, nbRefresh};

// The tag is the number that PPmenuClick receives and hands on to MasterDetailOp, so the tags
// cannot be renumbered here alone.
struct PopupItem {
  int tag;
  const char* group;  // "" for an item of its own
  const char* caption;
};
constexpr PopupItem kPopup[] = {
    {1, "新規作成", "現在位置に追加"}, {2, "新規作成", "最後に追加"}, {3, "コピ－", "現在位置に追加"},
    {4, "コピ－", "最後に追加"},       {5, "", "削除"},
};

QPlainTextEdit* memo(QWidget* parent, const char* name) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(QString::fromLatin1(name));
  return m;
}

}  // namespace

// The layout is copied before anything else, because Kind() reads it to choose the data sources.
// The widgets belong to the window through Qt's parent chain, so none of the pointers is deleted
// by hand.
TaKDispF::TaKDispF(const TKDispLayout& Layout, QWidget* parent) : QDialog(parent), layout_(Layout) {
  setObjectName(QString::fromLatin1(layout_.ObjectName));
  setWindowTitle(sj::toQ(layout_.Caption));
  TDataSource* ms = masterSource(Kind());
  TDataSource* ds = detailSource(Kind());

  TKDispTopFm1 = new TKDispTopFm(this);
  TKDispTopFm1->setObjectName(QStringLiteral("TKDispTopFm1"));
  // The frame's two commands are routed through this window, which copies a field to the clipboard
  // before the search and carries out the deletion on both tables.
  TKDispTopFm1->OnSearch = [this] { TKDispTopFm1SearChBtnClick(); };
  TKDispTopFm1->OnDataAllDelete = [this] { TKDispTopFm1Sm_DataAllDeleteClick(); };
  // The master's view is set before the controls below are bound to it:
  // they show the rows it reads, once.
  TKDispTopFm1->KDispTopPreset(Kind());

  DBGridEx1 = new TDBGridEx(this);
  DBGridEx1->setObjectName(QStringLiteral("DBGridEx1"));
  DBGridEx1->SetColumns({layout_.MasterColumns.begin(), layout_.MasterColumns.end()});
  DBGridEx1->setContextMenuPolicy(Qt::CustomContextMenu);
  DBGridEx2 = new TDBGridEx(this);
  DBGridEx2->setObjectName(QStringLiteral("DBGridEx2"));
  DBGridEx2->SetColumns({layout_.DetailColumns.begin(), layout_.DetailColumns.end()});
  if (ms) DBGridEx1->SetDataSource(ms);
  if (ds) DBGridEx2->SetDataSource(ds);
  // The food name, the first column, takes the room the others leave, in
  // every set of columns the grid is given.
  auto nameStretches = [g = DBGridEx2] {
    // Qt wants the section to exist when its resize mode is set, so a header without columns is
    // left alone.
    if (g->horizontalHeader()->count() > 0) g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  };
  nameStretches();
  connect(DBGridEx2->model(), &QAbstractItemModel::modelReset, DBGridEx2, nameStretches);
  connect(DBGridEx2->model(), &QAbstractItemModel::columnsInserted, DBGridEx2, nameStretches);

  // The edits of the master fields, the memos and the photo name, bound to the row.
  auto* head = new QGridLayout;
  // Stays null without a data source; later code tests it before each use and the edits are then
  // plain boxes.
  if (ms) fields_ = new TMasterFields(ms, this);
  int n = 0;
  for (const TKDispEdit& e : layout_.Edits) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(sj::toQ(e.field));
    edits_.emplace_back(e.field, edit);
    // textEdited comes from typing and not from setText, so showing another row in an edit does
    // not write back into the table.
    if (fields_) {
      fields_->Bind(edit, e.field);
      // Each change goes into the row at once, so that a move of the row posts it.
      connect(edit, &QLineEdit::textEdited, fields_, &TMasterFields::Write);
    }
    // Three edits stand side by side, each with its label in the grid row above. The fifth edit (n
    // = 4) has its label in row 4 / 3 * 2 = 2, column 1, and its box in row 3.
    head->addWidget(new QLabel(sj::toQ(e.label), this), n / 3 * 2, n % 3);
    head->addWidget(edit, n / 3 * 2 + 1, n % 3);
    ++n;
  }
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  DBMemo1 = memo(this, "DBMemo1");
  DBMemo2 = memo(this, "DBMemo2");
  PageControl1->addTab(DBMemo1, sj::toQ("作り方"));
  PageControl1->addTab(DBMemo2, sj::toQ("注意ﾒﾓ"));
  memoEdCallBtn = NamedButton(this, "memoEdCallBtn", "ﾒﾓ編集");
  MjMemo = memo(this, "MjMemo");
  MjMemo->setMaximumHeight(60);
  DBMemo3 = memo(this, "DBMemo3");
  DBMemo3->setMaximumHeight(40);
  if (fields_) {
    fields_->Bind(DBMemo1, fn::Memo);
    fields_->Bind(DBMemo2, fn::Memo1);
    fields_->Bind(MjMemo, fn::KonMjMemo);
    fields_->Bind(DBMemo3, fn::Memo2);
    for (QPlainTextEdit* m : {DBMemo1, DBMemo2, MjMemo, DBMemo3})
      connect(m, &QPlainTextEdit::textChanged, fields_, &TMasterFields::Write);
  }
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(200, 150);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setFrameShape(QFrame::Box);
  KonPhotoBtn = NamedButton(this, "KonPhotoBtn", "写真", "献立写真を選択します。");
  KonPhotoClearBtn = NamedButton(this, "KonPhotoClearBtn", "ｸﾘｱ");

  PPmenu = new QMenu(this);
  PPmenu->setObjectName(QStringLiteral("PPmenu"));
  // Both submenus are added before the loop, so they stand above the delete item whatever the
  // order of the table.
  QMenu* groups[2] = {PPmenu->addMenu(sj::toQ("新規作成")), PPmenu->addMenu(sj::toQ("コピ－"))};
  for (const PopupItem& i : kPopup) {
    // This drops the item from the pop-up alone; the master navigator's delete button still runs
    // command 5.
    if (i.tag == 5 && !layout_.DeleteItem) continue;
    addPopupItem(*i.group ? groups[i.tag <= 2 ? 0 : 1] : PPmenu, i.tag, i.caption);
  }

  // Starts as a hidden child of the window. The mass deletion moves it into the status bar when it
  // is first needed.
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->hide();
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->addWidget(new QLabel(sj::toQ(" ﾀﾞﾌﾞﾙｸﾘｯｸで編集画面に入ります。"), StatusBar1), 1);

  // Layout: the toolbar; the master navigator; the master grid, the edits and
  // memos, the photo; the detail navigator and grid; the status bar.
  auto* memoBox = new QVBoxLayout;
  memoBox->addLayout(head);
  auto* pages = new QHBoxLayout;
  pages->addWidget(PageControl1, 1);
  pages->addWidget(memoEdCallBtn, 0, Qt::AlignTop);
  memoBox->addLayout(pages, 1);
  memoBox->addWidget(new QLabel(sj::toQ("献立Ｍｊメモ"), this));
  memoBox->addWidget(MjMemo);
  auto* photoBox = new QVBoxLayout;
  photoBox->addWidget(new QLabel(sj::toQ("献立写真"), this));
  photoBox->addWidget(Image1);
  photoBox->addWidget(DBMemo3);
  auto* photoBtns = new QHBoxLayout;
  photoBtns->addWidget(KonPhotoBtn);
  photoBtns->addWidget(KonPhotoClearBtn);
  photoBox->addLayout(photoBtns);
  photoBox->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addWidget(DBGridEx1, 3);
  middle->addLayout(memoBox, 4);
  middle->addLayout(photoBox, 0);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(4, 4, 4, 0);
  box->addWidget(TKDispTopFm1);
  // makeNavigator fills Navigator1 on the way, so the loop that redirects the delete button has to
  // come after this line.
  box->addWidget(makeNavigator(ms, Navigator1));
  // The master navigator deletes the menu with its lines, as the pop-up's "削除" does.
  for (TDBNavButton* b : Navigator1)
    if (b->NavType() == nbDelete) b->OnDelete = [this] { PPmenuClick(5); };
  box->addLayout(middle, 3);
  box->addWidget(makeNavigator(ds, Navigator2));
  box->addWidget(DBGridEx2, 2);
  box->addWidget(StatusBar1);
  resize(1180, 800);

  connect(DBGridEx1, &TDBGridEx::dblClick, this, &TaKDispF::DBGridEx1DblClick);
  // For a scroll area Qt gives this point in viewport coordinates, so the viewport must do the
  // mapping; the grid's own would shift the menu by the header.
  connect(DBGridEx1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PPmenu->popup(DBGridEx1->viewport()->mapToGlobal(p)); });
  connect(KonPhotoBtn, &QPushButton::clicked, this, &TaKDispF::KonPhotoBtnClick);
  connect(KonPhotoClearBtn, &QPushButton::clicked, this, &TaKDispF::KonPhotoClearBtnClick);
  connect(memoEdCallBtn, &QPushButton::clicked, this, &TaKDispF::memoEdCallClick);
  connect(DBMemo3, &QPlainTextEdit::textChanged, this, &TaKDispF::DBMemo3Change);
}

TaKDispF::~TaKDispF() = default;

// Appends the buttons to the given list, while the bar owns them. With a null source they are
// created unbound.
QWidget* TaKDispF::makeNavigator(TDataSource* source, std::vector<TDBNavButton*>& buttons) {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  for (TNavigateBtn type : kNavTypes) {
    auto* b = new TDBNavButton(bar);
    b->SetNavType(type);
    b->setMinimumWidth(0);
    // The caption's width plus 16 pixels, so a 20 pixel caption gives a button of 36.
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 16);
    if (source) b->SetDataSource(source);
    buttons.push_back(b);
    row->addWidget(b);
  }
  row->addStretch();
  return bar;
}

void TaKDispF::addPopupItem(QMenu* menu, int Tag, const char* Caption) {
  QAction* a = menu->addAction(sj::toQ(Caption));
  a->setData(Tag);
  connect(a, &QAction::triggered, this, [this, Tag] { PPmenuClick(Tag); });
}

db::Table* TaKDispF::Master() const {
  TDataSource* s = masterSource(Kind());
  return s ? s->dataSet() : nullptr;
}

db::Table* TaKDispF::Detail() const {
  TDataSource* s = detailSource(Kind());
  return s ? s->dataSet() : nullptr;
}

// No table, a closed one and an empty one all give 0, and callers take a link of 0 or less as "no
// row".
int TaKDispF::CurrentLink() const {
  db::Table* m = Master();
  if (!m || !m->active() || m->isEmpty()) return 0;
  return m->fieldByName(fn::KonLink).asInteger();
}

QLineEdit* TaKDispF::EditOf(const std::string& Field) const {
  for (const auto& [field, edit] : edits_)
    if (field == Field) return edit;
  return nullptr;
}

// ---------------------------------------------------------------- opening and closing

void TaKDispF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Qt can send a show event more than once in a window's life, so the start work hangs on this
  // flag.
  if (!activated_) FormActivate();
}

void TaKDispF::FormActivate() {
  activated_ = true;
  TKDispTopFm1->KDispTopInit(Kind());
  if (fields_) fields_->Show();
  // PhotoFolder is assigned after the constructor has run, so a name shown before that was looked
  // up without it. The picture is drawn again now that the folder is set.
  DBMemo3Change();
}

void TaKDispF::FormClose() {
  if (closed_) return;
  // Set before the work, so that a call coming back here from one of the steps below ends at once.
  closed_ = true;
  // What is being edited is posted, as moving off the row would.
  if (db::Table* m = Master(); m && m->active()) m->checkBrowseMode();
  if (db::Table* d = Detail(); d && d->active()) d->checkBrowseMode();
  TKDispTopFm1->MotoniIchi_Ini_Write();
  TKDispTopFm1->RetBtnClick();
}

// Accepting, rejecting and closing a shown dialog by its title bar all end in done(), so the
// closing work hangs here and not on a button.
void TaKDispF::done(int r) {
  FormClose();
  QDialog::done(r);
}

// ---------------------------------------------------------------- the rows

void TaKDispF::DBGridEx1DblClick() {
  // Kept from before the window opens, because the current row may be another one when it closes.
  const int link = CurrentLink();
  if (link <= 0) return;
  // The window opens over the window the browser was opened from, if any
  // (each menu window keeps its own change mark).
  OpenRow(link);
  // The window may have changed the row: the view is read again, on the link.
  if (db::Table* m = Master(); m && m->active()) {
    m->refresh();
    KonLocate(link, Kind());
  }
  TKDispTopFm1->MotoniIchiDataSet(link);
}

void TaKDispF::TKDispTopFm1SearChBtnClick() {
  // Taken before the search, after which the edit may show another row. The field is the layout's
  // choice: the date for the day menus, the name for the modules.
  if (QLineEdit* e = EditOf(layout_.ClipField)) CopyToClipboard(sj::fromQ(e->text()));
  TKDispTopFm1->SearChBtnClick();
}

void TaKDispF::PPmenuClick(int Tag) {
  db::Table* m = Master();
  db::Table* d = Detail();
  if (!m || !d || !m->active()) return;
  // An edit in progress is ended first, since the operation works on the rows of both tables
  // itself.
  m->checkBrowseMode();
  MasterDetailOp(*m, *d, fn::KonLink, fn::Link, Tag);
  // Kind 0 holds the modules, so only its changes are announced. The line stands before the return
  // below, so that a deletion is announced too.
  if (Kind() == 0) emit coreEvents().modulesChanged();
  // Commands 1 to 4 leave a new or copied row to fill in, so the focus goes to the layout's edit;
  // after a deletion it stays where it is.
  if (Tag < 1 || Tag > 4) return;
  if (QLineEdit* e = EditOf(layout_.FocusField)) {
    e->setFocus();
    CursorToControl(e, 1);
  }
}

void TaKDispF::TKDispTopFm1Sm_DataAllDeleteClick() {
  db::Table* m = Master();
  db::Table* d = Detail();
  if (!m || !d || !m->active()) return;
  m->checkBrowseMode();
  // One misclick must not empty the tables: the question says what goes.
  // The modules shown go; the day menus go whole, whatever the view shows.
  const bool modules = Kind() == 0;
  int count = 0;
  if (modules) {
    count = m->recordCount();
  } else {
    // recordCount would give the rows of the view, but here the whole table goes. With 7 menus
    // shown out of 900 the question has to say 900.
    db::Query q(m->database(), "SELECT count(*) FROM " + db::quoteIdent(KonMasterTableName(Kind())));
    count = q.step() ? static_cast<int>(q.columnInt(0)) : 0;
  }
  if (count == 0) {
    ShowInfoBox("削除すべきﾃﾞ-ﾀは、有りません！");
    return;
  }
  const char* what = modules ? "表示されている献立ﾓｼﾞｭ-ﾙ %d 件を、全て削除します。"
                             : "全ての当日献立 %d 件を、表示の期間にかかわらず全て削除します。";
  if (!ShowYesNoBox(txt::format(what, count) + "\n" + "よろしいですか？")) return;
  // addPermanentWidget gives the bar a new parent, so this test makes the move happen once, at the
  // first deletion.
  if (ProgressBar1->parentWidget() != StatusBar1) StatusBar1->addPermanentWidget(ProgressBar1);
  if (modules) {
    DeleteAllShownWithDetails(*m, *d, fn::KonLink, ProgressBar1);
    emit coreEvents().modulesChanged();
  } else {
    // Both tables are emptied in one transaction on the open connection; the
    // tables other screens have open stay open.
    EmptyTablePair(*m, *d);
    m->refresh();
  }
  ProgressBar1->hide();
}

// ---------------------------------------------------------------- photo and memos

bool TaKDispF::masterEdit() {
  TDataSource* s = masterSource(Kind());
  db::Table* m = Master();
  if (!s || !m || !m->active() || m->isEmpty()) return false;
  // The source can refuse the edit, so callers set a field only after a true result.
  if (!s->edit()) return false;
  if (fields_) fields_->Write();  // what is typed into the field before the row shows again
  return true;
}

// Leaves the row in edit state without posting it; the next checkBrowseMode does that, at the
// latest the one in FormClose.
void TaKDispF::setMemo2(const std::string& Name) {
  if (!masterEdit()) return;
  Master()->fieldByName(fn::Memo2).setAsString(Name);
}

void TaKDispF::KonPhotoBtnClick() {
  const int link = CurrentLink();
  if (link <= 0) return;
  const TcKon menu = KonHeadRead(link, Kind());
  if (!masterEdit()) return;
  const std::string current = Master()->fieldByName(fn::Memo2).asString();
  std::string name;
  // On false the field keeps its name. setMemo2 asks masterEdit again, so the row is checked once
  // more after the dialog.
  if (!PhotoPickStore(PhotoFolder, current, menu, name)) return;
  setMemo2(name);
}

// Changes the row's field alone; the photo file in the folder is not touched here.
void TaKDispF::KonPhotoClearBtnClick() { setMemo2(""); }

void TaKDispF::DBMemo3Change() {
  // The name is a file of the browser's photo folder, found as every reader
  // of "メモ２" finds it; a missing or broken file clears the picture.
  const std::string path = PhotoFileIn(PhotoFolder, sj::fromQ(DBMemo3->toPlainText()));
  QImage picture;
  if (path.empty() || !LoadPicture(picture, path)) {
    Image1->clear();
    return;
  }
  // Fits the photo into 196 x 146, the label's 200 x 150 less 4 each way to clear its frame. A 400
  // x 200 photo becomes 196 x 98, and a smaller one is enlarged.
  Image1->setPixmap(QPixmap::fromImage(picture.scaled(Image1->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation)));
}

void TaKDispF::memoEdCallClick() {
  // The open page decides which memo is edited, and this one flag picks the text, the title and
  // the field, so the three stay together.
  const bool recipe = PageControl1->currentIndex() == 0;
  QPlainTextEdit* m = recipe ? DBMemo1 : DBMemo2;
  std::vector<std::string> lines = TextToLines(MemoFieldText(m));
  if (!EditTextLinesIn(dataFolder().DataPath, "", recipe ? "作り方" : "注意メモ", lines)) return;
  // Comes after the text box, so that an edit given up there does not put the row into edit state.
  if (!masterEdit()) return;
  Master()->fieldByName(recipe ? fn::Memo : fn::Memo1).setAsString(LinesToText(lines));
}
