// The weekly table's construction and its display settings: the controls
// and the settings panel, the images of the host's menus, the rows and
// columns of the grid, the display panel, the colours of the total cells and
// the screen copy.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/records/KMBKon.h"
#include "foundation/controls/ManyBtn.h"
#include "foundation/dialogs/Wait_Disp.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/newday/KonKani.h"
#include "planning/pickers/ZmImage.h"
#include "planning/week/Week.h"
#include "planning/week/WeekParts.h"
#include "platform/Text.h"

using weekparts::StartDayEdit;
using weekparts::fromQDate;

// ---------------------------------------------------------------- the menus' images

namespace {

// The images of the menus: a tile of the command's colour with a word of it.
constexpr struct {
  // The number by which the menu tables refer to the image in their icon column.
  int Index;
  const char16_t* Word;
  unsigned Rgb;
} kMenuImages[] = {
    {10, u"食種", 0x2E7D32}, {16, u"当日", 0x1565C0}, {19, u"厨房", 0x6D4C41}, {27, u"戻る", 0x616161},
    {28, u"週A", 0x00838F}, {29, u"週B", 0x00695C}, {30, u"Sp", 0x5E35B1},  {31, u"食品", 0xEF6C00},
    {33, u"簡易", 0xAD1457}, {36, u"前回", 0x3949AB}, {38, u"取込", 0x827717},
};

QIcon paintMenuImage(const char16_t* Word, unsigned Rgb) {
  QPixmap pic(32, 32);
  pic.fill(Qt::transparent);
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.setBrush(QColor::fromRgb(Rgb));
  // The half-pixel offsets put the one-pixel outline exactly on pixel rows and columns 1 and 30,
  // which keeps its straight sides sharp under antialiasing.
  p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
  QFont f = p.font();
  f.setPixelSize(12);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QString::fromUtf16(Word));
  return QIcon(pic);
}

}  // namespace

QIcon WeekImageEdit(int Index) {
  for (const auto& m : kMenuImages)
    if (m.Index == Index) return paintMenuImage(m.Word, m.Rgb);
  // A number without an image, such as the -1 of the popup items, gives an empty icon and the
  // action shows its text alone.
  return {};
}

// ---------------------------------------------------------------- layout and dates

namespace {

// The shown meal rows (above 0) raised to Min where they are lower, taken
// from the rows above Min in proportion to what they have over it; when the
// rows together are lower than Min each, they share their height evenly.
void fitRows(std::array<int, 6>& Rows, int Min) {
  // over is the height the tall rows have to spare above Min, short_ what the low rows lack. Rows
  // of height 0 are hidden and take no part.
  int shown = 0, sum = 0, over = 0, short_ = 0;
  for (int r = 1; r <= 4; ++r) {
    const int v = Rows[static_cast<std::size_t>(r)];
    if (v <= 0) continue;
    ++shown;
    sum += v;
    if (v > Min) over += v - Min;
    else short_ += Min - v;
  }
  if (shown == 0 || short_ == 0) return;
  if (sum < shown * Min) {
    // The division's remainder goes to the last shown row, so the sum is kept: three rows with 100
    // pixels together and a Min of 40 become 33, 33 and 34.
    const int each = sum / shown;
    int left = sum;
    for (int r = 1; r <= 4; ++r) {
      int& v = Rows[static_cast<std::size_t>(r)];
      if (v <= 0) continue;
      v = --shown == 0 ? left : each;
      left -= v;
    }
    return;
  }
  // Here the sum is at least shown * Min, so over is no less than short_ and the division below
  // cannot meet a zero. With rows 112, 160, 160, 32 and Min 100, over is 132 and short_ 68: the
  // first three give 6, 30 and 30, and the fourth is raised to 100.
  int taken = 0, lastOver = 0;
  for (int r = 1; r <= 4; ++r) {
    int& v = Rows[static_cast<std::size_t>(r)];
    if (v <= 0) continue;
    if (v > Min) {
      // The product is formed in long long so that large heights do not overflow int; the quotient
      // is rounded down.
      const int t = static_cast<int>(static_cast<long long>(short_) * (v - Min) / over);
      v -= t;
      taken += t;
      lastOver = r;
    } else {
      v = Min;
    }
  }
  // Rounding down can leave a few pixels uncollected, and the last tall row gives them. In the
  // example 66 of 68 were taken, so the third row drops from 130 to 128 and the sum stays 464.
  if (lastOver) Rows[static_cast<std::size_t>(lastOver)] -= short_ - taken;
}

}  // namespace

// Returns the title row, the four meal rows and the total row in grid order, with 0 for a hidden
// meal. Bit 0 of MealMask is the first meal. The meals share what remains after the total row and
// 40 pixels, which are the 24 of the title row and the 16 left free.
std::array<int, 6> WeekRowHeights(int MealMask, int GridHeight, int ListHeight) {
  // The total row keeps its 80 unless its list needs more; the 16 pixels
  // left under the grid stay as they were.
  const int total = std::max(80, ListHeight);
  const int h = std::max(0, GridHeight - 40 - total);
  constexpr int base[4] = {112, 160, 160, 32};
  int s[4];
  // The base heights add up to 464, so they serve as shares of h. A grid 584 high with no list
  // leaves 584 - 40 - 80 = 464, and the rows get exactly 112, 160, 160 and 32.
  for (int i = 0; i < 4; ++i) s[i] = base[i] * h / 464;
  bool shown[4];
  int count = 0;
  for (int i = 0; i < 4; ++i) count += (shown[i] = (MealMask >> i) & 1) ? 1 : 0;
  // With three meals shown, the second and third rows each take half of the fourth row's share.
  // With the fourth hidden and h at 464 this gives 112, 176 and 176, which fills the height.
  const int half = s[3] / 2;
  std::array<int, 6> out{24, 0, 0, 0, 0, total};
  for (int i = 0; i < 4; ++i) {
    if (!shown[i]) continue;
    int v = 0;
    switch (count) {
      case 1: v = h; break;
      case 2: v = h / 2; break;
      case 3:
        if (i == 0) v = s[0];
        else if (i < 3) v = s[i] + half;
        else v = shown[0] ? s[1] + 2 * half + 2 : s[0] + half + 2;
        break;
      default: v = s[i]; break;
    }
    out[static_cast<std::size_t>(i + 1)] = v;
  }
  // The total column has a list in the meal rows as well, so each of them needs the list's height
  // too. Without any list the shares stay as computed.
  if (ListHeight > 0) fitRows(out, ListHeight);
  return out;
}

// Titles take 22 pixels and totals 120; the 162 held back leaves 20 more unassigned. At a width of
// 1000, seven days get 838 / 7 = 119 each, and five days get 167 while columns 6 and 7 become 0.
// WeekDaysOf returns 1 to 7, so the divisor is not zero.
std::array<int, 9> WeekColWidths(int Days, int GridWidth) {
  const int days = WeekDaysOf(Days);
  const int w = std::max(0, (GridWidth - 162) / days);
  std::array<int, 9> out{};
  out[0] = 22;
  for (int c = 1; c <= 7; ++c) out[static_cast<std::size_t>(c)] = c <= days ? w : 0;
  out[8] = 120;
  return out;
}

// Brings any stored or entered number into 1 to 7: -1 becomes 6, 9 becomes 1, while 0 and 8 both
// become 7. The last test also catches a remainder that is still negative, as for -8.
int WeekDaysOf(int Days) {
  if (Days < 0) Days += 7;
  Days %= 8;
  return Days >= 1 && Days <= 7 ? Days : 7;
}

// StartWeekday counts from 1 and the helpers count from 0, hence the - 1. The time of day is cut
// off so that the result is a whole day.
TDateTime WeekFirstOpenDate(int StartWeekday, TDateTime Today) {
  return DayInNextWeek(WeekStartWeekday0Of(StartWeekday - 1), std::floor(Today));
}

// Falls back to today when the entry is absent, is not an integer or is 0. A negative number
// counts by its size, so "-45000" gives day 45000.
TDateTime WeekLastDateOf(bool Present, const std::string& Stored, TDateTime Today) {
  const std::optional<long long> n = Present ? txt::parseInteger(txt::trimSpace(Stored)) : std::nullopt;
  if (!n) return std::floor(Today);
  const long long v = std::llabs(*n);
  return v < 1 ? std::floor(Today) : static_cast<TDateTime>(v);
}

namespace {

// Captions in this source are CP932 byte strings and must pass through here before Qt shows them.
QString q(const char* cp932) { return sj::toQ(cp932); }

}  // namespace

// ---------------------------------------------------------------- construction

void TWeekFm::buildControls() {
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);

  SDayPanel = new QFrame(this);
  SDayPanel->setObjectName(QStringLiteral("SDayPanel"));
  SDayPanel->setFrameShape(QFrame::Panel);
  SDayPanel->setAutoFillBackground(true);
  auto* bar = new QHBoxLayout(SDayPanel);
  bar->setContentsMargins(4, 2, 4, 2);
  // The tag is captured by value because the connection outlives this lambda's parameters. It is
  // the only thing by which the shared click handler tells the four step buttons apart.
  auto stepBtn = [&](const char* name, const char* caption, const char* hint, int tag) {
    auto* b = new QToolButton(SDayPanel);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(q(caption));
    b->setToolTip(q(hint));
    b->setProperty("Tag", tag);
    connect(b, &QToolButton::clicked, this, [this, tag] { StepBtnClick(tag); });
    return b;
  };
  KonweekDicBtn = stepBtn("KonweekDicBtn", "<<", "-1week", 1);
  KonDayDicBtn = stepBtn("KonDayDicBtn", "<", "-1Day", 2);
  bar->addWidget(KonweekDicBtn);
  bar->addWidget(KonDayDicBtn);
  bar->addWidget(new QLabel(q("開始日"), SDayPanel));
  auto* startDay = new StartDayEdit(SDayPanel);
  // Typed dates report through this callback, apart from the calendar's own signals connected
  // further down, so typing and picking can be treated differently.
  startDay->TypingDone = [this](bool Refused, bool Enter) { KWeekStdayTyped(Refused, Enter); };
  KWeekStday = startDay;
  KWeekStday->setObjectName(QStringLiteral("KWeekStday"));
  KWeekStday->setCalendarPopup(true);
  KWeekStday->setDisplayFormat(QStringLiteral(u"yyyy年M月d日"));
  bar->addWidget(KWeekStday);
  KonDayIncBtn = stepBtn("KonDayIncBtn", ">", "+Day", 3);
  KonweekIncBtn = stepBtn("KonweekIncBtn", ">>", "+1week", 4);
  bar->addWidget(KonDayIncBtn);
  bar->addWidget(KonweekIncBtn);
  KWeekWeek = new QLabel(SDayPanel);
  KWeekWeek->setObjectName(QStringLiteral("KWeekWeek"));
  KWeekWeek->setMinimumWidth(36);
  bar->addWidget(KWeekWeek);
  bar->addSpacing(8);
  bar->addWidget(new QLabel(q("食種"), SDayPanel));
  ShokuShuCBox = new QComboBox(SDayPanel);
  ShokuShuCBox->setObjectName(QStringLiteral("ShokuShuCBox"));
  ShokuShuCBox->setEditable(false);  // only a diet type of the list is ever taken
  ShokuShuCBox->setToolTip(q("食種変更"));
  ShokuShuCBox->setMinimumWidth(140);
  ShokuShuCBox->installEventFilter(this);
  bar->addWidget(ShokuShuCBox);
  WeekDispselBtn = new QToolButton(SDayPanel);
  WeekDispselBtn->setObjectName(QStringLiteral("WeekDispselBtn"));
  WeekDispselBtn->setText(q("表示"));
  WeekDispselBtn->setToolTip(q("表示方式"));
  bar->addWidget(WeekDispselBtn);
  ManyBtn1 = new TManyBtn(SDayPanel);
  ManyBtn1->setObjectName(QStringLiteral("ManyBtn1"));
  ManyBtn1->setCells(4);
  ManyBtn1->setCols(4);
  ManyBtn1->setAllowRadio(true);
  ManyBtn1->setAlignment(Qt::AlignHCenter);
  const char* modes[4] = {"Txt", "Ect", "Sct", "Grp"};
  // Cells count from 1, and their order is the meaning of WeekDispMode: ManyBtn1MouseDown stores
  // the pressed cell's number as the mode. Reordering the captions would change what a saved mode
  // stands for.
  for (int i = 0; i < 4; ++i) ManyBtn1->setCellCaption(i + 1, modes[i]);
  ManyBtn1->setToolTip(q("ﾃｷｽﾄ､栄養､食品群､写真"));
  ManyBtn1->setFixedSize(160, 24);
  bar->addWidget(ManyBtn1);

  bar->addStretch(1);
  top->addWidget(SDayPanel);

  // Made on SDayPanel because Panel3 does not exist yet. Panel5, EdStop and BackDayBtn are moved
  // to Panel3 once that is built.
  Panel5 = new QFrame(SDayPanel);
  Panel5->setObjectName(QStringLiteral("Panel5"));
  auto* p5 = new QHBoxLayout(Panel5);
  p5->setContentsMargins(0, 0, 0, 0);
  auto button = [this](QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = new QPushButton(q(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    if (hint) b->setToolTip(q(hint));
    return b;
  };
  GrphBtn = button(Panel5, "GrphBtn", "写真貼り付け", nullptr);
  TenkaiBtn = button(Panel5, "TenkaiBtn", "食種全展開", nullptr);
  SaikuruMBtn = button(Panel5, "SaikuruMBtn", "サイクル．メニュ－", nullptr);
  for (QPushButton* b : {GrphBtn, TenkaiBtn, SaikuruMBtn}) p5->addWidget(b);
  EdStop = button(SDayPanel, "EdStop", "中止", "ｺﾏﾝﾄﾞ中止");
  BackDayBtn = new QToolButton(SDayPanel);
  BackDayBtn->setObjectName(QStringLiteral("BackDayBtn"));
  BackDayBtn->setText(QStringLiteral("Mday"));
  BackDayBtn->setToolTip(q("設定日 "));
  BackDayBtn->setAutoRaise(true);
  BackDayBtn->setAutoFillBackground(true);

  SG1 = new TSmartGrid(this);
  SG1->setObjectName(QStringLiteral("SG1"));
  // Column 0 and row 0 hold the titles, columns 1 to 7 the days, column 8 and row 5 the totals.
  // The cell arithmetic of the whole table rests on these positions.
  SG1->SetColCount(9);
  SG1->SetRowCount(6);
  SG1->SetFixedCols(1);
  SG1->SetFixedRows(1);
  SG1->SetScrollBars(TScrollStyle::ssNone);
  SG1->SetGridLineWidth(2);
  SG1->SetOptions(kDefaultGridOptions | goRangeSelect);
  SG1->SetDefaultDrawing(false);
  SG1->DefDrawOptions().SetDdoTextFormat(tfWordBreak);
  SG1->SetColTitles({" ", "", "", "", "", "", "", "", "計"});
  SG1->SetRowTitles({" ", "朝", "昼", "夕", "間", "計"});
  // The columns follow the grid's width, so the grid must not ask for the width its columns have.
  SG1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  SG1->setMinimumSize(300, 200);
  // Without tracking, Qt reports mouse moves only while a button is held, and neither the status
  // hints nor the frame of a waiting block command would follow the pointer.
  SG1->setMouseTracking(true);
  SG1->installEventFilter(this);
  SG1->OnDrawDefCell = [this](TSmartGrid* s, int c, int r, const QRect& rect, TGridDrawState st, bool& def,
                              TDrawOptions& o) { SG1DrawDefCell(s, c, r, rect, st, def, o); };
  SG1->OnMouseUp = [this](TStringGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { SG1MouseUp(); };
  SG1->OnMouseDown = [this](TStringGrid*, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    CG1MouseDown(b, x, y);
  };
  SG1->OnDblClick = [this](TStringGrid*) { SG1DblClick(); };
  SG1->OnMouseMove = [this](TStringGrid*, Qt::KeyboardModifiers, int x, int y) { SG1MouseMove(x, y); };
  SG1->OnMouseLeave = [this](TSmartGrid*) { WeekComMes_Call(0); };
  SG1->OnMouseEnter = [this](TSmartGrid*) { WeekComMes_Call(1); };
  top->addWidget(SG1, 1);

  Panel3 = new QFrame(this);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  auto* p3 = new QHBoxLayout(Panel3);
  p3->setContentsMargins(4, 2, 4, 2);
  BColorBtn = button(Panel3, "BColorBtn", "ｶﾗ-変更", nullptr);
  BFontBtn = button(Panel3, "BFontBtn", "Font変更", nullptr);
  ScCopyBtn = button(Panel3, "ScCopyBtn", "画面ｺﾋﾟ-", nullptr);
  HelpBtn = button(Panel3, "HelpBtn", "Help", nullptr);
  RetBtn = button(Panel3, "RetBtn", "戻る", "作業終了");
  for (QPushButton* b : {BColorBtn, BFontBtn, ScCopyBtn, HelpBtn}) p3->addWidget(b);
  p3->addSpacing(12);
  Panel5->setParent(Panel3);
  EdStop->setParent(Panel3);
  BackDayBtn->setParent(Panel3);
  p3->addWidget(Panel5);
  p3->addWidget(EdStop);
  p3->addWidget(BackDayBtn);
  p3->addStretch(1);
  p3->addWidget(RetBtn);
  top->addWidget(Panel3);

  WeekCmBar = new QStatusBar(this);
  WeekCmBar->setObjectName(QStringLiteral("WeekCmBar"));
  WeekCmBar->setSizeGripEnabled(false);
  WeekCmBar0 = new QLabel(WeekCmBar);
  WeekCmBar1 = new QLabel(WeekCmBar);
  // An ignored width hint keeps a long message from widening the window; the two labels share the
  // bar equally instead.
  for (QLabel* l : {WeekCmBar0, WeekCmBar1}) l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  WeekCmBar->addWidget(WeekCmBar0, 1);
  WeekCmBar->addWidget(WeekCmBar1, 1);
  top->addWidget(WeekCmBar);

  // The wait frame, the photo frame and the palette are children in no layout. They lie over the
  // other controls, so the code that shows them must also place them.
  TWait_DispFm1 = new TWait_DispFm(this);
  TWait_DispFm1->setObjectName(QStringLiteral("TWait_DispFm1"));
  TWait_DispFm1->hide();
  TZmImageFm1 = new TZmImageFm(this);
  TZmImageFm1->setObjectName(QStringLiteral("TZmImageFm1"));
  TZmImageFm1->hide();
  TKonKaniFm1 = new TKonKaniFm(this);
  TKonKaniFm1->hide();
  TKonKaniFm1->OnEmBtnClick = [this] { TKonKaniFm1EmBtnClick(); };
  TKonKaniFm1->OnCloseBtnClick = [this] { TKonKaniFm1CloseBtnClick(); };
  TKonKaniFm1->OnCopyClick = [this](int Tag) { KonkaniCopy(Tag); };

  // The calendar closes up with a day picked by the mouse or by Enter.
  connect(KWeekStday->calendarWidget(), &QCalendarWidget::clicked, this,
          [this](const QDate& d) { KWeekStdayCloseUp(fromQDate(d)); });
  connect(KWeekStday->calendarWidget(), &QCalendarWidget::activated, this,
          [this](const QDate& d) { KWeekStdayCloseUp(fromQDate(d)); });
  // Dates set by the program are masked by settingDate_, and changes made while the calendar is
  // open are left to the close-up handlers above.
  connect(KWeekStday, &QDateEdit::dateChanged, this, [this] {
    // A typed date changes nothing shown: the cells keep the week they belong to.
    if (!settingDate_ && !KWeekStday->calendarWidget()->isVisible()) KonWeekHeadersWrite();
  });
  // The activated signal comes only from a choice by the user, so filling the list or setting its
  // index in code does not start a change of diet type.
  connect(ShokuShuCBox, qOverload<int>(&QComboBox::activated), this, [this] { ShokuShuCBoxChange(); });
  connect(WeekDispselBtn, &QToolButton::clicked, this, [this] { WeekDispselBtnClick(); });
  connect(ManyBtn1, &TManyBtn::OnMouseDown, this, [this] { ManyBtn1MouseDown(); });
  connect(EdStop, &QPushButton::clicked, this, [this] { EdStopClick(); });
  connect(GrphBtn, &QPushButton::clicked, this, [this] { GrphBtnClick(); });
  connect(TenkaiBtn, &QPushButton::clicked, this, [this] { TenkaiBtnClick(); });
  connect(SaikuruMBtn, &QPushButton::clicked, this, [this] { SaikuruMBtnClick(); });
  connect(BackDayBtn, &QToolButton::clicked, this, [this] { BackDayBtnClick(); });
  connect(BColorBtn, &QPushButton::clicked, this, [this] { BColorBtnClick(); });
  connect(BFontBtn, &QPushButton::clicked, this, [this] { BFontBtnClick(); });
  connect(ScCopyBtn, &QPushButton::clicked, this, [this] { ScCopyBtnClick(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(RetBtn, &QPushButton::clicked, this, [this] { RetBtnClick(); });
}

void TWeekFm::buildSettingsPanel() {
  WeekDispP0 = new QFrame(this);
  WeekDispP0->setObjectName(QStringLiteral("WeekDispP0"));
  WeekDispP0->setFrameShape(QFrame::Panel);
  WeekDispP0->setFrameShadow(QFrame::Raised);
  WeekDispP0->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(WeekDispP0);
  auto* title = new QLabel(q("表示する献立"), WeekDispP0);
  title->setAlignment(Qt::AlignCenter);
  v->addWidget(title);
  WeekDispselClist = new QListWidget(WeekDispP0);
  WeekDispselClist->setObjectName(QStringLiteral("WeekDispselClist"));
  WeekDispselClist->setFlow(QListView::TopToBottom);
  WeekDispselClist->setWrapping(true);
  WeekDispselClist->setGridSize(QSize(80, 22));
  // Two columns of two, all four meals in sight: no scroll bar takes a row's room.
  WeekDispselClist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  WeekDispselClist->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  WeekDispselClist->setResizeMode(QListView::Adjust);
  WeekDispselClist->setFixedSize(2 * 80 + 8, 2 * 22 + 8);
  // The items stand in the order of the mask bits: item 0 is bit 0 of WeekMealMask and row 1 of
  // the grid.
  for (const char* m : {"朝食", "昼食", "夕食", "間食"}) {
    auto* it = new QListWidgetItem(q(m), WeekDispselClist);
    // Leaving out the selectable flag means a click can tick an item but not highlight it.
    it->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    it->setCheckState(Qt::Unchecked);
  }
  v->addWidget(WeekDispselClist);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(q("期間"), WeekDispP0));
  WeekKikanSp = new QSpinBox(WeekDispP0);
  WeekKikanSp->setObjectName(QStringLiteral("WeekKikanSp"));
  WeekKikanSp->setRange(1, 7);
  WeekKikanSp->setValue(7);
  row->addWidget(WeekKikanSp);
  row->addWidget(new QLabel(q("開始曜日"), WeekDispP0));
  WeekStCBox = new QComboBox(WeekDispP0);
  WeekStCBox->setObjectName(QStringLiteral("WeekStCBox"));
  // The index in this list is the weekday counted from 0, as WeekDispKikanSet takes it.
  for (const char* d : WeekdayNames) WeekStCBox->addItem(q(d));
  row->addWidget(WeekStCBox);
  v->addLayout(row);
  WeekChtDpCkBox = new QCheckBox(q("栄養充足度　表示献立のみ"), WeekDispP0);
  WeekChtDpCkBox->setObjectName(QStringLiteral("WeekChtDpCkBox"));
  WeekChtDpCkBox->setToolTip(q("週間献立表の充足度に見えない献立を計算に入れる。"));
  v->addWidget(WeekChtDpCkBox);
  WeekNinDpCkBox = new QCheckBox(q("食数の表示"), WeekDispP0);
  WeekNinDpCkBox->setObjectName(QStringLiteral("WeekNinDpCkBox"));
  WeekNinDpCkBox->setToolTip(q("週間献立表に食数を表示する"));
  v->addWidget(WeekNinDpCkBox);
  auto* btns = new QHBoxLayout;
  WeekDispselOkbtn = new QPushButton(QStringLiteral("OK"), WeekDispP0);
  WeekDispselOkbtn->setObjectName(QStringLiteral("WeekDispselOkbtn"));
  WeekDispselOkbtn->setDefault(true);
  WeekDispselOkbtn->setProperty("Tag", 1);
  WeekDispselNobtn = new QPushButton(QStringLiteral("NO"), WeekDispP0);
  WeekDispselNobtn->setObjectName(QStringLiteral("WeekDispselNobtn"));
  WeekDispselNobtn->setProperty("Tag", 0);
  WeekDispStdBtn = new QPushButton(QStringLiteral("Std"), WeekDispP0);
  WeekDispStdBtn->setObjectName(QStringLiteral("WeekDispStdBtn"));
  for (QPushButton* b : {WeekDispselOkbtn, WeekDispselNobtn, WeekDispStdBtn}) btns->addWidget(b);
  v->addLayout(btns);
  WeekDispP0->adjustSize();
  WeekDispP0->hide();
  // OK and NO share one handler; the argument 1 applies the settings and 0 only closes the panel.
  connect(WeekDispselOkbtn, &QPushButton::clicked, this, [this] { WeekDispselOkbtnClick(1); });
  connect(WeekDispselNobtn, &QPushButton::clicked, this, [this] { WeekDispselOkbtnClick(0); });
  connect(WeekDispStdBtn, &QPushButton::clicked, this, [this] { WeekDispStdBtnClick(); });
}

// ---------------------------------------------------------------- layout

void TWeekFm::WeekDispSet() {
  WeekDispSetRow();
  WeekDispSetCol();
}

void TWeekFm::WeekDispSetRow() {
  // The count is rebuilt from zero on each call. Mask bits count from 0 and grid rows from 1, so
  // bit 2 sets the flags of row 3. rowHidden_ is also what the palette's fill reads to pass over
  // hidden meals.
  WeekMealCount = 0;
  for (int i = 0; i < 4; ++i) {
    const bool shown = (weekView().WeekMealMask >> i) & 1;
    WeekMealShown[static_cast<std::size_t>(i + 1)] = shown;
    rowHidden_[static_cast<std::size_t>(i + 1)] = !shown;
    if (shown) ++WeekMealCount;
  }
  // The heights depend on the total texts through SummaryListHeight, so they are right only for
  // the texts the grid holds at this moment.
  const std::array<int, 6> h = WeekRowHeights(weekView().WeekMealMask, SG1->height(), SummaryListHeight());
  std::vector<std::string> lines;
  for (int v : h) lines.push_back(std::to_string(v));
  SG1->SetRowHeightList(lines);
}

int TWeekFm::SummaryListHeight() const {
  // The font of the total cells, laid out as the grid lays out a cell's text.
  QFont font = SG1->font();
  // The font is a copy, so the size set here affects the measuring and not the grid.
  font.setPointSize(WeekTotalPointSize);
  const QFontMetrics fm(font);
  // The widths are computed afresh instead of read from the grid, because WeekDispSet lays out the
  // rows before the columns and the grid may still have its old widths.
  const std::array<int, 9> widths = WeekColWidths(weekView().WeekDays, SG1->width());
  int most = 0;
  auto measure = [&](int Col, int Row) {
    const std::string& text = SG1->Cells(Col, Row);
    // Four pixels of the width are taken as margin. A hidden day has width 0, which gives -4 and
    // is skipped by the next test.
    const int w = widths[static_cast<std::size_t>(Col)] - 4;
    if (text.empty() || w <= 0) return;
    // The rectangle is 4000 high so that wrapping at the column's width, not the height, decides
    // the result; 6 pixels are then added as room above and below.
    const QRect r = fm.boundingRect(QRect(0, 0, w, 4000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                    sj::toQ(text).trimmed());
    most = std::max(most, r.height() + 6);
  };
  for (int c = 1; c <= 8; ++c) measure(c, 5);
  // The total column is measured for all four meals, so the text of a hidden one still counts
  // towards the height.
  for (int r = 1; r <= 4; ++r) measure(8, r);
  return most;
}

void TWeekFm::WeekDispSetCol() {
  const std::array<int, 9> w = WeekColWidths(weekView().WeekDays, SG1->width());
  std::vector<std::string> lines;
  for (int v : w) lines.push_back(std::to_string(v));
  SG1->SetColWidthList(lines);
}

// Sets the first weekday and the number of days in the data, in the panel's controls and in the
// selection bounds together. It does not touch the grid's layout, so a caller whose change should
// show must run WeekDispSet afterwards.
void TWeekFm::WeekDispKikanSet(int Weekday0, int Days) {
  Weekday0 = WeekStartWeekday0Of(Weekday0);
  // The data counts weekdays from 1, the combo box from 0.
  weekData().WeekStartWeekday = Weekday0 + 1;
  WeekStCBox->setCurrentIndex(Weekday0);
  weekView().WeekDays = WeekDaysOf(Days);
  WeekKikanSp->setValue(weekView().WeekDays);
  // Selections are clipped to these cells, which leaves out titles, totals and days not shown. Row
  // 4 stays inside even when its meal is hidden, so loops over a block must check rowHidden_
  // themselves.
  bounds_ = TGridRect{1, 1, weekView().WeekDays, 4};
}

// ---------------------------------------------------------------- display settings

void TWeekFm::WeekDispselBtnClick() {
  for (int i = 0; i < 4; ++i)
    WeekDispselClist->item(i)->setCheckState((weekView().WeekMealMask >> i) & 1 ? Qt::Checked : Qt::Unchecked);
  WeekDispP0->adjustSize();
  WeekDispP0->move(std::max(0, width() - WeekDispP0->width() - 40), SDayPanel->height());
  WeekDispP0->show();
  WeekDispP0->raise();
  // The pointer is put on the NO button, so a click made without moving the mouse changes nothing.
  QCursor::setPos(WeekDispselNobtn->mapToGlobal(WeekDispselNobtn->rect().center()));
}

void TWeekFm::WeekDispStdBtnClick() {
  for (int i = 0; i < 4; ++i) WeekDispselClist->item(i)->setCheckState(i < 3 ? Qt::Checked : Qt::Unchecked);
  WeekDispKikanSet(0, 7);
}

void TWeekFm::WeekDispselOkbtnClick(int Tag) {
  WeekDispP0->hide();
  int mask = 0;
  for (int i = 0; i < 4; ++i)
    if (WeekDispselClist->item(i)->checkState() == Qt::Checked) mask |= 1 << i;
  // With no meal ticked the table would have no meal rows, so such an OK is dropped like a NO.
  if (Tag != 1 || mask == 0) return;
  // Has to be read before WeekDispKikanSet overwrites it, as the shift of the start day below is
  // the difference of the two.
  const int oldWeekday = weekData().WeekStartWeekday;
  WeekDispKikanSet(WeekStCBox->currentIndex(), WeekKikanSp->value());
  // The mask must be stored before WeekDispSet, which takes the shown rows from it.
  weekView().WeekMealMask = mask;
  WeekDispSet();
  TDateTime start = konSession().WeekStartDate;
  // The start day moves by as many days as the weekday did: from 2 to 4 it goes two days on, from
  // 6 to 2 four days back. With the weekday unchanged, the week on screen stays.
  if (weekData().WeekStartWeekday != oldWeekday) start += weekData().WeekStartWeekday - oldWeekday;
  WeekChtDpCk = WeekChtDpCkBox->isChecked();
  weekView().WeekNinDisp = WeekNinDpCkBox->isChecked();
  writeDispSettings();
  KonWeekStdayChange(start);  // the reload sums the week afresh
}

void TWeekFm::writeDispSettings() {
  IniWriteInt(WeekKonSection, "WeekDispselClistVal", weekView().WeekMealMask);
  IniWriteInt(WeekKonSection, "WeekDspSw", weekView().WeekDispMode);
  // The weekday is stored counted from 0, though the data holds it from 1; code that reads the key
  // has to add the 1 again.
  IniWriteInt(WeekKonSection, "weekY_st", weekData().WeekStartWeekday - 1);
  IniWriteInt(WeekKonSection, "weekY_H", weekView().WeekDays);
  IniWriteBool(WeekKonSection, "WeekChtDpCk", WeekChtDpCk);
  IniWriteBool(WeekKonSection, "WeekNinDpCk", weekView().WeekNinDisp);
}

void TWeekFm::ManyBtn1MouseDown() {
  const int cell = ManyBtn1->PressedCell();
  // A press outside the four cells leaves the mode as it was. Changing the mode only repaints the
  // grid and loads nothing.
  if (cell >= 1 && cell <= 4) weekView().WeekDispMode = cell;
  SG1->InvalidateGrid();
}

void TWeekFm::BColorBtnClick() { pickTotalColor(totalBg_, "SgKBColor"); }

void TWeekFm::BFontBtnClick() { pickTotalColor(totalFont_, "SgFBColor"); }

// Color refers to the member itself, so the choice takes effect with the repaint. When AskColor
// returns false, neither the settings nor the grid is touched.
void TWeekFm::pickTotalColor(TColor& Color, const char* Key) {
  if (!AskColor(Color)) return;
  IniWriteStr(WeekKonSection, Key, ColorToString(Color));
  SG1->InvalidateGrid();
}

// window() is the top-level window, so the copy includes the host's menu bar and not just this
// frame.
void TWeekFm::ScCopyBtnClick() { PrnFormPrint(window()); }
