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

// The text of a PDF in the order it was drawn, as pdftotext gives it: what a
// user who searches or copies from the file meets.
inline QString pdfText(const std::string& pdf, int page = 0) {
  QStringList args{"-raw"};
  if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
  args << QString::fromStdString(pdf) << "-";
  return runTool("pdftotext", args);
}

}  // namespace testtools
