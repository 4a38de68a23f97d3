/*
 * Runs the search for day menus: a resident dialog that gathers conditions, queries the master
 * table and lists the hits in the pane TMDispFm1. The entry routines work on the one form
 * registered in residentForms() and answer empty when there is none. They clear the former pick,
 * decide through AutoSearch whether the opening searches, then go through kSeKonDayForm. Showing
 * the form runs FormActivate, and KDaySearch turns the conditions into pane rows. The pick lives
 * in the pane's Picked, which is read once the dialog has closed.
 */
#include "planning/search/kSeKonDay.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/menus/KonValFanc.h"
#include "core/records/KMBKon.h"
#include "core/seams/Events.h"
#include "core/week/KonDbCal.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/text/QtDate.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/controls/PColor.h"
#include "foundation/controls/SysCtrls.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/ResidentForms.h"
#include "planning/search/kSeKon.h"
#include "platform/Text.h"

namespace {

constexpr const char* kTitle = "当日献立の検索";
constexpr const char* kGohan = "御飯";
constexpr std::uint32_t kComboBusy = 0xFF00FF;  // fuchsia while the search runs
constexpr const char* kMeals[] = {"朝", "昼", "夕", "間"};
// The index of an entry is handed to KikanStartDate as the preset number, so the order here
// carries meaning and not just the texts.
constexpr const char* kPresets[] = {"全て", "1日", "1週間", "1ヶ月", "3ヶ月", "6ヶ月", "1年"};
// A month of the search period counts as 31 days throughout, so 12 months reach back 372 days,
// never less than the calendar months would.
constexpr int kDaysPerMonth = 31;

// The busy colour is undone by setting a default palette, which lets the combo inherit its colours
// again, so no former palette has to be remembered.
void comboColour(QComboBox* box, bool busy) {
  QPalette p = box->palette();
  if (busy) {
    p.setColor(QPalette::Base, ColorToQ(kComboBusy));
    p.setColor(QPalette::Button, ColorToQ(kComboBusy));
  } else {
    p = QPalette();
  }
  box->setPalette(p);
}

// NoInsert keeps typed text out of the drop-down list; the list holds just what the code puts
// there.
QComboBox* editCombo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}

}  // namespace

// Finds the start of the week that holds the day seven days ahead, ends the window seven days
// after that start and counts 31 days per month back. With Today on weekday 3, StartWeekday0 1 and
// Months 12, the day ahead goes back 2 days to Today+5, Last is Today+12 and First is Today-360.
// The +7 before the modulo keeps the step back from going negative when the week starts on a later
// weekday.
TDayWindow DaySearchDefaultWindow(TDateTime Today, int StartWeekday0, int Months) {
  const TDateTime later = std::floor(Today) + 7;
  const int weekday0 = DayOfWeek(later) - 1;
  const TDateTime weekStart = later - ((weekday0 - StartWeekday0 + 7) % 7);
  TDayWindow w;
  w.Last = weekStart + 7;
  w.First = w.Last - kDaysPerMonth * Months;
  return w;
}

// Only the leading name is tested, after trimming: "御飯, 味噌汁" becomes "味噌汁", while "味噌汁,御飯" stays
// as it is. A list of 御飯 alone becomes empty, as does one with only blanks after the comma.
std::string GohanDrop(const std::string& Names, bool Drop) {
  if (!Drop) return Names;
  const std::size_t comma = Names.find(',');
  const std::string first(txt::trimSpace(Names.substr(0, comma)));
  if (first != kGohan) return Names;
  if (comma == std::string::npos) return {};
  const std::size_t rest = Names.find_first_not_of(' ', comma + 1);
  return rest == std::string::npos ? std::string() : Names.substr(rest);
}

// Full-width and half-width blanks both become commas, so "A B" is passed on as "A,B". Runs are
// not merged: two blanks give "A,,B", with an empty word between.
std::string DayStructWords(const std::string& Text) {
  std::string out = ReplaceAll(ReplaceAll(Text, "　", ","), " ", ",");
  return out;
}

// ---------------------------------------------------------------- entry routines

TKonSearchResult DaySearchPick(const std::string& DietType, int Kind, int Mode) {
  if (!residentForms().kSeKonDayF) return {};
  residentForms().kSeKonDayF->prepare(DietType, Kind, Mode);
  return residentForms().kSeKonDayF->showPick();
}

// Searches one day and meal: both ends of the period are set to Date, which KDaySearch counts as 1
// day. A meal that is not in the list gives index -1, which means no meal condition.
TKonSearchResult DaySearchAt(const std::string& Meal, int Mode, TDateTime Date) {
  if (!residentForms().kSeKonDayF) return {};
  TkSeKonDayF& f = *residentForms().kSeKonDayF;
  f.prepare("", konSession().KonKind, Mode);
  // The day and meal asked for stand over whatever the reset left.
  {
    const QSignalBlocker b1(f.fromDayDTP), b2(f.toDayDTP), b3(f.AsaYouCBox);
    f.fromDayDTP->setDate(DateToQ(Date));
    f.toDayDTP->setDate(DateToQ(Date));
    f.AsaYouCBox->setCurrentIndex(f.AsaYouCBox->findText(sj::toQ(Meal)));
  }
  // Set after prepare, which overwrites the flag and leaves it false when kind and diet type are
  // unchanged; the new date would then open on the old rows.
  f.AutoSearch = true;
  return f.showPick();
}

// Does not go through prepare, so the conditions stay as the form last had them, but a search is
// forced at the opening. List is emptied first and is filled only when the dialog closes with
// Ignore; any other result gives false and an empty list.
bool DaySearchList(int Mode, std::vector<std::string>& List, const std::string& Title, int Kind) {
  List.clear();
  if (!residentForms().kSeKonDayF) return false;
  TkSeKonDayF& f = *residentForms().kSeKonDayF;
  f.TMDispFm1->Picked = {};
  f.Title = Title;
  f.Mode = Mode;
  f.Kind = Kind;
  f.AutoSearch = true;
  Dialogs::Request r;
  r.caption = "当日献立検索";
  if (kSeKonDayForm.ask(r, &f).code != Dialogs::Ignore) return false;
  List = f.TMDispFm1->CheckedLines(1);
  return true;
}

// Readies the form for a pick. With the same kind and diet type as last time the conditions and
// rows are kept and no search runs; a change in either resets the conditions, empties the list and
// asks for a search at the opening.
void TkSeKonDayF::prepare(const std::string& DietType, int AKind, int AMode) {
  // The pick of an earlier opening must go first, as Result reads it even when the user closes the
  // dialog without choosing.
  TMDispFm1->Picked = {};
  Title = kTitle;
  Mode = AMode;
  AutoSearch = AKind != LastKind || DietType != LastDietType;
  if (AutoSearch) {
    ConditionsReset();
    TMDispFm1->RowsClear();
  }
  LastKind = AKind;
  Kind = AKind;
  LastDietType = DietType;
  // Comes after the reset, which blanks this field too.
  ShokuShuCBox->setEditText(sj::toQ(DietType));
}

// Shows the form and returns its pick; Abort, or a link of 0 or less, counts as no pick.
TKonSearchResult TkSeKonDayF::showPick() {
  if (TMDispFm1->RowCount() > 0) CursorToListItem(TMDispFm1->Lv2, SeStartBtn);
  else CursorToControl(SeStartBtn, 0);
  Dialogs::Request r;
  r.caption = "当日献立検索";
  const Dialogs::Answer a = kSeKonDayForm.ask(r, this);
  const TKonSearchResult picked = kSeKonDayForm.resultOf(a);
  if (a.code == Dialogs::Abort || picked.Link <= 0) return {};
  // The user may have changed the diet type in the form. Remembering the text that led to the pick
  // makes the next prepare compare with it: asked for A, picked under B, a new request for A
  // searches again.
  LastDietType = sj::fromQ(ShokuShuCBox->currentText());
  return picked;
}

// ---------------------------------------------------------------- the form

TkSeKonDayF::TkSeKonDayF(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::fromLatin1(KSeKonDaySection));
  setWindowTitle(sj::toQ("当日献立検索"));
  resize(960, 640);

  ShokuShuCBox = editCombo(this, "ShokuShuCBox");
  ShokuShuCBox->setToolTip(sj::toQ("食種変更"));
  MjNameCbox = editCombo(this, "MjNameCbox");
  MakerCmpBox = editCombo(this, "MakerCmpBox");
  AsaYouCBox = new QComboBox(this);
  AsaYouCBox->setObjectName(QStringLiteral("AsaYouCBox"));
  for (const char* m : kMeals) AsaYouCBox->addItem(sj::toQ(m));
  AsaYouCBox->setCurrentIndex(-1);
  fromDayDTP = new QDateEdit(this);
  fromDayDTP->setObjectName(QStringLiteral("fromDayDTP"));
  toDayDTP = new QDateEdit(this);
  toDayDTP->setObjectName(QStringLiteral("toDayDTP"));
  for (QDateEdit* d : {fromDayDTP, toDayDTP}) {
    d->setDisplayFormat(QStringLiteral("yyyy'年'M'月'd'日'"));
    d->setCalendarPopup(true);
  }
  MDaySetCbx = new QComboBox(this);
  MDaySetCbx->setObjectName(QStringLiteral("MDaySetCbx"));
  for (const char* p : kPresets) MDaySetCbx->addItem(sj::toQ(p));
  MDaySetCbx->setCurrentIndex(-1);
  KikanSp = new QSpinBox(this);
  KikanSp->setObjectName(QStringLiteral("KikanSp"));
  KikanSp->setRange(1, 240);
  KikanSp->setValue(12);
  SeStartBtn = NamedButton(this, "SeStartBtn", "検索", "設定条件で検索を開始します。");
  ClearAllBtn = NamedButton(this, "ClearAllBtn", "ｵｰﾙｸﾘｱ");
  ClearShokuShBtn = NamedButton(this, "ClearShokuShBtn", "C");
  ClearMjNameBtn = NamedButton(this, "ClearMjNameBtn", "C");
  ClearMakerBtn = NamedButton(this, "ClearMakerBtn", "C");
  ClearAsaYouBtn = NamedButton(this, "ClearAsaYouBtn", "C");
  ClearDayBtn = NamedButton(this, "ClearDayBtn", "C");
  for (QPushButton* b : {ClearShokuShBtn, ClearMjNameBtn, ClearMakerBtn, ClearAsaYouBtn, ClearDayBtn})
    b->setMaximumWidth(28);
  MaxLb = new QLabel(this);
  MaxLb->setObjectName(QStringLiteral("MaxLb"));
  SeTaitLb = new QLabel(this);
  SeTaitLb->setObjectName(QStringLiteral("SeTaitLb"));
  QFont tf = SeTaitLb->font();
  tf.setPointSize(tf.pointSize() + 3);
  tf.setBold(true);
  SeTaitLb->setFont(tf);
  ScCopyBtn = NamedButton(this, "ScCopyBtn", "画面ｺﾋﾟ-");
  HelpBtn = NamedButton(this, "HelpBtn", "Help");
  RetBtn = NamedButton(this, "RetBtn", "戻る");
  GohannDispCkBox = new QCheckBox(sj::toQ("御飯の表示を外す"), this);
  GohannDispCkBox->setObjectName(QStringLiteral("GohannDispCkBox"));
  TMDispFm1 = new TMDispFm(this);
  TMDispFm1->setObjectName(QStringLiteral("TMDispFm1"));
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);

  auto label = [this](const char* t) { return new QLabel(sj::toQ(t), this); };
  auto* top = new QHBoxLayout;
  top->addWidget(MaxLb);
  top->addSpacing(12);
  top->addWidget(SeTaitLb, 1);
  top->addWidget(GohannDispCkBox);
  top->addWidget(ScCopyBtn);
  top->addWidget(HelpBtn);
  top->addWidget(RetBtn);
  auto* cond = new QGridLayout;
  cond->addWidget(label("食種"), 0, 0);
  cond->addWidget(ShokuShuCBox, 0, 1);
  cond->addWidget(ClearShokuShBtn, 0, 2);
  cond->addWidget(label("献立名"), 0, 3);
  cond->addWidget(MjNameCbox, 0, 4);
  cond->addWidget(ClearMjNameBtn, 0, 5);
  cond->addWidget(label("作成者"), 0, 6);
  cond->addWidget(MakerCmpBox, 0, 7);
  cond->addWidget(ClearMakerBtn, 0, 8);
  cond->addWidget(label("朝夕"), 0, 9);
  cond->addWidget(AsaYouCBox, 0, 10);
  cond->addWidget(ClearAsaYouBtn, 0, 11);
  auto* dates = new QHBoxLayout;
  dates->addWidget(fromDayDTP);
  dates->addWidget(label("～"));
  dates->addWidget(toDayDTP);
  dates->addWidget(ClearDayBtn);
  dates->addWidget(label("期間"));
  dates->addWidget(MDaySetCbx);
  dates->addWidget(label("検索期間"));
  dates->addWidget(KikanSp);
  dates->addWidget(label("月間"));
  dates->addStretch();
  dates->addWidget(ClearAllBtn);
  dates->addWidget(SeStartBtn);
  cond->addWidget(label("実施日"), 1, 0);
  cond->addLayout(dates, 1, 1, 1, 11);
  cond->setColumnStretch(4, 2);
  cond->setColumnStretch(1, 1);
  cond->setColumnStretch(7, 1);
  auto* box = new QVBoxLayout(this);
  box->addLayout(top);
  box->addLayout(cond);
  box->addWidget(TMDispFm1, 1);
  box->addWidget(StatusBar1);

  // FormCreate.
  KikanSp->setValue(IniReadInt(KSeKonDaySection, "KikanW", 12));
  ConditionsReset();
  place_ = new TWinPlace(this);
  place_->Restore();

  connect(RetBtn, &QPushButton::clicked, this, [this] { done(Dialogs::Abort); });
  connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpKey("当日献立の検索"); });
  connect(ScCopyBtn, &QPushButton::clicked, this, [this] { PrnFormPrint(this); });
  connect(SeStartBtn, &QPushButton::clicked, this, &TkSeKonDayF::SeStartBtnClick);
  connect(ClearAllBtn, &QPushButton::clicked, this, &TkSeKonDayF::ClearAllBtnClick);
  // Clearing one text condition searches at once with those left. The button for the dates and the
  // one for all conditions only change the fields.
  auto clearAndSearch = [this](QComboBox* c) {
    c->setEditText(QString());
    KDaySearch();
  };
  connect(ClearShokuShBtn, &QPushButton::clicked, this, [this, clearAndSearch] { clearAndSearch(ShokuShuCBox); });
  connect(ClearMjNameBtn, &QPushButton::clicked, this, [this, clearAndSearch] { clearAndSearch(MjNameCbox); });
  connect(ClearMakerBtn, &QPushButton::clicked, this, [this, clearAndSearch] { clearAndSearch(MakerCmpBox); });
  connect(ClearAsaYouBtn, &QPushButton::clicked, this, [this] {
    AsaYouCBox->setCurrentIndex(-1);
    KDaySearch();
  });
  // Here the period ends today, not in the coming week as after a full reset; with 12 in KikanSp
  // it starts 372 days earlier.
  connect(ClearDayBtn, &QPushButton::clicked, this, [this] {
    const TDateTime today = Today();
    toDayDTP->setDate(DateToQ(today));
    fromDayDTP->setDate(DateToQ(today - kDaysPerMonth * KikanSp->value()));
  });
  connect(KikanSp, qOverload<int>(&QSpinBox::valueChanged), this, &TkSeKonDayF::KikanSpChange);
  // The activated signal comes from the user's choice alone, and also when the same preset is
  // chosen again.
  connect(MDaySetCbx, qOverload<int>(&QComboBox::activated), this, &TkSeKonDayF::MDaySetCbxChange);
  // An editable combo keeps the focus and hands its keys to its line edit
  // past any filter: Enter is taken at the combo.
  for (QComboBox* c : {ShokuShuCBox, MjNameCbox, MakerCmpBox}) {
    c->installEventFilter(this);
    // Mouse events go to the line edit and not to the combo, so the double-click on the menu name
    // is caught through this filter.
    c->lineEdit()->installEventFilter(this);
  }
  TMDispFm1->OnLv2Click = [this] { Lv2Click(); };
  TMDispFm1->OnLv2DblClick = [this] { Lv2DblClick(); };

  // Registered last, so the entry routines find the form only once its widgets and conditions
  // exist.
  residentForms().kSeKonDayF = this;
}

TkSeKonDayF::~TkSeKonDayF() {
  // The check leaves the entry alone if another form has taken it over in the meantime.
  if (residentForms().kSeKonDayF == this) residentForms().kSeKonDayF = nullptr;
}

// Answers Cancel when the request carries no form. Otherwise the modal loop runs to its end before
// the pick is read from the pane.
Dialogs::Answer TkSeKonDayF::Present(const Dialogs::Request& r) {
  Dialogs::Answer a;
  a.code = Dialogs::Cancel;
  TkSeKonDayF* const* form = kSeKonDayForm.argsOf(r);
  if (!form || !*form) return a;
  a.code = (*form)->exec();
  a.result = (*form)->Result();
  return a;
}

TKonSearchResult TkSeKonDayF::Result() const { return TMDispFm1->Picked; }

// An empty author list leaves the present one standing. The typed text is saved and put back,
// because clear() wipes it and the first item added to an empty combo becomes the current one.
void TkSeKonDayF::SysParaPush(const TBasicInfoPush& Push) {
  if (Push.Authors.empty()) return;
  const QString cur = MakerCmpBox->currentText();
  MakerCmpBox->clear();
  for (const std::string& a : Push.Authors) MakerCmpBox->addItem(sj::toQ(a));
  MakerCmpBox->setEditText(cur);
}

void TkSeKonDayF::ShokuShNameListSet(const std::vector<std::string>& Names) {
  const QString cur = ShokuShuCBox->currentText();
  ShokuShuCBox->clear();
  for (const std::string& n : Names) ShokuShuCBox->addItem(sj::toQ(n));
  ShokuShuCBox->setEditText(cur);
}

void TkSeKonDayF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

// Accepting, rejecting and closing the window all pass through here in QDialog, so columns, check
// box and window place are saved whichever way the dialog ends.
void TkSeKonDayF::done(int r) {
  FormClose();
  QDialog::done(r);
}

// Runs at each showing. The rice check box is loaded from the settings only the first time, and
// before the search, because KDaySearch reads it while building the rows.
void TkSeKonDayF::FormActivate() {
  SeTaitLb->setText(sj::toQ(Title));
  TMDispFm1->MDispInit(this, Kind, MaxLb, StatusBar1, Mode);
  if (!activated_) {
    activated_ = true;
    GohannDispCkBox->setChecked(IniReadBool(KSeKonDaySection, "GohannDispCk"));
  }
  // Counts anew for each opening, so the name list can drop down once per opening.
  singleClicks_ = 0;
  if (AutoSearch) {
    // Taken back before the search, so one request leads to one search and a later showing keeps
    // the rows.
    AutoSearch = false;
    SeStartBtnClick();
  }
  CursorToControl(TMDispFm1, 0);
}

void TkSeKonDayF::FormClose() {
  TMDispFm1->LV2ColumSave();
  TMDispFm1->MDispClose();
  IniWriteBool(KSeKonDaySection, "GohannDispCk", GohannDispCkBox->isChecked());
  place_->Save();
}

bool TkSeKonDayF::eventFilter(QObject* watched, QEvent* e) {
  if (watched == MjNameCbox->lineEdit() && e->type() == QEvent::MouseButtonDblClick) {
    MjNameCboxDblClick();
    return true;
  }
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Enter in a condition runs the search; it never reaches a button.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      KDaySearch();
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

// Blanks the conditions and restores the default window, with the signals of the dates and the
// meal held back. The months in KikanSp are kept, and neither the rows are cleared nor a search
// started; callers do that when they need it.
void TkSeKonDayF::ConditionsReset() {
  const QSignalBlocker b1(fromDayDTP), b2(toDayDTP), b3(AsaYouCBox);
  ShokuShuCBox->setEditText(QString());
  MjNameCbox->setEditText(QString());
  MakerCmpBox->setEditText(QString());
  AsaYouCBox->setCurrentIndex(-1);
  const TDayWindow w = DaySearchDefaultWindow(Today(), WeekStartWeekday0Of(weekData().WeekStartWeekday - 1), KikanSp->value());
  toDayDTP->setDate(DateToQ(w.Last));
  fromDayDTP->setDate(DateToQ(w.First));
}

// Reads the conditions, asks for the matching heads and replaces the pane's rows. It uses Kind as
// set by the entry routine and runs even if nothing has changed since the last search.
void TkSeKonDayF::KDaySearch() {
  ++SearchCount;
  comboColour(ShokuShuCBox, true);
  const TDateTime first = DateFromQ(fromDayDTP->date());
  const TDateTime last = DateFromQ(toDayDTP->date());
  // Both end days count: the 1st to the 7th gives 7, the same day twice gives 1. An end before the
  // start gives 0 or less and is passed on as it is.
  const int days = static_cast<int>(std::lround(last - first)) + 1;
  const std::string diet = sj::fromQ(ShokuShuCBox->currentText());
  const std::string words = DayStructWords(sj::fromQ(MjNameCbox->currentText()));
  // Index -1 means no meal chosen and is passed as an empty text.
  const std::string meal = AsaYouCBox->currentIndex() >= 0 ? sj::fromQ(AsaYouCBox->currentText()) : std::string();
  const std::string author = sj::fromQ(MakerCmpBox->currentText());
  const bool dropGohan = GohannDispCkBox->isChecked();
  std::vector<TMDispRow> rows;
  try {
    db::Table& t = KonMasterTable(Kind);
    std::vector<TcKon> heads;
    KonFilterSearchHeads(t, diet, words, 0, heads, days, first, meal, author, Kind);
    rows.reserve(heads.size());
    for (const TcKon& h : heads) {
      // A pick with a link of 0 or less would be taken for no pick in showPick, so such heads are
      // not listed.
      if (h.KonLink <= 0) continue;
      TMDispRow row;
      row.Caption = DateText(2, h.MakeDate);
      // The order is relied on elsewhere: Lv2DblClick takes the menu names from index 2. Rice is
      // dropped while the row is built, so a change of the check box shows after the next search.
      row.SubItems = {h.MealText.str(), h.KonShubetsu.str(), GohanDrop(JoinAltFields(h.MjMemo, 0), dropGohan),
                      h.MakerCode.str(), std::to_string(h.KonLink)};
      row.Link = h.KonLink;
      row.Date = h.MakeDate;
      row.Photo = h.Memo2;
      rows.push_back(std::move(row));
    }
  } catch (const std::exception& e) {
    ShowWarningBox(DbErrorText(e, "当日献立の検索ができません。"));
  }
  // Also reached after an error, so a search that fails while reading leaves an empty list instead
  // of the rows of other conditions, and the combo gets its colour back.
  TMDispFm1->RowsSet(std::move(rows));
  comboColour(ShokuShuCBox, false);
}

// Besides searching, stores the months for the next start of the form; Enter and the single clear
// buttons search without storing them.
void TkSeKonDayF::SeStartBtnClick() {
  KDaySearch();
  IniWriteInt(KSeKonDaySection, "KikanW", KikanSp->value());
}

void TkSeKonDayF::ClearAllBtnClick() { ConditionsReset(); }

// Moves the first date only, counted back from the last one, and waits for the user to start the
// search.
void TkSeKonDayF::KikanSpChange() {
  const QSignalBlocker b(fromDayDTP);
  fromDayDTP->setDate(DateToQ(DateFromQ(toDayDTP->date()) - kDaysPerMonth * KikanSp->value()));
}

// Keeps the last date, derives the first from it and the preset, and searches at once.
void TkSeKonDayF::MDaySetCbxChange(int Preset) {
  const TDateTime last = DateFromQ(toDayDTP->date());
  fromDayDTP->setDate(DateToQ(KikanStartDate(Preset, last, last)));
  KDaySearch();
}

// PickMojName returns the text, a blank and the picked name, or the text alone when nothing was
// picked. DayStructWords later turns that blank into a comma, so the old text and the new name are
// searched as separate words.
void TkSeKonDayF::MjNameCboxDblClick() {
  const std::string text = sj::fromQ(MjNameCbox->currentText());
  const std::string named = PickMojName(text);
  MjNameCbox->setEditText(sj::toQ(named));
}

// Single and double clicks end in the same handler; this one is deferred, and Lv2DblClick tells
// the two apart with IsDoubleClick.
void TkSeKonDayF::Lv2Click() {
  SingleClickDefer(TMDispFm1->Lv2, [this] { Lv2DblClick(); });
}

// A double-click is passed to the pane. A single click offers the menu names of the current row in
// the name combo, without changing the condition typed there.
void TkSeKonDayF::Lv2DblClick() {
  if (IsDoubleClick(TMDispFm1->Lv2)) {
    TMDispFm1->Lv2DblClick();
    return;
  }
  // Modes 1 and 2 stop here; mode 0 and those from 3 up go on to fill the name list.
  if (Mode != 0 && Mode <= 2) return;
  QTreeWidgetItem* it = TMDispFm1->Lv2->currentItem();
  if (!it) return;
  const int i = TMDispFm1->Lv2->indexOfTopLevelItem(it);
  const TMDispRow& row = TMDispFm1->Row(i);
  const std::string names = row.SubItems.size() > 2 ? row.SubItems[2] : std::string();
  // Kept because refilling the combo changes its edit text; it is put back below, so the search
  // condition survives the click.
  const QString text = MjNameCbox->currentText();
  {
    const QSignalBlocker b(MjNameCbox);
    MjNameCbox->clear();
    for (std::string_view n : txt::split(names, ',')) {
      const std::string name(txt::trimSpace(n));
      if (!name.empty()) MjNameCbox->addItem(sj::toQ(name));
    }
    MjNameCbox->setEditText(text);
  }
  ++singleClicks_;
  // The list drops down by itself only at the first such click of an opening, and only while no
  // name is typed; later clicks just refill it.
  if (text.isEmpty() && singleClicks_ == 1) MjNameCbox->showPopup();
}
