// The start-up's peer: a plain Qt program that opens the same data file, reads
// the facility's row, and shows a window of the main menu's size and controls
// (caption boxes, the menu of three items, the month calendar, the buttons of
// the bottom row, the picture), ending once that window is activated and drawn.
// Run by bench_startup: startup_peer <data folder>.
#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSizeGrip>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

// The size is in pixels, not points, so the text keeps its proportion to the fixed pixel
// rectangles whatever the screen's font resolution.
QFont gothic(int pixels, bool bold) {
  QFont f(QStringLiteral(u"ＭＳ ゴシック"));
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// The parent owns the label and deletes it, so callers may drop the returned pointer. The
// rectangle is x, y, width, height within the parent.
QLabel* box(QWidget* parent, const QString& text, const char* color, int pixels, QRect at) {
  auto* l = new QLabel(text, parent);
  l->setAutoFillBackground(true);
  l->setStyleSheet(QStringLiteral("background:%1;color:white;").arg(QLatin1String(color)));
  l->setFont(gothic(pixels, true));
  l->setGeometry(at);
  return l;
}

QToolButton* tool(QWidget* parent, const QString& text, QRect at) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setFont(gothic(11, true));
  b->setGeometry(at);
  return b;
}

// The facility's row, read as the main menu's activation reads it.
QString facilityName(const std::string& folder) {
  // Opening without the create flag makes a missing file fail instead of leaving an empty database
  // behind; the name then stays empty and the window still opens.
  sqlite3* db = nullptr;
  QString name;
  if (sqlite3_open_v2((folder + "/Kd.sqlite3").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT * FROM \"Ksysmas\" LIMIT 1", -1, &s, nullptr) == SQLITE_OK) {
      // Each column is read as text, but only the first non-empty one is kept: a row of NULL, "",
      // "A", "B" gives "A". SQLite also turns numbers into text here, so a leading numeric column
      // would win.
      if (sqlite3_step(s) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(s); ++i)
          if (const auto* t = sqlite3_column_text(s, i); t && name.isEmpty())
            name = QString::fromLatin1(reinterpret_cast<const char*>(t));
      sqlite3_finalize(s);
    }
  }
  // Reached after a failed open too, since SQLite can hand back a handle that still has to be
  // released. The statement is finalized before this, or the close would be refused as busy.
  sqlite3_close(db);
  return name;
}

// The constructor lays out every control at fixed positions, and the first activation ends the
// program through event().
class Menu : public QWidget {
 public:
  explicit Menu(const QString& user) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    resize(673, 402);
    setFont(gothic(14, true));
    box(this, QStringLiteral(u"献立Ortalin"), "#000080", 26, {16, 14, 392, 56});
    box(this, QDate::currentDate().toString(), "#004080", 16, {424, 14, 232, 28});
    box(this, QTime::currentTime().toString(), "#004080", 16, {424, 44, 232, 26});
    box(this, user, "#008040", 15, {16, 312, 262, 30});
    auto* menu = new QWidget(this);
    menu->setGeometry(16, 84, 262, 218);
    auto* column = new QVBoxLayout(menu);
    for (const char16_t* item : {u"献立  作成", u"ﾏｽﾀ- 管理", u"終     了"}) {
      auto* b = new QPushButton(QString::fromUtf16(item), menu);
      b->setFont(gothic(21, false));
      column->addWidget(b);
    }
    auto* date = box(this, QDate::currentDate().toString(QStringLiteral("yyyy/MM")), "#004080", 20, {306, 88, 200, 30});
    (void)date;
    tool(this, QStringLiteral(u"＜"), {560, 90, 40, 26});
    tool(this, QStringLiteral(u"＞"), {604, 90, 40, 26});
    auto* calendar = new QCalendarWidget(this);
    calendar->setFont(gothic(11, false));
    // The caption and the two arrow buttons above take the place of the calendar's own navigation
    // bar.
    calendar->setNavigationBarVisible(false);
    calendar->setGeometry(302, 122, 344, 210);
    const char16_t* bottom[] = {u"献立\n取込", u"Moj\n取込", u"ﾊﾞｯｸ\nｱｯﾌﾟ", u"食品\n順位", u"色",
                                u"印",         u"?",         u"ﾌﾟﾘﾝﾀ",       u"初めての方へ"};
    // Rectangles pair with the captions by index, so both arrays and the loop's bound of 9 have to
    // change together.
    const QRect at[] = {{16, 352, 56, 40},  {76, 352, 56, 40},  {136, 352, 56, 40},
                        {196, 352, 56, 40}, {292, 352, 36, 40}, {332, 352, 36, 40},
                        {372, 352, 36, 40}, {412, 352, 52, 40}, {468, 352, 130, 40}};
    for (int i = 0; i < 9; ++i) tool(this, QString::fromUtf16(bottom[i]), at[i]);
    QPixmap home(40, 32);
    // A new pixmap holds undefined pixels, so it is cleared before the drawing.
    home.fill(Qt::transparent);
    {
      // The inner scope ends the painter before the pixmap is handed to the label.
      QPainter g(&home);
      g.setBrush(QColor(0xE0, 0x50, 0x30));
      g.drawRect(9, 15, 22, 14);
    }
    auto* picture = new QLabel(this);
    picture->setPixmap(home);
    picture->setGeometry(608, 356, 40, 32);
    auto* grip = new QSizeGrip(this);
    grip->resize(14, 14);
    // With the 14-pixel grip, an offset of 18 leaves 4 pixels to the right and bottom edges: x is
    // 673 - 18 = 655, and the grip ends at 669.
    grip->move(width() - 18, height() - 18);
  }

 protected:
  bool event(QEvent* e) override {
    // Ready: activated, then drawn once more with what the activation set.
    if (e->type() == QEvent::WindowActivate)
      QTimer::singleShot(0, this, [this] {
        // repaint() draws at once, whereas update() would only queue a paint that quitting could
        // overtake. The zero timer has already let the activation event finish.
        repaint();
        QApplication::quit();
      });
    return QWidget::event(e);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup_peer <data folder>\n");
    return 2;
  }
  QApplication app(argc, argv);
  // The row is read and the database closed before the window is built, so that cost is part of
  // the start-up.
  Menu menu(facilityName(argv[1]));
  menu.show();
  return app.exec();
}
