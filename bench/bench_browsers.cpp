// What a user waits for in the master browsers and the searches, on the
// data module over folders of a facility's history (bench/TenYearFolder.h):
// the day-menu browser opening on no menus, one, ten and thirty years of
// them, and a page down in its grid; the day-menu search opening as the
// weekly table opens it (a diet type's 12-month window) and its Enter; over
// 5,000 modules the module search opening, its Enter and a kana tab, and the
// module browser opening. Each screen is shown and painted (offscreen).
//
// Beside each is its peer in the same run: a plain Qt window of the same
// controls filled by hand-written statements over the table's index (the
// count, the first page of rows by key, the current row's lines joined with
// their food names, or one statement for a search's rows), so that a ratio
// reads in one run.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/Offscreen.h"
#include "bench/TenYearFolder.h"
#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "core/menus/KonValFanc.h"
#include "core/week/KonDbCal.h"
#include "foundation/controls/CtrlsEx.h"
#include "foundation/controls/DBCtrlsEx.h"
#include "foundation/text/PMoji.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtDate.h"
#include "foundation/text/QtSjis.h"
#include "planning/browsers/aKDispDay.h"
#include "planning/browsers/aKDispMoj.h"
#include "planning/search/MDisp.h"
#include "planning/search/kSeKon.h"
#include "planning/search/kSeKonDay.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/db/AliasRegistry.h"
#include "platform/db/Database.h"

namespace {

using namespace bench;

// The folders: 0 no menus, 1 one year, 2 ten years, 3 thirty years, 4 the
// modules.
const char* const kLabels[] = {"no_menus", "one_year", "ten_years", "thirty_years", "5000_modules"};

const std::string& folderOf(int which) {
  static std::string folders[5];
  std::string& f = folders[which];
  if (f.empty()) {
    switch (which) {
      case 0: f = EmptyFolder(); break;
      case 1: f = OneYearFolder(); break;
      case 2: f = TenYearFolder(); break;
      case 3: f = ThirtyYearFolder(); break;
      default: f = ModuleFolder(); break;
    }
  }
  return f;
}

// The day that the searches take as today: their 12-month window lies in the
// last year of every folder.
const TDateTime kToday = EncodeDate(2024, 12, 20);

// The data module of one folder, kept open across the benchmarks of it.
TDM2& moduleOf(int which) {
  static int open = -1;
  static std::unique_ptr<TDM2> m;
  if (open != which) {
    m.reset();
    DataAliasName = "food";
    DataDir = cp932::fromUtf8(folderOf(which));
    CurImgSubDir = "/FoodBmp/食種";
    KonMode = 2;
    db::AliasRegistry().add("food", DataDir);
    konTableHooks() = {};
    m = std::make_unique<TDM2>();
    open = which;
  }
  return *m;
}

// Shown and painted, as a user first sees it.
void showPainted(QWidget& w) {
  w.show();
  QApplication::processEvents();
  w.repaint();
}

// Closed as its own buttons close it.
void closeDialog(QDialog& d) { d.done(0); }

void key(QWidget* w, int k) {
  QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

QString text(const db::Query& q, int i) { return q.columnIsNull(i) ? QString() : sj::toQ(q.columnText(i)); }

// ---------------------------------------------------------------- the browsers' peer

// A menu master: its grid's columns, the fields of its edits and memos, and
// its line table.
struct PeerLayout {
  const char* master;
  const char* lines;
  std::vector<const char*> columns;
  std::vector<const char*> edits;
};
const PeerLayout kPeerDays = {"KDay",
                              "KDays",
                              {"食品ｺ-ﾄﾞ", "作成日", "献立種別", "作成者ｺ-ﾄﾞ", "献立Link"},
                              {"食品ｺ-ﾄﾞ", "献立名", "作成日", "作成者ｺ-ﾄﾞ", "献立種別", "献立種別1", "献立種別2",
                               "材料費", "予備3", "メモ", "メモ１", "献立Ｍｊメモ", "メモ２"}};
const PeerLayout kPeerModules = {"KMoj",
                                 "KMojs",
                                 {"献立Link", "献立名", "献立ｺ-ﾄﾞ"},
                                 {"食品ｺ-ﾄﾞ", "献立名", "献立ｺ-ﾄﾞ", "作成日", "作成者ｺ-ﾄﾞ", "献立種別", "献立種別1",
                                  "献立種別2", "材料費", "メモ", "メモ１", "献立Ｍｊメモ", "メモ２"}};

std::string quoted(const char* name) { return db::quoteIdent(name); }

bool isDate(const char* field) { return std::string_view(field) == "作成日"; }

// The master's rows by key, a page at a time as the view asks for them; the
// count from SQLite.
class PeerRows : public QAbstractTableModel {
 public:
  PeerRows(db::Database& d, const PeerLayout& l) : d_(d), l_(l) {
    db::Query c(d, "SELECT count(*) FROM " + quoted(l.master));
    count_ = c.step() ? static_cast<int>(c.columnInt(0)) : 0;
    sql_ = "SELECT " + quoted("献立Link");
    for (const char* f : l.columns) sql_ += ", " + quoted(f);
    for (const char* f : l.edits) sql_ += ", " + quoted(f);
    sql_ += " FROM " + quoted(l.master) + " WHERE " + quoted("献立Link") + " > ? ORDER BY " + quoted("献立Link") +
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
    while (static_cast<int>(rows_.size()) <= i && more_) page();
    return i < static_cast<int>(rows_.size()) ? &rows_[static_cast<std::size_t>(i)] : nullptr;
  }

 private:
  void page() const {
    db::Query q(d_, sql_);
    q.bind(1, db::Value(rows_.empty() ? 0 : rows_.back().link));
    int n = 0;
    const int columns = static_cast<int>(l_.columns.size());
    while (q.step()) {
      ++n;
      Row r;
      r.link = static_cast<int>(q.columnInt(0));
      auto cell = [&](int i, const char* field) {
        return isDate(field) && !q.columnIsNull(i) ? sj::toQ(DateText(2, q.columnReal(i))) : text(q, i);
      };
      for (int c = 0; c < columns; ++c) r.cells.push_back(cell(1 + c, l_.columns[static_cast<std::size_t>(c)]));
      for (std::size_t e = 0; e < l_.edits.size(); ++e) r.edits.push_back(cell(1 + columns + static_cast<int>(e), l_.edits[e]));
      rows_.push_back(std::move(r));
    }
    more_ = n == 256;
  }
  db::Database& d_;
  const PeerLayout& l_;
  int count_ = 0;
  std::string sql_;
  mutable std::vector<Row> rows_;
  mutable bool more_ = true;
};

// The lines of one menu, joined with their food names.
class PeerLines : public QAbstractTableModel {
 public:
  PeerLines(db::Database& d, const PeerLayout& l) : d_(d) {
    sql_ = "SELECT f.\"施設食品名\", d.\"使用量\", d.\"F1\", d.\"食品ｺ-ﾄﾞ\", d.\"F2\" FROM " + quoted(l.lines) +
           " d LEFT JOIN \"Fd\" f ON f.\"食品ｺ-ﾄﾞ\" = d.\"食品ｺ-ﾄﾞ\" WHERE d.\"Link\" = ? ORDER BY d.rowid";
  }
  void show(int link) {
    beginResetModel();
    rows_.clear();
    db::Query q(d_, sql_);
    q.bind(1, db::Value(link));
    while (q.step()) {
      std::vector<QString> r;
      for (int c = 0; c < 5; ++c) r.push_back(text(q, c));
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

// ---------------------------------------------------------------- the browsers

template <class Browser>
std::unique_ptr<Browser> openBrowser() {
  auto f = std::make_unique<Browser>();
  f->PhotoFolder = ImageFolderOfKind(f->Kind());
  showPainted(*f);
  return f;
}

template <class Browser>
void closeBrowser(std::unique_ptr<Browser>& f) {
  closeDialog(*f);
  f.reset();
  QApplication::processEvents();
}

void BM_DayBrowserOpens(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  moduleOf(which);
  int link = 0;
  for (auto _ : state) {
    auto f = openBrowser<TaKDispDayF>();
    state.PauseTiming();
    link = f->CurrentLink();
    closeBrowser(f);
    state.ResumeTiming();
  }
  state.counters["link"] = link;
}
BENCHMARK(BM_DayBrowserOpens)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_DayBrowserOpensPeer(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  TDM2& m = moduleOf(which);
  int link = 0;
  for (auto _ : state) {
    auto f = std::make_unique<PeerBrowser>(m.KD1, kPeerDays);
    showPainted(*f);
    state.PauseTiming();
    link = f->link();
    f.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["link"] = link;
}
BENCHMARK(BM_DayBrowserOpensPeer)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// PageDown in the master grid, painted; back to the top every 200 pages.
void BM_DayBrowserPageDown(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  moduleOf(which);
  auto f = openBrowser<TaKDispDayF>();
  f->DBGridEx1->setFocus();
  int pages = 0;
  for (auto _ : state) {
    key(f->DBGridEx1, Qt::Key_PageDown);
    f->repaint();
    if (++pages % 200 == 0) {
      state.PauseTiming();
      DM2->TbKDay.first();
      QApplication::processEvents();
      state.ResumeTiming();
    }
  }
  state.counters["row"] = DM2->TbKDay.recNo();
  closeBrowser(f);
}
BENCHMARK(BM_DayBrowserPageDown)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_DayBrowserPageDownPeer(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  TDM2& m = moduleOf(which);
  PeerBrowser f(m.KD1, kPeerDays);
  showPainted(f);
  f.master->setFocus();
  int pages = 0;
  for (auto _ : state) {
    key(f.master, Qt::Key_PageDown);
    f.repaint();
    if (++pages % 200 == 0) {
      state.PauseTiming();
      f.master->setCurrentIndex(f.master->model()->index(0, 0));
      QApplication::processEvents();
      state.ResumeTiming();
    }
  }
  state.counters["row"] = f.master->currentIndex().row() + 1;
}
BENCHMARK(BM_DayBrowserPageDownPeer)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_ModuleBrowserOpens(benchmark::State& state) {
  state.SetLabel(kLabels[4]);
  moduleOf(4);
  for (auto _ : state) {
    auto f = openBrowser<TaKDispMojF>();
    state.PauseTiming();
    closeBrowser(f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ModuleBrowserOpens)->Unit(benchmark::kMillisecond);

void BM_ModuleBrowserOpensPeer(benchmark::State& state) {
  state.SetLabel(kLabels[4]);
  TDM2& m = moduleOf(4);
  for (auto _ : state) {
    auto f = std::make_unique<PeerBrowser>(m.KD1, kPeerModules);
    showPainted(*f);
    state.PauseTiming();
    f.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ModuleBrowserOpensPeer)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the searches' peer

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

// The day menus of a diet type in a window of dates, by the date index.
std::vector<QStringList> peerDayRows(db::Database& d, const std::string& diet, TDateTime first, TDateTime last) {
  db::Query q(d,
              "SELECT \"作成日\", \"食品ｺ-ﾄﾞ\", \"献立種別\", \"献立Ｍｊメモ\", \"作成者ｺ-ﾄﾞ\", \"献立Link\" FROM \"KDay\""
              " WHERE \"作成日\" >= ? AND \"作成日\" < ? AND \"献立種別\" = ? ORDER BY \"献立Link\"");
  q.bind(1, db::Value(first)).bind(2, db::Value(last + 1)).bind(3, db::Value(diet));
  std::vector<QStringList> rows;
  while (q.step())
    rows.push_back({sj::toQ(DateText(2, q.columnReal(0))), text(q, 1), text(q, 2),
                    sj::toQ(JoinAltFields(q.columnText(3), 0)), text(q, 4), QString::number(q.columnInt(5))});
  return rows;
}

// The modules whose name holds a part and whose code starts in a kana row.
std::vector<QStringList> peerModuleRows(db::Database& d, const std::string& part, const std::string& kanaRow) {
  db::Query q(d,
              "SELECT \"献立名\", \"作成者ｺ-ﾄﾞ\", \"献立Link\", \"作成日\", \"メモ２\", \"献立種別\", \"献立ｺ-ﾄﾞ\""
              " FROM \"KMoj\" ORDER BY \"献立Link\"");
  const std::string row = KanaRowExpand(kanaRow);
  std::vector<QStringList> rows;
  while (q.step()) {
    const std::string name = q.columnText(0);
    if (!part.empty() && name.find(part) == std::string::npos) continue;
    if (!KanaRowMatch(row, q.columnText(6))) continue;
    rows.push_back({sj::toQ(name), text(q, 1), QString::number(q.columnInt(2)), sj::toQ(DateText(2, q.columnReal(3))),
                    text(q, 4), text(q, 5)});
  }
  return rows;
}

// ---------------------------------------------------------------- the day-menu search

const std::string& searchDiet() {
  static const std::string d = TenYearDietName(3);
  return d;
}

TkSeKonDayF& daySearch() {
  static TkSeKonDayF* f = new TkSeKonDayF();  // lives for the run, as the program's does
  return *f;
}

// As the weekly table opens it: a diet type's default window, searched at
// the showing.
void BM_DaySearchOpens(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  sysclock::setFixed(kToday + 0.5);
  moduleOf(which);
  TkSeKonDayF& f = daySearch();
  for (auto _ : state) {
    f.LastKind = -1;  // a new diet type: the showing searches
    f.Kind = 1;
    f.ConditionsReset();
    f.ShokuShuCBox->setEditText(sj::toQ(searchDiet()));
    f.AutoSearch = true;
    showPainted(f);
    state.PauseTiming();
    closeDialog(f);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rows"] = f.TMDispFm1->RowCount();
}
BENCHMARK(BM_DaySearchOpens)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The window the form's reset gives.
TDayWindow searchWindow() {
  sysclock::setFixed(kToday + 0.5);
  TkSeKonDayF& f = daySearch();
  f.ConditionsReset();
  TDayWindow w;
  w.First = DateFromQ(f.fromDayDTP->date());
  w.Last = DateFromQ(f.toDayDTP->date());
  return w;
}

void BM_DaySearchOpensPeer(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  TDM2& m = moduleOf(which);
  const TDayWindow w = searchWindow();
  std::size_t rows = 0;
  for (auto _ : state) {
    PeerList f;
    std::vector<QStringList> r = peerDayRows(m.KD1, searchDiet(), w.First, w.Last);
    rows = r.size();
    f.fill(std::move(r));
    showPainted(f);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_DaySearchOpensPeer)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Enter in the module-name box: the same window searched again, painted.
void BM_DaySearchEnter(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  sysclock::setFixed(kToday + 0.5);
  moduleOf(which);
  TkSeKonDayF& f = daySearch();
  f.LastKind = 1;
  f.Kind = 1;
  f.ConditionsReset();
  f.ShokuShuCBox->setEditText(sj::toQ(searchDiet()));
  f.AutoSearch = false;
  showPainted(f);
  for (auto _ : state) {
    key(f.MjNameCbox, Qt::Key_Return);
    f.repaint();
  }
  state.counters["rows"] = f.TMDispFm1->RowCount();
  closeDialog(f);
  QApplication::processEvents();
}
BENCHMARK(BM_DaySearchEnter)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_DaySearchEnterPeer(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  TDM2& m = moduleOf(which);
  const TDayWindow w = searchWindow();
  PeerList f;
  showPainted(f);
  for (auto _ : state) {
    f.fill(peerDayRows(m.KD1, searchDiet(), w.First, w.Last));
    f.repaint();
  }
  state.counters["rows"] = f.list->topLevelItemCount();
}
BENCHMARK(BM_DaySearchEnterPeer)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the module search

// Its first showing of the run: every module listed.
void BM_ModuleSearchOpens(benchmark::State& state) {
  state.SetLabel(kLabels[4]);
  sysclock::setFixed(kToday + 0.5);
  moduleOf(4);
  int rows = 0;
  for (auto _ : state) {
    auto f = std::make_unique<TkSeKonF>();
    f->Title = "献立Modの検索";
    showPainted(*f);
    state.PauseTiming();
    rows = f->TMDispFm1->RowCount();
    closeDialog(*f);
    f.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_ModuleSearchOpens)->Unit(benchmark::kMillisecond);

void BM_ModuleSearchOpensPeer(benchmark::State& state) {
  state.SetLabel(kLabels[4]);
  TDM2& m = moduleOf(4);
  std::size_t rows = 0;
  for (auto _ : state) {
    PeerList f;
    std::vector<QStringList> r = peerModuleRows(m.KD1, "", "全");
    rows = r.size();
    f.fill(std::move(r));
    showPainted(f);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ModuleSearchOpensPeer)->Unit(benchmark::kMillisecond);

struct OpenModuleSearch {
  OpenModuleSearch() {
    sysclock::setFixed(kToday + 0.5);
    moduleOf(4);
    form = std::make_unique<TkSeKonF>();
    showPainted(*form);
  }
  ~OpenModuleSearch() {
    closeDialog(*form);
    form.reset();
    QApplication::processEvents();
  }
  std::unique_ptr<TkSeKonF> form;
};

// Enter in the name box; the name part moves between two that find the same
// 3,334 modules, so that each Enter is a new search.
void BM_ModuleSearchEnter(benchmark::State& state) {
  state.SetLabel(kLabels[4]);
  OpenModuleSearch s;
  TkSeKonF& f = *s.form;
  bool odd = false;
  for (auto _ : state) {
    f.CBoxMojName->setEditText(sj::toQ(odd ? "鶏の" : "鶏"));
    odd = !odd;
    key(f.CBoxMojName, Qt::Key_Return);
    f.repaint();
  }
  state.counters["rows"] = f.TMDispFm1->RowCount();
}
BENCHMARK(BM_ModuleSearchEnter)->Unit(benchmark::kMillisecond);

void BM_ModuleSearchEnterPeer(benchmark::State& state) {
  state.SetLabel(kLabels[4]);
  TDM2& m = moduleOf(4);
  PeerList f;
  showPainted(f);
  for (auto _ : state) {
    f.fill(peerModuleRows(m.KD1, "鶏", "全"));
    f.repaint();
  }
  state.counters["rows"] = f.list->topLevelItemCount();
}
BENCHMARK(BM_ModuleSearchEnterPeer)->Unit(benchmark::kMillisecond);

// A kana tab: "ｱ" and "ｶ" in turn (500 modules each).
void BM_ModuleSearchKanaTab(benchmark::State& state) {
  state.SetLabel(kLabels[4]);
  OpenModuleSearch s;
  TkSeKonF& f = *s.form;
  bool odd = false;
  for (auto _ : state) {
    f.TabControlEx1->setTabIndex(odd ? 2 : 1);
    odd = !odd;
    f.repaint();
  }
  state.counters["rows"] = f.TMDispFm1->RowCount();
}
BENCHMARK(BM_ModuleSearchKanaTab)->Unit(benchmark::kMillisecond);

void BM_ModuleSearchKanaTabPeer(benchmark::State& state) {
  state.SetLabel(kLabels[4]);
  TDM2& m = moduleOf(4);
  PeerList f;
  showPainted(f);
  bool odd = false;
  for (auto _ : state) {
    f.fill(peerModuleRows(m.KD1, "", odd ? "ｶ" : "ｱ"));
    odd = !odd;
    f.repaint();
  }
  state.counters["rows"] = f.list->topLevelItemCount();
}
BENCHMARK(BM_ModuleSearchKanaTabPeer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunOffscreenBenchmarks(argc, argv, [] { sysclock::clearFixed(); });
}
