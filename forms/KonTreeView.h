// The view of a core menu tree: a model over KonTree, a tree view whose rows
// the core's TreeNodeDraw paints, and drops handed to TreeDragDrop as the
// node and attach mode they land on. The tree stays the one the core holds;
// the view only shows it and tells it the selection and the expanded state.
#pragma once
#include <QAbstractItemModel>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <functional>
#include <vector>

class KonTree;
class KonTreeNode;

class KonTreeModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  // The cut mark of a node (bool).
  static constexpr int CutRole = Qt::UserRole + 1;

  explicit KonTreeModel(KonTree& tree, QObject* parent = nullptr);
  ~KonTreeModel() override;
  KonTree& Tree() const { return tree_; }
  KonTreeNode* NodeOf(const QModelIndex& index) const;
  QModelIndex IndexOf(const KonTreeNode* node) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDropActions() const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;

 private:
  KonTree& tree_;
};

class KonTreeView;

// Paints a row through TreeNodeDraw.
class KonTreeDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit KonTreeDelegate(KonTreeView* view);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  KonTreeView* view_;
};

class KonTreeView : public QTreeView {
  Q_OBJECT
 public:
  explicit KonTreeView(KonTree& tree, QWidget* parent = nullptr);
  KonTree& Tree() const { return model_->Tree(); }
  KonTreeModel* Model() const { return model_; }
  // The screens' state image list (eight pictures, indices 0..8); a plain
  // drawn set until a screen sets its own.
  std::vector<QPixmap> StateImages;
  int NodeIndent = 19;
  // Whether the selection is filled across the whole row or from its caption on.
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool on);
  // Shows the tree again as it is now (nodes, expanded state, selection).
  void Sync();
  // A drop from the source view at a point of this view's viewport: the node
  // there and its drop target go to TreeDragDrop; cut-marked nodes of another
  // tree come as single nodes (with CutNeedsShift only while Shift is held).
  void DropAt(KonTreeView* source, const QPoint& pos, Qt::KeyboardModifiers mods = {});
  bool CutNeedsShift = false;
  // After every drop on this view.
  std::function<void()> OnDropped;
  // Where a point of the viewport lies: 1 a node's picture or name, 2 below
  // the last shown node, 3 the amount band (30 to 100 pixels left of the
  // right edge), 4 the indent or the open/close circle, 0 elsewhere.
  int HitZone(const QPoint& pos) const;

 protected:
  void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void restore();
  KonTreeModel* model_;
  bool syncing_ = false;
  bool rowSelect_ = true;
};
