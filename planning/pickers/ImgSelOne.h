// TImgSelOneF: the form through which every screen picks one dish photo (the
// selection frame in its browse-only mode), and the services that pick a
// photo and store it as a menu's photo. The last folder a photo was picked
// from is remembered for the run and wins over the folder a caller names.
#pragma once
#include <QDialog>
#include <string>

#include "foundation/basic/Dialogs.h"

class TImgSelFm;
class TWinPlace;
struct TcKon;

// The folder (CP932) the last photo was picked from; "" before the first
// pick. It lives for the run, reset with the program's records.
std::string& photoLastFolder();

// Picks one photo, starting in Folder (or the last folder) on FileName;
// ZoomMode 1 gives the cells their zoom boxes. True with the picked path
// (CP932) on OK; false with Path empty otherwise.
bool PhotoPick(const std::string& Folder, const std::string& FileName, int ZoomMode, std::string& Path);

// Picks a photo (zoom mode 1) and stores it as the photo of Menu in its
// kind's image folder under the kind's naming rule (PhotoStore). True with
// the stored bare file name; false with Name := CurrentName when nothing was
// picked or stored.
bool PhotoPickStore(const std::string& Folder, const std::string& CurrentName, const TcKon& Menu, std::string& Name);

class TImgSelOneF : public QDialog {
  Q_OBJECT
 public:
  explicit TImgSelOneF(QWidget* parent = nullptr);
  ~TImgSelOneF() override;

  // Through the dialog service (form "ImgSelOneF"): the folder in `value`,
  // the file name in `text`, the zoom mode in `args`; the path back on Ok.
  static Dialogs::Answer Present(const Dialogs::Request& r);

  void TImgSelFm1RetBtnClick();
  void TImgSelFm1AboutBtnClick();

  TImgSelFm* TImgSelFm1;
  std::string PickedPath;
  bool PickedOk = false;

 protected:
  TWinPlace* place_ = nullptr;
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
};

// The pick form's entry "ImgSelOneF" (args: the zoom mode), presented by TImgSelOneF::Present.
inline Dialogs::FormEntry<int> ImgSelOneForm{"ImgSelOneF"};
