// TKEyFm: the menu editor frame around the tree, header and nutrient panes:
// its set-up, loading and new menus, the toolbar, the reference view and the
// saves. Its change mark and the flags of how its day menu was opened are its
// own; its rules without widgets are in KEy.h.
#pragma once
#include <QFrame>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/records/KMBKon.h"
#include "core/records/KMBKonEiyou.h"
#include "core/records/ZaiLineRec.h"
#include "foundation/basic/Dialogs.h"
#include "planning/seams/Screens.h"
#include "planning/editor/KEy.h"

class KonTree;

// ---------------------------------------------------------------- the frame

// The searches, the module reference, the nutrient table and the side
// commands of the frame are other screens, asked through planning/seams/Screens.h;
// each answers cancel (a link of 0, nothing done) until it is installed.
class TKEyFm;

// The toolbar positions of EyMainMenu.
enum TKEyTool : int {
  tbNew = 0, tbSearch = 1, tbSanshou = 2, tbMojSearch = 3, tbSave = 4, tbDelete = 5, tbSantei = 6,
};
inline constexpr int KEyToolCount = 7;
// The top panel's side commands and the tree's commands the frame takes
// over (TKEyFm::SideCommand).
enum class TKEySide { Print, Master, Module, Resident, Tree };

class TEyTvFm;
class TEyKFm;
class TEyHFm;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QMenu;
class QPoint;
class QPushButton;
class QToolButton;
class TZmImageFm;

// Said when the date box of a save holds something that is no date.
inline constexpr const char* KEyBadDateText = "作成日が正しくありません。";

class TKEyFm : public QFrame {
  Q_OBJECT
 public:
  explicit TKEyFm(QWidget* parent = nullptr);
  ~TKEyFm() override;

  // --- set-up and close
  void EyFrameInit(int Mode);
  void FormCustomInit(int Mode);
  void FormScreenInit();
  void FormCreate1();
  void FormCustomClose();
  void KonDayDispInit(int KeepRef, TcKon& Menu);
  void KonMojDispInit(int KeepRef, TcKon& Menu);

  // --- loading and new menus
  void KonnewMAKE(const std::string& Meal, const std::string& DietType, int Restore, int Clear,
                  const std::string& Author, const std::string& Text, TDateTime Date);
  void KonDayNewSet(const std::string& Meal, const std::string& DietType, int Restore, int Clear,
                    const std::string& Author, const std::string& Text, TDateTime Date);
  void KaniMasNewMake(const std::string& Meal, const std::string& DietType, int Restore, int Clear, TDateTime Date);
  bool KonDayNewMakeManual(int Clear);
  bool KEyDayNewset(int Clear);
  void TblKday2Form(int Kind, int Link);
  void LinkNo2Form(int Kind, int Link);
  void LIst2ZaiH2TreeView_Call(const std::vector<std::string>& Lines, TcKon& Menu);
  void ZaiH2TreeView_Call(std::span<const TZaiLineRec> Lines, TcKon& Menu);
  void KonMojNewNodeEdit(KonTree& Tree);

  // --- saving
  bool KonMjNewMake(const std::string& Name);
  void Moj_TcKon2Name(const TcKon& Menu);
  bool KMojSaveCheck(const std::string& Message);
  bool KMojSaveCall();
  int KonMjSaveCall(int SaveMode);
  int KDaySaveCall();
  // "登録": true when the menu was stored or nothing needed storing.
  bool TBkonSaveClick();
  void KonSaveEnd();
  void RetBtnClick();
  void TBkonDeleteClick();
  void Call_EiyouRecalc();

  // --- the module lists (KEyFmLists.cpp)
  // A module to the top of the recent list, unless it is resident.
  void MojCbx_Pls(const std::string& Name, int Link);
  // A row chosen in the recent (List 1) or resident (2) list: a module that
  // is gone loses its row; else it is referred to or loaded (see the rules).
  void MojCBxSelect(int List, int Index);
  // The rows of a list edited as text.
  void MojListEdit(int List);
  // "常駐Moj設定": the resident-module setting (screens::sideCommand).
  void OnajimiSetClick();
  // After the setting: a resident module leaves the recent list, both shown.
  void ResidentSetDone();

  // --- the side commands (KEyFmSide.cpp)
  // The tree pop-up's commands the frame takes over: 2 on a module's root,
  // 4 in the module window, 8 and 9 (the module reference of a day menu's
  // dish, "新Moj作成" there, is the module window's own).
  void TreeCommand(int Command);
  void MojNameHenkou();
  void TvMinNodeEdit();
  // "ﾏｽﾀ-": at access level 3 the masters' pop-up; its items by tag 1 to 4.
  void MasBtnClick();
  void MasterCommand(int Tag);
  // "Mark表示ON" (1) and "Mark表示OFF" (2).
  void MarkSet(int Tag);
  // The status hint of a point of the edited tree's viewport.
  void StatusHintAt(const QPoint& Pos, bool Dragging);
  // The photo cell's corner: the picture enlarged in place of the nutrients.
  void PhotoZoomOpen();
  void PhotoZoomClose();
  // "画面ｶﾗ-" (false) and "ﾌｵﾝﾄ" (true).
  void ColorBtnClick(bool Font);
  void ScCopyBtnClick();
  void HelpBtnClick();

  // --- toolbar and reference view
  void EyMainMenu(int Position);
  // "算定": the pop-up of the nutrient tables (KEyFmSantei.cpp).
  void SanteiPopup();
  void SanshouOpen();
  void SanshouClose();
  bool SanshouOpened() const { return sanshou_; }

  // --- the header and the link label
  TcKon HeaderRead();
  void HeaderShow(const TcKon& Menu);
  int LinkLabel() const;
  // The record of the menu being edited: its header as last loaded, stored,
  // made or set up (the header panes may show later edits), and the link it
  // was stored under. Every set-up starts it afresh.
  TcKon& Current() { return current_; }
  const TcKon& Current() const { return current_; }
  void LinkLabelSet(int Link);
  // The host window's section in the settings file ("KonMojF", "KondayF").
  std::string SettingsSection() const;
  void BoundsWrite();

  int Mode = 0;
  std::string DayText;  // the text handed in with the day key
  bool MojStored = false;  // a module was stored by this frame since FormCustomInit
  // Unsaved changes of the menu being edited: set by every tree change and
  // every header edit (the panes tell through their OnHenkou), cleared when a
  // menu is saved, loaded or found and by the frame's set-up.
  bool KonHenkouFlag = false;
  // The link of the day menu last found or saved by this frame (0 or less: none).
  std::int32_t KonDayLastLink = 0;
  // The day menu is one of a cell of the weekly table, or one the search took
  // over: the header's key fields stay locked and a save closes the window.
  // Set by the day-menu window's opening and by the day search.
  bool KonFromWeekFlag = false;
  // Set while the simple-menu master of a diet type is edited (no radar charts).
  bool KaniMasFlag = false;

  TEyTvFm* TEyTvFm1;
  TEyKFm* TEyKFm1;
  TEyHFm* TEyHFm1;
  QWidget* ToolBar;
  QToolButton* ToolBtns[KEyToolCount];
  QWidget* TopPanel;
  QPushButton* PrintBtn;
  QPushButton* MasBtn;
  QPushButton* ModBtn;      // "Mod" ("TextR" in the module window)
  QPushButton* SaveEndBtn;  // "登録" ("登録．終了")
  QPushButton* RetBtn;      // "戻る" ("作業終了")
  QComboBox* MojCBx1;       // recently called modules
  QComboBox* MojCBx2;       // resident modules
  QCheckBox* SanshouCk;     // "参照"
  QLabel* StatusBar1;
  QPushButton* MojEdBtn1;     // the recent list as text
  QPushButton* MojEdBtn2;     // the resident list as text
  QPushButton* OnajimiBtn;    // "常駐Moj設定"
  QPushButton* MarkOnBtn;     // "Mark表示ON"
  QPushButton* MarkOffBtn;    // "Mark表示OFF"
  QPushButton* ColorBtn;      // "画面ｶﾗ-"
  QPushButton* FontBtn;       // "ﾌｵﾝﾄ"
  QPushButton* ScannerBtn;    // "ｽｷｬﾅ-", no command
  QPushButton* ScCopyBtn;     // "画面ｺﾋﾟ- "
  QPushButton* HelpBtn;
  QMenu* MasMenu;
  TZmImageFm* ZmImageFm1;
  std::vector<std::string> RecentRows;
  std::vector<std::string> ResidentRows;
  int HintKind = 0;  // the kind of place the status hint tells
  // The module window's "TextR" takes the module button over.
  std::function<void()> OnModBtn;
  // The selection of the diet type the editor shows (the current diet type's,
  // set by its set-up); its nutrient pane, the tree's food search, the module
  // window and the menu's sheet take it.
  const TEiyouSelRec& Selection() const { return sel_; }

 protected:
  bool eventFilter(QObject* Obj, QEvent* Ev) override;

 private:
  void sideButtons();
  void listsShow();
  // The frame's colour (Font false) or the font colour of the frame and the toolbar.
  void colourApply(std::uint32_t C, bool Font);
  void TBkonNewClick();
  void TBkonSearchClick();
  void TBkonWeekSeClick();
  void TBkonMjSousaClick();
  void TreeEditorCommand(int Command);
  // A side command; Command: the tree's command for TKEySide::Tree. The module
  // window and the resident-module setting are other screens, asked through
  // their entries.
  void SideCommand(TKEySide Side, int Command = 0);
  void ShowLoaded(const TcKon& Menu, int Nodes);
  void RecentShow();
  QDialog* host() const;
  void hostDone(int Result);
  void applySettings();

  TcKon current_;
  bool sanshou_ = false;
  bool recentLoaded_ = false;
  bool nodeShowing_ = false;
  TEiyouSelRec sel_;
};

// The editor's windows are shown modally through the dialog service under
// their form names: the request carries the prepared window, and the
// presenter runs it (a test's presenter drives it instead).
template <class Form>
int KEyWindowRun(Form& F, const Dialogs::FormEntry<Form*>& Entry, const char* Caption) {
  Dialogs::Request r;
  r.caption = Caption;
  const int code = Entry.ask(r, &F).code;
  F.FormClose();
  return code;
}
// The presenter of such a window: the window's own modal run.
template <class Form>
Dialogs::Answer KEyWindowPresent(const Dialogs::Request& r) {
  Dialogs::Answer a;
  const auto* form = Dialogs::FormEntry<Form*>::argsOf(r);
  a.code = form && *form ? (*form)->exec() : Dialogs::Cancel;
  return a;
}
