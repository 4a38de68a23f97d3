/*
 * Prepares a week of menus for the print engine and draws a comparable page directly with
 * QPainter. WeekPrintReady fills the shared week data, the diet type cache and the printer probe,
 * and has to run before a print that reads them. WeekPrintCellText supplies the cell texts, which
 * DrawWeekPrintPeer splits into lines and places itself. The peer page does not read the week
 * data; its nutrient figures are computed while drawing.
 */
#include "bench/WeekPrints.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "core/records/KMBKon.h"
#include "core/records/KMBKonEiyou.h"
#include "core/week/KonDbCal.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/seams/Screens.h"
#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"
#include "platform/Text.h"

namespace bench {

// The files written: a temporary folder, or $ORTALIN_BENCH_PDF_DIR to look at them.
QString PrintFolder() {
  // Static, so the folder and the files in it last until the process ends.
  static QTemporaryDir d;
  const QString kept = qEnvironmentVariable("ORTALIN_BENCH_PDF_DIR");
  return kept.isEmpty() ? d.path() : kept;
}

// Row 0 is the heading of a day and rows 1 up are meals, hence MealNames[row - 1]. The ingredient
// lines begin with a blank, by which the peer tells them from the dish.
std::string WeekPrintCellText(int col, int row) {
  if (row == 0) return txt::format("第%d日", col) + "  \r\n";
  return std::string(MealNames[row - 1]) + "の料理" + std::to_string(col) + "\r\n ･精白米\r\n ･鶏もも肉\r\n";
}

// The week: three meals shown, a nutrient record in every cell.
void WeekPrintReady() {
  // The initializer of a static local runs once, so repeated calls cost nothing and do not load
  // the data again.
  static const bool ready = [] {
    // The probe is installed before PrnPrinterSelect, so that the selection already finds no
    // printer.
    screens::printerProbe.install([] { return false; });  // no printer: PDF files
    PrnPrinterSelect();
    LoadNutrientItems(std::string(ORTALIN_SOURCE_DIR) + "/data/" + cp932::toUtf8(NutrientItemFileName));
    WeekMealShown = {false, true, true, true, false};
    // The diet type with its choice of eight displayed nutrients (the boxes show six).
    TShokuShRow dietType;
    // One slot more than FieldCount, so that an index equal to FieldCount is still valid.
    dietType.Fields.assign(shokush::FieldCount + 1, std::string());
    dietType.Fields[shokush::Link] = "1";
    dietType.Fields[shokush::Name] = "常食";
    dietType.Fields[shokush::SelStr] = "011021031041051061071081";
    ShokuShCacheLoad({dietType});
    for (int d = 1; d <= 7; ++d)
      for (int m = 1; m <= 3; ++m) {
        // WeekCells counts days and meals from 0, WeekEiyou from 1. For day 3 and meal 2 the link
        // 32 goes to WeekCells[2][1], while nutrient 4 in WeekEiyou[3][2] becomes 6 + 3 + 2 = 11.
        weekData().WeekCells[static_cast<std::size_t>(d - 1)][static_cast<std::size_t>(m - 1)].Link = d * 10 + m;  // a menu there
        for (int i = 1; i < 40; ++i)
          weekData().WeekEiyou[static_cast<std::size_t>(d)][static_cast<std::size_t>(m)][i] = 1.5 * i + d + m;
      }
    return true;
  }();
  (void)ready;
}

// The peer: one landscape A4 page at 600 dpi with the same texts in the
// families the print engine puts in the place of the design fonts.
void DrawWeekPrintPeer(bool nutrients) {
  QPdfWriter w(PrintFolder() + QStringLiteral("/peer.pdf"));
  w.setResolution(600);
  w.setPageSize(QPageSize(QPageSize::A4));
  w.setPageOrientation(QPageLayout::Landscape);
  // The painter begins after resolution, size and orientation are set, so they hold for the first
  // page and for the width and height read below.
  QPainter p(&w);
  const QRect body(354, 425, w.width() - 354 - 118, w.height() - 425 - 283);  // 1.5, 1.8, 0.5 and 1.2 cm
  auto font = [](const char16_t* family, int points, bool bold) {
    QFont f(QString::fromUtf16(family));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
  };
  p.setFont(font(u"BIZ UDGothic", 14, true));
  p.drawText(QRect(body.left(), 71, body.width(), 354), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral(u"☆ 週間献立表   (常食 食)  2024年 6月 2日 ～　2024年 6月 8日 ☆"));
  p.setPen(QPen(Qt::black, 3));
  p.drawRoundedRect(body, 30, 30);
  // At 600 dpi a centimetre is about 236 dots, the width kept at the left for the meal captions.
  // The remaining width is shared by seven days and the height by 30 text rows.
  const int colW = (body.width() - 236) / 7, rowH = body.height() / 30;
  // Row boundaries: one heading row, then meals from 1 to 8, 8 to 19 and 19 to 30. Meal m lies
  // between bands[m] and bands[m + 1].
  const int bands[] = {1, 8, 19, 30};
  p.setFont(font(u"BIZ UDGothic", 12, true));
  for (int d = 0; d < 7; ++d) {
    const int x = body.left() + 236 + d * colW;
    p.drawLine(x, body.top(), x, body.bottom());
    p.drawText(x + 236, body.top() + 24 + rowH, sj::toQ(WeekPrintCellText(d + 1, 0)).trimmed());
  }
  // The boundary at 30 is the bottom edge, already drawn by the rounded frame.
  for (int b : bands)
    if (b < 30) p.drawLine(body.left(), body.top() + b * rowH, body.right(), body.top() + b * rowH);
  const QFont dish = font(u"BIZ UDGothic", 10, false), ingredient = font(u"BIZ UDGothic", 9, false);
  const QFont label = font(u"BIZ UDPGothic", 6, false), value = font(u"BIZ UDPGothic", 6, true);
  for (int m = 0; m < 3; ++m)
    for (int d = 0; d < 7; ++d) {
      const int x = body.left() + 236 + d * colW, top = body.top() + bands[m] * rowH;
      // The text ends with a line break, and skipping empty parts drops the blank piece behind it,
      // which leaves three lines per cell.
      const QStringList lines = sj::toQ(WeekPrintCellText(d + 1, m + 1)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
      for (int c = 0; c < lines.size(); ++c) {
        p.setFont(lines[c].startsWith(u' ') ? ingredient : dish);
        p.drawText(QRect(x + 47, top + 24 + c * rowH, colW - 47, rowH), Qt::AlignLeft | Qt::TextSingleLine, lines[c]);
      }
      if (!nutrients) continue;
      // The nutrients take the last two rows of the meal's band, so with a changed band the box
      // moves along with its lower edge.
      const int boxTop = body.top() + (bands[m + 1] - 2) * rowH;
      for (int i = 0; i < 6; ++i) {
        const int bx = x + 12 + (colW / 2) * (i / 3), by = boxTop + 24 + (rowH * 2 / 3) * (i % 3) + rowH / 2;
        p.setFont(label);
        p.drawText(bx, by, QStringLiteral(u"ｴﾈﾙｷﾞ-"));
        p.setFont(value);
        p.drawText(bx + colW / 8, by, QString::number(1.5 * (i + 1) + d + m, 'f', 1));
      }
    }
  p.setFont(font(u"BIZ UDGothic", 12, true));
  const char16_t* captions[] = {u"朝食", u"昼食", u"夕食"};
  for (int m = 0; m < 3; ++m) {
    const QString c = QString::fromUtf16(captions[m]);
    // The caption runs downwards, one character at a time and 100 dots apart, because the strip is
    // narrow.
    for (int k = 0; k < c.size(); ++k)
      p.drawText(body.left() + 47, body.top() + (bands[m] + 2) * rowH + 24 + k * 100 + 100, c.mid(k, 1));
  }
}

}  // namespace bench
