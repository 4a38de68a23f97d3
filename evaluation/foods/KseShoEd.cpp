/*
 * Lists foods with tick boxes or for choosing: in mode 1 the foods in use, whose use counts are
 * then lowered, and in modes 2 and 3 a ranking by one nutrient, to print or to pick from. The form
 * must exist beforehand: the entry routines fetch the live one, call Setup to fill it and then ask
 * the dialog service, whose Present runs that same form. Each row carries its food's position in
 * foodIndex in a narrow id column, and RowFood turns it back into a checked index. mode_ decides
 * what the columns mean and which buttons show, while filling_ silences the list's signals during
 * a fill. Choices for the ranking are read when it is first built and written when the form
 * closes.
 */
#include "evaluation/foods/KseShoEd.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/data/DM2.h"
#include "core/data/FoodIdx.h"
#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKonEiyou.h"
#include "evaluation/reports/KonPrin.h"
#include "foundation/text/Pdate.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/data/PbasicTable.h"
#include "foundation/dialogs/PFEdit.h"
#include "foundation/dialogs/PMesSelect.h"
#include "foundation/dialogs/Wait_Disp.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/icons/ClassIcons.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "platform/SettingsDir.h"
#include "platform/State.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

namespace {

// The form while it lives (TKseShoEdF::live).
struct TLiveKseShoEd {
  // Not owned: the constructor enters the form here and the destructor takes it out.
  TKseShoEdF* form = nullptr;
};
// Returns a reference, so that the constructor and destructor can assign through it.
TKseShoEdF*& liveForm() { return state::owned<TLiveKseShoEd>("TLiveKseShoEd").form; }

constexpr const char* kSection = "KseShoEdF";
constexpr const char* kWordsFile = "KseShoEdF";  // the recent search words, in the settings folder
constexpr int kWordsMax = 30;
constexpr int kRankItemMax = EiyouSumItems;  // the items a food's values hold
constexpr int kPageRows = 55;                // rows of a printed page

std::string wordsFile() { return syspath::fromSys(settingsdir::file(kWordsFile)); }

// The columns of the list.
enum Col { cName = 0, cId = 1, cStdName = 2, cValue = 3, cExtra1 = 4, cExtra2 = 5 };

// The ranking's texts of each mode: the two hint lines.
struct ModeTexts {
  const char* line1;
  const char* line2;
};
// Indexed by mode; entry 0 is the blank fallback for a mode outside 1 to 3.
constexpr ModeTexts kModeTexts[] = {
    {"", ""},
    {"「食品検索.お気に入り2」に以後表示したくない食品をﾏ-ｸします。", "操作したい食品を選択後、選択終了ボタンを押します。"},
    {"含有量順の食品の確認と印刷ができます。", "操作したい食品を選択後、リスト印刷ボタンを押します。"},
    {"含有量順の食品の確認と選択ができます。", "操作したい食品をダブルクリック、又はRETキ－を押します。"},
};

bool checked(const QTreeWidgetItem* it) { return it->checkState(0) == Qt::Checked; }

// Capped, because the item file may name more items than a food has values for.
int rankItemCount() { return std::min(EiyouItemCount(), kRankItemMax); }

std::vector<std::string> rankItemNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= rankItemCount(); ++i) names.push_back(EiyouItemName(i));
  return names;
}

// The item (1..) whose name is the text, 0 for none.
int itemOfText(const std::string& text) {
  // Both sides are trimmed, so padding does not matter, but the rest must match in full: part of a
  // name typed into a box gives 0.
  const std::string t = TrimBlanksW(text);
  if (t.empty()) return 0;
  for (int i = 1; i <= rankItemCount(); ++i)
    if (TrimBlanksW(EiyouItemName(i)) == t) return i;
  return 0;
}

// food must be a valid index, as it is not checked here. The caller owns the row until it is added
// to the list.
QTreeWidgetItem* foodRow(int food, bool checkable) {
  const TFoodIdxRec& f = foodIndex().FoodIdx[static_cast<std::size_t>(food)];
  auto* it = new QTreeWidgetItem;
  it->setText(cName, sj::toQ(f.FacilityName.str()));
  // The position in the food index, which RowFood reads back; sorting or removing rows does not
  // disturb it.
  it->setText(cId, QString::number(food));
  it->setText(cStdName, sj::toQ(f.StdName.str()));
  it->setIcon(cName, FoodGroupIcon(f.Group));
  if (checkable) {
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    // Qt draws a tick box only once a check state is set, so rows made without this show none.
    it->setCheckState(0, Qt::Unchecked);
  }
  return it;
}

}  // namespace

// ---------------------------------------------------------------- the ranking

std::vector<TFoodRankRow> FoodRanking(const TFoodRankAsk& Ask, const TFoodValueCache& Values) {
  struct Key {
    int flag;
    // Foods that look equal on screen must also sort as equal: 12.341 and 12.344 both become 1234,
    // and the food index then decides.
    long long cents;  // the value as "%8.2f" shows it
    int food;
    double value;
  };
  std::vector<Key> keys;
  keys.reserve(static_cast<std::size_t>(std::max(foodIndex().FoodIdxCount, 0)));
  for (int i = 0; i < foodIndex().FoodIdxCount; ++i) {
    const TFoodIdxRec& f = foodIndex().FoodIdx[static_cast<std::size_t>(i)];
    // Group 0 stands for all groups.
    if (Ask.Group != 0 && f.Group != Ask.Group) continue;
    // A hit in either name is enough, and an empty search lets every food through.
    if (!Ask.Search.empty() && txt::find(f.FacilityName.str(), Ask.Search) == std::string_view::npos &&
        txt::find(f.StdName.str(), Ask.Search) == std::string_view::npos)
      continue;
    const double v = ShokuhinSeibunGet(Values, f.Code.str(), Ask.Item);
    // The flag weighs more than the value in the sort, so used foods form a block of their own
    // when UsedFirst is set.
    keys.push_back({Ask.UsedFirst && f.UseCount > 0 ? 1 : 0, std::llround(v * 100.0), i, v});
  }
  // Ascending by flag, value, then 10000 - index: equal values stand in reverse index order.
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.flag != b.flag) return a.flag < b.flag;
    if (a.cents != b.cents) return a.cents < b.cents;
    return a.food > b.food;
  });
  std::vector<TFoodRankRow> rows;
  // Ascending takes one row more than Max, so 300 gives up to 301. The limit at 0 keeps a negative
  // count from turning into a huge unsigned one.
  const std::size_t want = static_cast<std::size_t>(std::max(Ask.Descending ? Ask.Max : Ask.Max + 1, 0));
  const std::size_t n = std::min(want, keys.size());
  rows.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    // Descending reads the sorted keys from the end, which brings flagged foods to the front and
    // equal values back into index order: foods 3 and 7 with the same value are sorted 7, 3 and
    // read 3, 7.
    const Key& key = Ask.Descending ? keys[keys.size() - 1 - k] : keys[k];
    // Hands on the exact value; the rounded one served the sort only.
    rows.push_back({key.food, key.value});
  }
  return rows;
}

std::vector<int> UsedFoods(int Group) {
  std::vector<int> out;
  for (int i = 0; i < foodIndex().FoodIdxCount; ++i) {
    const TFoodIdxRec& f = foodIndex().FoodIdx[static_cast<std::size_t>(i)];
    // A count of 0 keeps a food off the list, which is how a ticked food disappears from it.
    if (f.UseCount > 0 && (Group == 0 || f.Group == Group)) out.push_back(i);
  }
  return out;
}

// Ticked foods drop to 0 and so leave UsedFoods. The others are lowered but stay above 0 and
// remain listed: 12 becomes 3, while 4 becomes 1.
int PopularCountAfter(int Count, bool Ticked) {
  if (Ticked) return 0;
  return Count > 4 ? 3 : 1;
}

// Writes the count to the food table first and then to the index in memory. A bad index or a code
// missing from the table returns false with both unchanged.
bool FoodUseCountWrite(db::Table& Fd, int Food, int Count) {
  if (Food < 0 || Food >= foodIndex().FoodIdxCount) return false;
  TFoodIdxRec& entry = foodIndex().FoodIdx[static_cast<std::size_t>(Food)];
  if (!Fd.active()) Fd.open();
  if (!TableLocate(Fd, "食品ｺ-ﾄﾞ", entry.Code.str())) return false;
  Fd.edit();
  Fd.fieldByName("出現回数").setAsInteger(Count);
  TablePostFlush(Fd);
  // Comes after the post, so that memory does not run ahead of the table if posting throws.
  entry.UseCount = Count;
  return true;
}

std::string RankPrintQuestion(int Ticked) {
  // Rounds up to whole pages: 55 foods give 109 / 55 = 1 page, 56 give 110 / 55 = 2.
  const int pages = (Ticked + kPageRows - 1) / kPageRows;  // the pages that will print
  return txt::format("選択数＝%4d ペ－ジ数＝%2dの印刷をします。", Ticked, pages) +
         "\r\nよろしいですか？";
}

// ---------------------------------------------------------------- entry routines

void ShowPopularFoodsEdit() {
  TKseShoEdF* f = TKseShoEdF::live();
  if (!f) return;
  // Setup has to come before the question, because Present shows the form as it stands and does
  // not look at the request.
  f->Setup(1);
  Dialogs::Request r;
  r.caption = "「食品検索.人気で2」に表示される食品の編集";
  r.value = "1";
  KseShoEdForm.ask(r);
}

// True only when a food was picked in mode 3; Result then holds "name,index". Mode 2 gives false
// even after printing, as it has nothing to return.
bool ShowFoodRanking(int Mode, std::string& Result) {
  Result.clear();
  TKseShoEdF* f = TKseShoEdF::live();
  if (!f || (Mode != 2 && Mode != 3)) return false;
  f->Setup(Mode);
  // Setup leaves the item box empty when the user names no nutrient, and then the form is not
  // opened.
  if (f->ItemCbx->currentIndex() < 0) return false;  // no item chosen when asked
  Dialogs::Request r;
  r.caption = "食品・栄養素含有量順リスト";
  r.value = std::to_string(Mode);
  const Dialogs::Answer a = KseShoEdForm.ask(r);
  // In mode 2 the answer's text is ignored.
  if (Mode == 3 && a.code == Dialogs::Ok) Result = a.text;
  return !Result.empty();
}

// ---------------------------------------------------------------- the form

TKseShoEdF::TKseShoEdF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KseShoEdF"));
  setWindowTitle(sj::toQ("食品・栄養素含有量順リスト"));
  Label1 = new QLabel(this);
  Label2 = new QLabel(this);
  Lv2 = new QTreeWidget(this);
  Lv2->setObjectName(QStringLiteral("Lv2"));
  Lv2->setRootIsDecorated(false);
  Lv2->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Lv2->setColumnCount(6);
  Lv2->header()->setMinimumSectionSize(1);  // the 2-pixel "id" column stays that narrow
  Lv2->setProperty("Checkboxes", true);
  Lv2->setContextMenuPolicy(Qt::CustomContextMenu);
  // Routes Enter in the list through eventFilter, which chooses or ticks a row.
  Lv2->installEventFilter(this);

  GroupCbx = new QComboBox(this);
  GroupCbx->setObjectName(QStringLiteral("GroupCbx"));
  // Must stay the first entry: the box's index is used directly as the group number, and 0 means
  // no restriction.
  GroupCbx->addItem(sj::toQ("全食品"));
  for (const char* g : FoodGroupItems) GroupCbx->addItem(sj::toQ(g));
  EdSmax = new QLineEdit(this);
  EdSmax->setReadOnly(true);
  EdSmax->setFixedWidth(60);
  EdSselmax = new QLineEdit(this);
  EdSselmax->setReadOnly(true);
  EdSselmax->setFixedWidth(60);
  auto* smaxLb = new QLabel(this);
  // The label has no member of its own; Setup finds it by this name to change its text with the
  // mode.
  smaxLb->setObjectName(QStringLiteral("SmaxLb"));

  RankPanel = new QWidget(this);
  ItemCbx = new QComboBox(RankPanel);
  ItemCbx->setObjectName(QStringLiteral("ItemCbx"));
  Dp1Cbx = new QComboBox(RankPanel);
  Dp1Cbx->setObjectName(QStringLiteral("Dp1Cbx"));
  Dp2Cbx = new QComboBox(RankPanel);
  Dp2Cbx->setObjectName(QStringLiteral("Dp2Cbx"));
  Dp1Cbx->setEditable(true);
  Dp2Cbx->setEditable(true);
  DpClearBtn = NamedButton(RankPanel, "DpClearBtn", "ｸﾘｱ");
  UsedFirstCk = new QCheckBox(sj::toQ("使用食品優先"), RankPanel);
  UsedFirstCk->setObjectName(QStringLiteral("UsedFirstCk"));
  OrderCbx = new QComboBox(RankPanel);
  OrderCbx->setObjectName(QStringLiteral("OrderCbx"));
  // The order of these two entries matters, since EiyouRyou2ListV takes index 1 as ascending.
  OrderCbx->addItem(sj::toQ("降順"));
  OrderCbx->addItem(sj::toQ("昇順"));
  MaxSpin = new QSpinBox(RankPanel);
  MaxSpin->setObjectName(QStringLiteral("MaxSpin"));
  // The lower limit agrees with MaxSeChange, which ignores a maximum of 9 or less.
  MaxSpin->setRange(10, 10000);
  MaxSpin->setSingleStep(50);
  MaxSpin->setValue(300);
  MaxSpin->setKeyboardTracking(false);  // typing rebuilds on Enter, not at every digit
  auto* rank = new QGridLayout(RankPanel);
  rank->setContentsMargins(0, 0, 0, 0);
  rank->addWidget(new QLabel(sj::toQ("順位栄養素"), RankPanel), 0, 0);
  rank->addWidget(ItemCbx, 0, 1);
  rank->addWidget(new QLabel(sj::toQ("表示1"), RankPanel), 0, 2);
  rank->addWidget(Dp1Cbx, 0, 3);
  rank->addWidget(new QLabel(sj::toQ("表示2"), RankPanel), 0, 4);
  rank->addWidget(Dp2Cbx, 0, 5);
  rank->addWidget(DpClearBtn, 0, 6);
  rank->addWidget(UsedFirstCk, 1, 0, 1, 2);
  rank->addWidget(new QLabel(sj::toQ("順"), RankPanel), 1, 2);
  rank->addWidget(OrderCbx, 1, 3);
  rank->addWidget(new QLabel(sj::toQ("収集Ｍａｘ"), RankPanel), 1, 4);
  rank->addWidget(MaxSpin, 1, 5);

  SearchBtn = NamedButton(this, "SearchBtn", "検索");
  SearchPanel = new QWidget(this);
  SearchCbx = new QComboBox(SearchPanel);
  SearchCbx->setObjectName(QStringLiteral("SearchCbx"));
  SearchCbx->setEditable(true);
  // Typed words must not enter the box by themselves; SearchApply refills it from recent_, which
  // is also what gets saved.
  SearchCbx->setInsertPolicy(QComboBox::NoInsert);
  SearchCbx->setMinimumWidth(200);
  WordsEditBtn = NamedButton(SearchPanel, "WordsEditBtn", "編集");
  auto* search = new QHBoxLayout(SearchPanel);
  search->setContentsMargins(0, 0, 0, 0);
  search->addWidget(new QLabel(sj::toQ("食品検索"), SearchPanel));
  search->addWidget(SearchCbx, 1);
  search->addWidget(WordsEditBtn);
  SearchPanel->hide();
  FilterLb = new QLabel(this);
  FilterLb->setObjectName(QStringLiteral("FilterLb"));
  FilterClearBtn = NamedButton(this, "FilterClearBtn", "解除");

  ToolBar = new QWidget(this);
  AllOnBtn = NamedButton(ToolBar, "AllOnBtn", "全ON", "全ての項目をONにします。");
  AllOffBtn = NamedButton(ToolBar, "AllOffBtn", "全OFF", "全ての項目をOFFにします。");
  InvertBtn = NamedButton(ToolBar, "InvertBtn", "反転", "反転します。");
  SelOnBtn = NamedButton(ToolBar, "SelOnBtn", "選択ON", "選択項目をONにします。");
  SelOffBtn = NamedButton(ToolBar, "SelOffBtn", "選択OFF", "選択項目をOFFにします。");
  RemoveBtn = NamedButton(ToolBar, "RemoveBtn", "外す", "選択項目を表示から外します。");
  FinishBtn = NamedButton(ToolBar, "FinishBtn", "選択終了", "選択終了です。");
  PrintBtn = NamedButton(ToolBar, "PrintBtn", "選択リスト", "選択リスト");
  auto* tools = new QHBoxLayout(ToolBar);
  tools->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* b : {AllOnBtn, AllOffBtn, InvertBtn, SelOnBtn, SelOffBtn, RemoveBtn, FinishBtn, PrintBtn})
    tools->addWidget(b);
  tools->addStretch();
  RetBtn = NamedButton(this, "RetBtn", "戻る", "選択作業を、中止します。");
  HelpBtn = NamedButton(this, "HelpBtn", "ﾍﾙﾌﾟ");

  PopupMenu1 = new QMenu(this);
  PopupMenu1->addAction(sj::toQ("選択項目をONに"), this, [this] {
    ListViewCheckSelected(Lv2, true);
    ticksChanged();
  });
  PopupMenu1->addAction(sj::toQ("選択項目をOFFに"), this, [this] {
    ListViewCheckSelected(Lv2, false);
    ticksChanged();
  });
  PopupMenu1->addAction(sj::toQ("表示から外す"), this, [this] {
    ListViewDeleteSelected(Lv2);
    ticksChanged();
  });

  WaitFm = new TWait_DispFm(this);
  WaitFm->hide();

  auto* top = new QHBoxLayout;
  top->addWidget(ToolBar, 1);
  top->addWidget(HelpBtn);
  top->addWidget(RetBtn);
  auto* counts = new QHBoxLayout;
  counts->addWidget(new QLabel(sj::toQ("食品群別"), this));
  counts->addWidget(GroupCbx);
  counts->addWidget(smaxLb);
  counts->addWidget(EdSmax);
  counts->addWidget(new QLabel(sj::toQ("現在の選択数"), this));
  counts->addWidget(EdSselmax);
  counts->addWidget(SearchBtn);
  counts->addWidget(FilterLb);
  counts->addWidget(FilterClearBtn);
  counts->addStretch();
  auto* box = new QVBoxLayout(this);
  box->addLayout(top);
  box->addWidget(Label1);
  box->addWidget(Label2);
  box->addLayout(counts);
  box->addWidget(RankPanel);
  box->addWidget(SearchPanel);
  box->addWidget(Lv2, 1);
  resize(820, 600);

  connect(AllOnBtn, &QPushButton::clicked, this, [this] {
    ListViewCheckAll(Lv2, true);
    ticksChanged();
  });
  connect(AllOffBtn, &QPushButton::clicked, this, [this] {
    ListViewCheckAll(Lv2, false);
    ticksChanged();
  });
  connect(InvertBtn, &QPushButton::clicked, this, [this] {
    ListViewInvertChecks(Lv2);
    ticksChanged();
  });
  connect(SelOnBtn, &QPushButton::clicked, this, [this] {
    ListViewCheckSelected(Lv2, true);
    ticksChanged();
  });
  connect(SelOffBtn, &QPushButton::clicked, this, [this] {
    ListViewCheckSelected(Lv2, false);
    ticksChanged();
  });
  connect(RemoveBtn, &QPushButton::clicked, this, [this] {
    ListViewDeleteSelected(Lv2);
    ticksChanged();
  });
  connect(FinishBtn, &QPushButton::clicked, this, &TKseShoEdF::OkiniiriDisup2Set);
  connect(PrintBtn, &QPushButton::clicked, this, &TKseShoEdF::PrintBtnClick);
  connect(RetBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpKey("食品マスタ－"); });
  connect(Lv2, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(Lv2->viewport()->mapToGlobal(p)); });
  connect(Lv2, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int col) {
    // itemChanged also fires for text and alignment set during a fill. Counting the ticks each
    // time would be wasted work, so fills count once at the end.
    if (col == 0 && !filling_) ticksChanged();
  });
  connect(Lv2, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it, int) {
    // A double click chooses only in mode 3; in the other modes it has no effect here.
    if (mode_ == 3) Lv2Choose(it);
  });
  connect(GroupCbx, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
  connect(ItemCbx, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
  connect(OrderCbx, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
  connect(UsedFirstCk, &QCheckBox::toggled, this, [this] { rebuild(); });
  connect(MaxSpin, &QSpinBox::valueChanged, this, [this] { rebuild(); });
  connect(Dp1Cbx, &QComboBox::currentTextChanged, this, [this] {
    // A change of an extra item refills its columns only. The ranking and the user's ticks stay as
    // they are.
    if (!filling_) ExtraColumnsFill();
  });
  connect(Dp2Cbx, &QComboBox::currentTextChanged, this, [this] {
    if (!filling_) ExtraColumnsFill();
  });
  connect(DpClearBtn, &QPushButton::clicked, this, [this] {
    // Both calls are needed: text typed by hand can stand in the box while the index is already
    // -1.
    Dp1Cbx->setCurrentIndex(-1);
    Dp1Cbx->setEditText(QString());
    Dp2Cbx->setCurrentIndex(-1);
    Dp2Cbx->setEditText(QString());
    ExtraColumnsFill();
  });
  connect(SearchBtn, &QPushButton::clicked, this, [this] {
    if (Lv2->topLevelItemCount() == 0) return;
    // Offers the current row's standard name as the search word, or the first row's when no row is
    // current.
    QTreeWidgetItem* sel = Lv2->currentItem() ? Lv2->currentItem() : Lv2->topLevelItem(0);
    SearchPanel->show();
    SearchCbx->setEditText(sel->text(cStdName));
    SearchCbx->setFocus();
  });
  // Typed words arrive here on Enter; a word picked from the drop-down comes through the activated
  // signal below.
  connect(SearchCbx->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { SearchApply(sj::fromQ(SearchCbx->currentText())); });
  connect(SearchCbx, &QComboBox::activated, this, [this](int i) { SearchApply(sj::fromQ(SearchCbx->itemText(i))); });
  connect(WordsEditBtn, &QPushButton::clicked, this, [this] {
    // The editor works on a copy, so cancelling leaves recent_ and the box untouched.
    std::vector<std::string> words = recent_;
    if (!EditTextLines(words)) return;
    recent_ = words;
    ListTruncate(recent_, kWordsMax);
    // Keeps the refill from sending signals that look like the user's input.
    const QSignalBlocker block(SearchCbx);
    SearchCbx->clear();
    for (const std::string& w : recent_) SearchCbx->addItem(sj::toQ(w));
  });
  // An empty search removes the filter and builds the list again.
  connect(FilterClearBtn, &QPushButton::clicked, this, [this] { SearchApply(std::string()); });

  itemsFill();
  place_ = new TWinPlace(this);
  // The key must be set before Restore, which reads the stored window place.
  place_->setKeyName(QStringLiteral("KseShoEdF"));
  place_->Restore();
  // Registered last, when the controls exist. If a second form is made, it takes over as the live
  // one.
  liveForm() = this;
}

TKseShoEdF::~TKseShoEdF() {
  // Clears the entry only if it is still this form's, so that an older form does not unregister a
  // newer one.
  if (liveForm() == this) liveForm() = nullptr;
}

TKseShoEdF* TKseShoEdF::live() { return liveForm(); }

Dialogs::Answer TKseShoEdF::Present(const Dialogs::Request& r) {
  Dialogs::Answer a;
  a.code = Dialogs::Cancel;
  // Runs the form that Setup has already filled; it makes none itself, and without a live form the
  // answer is Cancel.
  TKseShoEdF* f = live();
  if (!f) return a;
  // Otherwise a food picked in an earlier opening could be handed back again.
  f->chosen_.clear();
  if (f->exec() == QDialog::Accepted) {
    a.code = Dialogs::Ok;
    a.text = f->chosen_;
  }
  (void)r;
  return a;
}

void TKseShoEdF::itemsFill() {
  // The three boxes are wired to rebuild the list, which must not happen while they are half
  // filled.
  const QSignalBlocker b1(ItemCbx), b2(Dp1Cbx), b3(Dp2Cbx);
  ItemCbx->clear();
  Dp1Cbx->clear();
  Dp2Cbx->clear();
  for (const std::string& n : rankItemNames()) {
    ItemCbx->addItem(sj::toQ(n));
    Dp1Cbx->addItem(sj::toQ(n));
    Dp2Cbx->addItem(sj::toQ(n));
  }
  // Qt selects the first entry added to an empty box. Back at -1, "no item yet" stays
  // distinguishable, and Setup asks for one.
  ItemCbx->setCurrentIndex(-1);
  Dp1Cbx->setCurrentIndex(-1);
  Dp2Cbx->setCurrentIndex(-1);
}

void TKseShoEdF::settingsRead() {
  // Without the blockers each restored setting would start its own fill; Setup fills once
  // afterwards.
  const QSignalBlocker b1(MaxSpin), b2(UsedFirstCk), b3(Dp1Cbx), b4(Dp2Cbx);
  // The spin box limits whatever was stored to 10 to 10000.
  MaxSpin->setValue(LooseToInt(IniReadStr(kSection, "MaxSe", "300")));
  UsedFirstCk->setChecked(IniReadBool(kSection, "JyouyouBtn"));
  const int i1 = IniReadInt(kSection, "EyDpIdx1", 11), i2 = IniReadInt(kSection, "EyDpIdx2", 9);
  // The indexes count from 0, so the defaults 11 and 9 are the twelfth and tenth items. A stored
  // index beyond a shorter item list selects nothing.
  Dp1Cbx->setCurrentIndex(i1 < Dp1Cbx->count() ? i1 : -1);
  Dp2Cbx->setCurrentIndex(i2 < Dp2Cbx->count() ? i2 : -1);
  recent_.clear();
  LoadListFile(recent_, wordsFile());
  ListTruncate(recent_, kWordsMax);
  const QSignalBlocker b5(SearchCbx);
  SearchCbx->clear();
  for (const std::string& w : recent_) SearchCbx->addItem(sj::toQ(w));
  // Filling the box puts its first word into the edit field, which would look like a search in
  // progress.
  SearchCbx->setEditText(QString());
}

void TKseShoEdF::settingsWrite() {
  IniWriteStr(kSection, "MaxSe", std::to_string(MaxSpin->value()));
  IniWriteBool(kSection, "JyouyouBtn", UsedFirstCk->isChecked());
  IniWriteInt(kSection, "EyDpIdx1", Dp1Cbx->currentIndex());
  IniWriteInt(kSection, "EyDpIdx2", Dp2Cbx->currentIndex());
  SaveListFile(recent_, wordsFile(), kWordsMax);
}

// Prepares the form for one opening. Mode 1 refills its list on each call; modes 2 and 3 build the
// ranking once and then keep it until mode 1 has used the list.
void TKseShoEdF::Setup(int Mode) {
  mode_ = Mode;
  if (ItemCbx->count() != rankItemCount()) itemsFill();  // the item file was read after the form was made
  // A mode outside 1 to 3 gets the blank hint lines and does not read past the table.
  const ModeTexts& t = kModeTexts[Mode >= 1 && Mode <= 3 ? Mode : 0];
  Label1->setText(sj::toQ(t.line1));
  Label2->setText(sj::toQ(t.line2));
  setWindowTitle(sj::toQ(Mode == 1 ? "「食品検索.人気で2」に表示される食品の編集" : "食品・栄養素含有量順リスト"));
  // The ranking choices have no meaning for the foods in use, and the tick tools have none in mode
  // 3, where a single food is chosen.
  RankPanel->setVisible(Mode != 1);
  ToolBar->setVisible(Mode != 3);
  Lv2->setProperty("Checkboxes", Mode != 3);
  if (auto* lb = findChild<QLabel*>(QStringLiteral("SmaxLb")))
    lb->setText(sj::toQ(Mode == 1 ? "施設使用食品" : "表示 食品数"));
  SearchPanel->hide();
  if (Mode == 1) {
    // Built once per opening: a return from another window keeps the ticks.
    rankingBuilt_ = false;
    UsedListFill();
    return;
  }
  if (rankingBuilt_) {
    // The rows and ticks of the previous opening are kept; only the counter and the buttons are
    // brought up to date.
    ticksChanged();
    return;
  }
  settingsRead();
  // A ranking needs an item, so the user is asked when the box has none.
  if (ItemCbx->currentIndex() < 0) {
    std::string choice;
    ShowMesSelectList("確認したい栄養素を指定します", "OK", rankItemNames(), choice);
    const int item = itemOfText(choice);
    // Leaves with the box empty and rankingBuilt_ still false: ShowFoodRanking then gives up, and
    // the next opening asks again.
    if (item == 0) return;
    // Selecting the item would otherwise start a rebuild of its own, just before the one below.
    const QSignalBlocker block(ItemCbx);
    // Items count from 1, box entries from 0.
    ItemCbx->setCurrentIndex(item - 1);
  }
  MaxSeChange();
  rankingBuilt_ = true;
}

void TKseShoEdF::rebuild() {
  // Mode 0 means Setup has not run yet, so there is nothing to rebuild.
  if (filling_ || mode_ == 0) return;
  if (mode_ == 1) {
    UsedListFill();
    return;
  }
  MaxSeChange();
}

std::string TKseShoEdF::itemHeader(int Item) const {
  return txt::format("%s(%s)", TrimBlanksW(EiyouItemName(Item)).c_str(), EiyouItemUnitOf(Item).c_str());
}

void TKseShoEdF::headers() {
  QStringList h;
  h << sj::toQ("施設食品名") << QStringLiteral("id") << sj::toQ("成分表食品名");
  // In mode 1 the three value columns hold the reading, the use count and nothing; in the rankings
  // they hold the ranked item and the two extra ones.
  if (mode_ == 1) {
    h << sj::toQ("読み仮名") << sj::toQ("選択頻度") << QString();
  } else {
    // With nothing selected the index is -1, so item is 0 and the heading stays blank.
    const int item = ItemCbx->currentIndex() + 1;
    h << (item > 0 ? sj::toQ(itemHeader(item)) : QString());
    const int e1 = itemOfText(sj::fromQ(Dp1Cbx->currentText())), e2 = itemOfText(sj::fromQ(Dp2Cbx->currentText()));
    h << (e1 ? sj::toQ(itemHeader(e1)) : QString()) << (e2 ? sj::toQ(itemHeader(e2)) : QString());
  }
  Lv2->setHeaderLabels(h);
  Lv2->setColumnWidth(cName, 170);
  Lv2->setColumnWidth(cId, 2);  // the position rides along, unseen
  Lv2->setColumnWidth(cStdName, 240);
  Lv2->setColumnWidth(cValue, 100);
  Lv2->setColumnWidth(cExtra1, 100);
  Lv2->setColumnWidth(cExtra2, 100);
}

// Replaces the rows with a new ranking but fills only the ranked value. MaxSeChange calls it after
// checking that an item is chosen, and then adds headings, extra columns and counts.
void TKseShoEdF::EiyouRyou2ListV(int Max) {
  TFoodRankAsk ask;
  ask.Item = ItemCbx->currentIndex() + 1;
  // Both "all foods" (0) and no selection (-1) become group 0.
  ask.Group = GroupCbx->currentIndex() > 0 ? GroupCbx->currentIndex() : 0;
  ask.UsedFirst = UsedFirstCk->isChecked();
  ask.Descending = OrderCbx->currentIndex() != 1;
  ask.Max = Max;
  ask.Search = filter_;
  WaitFm->Disp_Open("デ－タ整理中！", "");
  WaitFm->Disp_Range(0, foodIndex().FoodIdxCount + Max, 10);
  const std::vector<TFoodRankRow> rows = FoodRanking(ask, foodIndex().FoodValues);
  // Held until the rows are in, so that itemChanged does not count ticks on the way.
  filling_ = true;
  Lv2->setUpdatesEnabled(false);
  Lv2->clear();
  QList<QTreeWidgetItem*> items;
  for (const TFoodRankRow& r : rows) {
    // Only mode 2 has tick boxes in the ranking.
    QTreeWidgetItem* it = foodRow(r.Food, mode_ == 2);
    it->setText(cValue, sj::toQ(FixedText(8, 2, r.Value)));
    it->setTextAlignment(cValue, Qt::AlignRight | Qt::AlignVCenter);
    // The whole ranking starts ticked, so the user unticks what should not be printed.
    if (mode_ == 2) it->setCheckState(0, Qt::Checked);
    items.push_back(it);
  }
  Lv2->addTopLevelItems(items);
  Lv2->setUpdatesEnabled(true);
  filling_ = false;
  WaitFm->Disp_Close();
}

void TKseShoEdF::MaxSeChange() {
  const int max = MaxSpin->value();
  // When the maximum exceeds the number of indexed foods, or no item is chosen, the present list
  // is left standing.
  if (max <= 9 || max > foodIndex().FoodIdxCount || ItemCbx->currentIndex() < 0) return;
  EiyouRyou2ListV(max);
  headers();
  ExtraColumnsFill();
  // Has to come last: the fills above suppress the tick count, so the counter and the buttons are
  // set here.
  CountsShow();
}

void TKseShoEdF::ExtraColumnsFill() {
  // Mode 1 keeps the use count in the first extra column, and OkiniiriDisup2Set reads it from
  // there; filling nutrients in would destroy it.
  if (mode_ == 1) return;
  const int items[2] = {itemOfText(sj::fromQ(Dp1Cbx->currentText())), itemOfText(sj::fromQ(Dp2Cbx->currentText()))};
  filling_ = true;
  for (int i = 0; i < Lv2->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = Lv2->topLevelItem(i);
    const int food = RowFood(it);
    for (int k = 0; k < 2; ++k) {
      const int col = cExtra1 + k;
      // An item box that is empty or names no known item, or a row without a valid food, gives a
      // blank cell.
      it->setText(col, items[k] && food >= 0
                           ? sj::toQ(FixedText(8, 2, ShokuhinSeibunGet(
                                                              foodIndex().FoodIdx[static_cast<std::size_t>(food)].Code.str(), items[k])))
                           : QString());
      it->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  filling_ = false;
  // The headings name the extra items, so they change along with the columns.
  headers();
}

void TKseShoEdF::UsedListFill() {
  const int group = GroupCbx->currentIndex() > 0 ? GroupCbx->currentIndex() : 0;
  filling_ = true;
  Lv2->clear();
  for (int food : UsedFoods(group)) {
    // The rows start unticked, since a tick here means the food is to be dropped.
    QTreeWidgetItem* it = foodRow(food, true);
    const TFoodIdxRec& f = foodIndex().FoodIdx[static_cast<std::size_t>(food)];
    it->setText(cValue, sj::toQ(f.Reading.str()));
    // More than display: OkiniiriDisup2Set takes the old count from this text.
    it->setText(cExtra1, sj::toQ(txt::format("%4d", f.UseCount)));
    Lv2->addTopLevelItem(it);
  }
  filling_ = false;
  headers();
  CountsShow();
}

void TKseShoEdF::CountsShow() {
  EdSmax->setText(QString::number(Lv2->topLevelItemCount()));
  ticksChanged();
}

void TKseShoEdF::ticksChanged() {
  const int n = ListViewCheckedCount(Lv2);
  EdSselmax->setText(QString::number(n));
  // The button for finishing exists in mode 1 and the one for printing in mode 2, and both appear
  // only once something is ticked.
  FinishBtn->setVisible(mode_ == 1 && n > 0);
  PrintBtn->setVisible(mode_ == 2 && n > 0);
}

int TKseShoEdF::RowFood(const QTreeWidgetItem* Item) {
  if (!Item) return -1;
  bool ok = false;
  const int food = Item->text(cId).toInt(&ok);
  // The range check matters because callers index foodIndex with the result; a null row, a text
  // that is no number or an index outside the list gives -1.
  return ok && food >= 0 && food < foodIndex().FoodIdxCount ? food : -1;
}

// Goes through the listed rows, ticked or not: ticked foods get 0 and the others a lowered count.
// Foods outside the chosen group are not listed and keep theirs.
void TKseShoEdF::OkiniiriDisup2Set() {
  WaitFm->Disp_Open("デ－タ整理中！", "");
  WaitFm->Disp_Range(0, Lv2->topLevelItemCount(), 1);
  for (int i = 0; i < Lv2->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = Lv2->topLevelItem(i);
    const int food = RowFood(it);
    if (food < 0) continue;
    // Starts from the count shown in the row, which this method does not rewrite. A row showing 12
    // gives 3, and gives 3 again if the work is finished a second time.
    const int count = PopularCountAfter(LooseToInt(sj::fromQ(it->text(cExtra1))), checked(it));
    // With a data module the count goes to the table and to memory; without one, to memory alone.
    if (hasDataModule())
      FoodUseCountWrite(dataModule().TblFd, food, count);
    else
      foodIndex().FoodIdx[static_cast<std::size_t>(food)].UseCount = count;
    WaitFm->Disp_Step("", "");
  }
  WaitFm->Disp_Close();
  filling_ = true;
  // Removes the ticked rows, whose foods were given a count of 0, without reading the list again;
  // CountsShow then corrects the numbers.
  ListViewDeleteChecked(Lv2);
  filling_ = false;
  CountsShow();
}

void TKseShoEdF::PrintBtnClick() {
  const int n = ListViewCheckedCount(Lv2);
  // Stops when nothing is ticked, or when the user declines after seeing the number of foods and
  // pages.
  if (n == 0 || !ShowYesNoBox(RankPrintQuestion(n))) return;
  PrnDocumentName("含有量の多い食品", Today());
  if (!PrnPrintDialog()) return;
  PrintRankList("含有量の多い食品", TrimBlanksW(EiyouItemName(ItemCbx->currentIndex() + 1)), Lv2, true);
}

void TKseShoEdF::SearchApply(const std::string& Text) {
  // Kept in filter_, so that a later change of item, order or maximum still ranks within the same
  // search.
  filter_ = TrimBlanksW(Text);
  FilterLb->setText(sj::toQ(filter_));
  // Clearing the filter does not enter the list of recent words.
  if (!filter_.empty()) {
    ListAddUnique(recent_, filter_, 1);
    ListTruncate(recent_, kWordsMax);
    const QSignalBlocker block(SearchCbx);
    SearchCbx->clear();
    for (const std::string& w : recent_) SearchCbx->addItem(sj::toQ(w));
    // Refilling the box changed its text, so the word just searched is put back.
    SearchCbx->setEditText(sj::toQ(filter_));
  }
  rebuild();
}

void TKseShoEdF::Lv2Choose(QTreeWidgetItem* Item) {
  const int food = RowFood(Item);
  if (mode_ != 3 || food < 0) return;
  // The text Present returns, the facility name and the index, such as "name,42". It must be set
  // before accept, which ends the form's exec.
  chosen_ = txt::format("%s,%d", sj::fromQ(Item->text(cName)).c_str(), food);
  accept();
}

bool TKseShoEdF::eventFilter(QObject* watched, QEvent* e) {
  if (watched != Lv2 || e->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, e);
  const int key = static_cast<QKeyEvent*>(e)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return QDialog::eventFilter(watched, e);
  // Enter in the list chooses (mode 3) or ticks the row and moves down.
  QTreeWidgetItem* it = Lv2->currentItem();
  if (mode_ == 3) {
    // The current row may be null here; Lv2Choose gets -1 from RowFood for it and does nothing.
    Lv2Choose(it);
  } else if (it) {
    // Changing the check state fires itemChanged, which updates the counter and the buttons.
    it->setCheckState(0, checked(it) ? Qt::Unchecked : Qt::Checked);
    // On the last row the cursor stays where it is.
    if (QTreeWidgetItem* below = Lv2->itemBelow(it)) Lv2->setCurrentItem(below);
  }
  // Enter is used up here and does not reach the list's own key handling.
  return true;
}

void TKseShoEdF::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;  // Enter never presses a button of the form
  QDialog::keyPressEvent(e);
}

void TKseShoEdF::closeEvent(QCloseEvent* e) { QDialog::closeEvent(e); }

// Accepting and rejecting both end here, so this is the one place that saves.
void TKseShoEdF::done(int r) {
  // Mode 1 does not load the ranking settings, so saving them there could overwrite the stored
  // ones with values the user never chose.
  if (mode_ == 2 || mode_ == 3) settingsWrite();
  place_->Save();
  QDialog::done(r);
}
