/*
 * Holds the ticks of a dish-class palette, one set per tray, and shows them as a grid of clickable
 * icons with a preview below. The free functions work on the flat tick buffer and convert it to
 * and from nested flag arrays, while the frame TKonKaniFm edits its own buf through them. A click
 * changes the tray of the current tab, then the grid and the preview are redrawn from buf.
 * Copying, closing and the "e" button are passed to callbacks, which do nothing while unset.
 */
#include "planning/newday/KonKani.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "foundation/controls/FormButtons.h"
#include "foundation/controls/PColor.h"
#include "foundation/text/QtSjis.h"

// ---------------------------------------------------------------- the tick matrix

void KaniTick(TKaniBuf& Buf, int Tray, int Col, int Row, bool Multi) {
  // Column 0 holds the titles and is refused along with out-of-range values. A tick in a row below
  // KaniSingleRows is exclusive unless Multi is set: with column 1 ticked, a tick in column 3
  // clears column 1. Unticking returns early and leaves the other columns alone.
  if (Tray < 0 || Tray >= KaniTrays || Col < 1 || Col >= KaniCols || Row < 0 || Row >= KaniRows) return;
  std::uint8_t& cell = Buf[static_cast<std::size_t>(KaniPos(Tray, Col, Row))];
  cell = cell ? 0 : 1;
  if (!cell || Multi || Row >= KaniSingleRows) return;
  for (int c = 1; c < KaniCols; ++c)
    if (c != Col) Buf[static_cast<std::size_t>(KaniPos(Tray, c, Row))] = 0;
}

// Clears column 0 as well. Tray is not checked here, so it must lie in 0..KaniTrays-1.
void KaniTrayClear(TKaniBuf& Buf, int Tray) {
  for (int c = 0; c < KaniCols; ++c)
    for (int r = 0; r < KaniRows; ++r) Buf[static_cast<std::size_t>(KaniPos(Tray, c, r))] = 0;
}

bool KaniTrayAny(const TKaniBuf& Buf, int Tray) {
  if (Tray < 0 || Tray >= KaniTrays) return false;
  for (int c = 1; c < KaniCols; ++c)
    for (int r = 0; r < KaniRows; ++r)
      if (Buf[static_cast<std::size_t>(KaniPos(Tray, c, r))] == 1) return true;
  return false;
}

namespace {
// Every cell of the palette that has a stored flag: trays with a tab, columns 1..4.
template <class F>
void forStoredCells(F f) {
  for (int t = 0; t < KaniTabs; ++t)
    for (int c = 1; c < KaniCols; ++c)
      for (int r = 0; r < KaniRows; ++r) f(t, c, r);
}
}  // namespace

// The whole buffer is cleared first, as forStoredCells skips column 0 and the trays from KaniTabs
// on. Only a flag equal to 1 becomes a tick.
void KaniBufFromFlags(const TKaniFlags& Flags, TKaniBuf& Buf) {
  Buf.fill(0);
  forStoredCells([&](int t, int c, int r) {
    Buf[static_cast<std::size_t>(KaniPos(t, c, r))] = Flags[static_cast<std::size_t>(t)][static_cast<std::size_t>(c)]
                                                           [static_cast<std::size_t>(r)] == 1;
  });
}

void KaniBufToFlags(const TKaniBuf& Buf, TKaniFlags& Flags) {
  Flags = {};
  forStoredCells([&](int t, int c, int r) {
    Flags[static_cast<std::size_t>(t)][static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] =
        Buf[static_cast<std::size_t>(KaniPos(t, c, r))] == 1;
  });
}

TWeekTreeFlags KaniTreeFlags(const TKaniBuf& Buf) {
  TKaniFlags f;
  KaniBufToFlags(Buf, f);
  return TWeekTreeFlags(f.begin(), f.end());
}

// Tag is the one set on the copy buttons: 1 takes the tray from the meal row, which counts from 1,
// so row 3 gives tray 2. Other tags take the tab.
int KaniTrayOf(int Tag, int MealRow, int Tab) { return Tag == 1 ? MealRow - 1 : Tab; }

// ---------------------------------------------------------------- icons

namespace {

// One colour per dish-class row, for the drawn icons.
constexpr TColor kRowColors[KaniRows] = {0xE0F0FF, 0x80C0E0, 0x4080F0, 0x60B060,
                                         0x90E0A0, 0xC0A080, 0xC080E0, 0xF0C060};

}  // namespace

// N counts from 1 with four icons to a row: 7 gives row 1 and column 3. From 33 on the row is past
// the last one, and the image comes back transparent.
QImage TKonKaniFm::Icon(int N) {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  const int row = (N - 1) / 4;
  const int col = N - 4 * row;
  if (row < 0 || row >= KaniRows) return img;
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(ColorToQ(kRowColors[row]));
  // A dish: wider for the plates, a bowl for the rest.
  if (row >= 2 && row <= 4) p.drawEllipse(QRectF(2, 8, 28, 18));
  else p.drawChord(QRectF(4, 2, 24, 26), 180 * 16, 180 * 16);
  p.setPen(Qt::black);
  QFont f = p.font();
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  // The first two bytes of the title make one full-width character in Shift-JIS.
  p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, sj::toQ(std::string(KaniRowTitles[row]).substr(0, 2)));
  f.setPixelSize(8);
  p.setFont(f);
  p.drawText(QRect(0, 22, 31, 10), Qt::AlignRight, QString::number(col));
  return img;
}

// ---------------------------------------------------------------- the frame

TKonKaniFm::TKonKaniFm(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("TKonKaniFm1"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);

  TabControl1 = new QTabBar(this);
  TabControl1->setObjectName(QStringLiteral("TabControl1"));
  // The tabs are added before currentChanged is connected, because QTabBar emits it for the first
  // tab, when SG1 and ListBox1 do not exist yet.
  for (const char* t : KaniTabTitles) TabControl1->addTab(sj::toQ(t));
  CheckBox1 = new QCheckBox(QStringLiteral("Ms"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

  SG1 = new TSmartGrid(this);
  SG1->setObjectName(QStringLiteral("SG1"));
  SG1->SetColCount(KaniCols);
  SG1->SetRowCount(KaniRows);
  SG1->SetFixedCols(1);
  SG1->SetFixedRows(0);
  SG1->SetDefaultRowHeight(34);
  constexpr int widths[KaniCols] = {42, 36, 36, 36, 36};
  for (int c = 0; c < KaniCols; ++c) SG1->SetColWidths(c, widths[c]);
  SG1->SetScrollBars(TScrollStyle::ssNone);
  for (int r = 0; r < KaniRows; ++r) SG1->SetCells(0, r, KaniRowTitles[r]);
  SG1->setFixedSize(SG1->GridWidth() + 4, SG1->GridHeight() + 4);
  SG1->OnDrawDefCell = [this](TSmartGrid* g, int c, int r, const QRect& rect, TGridDrawState st, bool& def,
                              TDrawOptions& o) { SG1DrawDefCell(g, c, r, rect, st, def, o); };
  SG1->OnClick = [this](TStringGrid*) { SG1Click(); };

  ListBox1 = new QLabel(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setFixedSize(34 * 3 + 6, 33 * 3 + 4);
  ListBox1->setFrameShape(QFrame::Box);
  ListBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  KainiCBox = new QComboBox(this);
  KainiCBox->setObjectName(QStringLiteral("KainiCBox"));
  KainiCBox->setEditable(true);
  EmBtn = NamedButton(this, "EmBtn", "e");
  ClearBtn = NamedButton(this, "ClearBtn", "ｸﾘｱ");
  CloseBtn = NamedButton(this, "CloseBtn", "閉じる");
  CopyAutoBtn = NamedButton(this, "CopyAutoBtn", "自動ｺﾋﾟ-", "朝昼夕，別にｺﾋﾟ-");
  CopyManBtn = NamedButton(this, "CopyManBtn", "ﾄﾚｲｺﾋﾟ-", "表示中のトレイの内容をｺﾋﾟ-");
  CopyAutoBtn->setProperty("Tag", 1);
  CopyManBtn->setProperty("Tag", 2);
  for (QPushButton* b : {EmBtn, ClearBtn, CloseBtn, CopyAutoBtn, CopyManBtn}) b->setAutoDefault(false);

  auto* top = new QHBoxLayout;
  top->addWidget(TabControl1);
  top->addWidget(CheckBox1);
  auto* combo = new QHBoxLayout;
  combo->addWidget(KainiCBox, 1);
  combo->addWidget(EmBtn);
  auto* copies = new QHBoxLayout;
  copies->addWidget(CopyAutoBtn);
  copies->addWidget(CopyManBtn);
  auto* ends = new QHBoxLayout;
  ends->addWidget(ClearBtn);
  ends->addWidget(CloseBtn);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(4, 4, 4, 4);
  box->addLayout(top);
  box->addWidget(SG1);
  box->addWidget(ListBox1);
  box->addLayout(combo);
  box->addLayout(copies);
  box->addLayout(ends);

  connect(TabControl1, &QTabBar::currentChanged, this, [this] { TabControl1Change(); });
  connect(ClearBtn, &QPushButton::clicked, this, &TKonKaniFm::ClearBtnClick);
  connect(EmBtn, &QPushButton::clicked, this, [this] {
    if (OnEmBtnClick) OnEmBtnClick();
  });
  connect(CloseBtn, &QPushButton::clicked, this, [this] {
    if (OnCloseBtnClick) OnCloseBtnClick();
  });
  for (QPushButton* b : {CopyAutoBtn, CopyManBtn})
    connect(b, &QPushButton::clicked, this, [this, b] {
      if (OnCopyClick) OnCopyClick(b->property("Tag").toInt());
    });
  OBonSet();
}

// QTabBar gives -1 when it has no current tab; 0 keeps the buffer index valid.
int TKonKaniFm::Tray() const { return TabControl1->currentIndex() < 0 ? 0 : TabControl1->currentIndex(); }

// Starts on tray 0 with the ticks of all trays cleared. The redraw is explicit because
// setCurrentIndex emits nothing when tab 0 is already current.
void TKonKaniFm::FrameActivate() {
  TabControl1->setCurrentIndex(0);
  buf.fill(0);
  SG1->InvalidateGrid();
  OBonSet();
}

void TKonKaniFm::SG1Click() {
  const int c = SG1->Col(), r = SG1->Row();
  if (c < 1 || r < 0) return;
  KaniTick(buf, Tray(), c, r, CheckBox1->isChecked());
  SG1->InvalidateGrid();
  OBonSet();
}

void TKonKaniFm::ClearBtnClick() {
  KaniTrayClear(buf, Tray());
  SG1->InvalidateGrid();
  OBonSet();
}

// No ticks are moved: buf holds all trays at once, and the drawing picks its part by Tray().
void TKonKaniFm::TabControl1Change() {
  SG1->InvalidateGrid();
  OBonSet();
}

// Rows 0-1, 2-4 and 5-7 each share a preview line. n counts only ticked cells, so the icons close
// up from the left: the third one on the second line lands at x = 2 + 34 * 2 = 70, y = 2 + 33 =
// 35.
void TKonKaniFm::OBonSet() {
  QPixmap pic(ListBox1->size());
  pic.fill(Qt::white);
  QPainter p(&pic);
  constexpr int lineStart[3] = {0, 2, 5};
  constexpr int lineEnd[3] = {2, 5, 8};
  const int t = Tray();
  for (int line = 0; line < 3; ++line) {
    int n = 0;
    for (int r = lineStart[line]; r < lineEnd[line]; ++r)
      for (int c = 1; c < KaniCols; ++c)
        if (buf[static_cast<std::size_t>(KaniPos(t, c, r))] == 1)
          p.drawImage(QPoint(2 + 34 * n++, 2 + 33 * line), Icon(KaniIconOf(c, r)));
  }
  p.end();
  ListBox1->setPixmap(pic);
}

// Text stays in the edit field when the list is empty or contains neither name. A single entry is
// selected whatever its name; in a longer list Name1 is tried before Name2, and selecting an entry
// replaces the text.
void TKonKaniFm::KaniMasNameTextSet(const std::string& Text, const std::string& Name1, const std::string& Name2) {
  KainiCBox->setEditText(sj::toQ(Text));
  if (KainiCBox->count() <= 1) {
    if (KainiCBox->count() == 1) KainiCBox->setCurrentIndex(0);
    return;
  }
  for (const std::string& name : {Name1, Name2}) {
    const int i = KainiCBox->findText(sj::toQ(name));
    if (i >= 0) {
      KainiCBox->setCurrentIndex(i);
      return;
    }
  }
}

void TKonKaniFm::SG1DrawDefCell(TSmartGrid*, int DCol, int DRow, const QRect& DRect, TGridDrawState, bool& DefaultDraw,
                                TDrawOptions&) {
  // Cells that return here leave DefaultDraw untouched, so the title column is not drawn by this
  // handler.
  if (DCol < 1 || DRow < 0 || DRow >= KaniRows) return;
  QPainter* p = SG1->Canvas();
  if (!p) return;
  DefaultDraw = false;
  const bool ticked = buf[static_cast<std::size_t>(KaniPos(Tray(), DCol, DRow))] == 1;
  p->fillRect(DRect, ticked ? QColor(255, 230, 150) : QColor(Qt::white));
  const QImage icon = Icon(KaniIconOf(DCol, DRow));
  // The icon goes down before the translucent fill, so a tick tints it too, and the frame comes
  // last to stay on top.
  p->drawImage(DRect.topLeft() + QPoint(1, 1), icon);
  if (ticked) {
    // Merged with the background, then framed: white above and left, black below and right.
    p->fillRect(DRect.adjusted(1, 1, -1, -1), QColor(255, 200, 60, 90));
    TGridBrush hl{0xFFFFFF}, sh{0x000000};
    TSmartGrid::DrawCellBevel(*p, DRect, false, 3, hl, sh);
  }
}
