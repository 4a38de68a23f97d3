// The data source of the data-aware controls: it links to one table cursor
// and passes the cursor's news on as Qt signals. Grids, navigator buttons
// and value combos bind to a data source, never to the table itself.
#pragma once
#include "platform/db/Table.h"

#include <QObject>

#include <memory>

class TDataSource : public QObject {
  Q_OBJECT
 public:
  explicit TDataSource(QObject* parent = nullptr);
  explicit TDataSource(db::Table* table, QObject* parent = nullptr);
  ~TDataSource() override;

  void setDataSet(db::Table* table);
  db::Table* dataSet() const { return table_; }
  bool isActive() const { return table_ && table_->active(); }

  // Puts the table in edit state when it can be changed (a row being
  // inserted stays so); true when the table is editing afterwards.
  bool edit();
  bool editing() const;

 signals:
  void activeChanged();
  void dataSetChanged();
  void dataSetScrolled();
  void recordChanged(int field);  // -1: every field
  void editingChanged();
  void updateData();  // before a post: controls write what they hold into their field

 protected:
  // A table may put off reading its rows while nothing is connected here.
  void connectNotify(const QMetaMethod& signal) override;
  void disconnectNotify(const QMetaMethod& signal) override;

 private:
  class Link;
  int connections_ = 0;
  std::unique_ptr<Link> link_;
  db::Table* table_ = nullptr;
};
