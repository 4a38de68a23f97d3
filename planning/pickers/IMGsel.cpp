/*
 * Joins a photo browser with a grid whose cell texts are photo paths. A path reaches a cell by a
 * double-click in the browser, by a drag from it or by a drag from another cell, and
 * CellsCopyCheck is asked each time before a filled cell is overwritten. The grid shows the paths
 * as pictures or as text, depending on textMode_, and Image2 shows the focused cell's picture
 * larger. An owner calls FmInit before showing the frame and FmClose when leaving, which loads and
 * saves the photo history.
 */
#include "planning/pickers/IMGsel.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/basic/Pbasic.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/CuteBtn.h"
#include "foundation/grid/PSGsub.h"
#include "foundation/grid/SGrid.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/QtSjis.h"
#include "planning/pickers/ImgOne.h"
#include "platform/Cp932.h"
#include "platform/SettingsDir.h"

// The settings path is UTF-8 and is turned into CP932, the form handed to the text file functions
// below.
std::string PhotoHistoryFile() { return cp932::fromUtf8(settingsdir::file("PhotoSe.Txt")); }

std::vector<std::string> PhotoHistoryRead() {
  StrList lines;
  try {
    LoadTextFile(lines, PhotoHistoryFile());
  } catch (const std::exception&) {
    // Clearing also drops lines that were read before the failure.
    lines.clear();  // an unreadable history starts empty
  }
  std::vector<std::string> out;
  // Blank lines and repeats are dropped and the first of equal names keeps its place: a, blank, b,
  // a becomes a, b.
  for (const std::string& l : lines)
    if (!l.empty() && std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
  // Cut only after the repeats are gone, so they do not use up room; the names at the end are the
  // ones lost.
  if (out.size() > static_cast<std::size_t>(TImgOneFm::HistoryCap)) out.resize(TImgOneFm::HistoryCap);
  return out;
}

bool PhotoHistoryWrite(const std::vector<std::string>& names) {
  StrList lines(names.begin(), names.end());
  if (lines.size() > static_cast<std::size_t>(TImgOneFm::HistoryCap)) lines.resize(TImgOneFm::HistoryCap);
  return SaveTextFile(lines, PhotoHistoryFile(), 0);
}

TImgSelFm::TImgSelFm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ImgSelFm"));
  TImgOneFm1 = new TImgOneFm(this);
  TImgOneFm1->setObjectName(QStringLiteral("TImgOneFm1"));
  OtasukePanel = new QWidget(this);
  OtasukePanel->setObjectName(QStringLiteral("OtasukePanel"));
  SG2 = new TSmartGrid(OtasukePanel);
  SG2->setObjectName(QStringLiteral("SG2"));
  SG2->SetColCount(8);
  SG2->SetRowCount(4);
  // No header cells by default; an owner that needs them sets them afterwards, as the week's photo
  // board does.
  SG2->SetFixedCols(0);
  SG2->SetFixedRows(0);
  SG2->SetDefaultColWidth(72);
  SG2->SetDefaultRowHeight(54);
  Image2 = new QLabel(OtasukePanel);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setMinimumSize(120, 90);
  Image2->setScaledContents(true);
  auto* panel = new QHBoxLayout(OtasukePanel);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->addWidget(SG2, 1);
  panel->addWidget(Image2);

  MaxLb = new QLabel(this);
  MaxLb->setObjectName(QStringLiteral("MaxLb"));
  ScCopyBtn = NamedButton(this, "ScCopyBtn", "画面ｺﾋﾟ-");
  HelpBtn = NamedButton(this, "HelpBtn", "Help");
  RetBtn = NamedButton(this, "RetBtn", "OK");
  AbortBtn = NamedButton(this, "AbortBtn", "中止");
  TextDispBtn = new TCuteButton(this);
  TextDispBtn->setObjectName(QStringLiteral("TextDispBtn"));
  TextDispBtn->setCaption("Text");
  auto* bar = new QHBoxLayout;
  bar->addWidget(MaxLb, 1);
  bar->addWidget(TextDispBtn);
  bar->addWidget(ScCopyBtn);
  bar->addWidget(HelpBtn);
  bar->addWidget(AbortBtn);
  bar->addWidget(RetBtn);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(2, 2, 2, 2);
  box->addLayout(bar);
  box->addWidget(TImgOneFm1, 3);
  box->addWidget(OtasukePanel, 1);

  SG2Popup = new QMenu(this);
  SG2Popup->addAction(sj::toQ("削除"), this, &TImgSelFm::Delete1Click);

  TImgOneFm1->OnGridDblClick = [this] { SGDblClick(); };
  SG2->OnDrawDefCell = [this](TSmartGrid* g, int c, int r, const QRect& rect, TGridDrawState st, bool& def,
                              TDrawOptions& o) {
    if (textMode_ == 0) DrawImageCell(g, c, r, rect, st, def, o, o.doText, 1);
    // The preview is refreshed as a side effect of drawing the focused cell. Comparing with Col
    // and Row matters because in a selection of several cells each one is drawn as selected. A
    // missing or unreadable picture empties the preview.
    if ((st & gdSelected) && c == g->Col() && r == g->Row()) {
      if (const QImage* pic = o.doText.empty() ? nullptr : PictureOfFile(o.doText))
        Image2->setPixmap(QPixmap::fromImage(*pic));
      else
        Image2->clear();
    }
  };
  SG2->OnMouseDown = [this](TStringGrid*, Qt::MouseButton b, Qt::KeyboardModifiers m, int, int) {
    // A drag needs Shift, which leaves the plain click for choosing cells.
    if (b == Qt::LeftButton && (m & Qt::ShiftModifier)) SG2->BeginDrag();
  };
  SG2->OnMouseMove = [this](TStringGrid*, Qt::KeyboardModifiers, int, int) {
    // The test is on the focused cell, not the one under the pointer: the delete menu is offered
    // only while the focused cell holds a path.
    SG2->setContextMenuPolicy(SG2->Cells(SG2->Col(), SG2->Row()).empty() ? Qt::NoContextMenu : Qt::CustomContextMenu);
  };
  connect(SG2, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    SG2Popup->popup(SG2->mapToGlobal(p));
  });
  // Every source is accepted while hovering; the drop handler acts only on the browser's grid and
  // on SG2 itself.
  SG2->OnDragOver = [](TStringGrid*, QObject*, int, int, bool& accept) { accept = true; };
  SG2->OnDragDrop = [this](TStringGrid*, QObject* source, int x, int y) {
    int col = -1, row = -1;
    SG2->MouseToCell(x, y, col, row);
    // A drop beside the cells leaves -1 and is ignored before the overwrite question can come up.
    if (col < 0 || row < 0 || !CellsCopyCheck(SG2->Cells(col, row))) return;
    // From the browser the current photo's path is taken. A drag inside SG2 copies the focused
    // cell, which keeps its own path.
    if (source == TImgOneFm1->SG) SG2->SetCells(col, row, TImgOneFm1->CurrentPath());
    else if (source == SG2) SG2->SetCells(col, row, SG2->Cells(SG2->Col(), SG2->Row()));
  };
  connect(TextDispBtn, &QAbstractButton::clicked, this, &TImgSelFm::ImageTextOnOff);
  connect(ScCopyBtn, &QPushButton::clicked, this, &TImgSelFm::ScCopyBtnClick);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { ShowHelpKey(sj::fromQ(window()->windowTitle())); });
}

void TImgSelFm::FmInit(const std::string& Folder, const std::string& FileName, int BrowseMode, int ZoomMode,
                       int DragMode) {
  browseMode_ = BrowseMode;
  TImgOneFm1->SetHistory(PhotoHistoryRead());
  TImgOneFm1->FmInit(Folder, FileName, PhotoMasks, BrowseMode, ZoomMode, DragMode);
  // Mode 1 is browsing alone, without the cell grid and its text switch.
  OtasukePanel->setVisible(BrowseMode != 1);
  TextDispBtn->setVisible(BrowseMode != 1);
  if (BrowseMode != 1) {
    // Set to 1 so that the switch below ends at 0: the frame opens in picture mode with the
    // caption and the drawing already in step.
    textMode_ = 1;
    ImageTextOnOff();
  }
}

// The owner must call this on leaving, otherwise the names added to the history since FmInit are
// not written.
void TImgSelFm::FmClose() { PhotoHistoryWrite(TImgOneFm1->History()); }

void TImgSelFm::SGDblClick() {
  // Stricter than the test in FmInit: only mode 0 fills cells by double-click, though the grid is
  // visible in other modes than 1.
  if (browseMode_ != 0) return;
  CellsCopy();
  // Goes back to pictures so that the photo just placed is seen. This happens even if CellsCopy
  // placed nothing.
  if (textMode_ == 1) ImageTextOnOff();
}

void TImgSelFm::CellsCopy() {
  const std::string path = TImgOneFm1->CurrentPath();
  if (path.empty()) return;
  const int c = SG2->Col(), r = SG2->Row();
  if (!CellsCopyCheck(SG2->Cells(c, r))) return;
  SG2->SetCells(c, r, path);
  // Moving the focus on lets repeated double-clicks fill neighbouring cells; at the last cell of
  // the grid it stays.
  if (c + 1 < SG2->ColCount()) SG2->FocusCell(c + 1, r);
  else if (r + 1 < SG2->RowCount()) SG2->FocusCell(0, r + 1);
}

bool TImgSelFm::CellsCopyCheck(const std::string& CellText) {
  // The question comes up only for a filled cell, as an empty one ends the test early.
  return CellText.empty() || ShowYesNoAtMouse("上書きしますか？");
}

void TImgSelFm::ImageTextOnOff() {
  textMode_ = textMode_ ? 0 : 1;
  // The caption names the mode now shown, not the one a click would bring.
  TextDispBtn->setCaption(textMode_ == 0 ? "写真" : "Text");
  // The mode is looked at only while drawing, so the cells must be redrawn to show the change.
  SG2->InvalidateGrid();
}

void TImgSelFm::Delete1Click() {
  // Both ends of the selection are included, and its cells are emptied without a question. Only
  // the paths go; the photo files stay.
  const TGridRect s = SG2->Selection();
  for (int r = s.Top; r <= s.Bottom; ++r)
    for (int c = s.Left; c <= s.Right; ++c) SG2->SetCells(c, r, "");
}

// Passes the whole top-level window to the print function, not just this frame.
void TImgSelFm::ScCopyBtnClick() { PrnFormPrint(window()); }
