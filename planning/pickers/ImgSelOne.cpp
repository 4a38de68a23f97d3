/*
 * Lets the user pick one photo in a modal dialog and hands its path back, optionally storing the
 * photo for a menu. PhotoPick sends a request through ImgSelOneForm; Present fills the resident
 * form, runs it and turns PickedOk and PickedPath into the answer. PhotoPickStore builds on
 * PhotoPick and passes the path to PhotoStore.
 */
#include "planning/pickers/ImgSelOne.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "core/week/KonDbCal.h"
#include "foundation/controls/NewCtrls.h"
#include "planning/pickers/IMGsel.h"
#include "planning/pickers/ImgOne.h"
#include "planning/seams/ResidentForms.h"
#include "platform/State.h"
#include "platform/SysPath.h"

namespace {

// The picture pick's own state, reset with the program's records.
struct TPhotoPick {
  // The folder of the picture picked last (CP932), where the next pick opens;
  // written by PhotoPick on a pick, empty until the first.
  std::string PhotoLastFolder;
};
TPhotoPick& photoPick() { return state::owned<TPhotoPick>("TPhotoPick"); }

}  // namespace

std::string& photoLastFolder() { return photoPick().PhotoLastFolder; }

bool PhotoPick(const std::string& Folder, const std::string& FileName, int ZoomMode, std::string& Path) {
  Dialogs::Request r;
  r.value = photoLastFolder().empty() ? Folder : photoLastFolder();
  r.text = FileName;
  const Dialogs::Answer a = ImgSelOneForm.ask(r, ZoomMode);
  if (a.code != Dialogs::Ok || a.text.empty()) {
    Path.clear();
    return false;
  }
  Path = a.text;
  // Reached on a successful pick only, so a cancelled one leaves the remembered folder as it was.
  photoLastFolder() = syspath::parentFolder(Path);
  return true;
}

bool PhotoPickStore(const std::string& Folder, const std::string& CurrentName, const TcKon& Menu,
                    std::string& Name) {
  // Set before anything can fail, so the early returns leave the caller with the current name.
  Name = CurrentName;
  std::string path;
  if (!PhotoPick(Folder, CurrentName, 1, path)) return false;
  const std::string stored = PhotoStore(path, Menu, 0);
  if (stored.empty()) return false;
  Name = stored;
  return true;
}

TImgSelOneF::TImgSelOneF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ImgSelOneF"));
  setWindowTitle(QStringLiteral(u"写真の選択"));
  TImgSelFm1 = new TImgSelFm(this);
  TImgSelFm1->setObjectName(QStringLiteral("TImgSelFm1"));
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(TImgSelFm1);
  resize(792, 631);
  connect(TImgSelFm1->RetBtn, &QPushButton::clicked, this, &TImgSelOneF::TImgSelFm1RetBtnClick);
  connect(TImgSelFm1->AbortBtn, &QPushButton::clicked, this, &TImgSelOneF::TImgSelFm1AboutBtnClick);
  // A double click copies the cell as the frame does, then closes the form as the OK button would.
  TImgSelFm1->TImgOneFm1->OnGridDblClick = [this] {
    TImgSelFm1->SGDblClick();
    TImgSelFm1RetBtnClick();
  };
  place_ = new TWinPlace(this);
  residentForms().ImgSelOneF = this;
}

TImgSelOneF::~TImgSelOneF() {
  // Another instance may have registered itself since; its entry must not be cleared.
  if (residentForms().ImgSelOneF == this) {
    residentForms().ImgSelOneF = nullptr;
  }
}

Dialogs::Answer TImgSelOneF::Present(const Dialogs::Request& r) {
  Dialogs::Answer a;
  a.code = Dialogs::Cancel;
  TImgSelOneF* f = residentForms().ImgSelOneF;
  if (!f) return a;
  // The pointer form of any_cast gives null when args holds no int, and the zoom mode is then 0.
  const int* zoom = std::any_cast<int>(&r.args);
  f->TImgSelFm1->FmInit(r.value, r.text, 1, zoom ? *zoom : 0, 0);
  f->exec();
  // OK on an empty cell has no path and is answered as a cancel.
  if (f->PickedOk && !f->PickedPath.empty()) {
    a.code = Dialogs::Ok;
    a.text = f->PickedPath;
  }
  return a;
}

void TImgSelOneF::showEvent(QShowEvent* e) {
  place_->Restore();
  // The form is reused, so the former pick is cleared at each showing; otherwise closing the
  // window could return it.
  PickedPath.clear();
  PickedOk = false;
  QDialog::showEvent(e);
}

void TImgSelOneF::done(int r) {
  place_->Save();
  TImgSelFm1->FmClose();
  QDialog::done(r);
}

void TImgSelOneF::TImgSelFm1RetBtnClick() {
  PickedOk = true;
  // Read before accept, which leads to done and there closes the frame.
  PickedPath = TImgSelFm1->TImgOneFm1->CurrentPath();
  accept();
}

void TImgSelOneF::TImgSelFm1AboutBtnClick() {
  PickedOk = false;
  reject();
}
