// The weekly table's two-step block edits: a block of meal cells taken as the
// source, a command chosen, the target clicked; the scope question, the core's
// block operation and the reload. While a command waits, the grid shows its
// cursor and a frame of the source block follows the mouse. Also the grid's
// mouse down and double click, which lead to the edits, the header and cell
// clicks and the day-menu window.
#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "core/records/KMBKon.h"
#include "core/menus/KonValFanc.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/dialogs/PMesSelect1.h"
#include "foundation/dialogs/Wait_Disp.h"
#include "foundation/grid/PSGsub.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/icons/ScreenCursor.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/KEyTv2.h"
#include "planning/week/Week.h"

namespace {

// The drag frame: a teal frame 3 pixels wide over the grid that lets the mouse through.
class TDragFrame : public QWidget {
 public:
  explicit TDragFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DragFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(QColor(0x00, 0x80, 0x80), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(1, 1, -2, -2));
  }
};

// What each item of the edit group does: the source kind it stamps, the
// cursor it waits with (0: it acts at once or ends), the action it runs at
// once (none: it waits for its target) and its status texts.
struct TEditItem {
  WeekEditItem Item;
  std::uint8_t Kind;
  int Cursor;
  std::optional<WeekEditAction> ActNow;
  const char* Mes0;
  const char* Mes1;
};
constexpr TEditItem kEditItems[] = {
    {WeekEditItem::Exchange, 6, TWeekFm::CursorExchange, std::nullopt, "[交換]", "交換先を指定します。"},
    {WeekEditItem::CutPaste, 10, TWeekFm::CursorCutPaste, std::nullopt, "[切取,張付]", "張付先を指定します。"},
    {WeekEditItem::Copy, 7, TWeekFm::CursorCopy, std::nullopt, "[コピ－]", "張付先を指定します。"},
    {WeekEditItem::CopyAlso, 7, TWeekFm::CursorCopy, std::nullopt, "[コピ－]", "張付先を指定します。"},
    {WeekEditItem::Delete, 0, 0, WeekEditAction::Delete, "", ""},
    {WeekEditItem::Tv2, 6, TWeekFm::CursorTv2, std::nullopt, "[Tv2Ed]", "献立を指定します。"},
    {WeekEditItem::Stop, 0, 0, std::nullopt, "", ""},
    {WeekEditItem::FoodConvert, 0, 0, WeekEditAction::FoodConvert, "", ""},
};

const TEditItem* editItemOf(int Item) {
  for (const TEditItem& e : kEditItems)
    if (weekCode(e.Item) == Item) return &e;
  return nullptr;
}

// The questions of the confirmed actions.
constexpr struct {
  WeekEditAction Action;
  const char* Ask;
} kEditAsks[] = {
    {WeekEditAction::Exchange, WeekAskExchange},
    {WeekEditAction::CutPaste, WeekAskCutPaste},
    {WeekEditAction::Paste, WeekAskPaste},
    {WeekEditAction::Delete, WeekAskDelete},
    {WeekEditAction::CycleMenu, WeekAskCycle},
    {WeekEditAction::FoodConvert, "食材・量の一括変換をしますか＿？"},
    {WeekEditAction::TransferMake, "転送Fを、作成しますか＿？"},
    {WeekEditAction::TransferLoad, "転送Fを、読み込みますか＿？"},
    {WeekEditAction::CardSaving, "献立ｶ-ﾄﾞ(節約)を、印刷しますか＿？"},
    {WeekEditAction::CardA4, "献立ｶ-ﾄﾞ(A4)を、印刷しますか＿？"},
    {WeekEditAction::IngredientList, "食材リストを、作成しますか＿？"},
};

const char* editAskOf(WeekEditAction Action) {
  for (const auto& a : kEditAsks)
    if (a.Action == Action) return a.Ask;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the first step

void TWeekFm::ComWeekEdit(int Item) {
  const TEditItem* e = editItemOf(Item);
  if (!e) return;
  if (Item == weekCode(WeekEditItem::Stop)) {
    EditActionEnd();
    return;
  }
  // The source: the selection within the week's meal cells, its rows turned into meals and back.
  const TGridRect sel = GridRectClip(SG1->Selection(), bounds_);
  weekData().WeekSelSrc = WeekSelToGrid(SG1, WeekSelFromCells(sel));
  weekData().WeekCellsBak = weekData().WeekCells;
  weekData().WeekSrcStartDate = konSession().WeekStartDate;
  weekData().WeekSrcShokuShName = weekData().WeekShokuShName;
  SG1->InvalidateGrid();
  CursorToCell(SG1, SG1->Col(), SG1->Row(), 1);
  if (e->ActNow) {
    EditActionCall(*e->ActNow);
    return;
  }
  weekData().WeekSelSrc.Kind = e->Kind;
  if (Item == weekCode(WeekEditItem::Tv2)) AsaYuuRecordMake(weekData().WeekSelSrc.Day1, weekData().WeekSelSrc.Meal1, weekData().WeekShokuShName, tv2Src_);
  setEditCursor(e->Cursor);
  const QRect block = SG1->CellRect(weekData().WeekSelSrc.Day1, weekData().WeekSelSrc.Meal1).united(
      SG1->CellRect(weekData().WeekSelSrc.Day2, weekData().WeekSelSrc.Meal2));
  dragSize_ = block.adjusted(5, 5, -5, -5).size().expandedTo(QSize(6, 6));
  if (!dragFrame_) dragFrame_ = new TDragFrame(SG1->viewport());
  dragOn_ = true;
  dragFrameMove(SG1->viewport()->mapFromGlobal(QCursor::pos()));
  ComWeekEditMes(Item);
}

void TWeekFm::ComWeekEditMes(int Item) {
  const TEditItem* e = editItemOf(Item);
  WeekComMes(e ? e->Mes0 : "", e ? e->Mes1 : "");
  lastMes_ = -1;
}

void TWeekFm::setEditCursor(int Cursor) {
  editCursor_ = Cursor;
  switch (Cursor) {
    case 0: SG1->unsetCursor(); break;
    case CursorCutPaste: SG1->setCursor(Qt::PointingHandCursor); break;
    case CursorCopy: SG1->setCursor(Qt::DragCopyCursor); break;
    default: SG1->setCursor(ScreenCursor(Cursor)); break;
  }
}

QRect TWeekFm::DragFrame() const { return dragFrame_ && dragOn_ ? dragFrame_->geometry() : QRect(); }

void TWeekFm::dragFrameMove(QPoint At) {
  if (!dragFrame_ || !dragOn_) return;
  dragFrame_->setGeometry(QRect(At, dragSize_));
  dragFrame_->show();
  dragFrame_->raise();
}

// ---------------------------------------------------------------- the second step

void TWeekFm::CG1EditAction() {
  if (weekData().WeekSelSrc.Kind == 0) return;
  const int c = SG1->Col(), r = SG1->Row();
  // Only a breakfast, lunch or supper cell of the week is a target.
  const TWeekSel dst = r >= 1 && r <= 3 ? WeekSelOfDayMeal(weekData().WeekSelSrc.Kind, c, r) : WeekSelInit();
  if (dst.Kind == 0) return;
  weekData().WeekSelDst = dst;
  SG1->SetSelection({weekData().WeekSelSrc.Day1, weekData().WeekSelSrc.Meal1, weekData().WeekSelSrc.Day2, weekData().WeekSelSrc.Meal2});
  switch (editCursor_) {
    case CursorTv2: EditTv2(weekData().WeekShokuShName); break;
    case CursorCutPaste: EditActionCall(WeekEditAction::CutPaste); break;
    case CursorCopy: EditActionCall(WeekEditAction::Paste); break;
    default: EditActionCall(WeekEditAction::Exchange); break;
  }
}

void TWeekFm::EditActionCall(WeekEditAction Action) {
  const char* ask = editAskOf(Action);
  const int answer =
      ask ? ShowMesSelect1Shoku(WeekBlockAsk(weekCode(Action), ask), weekData().WeekShokuShName, "全食種", 1) : Dialogs::No;
  SG1->InvalidateGrid();
  int done = -1;
  if (answer == 1 || answer == 6) {
    done = editActionRun(Action, answer == 6 ? 1 : 0);
    KonWeekStdayChange(Action == WeekEditAction::CycleMenu ? weekData().CycleNewDate : konSession().WeekStartDate);
  }
  EditActionEnd();
  // The status line tells what the block command did.
  if (done >= 0) WeekCmBar0->setText(sj::toQ(WeekBlockDoneText(weekCode(Action), done)));
}

int TWeekFm::editActionRun(WeekEditAction Action, int Scope) {
  const TGridRect sel = SG1->Selection();
  TWait_DispFm1->Disp_Open("処理中！", "");
  const std::unique_ptr<TWeekWait> waiting = waitOf();
  TWeekWait& wait = *waiting;
  int done = -1;
  try {
    switch (Action) {
      case WeekEditAction::Exchange: {
        int moved = 0;
        done = WeekBlockExchange(*this, Scope, wait, &moved) ? moved : 0;
        break;
      }
      case WeekEditAction::CutPaste: done = WeekBlockCutPaste(*this, Scope, wait); break;
      case WeekEditAction::Paste: done = WeekBlockCopy(*this, Scope, konSession().KonKind, wait); break;
      case WeekEditAction::Delete: done = WeekBlockDelete(*this, Scope, wait); break;
      case WeekEditAction::CycleMenu: done = CycleKonMake(weekData().WeekShokuShName, Scope); break;
      case WeekEditAction::FoodConvert: WeekZaiHenkan(sel, Scope); break;
      case WeekEditAction::TransferMake: WeekTensouMake(sel, Scope); break;
      case WeekEditAction::TransferLoad: WeekTensouLoadCall(); break;
      case WeekEditAction::CardSaving: WeekCardPrint(1, sel, Scope); break;
      case WeekEditAction::CardA4: WeekCardPrint(2, sel, Scope); break;
      case WeekEditAction::IngredientList: ComZaiListMake(Scope); break;
    }
  } catch (const std::exception& e) {
    // A block command rolls back whole; the wait frame and the command end as after a run.
    TWait_DispFm1->Disp_Close();
    if (WeekBlockDoneText(weekCode(Action), 0).empty()) throw;
    ShowWarningBox(KonChangeFailedText(WeekBlockFailedHead(weekCode(Action)), e));
    return 0;
  }
  TWait_DispFm1->Disp_Close();
  return done;
}

void TWeekFm::EditActionEnd() {
  WeekSelClear(*this);
  setEditCursor(0);
  dragOn_ = false;
  if (dragFrame_) dragFrame_->hide();
  lastMes_ = -1;
  WeekComMes_Call(1);
}

void TWeekFm::EditTv2(const std::string& DietType) {
  TAsaYuuRecord dst;
  AsaYuuRecordMake(weekData().WeekSelDst.Day1, weekData().WeekSelDst.Meal1, DietType, dst);
  auto keyOf = [](const TAsaYuuRecord& p) {
    TKonDayKey k = KonDayKeyMake(p.MealName, p.Text, 0, konSession().KonKind, p.Date);
    if (p.MealIndex >= 1 && p.MealIndex <= 4) k.Link = KonDayLinkGet(k);
    return k;
  };
  // The source cell as it was when it was taken (its week and diet type).
  TAsaYuuRecord src = tv2Src_;
  src.Date = std::floor(weekData().WeekSrcStartDate) + src.Day - 1;
  TKonDayKey a = keyOf(src), b = keyOf(dst);
  if (a.Link > 0 && b.Link > 0 && ShowKEyTv2(a, b, sel_)) KonWeekStdayChange(konSession().WeekStartDate);
  EditActionEnd();
}

void TWeekFm::EdStopClick() {
  EditActionEnd();
  if (backArmed_) BackDayBtnInit(0);
}

// ---------------------------------------------------------------- the grid's mouse

void TWeekFm::CG1MouseDown(Qt::MouseButton Button, int X, int Y) {
  if (dblClicked_) {  // the press that came with a double click
    dblClicked_ = false;
    return;
  }
  pressedEdit_ = false;
  {
    int c = -1, r = -1;
    SG1->MouseToCell(X, Y, c, r);
    if (Button != Qt::RightButton || r != 5) pressedCell_ = QPoint(c, r);
  }
  if (Button == Qt::RightButton) return;
  if (editCursor_ != 0) {
    pressedEdit_ = true;
    CG1EditAction();
    return;
  }
  int c = -1, r = -1;
  SG1->MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return;
  CellClick(c, r, QPoint(X, Y));
}

void TWeekFm::SG1DblClick() {
  dblClicked_ = true;
  // A double click that ended a waiting command opens nothing.
  if (pressedEdit_ || editCursor_ != 0) return;
  const QPoint at = QCursor::pos();
  if (SG1->Row() >= 1 && SG1->Row() <= 4 && SG1->Col() >= 1 && SG1->Col() <= 7) KonDayCall_Call();
  QCursor::setPos(at);
}

void TWeekFm::SG1MouseUp() {
  TGridRect s = SG1->Selection();
  s.Left = std::clamp(s.Left, bounds_.Left, bounds_.Right);
  s.Right = std::clamp(s.Right, bounds_.Left, bounds_.Right);
  s.Top = std::clamp(s.Top, bounds_.Top, bounds_.Bottom);
  s.Bottom = std::clamp(s.Bottom, bounds_.Top, bounds_.Bottom);
  if (s != SG1->Selection()) SG1->SetSelection(s);
}

void TWeekFm::SG1MouseMove(int X, int Y) {
  // While a command waits, the frame of its source block follows the pointer.
  if (dragOn_) {
    dragFrameMove(QPoint(X, Y));
    return;
  }
  int c = -1, r = -1;
  SG1->MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return;
  if (c == 0 && r >= 1) WeekComMes_Call(2);
  else if (r == 0 && c >= 1) WeekComMes_Call(3);
  else if (c <= 7 && r <= 4) WeekComMes_Call(1);
}
