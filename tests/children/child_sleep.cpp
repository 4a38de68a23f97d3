// A small child program for the process tests:
//   child_sleep MS [OUTFILE [EXITCODE [ARG...]]]
// sleeps MS milliseconds, then writes every argument after EXITCODE to
// OUTFILE, one per line (when OUTFILE is not "-"), and exits with EXITCODE.
#include <QCoreApplication>
#include <QFile>
#include <QThread>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() > 1) QThread::msleep(a[1].toULong());
  if (a.size() > 2 && a[2] != QLatin1String("-")) {
    QFile out(a[2]);
    if (!out.open(QIODevice::WriteOnly)) return 99;
    for (int i = 4; i < a.size(); ++i) out.write(a[i].toUtf8() + '\n');
  }
  return a.size() > 3 ? a[3].toInt() : 0;
}
