// TkBunruiF "料理分類設定": the dish-class picker. A module's class text
// ("献立種別": class names joined by commas) is edited by ticking leaves of
// the two-level class tree; the tree routines below also mark the class tree
// of the module search. One form, made at start-up and reused.
#pragma once
#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/basic/Dialogs.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The marks of the class tree, one per node by its position in the tree (in
// tree order), shared by the picker and the module search. They grow with
// the tree, so a long class list is marked whole.
// The mark of node Node (none beyond the marks).
bool BunruiMarked(int Node);
// The mark of node Node turned over, the marks first grown to the Count
// nodes of the tree; the node's new mark.
bool BunruiMarkToggle(int Node, int Count);
// The mark of node Node taken off (nothing beyond the marks).
void BunruiUnmark(int Node);
// Every mark taken off, as many marks kept.
void BunruiMarksClear();

// Every node of the tree in tree order (a node's mark has its position here).
std::vector<QTreeWidgetItem*> BunruiNodes(QTreeWidget* Tree);
// Expand / collapse the whole tree.
void BunruiTreeOpen(QTreeWidget* Tree);
void BunruiTreeClose(QTreeWidget* Tree);
// The marked node texts in tree order, each followed by "," (CP932).
std::string BunruiMarkText(QTreeWidget* Tree);
// Marks every leaf whose text is one of the comma-separated names of Text
// (a text without an ASCII comma is split at the full-width "，"), then
// redraws the marks. Groups are never marked, so a name that is both a group
// and a leaf ("行事食") marks its leaf once. Unknown and empty names mark nothing.
void BunruiTextMark(QTreeWidget* Tree, const std::string& Text);
// The images of the first Count nodes: groups the group image (the open one
// when selected), marked leaves the tick (their group expanded), other leaves none.
void BunruiMarkDraw(QTreeWidget* Tree, int Count);
// Fills the tree with the groups and their leaves (CP932); all marks cleared.
void BunruiTreeFill(QTreeWidget* Tree, const std::vector<std::pair<std::string, std::vector<std::string>>>& Groups);
// The tree of the basic information's "料理分類ﾘｽﾄ" lines (CP932): a line
// that starts with "*" or "＊" is a group without its mark, the lines after
// it its leaves (lines before any group stand at the top); empty lines are
// passed over.
void BunruiTreeFromLines(QTreeWidget* Tree, const std::vector<std::string>& Lines);
// The nine-group design tree, until the basic information gives its own.
const std::vector<std::pair<std::string, std::vector<std::string>>>& BunruiDesignTree();

// The class text edited in the picker: the edited text on OK, else Text.
std::string ShowBunruiEdit(const std::string& Text);

class TkBunruiF : public QDialog {
  Q_OBJECT
 public:
  explicit TkBunruiF(QWidget* parent = nullptr);
  ~TkBunruiF() override;

  // Through the dialog service (form "kBunruiF"): the text in `value`,
  // the edited text back on Ok.
  static Dialogs::Answer Present(const Dialogs::Request& r);

  // The presets of KonCmpbox (CP932), replacing the design's.
  void SetPresets(const std::vector<std::string>& presets);
  // The push of the basic information: its presets and its class tree, each
  // when it has lines (else the form keeps what it has).
  void SysParaPush(const std::vector<std::string>& DishClasses, const std::vector<std::string>& ClassTree);

  // The tick of the current leaf turned over (a group takes none).
  void TvDblClick();
  // True when At (viewport coordinates) lies on Item's icon or name.
  bool NameHit(QTreeWidgetItem* Item, QPoint At) const;
  void KonCmpboxChange(int index);
  void TextClearBtnClick();
  void TreeOpenBtnClick();
  void TreeCloseBtnClick();

  QTreeWidget* Tv;
  QLineEdit* Edit1;
  QComboBox* KonCmpbox;
  QPushButton* TextClearBtn;
  QPushButton* TreeOpenBtn;
  QPushButton* TreeCloseBtn;
  QPushButton* ScCopyBtn;
  QPushButton* HelpBtn;
  QPushButton* RetAboutBtn;
  QPushButton* RetOkBtn;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
};

// The picker's form entry "kBunruiF" (value: the class text), presented by TkBunruiF::Present.
inline Dialogs::FormEntry<std::monostate> kBunruiForm{"kBunruiF"};
