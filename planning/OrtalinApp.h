// The application object of the main program: an error that escapes an event
// handler is shown to the user and the program goes on, as it does for every
// error of a screen, instead of ending without a word; damage SQLite met in
// the data file is shown as the data file's damage message (ShowEscapedError).
#pragma once
#include <QApplication>

class TOrtalinApp : public QApplication {
 public:
  TOrtalinApp(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* e) override;
};
