#include "evaluation/masters/MasterFields.h"

#include "core/data/FieldRanges.h"
#include "foundation/data/DataSource.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "platform/Text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

std::string MemoFieldText(const QPlainTextEdit* memo) {
  std::string text = sj::fromQ(memo->toPlainText());
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\r\n";
    else if (c != '\r') out += c;
  }
  return out;
}

void MemoShowField(QPlainTextEdit* memo, const std::string& text) {
  std::string plain;
  for (char c : text)
    if (c != '\r') plain += c;
  memo->setPlainText(sj::toQ(plain));
}

TMasterFields::TMasterFields(TDataSource* source, QObject* parent) : QObject(parent), source_(source) {
  for (auto signal : {&TDataSource::dataSetScrolled, &TDataSource::dataSetChanged, &TDataSource::activeChanged})
    connect(source_, signal, this, &TMasterFields::Show);
  connect(source_, &TDataSource::recordChanged, this, [this](int) { Show(); });
  connect(source_, &TDataSource::updateData, this, &TMasterFields::Write);
}

void TMasterFields::Bind(QLineEdit* edit, const std::string& field, const std::string& label) {
  bound_.push_back({edit, nullptr, field, false, label});
  const std::size_t i = bound_.size() - 1;
  connect(edit, &QLineEdit::textEdited, this, [this, i] { typed(i); });
}

void TMasterFields::Bind(QPlainTextEdit* memo, const std::string& field) {
  bound_.push_back({nullptr, memo, field});
  const std::size_t i = bound_.size() - 1;
  connect(memo, &QPlainTextEdit::textChanged, this, [this, i] {
    if (!showing_) typed(i);
  });
}

void TMasterFields::typed(std::size_t i) {
  if (showing_ || !source_->isActive()) return;
  bound_[i].typed = true;
  showing_ = true;  // the edit state's news must not show the row over what is typed
  source_->edit();
  showing_ = false;
}

bool TMasterFields::Typed() const {
  return std::any_of(bound_.begin(), bound_.end(), [](const TBound& b) { return b.typed; });
}

void TMasterFields::Show() {
  if (showing_) return;
  db::Table* t = source_->dataSet();
  showing_ = true;
  const bool row = t && t->active() && !t->isEmpty();
  // What is typed stays until the row is posted or cancelled.
  const bool editing = row && (t->state() == db::TableState::Edit || t->state() == db::TableState::Insert);
  for (TBound& b : bound_) {
    if (editing && b.typed) continue;
    const int f = row ? t->fieldIndex(b.field) : -1;
    const std::string text = f >= 0 ? t->field(f).asString() : std::string();
    if (b.edit) b.edit->setText(sj::toQ(text));
    if (b.memo) MemoShowField(b.memo, text);
    b.typed = false;
  }
  showing_ = false;
}

void TMasterFields::Write() {
  db::Table* t = source_->dataSet();
  if (!t || (t->state() != db::TableState::Edit && t->state() != db::TableState::Insert)) return;
  // A set field's news must not show the row over the controls not written
  // yet; a write while the row is being shown leaves the showing on.
  const bool wasShowing = showing_;
  showing_ = true;
  struct Restore {
    bool& flag;
    bool was;
    ~Restore() { flag = was; }
  } restore{showing_, wasShowing};
  for (TBound& b : bound_) {
    if (!b.typed || t->fieldIndex(b.field) < 0) continue;
    const std::string text = b.edit ? sj::fromQ(b.edit->text()) : MemoFieldText(b.memo);
    try {
      t->fieldByName(b.field).setAsString(CheckFieldInput(*t, b.field, text, b.label));
    } catch (...) {
      // Refused: the box keeps what was typed and takes the focus back; the
      // row is not posted, and the boxes not written yet stay typed.
      if (b.edit) {
        b.edit->setFocus();
        b.edit->selectAll();
      } else {
        b.memo->setFocus();
      }
      throw;
    }
    b.typed = false;
  }
}
