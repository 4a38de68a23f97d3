// The peers of the master browsers and the searches: plain Qt windows of the
// same controls filled by hand-written statements over the table's index (the
// count and the first page of rows by key, the current row's lines joined
// with their food names, or one statement for a search's rows). Shared by the
// benchmarks that set a screen of the program beside its peer.
#pragma once
#include <QAbstractTableModel>
#include <QDialog>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "platform/db/Database.h"

namespace bench {

// A menu master: its grid's columns, the fields of its edits and memos, and
// its line table.
struct PeerLayout {
  const char* master;
  const char* lines;
  std::vector<const char*> columns;
  std::vector<const char*> edits;
};
extern const PeerLayout kPeerDays;
extern const PeerLayout kPeerModules;

// A column's text (empty when NULL), a quoted name, whether a field is the date.
QString PeerText(const db::Query& q, int i);
std::string PeerQuoted(const char* name);
bool PeerIsDate(const char* field);

// The day menus of a diet type in a window of dates, by the date index.
std::vector<QStringList> PeerDayRows(db::Database& d, const std::string& diet, TDateTime first, TDateTime last);

// The modules whose name holds a part and whose code starts in a kana row.
std::vector<QStringList> PeerModuleRows(db::Database& d, const std::string& part, const std::string& kanaRow);

// The master's rows by key, a page at a time as the view asks for them; the
// count from SQLite. A row of the last page (Ctrl+End) reads that page on its
// own, by key from the last down.
class PeerRows : public QAbstractTableModel {
 public:
  PeerRows(db::Database& d, const PeerLayout& l) : d_(d), l_(l) {
    db::Query c(d, "SELECT count(*) FROM " + PeerQuoted(l.master));
    count_ = c.step() ? static_cast<int>(c.columnInt(0)) : 0;
    sql_ = "SELECT " + PeerQuoted("献立Link");
    for (const char* f : l.columns) sql_ += ", " + PeerQuoted(f);
    for (const char* f : l.edits) sql_ += ", " + PeerQuoted(f);
    sql_ += " FROM " + PeerQuoted(l.master) + " WHERE " + PeerQuoted("献立Link") + " > ? ORDER BY " + PeerQuoted("献立Link") +
            " LIMIT 256";
  }
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : count_; }
  int columnCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : static_cast<int>(l_.columns.size());
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (role != Qt::DisplayRole || !i.isValid()) return {};
    const Row* r = row(i.row());
    return r ? r->cells[static_cast<std::size_t>(i.column())] : QVariant();
  }
  struct Row {
    int link = 0;
    std::vector<QString> cells, edits;
  };
  const Row* row(int i) const {
    if (i >= count_ - 256 && i >= static_cast<int>(rows_.size()) && i < count_) {
      if (last_.empty()) lastPage();
      const int at = i - (count_ - static_cast<int>(last_.size()));
      return at >= 0 ? &last_[static_cast<std::size_t>(at)] : nullptr;
    }
    while (static_cast<int>(rows_.size()) <= i && more_) page();
    return i < static_cast<int>(rows_.size()) ? &rows_[static_cast<std::size_t>(i)] : nullptr;
  }

 private:
  // The row the query stands on: its link, then its columns and its edits'
  // fields as the browser shows them.
  Row rowOf(db::Query& q) const {
    const int columns = static_cast<int>(l_.columns.size());
    Row r;
    r.link = static_cast<int>(q.columnInt(0));
    auto cell = [&](int i, const char* field) {
      return PeerIsDate(field) && !q.columnIsNull(i) ? sj::toQ(DateText(2, q.columnReal(i))) : PeerText(q, i);
    };
    for (int c = 0; c < columns; ++c) r.cells.push_back(cell(1 + c, l_.columns[static_cast<std::size_t>(c)]));
    for (std::size_t e = 0; e < l_.edits.size(); ++e) r.edits.push_back(cell(1 + columns + static_cast<int>(e), l_.edits[e]));
    return r;
  }
  void page() const {
    db::Query q(d_, sql_);
    q.bind(1, db::Value(rows_.empty() ? 0 : rows_.back().link));
    int n = 0;
    while (q.step()) {
      ++n;
      rows_.push_back(rowOf(q));
    }
    more_ = n == 256;
  }
  void lastPage() const {
    std::string sql = sql_.substr(0, sql_.find(" WHERE "));
    sql += " ORDER BY " + PeerQuoted("献立Link") + " DESC LIMIT 256";
    db::Query q(d_, sql);
    while (q.step()) last_.insert(last_.begin(), rowOf(q));
  }
  db::Database& d_;
  const PeerLayout& l_;
  int count_ = 0;
  std::string sql_;
  mutable std::vector<Row> rows_;
  mutable std::vector<Row> last_;
  mutable bool more_ = true;
};

// The lines of one menu, joined with their food names.
class PeerLines : public QAbstractTableModel {
 public:
  PeerLines(db::Database& d, const PeerLayout& l) : d_(d) {
    sql_ = "SELECT f.\"施設食品名\", d.\"使用量\", d.\"F1\", d.\"食品ｺ-ﾄﾞ\", d.\"F2\" FROM " + PeerQuoted(l.lines) +
           " d LEFT JOIN \"Fd\" f ON f.\"食品ｺ-ﾄﾞ\" = d.\"食品ｺ-ﾄﾞ\" WHERE d.\"Link\" = ? ORDER BY d.rowid";
  }
  void show(int link) {
    beginResetModel();
    rows_.clear();
    db::Query q(d_, sql_);
    q.bind(1, db::Value(link));
    while (q.step()) {
      std::vector<QString> r;
      for (int c = 0; c < 5; ++c) r.push_back(PeerText(q, c));
      rows_.push_back(std::move(r));
    }
    endResetModel();
  }
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(rows_.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 5; }
  QVariant data(const QModelIndex& i, int role) const override {
    if (role != Qt::DisplayRole || !i.isValid()) return {};
    return rows_[static_cast<std::size_t>(i.row())][static_cast<std::size_t>(i.column())];
  }

 private:
  db::Database& d_;
  std::string sql_;
  std::vector<std::vector<QString>> rows_;
};

// The browser's controls: the master grid, the edits and memos of its
// current row, the photo box, the line grid.
class PeerBrowser : public QDialog {
 public:
  PeerBrowser(db::Database& d, const PeerLayout& l) : rows_(d, l), lines_(d, l) {
    master = new QTableView(this);
    master->setModel(&rows_);
    auto* linesView = new QTableView(this);
    linesView->setModel(&lines_);
    auto* head = new QHBoxLayout;
    for (std::size_t e = 0; e + 4 < l.edits.size(); ++e) {
      edits_.push_back(new QLineEdit(this));
      head->addWidget(new QLabel(sj::toQ(l.edits[e]), this));
      head->addWidget(edits_.back());
    }
    for (int m = 0; m < 4; ++m) memos_.push_back(new QPlainTextEdit(this));
    photo_ = new QLabel(this);
    photo_->setFixedSize(200, 150);
    auto* middle = new QHBoxLayout;
    middle->addWidget(master, 3);
    auto* memoBox = new QVBoxLayout;
    for (QPlainTextEdit* m : memos_) memoBox->addWidget(m);
    middle->addLayout(memoBox, 4);
    middle->addWidget(photo_);
    auto* box = new QVBoxLayout(this);
    box->addLayout(head);
    box->addLayout(middle, 3);
    box->addWidget(linesView, 2);
    resize(1180, 800);
    connect(master->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { current(i.row()); });
    master->setCurrentIndex(rows_.index(0, 0));
    current(0);
  }
  int link() const { return link_; }
  QTableView* master;

 private:
  void current(int row) {
    const PeerRows::Row* r = rows_.row(row);
    link_ = r ? r->link : 0;
    for (std::size_t e = 0; e < edits_.size(); ++e) edits_[e]->setText(r ? r->edits[e] : QString());
    for (std::size_t m = 0; m < memos_.size(); ++m)
      memos_[m]->setPlainText(r ? r->edits[edits_.size() + m] : QString());
    lines_.show(link_);
  }
  PeerRows rows_;
  PeerLines lines_;
  std::vector<QLineEdit*> edits_;
  std::vector<QPlainTextEdit*> memos_;
  QLabel* photo_;
  int link_ = 0;
};
// A result list filled from one statement: its rows, in caption order.
class PeerList : public QDialog {
 public:
  PeerList() {
    list = new QTreeWidget(this);
    list->setColumnCount(6);
    name = new QLineEdit(this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(name);
    box->addWidget(list, 1);
    resize(960, 640);
  }
  // Rows of (caption, five sub-items), sorted by caption.
  void fill(std::vector<QStringList> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) {
      return a.front() < b.front();
    });
    list->setUpdatesEnabled(false);
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<int>(rows.size()));
    for (QStringList& r : rows) items << new QTreeWidgetItem(std::move(r));
    list->addTopLevelItems(items);
    list->setUpdatesEnabled(true);
  }
  QTreeWidget* list;
  QLineEdit* name;
};

}  // namespace bench
