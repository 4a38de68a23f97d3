/*
 * Shows one set of search results, modules or day menus, on four pages: a list, a detail grid, an
 * icon list and a grid of photos. MDispInit sets kind and mode first, then RowsSet sorts the rows
 * into rows_, whose index is the common key of the pages. Double clicks and Enter end, by mode, in
 * SelectView, which records Picked and may close the host, in CheckedOnOFF or in PhotoChange. The
 * list's check boxes hold the ticks, and the grid's tick column mirrors them. Grid rows, icons and
 * photos are read only when they come into view.
 */
#include "planning/search/MDisp.h"

#include "foundation/basic/PbasicGui.h"

#include <algorithm>

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/data/DataFolders.h"
#include "platform/db/Table.h"
#include "core/menus/KonValFanc.h"
#include "core/week/KonDbCal.h"
#include "forms/KonDbCalGui.h"
#include "forms/MojDisp.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/controls/PColor.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/grid/SGrid.h"
#include "foundation/icons/ClassIcons.h"
#include "foundation/text/QtSjis.h"
#include "planning/pickers/ImgSelOne.h"
#include "platform/Cp932.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

namespace {

// One heading of "List" with its starting width; widths kept from an earlier use replace it in
// LV2ColumSet.
struct TColumn {
  const char* caption;
  int width;
};
// The columns of "List" for modules and for day menus.
constexpr TColumn kMojColumns[] = {{"料理名", 200}, {"作成者", 72}, {"Link", 48},
                                   {"作成日", 72},  {"GrpFname", 100}, {"yyy", 160}};
constexpr TColumn kDayColumns[] = {{"作成日", 80},  {"朝.夕", 28}, {"食種名", 96},
                                   {"献立に含まれるMod", 320}, {"作成者", 72}, {"Linkno", 64}};

constexpr int kPictureCols = 6;
constexpr int kPictureWidth = 120;
constexpr int kPictureHeight = 84;
// The height kept free under each photo for the caption.
constexpr int kPictureStrip = 20;
constexpr std::uint32_t kPhotoSelected = 0xEBEBD6;
constexpr std::uint32_t kNormalSelected = 0xFFE1FF;
// Index into SubItems, not a column: Caption takes column 0, so sub item 3 is shown in column 4,
// "GrpFname".
constexpr int kMojPhotoSubItem = 3;

// The modes in which rows carry check boxes; in these SelectView does not close the host.
bool multiMode(int mode) { return mode >= 1 && mode <= 3; }

// The tools of the tick mode: caption and Tag.
struct TTool {
  const char* caption;
  int tag;
};
// The tags are the commands of MDispMenuCall: 1 and 2 act on every row, 3 and 4 on the selected
// ones.
constexpr TTool kTools[] = {{"AllON", 1}, {"AllOFF", 2}, {"選択された項目をON", 3}, {"選択された項目をOFF", 4}};

// A row of "List": its texts are those of the pane's row, turned into
// QStrings when the view first asks for them (it asks only for the rows it
// paints), the link and date its item data, the class icon its decoration.
class TMDispItem final : public QTreeWidgetItem {
 public:
  // Rows and Icon are kept by reference, so both must outlive the item, and the list has to be
  // emptied before the rows are replaced.
  TMDispItem(const std::vector<TMDispRow>& Rows, std::size_t Index, const QIcon& Icon)
      : QTreeWidgetItem(QTreeWidgetItem::UserType), rows_(Rows), index_(Index), icon_(Icon) {}

  // The first request for a text converts all columns of the row and keeps them, so a later change
  // in the pane's row shows only after setText. Check states and other roles come from the base
  // class.
  QVariant data(int column, int role) const override {
    const TMDispRow* r = index_ < rows_.size() ? &rows_[index_] : nullptr;
    if (r && column >= 0 && column < kListColumns && (role == Qt::DisplayRole || role == Qt::EditRole)) {
      if (texts_.isEmpty()) {
        texts_.reserve(kListColumns);
        texts_ << sj::toQ(r->Caption);
        for (const std::string& t : r->SubItems) texts_ << sj::toQ(t);
      }
      return column < texts_.size() ? QVariant(texts_.at(column)) : QTreeWidgetItem::data(column, role);
    }
    if (r && column == 0) {
      if (role == Qt::UserRole) return r->Link;
      if (role == Qt::UserRole + 1) return r->Date;
      if (role == Qt::DecorationRole && r->Icon >= 0) return icon_;
    }
    return QTreeWidgetItem::data(column, role);
  }

  // The texts are made before one is replaced: otherwise texts_ would no longer be empty, data()
  // would take it as filled, and the other columns would stay blank.
  void setData(int column, int role, const QVariant& value) override {
    if (column >= 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
      (void)data(column, role);  // the texts made, then this one replaced
      while (texts_.size() <= column) texts_ << QString();
      texts_[column] = value.toString();
    }
    // The base class keeps the check state and tells the view of the change.
    QTreeWidgetItem::setData(column, role, value);
  }

  static constexpr int kListColumns = 6;

 private:
  const std::vector<TMDispRow>& rows_;
  std::size_t index_;
  const QIcon& icon_;
  mutable QStringList texts_;
};

}  // namespace

// Turns a row into the search's answer. A module gives only link and name; a day menu adds date,
// meal and diet type, and its name is the three texts joined and cut to 30 bytes. With a caption
// of 10 bytes and a meal of 2, 18 bytes are left for the diet type. A missing sub item counts as
// empty.
TKonSearchResult MDispPickOf(const TMDispRow& Row, int Kind) {
  auto sub = [&](std::size_t i) { return i < Row.SubItems.size() ? Row.SubItems[i] : std::string(); };
  TKonSearchResult r;
  r.Link = Row.Link;
  if (Kind == 0) {
    r.Name = cp932::cutBytes(Row.Caption, 30);
    return r;
  }
  r.Date = Row.Date;
  r.MealText = cp932::cutBytes(sub(0), 8);
  r.Shubetsu = cp932::cutBytes(sub(1), 80);
  r.Name = cp932::cutBytes(Row.Caption + sub(0) + sub(1), 30);
  return r;
}

TMDispFm::TMDispFm(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("MDispFm"));
  PageEx = new QTabWidget(this);
  PageEx->setObjectName(QStringLiteral("PageEx"));
  PageEx->setDocumentMode(true);

  Lv2 = new QTreeWidget;
  Lv2->setObjectName(QStringLiteral("Lv2"));
  Lv2->setRootIsDecorated(false);
  Lv2->setAllColumnsShowFocus(true);
  Lv2->setUniformRowHeights(true);
  Lv2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Lv2->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"));
  SelectionShownWithoutFocus(Lv2);  // the remembered row reads while the focus is in the conditions
  TMojDispFm1 = new TMojDispFm;
  Lv3 = new QListWidget;
  Lv3->setObjectName(QStringLiteral("Lv3"));
  Lv3->setViewMode(QListView::ListMode);
  Lv3->setFlow(QListView::TopToBottom);
  Lv3->setWrapping(true);
  Lv3->setResizeMode(QListView::Adjust);
  Lv3->setIconSize(QSize(16, 16));
  SG1 = new TSmartGrid;
  SG1->setObjectName(QStringLiteral("SG1"));
  SG1->SetColCount(kPictureCols);
  SG1->SetFixedCols(0);
  SG1->SetFixedRows(0);
  SG1->SetRowCount(1);
  SG1->SetDefaultColWidth(kPictureWidth);
  SG1->SetDefaultRowHeight(kPictureHeight);
  SG1->SetOptions(goVertLine | goHorzLine);
  classIcon_ = ClassImage(ciLeaf);

  // The tab order has to agree with the MDispPage constants, by which the pages are addressed;
  // MDispInit also relies on the icon and photo pages being the last two.
  for (auto [w, caption] : {std::pair<QWidget*, const char*>{Lv2, "List"},
                            {TMojDispFm1, "Grp+M"},
                            {Lv3, "Icon"},
                            {SG1, "Grp"}})
    PageEx->addTab(w, QString::fromLatin1(caption));

  GrpSelTBar = new QToolBar(this);
  GrpSelTBar->setObjectName(QStringLiteral("GrpSelTBar"));
  for (const TTool& t : kTools) {
    QAction* a = GrpSelTBar->addAction(sj::toQ(t.caption));
    a->setData(t.tag);
    connect(a, &QAction::triggered, this, [this, tag = t.tag] { MDispMenuCall(tag); });
  }
  MaxCt = new QLabel(GrpSelTBar);
  MaxCt->setObjectName(QStringLiteral("MaxCt"));
  GrpSelTBar->addWidget(MaxCt);
  SelEndBtn = new QPushButton(sj::toQ("選択完了"), GrpSelTBar);
  SelEndBtn->setObjectName(QStringLiteral("SelEndBtn"));
  SelEndBtn->setToolTip(sj::toQ("処理の為に献立を選択完了後、押して下さい。"));
  SelEndBtn->setAutoDefault(false);
  GrpSelTBar->addWidget(SelEndBtn);
  // Tag 5 alters no tick; the result Ignore lets the host tell finished ticking from the Ok of a
  // single pick.
  connect(SelEndBtn, &QPushButton::clicked, this, [this] {
    MDispMenuCall(5);
    if (host_) host_->done(Dialogs::Ignore);
  });

  PopupMenu = new QMenu(this);
  for (auto [caption, tag] : {std::pair<const char*, int>{"選択On", 3}, {"選択OFF", 4}}) {
    QAction* a = PopupMenu->addAction(sj::toQ(caption));
    connect(a, &QAction::triggered, this, [this, tag = tag] { MDispMenuCall(tag); });
  }
  GrpSetPn = new QLabel(sj::toQ("写真の差し替え=ﾀﾞﾌﾞﾙｸﾘｯｸ  　削除=Ctrl+Delete"), this);
  GrpSetPn->setObjectName(QStringLiteral("GrpSetPn"));
  GrpSetPn->setVisible(false);

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(2);
  lay->addWidget(GrpSelTBar);
  lay->addWidget(GrpSetPn);
  lay->addWidget(PageEx, 1);
  GrpSelTBar->setVisible(false);

  // Connected only now because adding the first tab already emits currentChanged, and pageChanged
  // uses widgets made after the tabs, such as GrpSetPn.
  connect(PageEx, &QTabWidget::currentChanged, this, &TMDispFm::pageChanged);
  // A handler set by the host replaces the pane's own reaction instead of adding to it.
  connect(Lv2, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (OnLv2DblClick) OnLv2DblClick();
    else Lv2DblClick();
  });
  // A tick made on a row's check box goes to the grid's tick column and the
  // count at once, as the commands' ticks do.
  connect(Lv2, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it, int column) {
    // itemChanged also reports text changes, such as a new photo name in column 4; only column 0
    // carries the tick.
    if (column != 0 || !multiMode(mode_)) return;
    const int row = Lv2->indexOfTopLevelItem(it);
    TSmartGrid* g = TMojDispFm1->Sg2;
    if (row < 0) return;
    if (row + 1 < g->RowCount()) {
      const std::string tick = RowChecked(row) ? "1" : "0";
      // Compared first, so that a cell already right is neither written nor repainted.
      if (g->Cells(MojDispCheckCol, row + 1) != tick) {
        g->SetCells(MojDispCheckCol, row + 1, tick);
        g->InvalidateCell(MojDispCheckCol, row + 1);
      }
    }
    SelectedCount();
  });
  connect(Lv2, &QTreeWidget::itemClicked, this, [this] {
    if (OnLv2Click) OnLv2Click();
  });
  connect(Lv3, &QListWidget::itemDoubleClicked, this, [this] { Lv3DblClick(); });
  Lv2->installEventFilter(this);
  Lv2->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Lv2, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (multiMode(mode_)) PopupMenu->exec(Lv2->viewport()->mapToGlobal(p));
  });

  TSmartGrid* sg2 = TMojDispFm1->Sg2;
  sg2->OnDblClick = [this](TStringGrid* g) { Sg2DblClick(g->Row()); };
  // The frame's own key handler is kept and runs first. A key set to 0 is used up, so a key the
  // frame has taken matches nothing in ViewKeyDown.
  auto frameKeys = sg2->OnKeyDown;
  sg2->OnKeyDown = [this, frameKeys](TStringGrid* g, int& key, Qt::KeyboardModifiers sh) {
    if (frameKeys) frameKeys(g, key, sh);
    if (ViewKeyDown(g, key, sh)) key = 0;
  };
  // Fills the rows in sight and a little beyond: with top row 5 and 10 visible rows, rows 5 to 16.
  // gridRowFill passes over numbers outside the results.
  sg2->OnTopLeftChanged = [this](TStringGrid*) {
    for (int r = TMojDispFm1->Sg2->TopRow(); r <= TMojDispFm1->Sg2->TopRow() + TMojDispFm1->Sg2->VisibleRowCount() + 1; ++r)
      gridRowFill(r);
  };
  // The grid has already changed its cell when this is called, so the new value is read from there
  // and carried to the list's check box. Grid row 1 is result 0.
  TMojDispFm1->OnCheckToggled = [this](int gridRow) {
    const int i = gridRow - 1;
    if (i < 0 || i >= RowCount()) return;
    CheckedOnOFF(i, TMojDispFm1->Sg2->Cells(MojDispCheckCol, gridRow) == "1");
  };
  sg2->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(sg2, &QWidget::customContextMenuRequested, this, [this, sg2](const QPoint& p) {
    if (multiMode(mode_)) PopupMenu->exec(sg2->viewport()->mapToGlobal(p));
  });

  SG1->OnDblClick = [this](TStringGrid* g) { Sg1DblClick(g->Col(), g->Row()); };
  SG1->OnKeyDown = [this](TStringGrid* g, int& key, Qt::KeyboardModifiers sh) {
    if (ViewKeyDown(g, key, sh)) key = 0;
  };
  SG1->OnDrawDefCell = [this](TSmartGrid*, int c, int r, const QRect& rect, TGridDrawState st, bool& def,
                              TDrawOptions&) {
    // The grid's default drawing is switched off; pictureCellDraw paints the whole cell.
    def = false;
    pictureCellDraw(c, r, rect, st & gdSelected);
  };
}

// Needed because rows_, a member, is destroyed before the base class deletes the child widgets,
// and the items refer to it.
TMDispFm::~TMDispFm() {
  // The rows of "List" read the pane's rows: they go first.
  Lv2->clear();
}

// Prepares the pane for one host, kind and mode. The members are set first because LV2ColumSet and
// the later steps read them. Host, MaxLabel and StatusBar may each be null; what depends on them
// is then left out.
void TMDispFm::MDispInit(QDialog* Host, int Kind, QLabel* MaxLabel, QStatusBar* StatusBar, int Mode) {
  host_ = Host;
  maxLabel_ = MaxLabel;
  status_ = StatusBar;
  kind_ = Kind;
  mode_ = Mode;
  picDir_ = ImageFolderOfKind(Kind);
  LV2ColumSet();
  // The icon and photo pages exist only for modules, and only when picking or changing photos.
  const bool pictures = Kind == 0 && (Mode == MDispPick || Mode == MDispPhoto);
  PageEx->setTabVisible(MDispPageIcon, pictures);
  PageEx->setTabVisible(MDispPagePicture, pictures);
  // A page that is no longer offered must not stay the current one.
  if (!pictures && PageEx->currentIndex() >= MDispPageIcon) PageEx->setCurrentIndex(MDispPageList);
  multiSelect(multiMode(Mode));
  TMojDispFm1->DispFmInit(Kind, multiMode(Mode) ? 1 : 0);
  if (status_) {
    status_->showMessage(sj::toQ(Mode == MDispTicks ? "操作する料理群を選択後、選択完了ボタンを押します。"
                                                     : "操作する料理名の上でダブルクリックします。"));
    status_->setToolTip(sj::toQ("選択の為の各種条件を設定し、検索ボタンを押します。"));
  }
  const bool photo = Mode == MDispPhoto;
  // Set here as well as in pageChanged, since a change of mode alone does not switch the page.
  GrpSetPn->setVisible(photo && (PageEx->currentIndex() == MDispPageGrid || PageEx->currentIndex() == MDispPagePicture));
  sg2Selected_ = photo ? kPhotoSelected : kNormalSelected;
  TGridBrush b = TMojDispFm1->Sg2->DefDrawOptions().ddoSelectedBrush();
  b.Color = sg2Selected_;
  TMojDispFm1->Sg2->DefDrawOptions().SetDdoSelectedBrush(b);
}

// Adds or removes the check boxes of the rows already listed. An empty check state means no box at
// all, which differs from an unticked one.
void TMDispFm::multiSelect(bool on) {
  GrpSelTBar->setVisible(on);
  ticks_ = on;
  Lv2->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  for (int i = 0; i < Lv2->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = Lv2->topLevelItem(i);
    if (on) {
      // Only rows without a box get one, so ticks already made stay.
      if (it->data(0, Qt::CheckStateRole).isNull()) it->setCheckState(0, Qt::Unchecked);
    } else {
      it->setData(0, Qt::CheckStateRole, QVariant());
    }
  }
  if (on) PageEx->setCurrentIndex(MDispPageList);
  SelectedCount();
}

void TMDispFm::MDispClose() { TMojDispFm1->DispFmClose(); }

// Shows the rows found against the size of the whole master table, for example "    12/340 件". If
// the table cannot be counted, the total reads 0 and the search goes on.
void TMDispFm::MaxLbDisp() {
  if (!maxLabel_) return;
  int all = 0;
  try {
    all = KonMasterTable(kind_).countRows();
  } catch (const std::exception&) {
    all = 0;
  }
  maxLabel_->setText(sj::toQ(txt::format("%6d/%d 件", RowCount(), all)));
}

void TMDispFm::LV2ColumSet() {
  const bool moj = kind_ == 0;
  // columnsSet_ is needed beside the property: an unset property reads as 0, which would pass for
  // the module columns being in place already.
  if (!columnsSet_ || Lv2->property("kind").toInt() != (moj ? 0 : 1)) {
    const TColumn* cols = moj ? kMojColumns : kDayColumns;
    QStringList captions;
    for (int c = 0; c < 6; ++c) captions << sj::toQ(cols[c].caption);
    Lv2->setColumnCount(6);
    Lv2->setHeaderLabels(captions);
    for (int c = 0; c < 6; ++c) Lv2->setColumnWidth(c, cols[c].width);
    // The kept widths are loaded after the defaults so that they win; they are stored under the
    // host's object name.
    if (host_) ListViewLoadWidths(host_->objectName().toStdString(), Lv2);
    Lv2->setProperty("kind", moj ? 0 : 1);
    columnsSet_ = true;
  }
}

void TMDispFm::LV2ColumSave() {
  if (host_) ListViewSaveWidths(host_->objectName().toStdString(), Lv2);
}

void TMDispFm::RowsClear() { RowsSet({}); }

// Replaces the results on all pages. Rows are ordered by the bytes of their caption, and equal
// captions keep the order they came in.
void TMDispFm::RowsSet(std::vector<TMDispRow> Rows) {
  std::stable_sort(Rows.begin(), Rows.end(),
                   [](const TMDispRow& a, const TMDispRow& b) { return a.Caption < b.Caption; });
  const bool ticks = multiMode(mode_);
  Lv2->setUpdatesEnabled(false);
  // The old items go before rows_ is replaced, since they refer to it by reference and index.
  Lv2->clear();
  Lv3->clear();
  iconsFilled_ = false;
  rows_ = std::move(Rows);
  ticks_ = ticks;
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<int>(rows_.size()));
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    auto* it = new TMDispItem(rows_, i, classIcon_);
    // Set before the item joins the list, so no itemChanged is sent for each row.
    if (ticks) it->setCheckState(0, Qt::Unchecked);
    items << it;
  }
  Lv2->addTopLevelItems(items);
  // A day menu's first column is its date: shown whole, beside the check box
  // when there is one, whatever the width kept from before.
  if (kind_ != 0) {
    int widest = 0;
    for (const QTreeWidgetItem* it : items) widest = std::max(widest, Lv2->fontMetrics().horizontalAdvance(it->text(0)));
    const QStyle* st = Lv2->style();
    // With a widest date of 70, an indicator of 13 and a focus margin of 2, a list with boxes
    // needs 70 + 21 + 4 + 8 = 103 pixels. The column is only ever widened here.
    const int needed = widest + (ticks ? st->pixelMetric(QStyle::PM_IndicatorWidth) + 8 : 0) +
                       2 * st->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    if (Lv2->columnWidth(0) < needed) Lv2->setColumnWidth(0, needed);
  }
  Lv2->setUpdatesEnabled(true);
  if (PageEx->currentIndex() == MDispPageIcon) iconsFill();

  // One row more than the results, for the heading.
  TMojDispFm1->Sg2RowCountSet(RowCount() + 1);
  // Rounded up to whole lines: 13 results give (13 + 5) / 6 = 3. An empty result still keeps one
  // line, whose cells are painted blank.
  SG1->SetRowCount(std::max(1, (RowCount() + kPictureCols - 1) / kPictureCols));
  // The remembered row belonged to the old results; PageSelect ignores -1.
  lastIndex_ = -1;
  // New rows cause no scrolling by themselves, so the fill of the visible part is started by hand.
  if (PageEx->currentIndex() == MDispPageGrid) TMojDispFm1->Sg2->OnTopLeftChanged(TMojDispFm1->Sg2);
  TMojDispFm1->Sg2->InvalidateGrid();
  SG1->InvalidateGrid();
  MaxLbDisp();
  SelectedCount();
}

// Fills the icon page once per result set, when it is first needed; RowsSet clears the flag.
void TMDispFm::iconsFill() {
  if (iconsFilled_) return;
  iconsFilled_ = true;
  Lv3->setUpdatesEnabled(false);
  for (const TMDispRow& r : rows_) {
    auto* icon = new QListWidgetItem(sj::toQ(r.Caption));
    if (r.Icon >= 0) icon->setIcon(classIcon_);
    Lv3->addItem(icon);
  }
  Lv3->setUpdatesEnabled(true);
}

void TMDispFm::gridRowFill(int GridRow) {
  const int i = GridRow - 1;
  if (i < 0 || i >= RowCount()) return;
  TSmartGrid* g = TMojDispFm1->Sg2;
  // A name in the cell marks the row as filled, so scrolling back does not read the menu again.
  if (!g->Cells(MojDispNameCol, GridRow).empty()) return;
  KonStrGridOf grid(*g);
  TcKon out;
  const bool moj = kind_ == 0;
  KonGridRowSet(Row(i).Link, kind_, grid, out, 1, 2, moj ? 3 : 0, moj ? 7 : 8, GridRow);
}

// Picked is set in every mode, but only a mode without ticks remembers the row and closes the host
// with Ok.
void TMDispFm::SelectView(int Index) {
  if (Index < 0 || Index >= RowCount()) return;
  Picked = MDispPickOf(Row(Index), kind_);
  if (multiMode(mode_)) return;
  lastIndex_ = Index;
  if (host_) host_->done(Dialogs::Ok);
}

int TMDispFm::CurrentRow() const { return rowOnPage(PageEx->currentIndex()); }

int TMDispFm::rowOnPage(int Page) const {
  switch (Page) {
    case MDispPageList: {
      QTreeWidgetItem* it = Lv2->currentItem();
      return it ? Lv2->indexOfTopLevelItem(it) : -1;
    }
    case MDispPageGrid: return TMojDispFm1->Sg2->Row() - 1;
    case MDispPageIcon: return Lv3->currentRow();
    case MDispPagePicture: return SG1->Row() * kPictureCols + SG1->Col();
  }
  return -1;
}

// The reverse of rowOnPage: makes a result current on the given page. An index outside the results
// changes nothing.
void TMDispFm::PageSelect(int Page, int Index) {
  if (Index < 0 || Index >= RowCount()) return;
  switch (Page) {
    case MDispPageList: {
      Lv2->clearSelection();
      QTreeWidgetItem* it = Lv2->topLevelItem(Index);
      Lv2->setCurrentItem(it);
      Lv2->scrollToItem(it);
      break;
    }
    case MDispPageGrid: TMojDispFm1->Sg2->FocusCell(MojDispNameCol, Index + 1); break;
    case MDispPageIcon:
      // The icons may not have been made yet, and without them there is no item to make current.
      iconsFill();
      Lv3->setCurrentRow(Index);
      Lv3->scrollToItem(Lv3->item(Index));
      break;
    case MDispPagePicture: SG1->FocusCell(Index % kPictureCols, Index / kPictureCols); break;
  }
}

void TMDispFm::pageChanged(int page) {
  // The row of the page left is found on the page it was on.
  const int keep = rowOnPage(lastPage_);
  lastPage_ = page;
  if (keep >= 0) lastIndex_ = keep;
  if (page == MDispPageIcon) iconsFill();
  PageSelect(page, lastIndex_);
  // The grid's visible rows may still be unfilled if the page opens without scrolling.
  if (page == MDispPageGrid) TMojDispFm1->Sg2->OnTopLeftChanged(TMojDispFm1->Sg2);
  GrpSetPn->setVisible(mode_ == MDispPhoto && (page == MDispPageGrid || page == MDispPagePicture));
}

void TMDispFm::Lv2DblClick() {
  QTreeWidgetItem* it = Lv2->currentItem();
  if (!it) return;
  const int i = Lv2->indexOfTopLevelItem(it);
  // Modes 1 and 2 turn the tick over. Every other mode goes to SelectView, which in mode 3 records
  // Picked and leaves the host open.
  if (mode_ == 1 || mode_ == 2) {
    CheckedOnOFF(i, !RowChecked(i));
    return;
  }
  SelectView(i);
}

void TMDispFm::Lv3DblClick() { SelectView(Lv3->currentRow()); }

void TMDispFm::Sg2DblClick(int GridRow) {
  const int i = GridRow - 1;
  if (i < 0 || i >= RowCount()) return;
  if (mode_ == MDispPhoto) {
    PhotoChange(i);
    return;
  }
  // In a tick mode the row is ticked or unticked, and SelectView then only records it in Picked.
  if (multiMode(mode_)) CheckedOnOFF(i, !RowChecked(i));
  SelectView(i);
}

void TMDispFm::Sg1DblClick(int Col, int Row) {
  const int i = Row * kPictureCols + Col;
  if (i < 0 || i >= RowCount()) return;
  if (mode_ == MDispPhoto) PhotoChange(i);
  else SelectView(i);
}

bool TMDispFm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Lv2 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Returning true keeps the key from the list's own handling; keys that ViewKeyDown does not
    // use still reach the list.
    return ViewKeyDown(Lv2, k->key(), k->modifiers());
  }
  return QFrame::eventFilter(watched, e);
}

// Handles Ctrl+Delete and Enter for the list and both grids; true means the key is used up. Enter
// acts like a double click and moves to the next row, so in modes 1 and 2 repeated Enter on the
// list turns over one row after another. On the photo page it only moves on.
bool TMDispFm::ViewKeyDown(QWidget* View, int Key, Qt::KeyboardModifiers Shift) {
  if (Key == Qt::Key_Delete && (Shift & Qt::ControlModifier)) {
    if (mode_ != MDispPhoto) return false;
    if (View == TMojDispFm1->Sg2) PhotoRemove(TMojDispFm1->Sg2->Row() - 1);
    else if (View == SG1) PhotoRemove(SG1->Row() * kPictureCols + SG1->Col());
    return true;
  }
  if (Key != Qt::Key_Return && Key != Qt::Key_Enter) return false;
  // Taken before the action, which may itself change the current row.
  const int before = CurrentRow();
  if (View == Lv2) Lv2DblClick();
  else if (View == TMojDispFm1->Sg2) Sg2DblClick(TMojDispFm1->Sg2->Row());
  if (host_ && !host_->isVisible()) return true;  // the pick closed the host
  // Then a move down, unless the row is the last one.
  const int last = RowCount() - 1;
  if (before < 0 || before >= last) return true;
  if (View == Lv2) PageSelect(MDispPageList, before + 1);
  else if (View == TMojDispFm1->Sg2) PageSelect(MDispPageGrid, before + 1);
  else if (View == SG1) PageSelect(MDispPagePicture, before + 1);
  return true;
}

// Reads the tick from the list, which holds it for all pages. A row outside the list or without a
// box counts as not ticked.
bool TMDispFm::RowChecked(int Row) const {
  QTreeWidgetItem* it = Lv2->topLevelItem(Row);
  return it && it->checkState(0) == Qt::Checked && !it->data(0, Qt::CheckStateRole).isNull();
}

std::vector<int> TMDispFm::CheckedRows() const {
  std::vector<int> out;
  for (int i = 0; i < RowCount(); ++i)
    if (RowChecked(i)) out.push_back(i);
  return out;
}

std::vector<std::string> TMDispFm::CheckedLines(int LineMode) const {
  std::vector<std::string> out;
  ListViewCheckedRows(Lv2, out, LineMode);
  return out;
}

// Sets one row's tick in the list and its mirror in the grid. The grid is written here too because
// the itemChanged handler does nothing outside the tick modes.
void TMDispFm::CheckedOnOFF(int Row, bool On) {
  QTreeWidgetItem* it = Lv2->topLevelItem(Row);
  if (!it) return;
  it->setCheckState(0, On ? Qt::Checked : Qt::Unchecked);
  ticks_ = true;
  TSmartGrid* g = TMojDispFm1->Sg2;
  if (Row + 1 < g->RowCount()) {
    g->SetCells(MojDispCheckCol, Row + 1, On ? "1" : "0");
    g->InvalidateCell(MojDispCheckCol, Row + 1);
  }
  SelectedCount();
}

void TMDispFm::SelectedCount() {
  // Rows without a tick state count as not ticked; a pick mode has none.
  const int ticked = ticks_ ? static_cast<int>(CheckedRows().size()) : 0;
  MaxCt->setText(sj::toQ(txt::format(" %6d/%6d ", ticked, RowCount())));
}

void TMDispFm::MDispMenuCall(int Tag) {
  std::vector<int> rows;
  if (Tag == 1 || Tag == 2) {
    for (int i = 0; i < RowCount(); ++i) rows.push_back(i);
  } else if (Tag == 3 || Tag == 4) {
    if (PageEx->currentIndex() == MDispPageGrid) {
      const TGridRect s = TMojDispFm1->Sg2->Selection();
      // Row 0 is the heading and is left out; a selection of grid rows 3 to 5 gives results 2 to
      // 4.
      for (int r = std::max(1, s.Top); r <= s.Bottom; ++r) rows.push_back(r - 1);
    } else {
      // On the other pages the selection of "List" decides, even when it is not the page shown.
      for (int i = 0; i < RowCount(); ++i)
        if (Lv2->topLevelItem(i)->isSelected()) rows.push_back(i);
    }
  } else {
    return;  // 5: the button's result closes the host
  }
  const bool on = Tag == 1 || Tag == 3;
  for (int i : rows) CheckedOnOFF(i, on);
}

bool TMDispFm::PhotoChange(int Row) {
  if (Row < 0 || Row >= RowCount()) return false;
  // The menu's head is read afresh by its link, so the picker starts from the stored photo name
  // and not from the pane's copy.
  const TcKon menu = KonHeadRead(rows_[static_cast<std::size_t>(Row)].Link, kind_);
  if (menu.KonLink <= 0) return false;
  std::string name;
  if (!PhotoPickStore(picDir_, menu.Memo2, menu, name)) return false;
  // An empty or unchanged name leaves the menu as it is.
  if (name.empty() || name == menu.Memo2) return false;
  photoNameSet(Row, name);
  return true;
}

// Takes the photo off a row by storing an empty name; true for any valid row, even one that had no
// photo.
bool TMDispFm::PhotoRemove(int Row) {
  if (Row < 0 || Row >= RowCount()) return false;
  photoNameSet(Row, "");
  return true;
}

// Stores the name for the menu, then brings the row, the grid, the list and the photo page into
// line. Row must be valid; both callers check it.
void TMDispFm::photoNameSet(int Row, const std::string& Name) {
  TMDispRow& r = rows_[static_cast<std::size_t>(Row)];
  KonPhotoNameSet(kind_, r.Link, Name);
  r.Photo = Name;
  TSmartGrid* g = TMojDispFm1->Sg2;
  if (Row + 1 < g->RowCount()) {
    g->SetCells(MojDispPhotoCol, Row + 1, Name);
    g->InvalidateCell(MojDispPhotoCol, Row + 1);
  }
  // Only the module list has a column for the photo name.
  if (kind_ == 0) {
    if (static_cast<int>(r.SubItems.size()) > kMojPhotoSubItem) r.SubItems[kMojPhotoSubItem] = Name;
    // The item keeps its own converted texts, so changing the row alone would leave the old name
    // showing.
    if (QTreeWidgetItem* it = Lv2->topLevelItem(Row)) it->setText(kMojPhotoSubItem + 1, sj::toQ(Name));
  }
  SG1->InvalidateGrid();
}

void TMDispFm::pictureCellDraw(int Col, int Row, const QRect& Rect, bool Selected) {
  QPainter* p = SG1->Canvas();
  if (!p) return;
  // The background is painted before the range check, so unused cells of the last line come out
  // blank.
  p->fillRect(Rect, palette().base());
  const int i = Row * kPictureCols + Col;
  if (i < 0 || i >= RowCount()) return;
  const TMDispRow& r = rows_[static_cast<std::size_t>(i)];
  // Only the bare file name is used, and it is looked up in the image folder of the kind.
  const std::string photo = syspath::bareName(txt::trimSpace(r.Photo));
  QImage picture;
  if (!photo.empty() && LoadPicture(picture, syspath::join(picDir_, photo))) {
    // In a cell of 120 x 84 the area is 116 x 62. A picture of 400 x 300 shrinks to 82 x 62 and is
    // centred with (116 - 82) / 2 = 17 pixels to its left.
    const QRect area(Rect.left() + 2, Rect.top() + 2, Rect.width() - 4, Rect.height() - kPictureStrip - 2);
    QSize s = picture.size();
    s.scale(area.size(), Qt::KeepAspectRatio);
    p->drawImage(QRect(QPoint(area.left() + (area.width() - s.width()) / 2, area.top()), s), picture);
  }
  p->setPen(palette().text().color());
  // drawText takes the baseline, so the ascent is added to put the top of the caption 18 pixels
  // above the cell's bottom, inside the free strip.
  p->drawText(QPoint(Rect.left() + 5, Rect.bottom() - 18 + p->fontMetrics().ascent()), sj::toQ(r.Caption));
  if (Selected) {
    // The frame only: the grid's brush would cover the picture and the name.
    p->setPen(QPen(Qt::red, 2));
    p->setBrush(Qt::NoBrush);
    p->drawRect(Rect.adjusted(1, 1, -1, -1));
  }
}
