// Every window a user opens from the main menu, opened and closed in the real
// program on a real X server with a window manager, by real clicks and keys.
// One row a road: how it is reached, the window that must appear, how it is
// closed. After each row the program still runs and the window the road
// started from is still shown and answers.
#include "display/Desktop.h"
#include "display/MenuFixture.h"
#include "tests/common/ImageInk.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <algorithm>
#include <QRegularExpression>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <map>
#include <memory>

using namespace display;

namespace {

// --- the session: one desktop, one program, shared by the rows ----------------------

struct Session {
  std::unique_ptr<Desktop> desktop;
  std::unique_ptr<Program> program;
  std::string broken;  // why the desktop or the data could not be made
  bool codesSet = false;
  int shots = 0;
};

Session& S() {
  static Session s;
  return s;
}

void Pause(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

QString Q(const char16_t* s) { return QString::fromUtf16(s); }

// The settings file of the program, in CP932 as the program keeps it.
QString IniFile() { return S().desktop->SettingsDir() + QStringLiteral("/Ortalin.INI"); }

// Adds lines to a section of the settings file (the program reads the first
// value of a key; a section named twice is read as one).
bool AppendIni(const QByteArray& section, const QByteArray& lines) {
  QFile f(IniFile());
  if (!f.open(QIODevice::Append)) return false;
  f.write("\r\n[" + section + "]\r\n" + lines);
  return true;
}

class DisplayEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    Session& s = S();
    s.desktop = std::make_unique<Desktop>();
    if (!s.desktop->Start(s.broken)) return;
    // The data folder as a new user makes it.
    const ToolRun made = s.desktop->Run(ProgramPath("Ortalin"),
                                        {QStringLiteral("--setup-only"), QStringLiteral("--data"),
                                         s.desktop->DataDir(), QStringLiteral("--source"),
                                         QStringLiteral(ORTALIN_SOURCE_DIR)},
                                        Ms(120000));
    if (!made.ok) {
      s.broken = "the data folder could not be made: " + made.out.toStdString();
      return;
    }
    // A week of menus and a module, so that rows meet filled cells and empty ones.
    if (!StoreFixtureMenus(s.desktop->DataDir(), s.broken)) return;
    // The home page: a page of the test's own, so that the viewer opens.
    const QString page = s.desktop->Home() + QStringLiteral("/home.html");
    QFile p(page);
    if (p.open(QIODevice::WriteOnly)) p.write("<html><body><h1>Home</h1></body></html>\n");
    AppendIni("Window", "HomePage=" + page.toLocal8Bit() + "\r\n");
    s.program = std::make_unique<Program>(*s.desktop);
    if (!s.program->Start(s.broken)) s.broken = "the program did not start: " + s.broken;
  }
  void TearDown() override {
    Session& s = S();
    s.program.reset();
    s.desktop.reset();
  }
};

// --- the places on the main menu ------------------------------------------------------

struct Spot {
  const char16_t* caption;
  int x, y;  // the middle, in the window's co-ordinates
};

// From the main menu's layout: the three menu items one below the other in
// the menu box, the tool buttons along the bottom, a day in the calendar's
// middle row (always a day of the shown month).
const Spot kMainMenu[] = {
    {u"献立  作成", 147, 125}, {u"ﾏｽﾀ- 管理", 147, 192}, {u"終     了", 147, 259},
    {u"献立取込", 44, 372},   {u"Moj取込", 104, 372},   {u"ﾊﾞｯｸｱｯﾌﾟ", 164, 372},
    {u"食品順位", 224, 372},  {u"色", 310, 372},         {u"印", 350, 372},
    {u"?", 390, 372},         {u"ﾌﾟﾘﾝﾀ", 438, 372},      {u"初めての方へ", 533, 372},
    {u"ﾎ-ﾑﾍﾟ-ｼﾞ", 628, 372},  {u"ｶﾚﾝﾀﾞ-", 474, 257},
};

const Spot* SpotOf(const char16_t* caption) {
  for (const Spot& s : kMainMenu)
    if (Q(s.caption) == Q(caption)) return &s;
  return nullptr;
}

// --- the acts a row is made of -----------------------------------------------------------

// An act does one thing on the desktop; false with the reason when it could not.
using Act = std::function<bool(std::string& why)>;

Act Click(const char16_t* caption, int count = 1) {
  return [caption, count](std::string& why) {
    const Spot* spot = SpotOf(caption);
    Session& s = S();
    const unsigned long main = s.program->MainWindow();
    if (!spot || !main) {
      why = "no place for " + Q(caption).toStdString();
      return false;
    }
    s.desktop->Activate(main);
    const WinRect g = s.desktop->Geometry(main);
    s.desktop->Click(g.x + spot->x, g.y + spot->y, count);
    return true;
  };
}

// An item of the main menu's sub-menu: its pop-up window, of no title of its
// own, holds the item rows of 30 pixels from 34 below its top. The pop-up may
// come late (an access code is checked first).
Act SubItem(int row) {
  return [row](std::string& why) {
    Session& s = S();
    const auto until = Clock::now() + Ms(10000);
    while (Clock::now() < until && s.program->Alive()) {
      for (unsigned long w : s.desktop->Windows(TitlePattern(QStringLiteral(u"献立Ortalin")))) {
        const WinRect g = s.desktop->Geometry(w);
        if (g.w != 236) continue;  // the sub-menu's width
        Pause(200);
        s.desktop->Click(g.x + 120, g.y + 34 + 30 * row + 15);
        return true;
      }
      Pause(100);
    }
    why = "the sub-menu did not pop up; shown: " + s.desktop->ShownTitles().toStdString();
    return false;
  };
}

// Waits for a window of that title and gives it the focus; a program that
// ends meanwhile ends the wait.
Act Expect(const char16_t* title, int seconds = 15) {
  return [title, seconds](std::string& why) {
    Session& s = S();
    const auto until = Clock::now() + Ms(seconds * 1000);
    unsigned long w = 0;
    while (!(w = s.desktop->WaitWindow(TitlePattern(Q(title)), Ms(0))) && Clock::now() < until &&
           s.program->Alive())
      Pause(100);
    if (!w) {
      why = "no window \"" + Q(title).toStdString() + "\"; shown: " + s.desktop->ShownTitles().toStdString();
      return false;
    }
    s.desktop->Activate(w);
    Pause(200);
    return true;
  };
}

// No window of that title shows within the time (the program may still show
// it late, after the road's last key).
Act NotShown(const char16_t* title, int seconds = 2) {
  return [title, seconds](std::string& why) {
    Session& s = S();
    const auto until = Clock::now() + Ms(seconds * 1000);
    while (Clock::now() < until) {
      if (s.desktop->WaitWindow(TitlePattern(Q(title)), Ms(0))) {
        why = "a window \"" + Q(title).toStdString() + "\" opened; shown: " + s.desktop->ShownTitles().toStdString();
        return false;
      }
      Pause(100);
    }
    return true;
  };
}

// A click with a mouse button (1 left, 3 right) into the shown window of that
// title, at a point of its layout; a negative x counts from its right edge, a
// negative y from its bottom. The pause after it lets a pop-up menu show
// before the keys that pick from it.
Act ClickIn(const char16_t* title, int x, int y, int count = 1, int button = 1) {
  return [title, x, y, count, button](std::string& why) {
    Session& s = S();
    const auto w = s.desktop->Windows(TitlePattern(Q(title)));
    if (w.empty()) {
      why = "no window \"" + Q(title).toStdString() + "\" to click in";
      return false;
    }
    const WinRect g = s.desktop->Geometry(w.back());
    s.desktop->Click(x < 0 ? g.x + g.w + x : g.x + x, y < 0 ? g.y + g.h + y : g.y + y, count, button);
    Pause(300);
    return true;
  };
}

Act Keys(const char* keys) {
  return [keys](std::string&) {
    S().desktop->Key(QString::fromLatin1(keys));
    Pause(200);
    return true;
  };
}

Act Type(const char* text) {
  return [text](std::string&) {
    S().desktop->Type(QString::fromLatin1(text));
    return true;
  };
}

// The ids of the windows shown now.
std::vector<unsigned long> ShownIds() {
  std::vector<unsigned long> ids;
  for (const Shown& w : S().desktop->ShownWindows()) ids.push_back(w.id);
  return ids;
}

// No window beside those shown before (the ids) is shown a while later.
bool NothingOpens(const std::vector<unsigned long>& before, std::string& why) {
  Pause(1500);
  for (const Shown& w : S().desktop->ShownWindows())
    if (std::find(before.begin(), before.end(), w.id) == before.end()) {
      why = "a window opened: \"" + w.title.toStdString() + "\"; shown: " + S().desktop->ShownTitles().toStdString();
      return false;
    }
  return true;
}

// The window of that title, shown by the road when it is not shown yet: rows
// that start from one window share it.
Act WithWindow(const char16_t* title, std::vector<Act> road) {
  return [title, road](std::string& why) {
    Session& s = S();
    const auto w = s.desktop->Windows(TitlePattern(Q(title)));
    if (!w.empty()) {
      s.desktop->Activate(w.back());
      Pause(200);
      return true;
    }
    for (const Act& a : road)
      if (!a(why)) return false;
    return true;
  };
}

// Keys held by the acts that type them.
const char* Held(const std::string& keys) {
  static std::vector<std::unique_ptr<std::string>> held;
  held.push_back(std::make_unique<std::string>(keys));
  return held.back()->c_str();
}

// An item of a pop-up menu through the keyboard: Down to the n-th entry of
// the menu (from 1), then Right into its sub-menu and Down to its item (from
// 1; 0: the entry itself), then Return.
Act MenuItem(int entry, int item = 0) {
  std::string keys;
  for (int i = 0; i < entry; ++i) keys += " Down";
  if (item > 0) {
    keys += " Right";
    for (int i = 1; i < item; ++i) keys += " Down";
  }
  keys += " Return";
  return Keys(Held(keys));
}

// A picture of a shown window (0: the whole screen), kept in the gallery and read back.
QImage Grab(const char* id, unsigned long window) {
  const QString dir = QStringLiteral(ORTALIN_BINARY_DIR "/gallery/display");
  QDir().mkpath(dir);
  const QString png = dir + QLatin1Char('/') + QString::fromLatin1(id) + QStringLiteral(".png");
  return S().desktop->Screenshot(png, window) ? QImage(png) : QImage();
}

// --- the main menu's calendar ------------------------------------------------------------

// The calendar in the main menu: its place, and its seven columns and rows
// of cells (the weekday heads first), one grid line apart.
constexpr int kCalX = 302, kCalY = 122, kCalCellW = 49, kCalCellH = 30;
// Its month buttons "＜" and "＞".
constexpr QPoint kMonthDown{580, 103}, kMonthUp{624, 103};

// The cell of a day of a month, as the calendar lays it out (Sunday first).
QPoint CalendarCell(int year, int month, int day) {
  const int a = day + QDate(year, month, 1).dayOfWeek() % 7 + 1;  // the 1st's weekday, 1 Sunday .. 7 Saturday
  return {(a + 5) % 7, (a - 2) / 7 + 1};
}

// The calendar steps from today's month to the month, by its buttons.
Act CalendarTo(int year, int month) {
  return [year, month](std::string& why) {
    Session& s = S();
    const QDate today = QDate::currentDate();
    const int steps = (year - today.year()) * 12 + month - today.month();
    const unsigned long main = s.program->MainWindow();
    s.desktop->Activate(main);
    const WinRect g = s.desktop->Geometry(main);
    // Back to today's month first: the date box on top.
    s.desktop->Click(g.x + 540, g.y + 28);
    Pause(300);
    const QPoint b = steps < 0 ? kMonthDown : kMonthUp;
    for (int i = 0; i < std::abs(steps); ++i) {
      s.desktop->Click(g.x + b.x(), g.y + b.y());
      Pause(120);
    }
    Pause(400);
    if (!s.program->Alive()) {
      why = "the program ended on the calendar's buttons";
      return false;
    }
    return true;
  };
}

// The days drawn in the holiday colour (maroon) in the month the calendar
// shows, and those not; a picture of the month and of the first day's tip.
Act CalendarMarks(const char* id, int year, int month, std::vector<int> holidays, std::vector<int> plain) {
  return [id, year, month, holidays, plain](std::string& why) {
    Session& s = S();
    const unsigned long main = s.program->MainWindow();
    const QImage image = Grab(id, main);
    if (image.isNull()) {
      why = "no picture of the main menu";
      return false;
    }
    auto marked = [&](int day) {
      const QPoint c = CalendarCell(year, month, day);
      const QRect cell(kCalX + c.x() * kCalCellW + 3, kCalY + c.y() * kCalCellH + 3, kCalCellW - 6, kCalCellH - 6);
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
          const QColor p = image.pixelColor(x, y);
          if (p.red() > 100 && p.green() < 50 && p.blue() < 50) return true;
        }
      return false;
    };
    QStringList wrong;
    for (int d : holidays)
      if (!marked(d)) wrong << QStringLiteral("%1 is not marked").arg(d);
    for (int d : plain)
      if (marked(d)) wrong << QStringLiteral("%1 is marked").arg(d);
    // The first holiday's tip names it: a picture of the screen, to be looked at.
    const WinRect g = s.desktop->Geometry(main);
    const QPoint c = CalendarCell(year, month, holidays.front());
    s.desktop->MoveMouse(g.x + kCalX + c.x() * kCalCellW + kCalCellW / 2, g.y + kCalY + c.y() * kCalCellH + kCalCellH / 2);
    Pause(1800);
    Grab((std::string(id) + "-tip").c_str(), 0);
    s.desktop->MoveMouse(g.x + 20, g.y + 20);
    if (wrong.isEmpty()) return true;
    why = QStringLiteral("%1-%2: %3").arg(year).arg(month).arg(wrong.join(QStringLiteral(", "))).toStdString();
    return false;
  };
}

// --- the rows -------------------------------------------------------------------------------

struct Row {
  const char* id;              // the test's name
  const char16_t* road;        // the road as the user sees it
  std::vector<Act> reach;      // up to the window
  const char16_t* window;      // the title the window's starts with; nullptr: none must open
  std::vector<Act> close;      // closing it
  bool codes = false;          // with the three access codes set
  const char16_t* from = u"MainMenu";  // the window the road starts from, shown and answering after the row
  std::vector<Act> leave = {};         // closing that window, back to the main menu
};

constexpr char kLevel1[] = "1111", kLevel2[] = "2222", kLevel3[] = "3333", kWrong[] = "9876";

// The keypad of the access check answered by typed keys.
std::vector<Act> Code(const char* code) {
  return {Expect(u"整数電卓"), Type(code), Keys("Return")};
}

std::vector<Act> Then(std::vector<Act> a, const std::vector<Act>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Act kEsc = Keys("Escape");
// The weekly table's grid: the middle of its first day column, and of its
// breakfast and lunch rows.
constexpr int kWeekCellX = 85;
constexpr int kWeekMealY[] = {0, 137, 280};

// The weekly table's "戻る", at the right end of its bottom row of buttons.
const Act kWeekBack = ClickIn(u"週間献立表", -45, -38);

// --- the weekly table's grabs ----------------------------------------------------------------

// The runs of one colour along a row (or a column) of a picture.
std::vector<std::pair<int, int>> Runs(const QImage& image, bool alongRow, int at, QRgb colour) {
  std::vector<std::pair<int, int>> runs;
  const int n = alongRow ? image.width() : image.height();
  for (int i = 0; i < n; ++i) {
    const QRgb p = alongRow ? image.pixel(i, at) : image.pixel(at, i);
    if ((p & 0xFFFFFF) != (colour & 0xFFFFFF)) continue;
    if (!runs.empty() && runs.back().second == i - 1) runs.back().second = i;
    else runs.push_back({i, i});
  }
  return runs;
}

// The weekly table's grid as a grab shows it: the cells between its grid
// lines (the meal and total rows, the day and average columns), and the top
// of its day heads.
struct WeekGrid {
  std::vector<std::vector<QRect>> cells;  // [row][column]
  int headTop = 0, bottom = 0;
  bool Contains(int x, int y) const {
    for (const auto& row : cells)
      for (const QRect& c : row)
        if (c.contains(x, y)) return true;
    return false;
  }
};

// The grid lines are silver; a row inside the breakfasts below their text
// crosses every line between the columns.
bool FindWeekGrid(const QImage& image, WeekGrid& g, std::string& why) {
  const QRgb line = qRgb(192, 192, 192);
  const auto columnLines = Runs(image, true, kWeekMealY[1], line);
  if (columnLines.size() < 2) return why = "no grid lines across the breakfasts", false;
  const int x0 = columnLines.front().first;
  std::pair<int, int> body{0, -1};
  for (const auto& r : Runs(image, false, x0, line))
    if (r.first <= kWeekMealY[1] && r.second >= kWeekMealY[1]) body = r;
  const auto rowLines = Runs(image, false, x0 - 10, line);
  if (body.second < body.first || rowLines.size() < 2) return why = "no grid lines down the first day", false;
  std::pair<int, int> across{0, -1};
  for (const auto& r : Runs(image, true, rowLines.front().first, line))
    if (r.first <= x0 && r.second >= x0) across = r;
  // The day heads: up from the body, past the heads' lower edge, to their upper one.
  const int headX = across.first + 3 * (x0 - across.first) / 4;
  int y = body.first - 1;
  while (y > 0 && qGray(image.pixel(headX, y)) < 60) --y;
  while (y > 0 && qGray(image.pixel(headX, y)) >= 60) --y;
  g.headTop = y;
  g.bottom = body.second;
  std::vector<int> lefts{across.first}, rights;
  for (const auto& r : columnLines) {
    rights.push_back(r.first - 1);
    lefts.push_back(r.second + 1);
  }
  lefts.pop_back();  // the last line is the grid's right edge
  std::vector<int> tops{body.first}, bottoms;
  for (const auto& r : rowLines)
    if (r.first > body.first && r.second <= body.second) {
      bottoms.push_back(r.first - 1);
      tops.push_back(r.second + 1);
    }
  tops.pop_back();
  g.cells.clear();
  for (std::size_t r = 0; r < tops.size(); ++r) {
    g.cells.emplace_back();
    for (std::size_t c = 0; c < lefts.size(); ++c)
      g.cells.back().push_back(QRect(QPoint(lefts[c], tops[r]), QPoint(rights[c], bottoms[r])));
  }
  return true;
}

// The lines of text in a cell: the bands of rows that hold ink against the
// cell's commonest colour.
std::vector<std::pair<int, int>> TextBands(const QImage& image, const QRect& cell) {
  const QRect inner = cell.adjusted(2, 2, -2, -2) & image.rect();
  const int back = testtools::commonest(image, inner).lightness();
  std::vector<std::pair<int, int>> bands;
  for (int y = inner.top(); y <= inner.bottom(); ++y) {
    bool ink = false;
    for (int x = inner.left(); x <= inner.right() && !ink; ++x)
      ink = std::abs(QColor(image.pixel(x, y)).lightness() - back) > 90;
    if (!ink) continue;
    if (!bands.empty() && bands.back().second == y - 1) bands.back().second = y;
    else bands.push_back({y, y});
  }
  return bands;
}


// The weekly table's looks "Txt", "Ect" and "Sct", on its top row.
struct WeekLook {
  const char* name;
  int x;
};
constexpr WeekLook kWeekLooks[] = {{"Txt", 580}, {"Ect", 620}, {"Sct", 660}};
constexpr int kWeekLookY = 39;

// Waits until the window's width passes the bound (from below or from above).
bool WaitWidth(unsigned long window, int bound, bool above) {
  const auto until = Clock::now() + Ms(5000);
  while (Clock::now() < until) {
    if ((S().desktop->Geometry(window).w >= bound) == above) return true;
    Pause(100);
  }
  return false;
}

// The checks of one size of the weekly table on its grabs in the three
// looks: no chart pixel outside its cell (the pixels a chart look changes
// against the text look all lie inside the meal and total cells, none on a
// grid line or the day heads), and the average breakfast and every day's
// total list the diet type's fourteen items, two to a line, each line whole
// inside its cell; in a chart look a list is drawn as in the text look or
// left out, never covered.
void WeekLooksChecked(const std::map<std::string, QImage>& grabs, const QString& size, QStringList& wrong) {
  const QImage& text = grabs.at("Txt");
  WeekGrid grid;
  std::string why;
  if (!FindWeekGrid(text, grid, why)) return void(wrong << size + QStringLiteral(": ") + QString::fromStdString(why));
  std::vector<QRect> lists = grid.cells.back();      // the totals row
  lists.push_back(grid.cells.front().back());        // the average breakfast
  for (const QRect& cell : lists) {
    const auto bands = TextBands(text, cell);
    int tallest = 0;
    for (const auto& b : bands) tallest = std::max(tallest, b.second - b.first + 1);
    const QString at = QStringLiteral("%1: the list at %2,%3").arg(size).arg(cell.x()).arg(cell.y());
    if (bands.size() != 7) wrong << at + QStringLiteral(" has %1 lines").arg(bands.size());
    else if (bands.back().second >= cell.bottom() - 2) wrong << at + QStringLiteral(" runs to the cell's edge");
    for (const auto& b : bands)
      if (b.second - b.first + 1 < tallest - 3) wrong << at + QStringLiteral(" has a cut line at %1").arg(b.first);
  }
  for (const WeekLook& l : kWeekLooks) {
    if (std::string(l.name) == "Txt") continue;
    const QImage& look = grabs.at(l.name);
    if (look.size() != text.size()) {
      wrong << size + QStringLiteral(" %1: the grab changed its size").arg(QString::fromLatin1(l.name));
      continue;
    }
    int painted = 0, outside = 0;
    QRect stray;
    for (int y = std::max(0, grid.headTop); y <= grid.bottom; ++y)
      for (int x = 0; x < text.width(); ++x) {
        if (look.pixel(x, y) == text.pixel(x, y)) continue;
        if (grid.Contains(x, y)) ++painted;
        else ++outside, stray |= QRect(x, y, 1, 1);
      }
    if (painted == 0) wrong << size + QStringLiteral(" %1: no chart drawn").arg(QString::fromLatin1(l.name));
    if (outside > 0)
      wrong << size + QStringLiteral(" %1: %2 chart pixels outside their cells, within %3,%4 %5x%6")
                          .arg(QString::fromLatin1(l.name)).arg(outside).arg(stray.x()).arg(stray.y())
                          .arg(stray.width()).arg(stray.height());
    for (const QRect& cell : lists) {
      const QRect inner = cell.adjusted(2, 2, -2, -2);
      const QColor back(text.pixel(inner.right(), inner.bottom()));
      int ink = 0, kept = 0;
      for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
          if (std::abs(QColor(text.pixel(x, y)).lightness() - back.lightness()) > 90) {
            ++ink;
            if (look.pixel(x, y) == text.pixel(x, y)) ++kept;
          }
      if (kept * 50 < ink * 49 && kept * 20 > ink)
        wrong << size + QStringLiteral(" %1: the list at %2,%3 is covered (%4 of %5 ink pixels kept)")
                            .arg(QString::fromLatin1(l.name)).arg(cell.x()).arg(cell.y()).arg(kept).arg(ink);
    }
  }
}

// The weekly table at its own size and maximized (a double click on its
// title bar), grabbed in each look and checked; it is left at its own size
// in the text look.
Act WeekLooksAtBothSizes(const char* id) {
  return [id](std::string& why) {
    Session& s = S();
    const auto shown = s.desktop->Windows(TitlePattern(Q(u"週間献立表")));
    if (shown.empty()) return why = "no weekly table", false;
    const unsigned long w = shown.back();
    auto titleDoubleClick = [&] {
      const WinRect g = s.desktop->Geometry(w);
      s.desktop->Click(g.x + g.w / 2, g.y - 8, 2);
    };
    QStringList wrong;
    for (bool maximized : {false, true}) {
      if (maximized) {
        titleDoubleClick();
        if (!WaitWidth(w, 1900, true)) return why = "the weekly table did not maximize", false;
        Pause(800);
      }
      const WinRect g = s.desktop->Geometry(w);
      const QString size = QStringLiteral("%1x%2").arg(g.w).arg(g.h);
      if (!maximized && (g.w != 1009 || g.h != 686)) wrong << QStringLiteral("its own size is ") + size;
      std::map<std::string, QImage> grabs;
      for (const WeekLook& l : kWeekLooks) {
        s.desktop->Click(g.x + l.x, g.y + kWeekLookY);
        s.desktop->MoveMouse(g.x + g.w - 4, g.y + kWeekLookY);  // no tip over the grid
        Pause(900);
        grabs[l.name] = Grab(Held(std::string(id) + (maximized ? "_Maximized_" : "_OwnSize_") + l.name), w);
        if (grabs[l.name].isNull()) return why = std::string("no picture of the look ") + l.name, false;
      }
      WeekLooksChecked(grabs, size, wrong);
      s.desktop->Click(g.x + kWeekLooks[0].x, g.y + kWeekLookY);
      Pause(300);
      if (maximized) {
        titleDoubleClick();
        if (!WaitWidth(w, 1900, false)) return why = "the weekly table did not return to its size", false;
        Pause(500);
      }
    }
    if (wrong.isEmpty()) return true;
    why = wrong.join(QStringLiteral("; ")).toStdString();
    return false;
  };
}

// The module search's picture page: its first cell, and the band of its
// name below the picture (window co-ordinates).
constexpr QRect kPictureCell{202, 162, 118, 82};

// The first cell of the module search's picture page, selected while the
// focus is in the condition boxes, shows its name.
Act PictureCellNamed(const char* id) {
  return [id](std::string& why) {
    const auto shown = S().desktop->Windows(TitlePattern(Q(u"献立ﾓｼﾞｭ-ﾙ検索")));
    if (shown.empty()) return why = "no module search", false;
    Pause(500);
    const QImage grab = Grab(id, shown.back());
    const QRect name(kPictureCell.left() + 3, kPictureCell.bottom() - 20, kPictureCell.width() - 6, 18);
    const int ink = testtools::inkIn(grab, name);
    if (ink >= 20) return true;
    why = "the selected picture cell shows no name (" + std::to_string(ink) + " ink pixels)";
    return false;
  };
}

// --- a window's place over its openings ----------------------------------------------

// Where the road last found a window standing.
WinRect& KeptPlace() {
  static WinRect r;
  return r;
}

// Moves the shown window of that title by dragging its title bar (a few
// pixels above its top) by dx, dy, as a user moves a window.
Act DragTitle(const char16_t* title, int dx, int dy) {
  return [title, dx, dy](std::string& why) {
    Session& s = S();
    const auto w = s.desktop->Windows(TitlePattern(Q(title)));
    if (w.empty()) return why = "no window \"" + Q(title).toStdString() + "\" to move", false;
    const WinRect g = s.desktop->Geometry(w.back());
    const int x = g.x + g.w / 3, y = g.y - 7;
    s.desktop->MoveMouse(x, y);
    Pause(300);
    s.desktop->Run(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QStringLiteral("1")});
    for (int step = 1; step <= 4; ++step) {
      Pause(150);
      s.desktop->MoveMouse(x + dx * step / 4, y + dy * step / 4);
    }
    Pause(300);
    s.desktop->Run(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
    Pause(500);
    const WinRect moved = s.desktop->Geometry(w.back());
    if (moved.x == g.x && moved.y == g.y) return why = "the window did not move by its title bar", false;
    return true;
  };
}

// Remembers where the shown window of that title stands.
Act KeepPlace(const char16_t* title) {
  return [title](std::string& why) {
    const auto w = S().desktop->Windows(TitlePattern(Q(title)));
    if (w.empty()) return why = "no window \"" + Q(title).toStdString() + "\"", false;
    KeptPlace() = S().desktop->Geometry(w.back());
    return true;
  };
}

// The shown window of that title stands on the pixel remembered, at its size.
Act SamePlace(const char16_t* title, int opening) {
  return [title, opening](std::string& why) {
    const auto w = S().desktop->Windows(TitlePattern(Q(title)));
    if (w.empty()) return why = "no window \"" + Q(title).toStdString() + "\"", false;
    Pause(300);
    const WinRect now = S().desktop->Geometry(w.back()), was = KeptPlace();
    if (now.x == was.x && now.y == was.y && now.w == was.w && now.h == was.h) return true;
    why = "opening " + std::to_string(opening) + " stands at " + std::to_string(now.x) + "," + std::to_string(now.y) +
          " " + std::to_string(now.w) + "x" + std::to_string(now.h) + ", it stood at " + std::to_string(was.x) + "," +
          std::to_string(was.y) + " " + std::to_string(was.w) + "x" + std::to_string(was.h);
    return false;
  };
}

// The window of that title is gone.
Act Gone(const char16_t* title) {
  return [title](std::string& why) {
    if (S().desktop->WaitGone(TitlePattern(Q(title)), Ms(10000))) return true;
    why = "\"" + Q(title).toStdString() + "\" did not close; shown: " + S().desktop->ShownTitles().toStdString();
    return false;
  };
}

// A picture of the shown window of that title, kept in the gallery.
Act Snap(const char* id, const char16_t* title) {
  return [id, title](std::string& why) {
    const auto w = S().desktop->Windows(TitlePattern(Q(title)));
    if (w.empty()) return why = "no window \"" + Q(title).toStdString() + "\" to picture", false;
    Pause(400);
    Grab(id, w.back());
    return true;
  };
}

std::vector<Row> Rows() {
  const std::vector<Act> planning = {Click(u"献立  作成")};
  const std::vector<Act> masters = {Click(u"ﾏｽﾀ- 管理")};
  const std::vector<Act> mastersCoded = Then(masters, Code(kLevel1));
  struct Master {
    const char* id;
    const char16_t* road;
    int row;
    const char16_t* window;
  };
  const Master kMasters[] = {
      {"FoodMaster", u"ﾏｽﾀ- 管理 → 食品ﾏｽﾀ-", 0, u"食品成分表ﾏｽﾀ-"},
      {"DietTypeMaster", u"ﾏｽﾀ- 管理 → 食種ﾏｽﾀ-", 1, u"食種別情報ﾏｽﾀ-"},
      {"ModuleMaster", u"ﾏｽﾀ- 管理 → 献立Modﾏｽﾀ-", 2, u"献立ﾓｼﾞｭ-ﾙマスタ－"},
      {"DayMenuMaster", u"ﾏｽﾀ- 管理 → 当日献立ﾏｽﾀ-", 3, u"当日献立マスタ－"},
      {"BasicInformation", u"ﾏｽﾀ- 管理 → 基本情報", 4, u"基本情報"},
  };
  struct Button {
    const char* id;
    const char16_t* caption;
    const char16_t* window;
    std::vector<Act> close;
  };
  const std::vector<Button> kButtons = {
      // The imports ask for the transfer file first: the file dialog is cancelled.
      {"DayMenuImport", u"献立取込", u"開く", {kEsc}},
      {"ModuleImport", u"Moj取込", u"開く", {kEsc}},
      // The backup program's own window, closed by its "戻る" (84 wide, 54 in from the right).
      {"Backup", u"ﾊﾞｯｸｱｯﾌﾟ", u"週間バックアップ", {ClickIn(u"週間バックアップ", -62, 28)}},
      {"FoodRanking", u"食品順位", u"食品・栄養素含有量順リスト", {kEsc}},
      {"Appearance", u"色", u"MenuPalF", {kEsc}},
      {"FormPrint", u"印", u"PDFファイルに印刷", {kEsc}},
      {"Help", u"?", u"UrlDispF", {kEsc}},
      {"PrinterSetup", u"ﾌﾟﾘﾝﾀ", u"印刷", {kEsc}},
      {"FirstSteps", u"初めての方へ", u"UrlDispF", {kEsc}},
      {"HomePage", u"ﾎ-ﾑﾍﾟ-ｼﾞ", u"UrlDispF", {kEsc}},
  };

  std::vector<Row> rows;
  // The weekly table's menu bar, item by item, through the keyboard: Alt takes
  // the bar, Right moves along it, Return opens a menu on its first item.
  auto weekMenu = [](int menu, int item) {
    std::string keys = "alt";
    for (int i = 0; i < menu; ++i) keys += " Right";
    keys += " Return";
    for (int i = 0; i < item; ++i) keys += " Down";
    keys += " Return";
    static std::vector<std::unique_ptr<std::string>> held;  // the acts keep pointers to them
    held.push_back(std::make_unique<std::string>(keys));
    return Keys(held.back()->c_str());
  };
  const std::vector<Act> week = Then(planning, {SubItem(0), Expect(u"週間献立表")});
  // The period box's "中止", right in its bottom row above the status line.
  const Act periodCancel = ClickIn(u"期間設定", -60, -50);
  struct WeekItem {
    const char* id;
    const char16_t* road;
    int menu, item;
    const char16_t* window;
    std::vector<Act> close;
  };
  const std::vector<WeekItem> kWeekItems = {
      {"Week_PrintDayA", u"週間献立表 → 印刷 → 当日献立表A", 1, 0, u"期間設定", {periodCancel}},
      {"Week_PrintDayB", u"週間献立表 → 印刷 → 当日献立表B", 1, 1, u"期間設定", {periodCancel}},
      {"Week_PrintWeekA", u"週間献立表 → 印刷(週間) → 週間献立表A", 2, 0, u"PDFファイルに印刷", {kEsc}},
      {"Week_PrintWeekB", u"週間献立表 → 印刷(週間) → 週間献立表B", 2, 1, u"PDFファイルに印刷", {kEsc}},
      {"Week_PrintWeekSp", u"週間献立表 → 印刷(週間) → 週間献立表Sp", 2, 2, u"PDFファイルに印刷", {kEsc}},
      {"Week_PrintKitchen", u"週間献立表 → 印刷(週間) → 厨房用", 2, 3, u"PDFファイルに印刷", {kEsc}},
      {"Week_PrintKitchenNutrients", u"週間献立表 → 印刷(週間) → 厨房用（栄養価）", 2, 4, u"PDFファイルに印刷", {kEsc}},
      {"Week_DietTypeMaster", u"週間献立表 → マスター → 食種マスター", 3, 0, u"食種別情報ﾏｽﾀ-", {kEsc}},
      {"Week_FoodMaster", u"週間献立表 → マスター → 食品マスター", 3, 1, u"食品成分表ﾏｽﾀ-", {kEsc}},
  };
  for (const WeekItem& w : kWeekItems)
    rows.push_back({w.id, w.road, Then(week, {weekMenu(w.menu, w.item)}), w.window, w.close, false, u"週間献立表",
                    {kWeekBack}});
  rows.push_back({"Week_FileBack", u"週間献立表 → ﾌｧｲﾙ → 戻る", week, u"週間献立表", {weekMenu(0, 0)}});
  // Maximized on the full-HD screen and at its own size, in the text look and
  // the two chart looks: the charts stay in their cells, the lists whole.
  rows.push_back({"Week_LooksAtBothSizes", u"週間献立表 → 最大化・元の大きさ → Txt, Ect, Sct",
                  Then(week, {WeekLooksAtBothSizes("Week_Looks")}), u"週間献立表", {kWeekBack}});
  // The calendar marks the national holidays: September 2026 with 敬老の日,
  // 国民の休日 and 秋分の日, March 2027 with the 振替休日 of the 22nd.
  rows.push_back({"Calendar_Holidays", u"ｶﾚﾝﾀﾞ- → ＜ → 2026年9月, ＞ → 2027年3月",
                  {CalendarTo(2026, 9), CalendarMarks("Calendar_2026-09", 2026, 9, {21, 22, 23}, {18, 24, 25}),
                   CalendarTo(2027, 3), CalendarMarks("Calendar_2027-03", 2027, 3, {21, 22}, {19, 23})},
                  nullptr, {}});
  // The period box closes with Esc too.
  rows.push_back({"Week_PrintDayA_Esc", u"週間献立表 → 印刷 → 当日献立表A → Esc", Then(week, {weekMenu(1, 0)}),
                  u"期間設定", {kEsc}, false, u"週間献立表", {kWeekBack}});
  // The transfer import of the file menu: asked first, then the file is chosen.
  rows.push_back({"Week_TransferImport", u"週間献立表 → 転送ﾌｧｲﾙ → 転送ﾌｧｲﾙｲﾝﾎﾟ-ﾄ", Then(week, {weekMenu(6, 0)}),
                  u"確認", {Keys("Return"), Expect(u"開く"), kEsc}, false, u"週間献立表", {kWeekBack}});

  // The start-day box "開始日" takes a typed date: a click on its year or its
  // day takes that part, the digits typed replace it, and Enter loads the
  // week without a word; a date typed whole as a user writes it does the
  // same; only a day that does not exist is refused with a warning. The
  // box's year and day, in the window's co-ordinates. The last row types the
  // week the table first opens on (the week after today's, from its Monday)
  // back in, so that the rows after these find the fixture's breakfasts.
  {
    const Act shown = WithWindow(u"週間献立表", week);
    const Act year = ClickIn(u"週間献立表", 124, 39), day = ClickIn(u"週間献立表", 186, 39);
    const Act fixtureWeek = [](std::string&) {
      const QDate today = QDate::currentDate();
      S().desktop->Type(today.addDays(8 - today.dayOfWeek() % 7).toString(QStringLiteral("yyyy/M/d")));
      return true;
    };
    struct Typed {
      const char* id;
      const char16_t* road;
      Act part;
      Act keys;
      const char16_t* window;  // the warning, or nullptr: none
    };
    const Typed typed[] = {
        {"Week_StartDayYearTyped", u"週間献立表 → 開始日の年 → 2024 → Enter", year, Type("2024"), nullptr},
        {"Week_StartDayDayTyped", u"週間献立表 → 開始日の日 → 6 → Enter", day, Type("6"), nullptr},
        {"Week_StartDaySlashesTyped", u"週間献立表 → 開始日 → 2024/6/3 → Enter", year, Type("2024/6/3"), nullptr},
        {"Week_StartDayDigitsTyped", u"週間献立表 → 開始日 → 20240610 → Enter", year, Type("20240610"), nullptr},
        {"Week_StartDayThatDoesNotExist", u"週間献立表 → 開始日 → 2024/2/30 → Enter", year, Type("2024/2/30"),
         u"警告"},
        {"Week_StartDayBackToTheFirstWeek", u"週間献立表 → 開始日 → 来週の月曜日 → Enter", year, fixtureWeek, nullptr},
    };
    for (const Typed& t : typed)
      rows.push_back({t.id, t.road, {shown, t.part, t.keys, Keys("Return")}, t.window,
                      t.window ? std::vector<Act>{Keys("Return")} : std::vector<Act>{}, false, u"週間献立表"});
    rows.back().leave = {kWeekBack};
  }

  // The weekly table's cell pop-up, item by item, over a filled cell (the
  // fixture's breakfasts) and an empty one (the lunches). The table stays
  // open from row to row; the last row closes it.
  const Act weekShown = WithWindow(u"週間献立表", week);
  auto cell = [](int meal, int button) {
    // The grid's first day column; the meal rows below the day heads.
    return ClickIn(u"週間献立表", kWeekCellX, kWeekMealY[meal], 1, button);
  };
  const Act popupCancel = MenuItem(1, 6);  // 編集 → 中止
  const Act dayBack = ClickIn(u"当日献立", -43, 15);  // the day-menu window's "戻る"
  const Act weekNutrientsBack = ClickIn(u"週間栄養算定表", 1156, 28);
  struct Opens {
    const char16_t* window;  // nullptr: none
    std::vector<Act> close;
  };
  struct PopupItem {
    const char* id;
    const char16_t* road;
    int entry, item;
    Opens filled, empty;  // over the filled cell, over the empty one
  };
  const Opens none{nullptr, {}};
  const Opens asked{u"確認", {kEsc}};
  const std::vector<PopupItem> kPopup = {
      {"Exchange", u"編集 → 交換", 1, 1, none, none},
      {"CutPaste", u"編集 → 切り張り", 1, 2, none, none},
      {"Copy", u"編集 → コピ－", 1, 3, none, none},
      {"Delete", u"編集 → 削除", 1, 4, asked, asked},
      {"Tv2Ed", u"編集 → Tv2Ed", 1, 5, none, none},
      {"Cancel", u"編集 → 中止", 1, 6, none, none},
      {"BulkChange", u"編集 → 食材・量の一括変換", 1, 7, asked, asked},
      // An empty day asks for its new menu's data first; left with "戻る", no
      // day-menu window opens.
      {"DayMenuEdit", u"献立編集 → 当日献立編集", 2, 1, {u"当日献立", {dayBack}},
       {u"当日献立新規作成", {kEsc, NotShown(u"当日献立")}}},
      {"ModuleEdit", u"献立編集 → 献立ﾓｼﾞｭ-ﾙ編集", 2, 2, {u"献立ﾓｼﾞｭ-ﾙ", {kEsc}}, {u"献立ﾓｼﾞｭ-ﾙ", {kEsc}}},
      {"PastCopy", u"献立検索 → 過去の献立コピ－", 3, 1, {u"当日献立検索", {kEsc}}, {u"当日献立検索", {kEsc}}},
      {"PastLook", u"献立検索 → 過去の献立参照", 3, 2, {u"当日献立検索", {kEsc}}, {u"当日献立検索", {kEsc}}},
      {"DietTypeCheck", u"食種操作 → 食種確認", 4, 1,
       {u"当日献立食種一覧表", {ClickIn(u"当日献立食種一覧表", -53, -24)}}, none},
      {"DietTypeSpread", u"食種操作 → 食種展開", 4, 2, {u"食種展開", {kEsc}}, none},
      {"DietTypeMaster", u"食種操作 → 食種ﾏｽﾀ-", 4, 3, {u"食種別情報ﾏｽﾀ-", {kEsc}}, none},
      {"PrintDayA", u"印刷 → 当日献立表A", 5, 1, {u"PDFファイルに印刷", {kEsc}}, none},
      {"PrintDayB", u"印刷 → 当日献立表B", 5, 2, {u"PDFファイルに印刷", {kEsc}}, none},
      {"PrintCardSmall", u"印刷 → 献立ｶ-ﾄﾞ(節約)", 5, 3, {u"PDFファイルに印刷", {kEsc}}, none},
      {"PrintCardA4", u"印刷 → 献立ｶ-ﾄﾞ（A4）", 5, 4, {u"PDFファイルに印刷", {kEsc}}, none},
      {"PrintIngredients", u"印刷 → 食材リスト", 5, 5, asked, none},
      {"NutrientsDay", u"栄養算定表 → 当日栄養算定表", 6, 1, {u"当日栄養算定表", {kEsc}}, {u"当日栄養算定表", {kEsc}}},
      {"NutrientsAverage", u"栄養算定表 → 平均栄養算定表", 6, 2, {u"当日栄養算定表", {kEsc}},
       {u"当日栄養算定表", {kEsc}}},
      {"NutrientsWeek", u"栄養算定表 → 週間栄養算定表", 6, 3, {u"週間栄養算定表", {weekNutrientsBack}},
       {u"週間栄養算定表", {weekNutrientsBack}}},
      {"Nutrients", u"栄養算定表 → 栄養算定表", 6, 4, {u"栄養価算定表", {kEsc}}, none},
      {"TransferExport", u"転送ﾌｧｲﾙ → 献立ｱｳﾄﾎﾟ-ﾄ", 7, 1, asked, asked},
      {"TransferImport", u"転送ﾌｧｲﾙ → 献立ｲﾝﾎﾟ-ﾄ", 7, 2, asked, asked},
  };
  for (int meal : {1, 2}) {
    const bool filled = meal == 1;
    for (const PopupItem& p : kPopup) {
      // Over an empty cell the diet-type and print entries (4 and 5) are
      // disabled: the keys pass them by, and their items cannot be chosen.
      if (!filled && (p.entry == 4 || p.entry == 5)) continue;
      const int entry = !filled && p.entry > 5 ? p.entry - 2 : p.entry;
      std::vector<Act> reach = {weekShown, cell(meal, 1), cell(meal, 3), MenuItem(entry, p.item)};
      const Opens& o = filled ? p.filled : p.empty;
      // A command that waits for its target ends with "中止".
      if (!o.window && p.entry == 1 && p.item != 6) reach = Then(reach, {cell(meal, 3), popupCancel});
      rows.push_back({Held(std::string("WeekCell_") + (filled ? "Filled_" : "Empty_") + p.id), p.road, reach, o.window,
                      o.close, false, u"週間献立表"});
    }
  }
  rows.back().leave = {kWeekBack};

  // Two menus side by side ("編集 → Tv2Ed" on the first day's breakfast,
  // then a click on the second day's): the first menu's dish against the
  // second menu's root, "交換", "はい". The dish is exchanged with the whole
  // menu: the question comes and no warning refuses it; the window is left
  // by "戻る", which stores nothing, and the weekly table goes on.
  {
    const char16_t* two = u"２つの献立編集";
    rows.push_back(
        {"WeekCell_Tv2Ed_DishAgainstTheOtherRoot", u"編集 → Tv2Ed → 翌日の朝 → 料理と献立全体 → 交換 → はい → 戻る",
         {weekShown, cell(1, 1), cell(1, 3), MenuItem(1, 5), ClickIn(u"週間献立表", kWeekCellX + 123, kWeekMealY[1]),
          Expect(two), ClickIn(two, 150, 139), ClickIn(two, 600, 121),  // the left dish, the right root
          ClickIn(two, 50, 23), Expect(u"献立Ortalin"), Keys("Return"), Gone(u"献立Ortalin"),  // 交換 → はい
          NotShown(u"警告", 1), NotShown(u"情報", 1), NotShown(u"エラー", 1), Snap("Tv2Ed_Exchanged", two)},
         two, {ClickIn(two, -50, 23)}, false, u"週間献立表", {kWeekBack}});  // its "戻る"
  }

  // The editor's side commands and its "ﾏｽﾀ-" pop-up, in the module window and
  // in the day-menu window (from the weekly table's filled breakfast). Each
  // window stays open from row to row; the last row of each closes it. The
  // top row holds "ﾏｽﾀ-", "…", "…" and "常駐", the row below the smaller
  // side commands (window co-ordinates).
  // Their places differ a little between the two windows.
  struct Places {
    int topY, sideY, master;
    int side[10];  // "…", "…", "常駐", then the side row from "Mark表示ON" to "Help"
  };
  constexpr Places kModulePlaces{17, 52, 127, {458, 676, 735, 51, 157, 256, 342, 427, 513, 599}};
  constexpr Places kDayPlaces{15, 47, 127, {458, 676, 735, 41, 130, 219, 305, 391, 476, 562}};
  struct Editor {
    const char* id;
    const char16_t* title;
    std::vector<Act> road;
    std::vector<Act> leave;
    Places at;
  };
  const std::vector<Editor> kEditors = {
      {"Module", u"献立ﾓｼﾞｭ-ﾙ", Then(planning, {SubItem(1), Expect(u"献立ﾓｼﾞｭ-ﾙ")}), {kEsc}, kModulePlaces},
      {"DayMenu", u"当日献立", {weekShown, cell(1, 1), cell(1, 3), MenuItem(2, 1), Expect(u"当日献立")},
       {dayBack, Expect(u"週間献立表"), kWeekBack}, kDayPlaces},
  };
  struct Side {
    const char* id;
    const char16_t* road;
    int place;               // in Places::side
    bool top;                // on the top row
    const char16_t* window;  // nullptr: none
  };
  const std::vector<Side> kSide = {
      {"CalledList", u"呼び出しMojの編集 (…)", 0, true, u"メモリ－エディト"},
      {"ResidentList", u"常駐Mojの編集 (…)", 1, true, u"メモリ－エディト"},
      {"Resident", u"常駐", 2, true, u"常駐ﾓｼﾞｭ-ﾙの設定"},
      {"MarkOn", u"Mark表示ON", 3, false, nullptr},
      {"MarkOff", u"Mark表示OFF", 4, false, nullptr},
      {"ScreenColour", u"画面ｶﾗ-", 5, false, u"色を選択"},
      {"FontColour", u"ﾌｵﾝﾄ", 6, false, u"色を選択"},
      {"Scanner", u"ｽｷｬﾅ-", 7, false, nullptr},
      {"ScreenCopy", u"画面ｺﾋﾟ-", 8, false, u"PDFファイルに印刷"},
      {"Help", u"Help", 9, false, u"UrlDispF"},
  };
  struct MasterItem {
    const char* id;
    const char16_t* road;
    int item;
    const char16_t* window;
  };
  const std::vector<MasterItem> kMasterItems = {
      {"FoodMaster", u"ﾏｽﾀ- → 食品ﾏｽﾀ-", 1, u"食品成分表ﾏｽﾀ-"},
      {"DietTypeMaster", u"ﾏｽﾀ- → 食種ﾏｽﾀ-", 2, u"食種別情報ﾏｽﾀ-"},
      {"ModuleMaster", u"ﾏｽﾀ- → 献立ﾓｼﾞｭ-ﾙﾏｽﾀ-", 3, u"献立ﾓｼﾞｭ-ﾙマスタ－"},
      {"DayMenuMaster", u"ﾏｽﾀ- → 当日献立ﾏｽﾀ-", 4, u"当日献立マスタ－"},
  };
  for (const Editor& e : kEditors) {
    const Act shown = WithWindow(e.title, e.road);
    for (const Side& b : kSide)
      rows.push_back({Held(std::string("Editor_") + e.id + "_" + b.id), b.road,
                      {shown, ClickIn(e.title, e.at.side[b.place], b.top ? e.at.topY : e.at.sideY)}, b.window,
                      b.window ? std::vector<Act>{kEsc} : std::vector<Act>{}, false, e.title});
    for (const MasterItem& m : kMasterItems)
      rows.push_back({Held(std::string("Editor_") + e.id + "_" + m.id), m.road,
                      {shown, ClickIn(e.title, e.at.master, e.at.topY), MenuItem(m.item)}, m.window, {kEsc},
                      false, e.title});
    rows.back().leave = e.leave;
  }

  // The module window's search, reopened after a pick, on its picture page
  // with the focus in the condition boxes: the picked module's cell shows its name.
  const Act moduleSearch = ClickIn(u"献立ﾓｼﾞｭ-ﾙ", 30, 135);
  rows.push_back({"ModuleSearch_PictureOfThePick", u"献立ﾓｼﾞｭ-ﾙ → 検索 → ﾀﾞﾌﾞﾙｸﾘｯｸ → 検索 → Grp → 献立名",
                  Then(planning, {SubItem(1), Expect(u"献立ﾓｼﾞｭ-ﾙ"), moduleSearch, Expect(u"献立ﾓｼﾞｭ-ﾙ検索"),
                                  ClickIn(u"献立ﾓｼﾞｭ-ﾙ検索", 300, 191, 2), Expect(u"献立ﾓｼﾞｭ-ﾙ"), moduleSearch,
                                  Expect(u"献立ﾓｼﾞｭ-ﾙ検索"), ClickIn(u"献立ﾓｼﾞｭ-ﾙ検索", 385, 147),
                                  ClickIn(u"献立ﾓｼﾞｭ-ﾙ検索", 300, 55), PictureCellNamed("ModuleSearch_PictureOfThePick")}),
                  u"献立ﾓｼﾞｭ-ﾙ検索", {kEsc}, false, u"献立ﾓｼﾞｭ-ﾙ", {ClickIn(u"献立ﾓｼﾞｭ-ﾙ", -43, 18)}});  // its "戻る"

  // The module search opened four times from the module window, moved by its
  // title bar at the first opening: it opens each time on the pixel where it
  // stood, frame and all, not where it would be centred over the window.
  {
    const char16_t* search = u"献立ﾓｼﾞｭ-ﾙ検索";
    std::vector<Act> road = Then(planning, {SubItem(1), Expect(u"献立ﾓｼﾞｭ-ﾙ"), moduleSearch, Expect(search),
                                            DragTitle(search, 40, 30), KeepPlace(search)});
    for (int opening = 2; opening <= 4; ++opening)
      road = Then(road, {kEsc, Gone(search), Expect(u"献立ﾓｼﾞｭ-ﾙ"), moduleSearch, Expect(search), SamePlace(search, opening)});
    rows.push_back({"ModuleSearch_ThreeOpeningsOnOnePixel", u"献立ﾓｼﾞｭ-ﾙ → 検索 → 移動 → 戻る, 検索 ×3", road, search,
                    {kEsc}, false, u"献立ﾓｼﾞｭ-ﾙ", {ClickIn(u"献立ﾓｼﾞｭ-ﾙ", -43, 18)}});
  }

  // The module window with the module loaded and copied to the reference
  // half by "参照へ": a food pasted over a food ("貼付"), then the dish
  // pasted back over the dish (a group selected in each tree, "貼付",
  // "いいえ" to keeping the reference's name). The header's weight follows
  // each paste at once, before any other click: its box reads otherwise
  // than the loaded module's after the first paste (こめ over しろさけ,
  // 300.0) and as the loaded module's again after the second (230.0). The
  // window is left by "戻る", its question "登録しますか？" answered "いいえ",
  // so that nothing is stored.
  {
    const char16_t* module = u"献立ﾓｼﾞｭ-ﾙ";
    // Window co-ordinates: the trees' rows from the root down, the edited
    // tree on the left, the reference on the right; the tree's buttons; the
    // header's weight box.
    constexpr int kLeftX = 200, kRefX = 500, kRowY[] = {142, 164, 186, 208};
    const QRect weightBox(917, 203, 64, 21);
    auto weight = std::make_shared<QImage>();
    auto weightIs = [module, weightBox, weight](const char* id, bool same) -> Act {
      return [module, weightBox, weight, id, same](std::string& why) {
        const auto w = S().desktop->Windows(TitlePattern(Q(module)));
        if (w.empty()) return why = "no module window", false;
        Pause(600);
        const QImage now = Grab(id, w.back()).copy(weightBox);
        if (now.isNull()) return why = "no picture of the module window", false;
        if (weight->isNull()) return *weight = now, true;
        if ((now == *weight) == same) return true;
        why = std::string("after ") + id + " the header's weight " +
              (same ? "does not read as the loaded module's" : "still reads as before the paste");
        return false;
      };
    };
    rows.push_back(
        {"Editor_Module_PasteFromTheReference", u"献立ﾓｼﾞｭ-ﾙ → 検索 → 参照へ → 貼付 (食材, 料理 → いいえ) → 戻る",
         Then(planning,
              {SubItem(1), Expect(module), moduleSearch, Expect(u"献立ﾓｼﾞｭ-ﾙ検索"),
               ClickIn(u"献立ﾓｼﾞｭ-ﾙ検索", 300, 191, 2), Expect(module), weightIs("PasteFromTheReference_Loaded", true),
               ClickIn(module, 257, 89),                                                 // 参照へ
               ClickIn(module, kLeftX, kRowY[2]), ClickIn(module, kRefX, kRowY[3]),     // しろさけ, こめ
               ClickIn(module, 461, 89), NotShown(u"警告", 1), NotShown(u"情報", 1),  // 貼付
               weightIs("PasteFromTheReference_FoodPasted", false),
               ClickIn(module, kLeftX, kRowY[1]), ClickIn(module, kRefX, kRowY[1]),     // the dishes
               ClickIn(module, 461, 89), Expect(u"情報"), Keys("Tab space"), Gone(u"情報"),  // 貼付 → いいえ
               NotShown(u"警告", 1), weightIs("PasteFromTheReference_DishPasted", true)}),
         module, {ClickIn(module, -43, 18), Expect(u"献立Ortalin"), Keys("alt+n")}, false, u"MainMenu"});
  }

  for (bool codes : {false, true}) {
    const std::string suffix = codes ? "_Coded" : "";
    auto id = [&suffix](const char* base) {
      static std::vector<std::unique_ptr<std::string>> names;  // the rows keep pointers to them
      names.push_back(std::make_unique<std::string>(base + suffix));
      return names.back()->c_str();
    };
    rows.push_back({id("WeekTable"), u"献立  作成 → 週間献立表", Then(planning, {SubItem(0)}), u"週間献立表", {kWeekBack},
                    codes});
    rows.push_back({id("ModuleWindow"), u"献立  作成 → 献立ﾓｼﾞｭ-ﾙ", Then(planning, {SubItem(1)}), u"献立ﾓｼﾞｭ-ﾙ",
                    {kEsc}, codes});
    for (const Master& m : kMasters) {
      std::vector<Act> reach = Then(codes ? mastersCoded : masters, {SubItem(m.row)});
      // The basic information holds the codes: it asks for the highest level.
      if (codes && m.row == 4) reach = Then(reach, Code(kLevel3));
      std::vector<Act> close = {kEsc};
      // Leaving the basic information unchanged asks nothing.
      // The browsers close by their "戻る", at the right end of their top row.
      if (m.row == 2 || m.row == 3) close = {ClickIn(m.window, -50, 20)};
      rows.push_back({id(m.id), m.road, reach, m.window, close, codes});
    }
    rows.push_back({id("ExitNo"), u"終     了 → いいえ", {Click(u"終     了")}, u"確認",
                    {Keys("Tab space")}, codes});  // from "はい" to "いいえ"
    rows.push_back({id("CalendarDoubleClick"), u"ｶﾚﾝﾀﾞ-のﾀﾞﾌﾞﾙｸﾘｯｸ", {Click(u"ｶﾚﾝﾀﾞ-", 2)}, u"週間献立表", {kWeekBack},
                    codes});
    for (const Button& b : kButtons) {
      std::vector<Act> reach = {Click(b.caption)};
      if (codes && Q(b.caption) == Q(u"色")) reach = Then(reach, Code(kLevel1));
      // The ranking first asks for its nutrient, in a box of no title of its own.
      if (Q(b.caption) == Q(u"食品順位")) reach = Then(reach, {Expect(u"献立Ortalin"), Keys("Return")});
      rows.push_back({id(b.id), b.caption, reach, b.window, b.close, codes});
    }
  }
  // With the codes set: a wrong code opens nothing, a code of a lower level
  // than the entry asks for opens nothing either.
  rows.push_back({"Masters_WrongCode", u"ﾏｽﾀ- 管理 → 違うｺ-ﾄﾞ", Then(masters, Code(kWrong)), nullptr, {}, true});
  rows.push_back({"BasicInformation_Level2Code", u"ﾏｽﾀ- 管理 → 基本情報 → ﾚﾍﾞﾙ2のｺ-ﾄﾞ",
                  Then(Then(mastersCoded, {SubItem(4)}), Code(kLevel2)), nullptr, {}, true});
  (void)kLevel2;
  return rows;
}

const std::vector<Row>& AllRows() {
  static const std::vector<Row> rows = Rows();
  return rows;
}

// --- the run of a row ---------------------------------------------------------------------

// The three access codes in the user profile, in clear: the program keeps them
// as digests from its next reading on.
bool SetCodes() {
  return AppendIni("User", QByteArray("uLv1=") + kLevel1 + "\r\nuLv2=" + kLevel2 + "\r\nuLv3=" + kLevel3 + "\r\n");
}

// A picture of the screen in the build's gallery, for a person to look at.
// The row's window when it is shown (its own picture: under the window
// manager a window over the main menu may read black in the root's), else the
// screen.
void Shoot(const char* id, const char16_t* title) {
  Session& s = S();
  const QString dir = QStringLiteral(ORTALIN_BINARY_DIR "/gallery/display");
  QDir().mkpath(dir);
  const auto shown = title ? s.desktop->Windows(TitlePattern(Q(title))) : std::vector<unsigned long>{};
  s.desktop->Screenshot(dir + QLatin1Char('/') + QString::fromLatin1(id) + QStringLiteral(".png"),
                        shown.empty() ? 0 : shown.back());
}

// Every shown window of a failed row, one picture each.
void ShootAll(const char* id) {
  Session& s = S();
  const QString dir = QStringLiteral(ORTALIN_BINARY_DIR "/gallery/display");
  QDir().mkpath(dir);
  int n = 0;
  for (const Shown& w : s.desktop->ShownWindows())
    s.desktop->Screenshot(dir + QStringLiteral("/%1-failed-%2.png").arg(QString::fromLatin1(id)).arg(++n), w.id);
}

class Road : public ::testing::TestWithParam<size_t> {};

TEST_P(Road, OpensClosesAndTheMainMenuGoesOn) {
  Session& s = S();
  ASSERT_TRUE(s.broken.empty()) << s.broken;
  const Row& row = AllRows()[GetParam()];
  const std::string road = QString::fromUtf16(row.road).toStdString();
  std::string why;
  // A row that found the program dead, or that needs the codes, starts it anew.
  if (row.codes && !s.codesSet) {
    s.program->Stop();
    ASSERT_TRUE(SetCodes()) << "the settings file cannot be written";
    s.codesSet = true;
  }
  if (!s.program->Alive()) {
    ASSERT_TRUE(s.program->Start(why)) << road << ": " << why;
  }
  s.program->Mark();

  auto fail = [&](const std::string& what) {
    const std::string end = s.program->EndText().toStdString();
    ADD_FAILURE() << road << ": " << what << (end.empty() ? "" : "\n" + end) << "\nstandard error:\n"
                  << s.program->ErrorsSinceMark().toStdString();
    ShootAll(row.id);
    // The next row starts from a clean program.
    s.program->Stop();
  };
  auto run = [&](const std::vector<Act>& acts) {
    for (const Act& a : acts) {
      if (!a(why)) return false;
      if (!s.program->Alive()) {
        why = "the program is gone";
        return false;
      }
    }
    return true;
  };

  // The windows shown once the road's first step is done (the window it
  // starts from): a row that must open nothing opens none beside them.
  std::vector<unsigned long> before;
  if (!row.reach.empty()) {
    if (!run({row.reach.front()})) return fail(why);
    before = ShownIds();
    if (!run(std::vector<Act>(row.reach.begin() + 1, row.reach.end()))) return fail(why);
  }
  if (row.window) {
    if (!run({Expect(row.window)})) return fail(why);
    Pause(500);  // a deferred fault of the opening shows meanwhile
    if (!s.program->Alive()) return fail("the program ended while \"" + Q(row.window).toStdString() + "\" was shown");
    Shoot(row.id, row.window);
    if (!run(row.close)) return fail(why);
    if (!s.desktop->WaitGone(TitlePattern(Q(row.window)), Ms(10000)))
      return fail("\"" + Q(row.window).toStdString() + "\" did not close; shown: " +
                  s.desktop->ShownTitles().toStdString());
  } else if (!NothingOpens(before, why)) {
    return fail(why);
  }
  Pause(500);
  if (!s.program->Alive()) return fail("the program ended after the window closed");
  auto shownAndAnswering = [&](const char16_t* title) {
    const auto w = s.desktop->Windows(TitlePattern(Q(title)));
    if (w.empty()) return fail("\"" + Q(title).toStdString() + "\" is not shown; shown: " +
                               s.desktop->ShownTitles().toStdString()), false;
    if (!s.desktop->Answers(w.back(), Ms(5000))) return fail("\"" + Q(title).toStdString() + "\" does not answer"), false;
    return true;
  };
  if (!shownAndAnswering(row.from)) return;
  if (row.leave.empty()) return;
  if (!run(row.leave)) return fail(why);
  if (!s.desktop->WaitGone(TitlePattern(Q(row.from)), Ms(10000)))
    return fail("\"" + Q(row.from).toStdString() + "\" did not close; shown: " + s.desktop->ShownTitles().toStdString());
  Pause(300);
  shownAndAnswering(u"MainMenu");
}

// The probe of an answering window tells a stopped program from a running one.
TEST(DisplayProbe, AStoppedProgramDoesNotAnswerAndAnswersAgainWhenItGoesOn) {
  Session& s = S();
  ASSERT_TRUE(s.broken.empty()) << s.broken;
  std::string why;
  if (!s.program->Alive()) {
    ASSERT_TRUE(s.program->Start(why)) << why;
  }
  const unsigned long main = s.program->MainWindow();
  s.desktop->Activate(main);
  // The probe reads the middle of the main menu, so it waits until the
  // start's boxes are gone and the window has stood still for half a second:
  // a patch laid over a window the manager is still placing lands on its frame
  // or the root, which are drawn without the program.
  bool settled = false;
  for (int i = 0; i < 20 && !settled; ++i) {
    const WinRect before = s.desktop->Geometry(main);
    Pause(500);
    const WinRect after = s.desktop->Geometry(main);
    settled = before.x == after.x && before.y == after.y && before.w == after.w && before.h == after.h &&
              s.desktop->Windows(TitlePattern(QStringLiteral(u"ﾊﾞｰｼﾞｮﾝ情報"))).empty() &&
              s.desktop->Answers(main, Ms(5000));
  }
  ASSERT_TRUE(settled) << "shown: " << s.desktop->ShownTitles().toStdString();
  // The desktop of a test run now and then draws over the probed spot on its
  // own (the manager's frames, a window still settling), so the stop and the
  // continue are tried up to three times: the probe holds when one try tells
  // the stopped program from the running one.
  bool whileStopped = true, afterwards = false;
  for (int attempt = 0; attempt < 3 && (whileStopped || !afterwards); ++attempt) {
    ASSERT_TRUE(s.desktop->Answers(main, Ms(10000)));
    ASSERT_EQ(kill(static_cast<pid_t>(s.program->Pid()), SIGSTOP), 0);
    whileStopped = s.desktop->Answers(main, Ms(1500));
    ASSERT_EQ(kill(static_cast<pid_t>(s.program->Pid()), SIGCONT), 0);
    afterwards = s.desktop->Answers(main, Ms(10000));
    Pause(500);
  }
  EXPECT_FALSE(whileStopped);
  EXPECT_TRUE(afterwards);
}

std::string RowName(const ::testing::TestParamInfo<size_t>& info) { return AllRows()[info.param].id; }

INSTANTIATE_TEST_SUITE_P(MainMenu, Road, ::testing::Range<size_t>(0, AllRows().size()), RowName);

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

}  // namespace
