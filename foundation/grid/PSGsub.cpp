#include "foundation/grid/PSGsub.h"

#include <QCache>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <exception>

#include "foundation/basic/Pbasic.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/text/QtSjis.h"
#include "platform/SysPath.h"

namespace {
int pictureReads = 0;
}

const QImage* PictureOfFile(const std::string& fileName) {
  static QCache<QString, QImage> cache(64 * 1024 * 1024);  // cost in bytes
  // A file that did not load, by path, with the time and size it had then:
  // a grid repaints often, and reading a broken file on every paint is slow.
  static QHash<QString, QString> broken;
  const QString path = syspath::toQ(fileName);
  const QFileInfo fi(path);
  if (!fi.isFile()) {
    broken.remove(path);
    return nullptr;
  }
  const QString key = path + QLatin1Char('|') + QString::number(fi.lastModified().toMSecsSinceEpoch()) +
                      QLatin1Char('|') + QString::number(fi.size());
  if (QImage* hit = cache.object(key)) return hit;
  if (broken.value(path) == key) return nullptr;
  broken.remove(path);
  ++pictureReads;
  auto img = std::make_unique<QImage>();
  bool loaded = false;
  try {
    loaded = LoadPicture(*img, fileName);
  } catch (const std::exception&) {
    loaded = false;  // a file that cannot be read draws as no picture, as a missing one
  }
  if (!loaded || img->isNull()) {
    broken.insert(path, key);
    return nullptr;
  }
  const qsizetype cost = std::max<qsizetype>(1, img->sizeInBytes());
  QImage* raw = img.release();
  if (!cache.insert(key, raw, cost)) return nullptr;  // larger than the whole cache: deleted by insert
  return cache.object(key);
}

int PictureFileReads() { return pictureReads; }

TWeekSel WeekSelFromRect(const TGridRect& GridRect, const TGridRect& RefRect) {
  return {GridRect.Left, GridRect.Top, GridRect.Right, GridRect.Bottom,
          static_cast<std::uint8_t>(GridRectInside(GridRect, RefRect) ? 5 : 0)};
}

void WeekSelectMealRows(TStringGrid* Grid, int Day, int MealIndex) {
  if (Grid) Grid->SetSelection(WeekMealRowsRect(Day, MealIndex));
}

TWeekSel WeekSelToGrid(TStringGrid* Grid, const TWeekSel& Sel) {
  TWeekSel r = Sel;
  r.Meal1 = WeekMealRowsRect(0, Sel.Meal1).Top;
  r.Meal2 = WeekMealRowsRect(0, Sel.Meal2).Bottom;
  if (Grid) Grid->SetSelection({r.Day1, r.Meal1, r.Day2, r.Meal2});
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
      // The name in a band as high as its font draws, shortened with "…"
      // when it is wider than the cell.
      QFont f = Grid->font();
      f.setPointSize(8);
      const QFontMetrics fm(f);
      const int band = fm.height() + 2;
      const QRect line(Rect.x() + 5, Rect.y() + Rect.height() - band, Rect.width() - 10, band);
      p.save();
      p.setFont(f);
      p.setPen(selected ? QColor(Qt::red) : QColor(Qt::black));
      p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                 fm.elidedText(sj::toQ(syspath::bareName(DrawOptions.doText)), Qt::ElideRight, line.width()));
      p.restore();
      area.setHeight(std::max(0, Rect.height() - band));
    }
    if (const QImage* pic = PictureOfFile(DrawOptions.doText))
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
