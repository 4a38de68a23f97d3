/*
 * Shows the nutrient and food group figures of one menu node beside two radar charts. ItemNamesSet
 * keeps the item selection that lays out the nutrient rows, and Node2EiyouKA_Call writes its
 * figures by that same selection, so names and values line up only when the selection is set
 * first. The charts are independent of the node and come from the record given to
 * Eiyou_Chart_Call. A typed amount leaves through OnRyouEnter; the menu tree is not changed here.
 */
#include "planning/editor/EyH.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/records/KMBKon.h"
#include "core/menus/KonTree.h"
#include "core/data/FoodValueCache.h"
#include "core/records/KMBKonEiyou.h"
#include "evaluation/charts/PChart.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/grid/SGrid.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"

namespace {

// Column 0 holds the names, column 1 the whole menu and column 2 the selected node;
// Node2EiyouKA_Call relies on that last position.
TSmartGrid* valueGrid(QWidget* parent, const char* name, const char* title) {
  auto* g = new TSmartGrid(parent);
  g->setObjectName(QString::fromLatin1(name));
  g->SetColCount(3);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  // Rows fit the grid's font (the window sets a larger one), so no figure is cut.
  NutrientRowsFitFont(g);
  g->SetColWidths(0, 96);
  g->SetColWidths(1, 64);
  g->SetColWidths(2, 64);
  g->SetCells(0, 0, title);
  g->SetCells(1, 0, "献立計");
  g->SetCells(2, 0, "選択");
  g->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect);
  g->DefDrawOptions().SetDdoTextHPos(thpRight);
  return g;
}

QLabel* picture(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  // Wider than high: the labels at 1.2 R of a chart of a third of the height
  // stay whole, and the value rows above keep their room.
  l->setFixedSize(150, 120);
  l->setFrameShape(QFrame::Panel);
  return l;
}

}  // namespace

TEyHFm::TEyHFm(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("EyHFm"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(2, 2, 2, 2);
  auto* nodeRow = new QHBoxLayout;
  NodeName = new QLabel(this);
  NodeName->setObjectName(QStringLiteral("NodeName"));
  NodeRyou = new QLineEdit(this);
  NodeRyou->setObjectName(QStringLiteral("NodeRyou"));
  NodeRyou->setFixedWidth(70);
  NodeRyou->setAlignment(Qt::AlignRight);
  // As the calculator: a number of grams, nothing else is taken at the key.
  NodeRyou->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}([.][0-9]{0,3})?")), NodeRyou));
  // The validator lets an empty field pass, so Enter on nothing is stopped here, as is the case of
  // no handler being set.
  connect(NodeRyou, &QLineEdit::returnPressed, this, [this] {
    if (OnRyouEnter && !NodeRyou->text().isEmpty()) OnRyouEnter(sj::fromQ(NodeRyou->text()));
  });
  nodeRow->addWidget(NodeName, 1);
  nodeRow->addWidget(NodeRyou);
  nodeRow->addWidget(new QLabel(QStringLiteral("gr"), this));
  lay->addLayout(nodeRow);

  Pages = new QTabWidget(this);
  SG1 = valueGrid(Pages, "SG1", "栄養素");
  SG2 = valueGrid(Pages, "SG2", "食品群");
  Pages->addTab(SG1, sj::toQ("ｴﾈﾙｷﾞ-.栄養素"));
  Pages->addTab(SG2, sj::toQ("食品群摂取量"));

  // One heading row plus one per bin, so bin b stands on row b.
  SG2->SetRowCount(EiyouBinCount + 1);
  for (int b = 1; b <= EiyouBinCount; ++b) SG2->SetCells(0, b, FoodGroupBinLabel(b, true));

  // The charts stand beside the value rows, so that under a tall header pane
  // the rows keep the pane's height.
  auto* body = new QHBoxLayout;
  body->addWidget(Pages, 1);
  auto* charts = new QVBoxLayout;
  ImageE = picture(this, "ImageE");
  ImageS = picture(this, "ImageS");
  charts->addWidget(ImageE);
  charts->addWidget(ImageS);
  charts->addStretch();
  body->addLayout(charts);
  lay->addLayout(body, 1);

  SG1->OnDrawDefCell = [this](TSmartGrid*, int, int ARow, const QRect&, TGridDrawState, bool&, TDrawOptions& O) {
    // Row 1 shows Items[0]. The grid keeps a blank data row when nothing is selected, and that row
    // has no item to look up.
    if (ARow < 1 || ARow > static_cast<int>(sel_.Items.size())) return;
    const int item = sel_.Items[static_cast<std::size_t>(ARow - 1)];
    // An item number of 0 or less counts as not selected and does not reach the set lookup.
    SelCellColorSet(item > 0 && nutrientItems().EiyouSelSet.test(static_cast<std::size_t>(item)) ? 1 : 0, ARow, O, 1);
  };
  SG2->OnDrawDefCell = [](TSmartGrid*, int, int ARow, const QRect&, TGridDrawState, bool&, TDrawOptions& O) {
    if (ARow < 1) return;
    LevelCellColorSet(ARow, O);
    O.doFont.Color = CellFontRed;
  };
  SG1->OnMouseUp = [this](TStringGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    int col = -1, row = -1;
    SG1->MouseToCell(X, Y, col, row);
    // Clicks on the name column or outside the cells select nothing.
    if (col >= 1) SG1Select(col);
  };
  // Starts with an empty selection, so the grid is consistent before the owner supplies one.
  ItemNamesSet(TEiyouSelRec{});
}

void TEyHFm::ItemNamesSet(const TEiyouSelRec& Sel) {
  sel_ = Sel;
  TSmartEiyouGrid g(SG1);
  EiyouItem2Grid(sel_, g, 0, 1, 1, false);
  // Keeps at least one data row under the fixed heading, even for an empty selection.
  SG1->SetRowCount(std::max(2, sel_.Count + 1));
}

// Without a node or its data it returns false with NodeEiyou cleared, while the grids, name and
// amount still show the former node.
bool TEyHFm::Node2EiyouKA_Call(KonTreeNode* Node) {
  NodeEiyou.Clear();
  if (!Node || !Node->HasData) return false;
  const double grams = Node->Data.Line.Amount;
  if (Node->HasChildren()) {
    // A group is summed from its children; with no amount it keeps the cleared record.
    if (grams > 0) NodeEiyouCal(*Node, NodeEiyou, grams);
  } else {
    ShokuhinEiyouCal(Node->Data.Line.Code.str(), NodeEiyou, grams);
  }
  TSmartEiyouGrid g1(SG1), g2(SG2);
  EiyouVal2Grid(sel_, g1, 2, 1, 1, NodeEiyou);
  ShokuhinGun2Grid(g2, 2, 1, NodeEiyou);
  NodeName->setText(sj::toQ(Node->Caption));
  const std::string amount = FloatText(grams);
  NodeRyou->setText(sj::toQ(amount));
  NumEntryStart(amount);
  return true;
}

void TEyHFm::Eiyou_Chart_Call(const std::string& DietType, const std::string& Meal, const TEiyouRec& Record) {
  QLabel* pictures[2] = {ImageE, ImageS};
  for (int mode = 1; mode <= 2; ++mode) {
    QLabel* l = pictures[mode - 1];
    QImage img(l->size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    // The labels are 120 high, so the radius is 40 and the captions at 1.2 times that, 48, fit
    // within half the height.
    EiyouRadarDraw(p, img.rect(), img.height() / 3, mode, Meal, DietType, Record);
    // The painter must let go of the image before it is turned into a pixmap.
    p.end();
    l->setPixmap(QPixmap::fromImage(img));
  }
}

// Selects a whole value column without its heading; the name column is refused.
void TEyHFm::SG1Select(int Column) {
  if (Column < 1 || Column >= SG1->ColCount() || SG1->RowCount() < 2) return;
  SG1->SetSelection(TGridRect{Column, 1, Column, SG1->RowCount() - 1});
}
