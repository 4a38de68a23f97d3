// The weekly table's commands: the dispatch of the menus' (group, item), the
// remembered day, the reference look and the pop-up's state.
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

#include <cmath>

#include "core/menus/KonValFanc.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/week/Week.h"

// ---------------------------------------------------------------- commands

namespace {

// The command groups by the menus' group numbers, each to the frame's own
// handler of its items; WeekGroup::File closes the window.
struct TComGroup {
  WeekGroup Group;
  void (TWeekFm::*Run)(int Item);
};
constexpr TComGroup kComGroups[] = {
    {WeekGroup::Edit, &TWeekFm::ComWeekEdit},
    {WeekGroup::MenuEdit, &TWeekFm::ComDayMoj},
    {WeekGroup::Search, &TWeekFm::ComOldKonSearch},
    {WeekGroup::DietType, &TWeekFm::ComDietType},
    {WeekGroup::Print, &TWeekFm::ComPrin},
    {WeekGroup::Nutrients, &TWeekFm::ComDaySantei},
    {WeekGroup::Transfer, &TWeekFm::ComTensouFile},
    {WeekGroup::PrintDay, &TWeekFm::ComPrinWide},
    {WeekGroup::PrintWeek, &TWeekFm::ComPrin},
    {WeekGroup::Master, &TWeekFm::ComMaster},
    {WeekGroup::SimpleMenu, &TWeekFm::ComSimpleMenu},
    {WeekGroup::LastEdit, &TWeekFm::ComLastEdit},
};

// File is absent from the table because it has no item handler, and so is Help, so both give
// nullptr here. ComGroupKnown and ComWeek_s therefore test for File before they search.
const TComGroup* comGroupOf(int Group) {
  for (const TComGroup& g : kComGroups)
    if (weekCode(g.Group) == Group) return &g;
  return nullptr;
}

}  // namespace

bool TWeekFm::ComGroupKnown(int Group) const {
  if (Group == weekCode(WeekGroup::File)) return true;
  return comGroupOf(Group) != nullptr;
}

void TWeekFm::ComDietType(int Item) {
  if (owner_) owner_->ComShokuSH(Item);
}

// The commands read their target from WeekCurPos, so it has to be made anew from the focused cell
// and the chosen diet type before one runs.
void TWeekFm::SG1AsaYuuRecordGet() {
  AsaYuuRecordMake(SG1->Col(), SG1->Row(), sj::fromQ(ShokuShuCBox->currentText()), weekData().WeekCurPos);
}

void TWeekFm::CursorToCurrentCell() {
  const QRect r = SG1->CellRect(SG1->Col(), SG1->Row());
  if (r.isValid()) QCursor::setPos(SG1->viewport()->mapToGlobal(r.center()));
}

void TWeekFm::ComWeek(QAction* Sender) {
  if (!Sender) return;
  // The tag is a point, x the group and y the item: (2, 1) is the day menu. Every action connected
  // here needs one, since missing data reads as (0, 0), which is File and closes the window.
  const QPoint tag = Sender->data().toPoint();
  SG1AsaYuuRecordGet();
  // Until a first command has run, one given off a meal cell is taken for a stray click.
  if (firstCommand_ && !weekData().WeekCurPos.Valid) return;
  firstCommand_ = false;
  ComWeek_s(tag.x(), tag.y());
}

void TWeekFm::ComWeek_s(int Group, int Item) {
  // The hook is told of every command, even while CommandsHeld keeps the handler from running.
  if (CommandSeen) CommandSeen(Group, Item);
  const QPoint pointer = QCursor::pos();
  // Cleared before the handler, so that the test below sees only a cell asked for during this
  // command.
  cellAsked_ = {};
  if (!CommandsHeld) {
    if (Group == weekCode(WeekGroup::File)) RetBtnClick();
    else if (const TComGroup* g = comGroupOf(Group)) (this->*g->Run)(Item);
  }
  // Leaving here keeps the waiting command's status texts and leaves the pointer where the user
  // needs it for the second step.
  if (editCursor_ != 0) return;  // a command waits for its target
  WeekComMes_Call(1);
  SG1->InvalidateGrid();
  if (cellAsked_.MealCell()) {
    SG1->FocusCell(cellAsked_.Day, cellAsked_.Meal);
    CursorToCurrentCell();
  } else {
    QCursor::setPos(pointer);  // back where the command began
  }
}

// Both ways store the diet type and start date now shown, so arming must come before the week
// changes, as ComOldKonSearch does it.
void TWeekFm::BackDayBtnInit(int Arm) {
  backArmed_ = Arm != 0;
  backShokuSh_ = weekData().WeekShokuShName;
  backDate_ = konSession().WeekStartDate;
  QPalette pal = BackDayBtn->palette();
  if (backArmed_) {
    BackDayBtn->setAutoRaise(false);
    pal.setColor(QPalette::Button, ColorToQ(0x00FF00));
    BackDayBtn->setText(sj::toQ(DateText(4, konSession().WeekStartDate)));
  } else {
    BackDayBtn->setAutoRaise(true);
    // The style's whole palette replaces the button's, which drops the green set when it was
    // armed.
    pal = BackDayBtn->style()->standardPalette();
    BackDayBtn->setText(QStringLiteral("Mday"));
  }
  BackDayBtn->setPalette(pal);
}

void TWeekFm::BackDayBtnClick() {
  if (!backArmed_) {
    BackDayBtnInit(1);
  } else {
    // Dates count in days, so the rounded difference compares whole days: 7 days apart goes back,
    // the same day only disarms.
    if (backDate_ > 0 && std::lround(backDate_ - konSession().WeekStartDate) != 0)
      KonWeekStdayChangeCall(backShokuSh_, backDate_);
    // Disarming overwrites backDate_ and backShokuSh_, so it has to follow the jump that uses
    // them.
    BackDayBtnInit(0);
  }
  weekView().WeekOpenDate = konSession().WeekStartDate;
  refMode_ = false;
}

void TWeekFm::KonSanshouModeOnOff(bool On, QMenuBar* MainMenu, QMenu* PopupMenu) {
  refMode_ = On;
  if (!On) refColor_ = 0;
  TGridBrush fixed = SG1->DefDrawOptions().ddoFixedBrush();
  TGridFont font = SG1->DefDrawOptions().ddoFixedFont();
  // Colours are written blue, green, red: refColor_ 1 gives a bright blue header, other values
  // navy. Leaving the mode takes the button colour from the window's palette again.
  fixed.Color = On ? (refColor_ == 1 ? 0xFF0000 : 0x800000) : ColorFromQ(palette().color(QPalette::Button));
  font.Color = On ? 0xFFFFFF : 0x000000;
  SG1->DefDrawOptions().SetDdoFixedBrush(fixed);
  SG1->DefDrawOptions().SetDdoFixedFont(font);
  Panel5->setVisible(!On);
  if (MainMenu)
    for (QAction* a : MainMenu->actions()) a->setVisible(!On);
  (void)PopupMenu;
  SG1->InvalidateGrid();
}

// A press on the total row counts only while the focus is still in the pressed column; once it
// moves to another day, the pop-up serves the meal cell again.
bool TWeekFm::onTotalRow() const {
  return pressedCell_.y() == 5 && pressedCell_.x() >= 1 && pressedCell_.x() <= 7 && SG1->Col() == pressedCell_.x();
}

bool TWeekFm::PpMenuOnOff(QMenu* PopupMenu) {
  const int c = SG1->Col(), r = SG1->Row();
  // Off the 28 meal cells the answer is false and the entries keep the state they had.
  if (c < 1 || c > 7 || r < 1 || r > 4) return false;
  const bool filled = weekData().WeekCells[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(r - 1)].Link > 0;
  // Over a day's "計" only the nutrient tables have something to act on.
  const bool total = onTotalRow();
  if (PopupMenu)
    for (QAction* a : PopupMenu->actions()) {
      // Only entries with a submenu carry a group to judge; plain entries stay as they are.
      if (!a->menu()) continue;
      const int group = a->data().toPoint().x();
      // On an empty cell groups 4 and 5 are greyed, as they need a stored menu, while group 2
      // stays open to make one. On the total row group 8 alone is left.
      a->setEnabled(total ? group == weekCode(WeekGroup::Nutrients)
                          : (group != weekCode(WeekGroup::DietType) && group != weekCode(WeekGroup::Print)) || filled);
    }
  return true;
}
