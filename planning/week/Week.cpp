// The weekly table's frame: activation, the loading of a week, the start
// day and the diet type, the wait frame as the loader sees it, and the
// return and help buttons. The construction and the display settings are
// WeekLayout.cpp's.
#include "planning/week/Week.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/data/DM2.h"
#include "core/records/KMBKon.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/controls/ManyBtn.h"
#include "foundation/dialogs/Wait_Disp.h"
#include "foundation/grid/PSGsub.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/pickers/ZmImage.h"
#include "planning/week/WeekParts.h"
#include "platform/State.h"

// Runs the weekly table's frame: it restores the display settings, loads a week of one diet type
// into the grid and saves the state again at the close. Each way to a new week (start day, step
// buttons, diet type, activation) ends in KonWeekStdayChange, which stores the start day in the
// session, clears the grid and has WeekKonLoad fill it through SetCellText. FramActivate does its
// one-time setup before the first load, as it sets the mode and the opening date that
// FramActivate2 uses. WeekFmActivate and FrameClose pair up: one opens the day tables and the date
// form, the other gives them up.
TWeekView& weekView() { return state::owned<TWeekView>("TWeekView"); }

using weekparts::StartDayEdit;
using weekparts::fromQDate;

namespace {

QDate toQDate(TDateTime t) {
  const TDateParts p = DecodeDate(t);
  return QDate(p.Year, p.Month, p.Day);
}

// The default is a control character no ordinary setting holds, so getting it back means the key
// is missing.
bool iniHas(const char* key) {
  static const std::string none = "\x01";
  return IniReadStr(WeekKonSection, key, none) != none;
}

}  // namespace

// ---------------------------------------------------------------- the wait frame as the loader sees it

class TWeekFm::Wait : public TWeekWait {
 public:
  explicit Wait(TWait_DispFm& f) : f_(f) {}
  void Range(int Min, int Max, int Step) override {
    f_.Disp_Range(Min, Max, Step);
    step_ = Step;
    steps_ = 0;
  }
  // The bar advances at every cell and is repainted once a day (four cells):
  // a repaint of every cell cost more than the whole load.
  void Step() override {
    if (++steps_ % 4 == 0) {
      f_.Disp_Step("", "");
      return;
    }
    QProgressBar* bar = f_.ProgressBar1;
    // Capped at the maximum because QProgressBar ignores a value beyond its range, which would
    // leave the bar short of its end.
    bar->setValue(std::min(bar->maximum(), bar->value() + step_));
  }

 private:
  TWait_DispFm& f_;
  int step_ = 1;
  int steps_ = 0;
};

// The returned object keeps only a reference to the wait frame, so it must not outlive this
// frame's TWait_DispFm1.
std::unique_ptr<TWeekWait> TWeekFm::waitOf() { return std::make_unique<Wait>(*TWait_DispFm1); }

// ---------------------------------------------------------------- construction

TWeekFm::TWeekFm(QWidget* parent, TWeekOwner* Owner) : QFrame(parent), owner_(Owner) {
  setObjectName(QStringLiteral("TWeekFm"));
  picturesReadBefore_ = PictureFileReads();
  buildControls();
  buildSettingsPanel();
}

TWeekFm::~TWeekFm() {
  // The start-day box outlives this part of the frame and loses the focus as
  // the frame goes: a typing it ends then is nobody's to hear.
  static_cast<StartDayEdit*>(KWeekStday)->TypingDone = nullptr;
}

bool TWeekFm::eventFilter(QObject* Watched, QEvent* Event) {
  // The grid's rows and columns are laid out anew for its new size; the event itself still goes on
  // to the grid.
  if (Watched == SG1 && Event->type() == QEvent::Resize) WeekDispSet();
  if (Watched == ShokuShuCBox && Event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(Event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ShokuShuCBoxChange();
      // Enter in the diet-type box reloads the week even when the choice is unchanged; returning
      // true keeps the key from going any further.
      return true;
    }
  }
  return QFrame::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------- activation

void TWeekFm::FramActivate(int Mode) {
  WeekDispP0->hide();
  TZmImageFm1->hide();
  WeekSelClear(*this);
  TWait_DispFm1->Disp_Init();
  // What stands above runs at every call, what follows only once, so a later call with another
  // Mode changes nothing.
  if (activated_) return;
  activated_ = true;
  firstCommand_ = true;
  fillDietTypes(ShokuShNameOf(dietTypes().CurShokuShNo + 1));
  mode_ = Mode;
  KonKindSet(Mode == 1 ? 2 : 1);
  FrameInit();
  weekView().WeekOpenDate = WeekFirstOpenDate(weekData().WeekStartWeekday, Today());
}

void TWeekFm::FrameInit() {
  TColor c = WeekTotalBgDefault;
  totalBg_ = StringToColor(IniReadStr(WeekKonSection, "SgKBColor", ""), c) ? c : WeekTotalBgDefault;
  c = WeekTotalFontDefault;
  totalFont_ = StringToColor(IniReadStr(WeekKonSection, "SgFBColor", ""), c) ? c : WeekTotalFontDefault;
  // The mask keeps the four meal bits; the default 7 (binary 0111) shows the first three meals and
  // hides the fourth.
  weekView().WeekMealMask = IniReadInt(WeekKonSection, "WeekDispselClistVal", 7) & 0xF;
  weekView().WeekDispMode = IniReadInt(WeekKonSection, "WeekDspSw", 1);
  if (weekView().WeekDispMode < 1 || weekView().WeekDispMode > 4) weekView().WeekDispMode = 1;
  ManyBtn1->PressCell(weekView().WeekDispMode);
  WeekChtDpCk = IniReadBool(WeekKonSection, "WeekChtDpCk");
  weekView().WeekNinDisp = IniReadBool(WeekKonSection, "WeekNinDpCk");
  WeekChtDpCkBox->setChecked(WeekChtDpCk);
  WeekNinDpCkBox->setChecked(weekView().WeekNinDisp);
  int start0 = 0, days = 7;
  // The stored period counts only when both keys exist; otherwise the table shows seven days from
  // weekday 0.
  if (iniHas("weekY_st") && iniHas("weekY_H")) {
    start0 = WeekStartWeekday0Of(IniReadInt(WeekKonSection, "weekY_st", 0));
    days = WeekDaysOf(IniReadInt(WeekKonSection, "weekY_H", 7));
  }
  WeekDispKikanSet(start0, days);
  weekView().WeekLastDate = WeekLastDateOf(iniHas("ZenkaiWeekStDate"), IniReadStr(WeekKonSection, "ZenkaiWeekStDate", ""), Today());
  lastMes_ = -1;
  WeekComMes_Call(1);
  WeekDispSet();
}

void TWeekFm::fillDietTypes(const std::string& Select) {
  ShokuShuCBox->clear();
  for (const std::string& n : dietTypes().ShokuShNames) ShokuShuCBox->addItem(sj::toQ(n));
  const int i = ShokuShIndex(Select, 1);
  // An empty list takes -1, since std::clamp with an upper bound of -1 below 0 is undefined. With
  // a single diet type an index of 1 is brought down to 0.
  ShokuShuCBox->setCurrentIndex(dietTypes().ShokuShNames.empty() ? -1 : std::clamp(i, 0, ShokuShuCBox->count() - 1));
}

void TWeekFm::WeekFmActivate(bool Welcome) {
  if (hasDataModule()) dataModule().Kday_TableOpen();
  if (!dates_) dates_.emplace(MenuTableDates);
  TenkaiBtn->setVisible(true);
  // A diet type made current elsewhere is shown, in the week in view; else
  // the one shown last.
  const bool changed = dietTypes().CurShokuShNo != lastShokuShNo_;
  fillDietTypes(changed || weekData().WeekShokuShName.empty() ? ShokuShNameOf(dietTypes().CurShokuShNo + 1) : weekData().WeekShokuShName);
  lastShokuShNo_ = dietTypes().CurShokuShNo;
  // Needed only when FramActivate2 will keep the grid: the diet type changed elsewhere and a week
  // has been loaded before. Without NoReload, FramActivate2 loads by itself and a second load
  // would be wasted.
  const bool reloadInView = changed && weekView().WeekNoReload && reloads_ > 0;
  FramActivate2(weekView().WeekNoReload);
  if (reloadInView) KonWeekStdayChange(konSession().WeekStartDate);
  if (Welcome) WeekNewDispPls();
  // From here on an activation keeps the grid, unless the flag is set to false before it.
  weekView().WeekNoReload = true;
}

void TWeekFm::FramActivate2(bool NoReload) {
  TenkaiBtn->setVisible(mode_ == 2);
  ShokuShuCBox->setEnabled(mode_ == 2);
  if (NoReload) return;
  KonWeekStdayChange(weekView().WeekOpenDate);
  BackDayBtnInit(0);
  BackDayBtnInit(1);
}

void TWeekFm::FrameClose() {
  // Stored as a whole day number, which FrameInit reads back as WeekLastDate.
  IniWriteInt(WeekKonSection, "ZenkaiWeekStDate", static_cast<int>(std::lround(konSession().WeekStartDate)));
  IniWriteInt(WeekKonSection, "WeekDspSw", weekView().WeekDispMode);
  if (hasDataModule()) dataModule().Kday_TableClose();
  dates_.reset();
  Tv_wM.Clear();
  Tv_wS.Clear();
}

// ---------------------------------------------------------------- loading

void TWeekFm::KonWeekStdayChange(TDateTime Date) {
  QPalette pal = SDayPanel->palette();
  const QPalette face = pal;
  pal.setColor(QPalette::Window, Qt::magenta);
  SDayPanel->setPalette(pal);
  // Painted at once, because the load below runs before control returns to the event loop; the
  // panel stays magenta until the old palette comes back.
  SDayPanel->repaint();
  // The time of day is cut off, 45000.75 becoming 45000, so that start days compare equal by day.
  konSession().WeekStartDate = std::floor(Date);
  settingDate_ = true;
  KWeekStday->setDate(toQDate(konSession().WeekStartDate));
  settingDate_ = false;
  std::string diet = sj::fromQ(ShokuShuCBox->currentText());
  // In mode 1 the week belongs to a person, so the link number as text takes the place of the
  // combo's diet type.
  if (mode_ == 1) diet = std::to_string(konSession().CurKnjData.KnjLink);
  weekData().WeekShokuShName = diet;
  ShokuShSelect(diet);
  lastShokuShNo_ = dietTypes().CurShokuShNo;  // a diet type chosen here is one the table has seen
  TWait_DispFm1->resize(254, 110);
  // Centred in the frame: at a width of 1000 the left edge is (1000 - 254) / 2 = 373. A frame
  // smaller than the box gives 0, not a negative place.
  TWait_DispFm1->move(std::max(0, (width() - 254) / 2), std::max(0, (height() - 110) / 2));
  TWait_DispFm1->Disp_Open("検索中です！", "しばらくお待ち下さい。");
  KonWeekStdayChangeDisp();
  sel_ = ShokuShEiKoumoku(diet);
  Wait wait(*TWait_DispFm1);
  WeekKonLoad(*this, 7, wait, diet, konSession().WeekStartDate);
  // Uses the selection taken above for the same diet type, and comes after the load because the
  // texts are made from the loaded week.
  WeekEiyouTextSet(sel_, *this);
  WeekDispSetRow();  // the rows fit the lists of the diet type's items
  ++reloads_;
  SG1->InvalidateGrid();
  SDayPanel->setPalette(face);
  TWait_DispFm1->Disp_Close();  // repaints the frame with its grid
}

// The combo is set first, since KonWeekStdayChange reads the diet type from its text. A name not
// in the list leaves the combo as it is, and the week loads for the type shown.
void TWeekFm::KonWeekStdayChangeCall(const std::string& DietTypeName, TDateTime Date) {
  dietTypeShow(DietTypeName);
  KonWeekStdayChange(Date);
}

void TWeekFm::dietTypeShow(const std::string& DietTypeName) {
  const int i = ShokuShIndex(DietTypeName, -1);
  if (i >= 0 && i < ShokuShuCBox->count()) ShokuShuCBox->setCurrentIndex(i);
}

void TWeekFm::KonWeekStdayChangeDisp() {
  SG1->ClearCells(1, 1, 8, 5);
  KonWeekHeadersWrite();
}

void TWeekFm::KonWeekHeadersWrite() {
  KWeekWeek->setText(sj::toQ(WeekdayText(2, konSession().WeekStartDate) + "曜"));
  // Column 1 is the start day itself, hence c - 1; column 7 is six days later.
  for (int c = 1; c <= 7; ++c) SG1->SetCells(c, 0, WeekdayText(101, konSession().WeekStartDate + c - 1));
}

void TWeekFm::SetCellText(int Col, int Row, const std::string& Text) { SG1->SetCells(Col, Row, Text); }

void TWeekFm::SelectionsCleared() {
  weekData().WeekSelSrc = WeekSelInit();
  weekData().WeekSelDst = WeekSelInit();
  SG1->unsetCursor();
  SG1->InvalidateGrid();
}

// ---------------------------------------------------------------- controls

void TWeekFm::StepBtnClick(int Tag) { KonWeekStdayChange(StepDate(Tag, konSession().WeekStartDate)); }

void TWeekFm::KWeekStdayCloseUp(TDateTime Date) { KonWeekStdayChange(Date); }

void TWeekFm::KWeekStdayTyped(bool Refused, bool Enter) {
  const auto showStartDay = [this] {
    settingDate_ = true;
    KWeekStday->setDate(toQDate(konSession().WeekStartDate));
    settingDate_ = false;
    KonWeekHeadersWrite();
  };
  if (Refused) {
    // The start day goes back into the box before the warning, whose text quotes the box.
    showStartDay();
    ShowWarningBox("存在しない日付です。\r\n開始日は " + sj::fromQ(KWeekStday->text()) + " のままです。");
    return;
  }
  // The box shows the week the grid shows: a typed day is loaded with Enter,
  // and leaving the box without it puts the start day back.
  const TDateTime typed = fromQDate(KWeekStday->date());
  // Enter on the day already shown loads nothing.
  if (Enter && typed != konSession().WeekStartDate) KonWeekStdayChange(typed);
  else if (typed != konSession().WeekStartDate) showStartDay();
}

void TWeekFm::ShokuShuCBoxChange() { KonWeekStdayChange(konSession().WeekStartDate); }

void TWeekFm::HelpBtnClick() { ShowHelpKey("週間献立表とは"); }

void TWeekFm::RetBtnClick() {
  // The handler is optional, and calling an empty std::function would throw.
  if (SetModalResult) SetModalResult(1);
}
