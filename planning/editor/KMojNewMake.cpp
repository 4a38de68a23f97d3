/*
 * Asks for the header data of a new menu, either a module (Kind 0) or a day menu, each on its own
 * tab page. ShowKMojNewMake uses the resident form or a temporary one and gives it a copy of the
 * caller's record through DispInit, which fills the controls. Showing the form then loads the
 * lists and sets colours and focus, and closing it writes the controls back into work_. The
 * caller's record changes only after OK, and for a module only with a name. An event filter moves
 * the focus with Enter, Down and Up.
 */
#include "planning/editor/KMojNewMake.h"

#include "core/data/Facility.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/controls/PColor.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/text/PMoji.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/ResidentForms.h"
#include "planning/seams/Screens.h"
#include "platform/Cp932.h"
#include "platform/Text.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>
#include <memory>

namespace {

constexpr TColor kMojColor = 0xE1FFFB;
constexpr TColor kDayColor = 15198157;
constexpr const char* kMeals[] = {"朝", "昼", "夕", "間"};
constexpr const char* kStandard = "定番";

// The tags by which Enter, Down and Up find their way: a move that lands on a
// control of tag 0 goes on to the name (forwards) or the main ingredient
// (backwards).
constexpr const char* kTag = "KMojTag";

void setTag(QWidget* w, int tag) { w->setProperty(kTag, tag); }
// A null widget and one that was never given a tag both read as 0; MoveFrom relies on this for a
// step off the end and for OkBtn.
int tagOf(const QWidget* w) { return w ? w->property(kTag).toInt() : 0; }

QString q(std::string_view s) { return sj::toQ(s); }
std::string s(const QString& t) { return sj::fromQ(t); }

// The form's colour, on the form and on its pages.
void paintIn(TKMojNewMakeF* f, TColor c) {
  // The pages are painted as well as the form, and each needs its own background fill for the
  // colour to show.
  for (QWidget* w : {static_cast<QWidget*>(f), f->MojPage, f->DayPage}) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ColorToQ(c));
    w->setPalette(p);
    w->setAutoFillBackground(true);
  }
}

// Filling an emptied combo box can select its first item, so the old text is put back at the end,
// even when it is empty. An editable box also keeps a text that is not in the list.
void comboItems(QComboBox* c, const std::vector<std::string>& items) {
  const QString keep = c->currentText();
  c->clear();
  for (const std::string& i : items) c->addItem(q(i));
  c->setCurrentText(keep);
}

}  // namespace

// Turns a name that begins with a meal and a comma into a standard name: "朝,みそ汁" becomes "朝みそ汁定番"
// and its class "定番". A name such as "みそ汁" or "朝みそ汁" is left alone and gives false.
bool KMojStandardName(TcKon& Menu) {
  const std::string& name = Menu.KonName.str();
  // The meal character is two bytes, so the comma must be the third byte.
  for (const char* meal : kMeals) {
    const std::string prefix = std::string(meal) + ",";
    if (name.size() >= prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        name.find(',') == prefix.size() - 1) {
      Menu.KonName = std::string(meal) + name.substr(prefix.size()) + kStandard;
      Menu.KonShubetsu = kStandard;
      return true;
    }
  }
  return false;
}

TKMojNewMakeF::TKMojNewMakeF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KMojNewMakeF"));
  // The record is made valid as an empty module, so the form has a defined state before the first
  // DispInit.
  InitMenuRecord(work_);
  work_.Kind = 0;

  auto* top = new QVBoxLayout(this);
  Guide1 = new QLabel(q("新規作成に必要な各ﾃﾞ-ﾀを、入力します。"), this);
  top->addWidget(Guide1);
  PageControl1 = new QTabWidget(this);
  top->addWidget(PageControl1);

  MojPage = new QWidget;
  auto* mf = new QFormLayout(MojPage);
  EdName = new QLineEdit(MojPage);
  EdName->setObjectName(QStringLiteral("EdName"));
  EdName->setToolTip(q("献立Moj名を入力します。"));
  NameClearBtn = new QPushButton(q("ｸﾘｱ"), MojPage);
  NameClearBtn->setToolTip(q("献立名とｺ-ﾄﾞをｸﾘｱ"));
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(EdName, 1);
  nameRow->addWidget(NameClearBtn);
  mf->addRow(q("献立名"), nameRow);
  EdCode = new QLineEdit(MojPage);
  EdCode->setObjectName(QStringLiteral("EdCode"));
  EdCode->setToolTip(q("Mojの読みです。正確で、なくてもかまいません。"));
  mf->addRow(q("読み"), EdCode);
  mf->addRow(QString(), new QLabel(q("検索時に使用しやすい読みを！"), MojPage));
  EdMakeDay = new QLineEdit(MojPage);
  EdMakeDay->setObjectName(QStringLiteral("EdMakeDay"));
  mf->addRow(q("作成日"), EdMakeDay);
  EdBunrui = new QLineEdit(MojPage);
  EdBunrui->setObjectName(QStringLiteral("EdBunrui"));
  EdBunrui->setToolTip(q("献立MOJの分類、です。"));
  // The class cannot be typed; it changes through the dialog that a click on this field opens.
  EdBunrui->setReadOnly(true);
  mf->addRow(q("分類"), EdBunrui);
  MakerCbx = new QComboBox(MojPage);
  MakerCbx->setObjectName(QStringLiteral("MakerCbx"));
  MakerCbx->setEditable(true);
  MakerCbx->setToolTip(q("Moj作成者です。Listになければﾏｽﾀ-に追加して下さい。"));
  mf->addRow(q("作成者"), MakerCbx);
  ZaishuCbx = new QComboBox(MojPage);
  ZaishuCbx->setObjectName(QStringLiteral("ZaishuCbx"));
  ZaishuCbx->setEditable(true);
  ZaishuCbx->setToolTip(q("Mojで使われる、主な食材、又は、種別"));
  mf->addRow(q("おもな材料"), ZaishuCbx);
  PageControl1->addTab(MojPage, q("献立Moj"));

  DayPage = new QWidget;
  auto* df = new QFormLayout(DayPage);
  EdDayDate = new QLineEdit(DayPage);
  EdDayDate->setObjectName(QStringLiteral("EdDayDate"));
  df->addRow(q("献立実施日"), EdDayDate);
  AsaYoruCbx = new QComboBox(DayPage);
  AsaYoruCbx->setObjectName(QStringLiteral("AsaYoruCbx"));
  AsaYoruCbx->setEditable(true);
  for (const char* m : kMeals) AsaYoruCbx->addItem(q(m));
  df->addRow(q("朝昼夜"), AsaYoruCbx);
  ShokuShuCbx = new QComboBox(DayPage);
  ShokuShuCbx->setObjectName(QStringLiteral("ShokuShuCbx"));
  ShokuShuCbx->setEditable(true);
  df->addRow(q("献立種別"), ShokuShuCbx);
  DayMakerCbx = new QComboBox(DayPage);
  DayMakerCbx->setObjectName(QStringLiteral("DayMakerCbx"));
  DayMakerCbx->setEditable(true);
  df->addRow(q("作成者"), DayMakerCbx);
  PageControl1->addTab(DayPage, q("当日献立"));

  Guide2 = new QLabel(q("設定が終わったらOKﾎﾞﾀﾝを、押して下さい。"), this);
  top->addWidget(Guide2);
  auto* buttons = new QHBoxLayout;
  OkBtn = new QPushButton(q("OK"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setToolTip(q("新規作成 続行"));
  CancelBtn = new QPushButton(q("戻る"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setToolTip(q("新規作成 中止"));
  ClearBtn = new QPushButton(q("C"), this);
  ClearBtn->setObjectName(QStringLiteral("ClearBtn"));
  ClearBtn->setToolTip(q("全てをｸﾘｱ"));
  for (QPushButton* b : {OkBtn, CancelBtn, ClearBtn}) buttons->addWidget(b);
  top->addLayout(buttons);

  // MoveFrom tests only whether a tag is 0. OkBtn gets none, so a forward step onto it is turned
  // back to the name.
  setTag(EdName, 1);
  setTag(EdCode, 2);
  setTag(EdMakeDay, 4);
  setTag(EdBunrui, 4);
  setTag(MakerCbx, 3);
  setTag(ZaishuCbx, 6);
  setTag(DayMakerCbx, 3);
  for (QWidget* w : {static_cast<QWidget*>(EdName), static_cast<QWidget*>(EdCode), static_cast<QWidget*>(EdMakeDay),
                     static_cast<QWidget*>(EdBunrui), static_cast<QWidget*>(MakerCbx),
                     static_cast<QWidget*>(ZaishuCbx), static_cast<QWidget*>(DayMakerCbx)})
  {
    w->installEventFilter(this);  // Enter, Down and Up; a click on the class opens its dialog
    // In an editable combo box the keys go to the inner line edit, so that needs the filter too;
    // eventFilter maps it back to its box.
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->installEventFilter(this);
  }

  CompoString1 = new TCompoString(this);
  CompoString1->setControl(EdName);
  // Each reading is added to what is there, so a name entered in pieces, "ﾐｿ" and then "ｼﾙ", gives
  // "ﾐｿｼﾙ".
  CompoString1->OnCompositionStr = [this](TCompoString*, const std::string& reading) {
    EdCode->setText(EdCode->text() + q(reading));
  };

  connect(OkBtn, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(ClearBtn, &QPushButton::clicked, this, &TKMojNewMakeF::ClearBtnClick);
  connect(NameClearBtn, &QPushButton::clicked, this, &TKMojNewMakeF::NameClearBtnClick);
  // The activated signal comes from a choice by the user and not from setCurrentText, so filling
  // the form does not move the cursor to OK.
  connect(DayMakerCbx, &QComboBox::activated, this, &TKMojNewMakeF::DayMakerSelect);
  // The first form alive registers itself as the resident one. A later form leaves that entry
  // alone, and the destructor clears it only if it is its own.
  if (!residentForms().KMojNewMakeF) residentForms().KMojNewMakeF = this;
}

TKMojNewMakeF::~TKMojNewMakeF() {
  if (residentForms().KMojNewMakeF == this) residentForms().KMojNewMakeF = nullptr;
}

// Must run before the form is shown, because FormActivate chooses colour, title and focus by the
// kind set here. It works on a copy, so the standard name does not reach the caller until OK.
void TKMojNewMakeF::DispInit(const TcKon& Menu) {
  work_ = Menu;
  const bool module = isModule();
  PageControl1->setTabVisible(0, module);
  PageControl1->setTabVisible(1, !module);
  PageControl1->setCurrentWidget(module ? MojPage : DayPage);
  if (module) KMojStandardName(work_);
  N_TcKon2Form(work_);
}

// The record is not const because an empty reading is filled in on the way: it becomes the name in
// half width, trimmed, and is stored in the record as well as shown. An existing reading is kept.
void TKMojNewMakeF::N_TcKon2Form(TcKon& Menu) {
  // A date below 1 counts as not set and shows as an empty field.
  const QString date = Menu.MakeDate >= 1 ? q(DateToStr(Menu.MakeDate)) : QString();
  if (Menu.Kind == 0) {
    EdName->setText(q(Menu.KonName.str()));
    if (Menu.KonCode.empty())
      Menu.KonCode = std::string(txt::trimSpace(ToHalfWidth(Menu.KonName.str())));
    EdCode->setText(q(Menu.KonCode.str()));
    EdMakeDay->setText(date);
    MakerCbx->setCurrentText(q(Menu.MakerCode.str()));
    EdBunrui->setText(q(Menu.KonShubetsu.str()));
    ZaishuCbx->setCurrentText(q(BunruiName(Menu.KonShubetsu1)));
  } else {
    EdDayDate->setText(date);
    AsaYoruCbx->setCurrentText(q(Menu.MealText.str()));
    ShokuShuCbx->setCurrentText(q(Menu.KonShubetsu.str()));
    DayMakerCbx->setCurrentText(q(Menu.MakerCode.str()));
  }
}

// The counterpart of N_TcKon2Form: the record's own Kind decides which page is read, and the
// fields of the other page are not touched.
void TKMojNewMakeF::N_Form2TcKon(TcKon& Menu) {
  if (Menu.Kind == 0) {
    Menu.KonName = s(EdName->text());
    Menu.KonCode = s(EdCode->text());
    TDateTime d = 0;
    // A date that cannot be read, or an empty field, leaves the record's earlier date in place.
    if (TryStrToDate(s(EdMakeDay->text()), d)) Menu.MakeDate = d;
    Menu.MakerCode = s(MakerCbx->currentText());
    Menu.KonShubetsu = s(EdBunrui->text());
    Menu.KonShubetsu1 = BunruiIndex(s(ZaishuCbx->currentText()));
  } else {
    // The day page cannot edit date, meal or diet type; they go back as shown.
    TDateTime d = 0;
    if (TryStrToDate(s(EdDayDate->text()), d)) Menu.MakeDate = d;
    Menu.MealText = s(AsaYoruCbx->currentText());
    Menu.KonShubetsu = s(ShokuShuCbx->currentText());
    Menu.MakerCode = s(DayMakerCbx->currentText());
  }
}

// Runs at every show, so the lists follow the present facility data. The texts DispInit has set
// survive, as comboItems puts them back after filling.
void TKMojNewMakeF::FormActivate() {
  comboItems(MakerCbx, facility().KonMakerList);
  comboItems(DayMakerCbx, facility().KonMakerList);
  comboItems(ZaishuCbx, facility().KonBunruiList);
  // Tested after the list is filled: a module without an author gets the first one in the list,
  // and an author already set is kept.
  if (isModule() && MakerCbx->currentText().isEmpty() && !facility().KonMakerList.empty())
    MakerCbx->setCurrentText(q(facility().KonMakerList.front()));
  // The diet-type list; the day menu keeps its own diet type, which this page
  // cannot change (the current diet type only fills an empty one).
  const QString keep = ShokuShuCbx->currentText();
  ShokuShuCbx->clear();
  for (const std::string& n : dietTypes().ShokuShNames) ShokuShuCbx->addItem(q(n));
  // The kept text is set again even if the list no longer has it. The current diet type is used
  // only when its number lies within the list; with 3 entries that means 0 to 2.
  if (!keep.isEmpty()) ShokuShuCbx->setCurrentText(keep);
  else if (dietTypes().CurShokuShNo >= 0 && dietTypes().CurShokuShNo < ShokuShuCbx->count())
    ShokuShuCbx->setCurrentIndex(dietTypes().CurShokuShNo);

  if (isModule()) {
    setWindowTitle(q("Mod新規作成"));
    paintIn(this, kMojColor);
    EdName->setFocus();
  } else {
    setWindowTitle(q("当日献立新規作成"));
    paintIn(this, kDayColor);
    for (QWidget* w : {static_cast<QWidget*>(EdDayDate), static_cast<QWidget*>(AsaYoruCbx),
                       static_cast<QWidget*>(ShokuShuCbx)})
      w->setEnabled(false);
    DayMakerCbx->setFocus();
    // Without an author the list is opened at once, since the author is the one field that can be
    // entered on this page.
    if (DayMakerCbx->currentText().isEmpty()) {
      ComboDropDown(DayMakerCbx);
      CursorToControl(DayMakerCbx, 1);
    }
  }
}

void TKMojNewMakeF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

// The controls are read on every close, also on "戻る", so work_ may hold entries the user gave up;
// ShowKMojNewMake must check the answer before using it.
void TKMojNewMakeF::done(int r) {
  N_Form2TcKon(work_);
  QDialog::done(r);
}

QWidget* TKMojNewMakeF::MoveFrom(QWidget* from, bool forward) const {
  if (!isModule()) {
    // The day page has one field of its own: Enter goes on to "OK" rather than
    // to the name, which lies on the hidden module page.
    return forward ? static_cast<QWidget*>(OkBtn) : static_cast<QWidget*>(DayMakerCbx);
  }
  // The module page in its tab order, then the buttons (tag 0).
  const QWidget* order[] = {EdName, EdCode, EdMakeDay, EdBunrui, MakerCbx, ZaishuCbx, OkBtn};
  constexpr int n = static_cast<int>(std::size(order));
  int i = 0;
  while (i < n && order[i] != from) ++i;
  // A widget outside the order sends the focus to the name.
  if (i == n) return EdName;
  // From EdName (0) forwards, next is 1, the reading. From ZaishuCbx (5) forwards, next is 6,
  // OkBtn with tag 0, so the focus goes round to EdName. From EdName backwards, next is -1, which
  // gives null and thus ZaishuCbx.
  const int next = forward ? i + 1 : i - 1;
  const QWidget* to = next >= 0 && next < n ? order[next] : nullptr;
  if (tagOf(to) == 0) return forward ? static_cast<QWidget*>(EdName) : static_cast<QWidget*>(ZaishuCbx);
  return const_cast<QWidget*>(to);
}

bool TKMojNewMakeF::eventFilter(QObject* watched, QEvent* event) {
  // The class dialog opens when the button is released, and the event is consumed here.
  if (watched == EdBunrui && event->type() == QEvent::MouseButtonRelease) {
    BunruiClick();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    const int key = ke->key();
    const bool forward = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
    if (forward || key == Qt::Key_Up) {
      QWidget* from = static_cast<QWidget*>(watched);
      // A key from the inner line edit is treated as coming from its combo box, because MoveFrom
      // knows the boxes and not their editors.
      if (auto* c = qobject_cast<QComboBox*>(from->parentWidget()); c && c->lineEdit() == from) from = c;
      auto* combo = qobject_cast<QComboBox*>(from);
      if (combo && combo->view()->isVisible()) return false;  // the open list takes its keys
      if (QWidget* to = MoveFrom(from, forward)) to->setFocus();
      // Consuming the key keeps Enter from pressing the dialog's default button, and Up and Down
      // from changing the entry of a closed combo box.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// For a module the whole record starts afresh and the form is refilled from it, with Kind set
// again so that it stays a module.
void TKMojNewMakeF::ClearBtnClick() {
  if (isModule()) {
    InitMenuRecord(work_);
    work_.Kind = 0;
    N_TcKon2Form(work_);
    EdName->setFocus();
    return;
  }
  // A day menu's date, meal and diet type cannot be entered here again, so
  // only the author is cleared.
  work_.MakerCode.clear();
  DayMakerCbx->setCurrentText(QString());
  DayMakerCbx->setFocus();
}

void TKMojNewMakeF::NameClearBtnClick() {
  // The reading goes with the name, because new readings are appended and would otherwise follow
  // the old one.
  EdName->clear();
  EdCode->clear();
}

void TKMojNewMakeF::BunruiClick() {
  // If nothing is picked, the class stays as it was.
  if (auto picked = screens::pickClass(s(EdBunrui->text()))) EdBunrui->setText(q(*picked));
}

void TKMojNewMakeF::DayMakerSelect() { CursorToControl(OkBtn, 1); }

// Returns true only when Menu has taken the new data; on every false the caller's record is
// unchanged, as the work is done on the copy start.
bool ShowKMojNewMake(TcKon& Menu) {
  std::unique_ptr<TKMojNewMakeF> own;
  TKMojNewMakeF* f = residentForms().KMojNewMakeF;
  // Without a resident form a temporary one is made. It is owned here and lives until the return,
  // so the reference to its record stays valid for the copy.
  if (!f) {
    own = std::make_unique<TKMojNewMakeF>();
    f = own.get();
  }
  TcKon start = Menu;
  // Only a date of 0 is replaced by today; a date the caller has set is kept.
  if (start.MakeDate == 0) start.MakeDate = Today();
  f->DispInit(start);
  Dialogs::Request r;
  r.caption = start.Kind == 0 ? "Mod新規作成" : "当日献立新規作成";
  const Dialogs::Answer a = KMojNewMakeForm.ask(r, f);
  if (a.code != Dialogs::Ok) return false;
  const TcKon& w = f->Work();
  // A module whose name is empty or blank is refused even after OK. A day menu is not tested for a
  // name, as its page has no such field.
  if (w.Kind == 0 && txt::trimSpace(w.KonName.str()).empty()) return false;
  Menu = w;
  return true;
}

Dialogs::Answer KMojNewMakePresent(const Dialogs::Request& r) {
  Dialogs::Answer a;
  // The pointer form of any_cast gives null instead of throwing when the request holds something
  // else; that and a null form are both answered as Cancel.
  auto* const* form = std::any_cast<TKMojNewMakeF*>(&r.args);
  a.code = form && *form && (*form)->exec() == QDialog::Accepted ? Dialogs::Ok : Dialogs::Cancel;
  return a;
}
