// The road a dietitian walks first, offscreen through the program's wiring:
// the main menu's "週間献立表", a double click on a filled cell into the
// day-menu window, and from the table's menus and buttons the two-menu
// window, the ingredient list's period, the cycle menu's calendar and the
// import of a transfer file.
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QMenu>
#include <QMenuBar>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <array>
#include <vector>

#include "core/data/SysPara.h"
#include "core/menus/PTreeVKyu.h"
#include "forms/CoreForms.h"
#include "foundation/dialogs/FoundationDialogs.h"
#include "foundation/text/QtSjis.h"
#include "planning/Wiring.h"
#include "planning/mainmenu/KMenuSubSub.h"
#include "planning/week/Week.h"
#include "planning/week/WeekKon.h"
#include "platform/Screen.h"
#include "platform/SysPath.h"
#include "tests/planning/WeekFixture.h"
#include "tests/common/PdfTools.h"
#include "foundation/seams/Screens.h"
#include <QFile>
#include <QRegularExpression>

using namespace testtools;

namespace {

class WeekRoad : public WeekFixture {
 protected:
  void SetUp() override {
    WeekFixture::SetUp();
    // The editor's working folders lie in the test's own folder.
    dataFolder().DataPath = syspath::fromSys(settings.path());
    dataFolder().InitxtDir = dataFolder().DataPath + "/Initxt";
    facility().KonNewMakeMode = 0;
    WiringInstall();
  }
  void TearDown() override {
    seams::uninstallAll();
    WeekFixture::TearDown();
  }
  // The modal windows that open over the table, each closed with Code, until
  // one named Name has closed (a window may ask something of its own first).
  void closeUntil(QWidget* table, std::string name, int code) {
    QTimer::singleShot(0, [this, table, name, code] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || m == table) {
        opened.push_back("(none)");
        return;
      }
      const std::string n = m->objectName().toStdString();
      opened.push_back(n);
      if (auto* d = qobject_cast<QDialog*>(m)) d->done(code);
      if (n != name) closeUntil(table, name, code);
    });
  }
  static void press(TWeekFm& fm, int c, int r) {
    const QPoint p = fm.SG1->CellRect(c, r).center();
    QTest::mousePress(fm.SG1->viewport(), Qt::LeftButton, {}, p, 450);
    QTest::mouseRelease(fm.SG1->viewport(), Qt::LeftButton, {}, p);
  }
  static Dialogs::Answer scope0() {
    Dialogs::Answer a;
    a.code = Dialogs::Yes;
    a.index = 0;
    return a;
  }
  std::vector<std::string> opened;
};

TEST_F(WeekRoad, FromTheMainMenuToTheDayMenuWindowAndTheTablesCommands) {
  TWeekKonF w;
  TWeekFm& fm = *w.TWeek;
  bool walked = false;
  QTimer::singleShot(0, [&] {
    ASSERT_EQ(QApplication::activeModalWidget(), &w);
    EXPECT_EQ(konSession().WeekStartDate, first);
    // A double click on Tuesday's breakfast opens the day-menu window on it.
    closeUntil(&w, "KondayF", Dialogs::Cancel);
    const QPoint at = fm.SG1->CellRect(3, 1).center();
    QTest::mouseDClick(fm.SG1->viewport(), Qt::LeftButton, {}, at, 450);
    // "Tv2Ed" from the pop-up: Monday's and Wednesday's breakfasts side by side.
    fm.SG1->SetSelection({2, 1, 2, 1});
    item(w.PopupMenu1->actions(), 1, 6)->trigger();
    closeUntil(&w, "KEyTv2F", Dialogs::Abort);
    press(fm, 4, 1);
    // "食材リスト": the question, then the period of the list.
    fm.SG1->SetSelection({2, 1, 4, 3});
    Dialogs::setNextAnswer(scope0());
    closeUntil(&w, "PKikan0F", Dialogs::Cancel);
    item(w.PopupMenu1->actions(), 5, 22)->trigger();
    // "サイクル．メニュ－": the calendar of the reference period.
    closeUntil(&w, "KkikanBoxF", Dialogs::Abort);
    QTest::mouseClick(fm.SaikuruMBtn, Qt::LeftButton);
    // "転送ﾌｧｲﾙｲﾝﾎﾟ-ﾄ": the question, then the archive is asked for.
    Dialogs::clearHistory();
    Dialogs::setNextAnswer(scope0());
    item(w.MainMenu1->actions(), 9, 2)->trigger();
    bool archiveAsked = false;
    for (const Dialogs::Request& r : Dialogs::history()) archiveAsked |= r.kind == Dialogs::Kind::FileOpen;
    EXPECT_TRUE(archiveAsked);
    ASSERT_FALSE(Dialogs::history().empty());
    EXPECT_EQ(Dialogs::history().front().text, "転送Fを、読み込みますか＿？");
    walked = true;
    w.done(1);
  });
  SubMenuCall(0, 0);  // the main menu's "週間献立表"
  EXPECT_TRUE(walked);
  std::vector<std::string> screens;
  for (const std::string& n : opened)
    if (n == "KondayF" || n == "KEyTv2F" || n == "PKikan0F" || n == "KkikanBoxF") screens.push_back(n);
  EXPECT_EQ(screens, (std::vector<std::string>{"KondayF", "KEyTv2F", "PKikan0F", "KkikanBoxF"})) << opened.size();
}

// The tables and prints of the weekly table: the pop-up's "当日栄養算定表" and
// "週間栄養算定表" open their tables; "週間献立表A" of the menu and "当日献立表A" of
// the pop-up print to PDF files.
TEST_F(WeekRoad, TheTablesAndPrintsOfTheWeek) {
  screens::printerProbe.install([] { return false; });  // no printer: the prints go to PDF files
  const std::string weekPdf = galleryDir() + "/road-week-table-A.pdf";
  const std::string dayPdf = galleryDir() + "/road-day-table-A.pdf";
  for (const std::string& f : {weekPdf, dayPdf}) QFile::remove(QString::fromStdString(f));
  TWeekKonF w;
  TWeekFm& fm = *w.TWeek;
  bool walked = false;
  QTimer::singleShot(0, [&] {
    fm.SG1->SetSelection({2, 1, 2, 1});
    QAction* day = item(w.PopupMenu1->actions(), 8, 1);
    QAction* week = item(w.PopupMenu1->actions(), 8, 3);
    QAction* weekPrint = item(w.MainMenu1->actions(), 12, 7);
    QAction* dayPrint = item(w.PopupMenu1->actions(), 5, 1);
    ASSERT_TRUE(day && week && weekPrint && dayPrint);
    closeUntil(&w, "KEiyouDayF", Dialogs::Abort);
    day->trigger();
    closeUntil(&w, "KEiyouWeekF", Dialogs::Abort);
    week->trigger();
    Dialogs::clearHistory();
    Dialogs::setNextFileName(weekPdf);
    weekPrint->trigger();
    Dialogs::setNextFileName(dayPdf);
    dayPrint->trigger();
    // Each print's file dialog proposes the report's name and its date.
    std::vector<std::string> proposed;
    for (const Dialogs::Request& r : Dialogs::history())
      if (r.kind == Dialogs::Kind::FileSave) proposed.push_back(syspath::bareName(r.value));
    const auto iso = [](double d) {
      return sj::fromQ(QDate(1899, 12, 30).addDays(static_cast<qint64>(d)).toString(QStringLiteral("yyyy-MM-dd")));
    };
    EXPECT_EQ(proposed, (std::vector<std::string>{"週間献立表A_" + iso(konSession().WeekStartDate) + ".pdf",
                                                  "当日献立表A_" + iso(weekData().WeekCurPos.Date) + ".pdf"}));
    walked = true;
    w.done(1);
  });
  SubMenuCall(0, 0);  // the main menu's "週間献立表"
  EXPECT_TRUE(walked);
  std::vector<std::string> tables;
  for (const std::string& n : opened)
    if (n == "KEiyouDayF" || n == "KEiyouWeekF") tables.push_back(n);
  EXPECT_EQ(tables, (std::vector<std::string>{"KEiyouDayF", "KEiyouWeekF"}));
  if (!haveTool("pdftotext")) GTEST_SKIP() << "no pdftotext";
  ASSERT_TRUE(QFile::exists(QString::fromStdString(weekPdf)));
  ASSERT_TRUE(QFile::exists(QString::fromStdString(dayPdf)));
  const QString week = pdfText(weekPdf);
  for (const char* text : {"週間献立表", "主菜0朝", "主菜2昼", "主菜3夕"}) EXPECT_TRUE(week.contains(sj::toQ(text))) << text;
  // The paper's face, embedded, so the text can be searched and copied as printed.
  if (haveTool("pdffonts")) {
    const QString fonts = runTool("pdffonts", {QString::fromStdString(weekPdf)});
    EXPECT_TRUE(fonts.contains(QStringLiteral("BIZUDGothic"))) << fonts.toStdString();
    for (const QString& line : fonts.split(u'\n'))
      if (line.contains(QStringLiteral("BIZUD"))) EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << line.toStdString();
  }
  const QString day = pdfText(dayPdf);
  EXPECT_TRUE(day.contains(sj::toQ("当日献立表"))) << day.toStdString();
}

// "印刷" → "当日献立表A" over three days: the period, one question for the
// file and one PDF of three pages; a cancel at that question makes no file
// and asks nothing more.
TEST_F(WeekRoad, TheDayTablesOfAPeriodAskOnceForOneDocument) {
  screens::printerProbe.install([] { return false; });  // no printer: the prints go to PDF files
  const std::string pdf = galleryDir() + "/road-day-tables-period.pdf";
  QFile::remove(QString::fromStdString(pdf));
  TWeekKonF w;
  TWeekFm& fm = *w.TWeek;
  int asked = 0, askedAfterCancel = 0;
  QString pages, lastPage;
  QTimer::singleShot(0, [&] {
    QAction* period = item(w.MainMenu1->actions(), 11, 1);
    ASSERT_TRUE(period);
    fm.SG1->SetSelection({2, 1, 4, 1});  // Monday to Wednesday
    auto fileQuestions = [] {
      int n = 0;
      for (const Dialogs::Request& r : Dialogs::history()) n += r.kind == Dialogs::Kind::FileSave;
      return n;
    };
    Dialogs::clearHistory();
    Dialogs::setNextAnswer(Dialogs::Ok);  // the period dialog
    Dialogs::setNextFileName(pdf);
    period->trigger();
    asked = fileQuestions();
    pages = runTool("pdfinfo", {QString::fromStdString(pdf)});
    lastPage = pdfText(pdf, 3);
    // Cancelled at the file question: nothing is made and nothing more is asked.
    Dialogs::clearScript();
    Dialogs::clearHistory();
    Dialogs::setNextAnswer(Dialogs::Ok);
    Dialogs::setNextAnswer(Dialogs::Cancel);
    QFile::remove(QString::fromStdString(pdf));
    period->trigger();
    askedAfterCancel = fileQuestions();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
    Dialogs::clearScript();
    w.done(1);
  });
  SubMenuCall(0, 0);  // the main menu's "週間献立表"
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Pages:\\s+3\\b")).match(pages).hasMatch()) << pages.toStdString();
  EXPECT_TRUE(lastPage.contains(sj::toQ("2024年 6月 5日"))) << lastPage.toStdString();
  EXPECT_EQ(askedAfterCancel, 1);
}

}  // namespace

// The week a dietitian moved to stays through an edit: 軟菜食 chosen in the
// combo, ">>", a double click on a supper whose dishes each hold only a
// sub-group, "登録" in the day-menu window; back in the table the same week
// and diet type show, "Mday" is not armed, and the cell lists both dishes.
TEST_F(WeekRoad, AnEditFromAnotherWeekOfAnotherDietTypeComesBackToThatWeekWithEveryDish) {
  const TDateTime supper = first + 9;  // the second week's Tuesday
  KonTree t;
  KonTreeNode* root = treeRoot(t, "夕,軟菜食");
  treeFood(t, treeGroup(t, treeGroup(t, root, "ご飯"), "主食"), "食品F2", 150, "F2");
  treeFood(t, treeGroup(t, treeGroup(t, root, "鶏の照焼"), "主菜"), "食品F1", 80, "F1");
  TcKon k = dayMenuRecord("軟菜食", "夕", supper);
  k.MakerCode = "栄養士";  // a menu with its author opens without the header's question
  const int link = KonSaveFromCtrl(k, t, 2, 1);
  ASSERT_GT(link, 0);
  KonTree back;
  KonLoad2Tree(back, link, 1);
  std::string dishes;
  TreeDishText(back, 0, 0, dishes);
  ASSERT_NE(dishes.find("ご飯"), std::string::npos);
  ASSERT_NE(dishes.find("鶏の照焼"), std::string::npos);
  KonMasterTable(1).refresh();

  TWeekKonF w;
  TWeekFm& fm = *w.TWeek;
  bool walked = false;
  QTimer::singleShot(0, [&] {
    ASSERT_EQ(konSession().WeekStartDate, first);
    const QString mday = fm.BackDayBtn->text();
    fm.ShokuShuCBox->setCurrentIndex(1);
    emit fm.ShokuShuCBox->activated(1);
    QTest::mouseClick(fm.KonweekIncBtn, Qt::LeftButton);  // ">>"
    ASSERT_EQ(konSession().WeekStartDate, first + 7);
    EXPECT_EQ(fm.SG1->Cells(3, 3), dishes);
    // The day-menu window opens on the supper; "登録" stores it and closes.
    bool saved = false;
    QTimer::singleShot(0, [&] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || m->objectName() != "KondayF") {
        ADD_FAILURE() << "the day-menu window did not open: " << (m ? m->objectName().toStdString() : "(none)");
        if (auto* d = qobject_cast<QDialog*>(m)) d->done(0);
        return;
      }
      auto* save = m->findChild<QPushButton*>(QStringLiteral("SaveEndBtn"));
      ASSERT_NE(save, nullptr);
      Dialogs::setNextAnswer(Dialogs::Yes);
      QTest::mouseClick(save, Qt::LeftButton);
      if (m == QApplication::activeModalWidget()) static_cast<QDialog*>(m)->done(1);
      saved = true;
    });
    press(fm, 3, 3);
    QTest::mouseDClick(fm.SG1->viewport(), Qt::LeftButton, {}, fm.SG1->CellRect(3, 3).center(), 450);
    EXPECT_TRUE(saved);
    QEvent again(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &again);
    EXPECT_EQ(konSession().WeekStartDate, first + 7);
    EXPECT_EQ(weekData().WeekShokuShName, "軟菜食");
    EXPECT_EQ(sj::fromQ(fm.ShokuShuCBox->currentText()), "軟菜食");
    EXPECT_EQ(fm.BackDayBtn->text(), mday);
    EXPECT_EQ(fm.SG1->Cells(3, 3), dishes);
    walked = true;
    w.done(1);
  });
  SubMenuCall(0, 0);  // the main menu's "週間献立表"
  EXPECT_TRUE(walked);
}
