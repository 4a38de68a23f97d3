// The rounded message box with up to three buttons, in three variants: plain,
// with a drop-down list, and with a do-not-show-again check box and a help memo.
// Every call asks through the dialog service (form name "PMesSelectF").
#pragma once
#include "foundation/basic/Dialogs.h"

#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The check box "このﾒｯｾ-ｼﾞを次回から表示しない。" sets userSettings().MesNoShowAgain
// (foundation/settings/PUsrToroku.h) to its state; the caller clears it before
// it shows the box and reads it afterwards.

// The help button shows the help topic of a keyword through screens::messageHelp.

// Plain box: returns 1 (OK button), 6 (Yes button) or 7 (No button, Esc).
int ShowMesSelect(const std::string& Msg, const std::string& OkCaption, const std::string& YesCaption,
                  bool ShowYes, int CursorBtn);
// Box with a drop-down list: Choice is the list's text when closed with OK, else empty.
void ShowMesSelectList(const std::string& Msg, const std::string& OkCaption, const std::vector<std::string>& Items,
                       std::string& Choice);
// Box with the optional check box, memo and help button; returns 1, 6 or 7.
// MemoLines may be null (no memo). FontSize is in points, FontColor 0xBBGGRR.
int ShowMesSelectMemo(const std::string& Msg, const std::string& OkCaption, const std::string& YesCaption,
                      const std::string& NoCaption, const std::string& HelpKey,
                      const std::vector<std::string>* MemoLines, int CursorBtn, int FontSize, int FontColor,
                      bool ShowNo, bool ShowCheck);

// The arguments of one call, handed to the presenter in Request::args.
struct MesSelectArgs {
  enum class Variant { Plain, List, Memo };
  Variant variant = Variant::Plain;
  std::string msg, okCaption, yesCaption, noCaption, helpKey;  // CP932
  bool showYes = true;
  bool showNo = true;
  bool showCheck = false;
  bool hasMemo = false;
  std::vector<std::string> memoLines, items;  // CP932
  int cursorBtn = 0;  // -1 help button, 0 OK, 3 No, others Yes
  int fontSize = 0;   // memo variant
  int fontColor = 0;  // memo variant
};

// A message's line count: the CR LF pairs in it plus one.
int MesLineCount(const std::string& msg);

class TPMesSelectF : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kWidth = 495;
  static constexpr int kHeight = 311;
  static constexpr int kCkPanelHeight = 33;
  static constexpr int kCmPanelHeight = 105;
  static constexpr int kShortMessageShrink = 30;

  explicit TPMesSelectF(QWidget* parent = nullptr);

  // Sets the form up for one call, as the entry routines do.
  void Prepare(const MesSelectArgs& a);
  // Shows the prepared form modally and answers as the entry routines expect.
  Dialogs::Answer Run();
  // The presenter installed for the form name "PMesSelectF".
  static Dialogs::Answer Present(const Dialogs::Request& r);

  QLabel* Icon;
  QLabel* Taitol;
  QPushButton* OkBtn;
  QPushButton* YesBtn;
  QPushButton* NoBtn;
  QWidget* CkPanel;
  QCheckBox* ShokiMesCk1;
  QWidget* CmPanel;
  QPlainTextEdit* Memo1;
  QPushButton* HelpBtn;
  QLabel* HelpLabel;
  QComboBox* ComBox;
  QWidget* ButtonBar;

 public slots:
  void reject() override;  // Esc and closing the window answer No (7)

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void relayout();
  void shrinkBy(int pixels);
  void HelpBtnClick();
  void ShokiMesCk1Click();
  void ComBoxSelect();

  int cursorBtn_ = 0;
  std::string helpKey_;
};

// Rounded window region of the message and confirm boxes (40 x 40 corners).
QRegion MesSelectRegion(const QSize& size);
// The red frame both boxes draw just inside that region; called from their paintEvent.
void PaintMesSelectFrame(QWidget* box);
