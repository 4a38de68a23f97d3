/*
 * Picks a period of days on a month calendar that is shown in a modal dialog. Clicks arrive in
 * DayClicked, which works out the new ends and leaves it to SetRange to limit them, store them in
 * from_ and to_ and repaint the highlight. KkikanBoxCall starts the period at one day and, on OK
 * only, copies the two ends into weekData().
 */
#include "planning/week/KkikanBox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/week/KonDbCal.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"

namespace {

TDateTime fromQDate(const QDate& d) { return EncodeDate(d.year(), d.month(), d.day()); }
QDate toQDate(TDateTime t) {
  const TDateParts p = DecodeDate(t);
  return QDate(p.Year, p.Month, p.Day);
}

}  // namespace

TKkikanBoxF::TKkikanBoxF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KkikanBoxF"));
  setWindowTitle(sj::toQ("期間指定"));
  auto* v = new QVBoxLayout(this);
  MonthCalendar1 = new QCalendarWidget(this);
  MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
  MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
  MonthCalendar1->setFirstDayOfWeek(Qt::Sunday);
  v->addWidget(MonthCalendar1);
  SimpleText = new QLabel(sj::toQ("出力日を指定して下さい。"), this);
  v->addWidget(SimpleText);
  auto* bar = new QHBoxLayout;
  StatusPanel0 = new QLabel(sj::toQ("期間指定"), this);
  StatusPanel1 = new QLabel(this);
  for (QLabel* l : {StatusPanel0, StatusPanel1}) {
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
  }
  bar->addWidget(StatusPanel0);
  bar->addWidget(StatusPanel1, 1);
  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  AboutBtn = new QPushButton(sj::toQ("中止"), this);
  AboutBtn->setObjectName(QStringLiteral("AboutBtn"));
  // Enter in the calendar picks a day; it never closes the dialog.
  OkBtn->setAutoDefault(false);
  AboutBtn->setAutoDefault(false);
  bar->addWidget(OkBtn);
  bar->addWidget(AboutBtn);
  v->addLayout(bar);
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(AboutBtn, &QPushButton::clicked, this, [this] { AboutBtnClick(); });
  connect(MonthCalendar1, &QCalendarWidget::clicked, this, [this](const QDate& d) {
    // The clicked signal carries only the date, so the state of the shift key is asked from the
    // application at that moment.
    DayClicked(fromQDate(d), QApplication::keyboardModifiers() & Qt::ShiftModifier);
  });
  // Creation: the same day one month before today.
  const QDate today = toQDate(std::floor(sysclock::now()));
  // addMonths falls back to the last day of a shorter month: 31 March gives 28 February, or 29 in
  // a leap year. KkikanBoxCall replaces this start with its own date.
  const TDateTime start = fromQDate(today.addMonths(-1));
  SetRange(start, start);
}

void TKkikanBoxF::SetRange(TDateTime First, TDateTime Last) {
  from_ = std::floor(First);
  // Both ends count, so the last day allowed is First + 61. From 1 April to 30 June is cut to 1
  // June, and a Last before First becomes First, giving one day.
  to_ = std::clamp(std::floor(Last), from_, from_ + MaxDays - 1);
  MonthCalendar1->setSelectedDate(toQDate(to_));
  paintRange();
}

void TKkikanBoxF::DayClicked(TDateTime Day, bool Shift) {
  // For a shift-click before the start this first call keeps from_ unchanged, so the test on the
  // next line still holds and turns the period round. With 10 to 20 chosen, a shift-click on 5
  // gives first 10 to 10, then 5 to 10: the old start becomes the end.
  if (Shift) SetRange(from_, Day < from_ ? from_ : Day);
  if (Shift && Day < from_) SetRange(Day, from_);
  if (!Shift) SetRange(Day, Day);
}

void TKkikanBoxF::paintRange() {
  // A null date clears the formats of all days; without this, days of the previous period would
  // stay highlighted when the new one is shorter or lies elsewhere.
  MonthCalendar1->setDateTextFormat(QDate(), QTextCharFormat());
  QTextCharFormat f;
  f.setBackground(QColor(0x33, 0x99, 0xFF));
  f.setForeground(Qt::white);
  for (TDateTime d = from_; d <= to_; d += 1) MonthCalendar1->setDateTextFormat(toQDate(d), f);
}

void TKkikanBoxF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

void TKkikanBoxF::FormActivate() {
  OkBtn->setFocus();
  CursorToControl(OkBtn, 1);
}

void TKkikanBoxF::OkBtnClick() { done(Dialogs::Ok); }

void TKkikanBoxF::AboutBtnClick() { done(Dialogs::Abort); }

bool KkikanBoxCall(const std::string& Caption, TDateTime Date) {
  TKkikanBoxF f;
  f.StatusPanel1->setText(sj::toQ(Caption));
  f.SetRange(Date, Date);
  if (KkikanBoxForm.ask({}, &f).code != Dialogs::Ok) return false;
  weekData().CycleFromDate = f.Date();
  weekData().CycleToDate = f.EndDate();
  return true;
}
