// The rounded confirm box with the choice of the diet types an operation acts
// on ("一般食のみ" or "全食種"). Every call asks through the dialog service (form
// name "PMesSelect1F").
#pragma once
#include "foundation/basic/Dialogs.h"

#include <QDialog>
#include <string>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// With ShowScope: 1 (OK with "一般食のみ"), 6 (OK with "全食種") or 7; without it
// 6 (OK) or 7. Only the OK button confirms: Esc, closing the window and any
// other way out answer 7.
int ShowMesSelect1(const std::string& Msg, const std::string& Text1, const std::string& Text2, bool ShowScope,
                   int CursorBtn);
// Always with the scope choice; item 0 is captioned Item0Text. Item 1 keeps
// "全食種": Item1Text is not applied (no caller needs another caption there).
int ShowMesSelect1Shoku(const std::string& Msg, const std::string& Item0Text, const std::string& Item1Text,
                        int CursorBtn);

struct MesSelect1Args {
  std::string msg;         // CP932
  bool showScope = true;
  std::string item0Text;   // replaces "一般食のみ" when not empty
  std::string item1Text;   // replaces "全食種" when not empty
  std::string okCaption;   // replaces "はい" when not empty
  std::string noCaption;   // replaces "中止" when not empty
  bool bigMessageFont = false;  // 11 points for a message of more than 4 lines
  int cursorBtn = 0;       // 0 No button, 1 OK button, others none
};

class TPMesSelect1F : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kWidth = 495;
  static constexpr int kHeight = 170;
  static constexpr int kShortHeight = 146;

  explicit TPMesSelect1F(QWidget* parent = nullptr);

  void Prepare(const MesSelect1Args& a);
  // Shows the prepared form modally: code 6 (OK) or 7, index the scope item.
  Dialogs::Answer Run();
  static Dialogs::Answer Present(const Dialogs::Request& r);

  QLabel* Label1;
  QPushButton* OkBtn;
  QPushButton* NoBtn;
  QGroupBox* RadioGroup1;
  QRadioButton* RadioItem0;
  QRadioButton* RadioItem1;

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void relayout();
  int cursorBtn_ = 0;
  QButtonGroup* group_;
};
