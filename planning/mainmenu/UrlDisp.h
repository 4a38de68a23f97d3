// TUrlDispF: the page viewer. Local pages (the help pages, CP932 HTML) are
// shown in the viewer itself; an outside address is handed to the desktop's
// browser.
#pragma once
#include <QDialog>
#include <QTextBrowser>
#include <string>

class QComboBox;
class QStatusBar;
class QToolButton;
class QPushButton;

// The browser of the viewer: reads local HTML files as CP932.
class TUrlBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit TUrlBrowser(QWidget* parent = nullptr);
  QVariant loadResource(int type, const QUrl& name) override;
};

class TUrlDispF : public QDialog {
  Q_OBJECT
 public:
  explicit TUrlDispF(QWidget* parent = nullptr);
  ~TUrlDispF() override;

  TUrlBrowser* WebBrowser1;
  QStatusBar* StatusBar1;
  QComboBox* UsrCBox;
  QToolButton* ToolButton1;  // back
  QToolButton* ToolButton2;  // forward
  QToolButton* ToolButton3;  // stop: nothing to stop, disabled
  QToolButton* ToolButton4;  // refresh
  QToolButton* ToolButton5;  // home: the first page shown
  QToolButton* ToolButton6;  // search: no search page, disabled
  QPushButton* ScCopyBtn;
  QPushButton* SpeedButton3;  // help "MainWindows"
  QPushButton* RetBtn;

  // A local file (or file: URL) is shown here; anything else goes to the
  // desktop's browser. A missing local page shows a short note.
  void Navigate(const std::string& url);
  void RetBtnClick();
  void ScCopyBtnClick();

  // The number of viewers alive (each opening makes its own).
  static int Alive();

 private:
  void UpdateButtons();
};

// Makes a viewer on URL, shows it modally and frees it. An outside address
// only goes to the desktop's browser, without a viewer.
void UrlDispShow(const std::string& url);

