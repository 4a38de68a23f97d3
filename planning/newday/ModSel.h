// TModSelFm (unit ModSel): one dish slot of the dish-slot wizard. A slot name,
// the modules picked into it lately ("name,link", most recent first), the
// module search preset with the slot's dish class, and the amount panel
// (photo box, clear, grams, the kitchen calculator). The wizard binds the
// slot's events; the frame's Tag holds the slot index.
#pragma once
#include <QFrame>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TKbox;

// The dish class the search of each slot starts from.
inline constexpr const char* ModSelClassKeys[6] = {"ご飯類,", "大皿,", "中皿,", "小皿,", "味噌汁,", "ﾃﾞｻﾞ-ﾄ,"};

class TModSelFm : public QFrame {
  Q_OBJECT
 public:
  explicit TModSelFm(QWidget* parent = nullptr);

  void Frame_Init(int Index);
  // The amount panel and the clear button shown (On) or hidden, with the slot's colour.
  void InpOk(bool On);
  // The panel hidden, the combo unselected, the grams and the photo box cleared.
  void ClearInp();
  void ClearBtnClick();
  // A chosen item whose link (after its last comma) is above 0 goes to the
  // top, is shown, and the amount panel comes up; false otherwise.
  bool KonNameCBoxSelect(int Item);
  // The module search of the slot's class; a picked module goes to the top of
  // the combo, shown, with the amount panel. True with its link.
  bool SeKonCall(int Index, int& Link);
  // The link after the last comma of the combo's text; 0 without one.
  int ComboLink() const;
  // The combo's items, most recent first.
  std::vector<std::string> Items() const;
  void AddItems(const std::vector<std::string>& Rows);

  int Tag = 0;
  QLabel* Label1;
  QComboBox* KonNameCBox;
  QPushButton* SeKonCall_Btn;
  QFrame* RyouPn;
  QCheckBox* CheckBox1;
  QPushButton* ClearBtn;
  TKbox* Kbox1;
  QPushButton* HakariBtn;

  // Bound by the wizard: the search button, the clear button, a combo choice
  // and the amount button, each with the slot index.
  std::function<void(int Index)> OnSeKonCall;
  std::function<void(int Index)> OnClear;
  std::function<void(int Index)> OnComboSelect;
  std::function<void(int Index)> OnRyou;

 private:
  void setSlotColor(unsigned Color);
};
