// The main menu's look: the palette of its five boxes and the background
// picture (PSmenuPal), the reading and writing of that look in the settings
// file (MenuParaIni, MenuParaSave), and the appearance editor TPSMenuPalF
// that changes the palette. The editor works on copies only: the main menu
// applies the palette itself when the editor reports a change.
#pragma once
#include <QDialog>
#include <QFont>
#include <array>
#include <string>

#include "foundation/controls/PColor.h"
#include "foundation/basic/Dialogs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QWidget;
class TComboGrid;
class TCuteButton;
class TKBoxMenu;
class TImgOneFm;
class TKbox;
class TKMenuHost;
class TWinPlace;

// --- the palette ---------------------------------------------------------------
// The look of one box. Font is a copy of the box's font (with its colour in
// FontColor): what the editor does to it reaches the box only when the main
// menu applies the palette.
struct MMenuPal_rec {
  bool Trnsparent = false;
  std::string bxStyle;  // "Push", "Pop" or "Grp"
  std::string brStyle;  // one of BrushStyleNames
  TColor brColor = 0;
  QFont Font;
  TColor FontColor = 0;
  int X = 0;   // caption x offset; the menu box's item text offset
  int Y = 0;   // caption y offset; 0 for the menu box
  int Hw = 0;  // bevel width
  bool operator==(const MMenuPal_rec&) const = default;
};

// Rows 1 .. 5: title, menu, date, clock and user-name box.
inline constexpr int kPalTitle = 1, kPalMenu = 2, kPalDate = 3, kPalClock = 4, kPalName = 5;
extern std::array<MMenuPal_rec, 11> MMenuPal;

// The background: its name ("BACK2" for the built-in picture) and the stretch
// flag, shared with the main menu; the name picked in the editor; the index
// of the picture picked there (-1: none); the changed mark the editor sets on
// "登録".
inline constexpr char kBuiltInBackground[] = "BACK2";
extern std::string MBmpName;
extern bool MBmpStrech;
extern bool MCalendarShown;  // "CarenDF": kept and written back
extern std::string MBmpPicked;
extern int MBmpPickedIdx;
extern bool MenuPalChanged;

// Mode 1 copies the five boxes into rows 2 (menu), 1 (title), 3 (date), 4 (clock),
// 5 (user name); mode 0 applies those rows to the boxes; other modes do nothing.
void MenuParaAll(TKBoxMenu* MenuBox, TKbox* TitleBox, TKbox* ClockBox, int Mode, TKbox* NameBox, TKbox* DateBox);

// --- the layout settings ----------------------------------------------------------
// Mode 0 reads, mode 1 writes section "Window" and one section per box (named
// after the box). Reading gives the form its rounded region and keeps a
// box's own value for every key that is missing; a background name whose
// file does not exist becomes "BACK2".
void MenuParaIni(QWidget* Form, TKBoxMenu* MenuBox, TKbox* TitleBox, TKbox* TimeBox, TKbox* DayBox, TKbox* NameBox,
                 int Mode);
// MenuParaIni in write mode with the five boxes of the main menu.
void MenuParaSave(TKMenuHost& F);
// The rounded window region of the main menu (corner ellipse 15 x 10).
void MenuFormRegionSet(QWidget* Form);
// The picture a background name stands for: the built-in one for "BACK2" and
// for a file that cannot be read.
QImage MenuBackgroundPicture(const std::string& name);

// --- the appearance editor ---------------------------------------------------------
class TPSMenuPalF : public QDialog {
  Q_OBJECT
 public:
  explicit TPSMenuPalF(QWidget* parent = nullptr);
  ~TPSMenuPalF() override;

  QLabel* StyleLb;
  QLineEdit* BkPicName;
  QCheckBox* BkPicStrech;
  QCheckBox* BDispCarender;
  QCheckBox* TaitolHCkBox;
  QPushButton* RetSaveBtn;
  QPushButton* ScCopyBtn;
  QPushButton* HelpBtn;
  QPushButton* RetAboutBtn;
  TImgOneFm* TImgOneFm1;  // the pictures of the background's folder
  QWidget* TaitolHPn;
  TComboGrid* PalCg;
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  TCuteButton* CuteButton1;
  TCuteButton* CuteButton2;
  QStatusBar* StatusBar1;
  TWinPlace* WinPlace1;

  // The palette rows 1 .. 5 as the grid holds them, and the fonts (copies) of the rows.
  std::array<QFont, 6> RowFont;
  std::array<TColor, 6> RowFontColor{};

  void FormActivate();
  void Taitolhenkou();
  void RetSaveBtnClick();
  void RetAboutBtnClick();
  void ParaSaveChick();
  void MenuParaToForm();
  void FormToMenuPara();
  void Form2MBmpdata();
  void MBmpdata2Form(const std::string& name, bool stretch);
  // A picture of the browser double-clicked: its file becomes the picked background.
  void TImgOneFm1SGDblClick(const std::string& filePath);
  void PalCgDblClick();
  void PalAllhenkou(int Column, const std::string& Text);
  void ComboBox1Select();
  void ComboBox2Select();
  void CuteButton1Click();
  void CuteButton2Click();
  void ScCopyBtnClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void done(int r) override;

 private:
  void PalCgDrawCell(int ACol, int ARow, const QRect& Rect, unsigned State);
  bool activated_ = false;
};

// Makes the editor, shows it modally and frees it (a new form each time).
void MenuPalShow(QWidget* parent = nullptr);

// The font dialog of the dialog service (Dialogs::FontDialogForm): its value
// is the start font (QFont::toString) and the answer's text the chosen one.
// FontDialogPresent shows the real dialogs.
bool AskFont(QFont& font, TColor& color);
Dialogs::Answer FontDialogPresent(const Dialogs::Request& r);

// Leniently read number of a palette cell: only digits, "." and "-" are kept,
// the rest rounded; 0 when nothing is left or it is no number.
int PalNumber(const std::string& text);
