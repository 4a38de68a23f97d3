// TKonWeekSetImg0F (unit KonWeekSetImg0): the photo board of the week. The
// photo selection frame on seven days by breakfast, lunch and supper; on OK
// every cell given another photo file gets it, copied into the image folder
// of the menu kind under the cell's photo name, and a cell without a day menu
// gets a day menu of the photo alone.
#pragma once
#include <QDialog>

#include <string>
#include <vector>

#include "foundation/basic/Dialogs.h"

class TImgSelFm;
class TWinPlace;

// The header list: items 0..6 the date headers, 7..9 "朝" "昼" "夕", 10..30
// the photo paths of the cells row by row (breakfast days 1..7, lunch, supper).
inline constexpr int WeekImgDays = 7;
inline constexpr int WeekImgMeals = 3;
inline constexpr int WeekImgCells = WeekImgDays * WeekImgMeals;
inline constexpr int WeekImgPathItem = 10;
inline constexpr int WeekImgHeaderCount = WeekImgPathItem + WeekImgCells;

// The board's lists from WeekCells, WeekShokuShName and the kind's image
// folder, with the grid's date headers and cell texts.
std::vector<std::string> WeekImgHeaders(const std::vector<std::string>& DateHeaders, const std::string& ImageFolder);

// The cells whose path differs from the one they were opened with (Paths and
// Opened: the 21 cells), in board order. Each takes the photo name of its
// position with the file's extension; the file is copied into ImageFolder
// under that name first (unless it is that very file), and only a copy that
// worked changes the day menu (its "メモ２", or a new photo-only day menu) and
// WeekCells. The number of cells changed.
int KonWeekImgApply(const std::vector<std::string>& Opened, const std::vector<std::string>& Paths,
                    const std::string& ImageFolder);

// Shows the board; true when the user left with OK and the changes were applied.
bool KonWeekSetImg0Call(std::string& LastFolder, const std::string& ImageFolder,
                        const std::vector<std::string>& Headers, const std::vector<std::string>& Captions);

// The board's form entry "KonWeekSetImg0F" (the last folder in `value`, the
// headers in `items`), presented by KonWeekSetImg0Present: on OK its answer's
// text holds the folder browsed and then the cells' paths, one a line.
inline Dialogs::FormEntry<std::monostate> KonWeekSetImg0Form{"KonWeekSetImg0F"};
Dialogs::Answer KonWeekSetImg0Present(const Dialogs::Request& r);

class TKonWeekSetImg0F : public QDialog {
  Q_OBJECT
 public:
  explicit TKonWeekSetImg0F(QWidget* parent = nullptr);
  ~TKonWeekSetImg0F() override;

  // The frame on the folder and the grid filled from the header list.
  void FormFill(const std::string& Folder, const std::vector<std::string>& Headers);
  // The 21 cells' paths, row by row.
  std::vector<std::string> CellPaths() const;
  void TImgSelFm1RetBtnClick();
  void TImgSelFm1AbortBtnClick();

  TImgSelFm* TImgSelFm1;
  int Result = 3;

 protected:
  void done(int r) override;

 private:
  TWinPlace* place_ = nullptr;
  bool closed_ = false;
};
