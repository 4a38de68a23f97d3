/*
 * Presents a data source's cursor as rows and columns for Qt views. fields_ maps columns to field
 * numbers and rows_ holds the row count last announced; both change only in rebuild and catchUp,
 * between the begin and end calls Qt requires. The source's signals drive these two and
 * rowChanged. Cells are read by row number without moving the cursor, while setData moves it and
 * edits the record without posting it.
 */
#include "foundation/data/DataSetModel.h"

#include "foundation/text/QtSjis.h"

TDataSetModel::TDataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

db::Table* TDataSetModel::table() const {
  return source_ && source_->isActive() ? source_->dataSet() : nullptr;
}

void TDataSetModel::setDataSource(TDataSource* source) {
  if (source_) disconnect(source_, nullptr, this, nullptr);
  source_ = source;
  if (source_) {
    connect(source_, &TDataSource::activeChanged, this, &TDataSetModel::rebuild);
    connect(source_, &TDataSource::dataSetChanged, this, &TDataSetModel::rebuild);
    connect(source_, &TDataSource::editingChanged, this, &TDataSetModel::editingChanged);
    connect(source_, &TDataSource::recordChanged, this, &TDataSetModel::rowChanged);
    connect(source_, &TDataSource::dataSetScrolled, this, &TDataSetModel::catchUp);
    // By the time destroyed arrives the QPointer is already null, so table() answers null and the
    // rebuild leaves the model empty.
    connect(source_, &QObject::destroyed, this, &TDataSetModel::rebuild);
  }
  rebuild();
}

void TDataSetModel::setColumns(std::vector<std::string> fieldNames) {
  names_ = std::move(fieldNames);
  rebuild();
}

void TDataSetModel::setColumnTitles(std::vector<std::string> captions, std::vector<std::string> hints) {
  captions_ = std::move(captions);
  hints_ = std::move(hints);
  // With no columns the last section would be -1, which is no valid range.
  if (!fields_.empty()) emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(fields_.size()) - 1);
}

int TDataSetModel::fieldOfColumn(int column) const {
  return column >= 0 && column < static_cast<int>(fields_.size()) ? fields_[column] : -1;
}

void TDataSetModel::rebuild() {
  beginResetModel();
  fields_.clear();
  if (db::Table* t = table()) {
    if (names_.empty()) {
      for (int i = 0; i < t->fieldCount(); ++i) fields_.push_back(i);
    } else {
      // A name the table lacks keeps its column with a negative field number, so the columns stay
      // in line with captions_ and hints_; its cells are blank.
      for (const std::string& n : names_) fields_.push_back(t->fieldIndex(n));
    }
  }
  rows_ = rowsRead();
  endResetModel();
}

int TDataSetModel::rowsRead() const {
  db::Table* t = table();
  return t ? t->viewRowsRead() : 0;
}

// Rows are announced as added only at the end: with 50 known and 80 read, rows 50 to 79 are
// inserted. A smaller count does not tell which rows went, so the model is reset. rows_ changes
// between the begin and end calls, as Qt expects.
void TDataSetModel::catchUp() {
  const int read = rowsRead();
  if (read < rows_) {
    rebuild();
  } else if (read > rows_) {
    beginInsertRows(QModelIndex(), rows_, read - 1);
    rows_ = read;
    endInsertRows();
  }
}

bool TDataSetModel::canFetchMore(const QModelIndex& parent) const {
  db::Table* t = table();
  return !parent.isValid() && t && t->viewHasMoreRows();
}

void TDataSetModel::fetchMore(const QModelIndex& parent) {
  db::Table* t = table();
  if (parent.isValid() || !t) return;
  t->readMoreViewRows();
  catchUp();
}

// Going into or out of edit state changes one row's texts; starting or
// ending an insert adds or removes a row.
void TDataSetModel::editingChanged() {
  // An inserted row may stand in the middle, so a changed count calls for a reset; catchUp would
  // announce the row at the end.
  if (rowsRead() != rows_)
    rebuild();
  else
    rowChanged(-1);
}

void TDataSetModel::rowChanged(int field) {
  db::Table* t = table();
  if (!t) return;
  const int row = t->viewRowOfCurrent();
  if (row < 0 || fields_.empty()) return;
  // The same field may fill several columns, so the loop does not stop at the first match.
  for (int c = 0; c < static_cast<int>(fields_.size()); ++c)
    if (field < 0 || fields_[c] == field) emit dataChanged(index(row, c), index(row, c));
}

int TDataSetModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int TDataSetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const {
  db::Table* t = table();
  const int f = fieldOfColumn(index.column());
  if (!t || f < 0 || !index.isValid()) return {};
  const bool logical = t->field(f).dataType() == db::FieldType::Boolean;
  if (logical && role == Qt::CheckStateRole) {
    const db::Value v = t->viewValue(index.row(), f);
    // The value may be held as the text True or as a number; null counts as unchecked.
    const bool on = !v.isNull() && (v.kind() == db::Value::Kind::Text ? v.text() == "True" : v.realValue() != 0);
    return on ? Qt::Checked : Qt::Unchecked;
  }
  if (logical && (role == Qt::DisplayRole || role == Qt::EditRole)) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return sj::toQ(t->viewText(index.row(), f));
  if (role == Qt::TextAlignmentRole) {
    const db::FieldType type = t->field(f).dataType();
    if (db::isNumberType(type) && type != db::FieldType::Boolean)
      return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  }
  return {};
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::ToolTipRole) {
    if (section >= 0 && section < static_cast<int>(hints_.size()) && !hints_[section].empty())
      return sj::toQ(hints_[section]);
    return {};
  }
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
  if (section < 0 || section >= static_cast<int>(fields_.size())) return {};
  // A caption wins, then the field's name; without an open table, or when the field is missing,
  // the name given to setColumns is shown.
  if (section < static_cast<int>(captions_.size()) && !captions_[section].empty()) return sj::toQ(captions_[section]);
  db::Table* t = table();
  if (t && fields_[section] >= 0) return sj::toQ(t->field(fields_[section]).name());
  return section < static_cast<int>(names_.size()) ? sj::toQ(names_[section]) : QVariant();
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags fl = QAbstractTableModel::flags(index);
  db::Table* t = table();
  const int f = fieldOfColumn(index.column());
  if (t && f >= 0 && t->canModify() && !t->field(f).isLookup() && !t->field(f).isAutoInc()) {
    if (t->field(f).dataType() == db::FieldType::Boolean) fl |= Qt::ItemIsUserCheckable;
    else fl |= Qt::ItemIsEditable;
  }
  return fl;
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  db::Table* t = table();
  const int f = fieldOfColumn(index.column());
  // A set checkable flag implies a table and a valid field, so the test below checks those only
  // for text.
  const bool check = role == Qt::CheckStateRole && (flags(index) & Qt::ItemIsUserCheckable);
  if (!check && (role != Qt::EditRole || !t || f < 0 || !(flags(index) & Qt::ItemIsEditable))) return false;
  try {
    // Records count from 1 and model rows from 0: row 4 is record 5.
    if (t->viewRowOfCurrent() != index.row()) t->setRecNo(index.row() + 1);
    if (t->state() == db::TableState::Browse) t->edit();
    if (check) t->field(f).setAsBoolean(value.toInt() == Qt::Checked);
    else t->field(f).setAsString(sj::fromQ(value.toString()));
  } catch (const db::Error&) {
    return false;  // the text does not fit the field: the cell keeps its value
  }
  // No dataChanged is emitted here; rowChanged does that when the source reports the change.
  return true;
}
