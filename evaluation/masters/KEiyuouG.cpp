/*
 * Runs a modal dialog that edits one requirement record together with its nutrient and food-group
 * grids. ShowShoyouryouSet works on copies, Present fills the boxes and grids from them, and only
 * an accepted dialog writes back. A method button first checks the boxes, then reads the
 * corrections into Hosei, and then runs the calculation of the open page: one person, or the
 * average of the group rows. Both calculations leave their result in Req and show it in the grids.
 * The cells can still be edited by hand afterwards, so OK hands back the cells and not Req.
 */
#include "evaluation/masters/KEiyuouG.h"

#include "core/data/DM2.h"
#include "core/data/DM2Fields.h"
#include "core/data/DM2Schema.h"
#include "core/data/FieldRanges.h"
#include "evaluation/masters/Eiyoudisp.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/grid/StringGrid.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/PMoji.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "platform/Text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <span>

namespace {

// The position in the list is the code stored in the record, 0 being not chosen. The codes have
// meaning for the calculation: 3 and 4 bring in the additions for pregnancy and lactation, so the
// order must not change.
constexpr const char* kSexItems[] = {"", "男性", "女性", "妊婦", "授乳婦"};
// As with the sex list, the combo index is the stored code. It goes into the age code and selects
// the activity factor of method 2.
constexpr const char* kActivityItems[] = {"", "Ⅰ（低い）", "ⅱ（やや低い）", "ⅲ（適度）", "Ⅳ（高い）"};
constexpr const char* kDiseases[] = {"肥満", "高血糖", "高血圧", "高ｺﾚｽﾃﾛ-ﾙ", "ｴﾈﾙｷﾞ-.蛋白質欠乏"};
// In the order of TSg5Col, since the constructor writes title c into column c.
constexpr const char* kSg5Titles[] = {"No", "年齢", "性", "活動", "身長", "体重"};
// Text for display only; ShoyouEiyouCalc holds the real formulas, so a change there has to be
// repeated here. With 1800 kcal, a fat share of 30 and a carbohydrate share of 50 they give
// 1800*0.3/9 = 60 g fat, 1800*0.5/4 = 225 g carbohydrate and 10*1800/1000 = 18 g fibre.
constexpr const char* kNotes[] = {
    "　*ｴﾈﾙｷﾞ-及び蛋白質の所要量は、算定方式により変わります。",
    "　*脂質   =(ｴﾈﾙｷﾞ-*(脂肪EG比/100.0)/9.0)",
    "  *糖質   =ｴﾈﾙｷﾞ-*(糖質ｴﾈﾙｷﾞ-比/100.0)/4.0)",
    "　*繊維質=10*ｴﾈﾙｷﾞ-/1000",
    "　*他の栄養素は、第６次改定の日本人の栄養所要量参照します。",
    "  身長､体重､病態を考慮した、所要量を策定する時,注意が必要です。",
    "  又水分、塩分の摂取量にも､御注意下さい。",
};
constexpr const char* kComment1[] = {
    "所要量の算定",
    "　ｴﾈﾙｷﾞ-及び蛋白質を、第６次改定の日本人の栄養所要量（1）より、",
    "　  [ 年齢、性別、活動強度 ]をﾊﾟﾗﾒ-ﾀに、そのまま参照します。",
};
// The calculation also cuts the energy down to a full hundred, before any pregnancy or lactation
// addition. For 60 kg, a basal value of 24.0 and a factor of 1.5 the product is 2160 kcal, which
// becomes 2100; the protein is 60*1.01 = 60.6, rounded to 61.
constexpr const char* kComment2[] = {
    "体重による所要量の算定",
    " *ｴﾈﾙｷﾞ=体重*基礎代謝基準値*活動強度 【1.3 ,1.5 ,1.7 ,1.9 】",
    "*蛋白質=(1.01*体重)",
    "体重は､現体重を使用します。肥満度が0度以上の方で",
    "　減量のため標準体重を使用する場合,標準体重ﾁｪｯｸを、ﾏ-ｸして下さい。",
    "　　 過度な減量は、体に負担がかかります。目標体重を決めて挑戦してください。",
};
constexpr const char* kGroupHelp[] = {
    "ｸﾞﾙ-ﾌﾟの各ﾃﾞ-ﾀを設定し、 所要量算定ﾎﾞﾀﾝを押します。",
    "１=男　 ２=女　   ３=妊婦 ４=授乳婦",
    "１=低い ２=やや低い ３=適度 ４=高い",
};
constexpr const char* kPersonHelp[] = {
    "年齢、性別、活動強度、身長、体重を設定し、",
    "所要量算定ﾎﾞﾀﾝを押します。",
};
constexpr const char* kSg5SexHint = "１=男　 ２=女　   ３=妊婦 ４=授乳婦";
constexpr const char* kSg5ActivityHint = "１=低い ２=やや低い ３=適度 ４=高い";
constexpr const char* kSg5OtherHint = "空の欄の有るNoは、計算の対象外です。";
// Indexed by the obesity degree; the leading comma keeps the place of degree 0, which has no text.
constexpr const char* kHimanDoTexts = ",1度,2度,3度,4度";
constexpr const char* kGroupFile = "Shoyou.txt";

QLineEdit* edit(QWidget* parent, const char* name, const char* text = "") {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setText(sj::toQ(text));
  return e;
}

QLabel* label(QWidget* parent, const char* text) { return new QLabel(sj::toQ(text), parent); }

// Clears first because the method comment list is refilled each time the method changes; fillCombo
// only appends and is meant for a new combo box.
void fillList(QListWidget* list, std::span<const char* const> lines) {
  list->clear();
  for (const char* l : lines) list->addItem(sj::toQ(l));
}

void fillCombo(QComboBox* c, std::span<const char* const> items) {
  for (const char* i : items) c->addItem(sj::toQ(i));
}

// Every box of the dialog holds a number: what a Japanese keyboard types in
// full-width mode ("６０", "５２．５") is read as its half-width form.
std::string boxText(const QLineEdit* e) { return ToHalfWidth(sj::fromQ(e->text())); }

// A number of the record as a box shows it; the single-precision values are
// shown with the digits they hold (53.3, not 53.2999992).
std::string numberText(double v) {
  // Zero stands for no entry, so a record without a height or weight opens with empty boxes
  // instead of "0".
  if (v == 0) return {};
  return txt::format("%.7g", v);
}

// Sets both roles because frames paint their background with Window and list widgets with Base.
// Without autoFillBackground a plain child widget would not paint the colour at all.
void setBackground(QWidget* w, TColor c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, ColorToQ(c));
  p.setColor(QPalette::Base, ColorToQ(c));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

TKEiyuouGF::TKEiyuouGF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KEiyuouGF"));
  setWindowTitle(QStringLiteral(u"所要量の設定"));
  // Without a data module the dialog still opens and edits the record; calcReady then stops both
  // calculations before they touch the database.
  Db = hasDataModule() ? &dataModule().KD1 : nullptr;
  auto* main = new QVBoxLayout(this);

  // The tool panel and the two method panels.
  auto* tool = new QHBoxLayout;
  main->addLayout(tool);
  PrintBtn = NamedButton(this, "PrintBtn", "印刷");
  HelpBtn = NamedButton(this, "HelpBtn", "Help");
  KNameLb = new QLabel(this);
  KNameLb->setObjectName(QStringLiteral("KNameLb"));
  OkBtn = NamedButton(this, "OkBtn", "OK");
  RetBtn = NamedButton(this, "RetBtn", "戻る");
  SetP1 = new QFrame(this);
  SetP1->setObjectName(QStringLiteral("SetP1"));
  auto* p1 = new QHBoxLayout(SetP1);
  SetBtn1 = NamedButton(SetP1, "SetBtn1", "所要量の算定", "日本人の栄養所要量（1）より所要量の算定");
  p1->addWidget(SetBtn1);
  SetP2 = new QFrame(this);
  SetP2->setObjectName(QStringLiteral("SetP2"));
  auto* p2 = new QHBoxLayout(SetP2);
  SetBtn2 = NamedButton(SetP2, "SetBtn2", "体重による所要量の算定", "体重によるｴﾈﾙｷﾞ-所要量の算定");
  StdWeightCk = new QCheckBox(QStringLiteral(u"標準体重"), SetP2);
  StdWeightCk->setToolTip(QStringLiteral(u"減量のため標準体重を使用する"));
  p2->addWidget(SetBtn2);
  p2->addWidget(StdWeightCk);
  setBackground(SetP1, MethodColors[1]);
  setBackground(SetP2, MethodColors[2]);
  for (QWidget* w : std::initializer_list<QWidget*>{PrintBtn, HelpBtn, KNameLb, SetP1, SetP2}) tool->addWidget(w);
  tool->addStretch();
  tool->addWidget(OkBtn);
  tool->addWidget(RetBtn);

  auto* body = new QHBoxLayout;
  main->addLayout(body);
  auto* left = new QVBoxLayout;
  body->addLayout(left);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  left->addWidget(PageControl1);

  // Page "個人".
  auto* person = new QWidget;
  auto* pg = new QGridLayout(person);
  MeTosi = edit(person, "MeTosi");
  CBoxSex = new QComboBox(person);
  CBoxSex->setObjectName(QStringLiteral("CBoxSex"));
  fillCombo(CBoxSex, kSexItems);
  CBoxKd = new QComboBox(person);
  CBoxKd->setObjectName(QStringLiteral("CBoxKd"));
  fillCombo(CBoxKd, kActivityItems);
  MeHeit = edit(person, "MeHeit");
  MeWeit = edit(person, "MeWeit");
  MokuhyouWaitEd = edit(person, "MokuhyouWaitEd");
  MokuhyouWaitEd->setToolTip(
      sj::toQ("肥満で減量を行う時、目標体重を設定し、体重による所要量の算定ボタンを押して下さい。"));
  StdWeightLb = new QLabel(person);
  StdWeightLb->setObjectName(QStringLiteral("StdWeightLb"));
  BmiLb = new QLabel(person);
  BmiLb->setObjectName(QStringLiteral("BmiLb"));
  HimanLb = new QLabel(person);
  HimanLb->setObjectName(QStringLiteral("HimanLb"));
  int r = 0;
  // Adds a caption and its widget on the next line of the page. The caption must be placed first,
  // as the second call advances r.
  auto row = [&](const char* caption, QWidget* w) {
    pg->addWidget(label(person, caption), r, 0);
    pg->addWidget(w, r++, 1);
  };
  row("年齢", MeTosi);
  row("性別", CBoxSex);
  row("活動強度", CBoxKd);
  row("身長", MeHeit);
  row("体重", MeWeit);
  row("目標体重", MokuhyouWaitEd);
  row("標準体重", StdWeightLb);
  row("BMI", BmiLb);
  row("肥満度", HimanLb);
  // These three labels share one line, so only the last one advances r.
  pg->addWidget(label(person, "BMI    1度 25..29　"), r, 0);
  pg->addWidget(label(person, "2度 30..34　"), r, 1);
  pg->addWidget(label(person, "3度 35..39　"), r++, 2);
  pg->addWidget(label(person, "体重欄が空なら、基準値を使用"), r++, 0, 1, 3);
  ByoutaiCBox = new QComboBox(person);
  ByoutaiCBox->setEnabled(false);
  row("病態", ByoutaiCBox);
  ByoutaiCkList = new QListWidget(person);
  for (const char* d : kDiseases) {
    auto* item = new QListWidgetItem(sj::toQ(d), ByoutaiCkList);
    item->setCheckState(Qt::Unchecked);
  }
  ByoutaiCkList->setEnabled(false);
  ByoutaiCkList->setMaximumHeight(90);
  pg->addWidget(ByoutaiCkList, r++, 0, 1, 3);
  HelpList1 = new QListWidget(person);
  fillList(HelpList1, kPersonHelp);
  HelpList1->setMaximumHeight(48);
  pg->addWidget(HelpList1, r++, 0, 1, 3);
  // The page was created without a parent; addTab makes the tab widget its owner, and with it the
  // owner of the boxes on it.
  PageControl1->addTab(person, QStringLiteral(u"個人"));

  // Page "ｸﾞﾙ-ﾌﾟ".
  auto* group = new QWidget;
  auto* gv = new QVBoxLayout(group);
  auto* gtool = new QHBoxLayout;
  gv->addLayout(gtool);
  LoadBtn = NamedButton(group, "LoadBtn", "読込", "表を、読み込みます。");
  SaveBtn = NamedButton(group, "SaveBtn", "SAVE", "表をSAVEします。");
  AddRowsBtn = NamedButton(group, "AddRowsBtn", "行PLS", "現在の枠に行を30行PLSします。");
  Sg5PrintBtn = NamedButton(group, "Sg5PrintBtn", "印刷");
  Sg5PrintBtn->setEnabled(false);
  for (QPushButton* b : {LoadBtn, SaveBtn, AddRowsBtn, Sg5PrintBtn}) gtool->addWidget(b);
  gtool->addStretch();
  SG5 = new TStringGrid(group);
  SG5->setObjectName(QStringLiteral("SG5"));
  SG5->SetColCount(6);
  SG5->SetRowCount(30);
  SG5->SetFixedCols(1);
  SG5->SetFixedRows(1);
  SG5->SetDefaultRowHeight(18);
  SG5->SetOptions(kDefaultGridOptions | goEditing);
  for (int c = 0; c < 6; ++c) {
    SG5->SetCells(c, 0, kSg5Titles[c]);
    SG5->SetColWidths(c, c == 0 ? 32 : 44);
  }
  gv->addWidget(SG5);
  Sg5HintLb = new QLabel(sj::toQ(kSg5OtherHint), group);
  gv->addWidget(Sg5HintLb);
  HelpList2 = new QListWidget(group);
  fillList(HelpList2, kGroupHelp);
  HelpList2->setMaximumHeight(60);
  gv->addWidget(HelpList2);
  PageControl1->addTab(group, sj::toQ("ｸﾞﾙ-ﾌﾟ"));

  // The shares, cost, total and corrections.
  auto* shares = new QGridLayout;
  left->addLayout(shares);
  MEHd0 = edit(this, "MEHd0", "9");
  MEHd0->setToolTip(sj::toQ("１日に必要な所要量を１０とした時、朝昼夕で、何割取るか"));
  MeHd1 = edit(this, "MeHd1", "2");
  MeHd2 = edit(this, "MeHd2", "3");
  MeHd3 = edit(this, "MeHd3", "3");
  shares->addWidget(label(this, "所要量配分比"), 0, 0);
  int c = 1;
  for (auto [cap, e] : {std::pair{"一日", MEHd0}, {"朝", MeHd1}, {"昼", MeHd2}, {"夕", MeHd3}}) {
    shares->addWidget(label(this, cap), 0, c);
    shares->addWidget(e, 1, c++);
  }
  MeSh_K = edit(this, "MeSh_K");
  MeSh_G = edit(this, "MeSh_G");
  shares->addWidget(label(this, "材料費"), 2, 0);
  shares->addWidget(MeSh_K, 2, 1, 1, 2);
  shares->addWidget(label(this, "食品総量"), 2, 3);
  shares->addWidget(MeSh_G, 2, 4);
  LabeledEdit7 = edit(this, "LabeledEdit7", "30");
  LabeledEdit8 = edit(this, "LabeledEdit8", "50");
  LabeledEdit9 = edit(this, "LabeledEdit9", "50");
  LabeledEdit9->setToolTip(sj::toQ("魚介.肉に占める魚介類の、割合"));
  LabeledEdit10 = edit(this, "LabeledEdit10", "50");
  LabeledEdit10->setToolTip(sj::toQ("野菜類に占める有色野菜類の割合"));
  // The column counter starts again for the row of corrections, here at 0 because this row has no
  // leading caption.
  c = 0;
  for (auto [cap, e] : {std::pair{"脂肪ｴﾈﾙｷﾞ-比", LabeledEdit7}, {"糖質ｴﾈﾙｷﾞ-比", LabeledEdit8},
                        {"魚介類比", LabeledEdit9}, {"有色野菜類比", LabeledEdit10}}) {
    shares->addWidget(label(this, cap), 3, c);
    shares->addWidget(e, 4, c++);
  }

  // Right: the grids, the notice, the notes and the method comment.
  auto* right = new QVBoxLayout;
  body->addLayout(right);
  EdFm = new TEiyoudispFm(this);
  right->addWidget(EdFm);
  auto* notice = label(this, "表示されているﾃﾞ-ﾀは、あくまでも目安であり,栄養士、又は医師のﾁｪｯｸが必要です。");
  notice->setWordWrap(true);
  right->addWidget(notice);
  NoteList = new QListWidget(this);
  fillList(NoteList, kNotes);
  NoteList->setMaximumHeight(110);
  right->addWidget(NoteList);
  ComeLb1 = new QListWidget(this);
  ComeLb1->setObjectName(QStringLiteral("ComeLb1"));
  ComeLb1->setMaximumHeight(110);
  right->addWidget(ComeLb1);
  StatusLb = label(this, " １日に必要な所要量を、設定します。");
  main->addWidget(StatusLb);

  // OK does not accept directly: OkBtnClick checks the input first, while 戻る rejects at once and
  // skips the checks.
  connect(OkBtn, &QPushButton::clicked, this, &TKEiyuouGF::OkBtnClick);
  connect(RetBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(PrintBtn, &QPushButton::clicked, this, [this] { PrnFormPrint(this); });
  connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpKey("所要量の設定"); });
  connect(SetBtn1, &QPushButton::clicked, this, [this] { EiyouSetCall(MethodTable); });
  connect(SetBtn2, &QPushButton::clicked, this, [this] { EiyouSetCall(MethodWeight); });
  // Keeps the standard weight, BMI and degree labels in step while the user types. The labels have
  // to exist by now, because a setText from the program that changes a box fires this as well.
  for (QLineEdit* e : {MeHeit, MeWeit, MokuhyouWaitEd})
    connect(e, &QLineEdit::textChanged, this, [this] { HimandoCheck_Call(); });
  connect(LoadBtn, &QPushButton::clicked, this, [this] {
    GridLoadTextFile(SG5, kGroupFile);
    GridNumberRows(SG5);
  });
  connect(SaveBtn, &QPushButton::clicked, this, [this] { GridSaveTextFile(SG5, kGroupFile); });
  // Adds 30 rows below the existing ones and keeps what is typed; the rows are numbered again so
  // that the new ones get their No.
  connect(AddRowsBtn, &QPushButton::clicked, this, [this] {
    SG5->SetRowCount(SG5->RowCount() + 30);
    GridNumberRows(SG5);
  });
  SG5->OnSelectCell = [this](TStringGrid*, int col, int, bool&) { sg5CellShown(col); };
  SG5->OnKeyDown = [](TStringGrid* g, int& key, Qt::KeyboardModifiers) { GridEnterKey(g, key, 0, 0); };
  // Lets eventFilter see the mouse entering the two method panels.
  SetP1->installEventFilter(this);
  SetP2->installEventFilter(this);

  // Activation: the person's page, the grid numbered, method 1's comment.
  PageControl1->setCurrentIndex(0);
  GridNumberRows(SG5);
  ComeLbSet(MethodTable);
  HimandoCheck_Call();
}

// Moving the mouse over a method panel shows that method's comment without calculating anything.
// The event is passed on to QDialog, so the panels keep their normal behaviour.
bool TKEiyuouGF::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Enter) {
    if (o == SetP1) ComeLbSet(MethodTable);
    else if (o == SetP2) ComeLbSet(MethodWeight);
  }
  return QDialog::eventFilter(o, e);
}

void TKEiyuouGF::sg5CellShown(int col) {
  const char* hint = col == sgSex ? kSg5SexHint : col == sgActivity ? kSg5ActivityHint : kSg5OtherHint;
  Sg5HintLb->setText(sj::toQ(hint));
}

// Loads the boxes only. The requirement is not part of this record, so Present sets Req and the
// grids separately.
void TKEiyuouGF::FmInit(const TShoyouryuM& R) {
  Rec = R;
  KNameLb->setText(sj::toQ(R.Name));
  MeTosi->setText(sj::toQ(numberText(R.Age)));
  // A code outside the list falls back to the blank entry: with five entries, a stored 5 or -1
  // selects index 0.
  CBoxSex->setCurrentIndex(R.Sex >= 0 && R.Sex < CBoxSex->count() ? R.Sex : 0);
  CBoxKd->setCurrentIndex(R.Activity >= 0 && R.Activity < CBoxKd->count() ? R.Activity : 0);
  MeHeit->setText(sj::toQ(numberText(R.Height)));
  MeWeit->setText(sj::toQ(numberText(R.Weight)));
  // A target weight applies to one session only; it is neither taken from the record here nor
  // written back by RecordRead.
  MokuhyouWaitEd->clear();
  // A record without shares keeps the boxes' own (9: 2, 3, 3).
  if (R.Day || R.Asa || R.Hiru || R.Yuu) {
    MEHd0->setText(QString::number(R.Day));
    MeHd1->setText(QString::number(R.Asa));
    MeHd2->setText(QString::number(R.Hiru));
    MeHd3->setText(QString::number(R.Yuu));
  }
  MeSh_K->setText(sj::toQ(numberText(R.MaterialCost)));
  MeSh_G->setText(sj::toQ(numberText(R.FoodTotal)));
  // Called once more because setText sends no textChanged when the text is the same as before.
  HimandoCheck_Call();
}

// For example 52.25 becomes 522.5, rounds to 523 and returns 52.3.
double OneDecimal(double v) { return std::round(v * 10.0) / 10.0; }

// Overwrites only the fields that have a box, plus the age code; the others, such as Name, keep
// what the caller's record held. It reads the boxes and not Rec, so edits made after the last
// calculation are included.
void TKEiyuouGF::RecordRead(TShoyouryuM& R) const {
  R.Age = static_cast<float>(LooseToInt(boxText(MeTosi)));
  // Height and weight keep their one decimal; the age is in whole years.
  R.Height = static_cast<float>(OneDecimal(LooseToFloat(boxText(MeHeit))));
  R.Weight = static_cast<float>(OneDecimal(LooseToFloat(boxText(MeWeit))));
  R.Sex = CBoxSex->currentIndex();
  R.Activity = CBoxKd->currentIndex();
  // Built from the three values just read, so it has to follow them. A stale code would make the
  // record point at the reference row of another age, sex or activity.
  R.AgeCode = MakeAgeCode(R.Sex, R.Activity, R.Age);
  // The shares are narrowed to 16 bits. On the OK path BoxesTaken has already put these boxes
  // through the input rule of their fields.
  R.Day = static_cast<std::int16_t>(LooseToInt(boxText(MEHd0)));
  R.Asa = static_cast<std::int16_t>(LooseToInt(boxText(MeHd1)));
  R.Hiru = static_cast<std::int16_t>(LooseToInt(boxText(MeHd2)));
  R.Yuu = static_cast<std::int16_t>(LooseToInt(boxText(MeHd3)));
  // A currency amount: four decimals.
  R.MaterialCost = std::nearbyint(LooseToFloat(boxText(MeSh_K)) * 10000.0) / 10000.0;
  R.FoodTotal = static_cast<float>(LooseToFloat(boxText(MeSh_G)));
}

void TKEiyuouGF::HimandoCheck_Call() {
  const TBodyIndex bi = CalcBodyIndex(LooseToFloat(boxText(MeWeit)), LooseToFloat(boxText(MeHeit)));
  StdWeightLb->setText(sj::toQ(FixedText(4, 1, bi.StdWeight) + "Kg"));
  BmiLb->setText(sj::toQ(FixedText(4, 1, bi.Bmi)));
  const std::vector<std::string_view> degrees = txt::split(kHimanDoTexts, ',');
  // The degree is clamped to 0..4 before it becomes an unsigned index, since a negative value
  // would turn into a huge one. Degree 2 shows "2度".
  const std::size_t d = static_cast<std::size_t>(std::clamp(bi.HimanDo, 0, 4));
  HimanLb->setText(sj::toQ(d < degrees.size() ? degrees[d] : std::string_view()));
}

// Any method other than MethodWeight is treated as the table method, for the text as well as the
// colour.
void TKEiyuouGF::ComeLbSet(int Method) {
  if (Method == MethodWeight) fillList(ComeLb1, kComment2);
  else fillList(ComeLb1, kComment1);
  setBackground(ComeLb1, MethodColors[Method == MethodWeight ? 2 : 1]);
}

// The order of the boxes is the order of the Hosei entries, so the two must be changed together.
// The fat share is only a fallback: ShoyouEiyouCalc uses the ratio of the loaded reference row
// when that is above 0.
void TKEiyuouGF::SryuMPalSet() {
  const QLineEdit* boxes[4] = {LabeledEdit7, LabeledEdit8, LabeledEdit9, LabeledEdit10};
  for (std::size_t i = 0; i < 4; ++i) Hosei[i] = static_cast<float>(LooseToFloat(boxText(boxes[i])));
}

bool TKEiyuouGF::calcReady() { return Db != nullptr; }

// Calculates for the person on the first page: takes the boxes into Rec, settles which body weight
// counts, then merges the answers into Req and shows them.
void TKEiyuouGF::ShoyouryouCal0(int Method) {
  Rec.Age = static_cast<float>(LooseToFloat(boxText(MeTosi)));
  Rec.Sex = CBoxSex->currentIndex();
  Rec.Activity = CBoxKd->currentIndex();
  Rec.AgeCode = MakeAgeCode(Rec.Sex, Rec.Activity, Rec.Age);
  Rec.Height = static_cast<float>(LooseToFloat(boxText(MeHeit)));
  Rec.Weight = static_cast<float>(LooseToFloat(boxText(MeWeit)));
  Rec.TargetWeight = static_cast<float>(LooseToFloat(boxText(MokuhyouWaitEd)));
  // Read before the check box may be cleared below. That does not change the result, because
  // requirementWeight prefers a target weight above 1 to the standard weight.
  const bool useStd = StdWeightCk->isChecked() && Method == MethodWeight;
  // A target weight counts only for method 2 and only above 1. In every other case the box is
  // emptied and the field set to 0, so that the box never shows a weight the calculation did not
  // use.
  if (Method == MethodWeight && Rec.TargetWeight > 1) {
    ShowInfoBox("目標体重で算定します。");
    StdWeightCk->setChecked(false);
  } else {
    MokuhyouWaitEd->clear();
    Rec.TargetWeight = 0;
  }
  if (!calcReady()) return;
  // A value the reference table does not hold is no value: its cell stays as
  // it stood, and the user hears which.
  EdFm->EiyouGridSet(GridToValues, Req);
  const TRequirementAnswer itemsAnswer = ShoyouEiyouCalc(*Db, Rec, useStd, Method, Hosei);
  const TRequirementAnswer groupsAnswer = ShoyouShgCalc(*Db, Rec);
  const std::vector<int>& items = itemsAnswer.MissingItems;
  const std::vector<int>& groups = groupsAnswer.MissingGroups;
  // Req was just refreshed from the cells, so this copy includes values typed by hand. Items the
  // table lacks are put back from it: if the energy has no source, items 1, 5, 6 and 7 are
  // reported missing and keep their old values instead of showing results worked out from 0.
  const TRequirement before = Req;
  Req.Eiyou = itemsAnswer.Value.Eiyou;
  Req.Shg = groupsAnswer.Value.Shg;
  for (int i : items) Req.Eiyou[static_cast<std::size_t>(i)] = before.Eiyou[static_cast<std::size_t>(i)];
  for (int k : groups) Req.Shg[static_cast<std::size_t>(k)] = before.Shg[static_cast<std::size_t>(k)];
  EdFm->EiyouGridSet(GridFromValues, Req);
  if (!items.empty() || !groups.empty()) ShowInfoBox(leftItemsText(items, groups));
}

// Takes the names from the first column of the grids. GridOfItem finds the grid and row of a
// nutrient and returns null outside 1..32, which is skipped; food group k is simply row k. Items
// {1} and groups {2} give "ｴﾈﾙｷﾞ-、肉類".
std::string TKEiyuouGF::leftItemsText(const std::vector<int>& Items, const std::vector<int>& Groups) const {
  std::string names;
  auto add = [&](const std::string& name) {
    if (!names.empty()) names += "、";
    names += TrimBlanksW(name);
  };
  for (int i : Items) {
    int row = 0;
    if (TStringGrid* g = EdFm->GridOfItem(i, row)) add(g->Cells(0, row));
  }
  for (int k : Groups) add(EdFm->SgShg->Cells(0, k));
  return "基準の表に値のない次の項目は、元の値のままです。\n" + names;
}

// Element 0 is grid row 1, as row 0 holds the titles. Blank rows are passed on too; GroupLastRow
// and ShoyouGroupCalc decide which ones count.
std::vector<TGroupPerson> TKEiyuouGF::GroupRows() const {
  std::vector<TGroupPerson> rows;
  for (int r = 1; r < SG5->RowCount(); ++r)
    rows.push_back({SG5->Cells(sgAge, r), SG5->Cells(sgSex, r), SG5->Cells(sgActivity, r), SG5->Cells(sgHeight, r),
                    SG5->Cells(sgWeight, r)});
  return rows;
}

// Averages the group into Req and leaves Rec alone. Unlike the one-person page it does not read
// the cells first, so the average replaces all values, including those typed by hand.
void TKEiyuouGF::ShoyouryouCal1(int Method) {
  // The sex cells are trimmed on the way.
  for (int r = 1; r < SG5->RowCount(); ++r) SG5->SetCells(sgSex, r, TrimBlanksW(SG5->Cells(sgSex, r)));
  const std::vector<TGroupPerson> rows = GroupRows();
  // The sex column decides where the group ends: rows below the last one with a sex are ignored,
  // and if no row has one nothing happens and no message appears.
  if (GroupLastRow(rows) == 0 || !calcReady()) return;
  const bool useStd = StdWeightCk->isChecked() && Method == MethodWeight;
  const TRequirementAnswer answer = ShoyouGroupCalc(*Db, rows, useStd, Method, Hosei);
  // Some row has a sex, but none has an age above 0, a sex code of at least 1 and an activity
  // above 0 together. The grids keep their values and the user is told why.
  if (answer.Persons == 0) {
    ShowInfoBox(kSg5OtherHint);
    return;
  }
  // The average covers only the rows that were counted. Food-group amounts are divided as
  // integers, so a sum of 200 over 3 persons gives 66.
  Req = answer.Value;
  EdFm->EiyouGridSet(GridFromValues, Req);
}

// The order matters: the corrections must be in Hosei before either calculation reads them. The
// requirement cells are not checked here, only on OK.
void TKEiyuouGF::EiyouSetCall(int Method) {
  if (!BoxesTaken(false)) return;  // a refused box is told, and nothing is calculated
  ComeLbSet(Method);
  SryuMPalSet();
  if (PageControl1->currentIndex() == 0) ShoyouryouCal0(Method);
  else ShoyouryouCal1(Method);
  EdFm->PanelColorSet(MethodColors[Method == MethodWeight ? 2 : 1]);
}

// Every box the record takes is checked by the diet-type table's input rule,
// and so are the requirement cells when Cells is set; a refused one is told
// and takes the focus back: false.
bool TKEiyuouGF::BoxesTaken(bool Cells) {
  // Pairs each box with the table field whose rule it must meet. The boxes are tested in this
  // order and the first refused one ends the check, so the user gets one message at a time.
  const std::pair<QLineEdit*, const char*> boxes[] = {
      {MeTosi, fn::Nenrei}, {MeHeit, fn::Shinchou}, {MeWeit, fn::Taijuu},     {MEHd0, fn::Ichinichi},
      {MeHd1, fn::Asa},     {MeHd2, fn::Hiru},      {MeHd3, fn::Yuu},         {MeSh_K, fn::ZairyouHi},
      {MeSh_G, fn::ShokuhinSouryou}};
  // Returns false so that the callers can report the box and leave in one statement.
  auto refused = [](QLineEdit* box, const std::exception& e) {
    ShowDbErrorBox(e);
    box->setFocus();
    box->selectAll();
    return false;
  };
  for (auto [box, field] : boxes) {
    try {
      CheckListedInput(kd::ShokuSh, field, boxText(box));
    } catch (const std::exception& e) {
      return refused(box, e);
    }
  }
  // The corrections of the calculation are shares of 0 to 100.
  const std::pair<QLineEdit*, const char*> shares[] = {{LabeledEdit7, "脂肪ｴﾈﾙｷﾞ-比"},
                                                       {LabeledEdit8, "糖質ｴﾈﾙｷﾞ-比"},
                                                       {LabeledEdit9, "魚介類比"},
                                                       {LabeledEdit10, "有色野菜類比"}};
  for (auto [box, label] : shares) {
    const std::string text(txt::trimSpace(boxText(box)));
    double v = 0;
    // An empty share is accepted. The condition is written as a negation so that text that is not
    // a number is refused along with values such as -1 or 100.5. The error object is not thrown,
    // only passed on for its message.
    if (!text.empty() && !(TryValFloat(text, v) && v >= 0 && v <= 100))
      return refused(box, ValueRangeError(label, 0, 100, 1));
  }
  // No box is focused here, because CheckGridValues moves the focus to the refused cell itself.
  if (Cells) {
    try {
      EdFm->CheckGridValues();
    } catch (const std::exception& e) {
      ShowDbErrorBox(e);
      return false;
    }
  }
  return true;
}

// "OK": the boxes and the requirement cells are checked; a refused one is
// told, takes the focus back, and the dialog stays.
void TKEiyuouGF::OkBtnClick() {
  if (BoxesTaken(true)) accept();
}

// Starts from Cancel, so missing arguments and a closed dialog both report that nothing changed.
// The caller's record and requirement are written only after the dialog was accepted.
Dialogs::Answer TKEiyuouGF::Present(const Dialogs::Request& r) {
  Dialogs::Answer a;
  a.code = Dialogs::Cancel;
  const TShoyouryouArgs* args = KEiyuouGForm.argsOf(r);
  if (!args || !args->rec || !args->req) return a;
  TKEiyuouGF f(DialogOwner());
  f.FmInit(*args->rec);
  // Req has to be set before the grids are filled from it; it is also the starting point of the
  // first calculation.
  f.Req = *args->req;
  f.EdFm->EiyouGridSet(GridFromValues, f.Req);
  if (f.exec() != QDialog::Accepted) return a;
  // Reads the cells straight into the caller's requirement, which brings along hand edits made
  // after the last calculation.
  f.EdFm->EiyouGridSet(GridToValues, *args->req);
  f.RecordRead(*args->rec);
  a.code = Dialogs::Ok;
  return a;
}

// The dialog gets pointers to local copies, which stay alive because ask returns only with the
// answer. Rec and Req are assigned together after OK, so the caller never sees a half-edited pair.
bool ShowShoyouryouSet(TShoyouryuM& Rec, TRequirement& Req) {
  TShoyouryuM work = Rec;
  TRequirement workReq = Req;
  Dialogs::Request r;
  r.caption = "所要量の設定";
  r.text = Rec.Name;
  if (KEiyuouGForm.ask(r, TShoyouryouArgs{&work, &workReq}).code != Dialogs::Ok) return false;
  Rec = work;
  Req = workReq;
  return true;
}
