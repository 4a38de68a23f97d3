// TKEyFm: the menu editor frame around the tree, header and nutrient panes:
// its set-up, loading and new menus, the toolbar, the reference view and the
// saves. Its flags and its rules without widgets are in KEy.h.
#pragma once
#include <QFrame>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/records/KMBKon.h"
#include "foundation/basic/Dialogs.h"
#include "planning/Screens.h"
#include "planning/editor/KEy.h"

class KonTree;

// ---------------------------------------------------------------- the frame

// The searches, the module reference, the nutrient table and the side
// commands of the frame are other screens, asked through planning/Screens.h;
// each answers cancel (a link of 0, nothing done) until it is installed.
class TKEyFm;

// The toolbar positions of EyMainMenu.
enum TKEyTool : int {
  tbNew = 0, tbSearch = 1, tbSanshou = 2, tbMojSearch = 3, tbSave = 4, tbDelete = 5, tbSantei = 6,
};
inline constexpr int KEyToolCount = 7;
// The top panel's side commands handed to screens::sideCommand.
enum TKEySide : int { sdPrint = 1, sdMaster = 2, sdModule = 3, sdTreeCommand = 100 };

class TEyTvFm;
class TEyKFm;
class TEyHFm;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QToolButton;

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
  void ZaiH2TreeView_Call(int Count, TcKon& Menu);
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
  void MojCbx_Pls(const std::string& Name, int Link);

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
  void LinkLabelSet(int Link);
  // The host window's section in the settings file ("KonMojF", "KondayF").
  std::string SettingsSection() const;
  void BoundsWrite();

  int Mode = 0;
  std::string DayText;  // the text handed in with the day key
  bool MojStored = false;  // a module was stored by this frame since FormCustomInit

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
  std::vector<std::string> RecentRows;
  // The module window's "TextR" takes the module button over.
  std::function<void()> OnModBtn;

 private:
  void TBkonNewClick();
  void TBkonSearchClick();
  void TBkonWeekSeClick();
  void TBkonMjSousaClick();
  void TreeEditorCommand(int Command);
  void ShowLoaded(const TcKon& Menu, int Nodes);
  void RecentShow();
  QDialog* host() const;
  void hostDone(int Result);
  void applySettings();

  bool sanshou_ = false;
  bool recentLoaded_ = false;
  bool nodeShowing_ = false;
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
