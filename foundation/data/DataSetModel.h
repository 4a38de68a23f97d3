// A Qt table model over a data source: one row per row of the cursor's view
// (a row being inserted shows at its place), one column per chosen field. A
// view read a page at a time (Table::setPaged) shows the rows read so far;
// the view is told of more as it scrolls to them (fetchMore) or as the
// cursor moves to them, so that it is never given a whole history at once.
// Reading a cell never moves the cursor; writing one moves the cursor to
// that row, puts the table in edit state and sets the field from the text.
// A logical field shows as a check box, never as a word.
#pragma once
#include "foundation/data/DataSource.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <string>
#include <vector>

class TDataSetModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TDataSetModel(QObject* parent = nullptr);

  void setDataSource(TDataSource* source);
  TDataSource* dataSource() const { return source_; }
  // The fields shown, by name (CP932), in order; empty: every field.
  void setColumns(std::vector<std::string> fieldNames);
  // The captions and hints of the columns (CP932), in the order of the
  // fields; a column without one is captioned by its field's name.
  void setColumnTitles(std::vector<std::string> captions, std::vector<std::string> hints = {});
  // The field number of a column, -1 when the field is missing.
  int fieldOfColumn(int column) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  // Tells the views of the rows the cursor has read since.
  void catchUp();

 private:
  db::Table* table() const;
  // The rows of the view read so far (with an inserted row), as the views are told of them.
  int rowsRead() const;
  void rebuild();
  void rowChanged(int field);
  void editingChanged();

  QPointer<TDataSource> source_;
  std::vector<std::string> names_;
  std::vector<std::string> captions_, hints_;
  std::vector<int> fields_;
  int rows_ = 0;  // the row count the views were last told; rowCount() answers it
};
