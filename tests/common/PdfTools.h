// Poppler's tools on the PDF files the reports print: whether they are there,
// and the text of a file or of one of its pages.
#pragma once
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <string>

namespace testtools {

inline bool haveTool(const char* name) {
  return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

inline QString runTool(const char* name, const QStringList& args) {
  QProcess p;
  p.start(QString::fromLatin1(name), args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF in the order it was drawn. The PDF writer names a few
// glyphs by their look-alikes in the text layer ("立" comes out as the radical
// U+2F74, "・" as U+2027); NFKC folds the radicals back (and half-width kana
// to full-width), the dot is put back by hand.
inline QString pdfText(const std::string& pdf, int page = 0) {
  QStringList args{"-raw"};
  if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
  args << QString::fromStdString(pdf) << "-";
  return runTool("pdftotext", args).normalized(QString::NormalizationForm_KC).replace(QChar(0x2027), QChar(0x30FB));
}

}  // namespace testtools
