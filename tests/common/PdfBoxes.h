// The words of a printed PDF with their boxes, as poppler's pdftotext -bbox
// reads them (points from the page's top-left corner), and the checks the
// report tests make on them: a text is there, no word lies on another, no word
// leaves its area. The boxes are the PDF's own, whatever font printed it.
#pragma once
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace testtools {

struct PdfWord {
  int page = 0;  // from 1
  QRectF box;
  QString text;
};

struct PdfWords {
  std::vector<PdfWord> words;
  std::vector<QSizeF> pages;  // the size of each page in points
  bool read = false;          // pdftotext ran and gave a document

  std::vector<const PdfWord*> onPage(int page) const {
    std::vector<const PdfWord*> out;
    for (const PdfWord& w : words)
      if (w.page == page) out.push_back(&w);
    return out;
  }
  // The text of one page (0: all) with the words joined without blanks, in
  // the order they were drawn: what a reader finds, whatever the word breaks.
  QString joined(int page = 0) const {
    QString s;
    for (const PdfWord& w : words)
      if (page == 0 || w.page == page) s += w.text;
    return s;
  }
};

// Every word of every page. A PDF that pdftotext cannot read gives read false
// (the callers fail on it: the reports' tests never skip for a missing tool).
inline PdfWords pdfWords(const std::string& pdf) {
  PdfWords out;
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QString::fromStdString(pdf), QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return out;
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression pageRx(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
  static const QRegularExpression wordRx(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  int page = 0;
  qsizetype at = 0;
  while (true) {
    const QRegularExpressionMatch pm = pageRx.match(html, at);
    const QRegularExpressionMatch wm = wordRx.match(html, at);
    if (!pm.hasMatch() && !wm.hasMatch()) break;
    if (pm.hasMatch() && (!wm.hasMatch() || pm.capturedStart() < wm.capturedStart())) {
      ++page;
      out.pages.push_back({pm.captured(1).toDouble(), pm.captured(2).toDouble()});
      at = pm.capturedEnd();
      continue;
    }
    PdfWord w;
    w.page = page;
    w.box = QRectF(QPointF(wm.captured(1).toDouble(), wm.captured(2).toDouble()),
                   QPointF(wm.captured(3).toDouble(), wm.captured(4).toDouble()));
    w.text = wm.captured(5)
                 .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                 .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                 .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                 .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                 .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    out.words.push_back(w);
    at = wm.capturedEnd();
  }
  out.read = page > 0;
  return out;
}

// The text of the whole PDF in the order it was drawn (pdftotext -raw), which
// keeps a name and the amount printed after it together.
inline QString pdfDrawnText(const std::string& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QString::fromStdString(pdf), QStringLiteral("-")});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Whether paper holds want, where the PDF's text layer may name an ideograph
// by a look-alike radical (the CJK radical blocks, U+2E80..U+2FDF, which some
// fonts give back for 麦, 食, 黄 ...): any such radical stands for any ideograph.
inline bool pdfTextHolds(const QString& paper, const QString& want) {
  if (paper.contains(want)) return true;
  QString rx;
  for (const QChar c : want) {
    if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
      rx += QStringLiteral("(?:%1|[\\x{2E80}-\\x{2FDF}])").arg(c);
    else
      rx += QRegularExpression::escape(QString(c));
  }
  return QRegularExpression(rx).match(paper).hasMatch();
}

// The ink of a word, for the overlap check: its box less a quarter of its
// height above and below (the boxes hold the font's whole ascent and descent,
// so the boxes of two close lines touch while their letters do not) and a
// little at either side.
inline QRectF pdfWordInk(const PdfWord& w) {
  const double dy = w.box.height() / 4, dx = std::min(0.3, w.box.width() / 4);
  return w.box.adjusted(dx, dy, -dx, -dy);
}

// The pairs of words on one page whose ink overlaps, as "a | b (page n)".
inline QStringList pdfOverlaps(const PdfWords& doc) {
  QStringList found;
  for (int page = 1; page <= static_cast<int>(doc.pages.size()); ++page) {
    const std::vector<const PdfWord*> ws = doc.onPage(page);
    for (std::size_t i = 0; i < ws.size(); ++i)
      for (std::size_t j = i + 1; j < ws.size(); ++j)
        if (pdfWordInk(*ws[i]).intersects(pdfWordInk(*ws[j])))
          found << QStringLiteral("%1 | %2 (page %3)").arg(ws[i]->text, ws[j]->text).arg(page);
  }
  return found;
}

// The words of a page that reach past the right edge x (points) while they
// start between left and x: a text that ran out of its column.
inline QStringList pdfPastRightEdge(const PdfWords& doc, int page, double left, double x) {
  QStringList found;
  for (const PdfWord* w : doc.onPage(page))
    if (w->box.left() >= left - 0.5 && w->box.left() < x && w->box.right() > x + 0.5)
      found << QStringLiteral("%1 (%2 > %3)").arg(w->text).arg(w->box.right()).arg(x);
  return found;
}

}  // namespace testtools
