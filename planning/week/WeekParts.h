// The parts of the weekly table's frame that two of its files share: the
// start-day box (made by the layout, let go by the frame), the dates of the
// box, and the index of the week's cells.
#pragma once
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include <cstddef>
#include <functional>
#include <optional>

#include "foundation/text/Pdate.h"

namespace weekparts {

// The start-day box. A click on a part of the date (the year, the month, the
// day) takes that part whole, so that the digits typed replace it, as the
// tab key does for the year. "/", "-", "." and a blank go on to the next
// part. The box drops a key that would make a day that does not exist ("13"
// as a month, a 40th day) and would keep what is left without a word; it
// remembers the digits typed into each part, and when the typing ends (Enter,
// or the box left) it hands the typed date on, or tells that the date typed
// does not exist. A date typed whole, in the box's form or as a user writes
// it ("2024/6/3", "2024-6-3", "20240603"), stands for itself.
class StartDayEdit final : public QDateEdit {
 public:
  explicit StartDayEdit(QWidget* Parent) : QDateEdit(Parent) { lineEdit()->installEventFilter(this); }
  std::function<void(bool Refused, bool Enter)> TypingDone;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == lineEdit() && e->type() == QEvent::MouseButtonRelease) {
      typingStart();
      // Once the line has placed the cursor: the part under it, whole.
      QMetaObject::invokeMethod(
          this, [this] { if (currentSection() != NoSection) setSelectedSection(currentSection()); },
          Qt::QueuedConnection);
    }
    return QDateEdit::eventFilter(o, e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      e->accept();
      finish(true);
      return;
    }
    const QChar ch = e->text().size() == 1 ? halfWidth(e->text().at(0)) : QChar();
    const bool printable = !ch.isNull() && ch.isPrint() && !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (printable) keys_ += ch;
    else if (e->key() == Qt::Key_Backspace) keys_.chop(1);
    else if (e->key() != Qt::Key_Shift) keys_.clear();
    const Section section = currentSection();
    // A separator as a user writes it: on to the next part, taken whole.
    if (printable && (ch == u'/' || ch == u'-' || ch == u'.' || ch == u' ')) {
      digits_.clear();
      if (section == YearSection || section == MonthSection) {
        const Section next = section == YearSection ? MonthSection : DaySection;
        setCurrentSection(next);
        setSelectedSection(next);
        digitsSection_ = next;
      }
      e->accept();
      return;
    }
    const bool digit = printable && ch.isDigit();
    if (!digit || section != digitsSection_) digits_.clear();
    digitsSection_ = section;
    if (digit && ch != e->text().at(0)) {
      // A full-width digit goes to the box as the digit it stands for.
      QKeyEvent half(e->type(), Qt::Key_0 + ch.digitValue(), e->modifiers(), QString(ch));
      QDateEdit::keyPressEvent(&half);
    } else {
      QDateEdit::keyPressEvent(e);
    }
    // The box turns a day past the month's end into its last day as it is
    // typed (30 February shows as 29), and drops a digit that names no month
    // or day: the digits typed no longer match the part.
    if (digit && (section == DaySection || section == MonthSection)) {
      digits_ += ch;
      if (digits_.size() <= 2 && sectionText(section).toInt() != digits_.toInt()) refused_ = true;
    }
    typed_ = typed_ || digit || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down;
  }
  void focusOutEvent(QFocusEvent* e) override {
    // Read before the box fixes the text up (a 31st of June would become the 30th).
    if (e->reason() != Qt::PopupFocusReason) noteImpossibleText();
    QDateEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason) finish(false);
  }

 private:
  static QChar halfWidth(QChar c) {
    if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E) return QChar(c.unicode() - 0xFEE0);
    if (c.unicode() == 0x3000) return QChar(u' ');
    return c;
  }
  void typingStart() {
    keys_.clear();
    digits_.clear();
    digitsSection_ = NoSection;
  }
  // The date typed whole since the typing began, when the keys make one.
  std::optional<QDate> wholeDate() const {
    static const QRegularExpression parted(QStringLiteral(u"^(\\d{4})[/\\-. 年](\\d{1,2})[/\\-. 月](\\d{1,2})日?$"));
    static const QRegularExpression run(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    for (const QRegularExpression* re : {&parted, &run}) {
      const QRegularExpressionMatch m = re->match(keys_);
      if (m.hasMatch()) return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    return std::nullopt;
  }
  // A text the box holds as "not finished" that names no real day (the 30th of
  // February) counts as refused too.
  void noteImpossibleText() {
    if (typed_ && !QDate::fromString(text(), displayFormat()).isValid()) refused_ = true;
  }
  void finish(bool Enter) {
    bool refused = refused_;
    if (const std::optional<QDate> whole = wholeDate(); whole && typed_) {
      refused = !whole->isValid();
      if (!refused && Enter) setDate(*whole);
    } else if (Enter) {
      noteImpossibleText();
      refused = refused_;
    }
    const bool typed = typed_;
    refused_ = typed_ = false;
    typingStart();
    if ((typed || Enter) && TypingDone) TypingDone(refused, Enter);
  }
  bool refused_ = false;
  bool typed_ = false;
  QString keys_;    // the keys typed since the typing began
  QString digits_;  // the digits typed into one part in a row
  Section digitsSection_ = NoSection;
};

inline TDateTime fromQDate(const QDate& d) { return EncodeDate(d.year(), d.month(), d.day()); }

inline std::size_t ix(int v) { return static_cast<std::size_t>(v); }

}  // namespace weekparts
