/*
 * Relays one table's notifications as Qt signals through a private link object. setDataSet moves
 * the link from the old table to the new one and then announces both the active state and the
 * data, while the connection count tells the table whether anybody is listening.
 */
#include "foundation/data/DataSource.h"

class TDataSource::Link : public db::TableLink {
 public:
  explicit Link(TDataSource* s) : s_(s) {}
  void activeChanged() override { emit s_->activeChanged(); }
  void dataSetChanged() override { emit s_->dataSetChanged(); }
  void dataSetScrolled() override { emit s_->dataSetScrolled(); }
  void recordChanged(int field) override { emit s_->recordChanged(field); }
  void editingChanged() override { emit s_->editingChanged(); }
  void updateData() override { emit s_->updateData(); }
  void tableDestroyed() override {
    // Cleared before the signal, so that listeners see no active table and the destructor does not
    // unlink from a dead one.
    s_->table_ = nullptr;
    emit s_->activeChanged();
  }
  bool watching() const override { return s_->connections_ > 0; }

 private:
  TDataSource* s_;
};

TDataSource::TDataSource(QObject* parent) : QObject(parent), link_(std::make_unique<Link>(this)) {}

TDataSource::TDataSource(db::Table* table, QObject* parent) : TDataSource(parent) { setDataSet(table); }

TDataSource::~TDataSource() {
  if (table_) table_->removeLink(link_.get());
}

void TDataSource::setDataSet(db::Table* table) {
  // Setting the same table again is silent: no signal reaches the controls.
  if (table == table_) return;
  if (table_) table_->removeLink(link_.get());
  table_ = table;
  if (table_) table_->addLink(link_.get());
  emit activeChanged();
  emit dataSetChanged();
}

void TDataSource::connectNotify(const QMetaMethod&) { ++connections_; }

void TDataSource::disconnectNotify(const QMetaMethod&) {
  if (connections_ > 0) --connections_;
}

bool TDataSource::edit() {
  if (!isActive() || !table_->canModify()) return false;
  if (table_->state() == db::TableState::Browse) table_->edit();
  return editing();
}

bool TDataSource::editing() const {
  return table_ && (table_->state() == db::TableState::Edit || table_->state() == db::TableState::Insert);
}
