#include "evaluation/foods/KSeiBunMas.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/DM2.h"
#include "core/data/DM2Schema.h"
#include "core/data/Facility.h"
#include "core/data/FieldRanges.h"
#include "core/menus/KShokuShCal.h"
#include "core/seams/Screens.h"
#include "evaluation/foods/KseShoEd.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/DBCtrlsEx.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/controls/PCodeNewGui.h"
#include "foundation/data/PbasicTable.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/QtSjis.h"

namespace {

constexpr const char* kCode = "食品ｺ-ﾄﾞ";

// The header fields over the grid, and the fields of page "仕入.他" (the class
// combo comes after them).
constexpr const char* kHeadFields[] = {"食品ｺ-ﾄﾞ", "施設食品名", "食品名読み", "食品名", "出現回数"};
constexpr const char* kPurchaseFields[] = {"仕入先1", "仕入先2", "単価1", "単価2", "平均単価", "当期仕入先",
                                           "施設食品メモ"};
// The label a field shows where it is not its own name.
struct FieldLabel {
  const char* field;
  const char* label;
};
constexpr FieldLabel kLabels[] = {
    {"栄養計算Ｆ", "栄養計算に使用しない"},
    {"PRINTF", "(週間献立表厨房用A.B) 量を、印刷しない＝1 全て、印刷しない＝2"},
    {"施設食品メモ", "食品メモ"},
};

std::string labelOf(const char* field) {
  for (const FieldLabel& l : kLabels)
    if (std::string_view(l.field) == field) return l.label;
  return field;
}

db::Table* foodTable() { return hasDataModule() ? &dataModule().TblFd : nullptr; }
TDataSource* foodSource() { return hasDataModule() ? &dataModule().DSFd : nullptr; }

}  // namespace

// ---------------------------------------------------------------- copying a food

std::string FoodRecordCopy(int Mode, db::Table& FoodTable) {
  if (Mode < 0 || Mode > 2 || !FoodTable.active() || FoodTable.isEmpty()) return {};
  const std::string current = FoodTable.fieldByName(kCode).asString();
  const std::string code = TableNextCode(FoodTable, kCode, Mode);
  if (code.empty()) {
    // The search for a free code walked the table: back on the food to copy.
    TableLocate(FoodTable, kCode, current);
    ShowWarningBox("この範囲には空いている食品ｺ-ﾄﾞがないため、ｺﾋﾟ-できません。");
    return {};
  }
  // The search for the next code walked the table: back on the food to copy.
  if (!TableLocate(FoodTable, kCode, current)) return {};
  TableCopyRecord(FoodTable, Mode == 2 ? 2 : 0);
  FoodTable.fieldByName(kCode).setAsString(code);
  if (Mode == 2) FoodTable.fieldByName("食品群").setAsInteger(SpecialFoodGroup);
  TablePostFlush(FoodTable);
  TableLocate(FoodTable, kCode, code);
  return code;
}

void ShowSeiBunMas() {
  Dialogs::Request r;
  r.caption = "食品成分表ﾏｽﾀ-";
  KSeiBunMasForm.ask(r);
}

// ---------------------------------------------------------------- the bound edit

TDBFieldEdit::TDBFieldEdit(QWidget* parent, TDataSource* source, const std::string& field)
    : QLineEdit(parent), source_(source), field_(field) {
  setObjectName(sj::toQ(field));
  if (!source_) return;
  auto show = [this] { ShowField(); };
  connect(source_, &TDataSource::activeChanged, this, show);
  connect(source_, &TDataSource::dataSetChanged, this, show);
  connect(source_, &TDataSource::dataSetScrolled, this, show);
  connect(source_, &TDataSource::recordChanged, this, show);
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    db::Table* t = source_->dataSet();
    if (!t || !t->active() || !source_->edit()) return;
    writing_ = true;
    // A text the input rule refuses (letters in a number, a value out of its
    // range) waits in the box; the row keeps its value, and the post is
    // refused until the text is right.
    try {
      t->fieldByName(field_).setAsString(CheckFieldInput(*t, field_, sj::fromQ(text)));
      refused_ = false;
    } catch (...) {
      refused_ = true;
    }
    writing_ = false;
  });
  connect(source_, &TDataSource::updateData, this, [this] {
    if (!refused_) return;
    db::Table* t = source_->dataSet();
    if (!t) return;
    setFocus();
    selectAll();
    CheckFieldInput(*t, field_, sj::fromQ(text()));  // throws the refusal's words
    refused_ = false;
  });
  ShowField();
}

void TDBFieldEdit::ShowField() {
  if (writing_) return;
  db::Table* t = source_ ? source_->dataSet() : nullptr;
  // A refused text stays in the box while its row is being edited.
  const bool editing = t && (t->state() == db::TableState::Edit || t->state() == db::TableState::Insert);
  if (refused_ && editing) return;
  refused_ = false;
  const bool there = t && t->active() && !t->isEmpty();
  const QString text = there ? sj::toQ(t->fieldByName(field_).asString()) : QString();
  if (text != this->text()) {
    setText(text);
    setCursorPosition(0);  // a long name shows from its start, not its end
  }
  setEnabled(t && t->active());
}

// ---------------------------------------------------------------- the form

TKSeiBunMasF::TKSeiBunMasF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KSeiBunMasF"));
  setWindowTitle(sj::toQ("食品成分表ﾏｽﾀ-"));
  TDataSource* src = foodSource();

  DBGrid1 = new TDBGridEx(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  if (src) DBGrid1->SetDataSource(src);
  DBGrid1->SetColumns({"食品ｺ-ﾄﾞ", "施設食品名", "食品名"});
  DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* navBar = new QHBoxLayout;
  for (TNavigateBtn type : {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh}) {
    auto* b = new TDBNavButton(this);
    b->SetNavType(type);
    b->setFixedWidth(34);
    if (src) b->SetDataSource(src);
    Navigator.push_back(b);
    navBar->addWidget(b);
  }
  navBar->addStretch();

  PopupMenu1 = new QMenu(sj::toQ("ﾃﾞﾞ-ﾀｺﾋﾟ-"), this);
  const char* copyCaptions[] = {"現在位置の子として作成", "現在の食品群の最後に追加", "特殊食品の最後に追加"};
  for (int mode = 0; mode < 3; ++mode)
    PopupMenu1->addAction(sj::toQ(copyCaptions[mode]), this, [this, mode] { CopyMenuClick(mode); });
  connect(DBGrid1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

  // The head: codes and names, the groups, the use count.
  auto* head = new QGridLayout;
  int col = 0;
  for (const char* f : kHeadFields) {
    auto* e = new TDBFieldEdit(this, src, f);
    edits_.push_back(e);
    head->addWidget(new QLabel(sj::toQ(f), this), col / 3 * 2, col % 3);
    head->addWidget(e, col / 3 * 2 + 1, col % 3);
    ++col;
  }
  GroupCbx = new TDBValComboBox(this);
  GroupCbx->setObjectName(QStringLiteral("GroupCbx"));
  std::vector<std::string> groups, groupValues;
  for (int g = 1; g <= SpecialFoodGroup; ++g) {
    groups.push_back(FoodGroupItems[g - 1]);
    groupValues.push_back(std::to_string(g));
  }
  GroupCbx->SetItems(groups);
  GroupCbx->SetValues(groupValues);
  GroupSCbx = new TDBValComboBox(this);
  GroupSCbx->setObjectName(QStringLiteral("GroupSCbx"));
  GroupSCbx->SetItems({"", "有色野菜"});
  GroupSCbx->SetValues({"0", "1"});
  if (src) {
    GroupCbx->SetDataSource(src);
    GroupCbx->SetDataField("食品群");
    GroupSCbx->SetDataSource(src);
    GroupSCbx->SetDataField("食品群s");
  }
  head->addWidget(new QLabel(sj::toQ("食品群"), this), 2, 2);
  head->addWidget(GroupCbx, 3, 2);
  head->addWidget(new QLabel(sj::toQ("食品群s"), this), 4, 0);
  head->addWidget(GroupSCbx, 5, 0);

  // Page "栄養価": the waste rate, the values per 100 g and the two flags.
  PageControl1 = new QTabWidget(this);
  auto* values = new QWidget;
  auto* grid = new QGridLayout(values);
  std::vector<const char*> valueFields = {"廃棄率"};
  for (int i = kd::FdNutrientFirst; i < kd::FdNutrientFirst + kd::FdNutrientCount; ++i)
    valueFields.push_back(kd::FdFields[i].name);
  valueFields.push_back("栄養計算Ｆ");
  valueFields.push_back("PRINTF");
  // Three label and box pairs a row, each label right beside its box; a box
  // is as wide as the longest value a field holds ("-12345.678"), and the
  // two flags with their long labels take a row each at the end.
  constexpr int kPairsPerRow = 3;
  const std::size_t flags = 2;
  int n = 0;
  for (std::size_t i = 0; i < valueFields.size(); ++i) {
    const char* f = valueFields[i];
    auto* e = new TDBFieldEdit(values, src, f);
    const QMargins m = e->textMargins() + e->contentsMargins();
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-12345.678")) + m.left() + m.right() + 12);
    edits_.push_back(e);
    auto* label = new QLabel(sj::toQ(labelOf(f)), values);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(e);
    const bool flag = i + flags >= valueFields.size();
    const int r = flag ? (n + kPairsPerRow - 1) / kPairsPerRow + int(i + flags - valueFields.size()) : n / kPairsPerRow;
    const int c = flag ? 0 : (n % kPairsPerRow) * 2;
    if (flag) {
      grid->addWidget(label, r, c, 1, kPairsPerRow * 2 - 1);
      grid->addWidget(e, r, kPairsPerRow * 2 - 1);
    } else {
      grid->addWidget(label, r, c);
      grid->addWidget(e, r, c + 1);
      ++n;
    }
  }
  grid->setColumnStretch(kPairsPerRow * 2, 1);
  auto* scroll = new QScrollArea;
  scroll->setWidget(values);
  scroll->setWidgetResizable(true);
  PageControl1->addTab(scroll, sj::toQ("栄養価"));

  // Page "仕入.他": the purchase data and the facility's class of the food.
  auto* purchase = new QWidget;
  auto* pgrid = new QGridLayout(purchase);
  n = 0;
  for (const char* f : kPurchaseFields) {
    auto* e = new TDBFieldEdit(purchase, src, f);
    edits_.push_back(e);
    pgrid->addWidget(new QLabel(sj::toQ(labelOf(f)), purchase), n, 0);
    pgrid->addWidget(e, n, 1);
    ++n;
  }
  ClassCbx = new TDBValComboBox(purchase);
  ClassCbx->setObjectName(QStringLiteral("ClassCbx"));
  if (src) {
    ClassCbx->SetDataSource(src);
    ClassCbx->SetDataField("施設食品分類");
  }
  pgrid->addWidget(new QLabel(sj::toQ("食品Gp"), purchase), n, 0);
  pgrid->addWidget(ClassCbx, n, 1);
  pgrid->setRowStretch(n + 1, 1);
  PageControl1->addTab(purchase, sj::toQ("仕入.他"));

  // The tool bar.
  ScPrintBtn = NamedButton(this, "ScPrintBtn", "画面印刷");
  HelpBtn = NamedButton(this, "HelpBtn", "ﾍﾙﾌﾟ");
  RetBtn = NamedButton(this, "RetBtn", "戻る");
  DataBtn = NamedButton(this, "DataBtn", "Data管理");
  SearchBtn = NamedButton(this, "SearchBtn", "食品検索");
  PopularBtn = NamedButton(this, "PopularBtn", "表示食品の編集", "検索画面　お気に入り2で表示しない");
  RankBtn = NamedButton(this, "RankBtn", "含有量降順リスト", "栄養素別に含有量の多い食品のリストを作成");
  DataMenu = new QMenu(this);
  // The administrator's tools are not offered: their group stays disabled.
  QMenu* admin = DataMenu->addMenu(sj::toQ("管理者用"));
  for (const char* c : {"ﾃﾞ-ﾀ．一括変換", "ﾃﾞ-ﾀ．コピ－", "読み仮名Save", "読み仮名Load"}) admin->addAction(sj::toQ(c));
  admin->setEnabled(false);
  DataMenu->addAction(sj::toQ("中　止"));
  auto* tools = new QHBoxLayout;
  for (QPushButton* b : {ScPrintBtn, HelpBtn, DataBtn, SearchBtn, PopularBtn, RankBtn}) tools->addWidget(b);
  tools->addStretch();
  tools->addWidget(RetBtn);

  auto* left = new QVBoxLayout;
  left->addLayout(navBar);
  left->addWidget(DBGrid1, 1);
  auto* right = new QVBoxLayout;
  right->addLayout(head);
  right->addWidget(PageControl1, 1);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 2);
  body->addLayout(right, 3);
  auto* box = new QVBoxLayout(this);
  box->addLayout(tools);
  box->addLayout(body, 1);
  resize(1100, 680);

  connect(ScPrintBtn, &QPushButton::clicked, this, [this] { PrnFormPrint(this); });
  connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpKey("食品マスタ－"); });
  connect(RetBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(DataBtn, &QPushButton::clicked, this, &TKSeiBunMasF::DataBtnClick);
  connect(SearchBtn, &QPushButton::clicked, this, &TKSeiBunMasF::SearchBtnClick);
  connect(PopularBtn, &QPushButton::clicked, this, &TKSeiBunMasF::PopularBtnClick);
  connect(RankBtn, &QPushButton::clicked, this, &TKSeiBunMasF::RankBtnClick);
}

Dialogs::Answer TKSeiBunMasF::Present(const Dialogs::Request&) {
  Dialogs::Answer a;
  if (hasDataModule() && !dataModule().TblFd.active()) dataModule().TblFd.open();
  TKSeiBunMasF f(DialogOwner());
  f.exec();
  // Leaving the master posts what is being edited, as a move of the row would.
  // いいえ to a question the post asks cancels the edit without a word; a
  // refused value is told, and its edit cancelled, so that nothing stays
  // pending once the master is closed.
  if (db::Table* t = foodTable(); t && t->active() && t->state() != db::TableState::Browse) {
    try {
      TablePostFlush(*t);
    } catch (const std::exception& e) {
      ShowDbErrorBox(e);
      if (t->state() != db::TableState::Browse) t->cancel();
    }
  }
  a.code = Dialogs::Ok;
  return a;
}

TDBFieldEdit* TKSeiBunMasF::EditOf(const std::string& Field) const {
  for (TDBFieldEdit* e : edits_)
    if (e->DataField() == Field) return e;
  return nullptr;
}

void TKSeiBunMasF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

void TKSeiBunMasF::FormActivate() {
  CursorToControl(RetBtn, 1);
  CodeListToValCombo(ClassCbx, facility().FacilityClassNames);
}

void TKSeiBunMasF::CopyMenuClick(int Mode) {
  db::Table* t = foodTable();
  if (!t) return;
  if (FoodRecordCopy(Mode, *t).empty()) return;
  if (TDBFieldEdit* name = EditOf("施設食品名")) name->setFocus();
}

void TKSeiBunMasF::SearchBtnClick() {
  std::vector<TZaiLineRec> picked;
  if (!screens::pickFoods(0, std::string(), -1, TEiyouSelRec{}, picked) || picked.empty()) return;
  if (db::Table* t = foodTable(); t && t->active()) TableLocate(*t, kCode, picked.front().Code.str());
}

void TKSeiBunMasF::PopularBtnClick() { ShowPopularFoodsEdit(); }

void TKSeiBunMasF::RankBtnClick() {
  std::string result;
  ShowFoodRanking(2, result);
}

void TKSeiBunMasF::DataBtnClick() { DataMenu->popup(DataBtn->mapToGlobal(QPoint(DataBtn->width(), 0))); }

void TKSeiBunMasF::keyPressEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) {
    QDialog::keyPressEvent(e);
    return;
  }
  // Enter moves on; from "食品群s" to the first field of the page shown.
  if (focusWidget() == GroupSCbx) {
    TDBFieldEdit* next = EditOf(PageControl1->currentIndex() == 0 ? "廃棄率" : "仕入先1");
    if (next) {
      PageControl1->setCurrentIndex(PageControl1->currentIndex());
      next->setFocus();
    }
  } else {
    focusNextChild();
  }
}
