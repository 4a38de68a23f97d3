/*
 * Asks for a period of days, with an optional first and last meal, either through date pickers and
 * a day count or, in Mode 2, by selecting columns in a grid of days. PKikan0Call fills the form,
 * runs it and on OK passes the chosen days and meals to DateMealKey for the session's period. With
 * the pickers, the start and the count lead and DateSet derives the end; with the grid, SgSElectOn
 * derives all three from the selection. Both paths use setting_ to keep the change handlers from
 * answering updates made by the code.
 */
#include "planning/week/PKikan0.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/records/KMBKon.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"

namespace {

QString q(const char* cp932) { return sj::toQ(cp932); }

TDateTime fromQDate(const QDate& d) { return EncodeDate(d.year(), d.month(), d.day()); }
QDate toQDate(TDateTime t) {
  const TDateParts p = DecodeDate(t);
  return QDate(p.Year, p.Month, p.Day);
}

// A radio group of the four meals in a row.
QButtonGroup* mealGroup(QWidget* parent, QHBoxLayout* row) {
  auto* g = new QButtonGroup(parent);
  int id = 0;
  for (const char* m : {"朝", "昼", "夕", "間"}) {
    auto* b = new QRadioButton(q(m), parent);
    // The ids 0 to 3 follow the order of the meals; SetMeals, MealFrom and MealTo depend on that
    // order.
    g->addButton(b, id++);
    row->addWidget(b);
  }
  g->button(0)->setChecked(true);
  return g;
}

// The point size of the day grid: large for a week, smaller for two, small beyond.
int dayGridFontSize(int Days) { return Days <= 7 ? 16 : Days <= 14 ? 12 : 8; }

}  // namespace

TPKIkan0F::TPKIkan0F(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PKikan0F"));
  setWindowTitle(q("期間設定"));
  auto* v = new QVBoxLayout(this);
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* p1 = new QVBoxLayout(Panel1);
  p1->setContentsMargins(0, 0, 0, 0);
  Sg = new TSmartGrid(Panel1);
  Sg->setObjectName(QStringLiteral("Sg"));
  Sg->SetRowCount(1);
  Sg->SetFixedCols(0);
  Sg->SetFixedRows(0);
  Sg->SetScrollBars(TScrollStyle::ssNone);
  Sg->SetOptions(kDefaultGridOptions | goRangeSelect);
  Sg->setFixedHeight(48);
  Sg->SetRowHeights(0, 44);
  Sg->setMinimumWidth(560);
  Sg->OnDrawDefCell = [this](TSmartGrid* s, int c, int r, const QRect& rect, TGridDrawState st, bool& def,
                             TDrawOptions& o) { SgDrawDefCell(s, c, r, rect, st, def, o); };
  Sg->OnMouseUp = [this](TStringGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { SgMouseUp(); };
  p1->addWidget(Sg);
  v->addWidget(Panel1);

  Panel2 = new QFrame(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* p2 = new QHBoxLayout(Panel2);
  auto picker = [this](const char* name) {
    auto* e = new QDateEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral(u"yyyy年M月d日"));
    return e;
  };
  StDatePick = picker("StDatePick");
  EnDatePick = picker("EnDatePick");
  SpinEdit1 = new QSpinBox(this);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1->setRange(1, 31);
  SpinEdit1->setValue(7);
  p2->addWidget(new QLabel(q("開始日"), Panel2));
  p2->addWidget(StDatePick);
  p2->addWidget(new QLabel(q("終了日"), Panel2));
  p2->addWidget(EnDatePick);
  p2->addWidget(SpinEdit1);
  v->addWidget(Panel2);

  AsaYouPanel = new QFrame(this);
  AsaYouPanel->setObjectName(QStringLiteral("AsaYouPanel"));
  auto* ay = new QHBoxLayout(AsaYouPanel);
  ayGp1 = mealGroup(AsaYouPanel, ay);
  ay->addWidget(new QLabel(q("～"), AsaYouPanel));
  ayGp2 = mealGroup(AsaYouPanel, ay);
  ay->addStretch(1);
  v->addWidget(AsaYouPanel);

  auto* texts = new QHBoxLayout;
  texts->addWidget(new QLabel(q("開始日から終了日までを"), this));
  texts->addWidget(new QLabel(q("指定してください。"), this));
  texts->addStretch(1);
  OkBtn = new QPushButton(QStringLiteral("Ok"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  CancelBtn = new QPushButton(q("中止"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  // Enter in a date box moves on; it never closes the dialog.
  OkBtn->setAutoDefault(false);
  CancelBtn->setAutoDefault(false);
  texts->addWidget(OkBtn);
  texts->addWidget(CancelBtn);
  v->addLayout(texts);
  StatusBar1 = new QLabel(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFrameShape(QFrame::Panel);
  StatusBar1->setFrameShadow(QFrame::Sunken);
  v->addWidget(StatusBar1);

  connect(OkBtn, &QPushButton::clicked, this, [this] { done(Dialogs::Ok); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { done(Dialogs::Cancel); });
  // Esc wherever the focus is: the day grid keeps the keys it is given.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &TPKIkan0F::reject);
  connect(StDatePick, &QDateEdit::dateChanged, this, [this] { StDatePickChange(); });
  connect(EnDatePick, &QDateEdit::dateChanged, this, [this] { EnDatePickChange(); });
  connect(SpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this, [this] { SpinEdit1Change(); });

  // Creation: the base date and the start at today.
  BaseDate = std::floor(sysclock::now());
  // The signals are already connected, but setPicker holds them off, so only the start is set
  // here. The end follows with the first DateSet.
  setPicker(StDatePick, BaseDate);
}

// Sets a date without starting the change handlers. The old flag is put back rather than cleared,
// so a caller that has already set setting_, such as SgSElectOn, stays guarded after this returns.
void TPKIkan0F::setPicker(QDateEdit* e, TDateTime d) {
  const bool was = setting_;
  setting_ = true;
  e->setDate(toQDate(d));
  setting_ = was;
}

// QDialog sends Esc and the closing of the window here; ending with Dialogs::Cancel gives them the
// same result as the cancel button.
void TPKIkan0F::reject() { done(Dialogs::Cancel); }

TDateTime TPKIkan0F::StartDate() const { return fromQDate(StDatePick->date()); }
TDateTime TPKIkan0F::EndDate() const { return fromQDate(EnDatePick->date()); }
int TPKIkan0F::MealFrom() const { return std::max(0, ayGp1->checkedId()); }
int TPKIkan0F::MealTo() const { return std::max(0, ayGp2->checkedId()); }

void TPKIkan0F::SetMeals(int From, int To) {
  ayGp1->button(std::clamp(From < 0 ? 0 : From, 0, 3))->setChecked(true);
  ayGp2->button(std::clamp(To, 0, 3))->setChecked(true);
}

void TPKIkan0F::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

void TPKIkan0F::FormActivate() {
  AsaYouPanel->setVisible(MealsShown);
  // Showing the form derives the end again from the start and the count. In grid mode this keeps a
  // selection of up to 31 days, because SgSElectOn has put its length in SpinEdit1.
  DateSet(SpinEdit1->value(), StartDate());
}

void TPKIkan0F::DateSet(int Days, TDateTime Start) {
  setPicker(StDatePick, Start);
  // The start day is part of the count: 7 days from 1 April end on 7 April. A count of zero or
  // less is taken as one day, so the end does not fall before the start.
  setPicker(EnDatePick, Start + std::max(1, Days) - 1);
}

void TPKIkan0F::StDatePickChange() {
  // Moving the start keeps the length and shifts the end: with 7 days, a start moved from 10 to 12
  // April takes the end from 16 to 18 April.
  if (!setting_) DateSet(SpinEdit1->value(), StartDate());
}

void TPKIkan0F::EnDatePickChange() {
  if (setting_) return;
  // An end picked by the user is turned into a count, limited to 1 to 31, and the end is then set
  // again from it. With a start on 10 April, an end on 5 April gives -4, so the count becomes 1
  // and the end returns to 10 April.
  const int days = static_cast<int>(std::lround(EndDate() - StartDate())) + 1;
  setting_ = true;
  SpinEdit1->setValue(std::clamp(days, SpinEdit1->minimum(), SpinEdit1->maximum()));
  setting_ = false;
  DateSet(SpinEdit1->value(), StartDate());
}

void TPKIkan0F::SpinEdit1Change() {
  if (!setting_) DateSet(SpinEdit1->value(), StartDate());
}

// Date only labels the columns, while SgSElectOn counts from BaseDate, so the two must be the same
// day or the labels and the chosen dates drift apart.
void TPKIkan0F::SgDaySet(int Days, TDateTime Date) {
  Days = std::max(1, Days);
  sgFontSize_ = dayGridFontSize(Days);
  TGridFont f = Sg->DefDrawOptions().ddoFont();
  f.Font.setPointSize(sgFontSize_);
  Sg->DefDrawOptions().SetDdoFont(f);
  Sg->SetColCount(Days);
  // The columns share the grid's present width, 560 / 7 = 80 each for a week, so the grid must
  // have its size before this runs.
  const int w = std::max(1, Sg->width() / Days);
  for (int c = 0; c < Days; ++c) {
    Sg->SetColWidths(c, w);
    Sg->SetCells(c, 0, WeekdayText(41, Date + c));
  }
  Sg->SetSelection({0, 0, Days - 1, 0});
  SgSElectOn();
}

void TPKIkan0F::SgMouseUp() { SgSElectOn(); }

void TPKIkan0F::SgSElectOn() {
  const TGridRect s = Sg->Selection();
  const bool was = setting_;
  setting_ = true;
  // Column c stands for the day BaseDate + c. Columns 2 to 4 give BaseDate + 2 to BaseDate + 4 and
  // a count of 3.
  setPicker(StDatePick, BaseDate + s.Left);
  setPicker(EnDatePick, BaseDate + s.Right);
  // The guard must cover this setValue too; otherwise SpinEdit1Change would run DateSet and work
  // out the end again from the count.
  SpinEdit1->setValue(std::clamp(s.Right - s.Left + 1, SpinEdit1->minimum(), SpinEdit1->maximum()));
  setting_ = was;
}

void TPKIkan0F::SgDrawDefCell(TSmartGrid*, int DCol, int, const QRect&, TGridDrawState, bool&,
                              TDrawOptions& DrawOptions) {
  // Every cell in the size of the period, selected or not.
  for (TGridFont* f : {&DrawOptions.doFont, &DrawOptions.doSelectedFont, &DrawOptions.doFocusedFont})
    f->Font.setPointSize(sgFontSize_);
  // A Sunday is red, also when selected.
  if (Sg->Cells(DCol, 0).find("日") == std::string::npos) return;
  // The colour value has red in its low byte. The test above reads the label itself, so a change
  // of the WeekdayText format that put this character in other days' labels would colour them too.
  DrawOptions.doFont.Color = 0x0000FF;
  DrawOptions.doSelectedFont.Color = 0x0000FF;
  DrawOptions.doFocusedFont.Color = 0x0000FF;
}

int PKikan0Call(int Mode, const std::string& Caption, int Days, const TGridRect& SelRect, int MealTo, int MealFrom,
                TDateTime Date) {
  TPKIkan0F f(DialogOwner());
  f.StatusBar1->setText(sj::toQ(Caption));
  f.BaseDate = std::floor(Date);
  f.DateSet(Days, f.BaseDate);
  // For a new value this starts SpinEdit1Change, which brings the end into the 31-day limit: Days
  // 40 first ends at BaseDate + 39, then at BaseDate + 30. When the count is already the same no
  // signal comes, and the DateSet before it has done the work.
  f.SpinEdit1->setValue(std::clamp(Days, 1, 31));
  // A MealFrom of 255 or -1 means the caller wants no choice of meals, and FormActivate then hides
  // the panel.
  f.MealsShown = MealFrom != 255 && MealFrom != -1;
  f.SetMeals(MealFrom, MealTo);
  const bool grid = Mode == 2;
  f.Panel1->setVisible(grid);
  f.Panel2->setEnabled(!grid);
  if (grid) {
    // The form has not been shown yet, so it and the grid are given their sizes here for SgDaySet
    // to divide into columns.
    f.resize(f.sizeHint());
    f.Sg->resize(std::max(f.Sg->width(), 560), f.Sg->height());
    f.SgDaySet(Days, f.BaseDate);
    // The caller's day columns 1..7 are the grid's columns 0..6, within the grid.
    const int last = f.Sg->ColCount() - 1;
    // A caller's selection of 3 to 5 becomes columns 2 to 4. Values outside the grid go to its
    // nearest edge, and reversed ends are put in order when the selection is set.
    const int l = std::clamp(SelRect.Left - 1, 0, last), r = std::clamp(SelRect.Right - 1, 0, last);
    f.Sg->SetSelection({std::min(l, r), 0, std::max(l, r), 0});
    // SgDaySet left the whole period selected, so the pickers and the count must be read again
    // from the narrower selection.
    f.SgSElectOn();
  } else {
    f.FormActivate();
  }
  const int result = PKikan0Form.ask({}, &f).code;
  if (result == Dialogs::Ok) {
    // The button ids 0 to 3 are passed on as meals 1 to 4.
    DateMealKey(f.MealFrom() + 1, f.StartDate(), konSession().KikanFrom);
    DateMealKey(f.MealTo() + 1, f.EndDate(), konSession().KikanTo);
  }
  return result;
}
