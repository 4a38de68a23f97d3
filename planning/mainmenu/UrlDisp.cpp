/*
 * Shows local HTML pages in a modal viewer and passes outside addresses to the desktop's browser.
 * An address arrives through UrlDispShow, the address box or a clicked link, and isLocal decides
 * each time which way it goes. Local pages pass through setSource to TUrlBrowser::loadResource,
 * which decodes the file or builds a note when it can't be opened. The browser's history and
 * source signals then bring the buttons and status bar up to date.
 */
#include "planning/mainmenu/UrlDisp.h"

#include "foundation/basic/Pbasic.h"
#include "foundation/dialogs/PMesSelect.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/QtSjis.h"
#include "platform/ChildRunner.h"
#include "platform/SysPath.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Raised in the TUrlDispF constructor and lowered in its destructor, so it follows the viewers'
// lifetime and not whether they are visible.
int alive = 0;

constexpr char kMissingPage[] =
    "<html><body><h3>ページが見つかりません</h3><p>%s</p><p>このページはまだ用意されていません。</p></body></html>";

// An address without a scheme counts as local, so relative links between pages stay in the viewer.
bool isLocal(const QUrl& u) { return u.isLocalFile() || u.scheme().isEmpty() || u.scheme() == QLatin1String("qrc"); }

}  // namespace

TUrlBrowser::TUrlBrowser(QWidget* parent) : QTextBrowser(parent) {
  // Links to outside pages go to the desktop's browser; local ones stay here.
  setOpenLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& u) {
    if (isLocal(u)) setSource(u);
    else child::openLink(u.toString(QUrl::FullyEncoded).toStdString());
  });
}

// Takes over only HTML from local files; images, style sheets and qrc pages go to the base class.
// Returning a QString instead of raw bytes keeps QTextBrowser from choosing an encoding itself.
QVariant TUrlBrowser::loadResource(int type, const QUrl& name) {
  if (type == QTextDocument::HtmlResource && name.isLocalFile()) {
    QFile f(name.toLocalFile());
    if (!f.open(QIODevice::ReadOnly)) {
      std::string note = kMissingPage;
      const std::string file = sj::fromQ(QFileInfo(name.toLocalFile()).fileName());
      // Replaces just the two characters of the placeholder; kMissingPage must keep its %s, or
      // find gives npos and replace throws.
      note.replace(note.find("%s"), 2, file);
      return sj::toQ(note);
    }
    const QByteArray bytes = f.readAll();
    return sj::toQ(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }
  return QTextBrowser::loadResource(type, name);
}

TUrlDispF::TUrlDispF(QWidget* parent) : QDialog(parent) {
  ++alive;
  setObjectName(QStringLiteral("UrlDispF"));
  setWindowTitle(QStringLiteral("UrlDispF"));
  // UrlDispShow keeps the viewer on the stack, so Qt must not delete it on closing.
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(760, 606);

  auto* top = new QWidget(this);
  top->setAutoFillBackground(true);
  QPalette pal = top->palette();
  pal.setColor(QPalette::Window, QColor(0xE8, 0xD0, 0xFF));  // 0xFFD0E8
  top->setPalette(pal);
  auto* row = new QHBoxLayout(top);
  row->addWidget(new QLabel(QStringLiteral("URL"), top));
  UsrCBox = new QComboBox(top);
  UsrCBox->setEditable(true);
  UsrCBox->setInputMethodHints(Qt::ImhPreferLowercase | Qt::ImhLatinOnly);
  row->addWidget(UsrCBox, 1);
  // Appends each button to the row as it is made, so the order of the calls below is the order on
  // screen.
  auto tool = [&](const char16_t* hint, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(top);
    b->setFixedSize(32, 32);
    b->setIcon(style()->standardIcon(icon));
    b->setToolTip(QString::fromUtf16(hint));
    row->addWidget(b);
    return b;
  };
  ToolButton1 = tool(u"戻る", QStyle::SP_ArrowBack);
  ToolButton2 = tool(u"進む", QStyle::SP_ArrowForward);
  ToolButton3 = tool(u"取り消し", QStyle::SP_BrowserStop);
  ToolButton4 = tool(u"ﾘﾌﾚｯｼｭ", QStyle::SP_BrowserReload);
  ToolButton5 = tool(u"ホ－ムペ－ジ", QStyle::SP_DirHomeIcon);
  ToolButton6 = tool(u"ｎｅｔ検索", QStyle::SP_FileDialogContentsView);
  // Pages are read at once: there is nothing to stop, and no search page.
  ToolButton3->setEnabled(false);
  ToolButton6->setEnabled(false);
  ScCopyBtn = new QPushButton(QStringLiteral(u"印刷"), top);
  ScCopyBtn->setToolTip(QStringLiteral(u"画面ｺﾋﾟ-"));
  SpeedButton3 = new QPushButton(QStringLiteral("Help"), top);
  RetBtn = new QPushButton(QStringLiteral(u"戻る"), top);
  RetBtn->setObjectName(QStringLiteral("RetBtn"));
  row->addWidget(ScCopyBtn);
  row->addWidget(SpeedButton3);
  row->addWidget(RetBtn);

  WebBrowser1 = new TUrlBrowser(this);
  WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
  StatusBar1 = new QStatusBar(this);
  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);
  main->addWidget(top);
  main->addWidget(WebBrowser1, 1);
  main->addWidget(StatusBar1);

  connect(ToolButton1, &QToolButton::clicked, WebBrowser1, &QTextBrowser::backward);
  connect(ToolButton2, &QToolButton::clicked, WebBrowser1, &QTextBrowser::forward);
  connect(ToolButton4, &QToolButton::clicked, WebBrowser1, &QTextBrowser::reload);
  connect(ToolButton5, &QToolButton::clicked, WebBrowser1, &QTextBrowser::home);
  connect(WebBrowser1, &QTextBrowser::historyChanged, this, &TUrlDispF::UpdateButtons);
  connect(WebBrowser1, &QTextBrowser::sourceChanged, this, [this](const QUrl& u) {
    StatusBar1->showMessage(u.toDisplayString());
    UpdateButtons();
  });
  connect(WebBrowser1, &QTextBrowser::highlighted, this, [this](const QUrl& u) {
    StatusBar1->showMessage(u.toDisplayString());
  });
  connect(RetBtn, &QPushButton::clicked, this, &TUrlDispF::RetBtnClick);
  connect(ScCopyBtn, &QPushButton::clicked, this, &TUrlDispF::ScCopyBtnClick);
  connect(SpeedButton3, &QPushButton::clicked, this, [] { ShowHelpKey("MainWindows"); });
  // An address typed into the box and confirmed is shown as well.
  connect(UsrCBox->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { Navigate(sj::fromQ(UsrCBox->currentText().trimmed())); });
  // No page is loaded yet, so this starts with back and forward disabled.
  UpdateButtons();
}

TUrlDispF::~TUrlDispF() { --alive; }

int TUrlDispF::Alive() { return alive; }

// AssumeLocalFile turns a text without a scheme into a file path, not a web host. An invalid
// address is dropped and the current page stays.
void TUrlDispF::Navigate(const std::string& url) {
  const QString text = sj::toQ(url);
  QUrl u = QUrl::fromUserInput(text, QString(), QUrl::AssumeLocalFile);
  // A leading slash means a file path, taken literally: characters such as # or % are part of the
  // name and not URL syntax.
  if (text.startsWith(QLatin1Char('/'))) u = QUrl::fromLocalFile(text);
  if (!u.isValid()) return;
  if (!isLocal(u)) {
    child::openLink(u.toString(QUrl::FullyEncoded).toStdString());
    return;
  }
  // Naming the type makes loadResource take its HTML branch whatever the file's extension is.
  WebBrowser1->setSource(u, QTextDocument::HtmlResource);
}

void TUrlDispF::UpdateButtons() {
  ToolButton1->setEnabled(WebBrowser1->isBackwardAvailable());
  ToolButton2->setEnabled(WebBrowser1->isForwardAvailable());
}

void TUrlDispF::RetBtnClick() { accept(); }

void TUrlDispF::ScCopyBtnClick() { PrnFormPrint(this); }

void UrlDispShow(const std::string& url) {
  const QUrl u = QUrl::fromUserInput(sj::toQ(url), QString(), QUrl::AssumeLocalFile);
  // Outside addresses leave before a viewer is built. An empty text passes on to Navigate, which
  // ignores it, so the viewer opens blank.
  if (!url.empty() && url[0] != '/' && !isLocal(u)) {
    child::openLink(u.toString(QUrl::FullyEncoded).toStdString());
    return;
  }
  TUrlDispF f;
  f.Navigate(url);
  f.exec();
}

