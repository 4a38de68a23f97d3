// Entry of the backup and restore program.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle(QStringLiteral(u"バックアップ"));
  w.show();
  return app.exec();
}
