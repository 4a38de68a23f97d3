/*
 * Shows a KonTree in a Qt tree view and carries the user's actions back to it. The model's indexes
 * hold node addresses, and the model is reset around each change the tree reports; the view then
 * sets expansion and selection again from the nodes. Rows are painted by the core's TreeNodeDraw
 * on a canvas laid over QPainter, so the mouse handling here has to follow the same layout. A drop
 * becomes a target node and an attach mode for TreeDragDrop. The tree must outlive the model,
 * which clears its callbacks on destruction.
 */
#include "forms/KonTreeView.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "core/menus/KonTree.h"
#include "core/menus/PTreeVKyu.h"
#include "foundation/text/QtSjis.h"

namespace {

// Marks a drag as coming from such a tree; the nodes themselves do not travel in it.
constexpr const char* kNodeMime = "application/x-kontree-node";

// The core's colours are 0xBBGGRR: 0x0000FF is pure red.
QColor colorOf(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

// A plain state image: a box for groups (open or shut), a dot for foods, red
// where the display mark is set.
QPixmap plainImage(int index) {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const bool marked = index == 5 || index == 7 || index == 8;
  const QColor c = marked ? QColor(0xD0, 0x20, 0x20) : index == 2 ? QColor(0x20, 0x90, 0x40) : QColor(0xE0, 0x90, 0x20);
  g.setPen(c.darker());
  g.setBrush(c);
  // Indices 2 and 5 are the dots, 1 and 8 the wider, lower box; the rest, 0 included, get the
  // narrower, taller one.
  if (index == 2 || index == 5)
    g.drawEllipse(QRectF(3.5, 3.5, 9, 9));
  else if (index == 1 || index == 8)
    g.drawRect(QRectF(1.5, 4.5, 13, 9));
  else
    g.drawRect(QRectF(2.5, 3.5, 11, 10));
  return p;
}

class PainterCanvas : public TKonTreeCanvas {
 public:
  PainterCanvas(QPainter& p, const std::vector<QPixmap>& images) : p_(p), images_(images) {}
  void FillRect(const TKonRect& r, std::uint32_t color) override {
    // Right and Bottom lie just outside the area, while QRect's corner points are inside it: Left
    // 0 and Right 16 fill pixels 0 to 15.
    p_.fillRect(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)), colorOf(color));
  }
  void Line(int x1, int y1, int x2, int y2, std::uint32_t color) override {
    p_.setPen(colorOf(color));
    p_.drawLine(x1, y1, x2, y2);
  }
  void Circle(int cx, int cy, int radius, std::uint32_t color) override {
    p_.setPen(colorOf(color));
    p_.setBrush(Qt::white);
    p_.drawEllipse(QPoint(cx, cy), radius, radius);
    // The brush is reset so that the white does not stay on the shared painter.
    p_.setBrush(Qt::NoBrush);
  }
  void StateImage(int x, int cy, int index) override {
    // A screen may set its own, shorter image list; an index outside it draws nothing.
    if (index < 0 || index >= static_cast<int>(images_.size())) return;
    const QPixmap& px = images_[static_cast<std::size_t>(index)];
    p_.drawPixmap(x, cy - px.height() / 2, px);
  }
  int StateImageWidth() const override { return images_.empty() ? 16 : images_.front().width(); }
  int TextWidth(const std::string& text) const override {
    return p_.fontMetrics().horizontalAdvance(sj::toQ(text));
  }
  void Text(int x, int cy, const std::string& text, std::uint32_t color) override {
    p_.setPen(colorOf(color));
    const QFontMetrics fm = p_.fontMetrics();
    // Turns the vertical centre into a baseline: with ascent 12 and descent 4 the baseline is cy +
    // 4, and the text spans cy - 8 to cy + 8.
    p_.drawText(x, cy + (fm.ascent() - fm.descent()) / 2, sj::toQ(text));
  }

 private:
  QPainter& p_;
  const std::vector<QPixmap>& images_;
};

}  // namespace

// ---------------------------------------------------------------- the model

KonTreeModel::KonTreeModel(KonTree& tree, QObject* parent) : QAbstractItemModel(parent), tree_(tree) {
  // The two callbacks must come as a pair around a change, since Qt needs each beginResetModel
  // closed by an endResetModel.
  tree_.OnAboutToChange = [this] { beginResetModel(); };
  tree_.OnChanged = [this] { endResetModel(); };
}

KonTreeModel::~KonTreeModel() {
  // The callbacks capture this model, so the tree must not keep them once it is gone.
  tree_.OnAboutToChange = nullptr;
  tree_.OnChanged = nullptr;
}

KonTreeNode* KonTreeModel::NodeOf(const QModelIndex& index) const {
  return index.isValid() ? static_cast<KonTreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex KonTreeModel::IndexOf(const KonTreeNode* node) const {
  // Null or a node of another tree gives the invalid index, which Qt reads as the root; parent()
  // relies on this for a node without a parent.
  if (!node || node->Tree() != &tree_) return {};
  return createIndex(node->Row(), 0, const_cast<KonTreeNode*>(node));
}

QModelIndex KonTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  const KonTreeNode* p = NodeOf(parent);
  const int n = p ? p->ChildCount() : tree_.TopCount();
  if (row >= n) return {};
  // The index carries the raw node address, so nodes may only go away within a reset, which drops
  // the indexes Qt still holds.
  return createIndex(row, 0, p ? p->Child(row) : tree_.Top(row));
}

QModelIndex KonTreeModel::parent(const QModelIndex& child) const {
  const KonTreeNode* n = NodeOf(child);
  return n ? IndexOf(n->Parent()) : QModelIndex();
}

int KonTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  const KonTreeNode* p = NodeOf(parent);
  return p ? p->ChildCount() : tree_.TopCount();
}

int KonTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant KonTreeModel::data(const QModelIndex& index, int role) const {
  const KonTreeNode* n = NodeOf(index);
  if (!n) return {};
  if (role == Qt::DisplayRole) return sj::toQ(n->Caption);
  if (role == CutRole) return n->Cut;
  return {};
}

Qt::ItemFlags KonTreeModel::flags(const QModelIndex& index) const {
  // The empty area takes drops too, so a drop can arrive with no node under it.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

Qt::DropActions KonTreeModel::supportedDropActions() const { return Qt::CopyAction | Qt::MoveAction; }

QStringList KonTreeModel::mimeTypes() const { return {QString::fromLatin1(kNodeMime)}; }

QMimeData* KonTreeModel::mimeData(const QModelIndexList&) const {
  auto* m = new QMimeData;
  // The payload is empty because dropEvent reads the nodes from the source view's tree.
  m->setData(QString::fromLatin1(kNodeMime), QByteArray());
  return m;
}

// ---------------------------------------------------------------- the delegate

KonTreeDelegate::KonTreeDelegate(KonTreeView* view) : QStyledItemDelegate(view), view_(view) {}

void KonTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const KonTreeNode* node = view_->Model()->NodeOf(index);
  if (!node) return;
  painter->save();
  painter->setFont(option.font);
  // The row from the view's left edge: the drawing indents by level itself.
  const QRect r(0, option.rect.top(), view_->viewport()->width(), option.rect.height());
  // QRect's right and bottom are inclusive, the core's exclusive: a 200 pixel wide viewport has
  // right() 199 and gives Right 200.
  TKonRect rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  TKonDrawState state;
  state.Selected = option.state & QStyle::State_Selected;
  state.RowSelect = view_->RowSelect();
  state.Indent = view_->NodeIndent;
  const QColor hl = option.palette.color(QPalette::Highlight);
  // Packs the highlight colour the way colorOf unpacks it: red 0, green 120, blue 215 become
  // 0xD77800.
  state.LineColor = static_cast<std::uint32_t>(hl.red()) | static_cast<std::uint32_t>(hl.green()) << 8 |
                    static_cast<std::uint32_t>(hl.blue()) << 16;
  PainterCanvas canvas(*painter, view_->StateImages);
  bool defaultDraw = true;
  TreeNodeDraw(view_->Tree(), *node, rect, state, canvas, defaultDraw);
  painter->restore();
  // Qt's standard painting runs only if defaultDraw is still set, and after restore() so that it
  // starts from the painter's original state.
  if (defaultDraw) QStyledItemDelegate::paint(painter, option, index);
}

QSize KonTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize s = QStyledItemDelegate::sizeHint(option, index);
  // At least 18 pixels, so that the 16 pixel plain images fit.
  s.setHeight(std::max(s.height(), 18));
  return s;
}

// ---------------------------------------------------------------- the view

void KonTreeView::SetRowSelect(bool on) {
  if (on == rowSelect_) return;
  rowSelect_ = on;
  viewport()->update();
}

KonTreeView::KonTreeView(KonTree& tree, QWidget* parent) : QTreeView(parent), model_(new KonTreeModel(tree, this)) {
  for (int i = 0; i <= 8; ++i) StateImages.push_back(plainImage(i));
  setModel(model_);
  setItemDelegate(new KonTreeDelegate(this));
  setHeaderHidden(true);
  // Qt must not indent: the delegate's drawing does it from the node's level and NodeIndent.
  setIndentation(0);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::CopyAction);
  // Connected after setModel, so Qt's own reset handling, which forgets expansion and selection,
  // has already run when restore() sets them again.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { restore(); });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& cur) {
    // While restore() runs, its own changes must not be written back to the tree as if the user
    // had made them.
    if (!syncing_) Tree().Select(model_->NodeOf(cur));
  });
  connect(this, &QTreeView::expanded, this, [this](const QModelIndex& i) {
    if (KonTreeNode* n = model_->NodeOf(i); n && !syncing_) n->Expanded = true;
  });
  connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& i) {
    if (KonTreeNode* n = model_->NodeOf(i); n && !syncing_) n->Expanded = false;
  });
  Tree().OnFocus = [this] { setFocus(); };
  // The tree may already hold nodes, and no reset has announced them.
  restore();
}

void KonTreeView::Sync() { Tree().Refresh(); }

void KonTreeView::restore() {
  syncing_ = true;
  for (KonTreeNode* n : Tree().Nodes())
    if (n->HasChildren()) setExpanded(model_->IndexOf(n), n->Expanded);
  const QModelIndex sel = model_->IndexOf(Tree().Selected());
  if (sel.isValid())
    selectionModel()->setCurrentIndex(sel, QItemSelectionModel::ClearAndSelect);
  else
    selectionModel()->clear();
  syncing_ = false;
}

void KonTreeView::mousePressEvent(QMouseEvent* e) {
  // The circle before a group opens and shuts it.
  const QModelIndex i = indexAt(e->position().toPoint());
  if (KonTreeNode* n = model_->NodeOf(i); n && n->HasChildren()) {
    // The circle's centre: at level 1 with indent 19 it is 19 + 19 - 9 = 29, so a press at x 23 to
    // 35 toggles the group. Returning early keeps the selection as it is and starts no drag.
    const int cx = n->Level() * NodeIndent + NodeIndent - NodeIndent / 2;
    if (std::abs(e->position().toPoint().x() - cx) <= 6) {
      setExpanded(i, !isExpanded(i));
      return;
    }
  }
  QTreeView::mousePressEvent(e);
}

void KonTreeView::dragEnterEvent(QDragEnterEvent* e) {
  // source() is null for a drag from another application, so that is refused.
  if (qobject_cast<KonTreeView*>(e->source()) && e->mimeData()->hasFormat(QString::fromLatin1(kNodeMime)))
    e->acceptProposedAction();
  else
    e->ignore();
}

void KonTreeView::dragMoveEvent(QDragMoveEvent* e) {
  if (qobject_cast<KonTreeView*>(e->source()))
    e->acceptProposedAction();
  else
    e->ignore();
}

void KonTreeView::dropEvent(QDropEvent* e) {
  auto* source = qobject_cast<KonTreeView*>(e->source());
  if (!source) {
    e->ignore();
    return;
  }
  DropAt(source, e->position().toPoint(), e->modifiers());
  // Copy is reported whatever was proposed: after a move, Qt's startDrag would ask the source
  // model to remove the dragged rows, but changing the trees is TreeDragDrop's work.
  e->setDropAction(Qt::CopyAction);
  e->accept();
}

void KonTreeView::DropAt(KonTreeView* source, const QPoint& pos, Qt::KeyboardModifiers mods) {
  if (!source) return;
  int attach = kaInsert;
  KonTreeNode* at = model_->NodeOf(indexAt(pos));
  KonTreeNode* anchor = TreeDropTarget(Tree(), at, attach, 0);
  bool copyCut = false;
  // Cut marks count only between two different trees; one marked node anywhere in the source is
  // enough to set copyCut.
  if (&source->Tree() != &Tree() && (!CutNeedsShift || (mods & Qt::ShiftModifier)))
    for (const KonTreeNode* n : source->Tree().Nodes()) copyCut = copyCut || n->Cut;
  TreeDragDrop(Tree(), source->Tree(), anchor, attach, copyCut);
  if (OnDropped) OnDropped();
}

int KonTreeView::HitZone(const QPoint& pos) const {
  const QModelIndex i = indexAt(pos);
  const KonTreeNode* n = model_->NodeOf(i);
  if (!n) {
    // Below the last shown node, or an empty tree.
    QModelIndex last = model_->index(model_->rowCount() - 1, 0);
    // Walks down to the lowest visible row: the last top node, then the last child for as long as
    // the node is expanded.
    while (last.isValid() && isExpanded(last) && model_->rowCount(last) > 0)
      last = model_->index(model_->rowCount(last) - 1, 0, last);
    // In an empty tree bottom is -1, so y 0 already counts as below the last node.
    const int bottom = last.isValid() ? visualRect(last).bottom() : -1;
    return pos.y() > bottom ? 2 : 0;
  }
  // The drawing's own layout: the circle in the indent, then the picture and the name.
  const int imageX = n->Level() * NodeIndent + NodeIndent + 5;
  if (pos.x() < imageX) return 4;
  const int imageW = StateImages.empty() ? 16 : StateImages.front().width();
  const std::string& name = n->HasData ? n->Data.Line.Name.str() : n->Caption;
  // With a 16 pixel picture and a 60 pixel name this is 84; at level 1 with indent 19 imageX is
  // 43, so zone 1 covers x 43 to 126.
  const int label = imageW + 2 + fontMetrics().horizontalAdvance(sj::toQ(name)) + 6;
  if (pos.x() < imageX + label) return 1;
  const int fromRight = viewport()->width() - pos.x();
  // Both bounds are exclusive: in a 400 pixel wide viewport the band is x 301 to 369. A long name
  // reaching into it wins, as zone 1 is tested first.
  if (fromRight > 30 && fromRight < 100 && pos.y() > 2) return 3;
  return 0;
}
