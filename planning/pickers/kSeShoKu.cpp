/*
 * Runs the food search dialog: three pages find foods by favourites, by group or by text, and a
 * pick adds a row with its amount to the picked list. The pages work with row numbers of the
 * shared food index, held in a list column or, for the group page, in ListRows. A single click
 * goes to PreviewRow and a double click to PickRow. Headings must be set before the dialog shows,
 * since Activate builds the preview columns from them and empties the picked list. With
 * ShokuSelMode 1 the form stays open for further picks; otherwise the first completed pick closes
 * it.
 */
#include "planning/pickers/kSeShoKu.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/data/DM2.h"
#include "core/data/FoodIdx.h"
#include "core/data/FoodImport.h"
#include "core/menus/PTreeVKyu.h"
#include "core/records/KMBKonEiyou.h"
#include "core/nutrients/KonEiy.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/CtrlsEx.h"
#include "foundation/controls/ManyBtn.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/controls/SysCtrls.h"
#include "foundation/dialogs/PKyuCalc.h"
#include "foundation/grid/SGrid.h"
#include "foundation/icons/ClassIcons.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/PMoji.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/ResidentForms.h"
#include "planning/seams/Screens.h"
#include "planning/pickers/SelvList.h"
#include "planning/pickers/kSnameHenkou.h"
#include "platform/Text.h"

namespace {

// The position is the tab index, and Code2Form relies on "全" being index 0 when it lifts the kana
// filter.
constexpr const char* kKanaTabs[] = {"全", "ｱ", "ｶ", "ｻ", "ﾀ", "ﾅ", "ﾊ", "ﾏ", "ﾔ", "ﾗ", "ﾜ"};
constexpr int kListSelectLimit = 501;  // the name list follows the tree within its first entries

std::string kanaTab(const TTabControlEx* tabs) {
  const int i = tabs->TabIndex();
  // No tab chosen, or an index past the table, counts as "全", so no food is filtered out.
  return i >= 0 && i < static_cast<int>(std::size(kKanaTabs)) ? kKanaTabs[i] : "全";
}

// A food's reading matches a kana tab (its whole row; "全" matches all).
bool readingMatches(const std::string& row, const TFoodIdxRec& f) { return KanaRowMatch(row, f.Reading.str()); }

// Position goes into the node's user data, where RowOfTreeNode reads it as an index into ListRows.
// A node with children gets the group icon even when it has a position of its own.
void fillTree(QTreeWidgetItem* parent, QTreeWidget* tree, const TNameTreeNode& n, const QIcon& groupIcon) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
  item->setText(0, sj::toQ(n.Caption));
  item->setData(0, Qt::UserRole, n.Position);
  if (n.Position < 0 || !n.Children.empty()) item->setIcon(0, groupIcon);
  for (const TNameTreeNode& c : n.Children) fillTree(item, tree, c, groupIcon);
}

// Enter on a list picks its current row.
class TEnterKeyFilter : public QObject {
 public:
  TEnterKeyFilter(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    f_();
    // Returning true stops the key here; an unhandled Enter would travel on to the dialog.
    return true;
  }

 private:
  std::function<void()> f_;
};

TManyBtn* groupButtons(QWidget* parent, const char* name, bool withAll) {
  auto* b = new TManyBtn(parent);
  b->setObjectName(QString::fromLatin1(name));
  // Cells count from 1. With the extra "all" cell, group g sits on cell g + 1; without it, on cell
  // g. The page filters and Code2Form depend on this shift.
  const int cells = static_cast<int>(FoodGroupNames().size()) + (withAll ? 1 : 0);
  b->setCells(cells);
  // Rounded up, so an odd number still fits two rows: 19 cells give 10 columns.
  b->setCols((cells + 1) / 2);  // two rows, so that the names fit
  b->setAllowRadio(true);
  b->setMinimumHeight(44);
  return b;
}

}  // namespace

// ---------------------------------------------------------------- list rows

std::string FoodListText(const TFoodIdxRec& f) { return f.StdName.str() + "  " + f.Code.str(); }

// The row number is written as text in column 1, which is where RowOfItem gets it back, so that
// column must keep its place. The item has no parent yet: the caller owns it until it is added to
// a list.
QTreeWidgetItem* FoodIdxListItem(int Row, bool Full) {
  if (Row < 0 || Row >= foodIndex().FoodIdxCount) return nullptr;
  const TFoodIdxRec& f = foodIndex().FoodIdx[static_cast<std::size_t>(Row)];
  auto* item = new QTreeWidgetItem;
  item->setText(0, sj::toQ(f.FacilityName));
  item->setText(1, QString::number(Row));
  item->setIcon(0, FoodGroupIcon(f.Group));
  // The food's code beside its name: two foods a user named alike are still two.
  item->setText(2, sj::toQ(f.Code));
  // The short form serves the three-column favourites list; the search list has five columns and
  // needs these two as well.
  if (Full) {
    item->setText(3, sj::toQ(f.StdName));
    item->setText(4, sj::toQ(f.Reading));
  }
  return item;
}

QTreeWidgetItem* FoodIdxListItemAdd(QTreeWidget* Items, int Row, bool Full) {
  if (!Items) return nullptr;
  QTreeWidgetItem* item = FoodIdxListItem(Row, Full);
  if (item) Items->addTopLevelItem(item);
  return item;
}

// The number is checked against the index as it is now, so a missing, unreadable or outdated one
// gives -1, which PreviewRow and PickRow both ignore.
int TkSeShoKuF::RowOfItem(const QTreeWidgetItem* item) {
  if (!item) return -1;
  bool ok = false;
  const int row = item->text(1).trimmed().toInt(&ok);
  return ok && row >= 0 && row < foodIndex().FoodIdxCount ? row : -1;
}

int TkSeShoKuF::RowOfTreeNode(const QTreeWidgetItem* node) const {
  if (!node) return -1;
  const int pos = node->data(0, Qt::UserRole).toInt();
  // A node with children is treated as a heading even when it has a position, so clicking it
  // neither previews nor picks.
  if (pos < 0 || pos >= static_cast<int>(ListRows.size()) || node->childCount() > 0) return -1;
  return ListRows[static_cast<std::size_t>(pos)];
}

// ---------------------------------------------------------------- the form

TkSeShoKuF::TkSeShoKuF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("kSeShoKuF"));
  setWindowTitle(sj::toQ("食品検索"));
  // The widgets must exist before connectUi ties them. Connecting last also keeps the tabs added
  // while building from starting a refill.
  buildUi();
  connectUi();
  ButtonsTakeNoEnter(this);  // Enter in the search box runs the search, nothing else
  place_ = new TWinPlace(this);
  place_->Restore();
  residentForms().kSeShoKuF = this;
}

TkSeShoKuF::~TkSeShoKuF() {
  // Cleared only while it still points here, so a form registered later keeps its entry.
  if (residentForms().kSeShoKuF == this) {
    residentForms().kSeShoKuF = nullptr;
  }
}

void TkSeShoKuF::buildUi() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  // Both kana tab rows are made from the same table, which lets kanaTab read either of them by
  // index.
  auto kanaTabs = [](QWidget* parent, const char* name) {
    auto* t = new TTabControlEx(parent);
    t->setObjectName(QString::fromLatin1(name));
    for (const char* k : kKanaTabs) t->addTab(sj::toQ(k));
    t->setMaximumHeight(32);
    return t;
  };
  auto reportList = [](QWidget* parent, const char* name, const QStringList& heads) {
    auto* l = new QTreeWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setRootIsDecorated(false);
    l->setColumnCount(static_cast<int>(heads.size()));
    l->setHeaderLabels(heads);
    l->setUniformRowHeights(true);
    l->setContextMenuPolicy(Qt::CustomContextMenu);
    return l;
  };

  // Page 0: the favourites.
  auto* page0 = new QWidget;
  TabControlEx1 = kanaTabs(page0, "TabControlEx1");
  ListV1 = reportList(page0, "ListV1", {sj::toQ("食品名"), QStringLiteral("id"), QStringLiteral("cd")});
  // The columns are name, index row and code, as FoodIdxListItem fills them.
  ListV1->setColumnWidth(0, 300);
  SMBtn0 = groupButtons(page0, "SMBtn0", true);
  auto* l0 = new QVBoxLayout(page0);
  l0->addWidget(SMBtn0);
  l0->addWidget(TabControlEx1);
  l0->addWidget(ListV1, 1);
  PageControl1->addTab(page0, sj::toQ("入気で２"));

  // Page 1: the food groups.
  auto* page1 = new QWidget;
  TabControlEx3 = kanaTabs(page1, "TabControlEx3");
  TreeView3 = new QTreeWidget(page1);
  TreeView3->setObjectName(QStringLiteral("TreeView3"));
  TreeView3->setHeaderHidden(true);
  TreeView3->setExpandsOnDoubleClick(false);
  TreeView3->setContextMenuPolicy(Qt::CustomContextMenu);
  LBox3 = new QListWidget(page1);
  LBox3->setObjectName(QStringLiteral("LBox3"));
  LBox3->setUniformItemSizes(true);
  LBox3->setContextMenuPolicy(Qt::CustomContextMenu);
  SMBtn1 = groupButtons(page1, "SMBtn1", false);
  auto* split1 = new QHBoxLayout;
  split1->addWidget(TreeView3, 1);
  split1->addWidget(LBox3, 1);
  auto* l1 = new QVBoxLayout(page1);
  l1->addWidget(SMBtn1);
  l1->addWidget(TabControlEx3);
  l1->addLayout(split1, 1);
  PageControl1->addTab(page1, sj::toQ("食品群別"));

  // Page 2: the text search.
  auto* page2 = new QWidget;
  SeStrCbx = new QComboBox(page2);
  SeStrCbx->setObjectName(QStringLiteral("SeStrCbx"));
  SeStrCbx->setEditable(true);
  SeStrCbx->setInsertPolicy(QComboBox::InsertAtTop);
  SeClearBtn = new QPushButton(sj::toQ("検索キ－ｸﾘｱ-"), page2);
  SeClearBtn->setObjectName(QStringLiteral("SeClearBtn"));
  AddFavBtn = new QPushButton(sj::toQ("人気で2に追加"), page2);
  AddFavBtn->setObjectName(QStringLiteral("AddFavBtn"));
  AddFavBtn->setToolTip(sj::toQ("選択された食品を人気で2に追加"));
  AddFavBtn->hide();
  SMBtn2 = groupButtons(page2, "SMBtn2", true);
  ListV3 = reportList(page2, "ListV3",
                      {sj::toQ("食品名"), QStringLiteral("id"), QStringLiteral("cd"), sj::toQ("正式名称"),
                       sj::toQ("読み仮名")});
  // Several foods can be selected at once for AddFavouritesBtnClick.
  ListV3->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListV3->setColumnWidth(0, 220);
  ListV3->setColumnWidth(1, 48);
  ListV3->setColumnWidth(2, 52);
  ListV3->setColumnWidth(3, 260);
  auto* keyRow = new QHBoxLayout;
  keyRow->addWidget(new QLabel(sj::toQ("検索キ－"), page2));
  keyRow->addWidget(SeStrCbx, 1);
  keyRow->addWidget(SeClearBtn);
  keyRow->addWidget(AddFavBtn);
  auto* l2 = new QVBoxLayout(page2);
  l2->addWidget(SMBtn2);
  l2->addLayout(keyRow);
  l2->addWidget(ListV3, 1);
  PageControl1->addTab(page2, sj::toQ("食品検索"));
  // The favourites and the search put "all foods" first; the group page has the groups alone.
  for (TManyBtn* b : {SMBtn0, SMBtn2}) {
    b->setCellCaption(1, "全食品");
    for (int g = 1; g <= static_cast<int>(FoodGroupNames().size()); ++g)
      b->setCellCaption(g + 1, FoodGroupNames()[static_cast<std::size_t>(g - 1)]);
  }
  for (int g = 1; g <= static_cast<int>(FoodGroupNames().size()); ++g)
    SMBtn1->setCellCaption(g, FoodGroupNames()[static_cast<std::size_t>(g - 1)]);

  // The preview.
  StdNameLb = new QLabel(this);
  StdNameLb->setObjectName(QStringLiteral("StdNameLb"));
  FacilityNameLb = new QLabel(this);
  FacilityNameLb->setObjectName(QStringLiteral("FacilityNameLb"));
  AmountLb = new QLabel(this);
  AmountLb->setObjectName(QStringLiteral("AmountLb"));
  PreviewGrid = new TSmartGrid(this);
  PreviewGrid->setObjectName(QStringLiteral("PreviewGrid"));
  PreviewGrid->SetRowCount(2);
  PreviewGrid->SetColCount(10);
  PreviewGrid->SetFixedCols(0);
  PreviewGrid->SetFixedRows(1);
  PreviewGrid->SetDefaultColWidth(64);
  PreviewGrid->SetDefaultRowHeight(20);
  PreviewGrid->SetScrollBars(TScrollStyle::ssHorizontal);
  PreviewGrid->setFixedHeight(66);
  auto* preview = new QHBoxLayout;
  preview->addWidget(new QLabel(sj::toQ("成分表名"), this));
  preview->addWidget(StdNameLb, 2);
  preview->addWidget(FacilityNameLb, 2);
  preview->addWidget(AmountLb);

  // The picked list.
  SelvPanel = new QWidget(this);
  SelvPanel->setObjectName(QStringLiteral("SelvPanel"));
  SelvListFm1 = new TSelvListFm(SelvPanel);
  SelvListFm1->setObjectName(QStringLiteral("SelvListFm1"));
  auto* lp = new QVBoxLayout(SelvPanel);
  lp->setContentsMargins(0, 0, 0, 0);
  lp->addWidget(SelvListFm1);
  SelvPanel->setMinimumWidth(330);
  // Hidden until a pick puts a row in it; OnChanged then decides, in mode 1 only.
  SelvPanel->hide();

  RetBtn = NamedButton(this, "RetBtn", "戻る", "選択作業を、中止します。");
  OkBtn = NamedButton(this, "OkBtn", "OK", "登録して、終わります。");
  PopularEditBtn = NamedButton(this, "PopularEditBtn", "表示食品の整理", "お気に入りで表示しない");
  RankingBtn = NamedButton(this, "RankingBtn", "含有量降順表", "栄養素別に含有量の多い食品のリストを作成");
  ScCopyBtn = NamedButton(this, "ScCopyBtn", "画面ｺﾋﾟ-", nullptr);
  HelpBtn = NamedButton(this, "HelpBtn", "Help", nullptr);
  StatusLb = new QLabel(this);
  StatusLb->setObjectName(QStringLiteral("StatusLb"));

  auto* bar = new QHBoxLayout;
  for (QPushButton* b : {PopularEditBtn, RankingBtn, ScCopyBtn, HelpBtn}) bar->addWidget(b);
  bar->addStretch();
  bar->addWidget(RetBtn);
  bar->addWidget(OkBtn);
  auto* middle = new QHBoxLayout;
  middle->addWidget(PageControl1, 3);
  middle->addWidget(SelvPanel, 1);
  auto* box = new QVBoxLayout(this);
  box->addLayout(bar);
  box->addLayout(middle, 1);
  box->addLayout(preview);
  box->addWidget(PreviewGrid);
  box->addWidget(StatusLb);
  resize(900, 640);

  // One menu serves all the lists. Its rename entry works on LastPreviewed, the food in the
  // preview, and not on the row under the mouse.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->addAction(QStringLiteral("OK"), this, [this] { done(Dialogs::Ok); });
  PopupMenu1->addAction(sj::toQ("戻る"), this, [this] { done(Dialogs::Abort); });
  PopupMenu1->addAction(sj::toQ("施設食品名変更"), this, &TkSeShoKuF::SnameHenkouClick);
}

void TkSeShoKuF::connectUi() {
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
    // PageStatusShow comes last, so a "no food" message that SearchFill has just written gives way
    // to the text of the page being entered.
    PageRefill();
    PageStatusShow();
  });
  for (TManyBtn* b : {SMBtn0, SMBtn1, SMBtn2})
    connect(b, &TManyBtn::OnMouseDown, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { PageRefill(); });
  connect(TabControlEx1, &TTabControlEx::OnChange, this, [this](int) { FavouritesFill(); });
  connect(TabControlEx3, &TTabControlEx::OnChange, this, [this](int) { GroupPageFill(); });
  connect(SeStrCbx->lineEdit(), &QLineEdit::returnPressed, this, &TkSeShoKuF::SearchFill);
  // Choosing an earlier key from the drop-down searches at once, like Enter.
  connect(SeStrCbx, qOverload<int>(&QComboBox::activated), this, [this](int) { SearchFill(); });
  connect(SeClearBtn, &QPushButton::clicked, this, [this] {
    SeStrCbx->setEditText(QString());
    SearchFill();
  });
  connect(AddFavBtn, &QPushButton::clicked, this, &TkSeShoKuF::AddFavouritesBtnClick);
  connect(ListV3, &QTreeWidget::itemSelectionChanged, this,
          [this] { AddFavBtn->setVisible(!ListV3->selectedItems().isEmpty()); });

  // Lists: a single click previews (deferred, so that a double click does
  // not preview first), a double click picks.
  for (QTreeWidget* list : {ListV1, ListV3}) {
    connect(list, &QTreeWidget::itemClicked, this, [this, list](QTreeWidgetItem* item) {
      SingleClickDefer(list, [this, list, item] {
        if (!IsDoubleClick(list)) PreviewRow(RowOfItem(item));
      });
    });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this, list](QTreeWidgetItem* item) {
      // The position is taken before the pick, which closes the form unless the mode is 1;
      // Activate uses it at the next opening.
      rememberItem(list, item);
      PickRow(RowOfItem(item));
    });
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& p) { PopupMenu1->popup(list->viewport()->mapToGlobal(p)); });
  }
  // The filter is a child of ListV1 and is deleted with it.
  ListV1->installEventFilter(new TEnterKeyFilter(ListV1, [this] {
    if (QTreeWidgetItem* item = ListV1->currentItem()) {
      rememberItem(ListV1, item);
      PickRow(RowOfItem(item));
    }
  }));
  connect(TreeView3, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
    SingleClickDefer(TreeView3, [this, node] {
      if (!IsDoubleClick(TreeView3)) treeLeafClicked(node);
    });
  });
  connect(TreeView3, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
    const int row = RowOfTreeNode(node);
    if (row < 0) return;  // group nodes do nothing
    // Done first so that the name list follows the tree; PickRow may then close the form.
    treeLeafClicked(node);
    PickRow(row);
  });
  connect(LBox3, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    SingleClickDefer(LBox3, [this, item] {
      if (!IsDoubleClick(LBox3)) {
        const int pos = LBox3->row(item);
        // A line of LBox3 has no row number of its own; its position leads to one through
        // ListRows, which is filled in the same order.
        if (pos >= 0 && pos < static_cast<int>(ListRows.size())) PreviewRow(ListRows[static_cast<std::size_t>(pos)]);
      }
    });
  });
  connect(LBox3, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    const int pos = LBox3->row(item);
    if (pos >= 0 && pos < static_cast<int>(ListRows.size())) PickRow(ListRows[static_cast<std::size_t>(pos)]);
  });
  for (QWidget* w : {static_cast<QWidget*>(TreeView3), static_cast<QWidget*>(LBox3)})
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& p) { PopupMenu1->popup(w->mapToGlobal(p)); });

  connect(RetBtn, &QPushButton::clicked, this, [this] { done(Dialogs::Cancel); });
  connect(OkBtn, &QPushButton::clicked, this, [this] { done(Dialogs::Ok); });
  connect(RankingBtn, &QPushButton::clicked, this, &TkSeShoKuF::FoodRankingBtnClick);
  connect(PopularEditBtn, &QPushButton::clicked, this, &TkSeShoKuF::PopularEditBtnClick);
  connect(ScCopyBtn, &QPushButton::clicked, this, [this] { PrnFormPrint(this); });
  connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpKey("食品検索"); });
  // The panel appears with the first row and goes with the last. In the other modes it stays
  // hidden, although the picked row is still put in its list.
  SelvListFm1->OnChanged = [this] {
    if (ShokuSelMode == 1) SelvPanel->setVisible(SelvListFm1->Count() > 0);
  };
}

// Without arguments of the right kind, or without a form in them, the answer is Cancel. The rows
// are filled in whatever the code is, so a caller has to look at the code before using them.
Dialogs::Answer TkSeShoKuF::Present(const Dialogs::Request& r) {
  Dialogs::Answer a;
  a.code = Dialogs::Cancel;
  const TFoodSearchArgs* args = kSeShoKuForm.argsOf(r);
  if (!args || !args->Form) return a;
  TkSeShoKuF& f = *args->Form;
  f.Headings = args->Headings;
  a.code = f.exec();
  a.result = f.Result();
  return a;
}

std::vector<TSelvRow> TkSeShoKuF::Result() const {
  std::vector<TSelvRow> rows;
  for (int i = 0; i < SelvListFm1->Count(); ++i) rows.push_back(SelvListFm1->RowAt(i));
  return rows;
}

void TkSeShoKuF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Activate();
}

// The window place is saved while the form is still up, then the base class closes it.
void TkSeShoKuF::done(int r) {
  place_->Save();
  locatedRow_ = -1;  // a food located while the form was up is not the next opening's
  QDialog::done(r);
}

// Runs at each show. The block below runs only the first time, so the chosen groups and the search
// key last from one opening to the next.
void TkSeShoKuF::Activate() {
  if (!initialised_) {
    initialised_ = true;
    // Cell 1 means all foods on the first and third page but the first group on the second, whose
    // buttons have no "all" cell.
    SMBtn0->PressCell(1);
    SMBtn1->PressCell(1);
    SMBtn2->PressCell(1);
    GroupPageFill();
    SeStrCbx->setEditText(QString());
  }
  // The items of the asking window's selection head the preview.
  const TEiyouSelRec& sel = Headings;
  // Without a selection from the caller the preview takes the first items in order, ten at most:
  // with 6 items known it shows items 1 to 6.
  const int cols = sel.Count > 0 ? sel.Count : std::min(10, EiyouItemCount());
  PreviewGrid->SetColCount(std::max(1, cols));
  // Filled before PreviewRow is called below, which looks up the item of each column here.
  PreviewItems.clear();
  for (int c = 0; c < cols; ++c) {
    const int item = sel.Count > 0 ? sel.Items[static_cast<std::size_t>(c)] : c + 1;
    PreviewItems.push_back(item);
    PreviewGrid->SetCells(c, 0, EiyouItemLabelOf(item));
  }
  if (PreviewItems.empty()) PreviewItems.push_back(1);  // the one column left without items shows the first
  // An opening shows no food from before; one positioned on a food shows it
  // under the headings it has now.
  if (locatedRow_ >= 0) PreviewRow(locatedRow_);
  else PreviewClear();
  // A located food counts for one opening only.
  locatedRow_ = -1;
  // The rows of the last opening must go before anything is picked, since Result returns whatever
  // the list holds.
  SelvListFm1->AllDeleteBtnClick();
  SelvPanel->hide();
  // In the other modes the page keeps its lists as they were. A refill would clear them and lose
  // the row that Code2Form has just selected.
  if (ShokuSelMode == 1) PageRefill();
  PageStatusShow();  // the page the form opens on has its text as well
  // The stored point is a row's top left corner on the screen, and the offset leads into the row:
  // (100, 200) becomes (120, 208).
  if (isVisible()) CursorTo(RememberedPoint.x() + 20, RememberedPoint.y() + 8);
}

void TkSeShoKuF::PageStatusShow() {
  StatusLb->setText(PageControl1->currentIndex() == 0 ? sj::toQ("人気で2で、探せなければ「食品群別」で") : QString());
}

QTreeWidget* TkSeShoKuF::currentList() const {
  switch (PageControl1->currentIndex()) {
    case 0: return ListV1;
    case 2: return ListV3;
    default: return nullptr;
  }
}

// Only the page in front is filled; the others catch up when they are turned to, through
// currentChanged.
void TkSeShoKuF::PageRefill() {
  switch (PageControl1->currentIndex()) {
    case 0: FavouritesFill(); break;
    case 1: GroupPageFill(); break;
    case 2: SearchFill(); break;
    default: break;
  }
}

// A food is a favourite once its UseCount is above zero, which a pick or AddFavouritesBtnClick
// brings about.
void TkSeShoKuF::FavouritesFill() {
  const int pressed = SMBtn0->PressedCell();
  const std::string row = KanaRowExpand(kanaTab(TabControlEx1));
  ListV1->setUpdatesEnabled(false);
  ListV1->clear();
  QList<QTreeWidgetItem*> items;
  for (int i = 0; i < foodIndex().FoodIdxCount; ++i) {
    const TFoodIdxRec& f = foodIndex().FoodIdx[static_cast<std::size_t>(i)];
    if (f.UseCount <= 0) continue;
    // Cells 0 and 1 let all groups through; from 2 on, the cell is the group plus one, so cell 5
    // keeps group 4.
    if (pressed >= 2 && pressed != f.Group + 1) continue;
    if (!readingMatches(row, f)) continue;
    items.push_back(FoodIdxListItem(i, false));
  }
  // The items are gathered first and added in one call with updates off, so the list is not
  // repainted for each food.
  ListV1->addTopLevelItems(items);
  ListV1->setUpdatesEnabled(true);
}

// Keeps the converted texts of each food, so that a search does not convert the whole index again.
// Each form is stored with the text it came from, and a renamed food no longer matches its stored
// text and is converted anew. The reference holds until a later call enlarges the vector.
const TkSeShoKuF::TSearchForms& TkSeShoKuF::searchForms(int Row) {
  if (searchForms_.size() < static_cast<std::size_t>(foodIndex().FoodIdxCount)) searchForms_.resize(static_cast<std::size_t>(foodIndex().FoodIdxCount));
  TSearchForms& c = searchForms_[static_cast<std::size_t>(Row)];
  const TFoodIdxRec& f = foodIndex().FoodIdx[static_cast<std::size_t>(Row)];
  // The empty test covers the first use of an entry, where the form has not been made yet.
  if (c.reading != f.Reading.str() || c.wReading.empty()) {
    c.reading = f.Reading.str();
    c.wReading = FoodSearchForm(c.reading);
  }
  if (c.facility != f.FacilityName.str() || c.wFacility.empty()) {
    c.facility = f.FacilityName.str();
    c.wFacility = FoodSearchForm(c.facility);
  }
  if (c.standard != f.StdName.str() || c.wStandard.empty()) {
    c.standard = f.StdName.str();
    c.wStandard = FoodSearchForm(c.standard);
  }
  return c;
}

// Takes texts already put through FoodSearchForm; raw text would not compare properly. The typed
// key is tried in the three names first, and only then its reading.
bool FoodSearchHolds(std::string_view Reading, std::string_view Facility, std::string_view Standard,
                     std::string_view Sub, std::string_view SubReading) {
  if (FoodFormHolds(Reading, Sub) || FoodFormHolds(Facility, Sub) || FoodFormHolds(Standard, Sub)) return true;
  // An empty Reading is a prefix of everything and would pass the starts_with test below, so such
  // foods are judged by the typed key alone.
  if (SubReading.empty() || Reading.empty()) return false;
  if (FoodFormHolds(Reading, SubReading)) return true;
  // A food's reading is that of its leading words only (ﾀﾞｲｺﾝ of "だいこん 根
  // 皮なし 生 おろし"): a typed reading that begins with it matches when the
  // rest of it stands in the name (だいこんおろし).
  if (!SubReading.starts_with(Reading)) return false;
  const std::string_view rest = SubReading.substr(Reading.size());
  return FoodFormHolds(Facility, rest) || FoodFormHolds(Standard, rest);
}

void TkSeShoKuF::SearchFill() {
  const std::string s = sj::fromQ(SeStrCbx->currentText());
  const std::string sub = FoodSearchForm(s);
  // The typed text as it reads, made the way the foods' readings are made.
  const std::string subReading = sub.empty() ? std::string() : FoodSearchForm(TextReading(s));
  const int pressed = SMBtn2->PressedCell();
  ListV3->setUpdatesEnabled(false);
  ListV3->clear();
  QList<QTreeWidgetItem*> items;
  // An empty key leaves the list empty instead of listing every food.
  if (!sub.empty()) {
    for (int i = 0; i < foodIndex().FoodIdxCount; ++i) {
      const TFoodIdxRec& f = foodIndex().FoodIdx[static_cast<std::size_t>(i)];
      if (pressed >= 2 && pressed != f.Group + 1) continue;
      const TSearchForms& w = searchForms(i);
      if (!FoodSearchHolds(w.wReading, w.wFacility, w.wStandard, sub, subReading)) continue;
      items.push_back(FoodIdxListItem(i, true));
    }
  }
  ListV3->addTopLevelItems(items);
  ListV3->setUpdatesEnabled(true);
  if (!items.isEmpty()) {
    // The first hit becomes the current row and the list takes the focus, so the arrow keys work
    // on the result at once.
    ListV3->setCurrentItem(items.front());
    ListV3->setFocus();
  }
  // The message appears only when something was typed and nothing matched; otherwise the line is
  // cleared.
  StatusLb->setText(!sub.empty() && items.isEmpty() ? sj::toQ("「" + s + "」に合う食品はありません。") : QString());
  AddFavBtn->setVisible(!ListV3->selectedItems().isEmpty());
}

// ListRows, names and the lines of LBox3 grow together, so one position means the same food in all
// of them and in the tree nodes' user data. With ListRows holding 4 and 9, position 1 is index row
// 9. A filter applied to just one of them would make clicks pick other foods.
void TkSeShoKuF::GroupPageFill() {
  const int group = SMBtn1->PressedCell();
  const std::string row = KanaRowExpand(kanaTab(TabControlEx3));
  ListRows.clear();
  std::vector<std::string> names;
  LBox3->setUpdatesEnabled(false);
  LBox3->clear();
  QStringList texts;
  for (int i = 0; i < foodIndex().FoodIdxCount; ++i) {
    const TFoodIdxRec& f = foodIndex().FoodIdx[static_cast<std::size_t>(i)];
    // The cell number is the group itself here, without the shift of the other two pages.
    if (f.Group != group || !readingMatches(row, f)) continue;
    ListRows.push_back(i);
    names.push_back(f.StdName.str());
    texts.push_back(sj::toQ(FoodListText(f)));
  }
  LBox3->addItems(texts);
  LBox3->setUpdatesEnabled(true);

  const QIcon groupIcon = FoodGroupIcon(group);
  TreeView3->setUpdatesEnabled(false);
  TreeView3->clear();
  for (const TNameTreeNode& n : NameTreeBuild(names)) fillTree(nullptr, TreeView3, n, groupIcon);
  TreeView3->setUpdatesEnabled(true);
}

void TkSeShoKuF::treeLeafClicked(QTreeWidgetItem* node) {
  const int row = RowOfTreeNode(node);
  if (row < 0) return;
  PreviewRow(row);
  const int pos = node->data(0, Qt::UserRole).toInt();
  // Positions 0 to 500 are followed and later ones are not. setCurrentRow does not raise
  // itemClicked, so the food is not previewed twice.
  if (pos >= 0 && pos < kListSelectLimit && pos < LBox3->count()) LBox3->setCurrentRow(pos);
}

// Also sets LastPreviewed, the food a later rename applies to. A row outside the index leaves the
// preview as it was.
void TkSeShoKuF::PreviewRow(int Row, double Grams) {
  if (Row < 0 || Row >= foodIndex().FoodIdxCount) return;
  LastPreviewed = FoodEntryGet(Row);
  StdNameLb->setText(sj::toQ(LastPreviewed.StdName));
  FacilityNameLb->setText(sj::toQ(LastPreviewed.FacilityName));
  // The filled background marks an amount confirmed in PickRow, which switches it on after this
  // call.
  AmountLb->setAutoFillBackground(false);
  AmountLb->setText(sj::toQ(FixedText(6, 1, Grams) + " g"));
  // The table's values are per 100 g.
  for (int c = 0; c < PreviewGrid->ColCount(); ++c) {
    const std::size_t i = static_cast<std::size_t>(c);
    // With 12 in the table and 50 grams, the cell shows 12 * 50 / 100 = 6. A column without an
    // item stays blank.
    PreviewGrid->SetCells(
        c, 1, i < PreviewItems.size() ? FloatText(ShokuhinSeibunGet(LastPreviewed.Code.str(), PreviewItems[i]) * Grams / 100) : "");
  }
}

void TkSeShoKuF::PreviewClear() {
  // The empty code makes SnameHenkouClick do nothing until a food is previewed again.
  LastPreviewed = TFoodIdxRec{};
  StdNameLb->clear();
  FacilityNameLb->clear();
  AmountLb->setAutoFillBackground(false);
  AmountLb->clear();
  for (int c = 0; c < PreviewGrid->ColCount(); ++c) PreviewGrid->SetCells(c, 1, "");
}

void TkSeShoKuF::rememberItem(QTreeWidget* list, QTreeWidgetItem* item) {
  if (!list || !item) return;
  // Screen coordinates, because the point is used again when the form opens the next time.
  RememberedPoint = list->viewport()->mapToGlobal(list->visualItemRect(item).topLeft());
}

// Asks for the amount, counts the use, adds the row and, unless the mode is 1, closes the form.
// Cancelling the calculator leaves before the count and the list change, so an abandoned pick has
// no trace in either.
void TkSeShoKuF::PickRow(int Row) {
  if (Row < 0 || Row >= foodIndex().FoodIdxCount) return;  // a row without its number picks nothing
  const TFoodIdxRec f = FoodEntryGet(Row);
  std::string amount = AmountText;
  // An AmountText of "-1" means that no amount is asked for: the calculator is skipped and the row
  // carries "-1.0".
  if (AmountText != "-1") {
    const std::optional<std::string> typed =
        ShowKyuCalc(f.StdName, ShokuSelMode == 0 ? AmountText : std::string(), 1);
    if (!typed) return;  // a cancelled calculator adds nothing
    amount = *typed;
    PreviewRow(Row, LooseToDouble(amount));
    AmountLb->setAutoFillBackground(true);
  }
  foodIndex().FoodIdx[static_cast<std::size_t>(Row)].UseCount += 1;
  // The amount is brought to one decimal, so a typed "85" is listed as "85.0".
  SelvListFm1->AddRow({f.FacilityName, FixedText(4, 1, LooseToDouble(amount)), f.Code});  // shows the list in mode 1
  if (ShokuSelMode != 1) {
    done(Dialogs::Ok);
    return;
  }
  // On the search page the next food is typed at once: the box takes the
  // keys again, its text chosen so that the new one replaces it.
  if (PageControl1->currentIndex() == 2) {
    SeStrCbx->lineEdit()->setFocus();
    SeStrCbx->lineEdit()->selectAll();
  }
}

void TkSeShoKuF::AddFavouritesBtnClick() {
  for (QTreeWidgetItem* item : ListV3->selectedItems()) {
    const int row = RowOfItem(item);
    // One more use is enough to make a food a favourite. The favourites page shows it when it is
    // next filled, which happens on turning to it.
    if (row >= 0) foodIndex().FoodIdx[static_cast<std::size_t>(row)].UseCount += 1;
  }
}

void TkSeShoKuF::FoodRankingBtnClick() {
  std::string picked;
  if (!screens::foodRankingPick(3, picked)) return;
  // The row number stands after the last comma, so commas within the food's name do not matter:
  // "A,B,12" gives row 12. Text without a comma or a readable number picks nothing, and PickRow
  // checks the range.
  const auto comma = picked.rfind(',');
  if (comma == std::string::npos) return;
  const auto row = txt::parseInt(txt::trimSpace(std::string_view(picked).substr(comma + 1)));
  if (row) PickRow(*row);
}

void TkSeShoKuF::PopularEditBtnClick() {
  screens::popularFoodsEdit();
  // The edit may have changed which foods count as favourites, so the page in front is filled
  // again.
  PageRefill();
}

void TkSeShoKuF::SnameHenkouClick() {
  if (LastPreviewed.Code.empty()) return;
  // The dialog works on a copy, so a cancelled rename leaves LastPreviewed as it was.
  TFoodIdxRec e = LastPreviewed;
  if (!SnameHenkouAsk(e)) return;
  LastPreviewed = e;
  FacilityNameLb->setText(sj::toQ(e.FacilityName));
  PageRefill();
}

// Positions the form on a food before it opens. It looks among the favourites first and goes to
// the group page when the food is not listed there. An empty code or a group outside 1 to 18
// leaves the form unchanged.
void TkSeShoKuF::Code2Form(const std::string& Code) {
  if (Code.empty()) return;
  const TFoodIdxRec f = hasDataModule() ? FoodEntryRead(dataModule().TblFd, Code) : FoodEntryFind(Code);
  if (f.Group < 1 || f.Group > 18) return;
  SMBtn0->PressCell(f.Group + 1);
  {
    // Changing the tab would fill the list through OnChange; blocked, the list is filled once by
    // the call below.
    const QSignalBlocker block(TabControlEx1);
    TabControlEx1->setTabIndex(0);
  }
  FavouritesFill();
  // Two foods may share a facility name: the row is the one of the code.
  const int row = FoodIdxOfCode(Code);
  for (int i = 0; i < ListV1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ListV1->topLevelItem(i);
    if (row < 0 || RowOfItem(item) != row) continue;
    {
      const QSignalBlocker block(PageControl1);  // the page is filled already
      PageControl1->setCurrentIndex(0);
    }
    PageStatusShow();
    ListV1->setCurrentItem(item);
    ListV1->scrollToItem(item);
    PreviewRow(RowOfItem(item));
    // Activate clears the preview at opening unless this is set, and then shows the food under the
    // headings of that opening.
    locatedRow_ = RowOfItem(item);
    rememberItem(ListV1, item);
    return;
  }
  SMBtn1->PressCell(f.Group);
  {
    // Both signals are held back so that the tab and the page change without a refill each;
    // GroupPageFill below does it once.
    const QSignalBlocker blockTabs(TabControlEx3);
    const QSignalBlocker blockPages(PageControl1);
    TabControlEx3->setTabIndex(0);
    PageControl1->setCurrentIndex(1);
  }
  // With the page signal blocked, PageStatusShow does not run, so the hint of the favourites page
  // is removed here.
  StatusLb->clear();
  GroupPageFill();
  for (int pos = 0; pos < LBox3->count() && pos < static_cast<int>(ListRows.size()); ++pos) {
    // Found by code, because foods may share a name while ListRows holds only row numbers.
    if (foodIndex().FoodIdx[static_cast<std::size_t>(ListRows[static_cast<std::size_t>(pos)])].Code.str() != f.Code.str()) continue;
    LBox3->setCurrentRow(pos);
    LBox3->scrollToItem(LBox3->item(pos));
    // The same screen point that rememberItem keeps, worked out here because LBox3 is not a tree.
    RememberedPoint = LBox3->viewport()->mapToGlobal(LBox3->visualItemRect(LBox3->item(pos)).topLeft());
    break;
  }
}
