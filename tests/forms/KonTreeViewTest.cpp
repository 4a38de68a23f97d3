// The view of a core menu tree: rows painted by the core's drawing, the
// selection and expanded state kept in the tree, drops handed to the core.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "forms/KonTreeView.h"
#include "core/menus/PTreeVKyu.h"
#include "tests/common/MenuTreeTools.h"
#include "tests/common/TestTools.h"

using namespace testtools;

namespace {

constexpr const char* kMenu =
    "R 昼食 132\n"
    "  G ご飯 80\n"
    "    F 精白米 80\n"
    "  G 味噌汁 52\n"
    "    F 豆腐 30\n"
    "    F わかめ 2\n"
    "    F みそ 20\n"
    "  F 牛乳 200\n";

QModelIndex indexOf(KonTreeView& v, const char* caption) { return v.Model()->IndexOf(TreeNodeFind(v.Tree(), caption)); }

TEST(KonTreeView, SelectedRowFuchsiaAndCutRowInTheCutColour) {
  KonTree tree;
  treeBuild(tree, kMenu);
  TreeNodeFind(tree, "みそ")->Data.Line.F1 = "1";
  TreeNodeFind(tree, "ご飯")->Data.Line.F1 = "1";
  TreeNodeFind(tree, "わかめ")->Cut = true;
  tree.Select(TreeNodeFind(tree, "豆腐"));
  KonTreeView view(tree);
  view.resize(360, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.Sync();
  QApplication::processEvents();
  const QImage img = view.viewport()->grab().toImage();
  img.save(QString::fromStdString(galleryDir() + "/KonTreeView.png"));

  const QRect sel = view.visualRect(indexOf(view, "豆腐"));
  ASSERT_TRUE(sel.isValid());
  EXPECT_EQ(img.pixelColor(3, sel.center().y()), QColor(0xFF, 0x00, 0xFF));
  const QRect cut = view.visualRect(indexOf(view, "わかめ"));
  // 0xFFB0B0 is blue in the high byte.
  EXPECT_EQ(img.pixelColor(img.width() - 4, cut.center().y()), QColor(0xB0, 0xB0, 0xFF));
  const QRect plain = view.visualRect(indexOf(view, "みそ"));
  EXPECT_EQ(img.pixelColor(img.width() - 4, plain.center().y()), QColor(Qt::white));
}

TEST(KonTreeView, SelectionAndExpandedStateLiveInTheTree) {
  KonTree tree;
  treeBuild(tree, kMenu);
  KonTreeView view(tree);
  view.resize(360, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const QRect r = view.visualRect(indexOf(view, "牛乳"));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(120, r.center().y()));
  EXPECT_EQ(tree.Selected(), TreeNodeFind(tree, "牛乳"));
  view.collapse(indexOf(view, "味噌汁"));
  EXPECT_FALSE(TreeNodeFind(tree, "味噌汁")->Expanded);
  // A change made by the core comes back with the collapsed group and the selection.
  TreeSelRyouSet(tree, 100);
  EXPECT_FALSE(view.isExpanded(indexOf(view, "味噌汁")));
  EXPECT_TRUE(view.isExpanded(indexOf(view, "ご飯")));
  EXPECT_EQ(view.currentIndex(), indexOf(view, "牛乳"));
  EXPECT_EQ(view.model()->data(indexOf(view, "牛乳")).toString(), QStringLiteral(u"牛乳"));
  // The circle before a group shuts it.
  const QRect g = view.visualRect(indexOf(view, "ご飯"));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(view.NodeIndent * 2 - view.NodeIndent / 2, g.center().y()));
  EXPECT_FALSE(TreeNodeFind(tree, "ご飯")->Expanded);
}

TEST(KonTreeView, DropsReachTheCoreAsNodesAndAttachModes) {
  KonTree a, b;
  treeBuild(a, kMenu);
  treeBuild(b, "R 夕食 0\n  G 主菜 0\n    F さけ 70\n");
  KonTreeView va(a), vb(b);
  va.resize(360, 200);
  vb.resize(360, 200);
  va.show();
  vb.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&vb));
  b.Select(TreeNodeFind(b, "主菜"));
  int focused = 0;
  a.OnFocus = [&] { ++focused; };
  // Onto 豆腐: a moves down past nothing selected, so the dish goes in after it.
  va.DropAt(&vb, va.visualRect(indexOf(va, "豆腐")).center());
  EXPECT_EQ(treeOutline(a),
            "R 昼食 132\n  G ご飯 80\n    F 精白米 80\n  G 味噌汁 52\n    F 豆腐 30\n    G 主菜 0 <\n      F さけ 70\n"
            "    F わかめ 2\n    F みそ 20\n  F 牛乳 200\n");
  EXPECT_EQ(focused, 1);
  // The cut-marked nodes come as single nodes.
  TreeNodeFind(b, "さけ")->Cut = true;
  a.Select(nullptr);
  va.DropAt(&vb, va.visualRect(indexOf(va, "牛乳")).center());
  EXPECT_EQ(a.Nodes().back()->Caption, "さけ");
  EXPECT_FALSE(a.Nodes().back()->HasChildren());
  // Within one tree the selected node moves.
  a.Select(TreeNodeFind(a, "牛乳"));
  va.DropAt(&va, va.visualRect(indexOf(va, "ご飯")).center());
  EXPECT_EQ(a.First()->Child(0)->Caption, "牛乳");
}

}  // namespace
