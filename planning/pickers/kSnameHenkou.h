// TkSnameHenkouF "施設食品名の変更": the facility's own name and reading of
// one food, edited and written into the food table and the food index.
#pragma once
#include <QDialog>
#include <string>

#include "core/data/FoodIdx.h"
#include "foundation/basic/Dialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Asks the new facility name and reading of Entry (form "kSnameHenkouF";
// answer text = name, reading = reading). On "はい" Entry takes them (cut to
// 40 and 20 bytes), its row of the food table is written (FoodNamesSave) and
// its index entry follows; true then.
bool SnameHenkouAsk(TFoodIdxRec& Entry);

class TkSnameHenkouF : public QDialog {
  Q_OBJECT
 public:
  explicit TkSnameHenkouF(QWidget* parent = nullptr);
  ~TkSnameHenkouF() override;

  static Dialogs::Answer Present(const Dialogs::Request& r);
  void Setup(const TFoodIdxRec& Entry);
  void OkBtnClick();  // "はい": an empty name is refused

  QLabel* SnameLb;
  QLabel* YomiLb;
  QLineEdit* SnameEd;
  QLineEdit* YomiEd;
  QPushButton* OkBtn;
  QPushButton* AbortBtn;
};

// The dialog's form entry "kSnameHenkouF" (args: the food), presented by TkSnameHenkouF::Present.
inline Dialogs::FormEntry<TFoodIdxRec> kSnameHenkouForm{"kSnameHenkouF"};
