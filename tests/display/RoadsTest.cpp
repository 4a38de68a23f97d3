// Every window a user opens from the main menu, opened and closed in the real
// program on a real X server with a window manager, by real clicks and keys.
// One row a road: how it is reached, the window that must appear, how it is
// closed. After each row the program still runs and the window the road
// started from is still shown and answers.
#include "display/Desktop.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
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

// A click into the shown window of that title, at a point of its layout; a
// negative x counts from its right edge, a negative y from its bottom.
Act ClickIn(const char16_t* title, int x, int y) {
  return [title, x, y](std::string& why) {
    Session& s = S();
    const auto w = s.desktop->Windows(TitlePattern(Q(title)));
    if (w.empty()) {
      why = "no window \"" + Q(title).toStdString() + "\" to click in";
      return false;
    }
    const WinRect g = s.desktop->Geometry(w.back());
    s.desktop->Click(x < 0 ? g.x + g.w + x : g.x + x, y < 0 ? g.y + g.h + y : g.y + y);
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

// Nothing but the main menu is shown a while later.
Act NothingOpens() {
  return [](std::string& why) {
    Session& s = S();
    Pause(1500);
    const auto shown = s.desktop->Windows(QStringLiteral("."));
    const auto main = s.desktop->Windows(TitlePattern(QStringLiteral("MainMenu")));
    if (shown.size() == main.size()) return true;
    why = "a window opened: " + s.desktop->ShownTitles().toStdString();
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
// The weekly table's "戻る", at the right end of its bottom row of buttons.
const Act kWeekBack = ClickIn(u"週間献立表", -45, -38);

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
      // Leaving the basic information asks whether to store it: "いいえ".
      if (m.row == 4) close = {kEsc, Expect(u"献立Ortalin"), kEsc};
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

  if (!run(row.reach)) return fail(why);
  if (row.window) {
    if (!run({Expect(row.window)})) return fail(why);
    Pause(500);  // a deferred fault of the opening shows meanwhile
    if (!s.program->Alive()) return fail("the program ended while \"" + Q(row.window).toStdString() + "\" was shown");
    Shoot(row.id, row.window);
    if (!run(row.close)) return fail(why);
    if (!s.desktop->WaitGone(TitlePattern(Q(row.window)), Ms(10000)))
      return fail("\"" + Q(row.window).toStdString() + "\" did not close; shown: " +
                  s.desktop->ShownTitles().toStdString());
  } else if (!run({NothingOpens()})) {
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
  EXPECT_TRUE(s.desktop->Answers(main, Ms(5000)));
  ASSERT_EQ(kill(static_cast<pid_t>(s.program->Pid()), SIGSTOP), 0);
  EXPECT_FALSE(s.desktop->Answers(main, Ms(1500)));
  ASSERT_EQ(kill(static_cast<pid_t>(s.program->Pid()), SIGCONT), 0);
  EXPECT_TRUE(s.desktop->Answers(main, Ms(5000)));
}

std::string RowName(const ::testing::TestParamInfo<size_t>& info) { return AllRows()[info.param].id; }

INSTANTIATE_TEST_SUITE_P(MainMenu, Road, ::testing::Range<size_t>(0, AllRows().size()), RowName);

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

}  // namespace
