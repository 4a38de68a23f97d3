// TShowModal2F: the coloured confirmation box with OK and an optional "NO"
// button; ShowModal2Call shows it through the dialog service (a Form request
// named "ShowModal2F"), so a test can answer it.
#pragma once
#include <QDialog>
#include <string>

#include "foundation/controls/PColor.h"
#include "foundation/basic/Dialogs.h"

class QLabel;
class QPushButton;
class QWidget;

class TShowModal2F : public QDialog {
  Q_OBJECT
 public:
  explicit TShowModal2F(QWidget* parent = nullptr);

  QWidget* ClientPanel;
  QLabel* Label1;
  QWidget* BottomPanel;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;

  // Sets the look for one question (colour by kind, "NO" shown or not, the text).
  void Prepare(const std::string& msg, int kind, bool showNo);
  TColor FormColor() const { return color_; }

 private:
  TColor color_ = 0;
};

// The form colour of a kind: 1 0xFFE1E1, 2 0xFFFFF7, 3 and 4 0xFFDFFF, 5
// 0xBDBDFF, any other cream 0xF0FBFF.
TColor ShowModal2Color(int kind);

// Shows Msg in Form (the start-up box when null; a box of its own when there
// is none) coloured by Kind, "NO" visible when ShowNo or Kind 5. 1 for OK, 2
// for "NO" (and for closing the box).
int ShowModal2Call(TShowModal2F* Form, const std::string& Msg, int Kind, bool ShowNo);

// What the box is asked with: the box to show (null: the start-up one), the
// colour kind and whether "NO" shows.
struct TShowModal2Args {
  TShowModal2F* form = nullptr;
  int kind = 0;
  bool showNo = false;
};
// The box's form entry "ShowModal2F" and the presenters that show the real
// box: in the box of the arguments, else in Resident (the box start-up made,
// which the wiring hands in), else in a box of their own for the question.
inline Dialogs::FormEntry<TShowModal2Args> ShowModal2Form{"ShowModal2F"};
Dialogs::Answer ShowModal2PresentIn(const Dialogs::Request& r, TShowModal2F* Resident);
// ShowModal2PresentIn with no resident box.
Dialogs::Answer ShowModal2Present(const Dialogs::Request& r);
