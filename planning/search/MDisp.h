// TMDispFm: the result pane of the module search and the day-menu search. The
// host fills the rows; the pane shows them in four views ("List", "Grp+M",
// "Icon", "Grp"), keeps the views in step and turns a double-click, a set of
// ticks or a photo change into what the host hands back.
#pragma once
#include <QFrame>
#include <QIcon>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Clock.h"

class QDialog;
class QLabel;
class QListWidget;
class QMenu;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class TMojDispFm;
class TSmartGrid;

// A picked row: the link (0 nothing picked), the name (30 bytes) and for day
// menus the date, the meal text (8) and the diet type (80).
struct TKonSearchResult {
  std::int32_t Link = 0;
  std::string Name;
  sysclock::TDateTime Date = 0;
  std::string MealText;
  std::string Shubetsu;
  bool operator==(const TKonSearchResult&) const = default;
};

// One row as a host lists it: the caption and sub-items of "List", the link
// and date as item data (never read back from the texts), the icon of the
// dish class (-1 none) and the photo file name.
struct TMDispRow {
  std::string Caption;
  std::vector<std::string> SubItems;
  std::int32_t Link = 0;
  sysclock::TDateTime Date = 0;
  int Icon = -1;
  std::string Photo;
};

// The pane's modes.
inline constexpr int MDispPick = 0;   // pick one row; a pick closes the host
inline constexpr int MDispTicks = 1;  // tick a set; "選択完了" closes the host
inline constexpr int MDispPhoto = 4;  // photo settings

// The pages.
enum TMDispPage : int { MDispPageList = 0, MDispPageGrid = 1, MDispPageIcon = 2, MDispPagePicture = 3 };

// The picked row of a listed row (texts cut to their capacities).
TKonSearchResult MDispPickOf(const TMDispRow& Row, int Kind);

class TMDispFm : public QFrame {
  Q_OBJECT
 public:
  explicit TMDispFm(QWidget* parent = nullptr);
  ~TMDispFm() override;

  // The host, its count label and status bar, the kind (0 modules, 1 and 2
  // day menus) and the mode set the pages, the tools and the colours.
  void MDispInit(QDialog* Host, int Kind, QLabel* MaxLabel, QStatusBar* StatusBar, int Mode);
  void MDispClose();
  // The host's count label: "%6d/%d 件" of the rows and of the kind's master rows.
  void MaxLbDisp();
  void LV2ColumSet();
  void LV2ColumSave();

  // The rows of a search, in their caption order in every view.
  void RowsSet(std::vector<TMDispRow> Rows);
  void RowsClear();
  int RowCount() const { return static_cast<int>(rows_.size()); }
  const TMDispRow& Row(int Index) const { return rows_[static_cast<std::size_t>(Index)]; }

  // Picks row Index: Picked becomes its row; modes other than 1..3 remember
  // the row and close the host.
  void SelectView(int Index);
  // The row under the cursor of the current page (-1 none).
  int CurrentRow() const;
  // The row of a page's current position set from Index.
  void PageSelect(int Page, int Index);

  // Double-clicks on the four views (grid row r of Sg2, cell of SG1).
  void Lv2DblClick();
  void Lv3DblClick();
  void Sg2DblClick(int GridRow);
  void Sg1DblClick(int Col, int Row);
  // Enter and Ctrl+Delete on a view; true when the key was used.
  bool ViewKeyDown(QWidget* View, int Key, Qt::KeyboardModifiers Shift);

  // The tools by Tag: 1 all ticked, 2 none, 3 the selected ticked, 4 unticked.
  void MDispMenuCall(int Tag);
  void CheckedOnOFF(int Row, bool On);
  void SelectedCount();
  bool RowChecked(int Row) const;
  std::vector<int> CheckedRows() const;
  // One line per ticked row (ListViewCheckedRows of the mode).
  std::vector<std::string> CheckedLines(int LineMode) const;

  // The photo of a row (photo mode): changed through the photo picker, or
  // removed; "メモ２" of its menu follows. False when nothing changed.
  bool PhotoChange(int Row);
  bool PhotoRemove(int Row);

  TKonSearchResult Picked;  // this pane's pick, cleared by the host's entries
  // A host that handles the clicks of "List" itself (the day-menu search
  // fills its name list on a single click) sets these; the pane then calls
  // Lv2DblClick only when the host asks it.
  std::function<void()> OnLv2Click;
  std::function<void()> OnLv2DblClick;

  QTabWidget* PageEx;
  QTreeWidget* Lv2;
  TMojDispFm* TMojDispFm1;
  QListWidget* Lv3;
  TSmartGrid* SG1;
  QToolBar* GrpSelTBar;
  QLabel* MaxCt;
  QPushButton* SelEndBtn;
  QMenu* PopupMenu;
  QLabel* GrpSetPn;

  int Kind() const { return kind_; }
  int Mode() const { return mode_; }
  bool MojMode() const { return kind_ == 0; }
  int LinkCol() const { return kind_ == 0 ? 1 : 4; }
  std::uint32_t Sg2SelectedColor() const { return sg2Selected_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void pageChanged(int page);
  int rowOnPage(int Page) const;
  void gridRowFill(int GridRow);
  void photoNameSet(int Row, const std::string& Name);
  void pictureCellDraw(int Col, int Row, const QRect& Rect, bool Selected);
  void multiSelect(bool on);
  void iconsFill();  // "Icon" is filled when first shown after the rows change

  std::vector<TMDispRow> rows_;
  QDialog* host_ = nullptr;
  QLabel* maxLabel_ = nullptr;
  QStatusBar* status_ = nullptr;
  int kind_ = 0;
  int mode_ = 0;
  int lastIndex_ = -1;
  int lastPage_ = 0;
  bool columnsSet_ = false;
  bool iconsFilled_ = false;
  bool ticks_ = false;  // some row of "List" may carry a tick state
  QIcon classIcon_;
  std::string picDir_;
  std::uint32_t sg2Selected_ = 0xFFE1FF;
};
