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

// The name of the built-in background picture.
inline constexpr char kBuiltInBackground[] = "BACK2";

// The creations of start-up, in order: the forms of a step, then the
// progress caption and position shown after it (none after the last step).
struct TStartupStep {
  std::array<const char*, 4> forms;  // unused places are nullptr
  const char* caption;               // CP932; nullptr: no progress after the step
  int position;
};

// The main menu's look: the palette of its boxes, the background and the
// steps of the start-up that shows it. Owned by this unit; written by the
// layout settings (PSmenuPal.cpp, read at the main menu's start), the
// appearance editor (PSmenuPalF.cpp) and the main menu's palette command
// (MenuSub.cpp); valid from the program's start, reset with every record of
// the program's state.
struct TMainMenuLook {
  // The palette rows 1 .. 5 (kPalTitle .. kPalName) of the five boxes: filled
  // from the boxes by MenuParaAll mode 1 before the editor opens, changed by
  // the editor's "登録", put back on the boxes by MenuParaAll mode 0.
  std::array<MMenuPal_rec, 11> MMenuPal;
  // The background's picture file (CP932), kBuiltInBackground for the
  // built-in one: read from the settings ("BackGrp") at the main menu's
  // start, set to the editor's pick after "登録", written back at its close.
  std::string MBmpName = kBuiltInBackground;
  // The background is stretched over the menu ("BStrecF"): the settings at
  // the start, the editor's box after "登録".
  bool MBmpStrech = false;
  // "CarenDF": read from the settings, kept and written back, changed by the
  // editor's box after "登録".
  bool MCalendarShown = true;
  // The background named in the editor (CP932): MBmpName when the editor
  // opens, the name box after "登録".
  std::string MBmpPicked;
  // The picture picked in the editor's browser (-1: none since it opened);
  // only a picked picture becomes MBmpName.
  int MBmpPickedIdx = -1;
  // The editor's "登録" was confirmed: cleared by the palette command and by
  // the editor's opening, set by "登録"; the palette command then applies it.
  bool MenuPalChanged = false;
  // The creations of start-up (TOrtalinStart::CreateForms): a constant table,
  // the same in every run.
  static constexpr std::array<TStartupStep, 9> StartupSteps = {{
      {{"TKMenuF", "TDM2", "TPSMenuPalF", "TkSnameHenkouF"}, "初期化中", 10},
      {{"TKseShoEdF", "TKSysMasF", "TKShokuShMasF", nullptr}, "初期化中", 20},
      {{"TKZaiListF", "TkBunruiF", nullptr, nullptr}, "初期化中", 30},
      {{"TKDumyF", "TKonActionF", "TkSeKonF", nullptr}, "初期化中", 50},
      {{"TkSeKonDayF", "TWeekKonF", "TShowModal2F", nullptr}, "初期化中", 70},
      {{"TkSeShoKuF", "TPKyuCalcF", nullptr, nullptr}, "もう少し", 80},
      {{"TKOnajimiEdF", "TKMojNewMakeF", nullptr, nullptr}, "もう少し", 90},
      {{"TKkonNewMakeF", "TKEiyouDayF", nullptr, nullptr}, "やったね！", 100},
      {{"TKtensouNameSetF", "TImgSelOneF", nullptr, nullptr}, nullptr, 0},
  }};
};
TMainMenuLook& mainMenuLook();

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
