/*
 * Lets the user set a reference period and a new start day in a modal dialog with three date
 * pickers. KDayKikanCall loads the caller's dates, asks the dialog through its form entry and,
 * after an accepted OK, copies the pickers into weekData(). A change in a picker goes through
 * DateChange, whose day count both fills the period label and decides whether OK is accepted. A
 * cancelled dialog leaves weekData() as it was.
 */
#include "planning/week/KDayKikan.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

#include "core/week/KonDbCal.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "platform/Text.h"
#include "foundation/text/PbasStr.h"

namespace {

TDateTime fromQDate(const QDate& d) { return EncodeDate(d.year(), d.month(), d.day()); }
QDate toQDate(TDateTime t) {
  const TDateParts p = DecodeDate(t);
  return QDate(p.Year, p.Month, p.Day);
}

void showOrderError() {
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Message;
  r.type = Dialogs::MsgType::Error;
  r.text = KDayKikanOrderText;
  r.buttons = Dialogs::BtnYes;
  Dialogs::ask(r);
}

}  // namespace

TKDayKikanF::TKDayKikanF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KDayKikanF"));
  setWindowTitle(sj::toQ("期間指定Ｂｏｘ"));
  setWindowFlags(windowFlags() & ~Qt::WindowSystemMenuHint & ~Qt::WindowCloseButtonHint);
  auto* g = new QGridLayout(this);
  StaticText1 = new QLabel(this);
  StaticText1->setObjectName(QStringLiteral("StaticText1"));
  g->addWidget(StaticText1, 0, 0, 1, 3);
  auto picker = [this](const char* name) {
    auto* e = new QDateEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral(u"yyyy年M月d日"));
    // DateChange reads both period pickers and writes StaticText4, which are created further down,
    // so a setDate placed before them would reach pointers that are not yet set.
    connect(e, &QDateEdit::dateChanged, this, [this] { DateChange(); });
    return e;
  };
  fromDayDTP = picker("fromDayDTP");
  toDayDTP = picker("toDayDTP");
  NewDayDtp = picker("NewDayDtp");
  g->addWidget(new QLabel(sj::toQ("参照開始日"), this), 1, 0);
  g->addWidget(fromDayDTP, 1, 1);
  g->addWidget(new QLabel(sj::toQ("終了日"), this), 2, 0);
  g->addWidget(toDayDTP, 2, 1);
  StaticText4 = new QLabel(this);
  StaticText4->setObjectName(QStringLiteral("StaticText4"));
  g->addWidget(StaticText4, 2, 2);
  g->addWidget(new QLabel(sj::toQ("新規開始日"), this), 3, 0);
  g->addWidget(NewDayDtp, 3, 1);
  OKBtn = new QPushButton(sj::toQ("ＯＫ"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  CancelBtn = new QPushButton(sj::toQ("中止"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  // Enter in a date box never closes the dialog.
  OKBtn->setAutoDefault(false);
  CancelBtn->setAutoDefault(false);
  g->addWidget(OKBtn, 4, 1);
  g->addWidget(CancelBtn, 4, 2);
  // A double click on a picker switches it between its calendar and its up-down buttons.
  for (QDateEdit* e : {fromDayDTP, toDayDTP})
    if (QLineEdit* text = e->findChild<QLineEdit*>()) text->installEventFilter(this);
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  const QDate today = toQDate(std::floor(sysclock::now()));
  fromDayDTP->setDate(today);
  toDayDTP->setDate(today);
  // Counts once more because setDate sends dateChanged only when the date differs from the one
  // already held. NewDayDtp gets no date here; KDayKikanCall sets it.
  DateChange();
}

// Both end days count, hence the + 1: 1 April to 7 April gives 7, the same day twice gives 1, and
// an end one day before the start gives 0. A reversed period is therefore zero or negative, which
// is what the tests in OKBtnClick and KDayKikanCall rely on.
double TKDayKikanF::DateChange() {
  const double days = fromQDate(toDayDTP->date()) - fromQDate(fromDayDTP->date()) + 1;
  StaticText4->setText(sj::toQ("期間＝" + FixedText(5, 0, days) + "日"));
  return days;
}

void TKDayKikanF::FormActivate() { DateChange(); }

void TKDayKikanF::OKBtnClick() {
  if (DateChange() >= 1) {
    done(Dialogs::Ok);
    return;
  }
  // There is no done() on this path, so after the message the dialog stays open with the dates as
  // entered.
  showOrderError();
}

void TKDayKikanF::CancelBtnClick() { done(Dialogs::Cancel); }

void TKDayKikanF::fromDayDTPDblClick() { fromDayDTP->setCalendarPopup(!fromDayDTP->calendarPopup()); }

void TKDayKikanF::toDayDTPDblClick() { toDayDTP->setCalendarPopup(!toDayDTP->calendarPopup()); }

bool TKDayKikanF::eventFilter(QObject* Watched, QEvent* Event) {
  // The filter sits on the line edit inside each date box, so the box is found as the parent of
  // Watched. The event is then handed on, and the line edit still handles its own double click.
  if (Event->type() == QEvent::MouseButtonDblClick && Watched->parent() == fromDayDTP) fromDayDTPDblClick();
  else if (Event->type() == QEvent::MouseButtonDblClick && Watched->parent() == toDayDTP) toDayDTPDblClick();
  return QDialog::eventFilter(Watched, Event);
}

bool KDayKikanCall(const std::string& Caption, TDateTime From, TDateTime To, TDateTime NewDate) {
  TKDayKikanF f;
  f.StaticText1->setText(sj::toQ(Caption));
  f.fromDayDTP->setDate(toQDate(From));
  f.toDayDTP->setDate(toQDate(To));
  f.NewDayDtp->setDate(toQDate(NewDate));
  f.FormActivate();
  if (KDayKikanForm.ask({}, &f).code != Dialogs::Ok) return false;
  // A scripted or real OK stands only for a period of at least one day.
  if (f.DateChange() < 1) return false;
  // The pickers hold plain dates, so a time of day in the caller's arguments is not carried into
  // these fields.
  weekData().CycleFromDate = fromQDate(f.fromDayDTP->date());
  weekData().CycleToDate = fromQDate(f.toDayDTP->date());
  weekData().CycleNewDate = fromQDate(f.NewDayDtp->date());
  return true;
}
