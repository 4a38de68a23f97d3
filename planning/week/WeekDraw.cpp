// The weekly table's cells (text, charts, photos, the servings box), its
// status texts and the welcome offer of an empty first week.
#include <QLabel>
#include <QPainter>

#include <algorithm>

#include "core/data/DataFolders.h"
#include "core/data/SysPara.h"
#include "forms/KonDbCalGui.h"
#include "core/records/KMBKon.h"
#include "evaluation/charts/PChart.h"
#include "foundation/dialogs/PMesSelect.h"
#include "foundation/grid/PSGsub.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/QtSjis.h"
#include "planning/week/Week.h"
#include "platform/Text.h"

namespace {

// The colours here are written blue, green, red from the high byte down: 0x0000FF is red and
// 0x800000 navy.
inline constexpr TColor kSrcBlockColor = 0xFDA4E4;
inline constexpr TColor kNavy = 0x800000;
inline constexpr TColor kFuchsia = 0xFF00FF;
inline constexpr TColor kWhite = 0xFFFFFF;
inline constexpr TColor kRed = 0x0000FF;

// A cell inside a block of the week (its days are grid columns, its meals grid rows).
bool inBlock(const TWeekSel& s, int Col, int Row) {
  // A negative first day or meal means that no block is set.
  if (s.Day1 < 0 || s.Meal1 < 0) return false;
  // A negative end stands for a block one day wide or one meal high. Since the ends may come in
  // either order, days 5 to 3 cover columns 3, 4 and 5.
  const int d2 = s.Day2 < 0 ? s.Day1 : s.Day2;
  const int m2 = s.Meal2 < 0 ? s.Meal1 : s.Meal2;
  return Col >= std::min(s.Day1, d2) && Col <= std::max(s.Day1, d2) && Row >= std::min(s.Meal1, m2) &&
         Row <= std::max(s.Meal1, m2);
}

// The grid counts days and meals from 1, WeekCells from 0. The average column 8, the total row 5
// and the headers have no stored menu and give nullptr, which callers must test.
const TWeekCellRec* cellOf(int Col, int Row) {
  if (Col < 1 || Col > 7 || Row < 1 || Row > 4) return nullptr;
  return &weekData().WeekCells[static_cast<std::size_t>(Col - 1)][static_cast<std::size_t>(Row - 1)];
}

// The band k (1 the lowest) of height S from the bottom of the cell.
QRect band(const QRect& Cell, int S, int K) { return QRect(Cell.left(), Cell.bottom() + 1 - K * S, Cell.width(), S); }

struct TStatusText {
  int Code;
  const char* Panel0;
  const char* Panel1;
};
// Code 0 blanks both bars. A code that is not listed changes neither the texts nor lastMes_.
constexpr TStatusText kStatusTexts[] = {
    {0, "", ""},
    {1, "献立選択(複数は左ｸﾘｯｸのまま広げる)後右ｸﾘｯｸでｻﾌﾞﾒﾆｭ-", "日付けと朝夕の交差する欄をﾀﾞﾌﾞﾙｸﾘｯｸで当日献立の編集へ"},
    {2, "", "朝夕欄をｸﾘｯｸして栄養価の週間算定へ"},
    {3, "", "日付け欄をｸﾘｯｸして栄養価の当日算定へ"},
};

}  // namespace

// ---------------------------------------------------------------- cells

void TWeekFm::SG1DrawDefCell(TSmartGrid* Sender, int DCol, int DRow, const QRect& DRect, TGridDrawState DState,
                             bool& DefaultDraw, TDrawOptions& DrawOptions) {
  if (!Sender->Canvas()) return;
  const bool fixed = (DState & gdFixed) != 0;
  // The average column and the total row get their colours first, so that the block colours below
  // can replace them.
  if (!fixed && ((DCol == 8 && DRow >= 1) || (DRow == 5 && DCol != 0))) {
    DrawOptions.doBrush.Color = totalBg_;
    DrawOptions.doFont.Color = totalFont_;
    DrawOptions.doFont.Font.setPointSize(WeekTotalPointSize);
  }
  // The source block is tested before the target, so where the two overlap the source colour
  // shows. It also needs a Kind other than 0; the target goes by its bounds alone.
  if (!fixed && weekData().WeekSelSrc.Kind != 0 && inBlock(weekData().WeekSelSrc, DCol, DRow)) {
    DrawOptions.doBrush.Color = kSrcBlockColor;
    DrawOptions.doFont.Color = kNavy;
  } else if (!fixed && inBlock(weekData().WeekSelDst, DCol, DRow)) {
    DrawOptions.doBrush.Color = kFuchsia;
    DrawOptions.doFont.Color = kWhite;
  }
  // Whether a cell was coloured is told by comparing its brush with the grid's default, so an
  // ordinary cell keeps the grid's usual selection colours.
  if (!fixed && (DrawOptions.doBrush.Color != Sender->DefDrawOptions().ddoBrush().Color)) {
    // A coloured cell keeps its colour under the selection too.
    DrawOptions.doSelectedBrush = DrawOptions.doBrush;
    DrawOptions.doSelectedFont = DrawOptions.doFont;
  }
  // The test reads the header's text, not its date: a column header that contains this character
  // is written in red.
  if (fixed && DRow == 0 && DrawOptions.doText.find("日") != std::string::npos) DrawOptions.doFixedFont.Color = kRed;

  const bool hidden = DRow >= 1 && DRow <= 4 && rowHidden_[static_cast<std::size_t>(DRow)];
  // Returning here leaves DefaultDraw as it came, so these cells are left to the grid, with the
  // colours already set in DrawOptions.
  if (fixed || hidden || (DRow == 5 && weekView().WeekDispMode == 1) || (DRow == 4 && WeekMealCount == 4)) return;
  if (weekView().WeekDispMode >= 2 || WeekMealCount == 1) {
    EiSG_DrawDefCell(DCol, DRow, DRect, DState, DrawOptions);
  } else {
    // Text mode: the grid's text, then the servings box over it.
    Sender->DrawCellWithOptions(DCol, DRow, DrawOptions, DState, DRect);
  }
  // Drawn after the cell's contents, which would otherwise cover the box.
  SG1NinzuuPrin(DCol, DRow, DRect);
  // The cell is complete; without this the grid would draw its own version over it.
  DefaultDraw = false;
}

void TWeekFm::EiSG_DrawDefCell(int DCol, int DRow, const QRect& DRect, TGridDrawState DState,
                               TDrawOptions& DrawOptions) {
  QPainter& p = *SG1->Canvas();
  p.save();
  p.fillRect(DRect, QBrush(ColorToQ(DrawOptions.doBrush.Color), DrawOptions.doBrush.Style));
  // The band is as high as the cell is wide less 30, but never higher than
  // its share of the cell: in a wide window the pictures stay in their cell.
  const int bands = WeekMealCount > 1 || DRow == 5 ? 1 : weekView().WeekDispMode == 4 ? 3 : 2;
  // With two bands, a cell 200 wide and 300 high gives min(170, 150) = 150. A cell narrower than
  // 30 makes S negative, hence the checks for S > 0 and the max(0, S) below.
  const int S = std::min(DRect.width() - 30, DRect.height() / bands);
  if (WeekMealCount < 4 && !DrawOptions.doText.empty()) {
    p.setFont(DrawOptions.doFont.Font.resolve(SG1->font()));
    p.setPen(ColorToQ(DrawOptions.doFont.Color));
    const QRect textArea = DRect.adjusted(2, 2, -2, -2);
    const QString text = sj::toQ(DrawOptions.doText);
    constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // The nutrient list of the average column or the total row is drawn
    // only where it stands whole above the pictures, never under them.
    const bool list = DCol == 8 || DRow == 5;
    // With a cell bottom of 299 and two bands of 100, the pictures begin at 299 + 1 - 200 = 100,
    // and a list must end above that. On the total row the limit is the cell's own top, so its
    // list gives way to the chart.
    const int picturesTop = DRow == 5 || WeekMealCount == 4 ? DRect.top() : DRect.bottom() + 1 - bands * std::max(0, S);
    if (!list || p.fontMetrics().boundingRect(textArea, flags, text.trimmed()).bottom() < picturesTop)
      p.drawText(textArea, flags, text);
  }
  // Unlike WeekCells, this table is indexed by the grid's column and row as they are, so the
  // averages and totals have places of their own.
  const TEiyouRec& rec = weekData().WeekEiyou[static_cast<std::size_t>(DCol)][static_cast<std::size_t>(DRow)];
  bool photo = false;
  if (WeekMealCount > 1 || DRow == 5) {
    QRect area = DRect;
    // With two or three meals the picture takes the lowest band and leaves the text its room; with
    // four, or on the total row, it takes the whole cell.
    if (DRow != 5 && WeekMealCount < 4 && S > 0) area = band(DRect, S, 1);
    area.adjust(3, 3, -3, -3);
    if (weekView().WeekDispMode == 4) photo = drawPhoto(DCol, DRow, area, DrawOptions);
    // Display mode 4 falls back on the chart when the cell has no photo that can be drawn, as is
    // the case in the average column and total row.
    if (!photo) drawChart(p, area, weekView().WeekDispMode == 3 ? 2 : 1, DRow, rec);
  } else if (S > 0) {
    // One meal fills the grid: photo and charts in bands from the bottom.
    auto at = [&](int k) { return band(DRect, S, k).adjusted(3, 3, -3, -3); };
    // Bands count from the bottom, so the photo stands above the charts. Only mode 4 shows both
    // charts, and it is the one for which three bands were reckoned above.
    switch (weekView().WeekDispMode) {
      case 3:
        photo = drawPhoto(DCol, DRow, at(2), DrawOptions);
        drawChart(p, at(1), 2, DRow, rec);
        break;
      case 4:
        photo = drawPhoto(DCol, DRow, at(3), DrawOptions);
        drawChart(p, at(2), 1, DRow, rec);
        drawChart(p, at(1), 2, DRow, rec);
        break;
      default:
        photo = drawPhoto(DCol, DRow, at(2), DrawOptions);
        drawChart(p, at(1), 1, DRow, rec);
        break;
    }
  }
  // The frame is drawn last so that no picture hides it. It is a pixel smaller each way because
  // drawRect's outline reaches one pixel past the rectangle's width and height.
  if (DState & gdSelected) {
    p.setPen(QPen(Qt::red, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(DRect.adjusted(0, 0, -1, -1));
  }
  p.restore();
  // Marks the corner where CellClick opens the enlarged photo, so it is drawn only when a photo
  // really appeared.
  if (photo) CellCornerBox(SG1, DCol, DRow, 1);
}

int WeekChartRadius(QSize Area, int ChartMax) {
  // The band reaches ChartMax percent of the radius; the labels stand at 1.2
  // radii, a label's width beside and its height above or below.
  constexpr int kLabelWidth = 26, kLabelHeight = 11;
  const double band = std::max(1.2, ChartMax / 100.0);
  const double w = Area.width() / 2.0, h = Area.height() / 2.0;
  // The tightest of four limits wins. An area of 200 by 150 with ChartMax 150 gives about 66, 50,
  // 61 and 53, so the radius is 50; with ChartMax 100 the label height decides and it is 53.
  const double r = std::min({w / band, h / band, (w - kLabelWidth) / 1.2, (h - kLabelHeight) / 1.2});
  // In a very small area the label limits turn negative; the radius then stays at 1.
  return std::max(1, static_cast<int>(r));
}

void TWeekFm::drawChart(QPainter& P, const QRect& Area, int ChartMode, int DRow, const TEiyouRec& Rec) {
  if (Area.width() <= 0 || Area.height() <= 0 || !(Rec[EiyouGramsSlot] > 0)) return;
  const int radius = WeekChartRadius(Area.size(), facility().ChartMxV);
  P.save();
  // Keeps labels that do not fit a tiny area from running into the neighbouring cells.
  P.setClipRect(Area);
  EiyouRadarDraw(P, Area, radius, ChartMode, MealNames[std::clamp(DRow, 1, 5) - 1], weekData().WeekShokuShName, Rec);
  P.restore();
}

// True means that a picture was really drawn; the caller chooses between photo and chart by it.
bool TWeekFm::drawPhoto(int DCol, int DRow, const QRect& Area, TDrawOptions& DrawOptions) {
  const TWeekCellRec* cell = cellOf(DCol, DRow);
  if (!cell || cell->Photo.str().empty() || Area.width() <= 0 || Area.height() <= 0) return false;
  // The table's own photo cell: the name made bare in the kind's image folder,
  // the picture kept between paints by the shared picture cache.
  class Cell : public KonPhotoGridCell {
   public:
    Cell(TWeekFm& Fm, const QRect& R, const TDrawOptions& O, std::string Name)
        : KonPhotoGridCell(*Fm.SG1, R, O), fm_(Fm), rect_(R), name_(std::move(Name)) {}
    std::string Text(int, int) const override { return name_; }
    // Nothing to fill: EiSG_DrawDefCell has already painted the background, and the text above the
    // picture must stay.
    void Fill() override {}
    bool DrawPicture(const std::string& Path, int DrawMode) override {
      const QImage* picture = PictureOfFile(Path);
      if (!picture) return false;
      // The focus flag is taken out of the state before the picture is drawn.
      fm_.SG1->DrawGraphicCell(rect_, static_cast<TGridDrawState>(DrawMode & ~gdFocused), picture);
      return true;
    }

   private:
    TWeekFm& fm_;
    QRect rect_;
    std::string name_;
  };
  Cell c(*this, Area, DrawOptions, cell->Photo.str());
  bool defaultDraw = true;
  // The row goes before the column here. If the flag is still true afterwards, no photo was drawn.
  PhotoCellDraw(c, 0, konSession().KonKind, DRow, DCol, defaultDraw);
  return !defaultDraw;
}

// The shared cache counts file reads for all its users, so the count from before is taken off to
// leave those made since.
int TWeekFm::PictureReads() const { return PictureFileReads() - picturesReadBefore_; }

// The box appears under the same conditions by which CellClick accepts a click on it: the servings
// display is on and the cell has a menu.
void TWeekFm::SG1NinzuuPrin(int DCol, int DRow, const QRect& DRect) {
  const TWeekCellRec* cell = cellOf(DCol, DRow);
  if (!weekView().WeekNinDisp || !cell || cell->Link <= 0) return;
  (void)DRect;
  QPainter& p = *SG1->Canvas();
  const QRect box = CellButtonBox(SG1, DCol, DRow);
  p.save();
  QPen pen(Qt::black);
  pen.setStyle(Qt::DotLine);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawRect(box.adjusted(0, 0, -1, -1));
  // Zero servings leave the box empty, but it still takes the click that enters a number.
  if (cell->Servings != 0) {
    QFont f = SG1->font();
    f.setPointSize(8);
    p.setFont(f);
    p.setPen(ColorToQ(kNavy));
    p.drawText(box.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromStdString(txt::format("%3d", static_cast<int>(cell->Servings))));
  }
  p.restore();
}

// ---------------------------------------------------------------- status texts

void TWeekFm::WeekComMes_Call(int Code) {
  // A waiting command's texts stand until it ends.
  if (dragOn_ || Code == lastMes_) return;
  for (const TStatusText& t : kStatusTexts)
    if (t.Code == Code) {
      lastMes_ = Code;
      WeekComMes(t.Panel0, t.Panel1);
    }
}

// Writes the bars without touching lastMes_, so a text set here stays when the code already shown
// is asked for again.
void TWeekFm::WeekComMes(const std::string& Text0, const std::string& Text1) {
  WeekCmBar0->setText(sj::toQ(Text0));
  WeekCmBar1->setText(sj::toQ(Text1));
}

// ---------------------------------------------------------------- the welcome offer

void TWeekFm::WeekNewDispPls() {
  // The offer stands only for sample days that are there to paste.
  if (weekData().WeekCellCount != 0 || !facility().SanplKonChecked || WeekSampleCount(konSession().KonKind) == 0) {
    SG1->InvalidateGrid();
    return;
  }
  const std::vector<std::string> welcome = {
      "∇このコメントは、立ち上げ時の週間献立表が全て空白の時、",
      "　 表示されます。",
      "∇必用がなくなったら、上部の次回以降表示しないにﾁｪｯｸを",
      " 　いれます。",
      "∇ｻﾝﾌﾟﾙ献立は、週間献立表内での献立編集(移動.ｺﾋﾟ-.削除)や",
      "　 当日献立編集の学習用に御利用下さい。"};
  // Cleared first, so that the value read after the dialog comes from this showing and not from an
  // earlier one.
  userSettings().MesNoShowAgain = false;
  const int answer = ShowMesSelectMemo("｢献立Ortalin｣　へようこそ！\r\nｻﾝﾌﾟﾙ献立を用意しています。\r\n貼り付けますか？", "はい",
                                       "", "", "献立作成メニュ－", &welcome, 0, 14, 0x00FF00, true, true);
  // Taken at once, before the messages that follow go through the same dialog.
  const bool noMore = userSettings().MesNoShowAgain;
  if (answer == 1) {
    const int pasted = WeekSamplePut(*this, konSession().KonKind);
    // The samples went into storage, so the week is loaded again to show them.
    KonWeekStdayChange(konSession().WeekStartDate);
    WeekCmBar0->setText(sj::toQ(WeekBlockDoneText(WeekSampleAction, pasted)));
    const std::vector<std::string> after = {
        "∇[編集]には、交換.切り取り.コピ－.削除.TV2EDが有ります。",
        "　操作対象献立を選択（単品の場合左ﾎﾞﾀﾝをｸﾘｯｸします。",
        "　　複数の時は、左ﾎﾞﾀﾝを押したまま選択幅を広げます。）し,",
        "　　右ﾎﾞﾀﾝをｸﾘｯｸしｻﾌﾞﾒﾆｭｳを開き編集ｺﾏﾝﾄﾞを指示します。",
        "",
        "∇献立上でﾀﾞﾌﾞﾙｸﾘｯｸすると当日献立表　に入ります。",
        "∇空白上でﾀﾞﾌﾞﾙｸﾘｯｸすると献立参照画面に入ります。"};
    if (pasted > 0)
      ShowMesSelectMemo("ｻﾝﾌﾟﾙ献立を貼り付けました。\r\n[編集]の為のｺﾏﾝﾄﾞを用意しています。\r\n操作してご確認ください", "ＯＫ",
                      "", "", "週間献立表ｻﾌﾞ.ﾒﾆｭ-", &after, 0, 14, 0x00FF00, false, false);
  }
  // The tick counts whatever the answer was: refusing the samples with it set also ends the offer.
  if (noMore) {
    SanplKonCheckedSet(false);
    const std::vector<std::string> next = {"∇食品マスタ－の内容と確認",
                                           "  食品マスタ－に使用する食品が入っているか？。",
                                           "∇食種マスタ－の設定",
                                           "  作成する献立の名称と栄養所要量の設定。",
                                           "∇基本情報の確認と設定",
                                           "∇献立ﾓｼﾞｭ-ﾙの確認と追加（がんばって）",
                                           "",
                                           "∇それでは、献立作成をお楽しみ下さい。∇",
                                           "∇ｻﾝﾌﾟﾙが必用な時は、基本情報.献立作成Ｐの表示しないのﾁｪｯｸを",
                                           "　はずします。"};
    ShowMesSelectMemo("これ以後は、ｻﾝﾌﾟﾙ献立を貼り付けしません。\r\n 本格的に、献立作成を始められる前に確認すべき\r\n 事を挙げます。",
                      "ＯＫ", "", "", "マスタ－管理 メニュ－", &next, 0, 13, 0x800080, false, false);
  }
}
