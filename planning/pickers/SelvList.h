// TSelvListFm: the list of foods picked in the food search (number, facility
// name, amount, code), with delete, delete all, a count and reordering by
// drag and drop within the list.
#pragma once
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

// One picked row: the facility name, the amount as the list shows it
// ("%4.1f") and the food code (CP932).
struct TSelvRow {
  std::string Name;
  std::string Amount;
  std::string Code;
};

class TSelvListView;

class TSelvListFm : public QWidget {
  Q_OBJECT
 public:
  explicit TSelvListFm(QWidget* parent = nullptr);

  int Count() const;
  TSelvRow RowAt(int i) const;
  // Inserts after the selected row (at the top when none), renumbers and
  // selects the new row; its index.
  int AddRow(const TSelvRow& row);
  // "削除": the selected row; the same index (or the new last) stays selected.
  void DeleteBtnClick();
  void AllDeleteBtnClick();
  // The dragged row lands after the row it is dropped on (the last row when
  // To is outside the list).
  void DropRow(int From, int To);

  TSelvListView* ListView1;
  QPushButton* DeleteBtn;
  QPushButton* AllDeleteBtn;
  QLabel* CountLb;
  QLabel* StatusLb;

  std::function<void()> OnChanged;  // after every change of the rows

 private:
  void renumber();
};

// The report list of the frame: a drop within it reorders the rows.
class TSelvListView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TSelvListView(TSelvListFm* owner);

 protected:
  void dropEvent(QDropEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  TSelvListFm* owner_;
};
