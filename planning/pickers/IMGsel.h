// TImgSelFm: the photo selection frame. The folder browser, a grid of chosen
// pictures (filled by double click or by drag and drop from the browser) and
// the search-name history kept in "PhotoSe.Txt" in the settings folder.
#pragma once
#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class TCuteButton;
class TImgOneFm;
class TSmartGrid;

// The history file (CP932 path) and its read and write; the file holds at
// most 20 names, newest first.
std::string PhotoHistoryFile();
std::vector<std::string> PhotoHistoryRead();
bool PhotoHistoryWrite(const std::vector<std::string>& names);

class TImgSelFm : public QWidget {
  Q_OBJECT
 public:
  explicit TImgSelFm(QWidget* parent = nullptr);

  // BrowseMode 1 is the pick form's: the browser alone, without the grid of
  // chosen pictures.
  void FmInit(const std::string& Folder, const std::string& FileName, int BrowseMode, int ZoomMode, int DragMode);
  void FmClose();
  void SGDblClick();
  void CellsCopy();
  bool CellsCopyCheck(const std::string& CellText);
  void ImageTextOnOff();
  void Delete1Click();
  void ScCopyBtnClick();

  TImgOneFm* TImgOneFm1;
  QWidget* OtasukePanel;
  TSmartGrid* SG2;
  QLabel* Image2;
  QLabel* MaxLb;
  QPushButton* ScCopyBtn;
  QPushButton* HelpBtn;
  QPushButton* RetBtn;
  QPushButton* AbortBtn;
  TCuteButton* TextDispBtn;
  QMenu* SG2Popup;

  int TextMode() const { return textMode_; }

 private:
  int browseMode_ = 0;
  int textMode_ = 0;  // 0: SG2 shows pictures, 1: file names
};
