/*
 * Shows how much of each food a period uses and lets the user build a purchase order beside that
 * list. ShowZaiList packs the title, period and lines into a dialog request; Present makes the
 * form, Setup splits the comma lines into the list ZLvew, and the form then runs modally. Foods
 * reach the order grid Sg1 from the list, from the food search or from rows cut earlier, which
 * wait in ZaiClipRows. The grid switches between selecting rows and editing cells, and the key
 * handlers depend on which of the two is on. The order lives in the grid alone: it can be printed,
 * but closing the form hands nothing back.
 */
#include "evaluation/foods/KZaiList.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/data/DM2.h"
#include "core/seams/Screens.h"
#include "core/week/KonDbCal.h"
#include "evaluation/reports/KonPrin.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/dialogs/PFEdit.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/grid/SGrid.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "platform/Clock.h"
#include "platform/Text.h"

namespace {

constexpr int kOrderCols = 3;  // "食品名", "量", "メモ"

TDateTime fromQDate(const QDate& d) { return EncodeDate(d.year(), d.month(), d.day()); }
QDate toQDate(TDateTime t) {
  const TDateParts p = DecodeDate(t);
  return QDate(p.Year, p.Month, p.Day);
}

TPeriodPoint periodPoint(const TDateMealKey& k) { return {k.Date, static_cast<std::uint8_t>(k.Meal)}; }

std::string trimmed(const std::string& s) { return std::string(txt::trimControls(s)); }

// The amount of a list row as the list shows it.
std::string shownAmount(double grams) { return trimmed(RyouText(grams)); }

// The supplier lines of the basic information.
std::vector<std::string> supplierLines() {
  // Without a data module there are no suppliers, and the order form still opens with an empty
  // supplier box.
  if (!hasDataModule()) return {};
  if (!dataModule().TbKsysmas.active()) dataModule().TbKsysmas.open();
  if (dataModule().TbKsysmas.isEmpty()) return {};
  // Blank lines at the end would become empty choices in the supplier box, so they are dropped;
  // blank lines between suppliers stay.
  std::vector<std::string> lines = TextToLines(dataModule().TbKsysmas.fieldByName("仕入先情報").asString());
  while (!lines.empty() && trimmed(lines.back()).empty()) lines.pop_back();
  return lines;
}

}  // namespace

double ZaiPreparedGrams(double NetGrams, double WastePercent) {
  // The guard keeps the divisor between 0 and 100. With 20 % waste, 80 g net gives 80 x 100 / 80 =
  // 100 g to buy; at 0, below 0, or from 100 up the net amount comes back unchanged.
  if (WastePercent <= 0 || WastePercent >= 100) return NetGrams;
  return NetGrams * 100.0 / (100.0 - WastePercent);
}

std::string ZaiListLine(const std::string& Name, const std::string& UsedText, double PreparedGrams) {
  // The commas separate the three columns that Setup splits again. The padding to 16 and 10 only
  // lines the text up, and Setup trims it off.
  return txt::format("%-16s, %10s, %s", Name.c_str(), UsedText.c_str(), ExactFigureText(12, PreparedGrams).c_str());
}

void ShowZaiList(const std::string& Title, const TDateMealKey& From, const TDateMealKey& To,
                 const std::vector<std::string>& Lines) {
  // Title and lines travel both in the request's plain fields and in the typed arguments. Present
  // reads the typed ones, which alone carry the period.
  Dialogs::Request r;
  r.caption = "食材リスト";
  r.text = Title;
  r.items = Lines;
  KZaiListForm.ask(r, TZaiListArgs{Title, From, To, Lines});
}

TKZaiListF::TKZaiListF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KZaiListF"));
  setWindowTitle(sj::toQ("食材リスト"));
  ShTait = new QLabel(this);
  ShTait->setObjectName(QStringLiteral("ShTait"));
  dayLb = new QLabel(this);
  dayLb->setObjectName(QStringLiteral("dayLb"));
  HtDatePick = new QDateEdit(this);
  HtDatePick->setObjectName(QStringLiteral("HtDatePick"));
  HtDatePick->setCalendarPopup(true);
  HtDatePick->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
  RetBtn = NamedButton(this, "RetBtn", "戻る");

  ZLvew = new QTreeWidget(this);
  ZLvew->setObjectName(QStringLiteral("ZLvew"));
  ZLvew->setRootIsDecorated(false);
  ZLvew->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ZLvew->setHeaderLabels({sj::toQ("食品名"), sj::toQ("使用量"), sj::toQ("準備量")});
  ZLvew->setColumnWidth(0, 140);
  ZLvew->setColumnWidth(1, 80);
  ZLvew->setColumnWidth(2, 80);
  CopyBtn = NamedButton(this, "CopyBtn", "→", "選択されている食品を、全て発注ﾘｽﾄにｺﾋﾟ-します。");

  Sg1 = new TSmartGrid(this);
  Sg1->setObjectName(QStringLiteral("Sg1"));
  Sg1->SetColCount(kOrderCols);
  Sg1->SetFixedCols(0);
  Sg1->SetFixedRows(1);
  Sg1->SetDefaultRowHeight(20);
  Sg1->SetColTitles({"食品名", "量", "メモ"});
  Sg1->SetColWidths(0, 164);
  Sg1->SetColWidths(1, 110);
  Sg1->SetColWidths(2, 212);
  // Starts in row selection, so that a click marks an order row and does not open a cell editor.
  Sg1EditOnOff(false);
  // Titles, empty cells and the name column keep the grid's own drawing. Amounts stand on the
  // right, memos on the left.
  Sg1->OnDrawDefCell = [](TSmartGrid*, int col, int row, const QRect&, TGridDrawState, bool&, TDrawOptions& o) {
    if (row == 0 || o.doText.empty() || col == 0) return;
    o.doFont.Font.setPointSize(11);
    o.doTextHPos = col == 1 ? thpRight : thpLeft;
  };
  Sg1->OnDblClick = [this](TStringGrid*) { Sg1DblClick(); };
  Sg1->OnKeyDown = [this](TStringGrid*, int& key, Qt::KeyboardModifiers) { Sg1KeyDown(key); };
  Sg1->OnKeyUp = [this](TStringGrid*, int& key, Qt::KeyboardModifiers) { Sg1KeyUp(key); };
  // Lets eventFilter see the grid gain and lose the focus, which is when the input method is
  // switched.
  Sg1->installEventFilter(this);
  Sg1->setContextMenuPolicy(Qt::CustomContextMenu);

  ClearBtn = NamedButton(this, "ClearBtn", "ｸﾘｱ", "全てｸﾘｱ-します。（全削除）");
  DeleteBtn = NamedButton(this, "DeleteBtn", "削除", "現在のｶ-ｿﾙ位置の食品を削除します。");
  SearchBtn = NamedButton(this, "SearchBtn", "検索", "食品を検索して、追加します。");
  SiiresakiCBox = new QComboBox(this);
  SiiresakiCBox->setObjectName(QStringLiteral("SiiresakiCBox"));
  // Editable, so that an order can go to a supplier missing from the basic information; printing
  // takes the box's text, not its index.
  SiiresakiCBox->setEditable(true);
  SiiresakiCBox->setMinimumWidth(220);
  Print1Btn = NamedButton(this, "Print1Btn", "食材リスト");
  Print2Btn = NamedButton(this, "Print2Btn", "発注");

  PopupMenu1 = new QMenu(this);
  struct MenuItem {
    const char* caption;
    int tag;
  };
  // The tags are the case numbers in Sg1subMenu; change both together.
  constexpr MenuItem items[] = {{"全削除", 1}, {"削除", 2}, {"検索", 3}, {"切り取り", 4}, {"貼り付け", 5}};
  for (const MenuItem& m : items) {
    QAction* a = PopupMenu1->addAction(sj::toQ(m.caption));
    const int tag = m.tag;
    connect(a, &QAction::triggered, this, [this, tag] { Sg1subMenu(tag); });
    // Kept so that PopupMenu1Popup can enable pasting each time the menu opens.
    if (tag == 5) Paste1 = a;
  }
  connect(PopupMenu1, &QMenu::aboutToShow, this, &TKZaiListF::PopupMenu1Popup);
  connect(Sg1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(Sg1->viewport()->mapToGlobal(p)); });

  auto* head = new QHBoxLayout;
  head->addWidget(ShTait);
  head->addWidget(dayLb, 1);
  head->addWidget(new QLabel(sj::toQ("発注日"), this));
  head->addWidget(HtDatePick);
  head->addWidget(RetBtn);
  auto* orderBar = new QHBoxLayout;
  orderBar->addWidget(ClearBtn);
  orderBar->addWidget(DeleteBtn);
  orderBar->addWidget(SearchBtn);
  orderBar->addWidget(new QLabel(sj::toQ("発注先"), this));
  orderBar->addWidget(SiiresakiCBox, 1);
  orderBar->addWidget(Print1Btn);
  orderBar->addWidget(Print2Btn);
  auto* leftPane = new QWidget(this);
  auto* left = new QHBoxLayout(leftPane);
  left->setContentsMargins(0, 0, 0, 0);
  left->addWidget(ZLvew, 1);
  left->addWidget(CopyBtn);
  auto* rightPane = new QWidget(this);
  auto* right = new QVBoxLayout(rightPane);
  right->setContentsMargins(0, 0, 0, 0);
  right->addLayout(orderBar);
  right->addWidget(Sg1, 1);
  auto* split = new QSplitter(this);
  split->addWidget(leftPane);
  split->addWidget(rightPane);
  split->setStretchFactor(1, 1);
  auto* box = new QVBoxLayout(this);
  box->addLayout(head);
  box->addWidget(split, 1);
  resize(1000, 600);
  // Both pointers must be set before fitListColumns, which uses them without a check.
  listPane_ = leftPane;
  split_ = split;
  fitListColumns();

  connect(RetBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(CopyBtn, &QPushButton::clicked, this, &TKZaiListF::CopyBtnClick);
  connect(ClearBtn, &QPushButton::clicked, this, &TKZaiListF::ClearBtnClick);
  connect(DeleteBtn, &QPushButton::clicked, this, &TKZaiListF::DeleteBtnClick);
  connect(SearchBtn, &QPushButton::clicked, this, &TKZaiListF::SearchBtnClick);
  connect(Print1Btn, &QPushButton::clicked, this, [this] { PrintBtnClick(1); });
  connect(Print2Btn, &QPushButton::clicked, this, [this] { PrintBtnClick(2); });
}

Dialogs::Answer TKZaiListF::Present(const Dialogs::Request& r) {
  TKZaiListF f(DialogOwner());
  // Setup must run before exec. Without arguments of the right type the form opens with its labels
  // and list unfilled.
  if (const TZaiListArgs* a = KZaiListForm.argsOf(r)) f.Setup(*a);
  f.exec();
  Dialogs::Answer ans;
  // The caller gets Cancel however the form was closed, as there is no result to take over.
  ans.code = Dialogs::Cancel;
  return ans;
}

void TKZaiListF::Setup(const TZaiListArgs& Args) {
  ShTait->setText(sj::toQ(Args.Title));
  dayLb->setText(sj::toQ(PeriodText(1, periodPoint(Args.From), periodPoint(Args.To))));
  // One title row, a row for each line and five spare ones: 10 lines give 16 rows.
  Sg1->SetRowCount(static_cast<int>(Args.Lines.size()) + 6);
  ListViewFromCommaLines(ZLvew, Args.Lines);
  for (int i = 0; i < ZLvew->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = ZLvew->topLevelItem(i);
    for (int c = 0; c < 3; ++c) it->setText(c, it->text(c).trimmed());
    // Turns the prepared figure into the amount text the order uses. CopyBtnClick takes this cell
    // as it stands, so copied and searched foods show their amounts alike.
    it->setText(2, sj::toQ(shownAmount(LooseToFloat(sj::fromQ(it->text(2))))));
    it->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    it->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  }
  // Measured again here because the constructor could fit only the headings; the figures are in
  // place now.
  fitListColumns();
  // Set once per opening, so that a return from the food search keeps the
  // date, the supplier and the cut rows the user has.
  HtDatePick->setDate(toQDate(sysclock::now()));
  SiiresakiCBox->clear();
  for (const std::string& s : supplierLines()) SiiresakiCBox->addItem(sj::toQ(s));
  SiiresakiCBox->setCurrentIndex(SiiresakiCBox->count() > 0 ? 0 : -1);
  if (SiiresakiCBox->count() == 0) SiiresakiCBox->setEditText(QString());
  ZaiClipRows.clear();
}

void TKZaiListF::PrintBtnClick(int Tag) {
  // The document name is set before the printer dialog. The order sheet is named by its order
  // date, the food list by today.
  if (Tag == 2) PrnDocumentName("発注表", fromQDate(HtDatePick->date()));
  else PrnDocumentName("食材リスト", Today());
  // Cancelling the printer dialog leaves before anything is printed.
  if (!PrnPrintDialog()) return;
  if (Tag == 1)
    PrintZaiList("食材リスト", sj::fromQ(dayLb->text()), sj::fromQ(ShTait->text()), ZLvew);
  else if (Tag == 2)
    PrintOrderSheet("発注表", DateToStr(fromQDate(HtDatePick->date())), sj::fromQ(SiiresakiCBox->currentText()), Sg1);
}

void TKZaiListF::fitListColumns() {
  for (int c : {1, 2}) {
    ZLvew->resizeColumnToContents(c);
    // Fits the widest figure but does not go below 80, so short amounts don't squeeze the column.
    ZLvew->setColumnWidth(c, std::max(80, ZLvew->columnWidth(c)));
  }
  int columns = 0;
  for (int c = 0; c < ZLvew->columnCount(); ++c) columns += ZLvew->columnWidth(c);
  auto* left = qobject_cast<QBoxLayout*>(listPane_->layout());
  // Adds up what stands side by side in the pane. Columns of 140, 80 and 80, a scroll bar of 16, a
  // frame of 1 on both sides, a spacing of 6 and a button of 30 make 300 + 16 + 2 + 6 + 30 + 4 =
  // 358.
  const int pane = columns + ZLvew->verticalScrollBar()->sizeHint().width() + 2 * ZLvew->frameWidth() +
                   (left ? left->spacing() : 0) + CopyBtn->sizeHint().width() + 4;
  listPane_->setMinimumWidth(pane);
  // The order pane gets the rest of the width, but at least 1, as the difference turns negative
  // when the form is narrower than the list pane.
  split_->setSizes({pane, std::max(1, width() - pane)});
}

// Looks at the name column alone, and a name of blanks counts as free. When the last row is named
// the result equals RowCount, which insertOrderRow answers by appending.
int TKZaiListF::insertionRow() const {
  int p = Sg1->Row();
  if (p < 1) p = 1;
  if (!trimmed(Sg1->Cells(0, p)).empty()) ++p;
  return p;
}

// p may be at most RowCount: appending adds at the end whatever p is, and the callers then write
// their cells into row p.
void TKZaiListF::insertOrderRow(int p) {
  if (p >= Sg1->RowCount())
    Sg1->AppendRow();
  else
    Sg1->InsertRow(p);
}

// Works in two ways. Selected foods are inserted at the cursor and the order stays; with nothing
// selected the whole list replaces the order, memos included.
void TKZaiListF::CopyBtnClick() {
  std::vector<QTreeWidgetItem*> chosen;
  // Walking the list keeps the foods in list order, whatever order they were clicked in.
  for (int i = 0; i < ZLvew->topLevelItemCount(); ++i)
    if (ZLvew->topLevelItem(i)->isSelected()) chosen.push_back(ZLvew->topLevelItem(i));
  if (!chosen.empty()) {
    int p = insertionRow();
    for (QTreeWidgetItem* it : chosen) {
      insertOrderRow(p);
      Sg1->SetCells(0, p, sj::fromQ(it->text(0)));
      // Column 2 is the prepared amount, waste included, since that is what has to be bought.
      Sg1->SetCells(1, p, sj::fromQ(it->text(2)));
      // The focus follows the inserted rows. With the cursor on a named row 3, two foods go to
      // rows 4 and 5, and the next copy starts at row 6.
      Sg1->FocusCell(Sg1->Col(), p);
      ++p;
    }
    return;
  }
  GridClearBody(Sg1);
  const int n = ZLvew->topLevelItemCount();
  // A title row, n foods and ten spare rows for additions.
  Sg1->SetRowCount(n + 11);
  for (int i = 0; i < n; ++i) {
    QTreeWidgetItem* it = ZLvew->topLevelItem(i);
    Sg1->SetCells(0, i + 1, sj::fromQ(it->text(0)));
    Sg1->SetCells(1, i + 1, sj::fromQ(it->text(2)));
  }
  if (n > 0) Sg1->FocusCell(Sg1->Col(), n);
}

void TKZaiListF::PopupMenu1Popup() { Paste1->setEnabled(!ZaiClipRows.empty()); }

void TKZaiListF::Sg1subMenu(int Tag) {
  switch (Tag) {
    case 1: ClearBtnClick(); break;
    case 2: DeleteBtnClick(); break;
    case 3: SearchBtnClick(); break;
    case 4: Sg1Cut(); break;
    case 5: Sg1Put(); break;
    default: break;
  }
}

void TKZaiListF::ClearBtnClick() { GridClearBody(Sg1); }

void TKZaiListF::DeleteBtnClick() {
  const TGridRect s = Sg1->Selection();
  // The whole selected range goes, not just the cursor row. ZaiClipRows is left alone, so an
  // earlier cut can still be pasted.
  Sg1CutSub(s.Top, s.Bottom);
}

void TKZaiListF::SearchBtnClick() {
  std::vector<TZaiLineRec> picked;
  if (!screens::pickFoods(1, std::string(), 0, TEiyouSelRec{}, picked) || picked.empty()) return;
  // Remembered before the inserts, because the cursor returns to this row number at the end,
  // unlike in CopyBtnClick.
  const int row = Sg1->Row();
  int p = insertionRow();
  for (const TZaiLineRec& line : picked) {
    insertOrderRow(p);
    Sg1->SetCells(0, p, line.Name.str());
    Sg1->SetCells(1, p, shownAmount(line.Amount));
    ++p;
  }
  Sg1->FocusCell(Sg1->Col(), row);
}

void TKZaiListF::Sg1CutSub(int Top, int Bottom) {
  // A selection that reaches into the title row is cut back to the body. If it held the title row
  // alone, Bottom is now below Top and nothing is deleted.
  if (Top < Sg1->FixedRows()) Top = Sg1->FixedRows();
  if (Bottom < Top) return;
  // Runs from the bottom up, since each deletion moves the rows below it: for 2 to 4 it deletes 4,
  // 3, 2, and the numbers still to come stay right.
  for (int r = Bottom; r >= Top; --r) Sg1->DeleteRow(r);
}

void TKZaiListF::Sg1Cut() {
  const TGridRect s = Sg1->Selection();
  // A new cut replaces the one before it; the two are not joined.
  ZaiClipRows.clear();
  for (int r = std::max(s.Top, Sg1->FixedRows()); r <= s.Bottom; ++r) {
    std::vector<std::string> cells;
    for (int c = Sg1->FixedCols(); c < Sg1->ColCount(); ++c) cells.push_back(Sg1->Cells(c, r));
    ZaiClipRows.push_back(cells);
  }
  // Deletes only after the cells are copied. The range has the same lower limit as the loop above,
  // so both cover the same rows.
  Sg1CutSub(s.Top, s.Bottom);
}

void TKZaiListF::Sg1Put() {
  if (ZaiClipRows.empty()) return;
  int c = Sg1->Row();
  // f is the row after the last filled one. With rows 1 to 5 filled, f is 6: a cursor on 3 pastes
  // at 4, on 5 at 6, on 9 also at 6, and on 1 at 1, above the first food.
  const int f = GridLastFilledRow(Sg1, 0) + 1;
  if (c > 1 && c < f) ++c;  // below the current row
  if (f < c) c = f;         // below the named rows: right after them
  if (c < 1) c = 1;
  const int n = static_cast<int>(ZaiClipRows.size());
  // Adding n rows first keeps the paste position inside the grid, so the rows are inserted there
  // and not appended.
  Sg1->SetRowCount(Sg1->RowCount() + n);
  for (int i = 0; i < n; ++i) {
    insertOrderRow(c + i);
    const std::vector<std::string>& cells = ZaiClipRows[static_cast<std::size_t>(i)];
    for (int k = Sg1->FixedCols(); k < Sg1->ColCount(); ++k) {
      const std::size_t at = static_cast<std::size_t>(k - Sg1->FixedCols());
      // A cell the cut row does not have is written as empty.
      Sg1->SetCells(k, c + i, at < cells.size() ? cells[at] : std::string());
    }
  }
  ZaiClipRows.clear();  // a cut is pasted once
}

// Switches between two exclusive modes: cell editing, or whole rows with ranges. The other grid
// options keep their bits.
void TKZaiListF::Sg1EditOnOff(bool On) {
  TGridOptions o = Sg1->Options();
  if (On)
    o = (o & ~(goRowSelect | goRangeSelect)) | goEditing;
  else
    o = (o & ~goEditing) | goRowSelect | goRangeSelect;
  Sg1->SetOptions(o);
}

void TKZaiListF::Sg1DblClick() { Sg1EditOnOff(true); }

void TKZaiListF::Sg1KeyDown(int& Key) {
  if (Key == Qt::Key_Shift || Key == Qt::Key_Control || Key == Qt::Key_Alt) return;  // a range by Shift and arrows
  // Up and Down go back to selecting rows; other keys turn editing on, so that typing lands in the
  // cell. This runs before Sg1KeyUp checks the mode for the same key.
  Sg1EditOnOff(Key != Qt::Key_Up && Key != Qt::Key_Down);
}

void TKZaiListF::Sg1KeyUp(int& Key) {
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
    if (Sg1->Options() & goRowSelect) {
      Sg1EditOnOff(false);
      // Zero marks Enter as used up, so that it has no further effect in row selection.
      Key = 0;
    } else {
      GridEnterKey(Sg1, Key, 0, 0);
    }
    return;
  }
  // While a cell editor is open, Delete belongs to its text. Otherwise it removes the cursor row,
  // but not the title row.
  if (Key == Qt::Key_Delete && !Sg1->EditorMode() && Sg1->Row() >= Sg1->FixedRows()) Sg1->DeleteRow(Sg1->Row());
}

bool TKZaiListF::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Sg1 && e->type() == QEvent::FocusIn) SetFormIme(this, 1);
  if (watched == Sg1 && e->type() == QEvent::FocusOut) SetFormIme(this, 0);
  // The event is passed on, because the grid itself still has to handle the focus change.
  return QDialog::eventFilter(watched, e);
}
