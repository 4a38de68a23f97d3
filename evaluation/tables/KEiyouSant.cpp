/*
 * Shows one menu tree as a nutrient table in a modal form, lets the user edit and rank it there,
 * and copies the result back when the form is confirmed. An entry function fills the form's own
 * tree copy and settings, then DispInit derives the sums, charts, cells, row kinds and chart
 * columns from them. Keys, mouse and pop-up end in SantCommand, which changes the tree and has the
 * display rebuilt through afterChange. Table row r + 2 stands for tree node r and column c + 2 for
 * selected item c, and painting, marking and commands rely on that offset. The marking state is
 * shared by the main table and the rank list, which move each other's cursor.
 */
#include "evaluation/tables/KEiyouSant.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "core/data/SysPara.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/PTreeVKyu.h"
#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKon.h"
#include "evaluation/charts/PChart.h"
#include "evaluation/reports/KonPrin.h"
#include "evaluation/tables/KEiyouDay.h"
#include "evaluation/tables/shDayDp0.h"
#include "foundation/text/Pdate.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/grid/SGrid.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "platform/Text.h"

// ---------------------------------------------------------------- the top six

std::vector<int> JuniTopSix(const std::vector<TJuniCandidate>& Candidates) {
  // Ranking is done on text, so the keys must have one width to sort like numbers. Adding 100000
  // sees to that: 12.3 in row 7 becomes " 100012.30,7". Values that agree to two decimals tie and
  // are ordered by the row text.
  std::vector<std::pair<std::string, int>> keys;
  for (const TJuniCandidate& c : Candidates)
    if (c.Value >= 0.001) keys.emplace_back(txt::format("%10.2f,%d", c.Value + 100000, c.Row), c.Row);
  // The sort is ascending and the loop below reads it from the back. With equal values row 9
  // therefore comes before row 10, because "9" is the larger text.
  std::sort(keys.begin(), keys.end());
  std::vector<int> rows;
  // Fewer than six candidates give a shorter list, and none gives an empty one, which JuniCheckON
  // takes as nothing to mark.
  for (auto it = keys.rbegin(); it != keys.rend() && rows.size() < 6; ++it) rows.push_back(it->second);
  return rows;
}

// ---------------------------------------------------------------- row kinds

namespace {

// These numbers are kept per table row in rowKinds_ and choose the band colour in EDefCell; a food
// has no band.
constexpr int kKindFood = 0, kKindGroup = 1, kKindDeepGroup = 2, kKindRoot = 10;
constexpr int kLevelLimit = 2;

// The table's kinds of the printed tree's row kinds (root, dish, group, food).
constexpr int kKindOfRowKind[4] = {kKindRoot, kKindGroup, kKindDeepGroup, kKindFood};

// Kind and text of a row both come from this one call with the same arguments, so the colour of a
// row and its wording cannot follow different level limits.
TKonRowText rowText(const KonTreeNode& Node) { return KonTreeRowText(Node, kLevelLimit, true, 9); }

}  // namespace

int SantRowKind(const KonTreeNode& Node) {
  // A kind outside 0..3 would index past the table, so it is shown as a root row instead.
  const int k = rowText(Node).Kind;
  return k >= 0 && k < 4 ? kKindOfRowKind[k] : kKindRoot;
}

std::string SantRowText(const KonTreeNode& Node) {
  // A node at level 2 gets 1 + 2 * 3 = 7 leading blanks. The rank list trims them off again when
  // it shows the food's name.
  return " " + std::string(static_cast<std::size_t>(Node.Level()) * 3, ' ') + rowText(Node).Text;
}

// ---------------------------------------------------------------- the form

namespace {

// Tree rows get values in at most this many columns. With 35 selected items columns 2..30 are
// filled and 31..36 stay blank, while the intake row below still covers all 35.
constexpr int kValueItems = 29;   // the items that get values
constexpr int kFirstRow = 2;      // row r + 2 is tree node r
constexpr int kFirstCol = 2;      // column c + 2 is selected item c
constexpr int kShownWidth = 64;
constexpr int kDefaultHeight = 18;
constexpr int kTallTree = 25;     // from this many nodes on the height box is offered

// The colours hold blue in the high byte, then green, then red, so 0xFFB5B5 is a pale blue and not
// a pink.
constexpr std::uint32_t kChartCol = 0xDBFFCE;
constexpr std::uint32_t kRootRow = 0xFFB5B5;
constexpr std::uint32_t kMarkedText = 0xFFFFFF;
constexpr std::uint32_t kMarkedBack = 0xFF0000;  // blue
constexpr std::uint32_t kIntakeText = 0x008000;

// The commands of the pop-up: tag, caption.
struct TSantItem {
  int Tag;
  const char* Caption;
};
// The tag travels as the action's data and is the command number SantCommand switches on, so the
// two must be changed together. The captions of 3 and 6 are replaced each time the menu opens.
constexpr TSantItem kSantItems[] = {
    {1, "食材追加"}, {2, "量の変更"}, {3, "材料変更"}, {4, "Node追加"}, {5, "削除"}, {6, "Markする"}, {7, "登録終了"},
};

// The selected items of the selection Sel (item 0 places left out).
std::vector<int> selectedItems(const TEiyouSelRec& Sel) {
  // The position in the result is the table column less 2. Each user of the columns builds this
  // list from Sel again, so Sel must not change between filling the table and reading a column's
  // item.
  std::vector<int> out;
  for (int item : Sel.Items)
    if (item >= 1 && item <= EiyouItemMax) out.push_back(item);
  return out;
}

// The tallest ink a node name or a value has: brackets, kanji, a comma.
constexpr char16_t kInkSample[] = u"［主食］（朝,一般食）0.9";

// A font of Points, made smaller until the ink of its line keeps a pixel
// clear of both edges of a row of Height: the grid writes 2 pixels inside
// the cell (a fixed cell keeps one more line for its bevel) and cuts there,
// the line centred.
QFont fittingFont(const QFont& Base, int Points, int Height) {
  // Measuring in a loop is too slow to repeat for each painted cell, so the result is kept under
  // base font, points and height, the three inputs it depends on.
  static QHash<QString, QFont> fitted;  // every cell is painted with one of a few
  const QString key = Base.key() + QStringLiteral("|%1|%2").arg(Points).arg(Height);
  if (const auto it = fitted.constFind(key); it != fitted.constEnd()) return *it;
  // Height 18 leaves 13 pixels, numbered 0 to 12. The ink may then reach from 1 to 11, which is
  // what the two comparisons below demand.
  const int room = Height - 5;
  QFont f = Base;
  f.setPointSize(Points);
  // Starts at the pixel size the point size really resolves to and goes down by one. If nothing
  // fits, the loop ends with 4 pixels as the last size tried.
  for (int px = QFontInfo(f).pixelSize(); px > 3; --px) {
    f.setPixelSize(px);
    const QFontMetrics m(f);
    const QRect ink = m.tightBoundingRect(QString::fromUtf16(kInkSample));
    const int baseline = (room - m.height()) / 2 + m.ascent();
    if (baseline + ink.top() >= 1 && baseline + ink.bottom() <= room - 2) break;
  }
  fitted.insert(key, f);
  return f;
}

}  // namespace

TKEiyouSantF::TKEiyouSantF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KEiyouSantF"));
  setWindowTitle(sj::toQ("栄養価算定表"));
  TshDayDp0Fm1 = new TshDayDp0Fm(this);
  TshDayDp0Fm1->HelpKey = "栄養価算定表";

  Sg1 = NutrientTableGrid(this, "Sg1", 3, 2);
  Sg1->SetFixedRows(2);
  Sg2 = NutrientTableGrid(this, "Sg2", 3, 2);
  Sg2->SetFixedRows(0);
  Sg2->SetRowCount(2);
  Sg2->SetScrollBars(TScrollStyle::ssNone);
  // The rank list fits its rows to the lines of its texts itself (rankRowsFit),
  // on every change of its font too, where the tables' grids keep one line.
  Sg3 = new TSmartGrid(this);
  Sg3->setObjectName(QStringLiteral("Sg3"));
  Sg3->SetColCount(1);
  Sg3->SetFixedCols(0);
  Sg3->SetFixedRows(0);
  Sg3->SetRowCount(6);
  Sg3->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect);
  Sg3->SetColWidths(0, 220);
  Sg3->DefDrawOptions().SetDdoTextHPos(thpLeft);
  Sg3->DefDrawOptions().SetDdoTextFormat(tfWordBreak);
  Sg3->setFixedWidth(240);
  // The filter catches font changes of the rank list, so that its row heights are measured again
  // in eventFilter.
  Sg3->installEventFilter(this);
  rankRowsFit();
  Sg3->hide();

  ChartPanel = new QWidget(this);
  auto* charts = new QVBoxLayout(ChartPanel);
  charts->setContentsMargins(0, 0, 0, 0);
  // Adds a caption and an empty picture label to the chart column. DispInit later paints into an
  // image of exactly the label's size, so the fixed size set here is also the size of the chart.
  auto chartPicture = [this](const char* name, const char* caption, QVBoxLayout* lay) {
    lay->addWidget(new QLabel(sj::toQ(caption), ChartPanel));
    auto* l = new QLabel(ChartPanel);
    l->setObjectName(QString::fromLatin1(name));
    // Wide enough for the labels at 1.2 R of a chart of a third of the height.
    l->setFixedSize(250, 180);
    lay->addWidget(l);
    return l;
  };
  ImageS = chartPicture("ImageS", "食品群充足度", charts);
  ImageE = chartPicture("ImageE", "栄養充足度", charts);
  charts->addStretch();

  NamePanel = new QLabel(sj::toQ("名前"), this);
  SgWidthCkBox = new QCheckBox(sj::toQ("ﾁｬ-ﾄ項目のみ"), this);
  SgWidthCkBox->setObjectName(QStringLiteral("SgWidthCkBox"));
  HeightSpin = new QSpinBox(this);
  HeightSpin->setObjectName(QStringLiteral("HeightSpin"));
  // A row lower than 11 leaves the grid too few pixels for a whole kanji.
  HeightSpin->setRange(11, 22);
  HeightSpin->setValue(kDefaultHeight);
  HeightSpin->setPrefix(sj::toQ("高さ "));
  JuniBtn = NamedButton(this, "JuniBtn", "上位.6食材のマ－ク");
  PrintBtn = NamedButton(this, "PrintBtn", "栄養価算定表");
  StatusBar1 = new QLabel(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

  auto* tools = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{NamePanel, SgWidthCkBox, HeightSpin, JuniBtn, PrintBtn})
    tools->addWidget(w);
  tools->addStretch();
  auto* left = new QVBoxLayout;
  left->addLayout(tools);
  left->addWidget(Sg1, 1);
  left->addWidget(Sg2);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 1);
  body->addWidget(Sg3);
  body->addWidget(ChartPanel);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(TshDayDp0Fm1);
  lay->addLayout(body, 1);
  lay->addWidget(StatusBar1);
  // This is the size for a first opening; it is set ahead of Restore so that it cannot overwrite a
  // placement put back there.
  resize(1000, 640);
  WinPlace1 = new TWinPlace(this);
  WinPlace1->Restore();

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  for (const TSantItem& i : kSantItems) PopupMenu1->addAction(sj::toQ(i.Caption))->setData(i.Tag);
  connect(PopupMenu1, &QMenu::triggered, this, [this](QAction* a) { SantCommand(a->data().toInt()); });
  // Captions and enabled states depend on the current row and the marking, so they are set at each
  // opening. Without a node, or on one without a parent, commands 3 to 5 are disabled, matching
  // the root checks in SantCommand.
  connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
    KonTreeNode* n = currentNode();
    const bool root = !n || !n->Parent();
    for (QAction* a : PopupMenu1->actions()) {
      const int tag = a->data().toInt();
      if (tag == 3) a->setText(sj::toQ(n && n->HasChildren() ? "名称変更" : "材料変更"));
      if (tag == 6) a->setText(sj::toQ(Marking ? "Markを外す" : "Markする"));
      if (tag >= 3 && tag <= 5) a->setEnabled(!root);
    }
  });

  for (TSmartGrid* g : {Sg1, Sg2})
    g->OnDrawDefCell = [this](TSmartGrid* G, int Col, int Row, const QRect&, TGridDrawState, bool&, TDrawOptions& O) {
      EDefCell(G, Col, Row, O);
    };
  // Highlights the rank the cursor stands on. MarkPos is drawn from here, so code that changes it
  // has to invalidate Sg3 to make the move visible.
  Sg3->OnDrawDefCell = [this](TSmartGrid*, int, int Row, const QRect&, TGridDrawState, bool&, TDrawOptions& O) {
    if (Marking && Row == MarkPos) {
      O.doBrush.Color = kMarkedBack;
      O.doFont.Color = kMarkedText;
    }
  };
  for (TSmartGrid* g : {Sg1, Sg2}) {
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this,
            [this, g](const QPoint& p) { PopupMenu1->popup(g->viewport()->mapToGlobal(p)); });
  }
  // Enter edits the amount, space goes to the next mark, minus adds foods and the point deletes. A
  // handled key is cleared so that the grid does not act on it too; other keys leave early and
  // reach the grid unchanged.
  Sg1->OnKeyPress = [this](TStringGrid*, QChar& Key) {
    const char16_t k = Key.unicode();
    if (k == 13) SantCommand(2);
    else if (k == u' ') JuniNext();
    else if (k == u'-') SantCommand(1);
    else if (k == u'.') SantCommand(5);
    else return;
    Key = QChar(0);
  };
  Sg1->OnDblClick = [this](TStringGrid*) {
    if (Sg1->Row() >= kFirstRow) SantCommand(2);
  };
  Sg1->OnMouseUp = [this](TStringGrid*, Qt::MouseButton b, Qt::KeyboardModifiers, int X, int Y) {
    if (b != Qt::LeftButton) return;
    int col = -1, row = -1;
    Sg1->MouseToCell(X, Y, col, row);
    // A click on an item's name or unit marks the six foods that give most of it.
    if (row >= 0 && row < kFirstRow && col >= kFirstCol) {
      // JuniCheckON takes its column from the grid's cursor, so the clicked column is focused
      // first. The row is raised to at least 2, since the click itself was in the heading.
      Sg1->FocusCell(col, std::max(kFirstRow, Sg1->Row()));
      // JuniCheckMark toggles. Without this reset a click on a second nutrient would switch the
      // marking off instead of moving it to that column.
      Marking = false;
      JuniCheckMark();
    }
  };
  // Keeps the rank list in step when the cursor reaches a marked row by any other way than the
  // list; space then continues from that rank. On an unmarked row the old position stays.
  Sg1->OnSelectCell = [this](TStringGrid*, int, int Row, bool&) {
    if (!Marking) return;
    const auto it = std::find(MarkRows.begin(), MarkRows.end(), Row);
    if (it != MarkRows.end()) {
      MarkPos = static_cast<int>(it - MarkRows.begin());
      Sg3->InvalidateGrid();
    }
  };
  Sg3->OnClick = [this](TStringGrid*) {
    const int r = Sg3->Row();
    // The list keeps six rows even with fewer marks, so a click on an empty one has no food to go
    // to.
    if (r < 0 || r >= static_cast<int>(MarkRows.size())) return;
    MarkPos = r;
    Sg1->FocusCell(MarkCol, MarkRows[static_cast<std::size_t>(r)]);
  };
  Sg3->OnDblClick = [this](TStringGrid*) {
    if (Sg1->Row() >= kFirstRow) CursorToCell(Sg1, Sg1->Col(), Sg1->Row(), 1);
  };
  // The sums under the table scroll with it. The columns line up because both grids are given the
  // same count and widths.
  Sg1->OnTopLeftChanged = [this](TStringGrid*) { Sg2->SetLeftCol(Sg1->LeftCol()); };
  // Enter in the height box takes the height; it never closes the table.
  HeightSpin->installEventFilter(this);
  connect(SgWidthCkBox, &QCheckBox::toggled, this, [this] { columnsApply(); });
  connect(HeightSpin, qOverload<int>(&QSpinBox::valueChanged), this, [this](int h) { rowHeightApply(h); });
  connect(JuniBtn, &QPushButton::clicked, this, [this] { JuniCheckMark(); });
  connect(PrintBtn, &QPushButton::clicked, this, [this] { printSheet(Header); });
}

TKEiyouSantF::~TKEiyouSantF() { Tv1.Clear(); }

// Row 2 is node 0. On the heading rows the index is negative, and callers test the result for null
// before using it.
KonTreeNode* TKEiyouSantF::currentNode() const { return Tv1.NodeAt(Sg1->Row() - kFirstRow); }

// Rebuilds the whole display from Tv1, DietType, MealText and Charts, which must be set
// beforehand. The amounts are summed up the tree first, since the nutrient sums are taken from the
// tree after that.
void TKEiyouSantF::DispInit() {
  for (int t = 0; t < Tv1.TopCount(); ++t) TreeRyouSum(*Tv1.Top(t));
  Sum = TreeEiyouCal(Tv1).sum;
  // The requirements are a shared record. It is emptied before the charts are drawn and read after
  // them, so the requirement row cannot show the figures of an earlier menu.
  facility().RadarShoyou.Clear();
  if (Charts) {
    QLabel* pictures[2] = {ImageS, ImageE};
    // Mode 2 goes to pictures[0], the food-group chart, and mode 1 to pictures[1], the nutrient
    // chart.
    for (int mode = 2; mode >= 1; --mode) {
      QLabel* l = pictures[2 - mode];
      QImage img(l->size(), QImage::Format_RGB32);
      img.fill(Qt::black);
      QPainter p(&img);
      EiyouRadarDraw(p, img.rect(), img.height() / 3, mode, MealText, DietType, Sum);
      p.end();
      l->setPixmap(QPixmap::fromImage(img));
    }
  }
  // The charts may have parsed the selection again: the table takes the diet type's.
  Sel = ShokuShEiKoumoku(DietType);
  const std::vector<int> items = selectedItems(Sel);
  const int n = static_cast<int>(items.size());
  const std::vector<KonTreeNode*> nodes = Tv1.Nodes();
  Sg1->SetColCount(kFirstCol + n);
  Sg1->SetRowCount(kFirstRow + static_cast<int>(nodes.size()));
  // Rows without an amount are skipped below, so texts from the previous display would remain in
  // them without this clearing.
  Sg1->ClearCells(0, 0, Sg1->ColCount() - 1, Sg1->RowCount() - 1);
  Sg1->SetCells(1, 1, "　　量");
  for (int c = 0; c < n; ++c) {
    Sg1->SetCells(kFirstCol + c, 0, TrimBlanksW(EiyouItemName(items[static_cast<std::size_t>(c)])));
    Sg1->SetCells(kFirstCol + c, 1, TrimBlanksW(EiyouItemUnitOf(items[static_cast<std::size_t>(c)])));
  }
  // Indexed by table row, not by node, so the two heading rows have entries as well; EDefCell
  // relies on this length for its bounds check.
  rowKinds_.assign(static_cast<std::size_t>(Sg1->RowCount()), kKindFood);
  const int valued = std::min(kValueItems, n);
  for (std::size_t r = 0; r < nodes.size(); ++r) {
    KonTreeNode& node = *nodes[r];
    const int row = kFirstRow + static_cast<int>(r);
    Sg1->SetCells(0, row, SantRowText(node));
    rowKinds_[static_cast<std::size_t>(row)] = SantRowKind(node);
    // A node without data or with an amount of 0 or less shows its name and colour but no figures.
    if (!node.HasData || node.Data.Line.Amount <= 0) continue;
    Sg1->SetCells(1, row, FloatTextPosW(6, 2, node.Data.Line.Amount));
    TEiyouRec rec;
    TreeNode2Eiyou(node, rec);
    EiyouValStrSet(Sel, rec, valued, 4);
    for (int c = 0; c < valued; ++c) Sg1->SetCells(kFirstCol + c, row, nutrientItems().EiyouValTexts[static_cast<std::size_t>(c)]);
  }
  Sg2->SetColCount(Sg1->ColCount());
  Sg2->SetCells(0, 0, "     栄養摂取量");
  Sg2->SetCells(0, 1, "     栄養所要量");
  Sg2->ClearCells(1, 0, Sg2->ColCount() - 1, 1);
  Sg2->SetCells(1, 0, FixedText(4, 0, Sum[EiyouGramsSlot]));
  for (int c = 0; c < n; ++c) {
    const int item = items[static_cast<std::size_t>(c)];
    Sg2->SetCells(kFirstCol + c, 0, EiyouValText(item, 4, Sum[item]));
    if (Charts) Sg2->SetCells(kFirstCol + c, 1, EiyouValText(item, 4, facility().RadarShoyou[item]));
  }
  // Without a requirement of grams the cell stays empty rather than read 0.
  if (Charts && facility().RadarShoyou[EiyouGramsSlot] > 0) Sg2->SetCells(1, 1, FixedText(4, 0, facility().RadarShoyou[EiyouGramsSlot]));
  // The bits stand for table columns: selected item c sets bit c + 2. They must be ready before
  // columnsApply, which hides columns by them.
  EiyouSantChartCols.reset();
  for (int c = 0; c < n; ++c)
    if (nutrientItems().EiyouSelSet.test(static_cast<std::size_t>(items[static_cast<std::size_t>(c)])))
      EiyouSantChartCols.set(static_cast<std::size_t>(kFirstCol + c));
  for (int c = 0; c < Sg1->ColCount(); ++c) Sg2->SetColWidths(c, Sg1->ColWidths(c));
  columnsApply();
  rowHeightApply(HeightSpin->value());
  statusShow();
}

// Colours are laid in layers, later ones winning: chart column, then the band of the row kind,
// then the marking. A food row has no band and so keeps the chart column's colour, while a group
// row covers it. The brush for selected cells is set along with the normal one, so the selection
// does not hide the colour.
void TKEiyouSantF::EDefCell(TSmartGrid* Grid, int Col, int Row, TDrawOptions& O) {
  // The rows take the height box's height, not the grid's default.
  const int height = Grid->RowHeights(Row);
  O.doTextVPos = tvpCenter;
  const bool chartCol = Col >= kFirstCol && Col < 256 && EiyouSantChartCols.test(static_cast<std::size_t>(Col));
  auto back = [&](std::uint32_t c) {
    O.doBrush.Color = c;
    O.doSelectedBrush.Color = c;
  };
  if (Col >= kFirstCol) {
    O.doFont.Font = fittingFont(Grid->font(), height < 15 ? 7 : 9, height);
    if (chartCol) back(kChartCol);
  } else {
    O.doFixedFont.Font = fittingFont(Grid->font(), height < 15 ? 8 : 9, height);
    O.doFont.Font = O.doFixedFont.Font;
    if (Col == 0) O.doTextHPos = thpLeft;  // the tree's lines read from the left
  }
  if (Grid == Sg2) {
    if (Row == 0) {
      back(kRootRow);
      O.doFixedBrush.Color = kRootRow;
      O.doFont.Color = kIntakeText;
      O.doFixedFont.Color = kIntakeText;
    } else {
      O.doFont.Color = CellFontRed;
      O.doFixedFont.Color = CellFontRed;
    }
    // The sums grid has no row kinds or marks of its own; going on would colour it by entries that
    // belong to Sg1's rows.
    return;
  }
  if (Row < kFirstRow || Row >= static_cast<int>(rowKinds_.size())) return;
  std::uint32_t band = 0;
  switch (rowKinds_[static_cast<std::size_t>(Row)]) {
    case kKindGroup: band = printSettings().KsysPrnColors.DpG1; break;
    case kKindDeepGroup: band = printSettings().KsysPrnColors.DpG2; break;
    case 3: band = 0xDBFFCE; break;
    case 4: band = 0xFFC8FF; break;
    case kKindRoot: band = kRootRow; break;
    default: break;
  }
  if (band) {
    back(band);
    O.doFixedBrush.Color = band;
  }
  // A marked row shows in its name and amount columns and in the one cell of the ranked nutrient;
  // its other cells keep their colours.
  const bool marked = Marking && std::find(MarkRows.begin(), MarkRows.end(), Row) != MarkRows.end();
  if (marked && Col < kFirstCol) {
    O.doFixedBrush.Color = kMarkedBack;
    O.doFixedFont.Color = kMarkedText;
  }
  if (marked && Col == MarkCol) {
    back(kMarkedBack);
    O.doFont.Color = kMarkedText;
    O.doSelectedFont.Color = kMarkedText;
  }
}

// Columns are hidden by width -1 rather than removed, so column c + 2 still means selected item c.
// Both grids get every change, or their columns would no longer line up.
void TKEiyouSantF::columnsApply() {
  for (int c = kFirstCol; c < Sg1->ColCount(); ++c) {
    const bool shown = !SgWidthCkBox->isChecked() || EiyouSantChartCols.test(static_cast<std::size_t>(c));
    Sg1->SetColWidths(c, shown ? kShownWidth : -1);
    Sg2->SetColWidths(c, shown ? kShownWidth : -1);
  }
  Sg1->SetColWidths(0, 200);
  Sg1->SetColWidths(1, 64);
  Sg2->SetColWidths(0, 200);
  Sg2->SetColWidths(1, 64);
}

void TKEiyouSantF::rowHeightApply(int Height) {
  // The rows never fall below the line of the grid's own font.
  const int h = std::max(Height, 10);
  for (int r = 0; r < Sg1->RowCount(); ++r) Sg1->SetRowHeights(r, h);
  // The sums keep a readable line even when the table's rows are set low. With height 18 and a
  // font 15 high the rows become max(18, 21) = 21, and the grid is fixed to 2 * 21 + 6 = 48 for
  // its two rows.
  Sg2->SetDefaultRowHeight(std::max(h, Sg2->fontMetrics().height() + 6));
  Sg2->setFixedHeight(2 * Sg2->DefaultRowHeight() + 6);
  Sg1->InvalidateGrid();
}

// Brings hint, button caption and rank list in line with Marking and MarkRows, so it has to follow
// each change of them. The hint about the space key needs at least two marks, as with one there is
// no next food.
void TKEiyouSantF::statusShow() {
  StatusBar1->setText(sj::toQ(MarkRows.size() < 2 || !Marking ? "栄養素名の上でｸﾘｯｸでﾏ-ｸ6" : "ｽﾍﾟ-ｽｷ-=次の食材"));
  JuniBtn->setText(sj::toQ(Marking ? "Markを外す" : "上位.6食材のマ－ク"));
  Sg3->setVisible(Marking);
}

// Ranks the foods by the nutrient in the cursor's column. A cursor in the name or amount column
// gives no candidates, and the marking then ends up switched off.
void TKEiyouSantF::JuniCheckON() {
  const int col = Sg1->Col();
  MarkRows.clear();
  MarkPos = 0;
  MarkCol = col;
  const std::vector<int> items = selectedItems(Sel);
  const int c = col - kFirstCol;
  std::vector<TJuniCandidate> candidates;
  if (c >= 0 && c < static_cast<int>(items.size())) {
    const std::vector<KonTreeNode*> nodes = Tv1.Nodes();
    // Starts at 1 to leave out the first node, the root. Nodes with children are skipped as well,
    // since a group's total would outrank the foods it is made of.
    for (std::size_t r = 1; r < nodes.size(); ++r) {
      KonTreeNode& node = *nodes[r];
      if (node.HasChildren() || !node.HasData) continue;
      TEiyouRec rec;
      TreeNode2Eiyou(node, rec);
      candidates.push_back({kFirstRow + static_cast<int>(r), rec[items[static_cast<std::size_t>(c)]]});
    }
  }
  MarkRows = JuniTopSix(candidates);
  Marking = !MarkRows.empty();
  if (Marking) {
    // MarkRows and Marking are already set here, so the select handler finds the row and settles
    // on rank 0.
    Sg1->FocusCell(col, MarkRows.front());
    QApplication::beep();
  }
  juniListShow();
  statusShow();
  Sg1->InvalidateGrid();
}

void TKEiyouSantF::JuniCheckMark() {
  if (Marking) {
    Marking = false;
    MarkRows.clear();
    juniListShow();
    statusShow();
    Sg1->InvalidateGrid();
    return;
  }
  JuniCheckON();
}

// Writes the ranks from the texts already in Sg1, so the table must be filled first. An entry has
// two lines, such as "1.  12.3" and the food's name below it. Emptying all six rows first removes
// ranks of a longer earlier list.
void TKEiyouSantF::juniListShow() {
  Sg3->SetRowCount(6);
  for (int r = 0; r < 6; ++r) Sg3->SetCells(0, r, "");
  for (std::size_t k = 0; k < MarkRows.size(); ++k) {
    const int row = MarkRows[k];
    Sg3->SetCells(0, static_cast<int>(k),
                  txt::format("%d.  %s\r\n  %s", static_cast<int>(k) + 1, TrimBlanksW(Sg1->Cells(MarkCol, row)).c_str(),
                              TrimBlanksW(Sg1->Cells(0, row)).c_str()));
  }
  rankRowsFit();
  Sg3->InvalidateGrid();
}

void TKEiyouSantF::rankRowsFit() {
  // Each row as tall as the lines its text takes in the font its cell is
  // drawn in, at the column's width less the 2 pixels the grid writes inside
  // each side, and never below the two lines of a rank and its food.
  const QFontMetrics m(Sg3->DefDrawOptions().ddoFont().Font.resolve(Sg3->font()));
  const int width = std::max(1, Sg3->ColWidths(0) - 4);
  for (int r = 0; r < Sg3->RowCount(); ++r) {
    QString text = sj::toQ(Sg3->Cells(0, r));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const int lines = m.boundingRect(QRect(0, 0, width, 100000), Qt::AlignLeft | Qt::TextWordWrap, text).height();
    // With a line spacing of 16, a text wrapped to three lines gets 48 + 6 = 54 pixels, and an
    // empty row still gets 32 + 6 = 38.
    Sg3->SetRowHeights(r, std::max(lines, 2 * m.lineSpacing()) + 6);
  }
}

// Steps through MarkRows in rank order, not down the table. With three marks, position 2 goes to
// 3, is found past the end and becomes 0 with a beep.
void TKEiyouSantF::JuniNext() {
  if (!Marking || MarkRows.empty()) return;
  ++MarkPos;
  if (MarkPos >= static_cast<int>(MarkRows.size())) {
    MarkPos = 0;
    QApplication::beep();
  }
  Sg1->FocusCell(MarkCol, MarkRows[static_cast<std::size_t>(MarkPos)]);
  CursorToCell(Sg1, MarkCol, Sg1->Row(), 1);
  Sg3->InvalidateGrid();
}

void TKEiyouSantF::SantCommand(int Command) {
  KonTreeNode* node = currentNode();
  // Marking and closing need no node, so they are handled before the null check and also work with
  // the cursor on a heading row.
  if (Command == 6) return JuniCheckMark();
  if (Command == 7) return accept();
  if (!node) return;
  // Several of the tree functions below are given the tree and not the node, so the node of the
  // current row has to be made the selected one first.
  Tv1.Select(node);
  const bool root = !node->Parent();
  bool changed = false;
  // Each case reports whether the tree was changed; a cancelled or refused command leaves the
  // display alone. After a deletion the node pointer may be stale, so nothing after the switch
  // uses it.
  switch (Command) {
    case 1: changed = TreeShokuhinPick(Tv1, Sel); break;
    case 2: changed = TreeNodeRyouSet(*node, 1, -1); break;
    case 3:
      if (root) break;
      changed = node->HasChildren() ? TreeNodeRenameAsk(*node) : TreeShokuhinChange(Tv1, Sel);
      break;
    case 4:
      if (!root) changed = TreeGroupNew(Tv1);
      break;
    case 5:
      if (!root) changed = TreeNodeDelete(Tv1);
      break;
    default: break;
  }
  if (changed) afterChange();
}

void TKEiyouSantF::afterChange() {
  Changed = true;
  // The cursor is read before DispInit resizes the grid and put back within the new bounds.
  // Deleting the last node of a table with 12 rows leaves the cursor at row 10 instead of 11.
  const int col = Sg1->Col();
  const int row = Sg1->Row();
  DispInit();
  TshDayDp0Fm1->OkBtn->show();
  TshDayDp0Fm1->OkBtn->setToolTip(sj::toQ("登録．終了"));
  Sg1->FocusCell(std::min(col, Sg1->ColCount() - 1), std::min(std::max(row, kFirstRow), Sg1->RowCount() - 1));
  // The old marks hold row numbers that an edit may have shifted, and values may have a new order,
  // so the ranking is made anew. It must follow FocusCell because it reads the column from the
  // cursor.
  if (Marking) JuniCheckON();
}

// A menu without a date is printed under today's. Nothing is prepared until the print dialog is
// confirmed, and the shared label lists are emptied so that the labels added next start a fresh
// list.
void TKEiyouSantF::printSheet(const TcKon& Menu) {
  PrnDocumentName("栄養算定表", Menu.MakeDate > 0 ? Menu.MakeDate : Today());
  if (!PrnPrintDialog()) return;
  nutrientItems().EiyouLabelNames.clear();
  nutrientItems().EiyouLabelUnits.clear();
  const int count = EiKoumokuLabelsAdd(Sel, Sum, 19);
  PrintEiyouSheet(Charts ? SheetModeDay : SheetModeModule, Tv1, Menu, count, Sel);
}

bool TKEiyouSantF::eventFilter(QObject* o, QEvent* e) {
  if (o == Sg3 && e->type() == QEvent::FontChange) rankRowsFit();
  if (o == HeightSpin && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Takes over a number still being typed, which sends valueChanged and so sets the height.
      // Returning true keeps the key from the dialog, where Enter could press a default button.
      HeightSpin->interpretText();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TKEiyouSantF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The OK button stays hidden until afterChange shows it, so an unedited table offers no saving
  // there. Command 7 still closes with OK.
  TshDayDp0Fm1->OkBtn->hide();
  Marking = false;
  MarkRows.clear();
  SgWidthCkBox->setChecked(IniReadBool(KEiyouSantSection, "SgWidthCkBox"));
  // A tree of 25 nodes keeps height 18 and hides the box; from 26 on the box appears with the
  // stored height, 40 for example being cut to 22.
  const bool tall = Tv1.Count() > kTallTree;
  HeightSpin->setVisible(tall);
  HeightSpin->setValue(tall ? std::clamp(IniReadInt(KEiyouSantSection, "Sg1Ht", kDefaultHeight), 10, 22)
                            : kDefaultHeight);
  // The check box and the height box send their signals only when their value changes, so both
  // settings are applied here explicitly.
  columnsApply();
  rowHeightApply(HeightSpin->value());
  ChartPanel->setVisible(Charts);
  statusShow();
  TshDayDp0Fm1->FmActivate();
}

// Accepting and rejecting both pass through here, so the settings are kept on cancel too. The
// height is written for tall trees only, because a small one shows the fixed default and not a
// choice of the user.
void TKEiyouSantF::done(int r) {
  IniWriteBool(KEiyouSantSection, "SgWidthCkBox", SgWidthCkBox->isChecked());
  if (Tv1.Count() > kTallTree) IniWriteInt(KEiyouSantSection, "Sg1Ht", HeightSpin->value());
  WinPlace1->Save();
  QDialog::done(r);
}

// ---------------------------------------------------------------- the entries

bool ShowEiyouSant(KonTree& Tree, const TcKon& Menu, int Mode) {
  if (Tree.Empty()) return false;
  TKEiyouSantF f;
  f.Header = Menu;
  f.EiyouSantDate = Menu.MakeDate;
  f.DietType = Menu.KonShubetsu.str();
  f.MealText = Menu.MealText.str();
  f.Sel = ShokuShEiKoumoku(f.DietType);
  f.Charts = Menu.Kind != 0;
  TreeCopy(Tree, f.Tv1);
  f.DispInit();
  f.TshDayDp0Fm1->FmInit(f.DietType, DateToStr(f.EiyouSantDate), f.MealText, Mode);
  f.NamePanel->setVisible(Mode == 1);
  Dialogs::Request r;
  r.caption = "栄養価算定表";
  const bool ok = KEiyouSantForm.ask(r, &f).code == Dialogs::Ok;
  if (ok) TreeCopy(f.Tv1, Tree);
  return ok;
}

int ShowEiyouSantOfDay(int Meal, const std::string& DietType, int Mode, TDateTime Date) {
  const int link = KonDayFind(AsaYuuName(Meal), DietType, Date, konSession().KonKind);
  if (link <= 0) return -1;
  KonTree tree;  // a tree of its own: the hidden work trees may hold a hand-over
  TcKon menu = KonLoad2Tree(tree, link, konSession().KonKind);
  // An empty tree and a cancelled form both end here, before anything is stored.
  if (!ShowEiyouSant(tree, menu, Mode)) return -1;
  const int stored = KonRegister(menu, tree, 1, konSession().KonKind);
  // A failed store is reported like a cancel, so a caller cannot tell the two apart by the result.
  return stored > 0 ? stored : -1;
}
