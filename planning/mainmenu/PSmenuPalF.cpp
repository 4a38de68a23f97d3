// The appearance editor TPSMenuPalF: the palette grid, the tool row and the
// background picture.
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/controls/CuteBtn.h"
#include "foundation/grid/CmbGrid.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/text/QtSjis.h"
#include "planning/mainmenu/PSmenuPal.h"
#include "planning/mainmenu/ShowModal2.h"
#include "planning/pickers/ImgOne.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <span>

namespace {

// The column numbers are used as bare figures in the cell kinds, PalCgDblClick, FormToMenuPara and
// the drawing, so moving a column means changing all of them.
constexpr int kPalCols = 9;
// Grid row r shows palette row r, so the titles in kRowNames must keep the order of kPalTitle (1)
// to kPalName (5); row 0 holds the column titles.
constexpr int kPalRows = 6;
constexpr int kColWidths[kPalCols] = {69, 44, 96, 40, 40, 40, 124, 99, 94};
constexpr const char* kColTitles[kPalCols] = {"", "透過", "PushPop", "x", "y", "hw", "Brsh.Style", "Brsh.Color",
                                              "Font.color"};
constexpr const char* kRowNames[kPalRows] = {"", "ﾀｲﾄﾙ", "ﾒﾆｭ-", "日付", "時刻", "ｸﾗｲｱﾝﾄ"};
constexpr char kStatusText[] = "  ﾀｲﾄﾙ.BOXをマ－クするとﾒﾆｭ-に表示されるﾀｲﾄﾙのFontや背景色を変更できます。";

std::vector<TKindItem> itemsOf(std::span<const char* const> names) {
  std::vector<TKindItem> items;
  for (const char* n : names) items.push_back({n, 0});
  return items;
}

}  // namespace

// --- the font dialog ---------------------------------------------------------------

bool AskFont(QFont& font, TColor& color) {
  Dialogs::Request r;
  // Font and colour travel as one text, the colour after the last bar; both sides split with
  // rfind, so a bar within a font name does no harm.
  r.value = sj::fromQ(font.toString()) + "|" + ColorToString(color);
  const Dialogs::Answer a = Dialogs::FontDialogForm.ask(r);
  if (a.code != Dialogs::Ok) return false;
  const auto bar = a.text.rfind('|');
  QFont f;
  TColor c = color;
  // Font and colour are assigned only at the end, so a cancelled dialog or a font text that cannot
  // be read leaves the caller's values as they were.
  if (!f.fromString(sj::toQ(a.text.substr(0, bar)))) return false;
  if (bar != std::string::npos) StringToColor(a.text.substr(bar + 1), c);
  font = f;
  color = c;
  return true;
}

Dialogs::Answer FontDialogPresent(const Dialogs::Request& r) {
  Dialogs::Answer a;
  a.code = Dialogs::Cancel;
  const auto bar = r.value.rfind('|');
  QFont start;
  start.fromString(sj::toQ(r.value.substr(0, bar)));
  TColor color = 0;
  if (bar != std::string::npos) StringToColor(r.value.substr(bar + 1), color);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, start, nullptr, QStringLiteral(u"フォント"));
  if (!ok) return a;
  // The font's colour comes with it, as the system's font dialog offers it.
  const QColor c = QColorDialog::getColor(ColorToQ(color), nullptr, QStringLiteral(u"文字の色"));
  // Closing the colour dialog without a choice keeps the start colour, yet the chosen font is
  // still accepted.
  if (c.isValid()) color = ColorFromQ(c);
  a.code = Dialogs::Ok;
  a.text = sj::fromQ(chosen.toString()) + "|" + ColorToString(color);
  return a;
}

// --- the form -------------------------------------------------------------------------

TPSMenuPalF::TPSMenuPalF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PSMenuPalF"));
  setWindowTitle(QStringLiteral("MenuPalF"));
  resize(741, 624);

  // Two rows, so that the form keeps its width: the picture name with the
  // buttons, then the check boxes.
  auto* top = new QWidget(this);
  auto* topRows = new QVBoxLayout(top);
  topRows->setContentsMargins(0, 0, 0, 0);
  auto* topRow = new QHBoxLayout;
  auto* checkRow = new QHBoxLayout;
  topRows->addLayout(topRow);
  topRows->addLayout(checkRow);
  StyleLb = new QLabel(QStringLiteral(u"表示ｽﾀｲﾙ"), top);
  BkPicName = new QLineEdit(top);
  BkPicName->setObjectName(QStringLiteral("BkPicName"));
  BkPicName->setMinimumWidth(220);
  BkPicStrech = new QCheckBox(QStringLiteral("StretchDraw"), top);
  BDispCarender = new QCheckBox(QStringLiteral(u"ｶﾚﾝﾀﾞ-表示"), top);
  TaitolHCkBox = new QCheckBox(QStringLiteral(u"ﾀｲﾄﾙ.BOX(裏技）"), top);
  RetSaveBtn = new QPushButton(QStringLiteral(u"登録"), top);
  ScCopyBtn = new QPushButton(QStringLiteral(u"印刷"), top);
  ScCopyBtn->setToolTip(QStringLiteral(u"ｺﾋﾟ-印刷"));
  HelpBtn = new QPushButton(QStringLiteral("Help"), top);
  HelpBtn->setToolTip(QStringLiteral("Help"));
  RetAboutBtn = new QPushButton(QStringLiteral(u"中止"), top);
  RetAboutBtn->setToolTip(QStringLiteral(u"作業終了"));
  topRow->addWidget(StyleLb);
  topRow->addWidget(new QLabel(QStringLiteral(u"画像名"), top));
  topRow->addWidget(BkPicName, 1);
  topRow->addWidget(RetSaveBtn);
  topRow->addWidget(ScCopyBtn);
  topRow->addWidget(HelpBtn);
  topRow->addWidget(RetAboutBtn);
  checkRow->addWidget(BkPicStrech);
  checkRow->addWidget(BDispCarender);
  checkRow->addWidget(TaitolHCkBox);
  checkRow->addStretch(1);

  // The pictures of the background's folder; a double-click picks one.
  TImgOneFm1 = new TImgOneFm(this);
  TImgOneFm1->setObjectName(QStringLiteral("TImgOneFm1"));
  TImgOneFm1->OnGridDblClick = [this] {
    const std::string path = TImgOneFm1->CurrentPath();
    if (!path.empty()) TImgOneFm1SGDblClick(path);
  };

  TaitolHPn = new QWidget(this);
  TaitolHPn->setObjectName(QStringLiteral("TaitolHPn"));
  auto* palLayout = new QVBoxLayout(TaitolHPn);
  PalCg = new TComboGrid(TaitolHPn);
  PalCg->setObjectName(QStringLiteral("PalCg"));
  PalCg->SetColCount(kPalCols);
  PalCg->SetRowCount(kPalRows);
  PalCg->SetFixedCols(1);
  PalCg->SetFixedRows(1);
  // Counts one extra pixel for each column: the widths sum to 646, so 4 + 646 + 9 gives a minimum
  // width of 659.
  int gridWidth = 4;
  for (int c = 0; c < kPalCols; ++c) {
    PalCg->SetColWidths(c, kColWidths[c]);
    gridWidth += kColWidths[c] + 1;
    PalCg->SetCells(c, 0, kColTitles[c]);
  }
  for (int r = 1; r < kPalRows; ++r) PalCg->SetCells(0, r, kRowNames[r]);
  std::vector<TCellKind> kinds(kPalCols);
  // Every column begins locked. The two list columns are opened here, columns 3 to 5 by a
  // double-click; the rest are changed by code only, which writes the cells itself.
  for (auto& k : kinds) k.Editable = false;
  kinds[2].Kind = ckList;
  kinds[2].Items = itemsOf(BoxTypeNames);
  kinds[2].Editable = true;
  kinds[6].Kind = ckList;
  kinds[6].Items = itemsOf(BrushStyleNames);
  kinds[6].Editable = true;
  PalCg->SetCellKindList(kinds);
  PalCg->setMinimumSize(gridWidth, PalCg->RowHeights(0) * kPalRows + 8);
  PalCg->OnDblClick = [this](TStringGrid*) { PalCgDblClick(); };
  PalCg->OnDrawCell = [this](TStringGrid*, int c, int r, const QRect& rect, TGridDrawState s) {
    PalCgDrawCell(c, r, rect, s);
  };
  auto* tools = new QHBoxLayout;
  tools->addWidget(new QLabel(QStringLiteral(u"ﾒﾆｭ-ﾌﾟﾛﾊﾟﾃｨ-"), TaitolHPn));
  ComboBox1 = new QComboBox(TaitolHPn);
  for (const char* n : BoxTypeNames) ComboBox1->addItem(QString::fromLatin1(n));
  ComboBox2 = new QComboBox(TaitolHPn);
  for (const char* n : BrushStyleNames) ComboBox2->addItem(QString::fromLatin1(n));
  CuteButton1 = new TCuteButton(TaitolHPn);
  CuteButton1->setCaption("All.Br.Color");
  CuteButton1->setMinimumWidth(110);
  CuteButton2 = new TCuteButton(TaitolHPn);
  CuteButton2->setCaption("All.Font.Color.");
  CuteButton2->setMinimumWidth(110);
  tools->addWidget(ComboBox1);
  tools->addWidget(ComboBox2);
  tools->addWidget(CuteButton1);
  tools->addWidget(CuteButton2);
  tools->addStretch(1);
  palLayout->addWidget(PalCg);
  palLayout->addLayout(tools);

  StatusBar1 = new QStatusBar(this);
  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(4, 4, 4, 0);
  main->addWidget(top);
  main->addWidget(TImgOneFm1, 1);
  main->addWidget(TaitolHPn);
  main->addWidget(StatusBar1);

  connect(RetSaveBtn, &QPushButton::clicked, this, &TPSMenuPalF::RetSaveBtnClick);
  connect(RetAboutBtn, &QPushButton::clicked, this, &TPSMenuPalF::RetAboutBtnClick);
  connect(ScCopyBtn, &QPushButton::clicked, this, &TPSMenuPalF::ScCopyBtnClick);
  // clicked comes from the user alone, not from setChecked, so code that sets the box must call
  // Taitolhenkou itself.
  connect(TaitolHCkBox, &QCheckBox::clicked, this, &TPSMenuPalF::Taitolhenkou);
  connect(ComboBox1, &QComboBox::activated, this, &TPSMenuPalF::ComboBox1Select);
  connect(ComboBox2, &QComboBox::activated, this, &TPSMenuPalF::ComboBox2Select);
  connect(CuteButton1, &QAbstractButton::clicked, this, &TPSMenuPalF::CuteButton1Click);
  connect(CuteButton2, &QAbstractButton::clicked, this, &TPSMenuPalF::CuteButton2Click);
  WinPlace1 = new TWinPlace(this);
  WinPlace1->setKeyName(QStringLiteral("Software\\Quillora\\Project1"));
  WinPlace1->Restore();
}

TPSMenuPalF::~TPSMenuPalF() = default;

void TPSMenuPalF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A show event comes again when a minimized window is restored. Without the flag FormActivate
  // would then overwrite the unsaved edits with the palette.
  if (!activated_) {
    activated_ = true;
    FormActivate();
  }
}

void TPSMenuPalF::closeEvent(QCloseEvent* e) {
  WinPlace1->Save();
  QDialog::closeEvent(e);
}

void TPSMenuPalF::done(int r) {
  // Every way out keeps the placement: the buttons, the close box and Esc.
  WinPlace1->Save();
  QDialog::done(r);
}

// Loads everything the user can change from mainMenuLook and clears the marks of an earlier visit,
// so that leaving without 登録 reports no change. The palette rows must have been filled from the
// boxes before.
void TPSMenuPalF::FormActivate() {
  mainMenuLook().MBmpPicked = mainMenuLook().MBmpName;
  mainMenuLook().MBmpPickedIdx = -1;
  mainMenuLook().MenuPalChanged = false;
  TaitolHCkBox->setChecked(false);
  Taitolhenkou();
  MenuParaToForm();
  MBmpdata2Form(mainMenuLook().MBmpPicked, mainMenuLook().MBmpStrech);
  BDispCarender->setChecked(mainMenuLook().MCalendarShown);
  // The browser lists every picture of the background's folder (the
  // program's folder for the built-in one), with zoom boxes in the cells.
  std::string folder = syspath::parentFolder(mainMenuLook().MBmpPicked);
  // The built-in background has no folder, and the folder of a stored file may be gone; both cases
  // show the program's folder, whose path is worked out first when still empty.
  if (mainMenuLook().MBmpPicked == kBuiltInBackground || folder.empty() || !FolderIsThere(folder)) {
    if (programPaths().ExeDir.empty()) InitProgramFolders();
    folder = programPaths().ExeDir;
  }
  TImgOneFm1->FmInit(folder, "", PhotoMasks, 2, 1, 0);
}

// The hint on the palette shows only while the palette panel is hidden. Hiding loses nothing: the
// grid keeps its cells and ParaSaveChick stores them all the same.
void TPSMenuPalF::Taitolhenkou() {
  const bool on = TaitolHCkBox->isChecked();
  TaitolHPn->setVisible(on);
  if (on) StatusBar1->clearMessage();
  else StatusBar1->showMessage(sj::toQ(kStatusText));
}

void TPSMenuPalF::RetSaveBtnClick() {
  // The form closes whatever the answer was; a refusal in ParaSaveChick therefore drops the edits.
  ParaSaveChick();
  close();
}

void TPSMenuPalF::RetAboutBtnClick() { close(); }

void TPSMenuPalF::ParaSaveChick() {
  // Any answer but 1 leaves before the first write, so the look stays as it was and MenuPalChanged
  // keeps the false set by FormActivate.
  if (ShowModal2Call(nullptr, "ﾒﾆｭ-ﾌｵ-ﾑの変更を行いますか？", 5, false) != 1) return;
  mainMenuLook().MenuPalChanged = true;
  Form2MBmpdata();
  FormToMenuPara();
}

void TPSMenuPalF::MenuParaToForm() {
  for (int r = 1; r <= 5; ++r) {
    const MMenuPal_rec& p = mainMenuLook().MMenuPal[r];
    PalCg->SetCells(1, r, p.Trnsparent ? "True" : "False");
    PalCg->SetCells(2, r, p.bxStyle);
    PalCg->SetCells(3, r, std::to_string(p.X));
    PalCg->SetCells(4, r, std::to_string(p.Y));
    PalCg->SetCells(5, r, std::to_string(p.Hw));
    PalCg->SetCells(6, r, p.brStyle);
    PalCg->SetCells(7, r, ColorToString(p.brColor));
    PalCg->SetCells(8, r, ColorToString(p.FontColor));
    // The grid has no font column, so the font is carried in RowFont from here to FormToMenuPara.
    RowFont[r] = p.Font;
    RowFontColor[r] = p.FontColor;
  }
}

void TPSMenuPalF::FormToMenuPara() {
  for (int r = 1; r <= 5; ++r) {
    MMenuPal_rec& p = mainMenuLook().MMenuPal[r];
    const std::string t(txt::trimSpace(PalCg->Cells(1, r)));
    // A cell with 1 counts as true as well; any other text, an empty cell too, is false.
    p.Trnsparent = txt::equalsNoCase(t, "true") || t == "1";
    // Style names are taken over unchecked; one that is unknown is ignored later, when RowToAnyBox
    // applies the row.
    p.bxStyle = PalCg->Cells(2, r);
    p.X = PalNumber(PalCg->Cells(3, r));
    p.Y = PalNumber(PalCg->Cells(4, r));
    p.Hw = PalNumber(PalCg->Cells(5, r));
    p.brStyle = PalCg->Cells(6, r);
    StringToColor(txt::trimSpace(PalCg->Cells(7, r)), p.brColor);  // a text that is no colour keeps the old one
    p.Font = RowFont[r];
    // The colour comes from RowFontColor, not from the text in column 8, so code that changes that
    // cell must change the array with it.
    p.FontColor = RowFontColor[r];
  }
}

void TPSMenuPalF::Form2MBmpdata() {
  // The main menu takes the name only when a picture was picked in the
  // browser (MBmpPickedIdx); a name typed into the box alone changes nothing.
  mainMenuLook().MBmpPicked = sj::fromQ(BkPicName->text());
  mainMenuLook().MBmpStrech = BkPicStrech->isChecked();
  mainMenuLook().MCalendarShown = BDispCarender->isChecked();
}

void TPSMenuPalF::MBmpdata2Form(const std::string& name, bool stretch) {
  BkPicName->setText(sj::toQ(name));
  BkPicStrech->setChecked(stretch);
}

void TPSMenuPalF::TImgOneFm1SGDblClick(const std::string& filePath) {
  // The index only marks that a picture was picked. The path itself goes through the name box,
  // where Form2MBmpdata reads it, so text edited after the pick is what gets stored as MBmpPicked.
  mainMenuLook().MBmpPickedIdx = 0;
  BkPicName->setText(sj::toQ(filePath));
  if (!TaitolHCkBox->isChecked()) CursorToControl(RetSaveBtn, 1);
}

void TPSMenuPalF::PalCgDblClick() {
  const int c = PalCg->Col(), r = PalCg->Row();
  if (r < 1 || r > 5) return;
  switch (c) {
    case 1:
      PalCg->SetOptions(PalCg->Options() & ~goEditing);
      PalCg->SetCells(1, r, txt::equalsNoCase(txt::trimSpace(PalCg->Cells(1, r)), "true") ? "False" : "True");
      break;
    case 3:
    case 4:
    case 5:
      // Offsets and bevel width are typed in. The whole column opens and stays open; whatever is
      // typed passes through PalNumber on saving, so 12px becomes 12.
      PalCg->CellKinds(c).Editable = true;
      PalCg->SetOptions(PalCg->Options() | goEditing);
      break;
    case 7: {
      bool changed = false;
      // The brush colour lives in the cell text alone, which FormToMenuPara reads, so no array
      // needs to follow and the changed mark is not looked at.
      GridPickColor(PalCg, changed);
      break;
    }
    case 8:
      // On cancel AskFont leaves the row's copies alone and the cell keeps its text. A changed
      // font shows nowhere in the grid, only its colour does.
      if (AskFont(RowFont[r], RowFontColor[r])) PalCg->SetCells(8, r, ColorToString(RowFontColor[r]));
      break;
    default: break;
  }
}

void TPSMenuPalF::PalAllhenkou(int Column, const std::string& Text) {
  TColor c = 0;
  // The font colour's value lives in RowFontColor, so for column 8 the parsed colour goes there as
  // well as into the cells; otherwise drawing and saving would still use the old one.
  const bool isColor = Column == 8 && StringToColor(Text, c);
  for (int r = 1; r <= 5; ++r) {
    PalCg->SetCells(Column, r, Text);
    if (isColor) RowFontColor[r] = c;
  }
}

void TPSMenuPalF::ComboBox1Select() { PalAllhenkou(2, sj::fromQ(ComboBox1->currentText())); }
void TPSMenuPalF::ComboBox2Select() { PalAllhenkou(6, sj::fromQ(ComboBox2->currentText())); }

void TPSMenuPalF::CuteButton1Click() {
  // The dialog starts with the title box's colour, or black when that cell holds no colour; the
  // answer goes to all five rows.
  TColor c = 0;
  StringToColor(PalCg->Cells(7, 1), c);
  if (AskColor(c)) PalAllhenkou(7, ColorToString(c));
}

void TPSMenuPalF::CuteButton2Click() {
  TColor c = RowFontColor[1];
  if (AskColor(c)) PalAllhenkou(8, ColorToString(c));
}

void TPSMenuPalF::ScCopyBtnClick() { PrnFormPrint(this); }

void TPSMenuPalF::PalCgDrawCell(int ACol, int ARow, const QRect& Rect, unsigned State) {
  QPainter* p = PalCg->Canvas();
  if (!p || ARow < 1 || ARow > 5 || ACol < 1) return;
  if (ACol == 7 || ACol == 8) {
    TColor c = 0x0000FF;  // an empty cell shows red
    const std::string text = PalCg->Cells(ACol, ARow);
    // Column 8 is coloured by the array, so the cell shows the colour that will be saved, even if
    // its text differed.
    if (ACol == 8) c = RowFontColor[ARow];
    else if (!txt::trimSpace(text).empty() && !StringToColor(text, c)) c = 0x0000FF;
    if (c == 0) return;  // black: as the grid drew it
    p->fillRect(Rect, ColorToQ(c));
    // Adds the three colour bytes to choose a readable text colour: 0xC0C0C0 gives 576 and black
    // text, 0x0000FF gives 255 and white text; 384 itself still gets white.
    p->setPen(ColorToQ(((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) > 384 ? 0x000000 : 0xFFFFFF));
    p->drawText(Rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, sj::toQ(text));
    return;
  }
  // Colour cells have returned above and so show no selection. The low byte is red: the focused
  // cell is blue with grey text, other selected cells are yellow with red text.
  if (State & (gdFocused | gdSelected)) {
    const bool focused = State & gdFocused;
    p->fillRect(Rect, ColorToQ(focused ? 0xFF0000 : 0x00FFFF));
    p->setPen(ColorToQ(focused ? 0xC0C0C0 : 0x0000FF));
    p->drawText(Rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, sj::toQ(PalCg->Cells(ACol, ARow)));
  }
}

void MenuPalShow(QWidget* parent) {
  // The outcome is left in mainMenuLook().MenuPalChanged, and exec's answer is dropped. The form
  // lives on the stack, so nothing may keep a pointer to it after the return.
  TPSMenuPalF f(parent);
  f.exec();
}
