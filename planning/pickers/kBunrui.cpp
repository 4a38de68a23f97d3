/*
 * Keeps a set of ticks over a two-level class tree and turns it into comma-joined text and back.
 * The ticks live in one vector, BunruiMarks, indexed by a node's position in tree order, so they
 * hold only for the tree they were last made for. Filling a tree clears them, BunruiTextMark makes
 * them anew from a text, and BunruiMarkDraw shows them as icons. The dialog holds its text in
 * Edit1: a tick rewrites the text from the marks, while a preset or a new opening rewrites the
 * marks from the text.
 */
#include "planning/pickers/kBunrui.h"

#include <QMouseEvent>

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/data/SysPara.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/icons/ClassIcons.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/ResidentForms.h"
#include "platform/Text.h"

// The iterator gives a group, then its leaves, then the next group, whether expanded or not. In
// the design tree "和洋中" is 0, its leaves are 1 to 4, "調理法" is 5 and "揚げ物" is 6.
std::vector<QTreeWidgetItem*> BunruiNodes(QTreeWidget* Tree) {
  std::vector<QTreeWidgetItem*> out;
  if (!Tree) return out;
  for (QTreeWidgetItemIterator it(Tree); *it; ++it) out.push_back(*it);
  return out;
}

namespace {

// Bytes rather than bool, since BunruiMarkToggle takes a reference to one element, which
// vector<bool> cannot give as a plain reference.
std::vector<std::uint8_t> BunruiMarks;

std::vector<QTreeWidgetItem*> nodesOf(QTreeWidget* Tree) { return BunruiNodes(Tree); }

// The selected state gets the open group image, so the picture changes with the selection without
// any handler.
QIcon groupIcon() {
  QIcon icon;
  for (QIcon::Mode m : {QIcon::Normal, QIcon::Active})
    icon.addPixmap(ClassImage(ciGroup).pixmap(16, 16), m);
  icon.addPixmap(ClassImage(ciGroupOpen).pixmap(16, 16), QIcon::Selected);
  return icon;
}

}  // namespace

bool BunruiMarked(int Node) {
  return Node >= 0 && static_cast<std::size_t>(Node) < BunruiMarks.size() && BunruiMarks[static_cast<std::size_t>(Node)];
}

// Node must lie within 0 to Count - 1: it is used as an index without a check, unlike in
// BunruiMarked and BunruiUnmark. Growing adds zeros and keeps the marks already there.
bool BunruiMarkToggle(int Node, int Count) {
  if (BunruiMarks.size() < static_cast<std::size_t>(Count)) BunruiMarks.resize(static_cast<std::size_t>(Count), 0);
  std::uint8_t& mark = BunruiMarks[static_cast<std::size_t>(Node)];
  mark = mark ? 0 : 1;
  return mark != 0;
}

void BunruiUnmark(int Node) {
  if (Node >= 0 && static_cast<std::size_t>(Node) < BunruiMarks.size()) BunruiMarks[static_cast<std::size_t>(Node)] = 0;
}

void BunruiMarksClear() { BunruiMarks.assign(BunruiMarks.size(), 0); }

void BunruiTreeOpen(QTreeWidget* Tree) {
  if (!Tree) return;
  Tree->setUpdatesEnabled(false);
  Tree->expandAll();
  Tree->setUpdatesEnabled(true);
}

void BunruiTreeClose(QTreeWidget* Tree) {
  if (!Tree) return;
  Tree->setUpdatesEnabled(false);
  Tree->collapseAll();
  Tree->setUpdatesEnabled(true);
}

// With marks on 1 and 6 of the design tree the result is "和食,揚げ物,". The comma at the end does no
// harm on the way back, as BunruiTextMark passes over empty parts.
std::string BunruiMarkText(QTreeWidget* Tree) {
  std::string out;
  const auto nodes = nodesOf(Tree);
  for (std::size_t i = 0; i < nodes.size() && i < BunruiMarks.size(); ++i)
    if (BunruiMarks[i]) out += sj::fromQ(nodes[i]->text(0)) + ",";
  return out;
}

// The old marks are dropped first, so the text alone decides. "肉，野菜" gives the two names "肉" and
// "野菜"; once an ASCII comma occurs anywhere, a full-width one counts as part of a name. A name
// borne by several leaves marks each of them.
void BunruiTextMark(QTreeWidget* Tree, const std::string& Text) {
  const auto nodes = nodesOf(Tree);
  BunruiMarks.assign(nodes.size(), 0);
  // Only the full-width comma is turned: narrowing the whole text would make
  // "サラダ" into "ｻﾗﾀﾞ", which no node is called.
  const std::string text = Text.find(',') == std::string::npos ? ReplaceAll(Text, "，", ",") : Text;
  for (std::string_view part : txt::split(text, ',')) {
    if (part.empty()) continue;
    const QString name = sj::toQ(part);
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i]->parent() && nodes[i]->text(0) == name) BunruiMarks[i] = 1;
  }
  BunruiMarkDraw(Tree, static_cast<int>(nodes.size()));
}

void BunruiMarkDraw(QTreeWidget* Tree, int Count) {
  const auto nodes = nodesOf(Tree);
  const QIcon group = groupIcon();
  const QIcon tick = ClassImage(ciTicked);
  for (int i = 0; i < Count && i < static_cast<int>(nodes.size()); ++i) {
    QTreeWidgetItem* n = nodes[static_cast<std::size_t>(i)];
    if (!n->parent()) {
      n->setIcon(0, group);
    } else if (static_cast<std::size_t>(i) < BunruiMarks.size() && BunruiMarks[static_cast<std::size_t>(i)]) {
      n->setIcon(0, tick);
      // Groups are opened here but never closed, so drawing again after a collapse opens those
      // with ticked leaves.
      n->parent()->setExpanded(true);
    } else {
      n->setIcon(0, QIcon());
    }
  }
}

void BunruiTreeFill(QTreeWidget* Tree, const std::vector<std::pair<std::string, std::vector<std::string>>>& Groups) {
  if (!Tree) return;
  Tree->clear();
  for (const auto& [group, leaves] : Groups) {
    auto* g = new QTreeWidgetItem(Tree, QStringList(sj::toQ(group)));
    for (const std::string& leaf : leaves) new QTreeWidgetItem(g, QStringList(sj::toQ(leaf)));
  }
  // Clearing the tree made the old positions meaningless, so the marks start again at the new node
  // count; the design tree has 9 groups and 40 leaves, hence 49 marks.
  BunruiMarks.assign(static_cast<std::size_t>(nodesOf(Tree).size()), 0);
  BunruiMarkDraw(Tree, static_cast<int>(BunruiMarks.size()));
}

void BunruiTreeFromLines(QTreeWidget* Tree, const std::vector<std::string>& Lines) {
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  for (const std::string& raw : Lines) {
    const std::string line(txt::trimSpace(raw));
    if (line.empty()) continue;
    if (line.rfind("*", 0) == 0 || line.rfind("＊", 0) == 0) {
      // The group sign is one byte as "*" and two as "＊" in CP932, so that many bytes are cut
      // before trimming again: "* 和食" becomes "和食".
      groups.emplace_back(std::string(txt::trimSpace(line.substr(line[0] == '*' ? 1 : 2))), std::vector<std::string>{});
    } else if (groups.empty()) {
      groups.emplace_back(line, std::vector<std::string>{});  // a leaf before any group stands at the top
    } else {
      groups.back().second.push_back(line);
    }
  }
  BunruiTreeFill(Tree, groups);
}

// Built at the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<std::pair<std::string, std::vector<std::string>>>& BunruiDesignTree() {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> tree = {
      {"和洋中", {"和食", "洋食", "中華", "その他"}},
      {"調理法", {"揚げ物", "煮物", "焼き物", "和え物", "炒め物", "蒸し物", "サラダ"}},
      {"肉，野菜", {"肉", "魚", "野菜", "乳製", "大豆製品"}},
      {"主菜，副菜", {"主菜", "副菜", "汁物", "ﾃﾞｻﾞ-ﾄ"}},
      {"皿種別", {"大皿", "中皿", "小皿"}},
      {"主食", {"ご飯類", "麺類", "パン食", "変わりご飯"}},
      {"行事食", {"行事食", "特別食"}},
      {"対象者", {"老年", "若年", "幼年", "男性", "女性", "術後"}},
      {"病態", {"高血圧", "糖尿病", "胃潰瘍", "腎臓病", "術後食"}},
  };
  return tree;
}

std::string ShowBunruiEdit(const std::string& Text) {
  Dialogs::Request r;
  r.caption = "料理分類設定";
  r.value = Text;
  const Dialogs::Answer a = kBunruiForm.ask(r);
  // An Ok with an empty text returns the empty text, which is how a class text gets cleared; any
  // other answer gives the caller's text back unchanged.
  return a.code == Dialogs::Ok ? a.text : Text;
}

TkBunruiF::TkBunruiF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("kBunruiF"));
  setWindowTitle(sj::toQ("料理分類設定"));
  // These flags leave the title bar without a close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Tv = new QTreeWidget(this);
  Tv->setObjectName(QStringLiteral("Tv"));
  Tv->setHeaderHidden(true);
  Tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A double click is the gesture for ticking, so it must not fold the tree as well.
  Tv->setExpandsOnDoubleClick(false);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  KonCmpbox = new QComboBox(this);
  KonCmpbox->setObjectName(QStringLiteral("KonCmpbox"));
  KonCmpbox->setToolTip(sj::toQ("参照文字列"));
  TextClearBtn = NamedButton(this, "TextClearBtn", "Clear", "All Clear");
  TreeOpenBtn = NamedButton(this, "TreeOpenBtn", "Open", nullptr);
  TreeCloseBtn = NamedButton(this, "TreeCloseBtn", "Close", nullptr);
  ScCopyBtn = NamedButton(this, "ScCopyBtn", "画面ｺﾋﾟ-", nullptr);
  HelpBtn = NamedButton(this, "HelpBtn", "Help", nullptr);
  RetAboutBtn = NamedButton(this, "RetAboutBtn", "中止", "作業中止");
  RetOkBtn = NamedButton(this, "RetOkBtn", "OK", "ﾃｷｽﾄ採用");

  auto* top = new QHBoxLayout;
  for (QPushButton* b : {TextClearBtn, TreeOpenBtn, TreeCloseBtn, ScCopyBtn, HelpBtn}) top->addWidget(b);
  top->addStretch();
  top->addWidget(RetAboutBtn);
  top->addWidget(RetOkBtn);
  auto* edits = new QHBoxLayout;
  edits->addWidget(new QLabel(sj::toQ("参照"), this));
  edits->addWidget(Edit1, 1);
  auto* box = new QVBoxLayout(this);
  box->addLayout(top);
  box->addLayout(edits);
  box->addWidget(KonCmpbox);
  box->addWidget(Tv, 1);
  resize(360, 520);

  BunruiTreeFill(Tv, BunruiDesignTree());
  SetPresets({"肉,主菜,大皿", "肉,副菜,中皿", "魚,主菜,大皿", "魚,副菜,中皿", "野菜,主菜,大皿", "野菜,副菜,中皿",
              "野菜,副菜,小皿"});

  // A single click only selects a leaf; a double click on its name or icon
  // ticks it (a double click on the empty part of its row does nothing).
  Tv->viewport()->installEventFilter(this);
  connect(Tv, &QTreeWidget::itemDoubleClicked, this, [this] { TvDblClick(); });  // the view's own, e.g. by keys
  connect(KonCmpbox, qOverload<int>(&QComboBox::activated), this, &TkBunruiF::KonCmpboxChange);
  connect(TextClearBtn, &QPushButton::clicked, this, &TkBunruiF::TextClearBtnClick);
  connect(TreeOpenBtn, &QPushButton::clicked, this, &TkBunruiF::TreeOpenBtnClick);
  connect(TreeCloseBtn, &QPushButton::clicked, this, &TkBunruiF::TreeCloseBtnClick);
  connect(ScCopyBtn, &QPushButton::clicked, this, [this] { PrnFormPrint(this); });
  connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpKey("献立分類"); });
  connect(RetAboutBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(RetOkBtn, &QPushButton::clicked, this, &QDialog::accept);

  // Present finds the form through this pointer.
  residentForms().kBunruiF = this;
}

TkBunruiF::~TkBunruiF() {
  // Compared first, so that destroying this form does not unregister another one that has taken
  // its place.
  if (residentForms().kBunruiF == this) {
    residentForms().kBunruiF = nullptr;
  }
}

// With no form registered the answer is Cancel. The text must be in Edit1 before exec, because
// showEvent makes the ticks from it.
Dialogs::Answer TkBunruiF::Present(const Dialogs::Request& r) {
  Dialogs::Answer a;
  a.code = Dialogs::Cancel;
  if (!residentForms().kBunruiF) return a;
  residentForms().kBunruiF->Edit1->setText(sj::toQ(r.value));
  if (residentForms().kBunruiF->exec() == QDialog::Accepted) {
    a.code = Dialogs::Ok;
    a.text = sj::fromQ(residentForms().kBunruiF->Edit1->text());
  }
  return a;
}

void TkBunruiF::SetPresets(const std::vector<std::string>& presets) {
  KonCmpbox->clear();
  for (const std::string& p : presets) KonCmpbox->addItem(sj::toQ(p));
  // Adding items to an empty combo box makes the first one current; -1 shows none as chosen.
  // KonCmpboxChange is tied to activated, which only the user's choice raises, so this leaves
  // Edit1 alone.
  KonCmpbox->setCurrentIndex(-1);
}

void TkBunruiF::SysParaPush(const std::vector<std::string>& DishClasses, const std::vector<std::string>& ClassTree) {
  if (!DishClasses.empty()) SetPresets(DishClasses);
  if (!ClassTree.empty()) BunruiTreeFromLines(Tv, ClassTree);
}

void TkBunruiF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The marks are shared with other users of these routines and may have changed since the last
  // opening, so they are made again at each show.
  BunruiTextMark(Tv, sj::fromQ(Edit1->text()));
}

bool TkBunruiF::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Tv->viewport() && e->type() == QEvent::MouseButtonDblClick) {
    const auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() == Qt::LeftButton) {
      QTreeWidgetItem* item = Tv->itemAt(m->position().toPoint());
      if (item && NameHit(item, m->position().toPoint())) {
        Tv->setCurrentItem(item);
        TvDblClick();
      }
    }
    // The double click ends here even when it missed the name. Passed on, it would make the view
    // emit itemDoubleClicked, and a second TvDblClick would take the tick off again.
    return true;  // no expanding, no editing
  }
  return QDialog::eventFilter(watched, e);
}

// The hit area ends where the drawn name ends. For a row starting at x = 20 with no icon and a
// name 40 pixels wide, x must be below 20 + 0 + 48 = 68; a ticked leaf has its icon width and 4
// pixels more.
bool TkBunruiF::NameHit(QTreeWidgetItem* Item, QPoint At) const {
  const QRect row = Tv->visualItemRect(Item);
  const int icon = Item->icon(0).isNull() ? 0 : Tv->iconSize().width() + 4;
  const int name = Tv->fontMetrics().horizontalAdvance(Item->text(0)) + 8;
  return row.contains(At) && At.x() < row.left() + icon + name;
}

void TkBunruiF::TvDblClick() {
  QTreeWidgetItem* item = Tv->currentItem();
  if (!item || !item->parent()) return;  // groups are not ticked
  const auto nodes = nodesOf(Tv);
  const auto it = std::find(nodes.begin(), nodes.end(), item);
  const std::size_t i = static_cast<std::size_t>(it - nodes.begin());
  if (BunruiMarks.size() < nodes.size()) BunruiMarks.resize(nodes.size(), 0);
  BunruiMarks[i] = BunruiMarks[i] ? 0 : 1;
  // The text is written anew from the marks, so the names stand in tree order whatever order they
  // had. Marking from that text then redraws the icons.
  Edit1->setText(sj::toQ(BunruiMarkText(Tv)));
  BunruiTextMark(Tv, sj::fromQ(Edit1->text()));
}

void TkBunruiF::KonCmpboxChange(int index) {
  if (index < 0) return;
  // A preset replaces the text; it is not added to it.
  Edit1->setText(KonCmpbox->itemText(index));
  BunruiTextMark(Tv, sj::fromQ(Edit1->text()));
}

void TkBunruiF::TextClearBtnClick() {
  Edit1->clear();
  BunruiMarks.assign(BunruiMarks.size(), 0);
  BunruiMarkDraw(Tv, static_cast<int>(BunruiMarks.size()));
}

void TkBunruiF::TreeOpenBtnClick() {
  BunruiTreeOpen(Tv);
  // The marks are taken from Edit1 again, so names typed by hand get their ticks here too.
  BunruiTextMark(Tv, sj::fromQ(Edit1->text()));
}

// No redraw here: BunruiMarkDraw would open the groups of ticked leaves again.
void TkBunruiF::TreeCloseBtnClick() { BunruiTreeClose(Tv); }
