// The names a report printed, as a reader finds them on its pages: the texts
// printed as one (the words of a line that follow each other closely), what
// each of them can be read as among the names the report was given (whole,
// or cut with the mark around the parts it keeps), and the texts of one page
// that could stand for two different names. Look-alike long names of the 2020
// food table, the fixture of these checks, are read from the data shipped.
#pragma once
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/print/Pprinter.h"
#include "foundation/text/QtSjis.h"
#include "tests/common/PdfBoxes.h"
#include "tests/common/TestTools.h"

namespace testtools {

// Words of one page printed as one text: on one line, each following the
// last closer than one and a half times the line's height. What a reader
// takes for one text is read from its parts: the runs of words apart by more
// than half the height (a name's double blank, a column's gap), each run and
// any that follow it together, with or without the figures that end them
// (the amount printed close after a name).
struct PdfChunk {
  int page = 0;
  QRectF box;
  QString text;       // without blanks
  QStringList heads;  // the readings: runs of the words, figures at their end left off or not
};

inline std::vector<PdfChunk> pdfChunks(const PdfWords& doc) {
  static const QRegularExpression blanks(QStringLiteral("\\s"));
  static const QRegularExpression figure(QStringLiteral("^[0-9][0-9.,]*$"));
  std::vector<PdfChunk> out;
  for (int page = 1; page <= static_cast<int>(doc.pages.size()); ++page) {
    std::vector<const PdfWord*> ws = doc.onPage(page);
    std::sort(ws.begin(), ws.end(), [](const PdfWord* a, const PdfWord* b) {
      return a->box.left() < b->box.left();
    });
    std::vector<bool> taken(ws.size(), false);
    for (std::size_t i = 0; i < ws.size(); ++i) {
      if (taken[i]) continue;
      taken[i] = true;
      std::vector<const PdfWord*> line{ws[i]};
      QRectF box = ws[i]->box;
      for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t j = 0; j < ws.size(); ++j) {
          if (taken[j]) continue;
          const QRectF& b = ws[j]->box;
          const double h = std::min(b.height(), box.height());
          if (std::abs(b.top() - box.top()) > h * 0.3 || std::abs(b.bottom() - box.bottom()) > h * 0.3) continue;
          if (b.left() < box.right() - 0.5 || b.left() - box.right() > h * 1.5) continue;
          taken[j] = true;
          line.push_back(ws[j]);
          box = box.united(b);
          grew = true;
        }
      }
      PdfChunk c{page, box, QString(), {}};
      // The runs: words apart by no more than half the height.
      std::vector<std::vector<QString>> runs{{line[0]->text}};
      for (std::size_t k = 1; k < line.size(); ++k) {
        if (line[k]->box.left() - line[k - 1]->box.right() > line[k]->box.height() * 0.55) runs.emplace_back();
        runs.back().push_back(line[k]->text);
      }
      for (const PdfWord* w : line) c.text += w->text;
      c.text.remove(blanks);
      for (std::size_t r0 = 0; r0 < runs.size(); ++r0) {
        QStringList words;
        for (std::size_t r1 = r0; r1 < runs.size(); ++r1) {
          for (const QString& w : runs[r1]) words << w;
          QStringList head = words;
          c.heads << head.join(QString()).remove(blanks);
          while (head.size() > 1 && figure.match(head.back()).hasMatch()) {
            head.removeLast();
            c.heads << head.join(QString()).remove(blanks);
          }
        }
      }
      out.push_back(c);
    }
  }
  // A name on two lines of its row: a text read with the one right below it.
  for (PdfChunk& c : out)
    for (const PdfChunk& d : out) {
      const double h = c.box.height();
      if (d.page != c.page || std::abs(d.box.left() - c.box.left()) > 1.0) continue;
      if (d.box.top() < c.box.bottom() - h * 0.3 || d.box.top() > c.box.bottom() + h * 0.5) continue;
      c.heads << c.text + d.text;
    }
  return out;
}

namespace detail {

// Whether Piece stands at At of Name, where the PDF's text layer may give an
// ideograph as a look-alike radical (U+2E80..U+2FDF), which stands for any.
inline bool pieceAt(const QString& Name, qsizetype At, const QString& Piece) {
  if (At < 0 || At + Piece.size() > Name.size()) return false;
  for (qsizetype k = 0; k < Piece.size(); ++k) {
    const QChar p = Piece[k], n = Name[At + k];
    if (p == n) continue;
    if (p.unicode() >= 0x2E80 && p.unicode() <= 0x2FDF && n.unicode() >= 0x4E00 && n.unicode() <= 0x9FFF) continue;
    return false;
  }
  return true;
}

inline qsizetype pieceFrom(const QString& Name, qsizetype From, const QString& Piece) {
  for (qsizetype at = From; at + Piece.size() <= Name.size(); ++at)
    if (pieceAt(Name, at, Piece)) return at;
  return -1;
}

}  // namespace detail

// Whether Printed (without blanks) can be read as Name (without blanks):
// the same text, or cut: the parts between the cut marks found in Name in
// order, the first at its start and the last at its end unless a mark ends
// the text.
inline bool pdfReadsAs(const QString& Printed, const QString& Name) {
  const QString mark = sj::toQ(PrnCutMark);
  if (!Printed.contains(mark)) return Printed.size() == Name.size() && detail::pieceAt(Name, 0, Printed);
  const QStringList pieces = Printed.split(mark);
  if (!detail::pieceAt(Name, 0, pieces.front())) return false;
  qsizetype at = pieces.front().size();
  for (qsizetype k = 1; k + 1 < pieces.size(); ++k) {
    if (pieces[k].isEmpty()) continue;
    const qsizetype found = detail::pieceFrom(Name, at, pieces[k]);
    if (found < 0) return false;
    at = found + pieces[k].size();
  }
  const QString& last = pieces.back();
  return last.isEmpty() || (Name.size() - last.size() >= at && detail::pieceAt(Name, Name.size() - last.size(), last));
}

// What a look-alike check found.
struct PdfNameCheck {
  QStringList alike;    // "page n: 'text' stands for 'a' and 'b'"
  QStringList missing;  // the names no text of the document reads as
};

// The texts of each page that can be read as two different names of Names
// (CP932), and the names nowhere on paper.
inline PdfNameCheck pdfLookAlikes(const PdfWords& doc, const std::vector<std::string>& Names) {
  PdfNameCheck out;
  std::set<QString> names;
  for (const std::string& n : Names) names.insert(sj::toQ(n).remove(QRegularExpression(QStringLiteral("\\s"))));
  std::set<QString> found;
  for (const PdfChunk& c : pdfChunks(doc)) {
    std::vector<QString> readsAs;
    for (const QString& n : names)
      if (std::any_of(c.heads.begin(), c.heads.end(), [&](const QString& h) { return pdfReadsAs(h, n); }))
        readsAs.push_back(n);
    found.insert(readsAs.begin(), readsAs.end());
    if (readsAs.size() > 1)
      out.alike << QStringLiteral("page %1: '%2' stands for '%3' and '%4'")
                       .arg(c.page)
                       .arg(c.text, readsAs[0], readsAs[1]);
  }
  for (const QString& n : names)
    if (!found.count(n)) out.missing << n;
  return out;
}

// Long names of the 2020 table that look alike: groups that share their
// head and differ in the middle or at the end, as their stored 30 bytes keep
// them (a food line's name holds 30 bytes): rice boiled and as porridge, two
// tofus and natto, spinach raw and boiled, two melons, two cod flakes, green
// teas, tomato products.
inline std::vector<std::string> lookAlikeFoodNames() {
  static const char* const codes[] = {"01088", "01093", "04032", "04033", "04046", "06267", "06268", "07135",
                                      "07174", "10210", "10448", "16036", "16037", "16038", "06184", "06185"};
  std::map<QString, std::string> byCode;
  QFile csv(QString::fromStdString(foodCompositionDir() + "/body.csv"));
  if (!csv.open(QIODevice::ReadOnly)) return {};
  while (!csv.atEnd()) {
    const QStringList f = QString::fromUtf8(csv.readLine()).split(QLatin1Char(','));
    if (f.size() < 4) continue;
    byCode[f[1].trimmed()] = sj::fromQ(f[3].trimmed());
  }
  std::vector<std::string> names;
  for (const char* code : codes)
    if (byCode.count(QString::fromLatin1(code))) names.push_back(byCode[QString::fromLatin1(code)]);
  return names;
}

}  // namespace testtools
