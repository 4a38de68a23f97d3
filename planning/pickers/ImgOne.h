// TImgOneFm: the folder browser of dish photos. The pictures of one folder as
// thumbnails in a six-column grid, narrowed by kana-row tabs and by a search
// name (with its history), a places list (home and mounted volumes) with a
// folder tree in place of drives, a file-name edit and a preview; a zoom
// frame opens on a picture. A frame that any parent widget embeds.
#pragma once
#include <QWidget>
#include <functional>
#include <set>
#include <string>
#include <vector>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class TSmartGrid;
class TTabControlEx;
class TZmImageFm;

// The picture masks a browser can use: 1 bitmaps, 2 JPEG (".jpg" and
// ".jpeg"), 3 icons, 4 PNG; letters match in either case.
enum TImgMask : int { imBmp = 1, imJpeg = 2, imIcon = 3, imPng = 4 };
// The photos a user picks from: bitmaps, JPEG and PNG (the program stores
// its own photos as PNG).
inline const std::set<int> PhotoMasks{imBmp, imJpeg, imPng};

// The pictures of Folder (CP932) that the browser lists: the files matching an
// active mask whose name holds Filter (a wildcard pattern when it has "*"),
// sorted, then only those whose name starts in the kana row of Tab ("全":
// all). Full CP932 paths.
std::vector<std::string> ImgOneListing(const std::string& Folder, const std::set<int>& Masks,
                                       const std::string& Filter, const std::string& Tab);

// The search-name history: Name put at the top (an older copy removed), at
// most Cap names kept.
void ImgHistoryPush(std::vector<std::string>& History, const std::string& Name, std::size_t Cap = 20);

class TImgOneFm : public QWidget {
  Q_OBJECT
 public:
  explicit TImgOneFm(QWidget* parent = nullptr);

  static constexpr int Columns = 6;
  static constexpr int HistoryCap = 20;

  // Folder and FileName CP932; Masks of TImgMask; BrowseMode 2 empties the
  // file name; ZoomMode 1 gives each cell its zoom box; DragMode 1 lets the
  // grid's cells be dragged.
  void FmInit(const std::string& Folder, const std::string& FileName, const std::set<int>& Masks, int BrowseMode,
              int ZoomMode, int DragMode);
  void FindRead_Call();
  void FResize();
  void Zm_Open(const std::string& Title, const std::string& Path);
  void Zm_Close();

  // The folder shown (CP932, with a trailing "/").
  const std::string& Folder() const { return folder_; }
  // Every path listed, in grid order.
  const std::vector<std::string>& Listed() const { return listed_; }
  // The path of the current cell ("" when it is empty).
  std::string CurrentPath() const;
  // The search-name history, newest first (CP932), and setting it whole.
  std::vector<std::string> History() const;
  void SetHistory(const std::vector<std::string>& names);
  // Chooses a tab by its caption ("全", "ｱ", ... CP932) and lists again.
  void ChooseTab(const std::string& caption);
  // Enter in the search-name box with its text.
  void SeNameEnter();
  // A history entry chosen: moved to the top and listed.
  void SeNameSelect(int index);
  void ChangeFolder(const std::string& folder);

  TTabControlEx* TabControlEx1;
  TSmartGrid* SG;
  QComboBox* SeNameCBx;
  QPushButton* SeNameClearBtn;
  QComboBox* DriveCombo;
  QTreeView* DirectoryListBox1;
  QLineEdit* FnameEd1;
  QPushButton* FnameClearBtn;
  QLabel* Image1;
  TZmImageFm* TZmImageFm1;

  // The host's own double-click on the grid (the selection frame copies the cell).
  std::function<void()> OnGridDblClick;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void SGMouseDown(int button, int x, int y);
  void showPreview(const std::string& path);
  void placesFill();
  void folderTreeTo(const std::string& folder);
  void folderTreeShow();

  QFileSystemModel* dirs_;
  std::string folder_;
  std::set<int> masks_ = PhotoMasks;
  int browseMode_ = 0, zoomMode_ = 0, dragMode_ = 0;
  int zmCol_ = 0, zmRow_ = 0;
  std::vector<std::string> listed_;
  bool settingFolder_ = false;
  int placeCount_ = 0;    // the places of the combo (the folder shown stands above them)
  QString treeFolder_;    // the folder the tree stands on
};
