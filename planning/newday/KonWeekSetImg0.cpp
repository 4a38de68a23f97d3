/*
 * Lets the user give photo files to the 21 cells of a week and carries the result into the day
 * menus. KonWeekSetImg0Call packs the folder and header list into a form request;
 * KonWeekSetImg0Present runs the dialog on it and returns the folder and the cell paths as lines
 * of text. The call then splits those lines and hands them, with the paths the board was opened
 * with, to KonWeekImgApply. The captions do not travel in the request but in WeekImgCaptions, so
 * they must be set before the form is asked. One cell number k, counted row by row, links the
 * lists, the grid and WeekCells.
 */
#include "planning/newday/KonWeekSetImg0.h"

#include <QFont>
#include <QPainter>
#include <QVBoxLayout>

#include "core/data/DataFolders.h"
#include "core/menus/KonValFanc.h"
#include "core/records/KMBKon.h"
#include "core/week/KonDbCal.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/grid/PSGsub.h"
#include "foundation/grid/SGrid.h"
#include "foundation/text/QtSjis.h"
#include "planning/pickers/IMGsel.h"
#include "planning/pickers/ImgOne.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

#include <QPushButton>

namespace {

// The captions of the last board (the cells' menu texts), handed from the
// entry to the board's drawing.
std::vector<std::string> WeekImgCaptions;

// The cell k of the board (0..20, row by row) as a week position.
int dayOfCell(int k) { return k % WeekImgDays + 1; }
// Days and meals both count from 1: cell 9 gives day 9 % 7 + 1 = 3 and meal 9 / 7 + 1 = 2, lunch
// on the third day.
int mealOfCell(int k) { return k / WeekImgDays + 1; }

// WeekCells is indexed by day and then by meal, both from 0. The result is a reference, so
// KonWeekImgApply changes the week data through it.
TWeekCellRec& weekCellOf(int k) {
  return weekData().WeekCells[static_cast<std::size_t>(dayOfCell(k) - 1)][static_cast<std::size_t>(mealOfCell(k) - 1)];
}

// The extension of a path's bare name with its dot; "" without one.
std::string extensionOf(const std::string& Path) {
  // Only the bare name is searched, so a dot in a folder name is not taken for an extension.
  const std::string name = syspath::bareName(Path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

// The separator before the name stays on the result; sameFolder strips it before comparing.
std::string folderOf(const std::string& Path) {
  const std::string name = syspath::bareName(Path);
  return Path.substr(0, Path.size() - name.size());
}

// Two folders compared without their closing separators.
bool sameFolder(std::string a, std::string b) {
  while (!a.empty() && (a.back() == '/' || a.back() == '\\')) a.pop_back();
  while (!b.empty() && (b.back() == '/' || b.back() == '\\')) b.pop_back();
  return a == b;
}

}  // namespace

std::vector<std::string> WeekImgHeaders(const std::vector<std::string>& DateHeaders, const std::string& ImageFolder) {
  // The list has its full 31 items from the start, so an item without a value stays empty and the
  // later ones keep their positions.
  std::vector<std::string> h(WeekImgHeaderCount);
  for (int d = 0; d < WeekImgDays && d < static_cast<int>(DateHeaders.size()); ++d)
    h[static_cast<std::size_t>(d)] = DateHeaders[static_cast<std::size_t>(d)];
  for (int m = 0; m < WeekImgMeals; ++m) h[static_cast<std::size_t>(WeekImgDays + m)] = MealNames[m];
  for (int k = 0; k < WeekImgCells; ++k) {
    const std::string photo = weekCellOf(k).Photo.str();
    // The cell stores a bare name and the board works with full paths, so the folder is joined on
    // here. Cell 9 lands in item 10 + 9 = 19.
    if (!photo.empty()) h[static_cast<std::size_t>(WeekImgPathItem + k)] = syspath::join(ImageFolder, syspath::bareName(photo));
  }
  return h;
}

int KonWeekImgApply(const std::vector<std::string>& Opened, const std::vector<std::string>& Paths,
                    const std::string& ImageFolder) {
  int changed = 0;
  for (int k = 0; k < WeekImgCells && k < static_cast<int>(Paths.size()); ++k) {
    const std::string& path = Paths[static_cast<std::size_t>(k)];
    // A cell beyond the end of Opened counts as opened without a photo.
    const std::string before = k < static_cast<int>(Opened.size()) ? Opened[static_cast<std::size_t>(k)] : "";
    // An emptied cell has no bare name and is passed over, so clearing a cell on the board leaves
    // its day menu's photo as it was.
    if (path == before || syspath::bareName(path).empty()) continue;
    TAsaYuuRecord pos;
    AsaYuuRecordMake(dayOfCell(k), mealOfCell(k), weekData().WeekShokuShName, pos);
    const std::string name =
        PhotoFileName(konSession().KonKind, pos.MealIndex, syspath::bareName(path), pos.Date, weekData().WeekShokuShName) + extensionOf(path);
    // The file first: a day menu never names a photo that is not there.
    const bool inPlace = sameFolder(folderOf(path), ImageFolder) && syspath::bareName(path) == name;
    // An empty result means the copy failed: the cell is left before any record is touched and is
    // not counted.
    if (!inPlace && PhotoCopy2Folder(path, ImageFolder, konSession().KonKind, name).empty()) continue;
    TWeekCellRec& cell = weekCellOf(k);
    // A link above 0 names an existing day menu, which only gets the new photo name. Otherwise the
    // link of the appended menu is kept in the cell, so that the cell refers to it from now on.
    if (cell.Link > 0) KonPhotoNameSet(konSession().KonKind, cell.Link, name);
    else cell.Link = KonDayAppend(konSession().KonKind, pos, name);
    cell.Photo = name;
    ++changed;
  }
  return changed;
}

bool KonWeekSetImg0Call(std::string& LastFolder, const std::string& ImageFolder,
                        const std::vector<std::string>& Headers, const std::vector<std::string>& Captions) {
  // LastFolder goes in and out: empty on a first call, it takes the image folder of kind 0, and
  // after OK the folder browsed last.
  if (LastFolder.empty()) LastFolder = ImageFolderOfKind(0);
  WeekImgCaptions = Captions;
  Dialogs::Request r;
  r.value = LastFolder;
  r.items = Headers;
  const Dialogs::Answer a = KonWeekSetImg0Form.ask(r);
  if (a.code != 1) return false;
  const std::vector<std::string_view> lines = txt::split(a.text, '\n');
  if (!lines.empty() && !lines[0].empty()) LastFolder = std::string(lines[0]);
  std::vector<std::string> paths;
  for (std::size_t i = 1; i < lines.size(); ++i) paths.emplace_back(lines[i]);
  // The min keeps the start inside the list: with fewer than 10 headers the opened paths are
  // simply empty.
  const std::vector<std::string> opened(Headers.begin() + std::min<std::ptrdiff_t>(WeekImgPathItem, Headers.size()),
                                        Headers.end());
  KonWeekImgApply(opened, paths, ImageFolder);
  return true;
}

Dialogs::Answer KonWeekSetImg0Present(const Dialogs::Request& r) {
  TKonWeekSetImg0F f;
  f.FormFill(r.value, r.items);
  f.exec();
  Dialogs::Answer a;
  // Result is passed on instead of the value of exec(): Escape ends in done(0) but leaves Result
  // at 3, so only the OK button gives 1.
  a.code = f.Result;
  if (f.Result != 1) return a;
  a.text = f.TImgSelFm1->TImgOneFm1->Folder();
  // Empty cells get a line too, because the line's position is what tells the cell.
  for (const std::string& p : f.CellPaths()) a.text += "\n" + p;
  return a;
}

// ---------------------------------------------------------------- the form

TKonWeekSetImg0F::TKonWeekSetImg0F(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KonWeekSetImg0F"));
  setWindowTitle(sj::toQ("献立写真の貼り付け"));
  TImgSelFm1 = new TImgSelFm(this);
  TImgSelFm1->setObjectName(QStringLiteral("TImgSelFm1"));
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(TImgSelFm1);
  TSmartGrid* g = TImgSelFm1->SG2;
  g->SetColCount(8);
  g->SetRowCount(4);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->SetColWidths(0, 20);
  for (int c = 1; c < 8; ++c) g->SetColWidths(c, 80);
  g->SetRowHeights(0, 22);
  for (int r = 1; r < 4; ++r) g->SetRowHeights(r, 60);
  g->setMinimumHeight(g->GridHeight() + 6);
  // The frame draws the pictures; the day and meal headers and, in its text
  // mode or without a photo, the cells' menu texts are drawn here.
  TDrawDefCell frameDraw = g->OnDrawDefCell;
  g->OnDrawDefCell = [this, frameDraw](TSmartGrid* s, int c, int r, const QRect& rect, TGridDrawState st, bool& def,
                                       TDrawOptions& o) {
    if (c == 0 || r == 0) return;
    // The frame's handler must run before doText is replaced below, as its preview takes doText
    // for the path of a picture.
    if (frameDraw) frameDraw(s, c, r, rect, st, def, o);
    if (TImgSelFm1->TextMode() == 0 && !s->Cells(c, r).empty()) return;
    // Column 3 of row 2 gives (2 - 1) * 7 + 2 = 9, the same k as in dayOfCell and mealOfCell.
    const std::size_t k = static_cast<std::size_t>((r - 1) * WeekImgDays + (c - 1));
    o.doText = k < WeekImgCaptions.size() ? WeekImgCaptions[k] : std::string();
    o.doTextFormat = tfWordBreak;
    o.doFont.Font.setPointSize(7);
    def = true;
  };
  connect(TImgSelFm1->RetBtn, &QPushButton::clicked, this, &TKonWeekSetImg0F::TImgSelFm1RetBtnClick);
  connect(TImgSelFm1->AbortBtn, &QPushButton::clicked, this, &TKonWeekSetImg0F::TImgSelFm1AbortBtnClick);
  TImgSelFm1->AbortBtn->setText(sj::toQ("戻る"));
  // The frame has already bound this button to a help topic of its own; without the disconnect one
  // click would ask for both.
  disconnect(TImgSelFm1->HelpBtn, nullptr, TImgSelFm1, nullptr);
  connect(TImgSelFm1->HelpBtn, &QPushButton::clicked, this, [] { ShowHelpKey("献立写真選択"); });
  resize(760, 620);
  place_ = new TWinPlace(this);
}

TKonWeekSetImg0F::~TKonWeekSetImg0F() = default;

void TKonWeekSetImg0F::FormFill(const std::string& Folder, const std::vector<std::string>& Headers) {
  place_->Restore();
  // Browse mode 0 shows the grid and lets a double-click in the browser fill its cells.
  TImgSelFm1->FmInit(Folder, "", 0, 1, 1);
  TSmartGrid* g = TImgSelFm1->SG2;
  auto item = [&](int i) { return i < static_cast<int>(Headers.size()) ? Headers[static_cast<std::size_t>(i)] : ""; };
  for (int d = 0; d < WeekImgDays; ++d) g->SetCells(d + 1, 0, item(d));
  for (int m = 0; m < WeekImgMeals; ++m) g->SetCells(0, m + 1, item(WeekImgDays + m));
  // A cell's text is the photo path itself: the frame draws it as a picture and CellPaths reads it
  // back.
  for (int k = 0; k < WeekImgCells; ++k) g->SetCells(k % WeekImgDays + 1, k / WeekImgDays + 1, item(WeekImgPathItem + k));
  g->FocusCell(1, 1);
}

std::vector<std::string> TKonWeekSetImg0F::CellPaths() const {
  std::vector<std::string> out;
  for (int k = 0; k < WeekImgCells; ++k) out.push_back(TImgSelFm1->SG2->Cells(k % WeekImgDays + 1, k / WeekImgDays + 1));
  return out;
}

void TKonWeekSetImg0F::TImgSelFm1RetBtnClick() {
  Result = 1;
  done(1);
}

void TKonWeekSetImg0F::TImgSelFm1AbortBtnClick() {
  Result = 3;
  done(3);
}

// OK, the back button, Escape and the window's close box all end here. The flag makes sure that
// the window place and the photo history are saved once, even if done is called again.
void TKonWeekSetImg0F::done(int r) {
  if (!closed_) {
    closed_ = true;
    place_->Save();
    TImgSelFm1->FmClose();
  }
  QDialog::done(r);
}
