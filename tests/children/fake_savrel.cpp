// Stands in for the backup program in the tests of the main menu:
//   fake_savrel INIFILE FLAG
// writes the restore flag FLAG ("0" or "1") into section "書き戻した" of the
// settings file INIFILE (CP932, as the backup program writes it) and exits.
#include <QCoreApplication>
#include <QFile>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 3) return 2;
  QFile out(a[1]);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 99;
  // The narrow literal is CP932, as every literal of the project.
  out.write("[書き戻した]\r\nKakiModosiF=");
  out.write(a[2].toLatin1() + "\r\n");
  return 0;
}
