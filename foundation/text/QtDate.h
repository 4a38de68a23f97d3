// The date crossing at the widget boundary, beside the text crossing of
// QtSjis.h: a date value (its day) as a date edit shows it, and back.
#pragma once
#include <QDate>

#include "foundation/text/Pdate.h"

// The day of d; an invalid date for a value before the first day.
inline QDate DateToQ(TDateTime d) {
  const TDateParts p = DecodeDate(d);
  return QDate(p.Year, p.Month, p.Day);
}
// The date at 00:00; 0 for an invalid date.
inline TDateTime DateFromQ(const QDate& d) { return d.isValid() ? EncodeDate(d.year(), d.month(), d.day()) : 0; }
