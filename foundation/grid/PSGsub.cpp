#include "foundation/grid/PSGsub.h"

#include <QCache>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "foundation/basic/Pbasic.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/text/QtSjis.h"
#include "platform/SysPath.h"

namespace {

struct MealRows {
  int first, last;
};
// Meal index -> grid rows of the weekly grid.
constexpr MealRows kMealRows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {1, 4}};

const MealRows& mealRows(int index) { return kMealRows[index >= 0 && index <= 5 ? index : 0]; }

int mealOfRow(int row) { return row >= 1 && row <= 3 ? row : 4; }

// Pictures of picture cells, kept while their file stays the same: a grid
// repaints often and decoding a photo each time would make scrolling crawl.
const QImage* cachedPicture(const std::string& fileName) {
  static QCache<QString, QImage> cache(64 * 1024 * 1024);  // cost in bytes
  const QString path = syspath::toQ(fileName);
  const QFileInfo fi(path);
  if (!fi.exists()) return nullptr;
  const QString key = path + QLatin1Char('|') + QString::number(fi.lastModified().toMSecsSinceEpoch()) +
                      QLatin1Char('|') + QString::number(fi.size());
  if (QImage* hit = cache.object(key)) return hit;
  auto img = std::make_unique<QImage>();
  if (!LoadPicture(*img, fileName) || img->isNull()) return nullptr;
  const qsizetype cost = std::max<qsizetype>(1, img->sizeInBytes());
  QImage* raw = img.release();
  if (!cache.insert(key, raw, cost)) return nullptr;  // larger than the whole cache: deleted by insert
  return cache.object(key);
}

}  // namespace

TWeekSel WeekSelInit() { return {}; }

TWeekSel WeekSelMake(int Day1, int Meal1, int Day2, int Meal2, std::uint8_t Kind) { return {Day1, Meal1, Day2, Meal2, Kind}; }

TWeekSel WeekSelFromRect(const TGridRect& GridRect, const TGridRect& RefRect) {
  return {GridRect.Left, GridRect.Top, GridRect.Right, GridRect.Bottom,
          static_cast<std::uint8_t>(GridRectInside(GridRect, RefRect) ? 5 : 0)};
}

TWeekSel WeekSelFromCells(const TGridRect& GridRect) {
  return {GridRect.Left, mealOfRow(GridRect.Top), GridRect.Right, mealOfRow(GridRect.Bottom), 0};
}

TGridRect WeekMealRowsRect(int Day, int MealIndex) {
  const MealRows& m = mealRows(MealIndex);
  return {Day, m.first, Day, m.last};
}

void WeekSelectMealRows(TStringGrid* Grid, int Day, int MealIndex) {
  if (Grid) Grid->SetSelection(WeekMealRowsRect(Day, MealIndex));
}

TWeekSel WeekSelToGrid(TStringGrid* Grid, const TWeekSel& Sel) {
  TWeekSel r = Sel;
  r.Meal1 = mealRows(Sel.Meal1).first;
  r.Meal2 = mealRows(Sel.Meal2).last;
  if (Grid) Grid->SetSelection({r.Day1, r.Meal1, r.Day2, r.Meal2});
  return r;
}

TWeekSel WeekSelOfDayMeal(int Action, int Day, int Row) {
  if (Day < 1 || Day > 7 || Row < 0 || Row > 3) return WeekSelInit();
  TWeekSel r;
  if (Row == 0) r = {Day, 1, Day, 3, 4};
  else r = {Day, Row, Day, Row, static_cast<std::uint8_t>(Row)};
  if (Action == 4) {
    r.Kind = 4;
    r.Meal1 = 1;
    r.Meal2 = 3;
  }
  return r;
}

void DrawImageCell(TSmartGrid* Grid, int Col, int Row, const QRect& Rect, TGridDrawState State, bool& DefaultDraw,
                   TDrawOptions& DrawOptions, const std::string&, int ShowName) {
  if (!Grid || !Grid->Canvas()) return;
  if (Col < Grid->FixedCols() || Row < Grid->FixedRows()) return;
  QPainter& p = *Grid->Canvas();
  p.fillRect(Rect, QBrush(ColorToQ(DrawOptions.doBrush.Color), DrawOptions.doBrush.Style));
  const bool selected = State & gdSelected;
  if (!DrawOptions.doText.empty()) {
    QRect area = Rect;
    if (ShowName == 1) {
      QFont f = Grid->font();
      f.setPointSize(8);
      p.save();
      p.setFont(f);
      p.setPen(selected ? QColor(Qt::red) : QColor(Qt::black));
      const int top = Rect.y() + Rect.height() - 13;
      p.drawText(QRect(Rect.x() + 5, top, Rect.width() - 5, 13), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                 sj::toQ(syspath::bareName(DrawOptions.doText)));
      p.restore();
      area.setHeight(std::max(0, Rect.height() - 13));
    }
    if (const QImage* pic = cachedPicture(DrawOptions.doText))
      Grid->CopyCellImage(area, State & ~gdFocused, pic->rect(), *pic);
  }
  if (selected) DrawFrame(p, Rect, 2, Qt::SolidLine, 0x0000FF);
  DefaultDraw = false;
}

int GridDropMoveRow(QObject* Target, QObject* Source, int X, int Y) {
  auto* target = qobject_cast<TSmartGrid*>(Target);
  auto* source = qobject_cast<TSmartGrid*>(Source);
  if (!target || !source) return 0;
  int col = -1, row = -1;
  target->MouseToCell(X, Y, col, row);
  source->MoveRow(source->Row(), row);
  return row;
}
