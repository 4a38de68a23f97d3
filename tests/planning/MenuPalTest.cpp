// The appearance editor, the confirmation box, the page viewer and the help
// pages that ship with the program.
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/controls/CuteBtn.h"
#include "foundation/grid/CmbGrid.h"
#include "foundation/settings/PIni.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/mainmenu/KMenu.h"
#include "planning/mainmenu/MenuSub.h"
#include "planning/mainmenu/PFreeRes.h"
#include "planning/mainmenu/PSmenuPal.h"
#include "planning/mainmenu/ShowModal2.h"
#include "planning/mainmenu/UrlDisp.h"
#include "platform/ChildRunner.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/Text.h"
#include "common/TestTools.h"
#include "platform/Screen.h"
#include "foundation/seams/Screens.h"
#include "planning/Wiring.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QCursor>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

// Starts a test from temporary user and settings folders, no installed seams and a clock fixed at
// 0.4 of a day, 09:36 on 20 May 2024. The folders are members, so they exist before the
// constructor body runs and outlast the destructor body. Declare it first in a test: a seam
// installed before it would be removed again.
struct PalFixture {
  testtools::TempUserHome home;
  testtools::TempHome settings;
  PalFixture() {
    seams::uninstallAll();
    sysclock::setFixed(EncodeDate(2024, 5, 20) + 0.4);
  }
  ~PalFixture() { sysclock::clearFixed(); }
};

// Runs work on the editor once it is up; the work closes it.
void WithEditorSoon(const std::function<void(TPSMenuPalF&)>& work) {
  // The timer fires once an event loop runs, which is the modal loop of the MenuPalCall that
  // follows, so this must be called before it. The work is captured by copy because the caller's
  // temporary is gone by then; whatever the work itself captures by reference must live until
  // MenuPalCall returns.
  QTimer::singleShot(0, [work] {
    auto* e = qobject_cast<TPSMenuPalF*>(QApplication::activeModalWidget());
    ASSERT_NE(e, nullptr);
    work(*e);
    // Work that clicked a closing button has already hidden the editor; otherwise it is closed
    // here, or the modal loop would go on and the test would hang.
    if (e->isVisible()) e->close();
  });
}

// A snapshot of the look the palette may change. The defaulted comparison goes member by member,
// so two vectors of looks can be compared with one EXPECT_EQ. The font itself is not held, so a
// test that cares about it compares it separately.
struct BoxLook {
  TColor fill, font;
  TBrushStyle style;
  int capX;
  bool operator==(const BoxLook&) const = default;
};
// The menu box comes first and is handled apart because its text position is read with BoxTextX,
// not CapX. The order matters to callers: before[0] is the menu box, followed by title, day, time
// and user name.
std::vector<BoxLook> looks(TKMenuF& f) {
  std::vector<BoxLook> v = {{f.KBoxMenu1->Brush().Color, f.KBoxMenu1->FontColor(), f.KBoxMenu1->Brush().Style,
                             f.KBoxMenu1->BoxTextX()}};
  for (TKbox* b : {f.TaitolKbox, f.NowDayKbox, f.NowTimeKbox, f.UsrNameKbox})
    v.push_back({b->Brush().Color, b->FontColor(), b->Brush().Style, b->CapX()});
  return v;
}

}  // namespace

TEST(MenuPal, BoxesToPaletteAndBackGiveTheSameBoxes) {
  PalFixture fx;
  TKMenuF f;
  // The fourth argument is the direction: 1 copies the boxes into the palette, 0 the palette back
  // to the boxes, and another value such as 7 changes nothing.
  MenuParaAll(f.KBoxMenu1, f.TaitolKbox, f.NowTimeKbox, 1, f.UsrNameKbox, f.NowDayKbox);
  const auto saved = mainMenuLook().MMenuPal;
  EXPECT_EQ(mainMenuLook().MMenuPal[kPalMenu].X, 40);
  EXPECT_EQ(mainMenuLook().MMenuPal[kPalMenu].Y, 0);
  EXPECT_EQ(mainMenuLook().MMenuPal[kPalMenu].brStyle, "bsVertical");
  EXPECT_EQ(mainMenuLook().MMenuPal[kPalTitle].bxStyle, "Pop");
  const auto designed = looks(f);
  // One kind of property is spoilt on each of three boxes (brush, text position, font colour), so
  // the copy back has to restore all three for the looks to match again.
  f.TaitolKbox->setBrush({0x00FF00, TBrushStyle::bsClear});
  f.KBoxMenu1->setBoxTextX(3);
  f.NowTimeKbox->setFontColor(0x0000FF);
  MenuParaAll(f.KBoxMenu1, f.TaitolKbox, f.NowTimeKbox, 0, f.UsrNameKbox, f.NowDayKbox);
  EXPECT_EQ(looks(f), designed);
  // Reading the restored boxes once more must give the saved palette, which shows that nothing is
  // lost or rounded on the way there and back.
  MenuParaAll(f.KBoxMenu1, f.TaitolKbox, f.NowTimeKbox, 1, f.UsrNameKbox, f.NowDayKbox);
  EXPECT_EQ(mainMenuLook().MMenuPal, saved);
  MenuParaAll(f.KBoxMenu1, f.TaitolKbox, f.NowTimeKbox, 7, f.UsrNameKbox, f.NowDayKbox);  // does nothing
  EXPECT_EQ(mainMenuLook().MMenuPal, saved);
}

TEST(MenuPal, AbortAfterAllFontColourLeavesTheMenuAsItWas) {
  PalFixture fx;
  TKMenuF f;
  const auto before = looks(f);
  const QFont titleFont = f.TaitolKbox->font();
  WithEditorSoon([](TPSMenuPalF& e) {
    // The answer has to be queued before the click, since the click opens the dialog and takes the
    // answer at once.
    Dialogs::setNextText("clRed");  // the colour dialog
    QTest::mouseClick(e.CuteButton2, Qt::LeftButton);
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(e.PalCg->Cells(8, r), "clRed");
    // A TColor has red in its lowest byte, so clRed is 0x0000FF and not 0xFF0000. The name in the
    // grid cell and the number in RowFontColor must change together.
    EXPECT_EQ(e.RowFontColor[1], 0x0000FFu);
    // A typed cell is left pending as well, so leaving by RetAboutBtn has to drop both a button's
    // change and a plain edit.
    e.PalCg->SetCells(3, 1, "99");
    QTest::mouseClick(e.RetAboutBtn, Qt::LeftButton);
  });
  MenuPalCall(f);
  EXPECT_FALSE(mainMenuLook().MenuPalChanged);
  EXPECT_EQ(looks(f), before);
  EXPECT_EQ(f.TaitolKbox->font(), titleFont);
}

TEST(MenuPal, SaveAnsweredNoChangesNothingAndOkAppliesThePalette) {
  PalFixture fx;
  TKMenuF f;
  const auto before = looks(f);
  WithEditorSoon([](TPSMenuPalF& e) {
    e.PalCg->SetCells(7, 1, "clLime");
    // Answering no does not return to the grid: the editor closes all the same and the edits are
    // dropped, which is why it is expected to be hidden right after the click.
    Dialogs::setNextAnswer(Dialogs::Cancel);  // "NO" to the confirmation
    QTest::mouseClick(e.RetSaveBtn, Qt::LeftButton);
    EXPECT_FALSE(e.isVisible());
  });
  MenuPalCall(f);
  EXPECT_FALSE(mainMenuLook().MenuPalChanged);
  EXPECT_EQ(looks(f), before);
  EXPECT_EQ(Dialogs::history().back().text, "ﾒﾆｭ-ﾌｵ-ﾑの変更を行いますか？");

  // The second round mixes good and bad cells. A bad cell does not stop the save: a colour name
  // that cannot be read leaves the old colour, a number that cannot be read becomes 0, and the
  // other cells still apply.
  WithEditorSoon([](TPSMenuPalF& e) {
    e.PalCg->SetCells(7, 1, "clLime");
    e.PalCg->SetCells(7, 2, "no colour");  // keeps the old colour
    e.PalCg->SetCells(3, 1, "abc");
    e.PalCg->SetCells(4, 1, "12px");
    e.PalCg->SetCells(5, 1, "-");
    // Column 1 is the transparency and row 4 the time box. The grid itself writes "True", so the
    // upper-case spelling shows that case does not matter when it is read.
    e.PalCg->SetCells(1, 4, "TRUE");
    Dialogs::setNextAnswer(Dialogs::Ok);
    QTest::mouseClick(e.RetSaveBtn, Qt::LeftButton);
  });
  MenuPalCall(f);
  EXPECT_TRUE(mainMenuLook().MenuPalChanged);
  EXPECT_EQ(f.TaitolKbox->Brush().Color, 0x00FF00u);
  EXPECT_EQ(f.TaitolKbox->bColor(), 0x00FF00u);
  EXPECT_EQ(f.KBoxMenu1->Brush().Color, before[0].fill);
  EXPECT_EQ(f.TaitolKbox->CapX(), 0);   // non-numeric: 0
  EXPECT_EQ(f.TaitolKbox->CapY(), 12);  // the digits of "12px"
  EXPECT_EQ(f.TaitolKbox->BoxHenWid(), 0);
  EXPECT_TRUE(f.NowTimeKbox->Trnsparent());
}

TEST(MenuPal, OnlyAPickedPictureBecomesTheBackground) {
  PalFixture fx;
  TKMenuF f;
  // The program's own strings are CP932 while Qt's file calls take a QString, so the same path is
  // held here in the program's form and passed to Qt from UTF-8.
  const std::string picture = cp932::fromUtf8(fx.home.path() + "/bg.png");
  ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(fx.home.path() + "/bg.png")));
  WithEditorSoon([&](TPSMenuPalF& e) {
    e.BkPicName->setText(QString::fromStdString(fx.home.path() + "/bg.png"));  // typed only
    Dialogs::setNextAnswer(Dialogs::Ok);
    QTest::mouseClick(e.RetSaveBtn, Qt::LeftButton);
  });
  MenuPalCall(f);
  EXPECT_EQ(mainMenuLook().MBmpName, "BACK2");
  WithEditorSoon([&](TPSMenuPalF& e) {
    // Picking is done by calling the picture list's double-click handler. Text typed into
    // BkPicName, as in the first round, leaves the name at "BACK2".
    e.TImgOneFm1SGDblClick(picture);
    e.BkPicStrech->setChecked(true);
    Dialogs::setNextAnswer(Dialogs::Ok);
    QTest::mouseClick(e.RetSaveBtn, Qt::LeftButton);
  });
  MenuPalCall(f);
  EXPECT_EQ(mainMenuLook().MBmpName, picture);
  EXPECT_TRUE(mainMenuLook().MBmpStrech);
  // The 8 x 8 size is that of the file written above, so the picture was really loaded and not
  // just named.
  EXPECT_EQ(f.Background.size(), QSize(8, 8));
}

TEST(MenuPal, GridEditsByColumn) {
  PalFixture fx;
  TKMenuF f;
  // The palette is filled from the boxes first, because the grid shows the palette: "bsVertical"
  // in row 2 below is the menu box's brush style.
  MenuParaAll(f.KBoxMenu1, f.TaitolKbox, f.NowTimeKbox, 1, f.UsrNameKbox, f.NowDayKbox);
  TPSMenuPalF e;
  e.FormActivate();
  // The editor is not shown in this test, so isVisible would be false for its children in either
  // state; isHidden tells the panel's own setting.
  EXPECT_TRUE(e.TaitolHPn->isHidden());
  e.TaitolHCkBox->setChecked(true);
  e.Taitolhenkou();
  EXPECT_FALSE(e.TaitolHPn->isHidden());
  EXPECT_EQ(e.PalCg->Cells(0, 2), "ﾒﾆｭ-");
  EXPECT_EQ(e.PalCg->Cells(6, 2), "bsVertical");
  // The double-click handler acts on the current cell, so column and row are set before it is
  // called. Column 1 flips between True and False, column 8 opens the font dialog.
  e.PalCg->SetCol(1);
  e.PalCg->SetRow(1);
  e.PalCgDblClick();
  EXPECT_EQ(e.PalCg->Cells(1, 1), "True");
  e.PalCgDblClick();
  EXPECT_EQ(e.PalCg->Cells(1, 1), "False");
  // The font of a row changes through the font dialog, as a copy.
  QFont chosen = e.RowFont[1];
  chosen.setPointSize(30);
  // The queued answer of the font dialog is the font's toString, a bar and the colour name. The
  // row is still 1 from above, so just the column is moved.
  Dialogs::setNextText(cp932::fromUtf8(chosen.toString().toStdString()) + "|clBlue");
  e.PalCg->SetCol(8);
  e.PalCgDblClick();
  EXPECT_EQ(e.RowFont[1].pointSize(), 30);
  EXPECT_EQ(e.PalCg->Cells(8, 1), "clBlue");
  EXPECT_NE(f.TaitolKbox->font().pointSize(), 30);
  e.ComboBox2->setCurrentIndex(7);
  e.ComboBox2Select();
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(e.PalCg->Cells(6, r), "bsDiagCross");
}

TEST(MenuPal, LenientNumbersOfTheGrid) {
  struct Case {
    const char* text;
    int value;
  };
  // Characters that cannot belong to a number are dropped, so "12px" gives 12, and a fraction is
  // rounded, so "2.6" gives 3. What is still no number gives 0: a lone minus, a minus between
  // digits, full-width digits, and 99999999999, which is beyond a 32-bit int.
  const Case cases[] = {{"12", 12}, {"12px", 12}, {" 7 ", 7}, {"-3", -3}, {"2.6", 3}, {"-", 0},
                        {"abc", 0}, {"", 0},      {"１２", 0}, {"1-2", 0}, {"99999999999", 0}};
  for (const Case& c : cases) EXPECT_EQ(PalNumber(c.text), c.value) << c.text;
}

// --- the confirmation box ------------------------------------------------------------------

// The pointer is moved to "OK" where the box stands once it is shown, not
// where the box was before it was placed.
TEST(ShowModal2, ThePointerGoesToOkWhereTheBoxIsShown) {
  PalFixture fx;
  // The fixture has just removed the seams, so the real box is installed after it.
  ShowModal2Form.install(ShowModal2Present);
  TShowModal2F box;
  // Parks the pointer at a known place away from the button, so that a pointer left over "OK" by
  // chance cannot make the test pass.
  QCursor::setPos(3, 3);
  QRect ok;
  QPoint at;
  QTimer::singleShot(0, [&] {
    // The outer timer fires in the box's modal loop and the inner one on a later turn, when the
    // box is placed and the pointer moved. The button's rectangle is taken at that moment, before
    // the click ends the loop.
    QTimer::singleShot(0, [&] {
      ok = QRect(box.OkBtn->mapToGlobal(QPoint(0, 0)), box.OkBtn->size());
      at = QCursor::pos();
      QTest::mouseClick(box.OkBtn, Qt::LeftButton);
    });
  });
  EXPECT_EQ(ShowModal2Call(&box, "よろしいですか？", 1, false), 1);
  EXPECT_TRUE(ok.contains(at)) << at.x() << "," << at.y() << " outside " << ok.x() << "," << ok.y() << " "
                               << ok.width() << "x" << ok.height();
}

TEST(ShowModal2, ColourAndNoButtonByKindAndTheClickedResult) {
  PalFixture fx;
  ShowModal2Form.install(ShowModal2Present);
  TShowModal2F box;
  struct Case {
    int kind;
    bool showNo;
    TColor color;
    bool noShown;
    bool clickNo;
    int result;
  };
  // Kind 5 shows the No button even though showNo is false; the other kinds here follow the flag.
  // Kind 9 has no colour of its own and gets the same one as kind 0. The result is 1 for OK and 2
  // for No, as kind 4 shows with No visible but OK clicked.
  const Case cases[] = {{1, false, 0xFFE1E1, false, false, 1}, {2, true, 0xFFFFF7, true, true, 2},
                        {3, false, 0xFFDFFF, false, false, 1}, {4, true, 0xFFDFFF, true, false, 1},
                        {5, false, 0xBDBDFF, true, true, 2},   {9, false, 0xF0FBFF, false, false, 1}};
  for (const Case& c : cases) {
    bool noVisible = false;
    TColor color = 0;
    QString caption, text;
    // The look is read while the box is up, because a child of a closed box no longer counts as
    // visible. One box serves all cases, so each call must also undo the button and colour of the
    // one before.
    QTimer::singleShot(0, [&] {
      ASSERT_EQ(QApplication::activeModalWidget(), &box);
      noVisible = box.CancelBtn->isVisible();
      color = box.FormColor();
      caption = box.windowTitle();
      text = box.Label1->text();
      QTest::mouseClick(c.clickNo ? box.CancelBtn : box.OkBtn, Qt::LeftButton);
    });
    EXPECT_EQ(ShowModal2Call(&box, "よろしいですか？", c.kind, c.showNo), c.result) << c.kind;
    EXPECT_EQ(noVisible, c.noShown) << c.kind;
    EXPECT_EQ(color, c.color) << c.kind;
    EXPECT_EQ(caption, QStringLiteral("確認.Check"));
    EXPECT_EQ(text, QStringLiteral(u"よろしいですか？"));
  }
  EXPECT_EQ(ShowModal2Color(0), 0xF0FBFFu);
}

TEST(ShowModal2, TheFreeResourcesNeverWarn) {
  EXPECT_EQ(FreeResPercent(), 100);
  ResourceCheck();
  EXPECT_TRUE(Dialogs::history().empty());
}

// --- the viewer and the help pages ---------------------------------------------------------

TEST(UrlDisp, BackAndForwardOverTwoLocalPages) {
  testtools::TempHome home;
  const std::string a = home.path() + "/a.html", b = home.path() + "/b.html";
  ASSERT_TRUE(fileio::writeAllAtomic(a, "<html><body><p>最初のページ</p><a href=\"b.html\">次</a></body></html>"));
  ASSERT_TRUE(fileio::writeAllAtomic(b, "<html><body><p>二番目のページ</p></body></html>"));
  TUrlDispF f;
  f.Navigate(cp932::fromUtf8(a));
  EXPECT_TRUE(f.WebBrowser1->toPlainText().contains(QStringLiteral(u"最初のページ")));
  EXPECT_FALSE(f.ToolButton1->isEnabled());
  // The signal is emitted by hand in place of a click on the link. The address is relative, so the
  // viewer has to resolve it against the folder of a.html.
  emit f.WebBrowser1->anchorClicked(QUrl(QStringLiteral("b.html")));  // a local link stays in the viewer
  EXPECT_TRUE(f.WebBrowser1->toPlainText().contains(QStringLiteral(u"二番目のページ")));
  EXPECT_TRUE(f.ToolButton1->isEnabled());
  QTest::mouseClick(f.ToolButton1, Qt::LeftButton);
  EXPECT_TRUE(f.WebBrowser1->toPlainText().contains(QStringLiteral(u"最初のページ")));
  EXPECT_TRUE(f.ToolButton2->isEnabled());
  QTest::mouseClick(f.ToolButton2, Qt::LeftButton);
  EXPECT_TRUE(f.WebBrowser1->toPlainText().contains(QStringLiteral(u"二番目のページ")));
  EXPECT_FALSE(f.ToolButton3->isEnabled());
  EXPECT_FALSE(f.ToolButton6->isEnabled());
  f.Navigate(cp932::fromUtf8(home.path() + "/gone.html"));
  EXPECT_TRUE(f.WebBrowser1->toPlainText().contains(QStringLiteral(u"ページが見つかりません")));

  // Outside addresses go to the desktop's browser; each opening is a form of its own.
  std::string opened;
  // Keeps the test from starting a real browser. The opener refers to the local variable opened,
  // so it is cleared at the end of the test, before that variable goes.
  child::setLinkOpener([&](const std::string& u) {
    opened = u;
    return true;
  });
  const int alive = TUrlDispF::Alive();
  UrlDispShow("https://example.jp/");
  EXPECT_EQ(opened, "https://example.jp/");
  EXPECT_EQ(TUrlDispF::Alive(), alive);
  for (int i = 0; i < 2; ++i) {
    QTimer::singleShot(0, [] {
      auto* v = qobject_cast<TUrlDispF*>(QApplication::activeModalWidget());
      ASSERT_NE(v, nullptr);
      // The two are f, which lives through the whole test, and the form just opened. After
      // UrlDispShow returns the count must be back at its old value, so the form was destroyed and
      // not merely hidden.
      EXPECT_EQ(TUrlDispF::Alive(), 2);
      QTest::mouseClick(v->RetBtn, Qt::LeftButton);
    });
    UrlDispShow(cp932::fromUtf8(a));
    EXPECT_EQ(TUrlDispF::Alive(), alive);
  }
  child::setLinkOpener({});
}

TEST(HelpPages, EveryKeywordOfTheProgramHasAShippedPage) {
  const std::string dir = std::string(ORTALIN_SOURCE_DIR) + "/data/help";
  std::string keys;
  ASSERT_TRUE(fileio::readAll(dir + "/HelpKeys.txt", keys));
  // Counts the entries so that an empty key file, for which the loop would check nothing, still
  // fails at the end.
  int lines = 0;
  for (const std::string& line : txt::splitLines(keys)) {
    if (line.empty()) continue;
    ++lines;
    const auto eq = line.find('=');
    ASSERT_NE(eq, std::string::npos) << cp932::toUtf8(line);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir + "/" + line.substr(eq + 1)))) << cp932::toUtf8(line);
  }
  EXPECT_GE(lines, 10);
  // The keywords the screens of the program ask for.
  for (const char* key : {"献立作成Ortalinについて", "ステップガイド", "MainWindows", "週間献立表とは", "献立ﾓｼﾞｭ-ﾙとは",
                          "当日献立表とは", "食品検索", "献立写真選択", "献立集圧縮処理"})
    EXPECT_NE(keys.find(std::string(key) + "="), std::string::npos) << cp932::toUtf8(key);
  // Every page is CP932 and its links stay in the folder.
  for (const QFileInfo& page : QDir(QString::fromStdString(dir)).entryInfoList({"*.html"})) {
    std::string bytes;
    ASSERT_TRUE(fileio::readAll(page.filePath().toStdString(), bytes));
    // Decodes the page and encodes it again; the bytes must come back unchanged, which holds only
    // for text that survives the trip through CP932.
    EXPECT_EQ(cp932::fromUtf8(cp932::toUtf8(bytes)), bytes) << page.fileName().toStdString();
    for (auto at = bytes.find("href=\""); at != std::string::npos; at = bytes.find("href=\"", at + 1)) {
      // The search text is 6 characters long, so the target starts at at + 6. With href="b.html"
      // found at 10, it runs from 16 to the quote at 22, 6 characters. The whole value is taken as
      // a file name, so a link with an anchor or a web address would fail here.
      const auto end = bytes.find('"', at + 6);
      EXPECT_TRUE(QFileInfo::exists(page.dir().filePath(QString::fromStdString(bytes.substr(at + 6, end - at - 6)))))
          << page.fileName().toStdString();
    }
  }
}

TEST(HelpPages, AKeywordOpensItsPageInTheViewerAndAnUnknownOneTheContents) {
  testtools::TempHome home;
  // The copy below does not create folders, so the help folder is made first. It receives the key
  // list, the page of the known keyword and the contents page, which is all that the two lookups
  // need.
  QDir().mkpath(QString::fromStdString(home.path() + "/help"));
  const std::string src = std::string(ORTALIN_SOURCE_DIR) + "/data/help/";
  for (const char* f : {"HelpKeys.txt", "index.html", "mainmenu.html"})
    ASSERT_TRUE(QFile::copy(QString::fromStdString(src + f), QString::fromStdString(home.path() + "/help/" + f)));
  WiringInstall();
  QStringList shown;
  for (const char* key : {"献立作成Ortalinについて", "どこにもない"}) {
    QTimer::singleShot(0, [&] {
      auto* v = qobject_cast<TUrlDispF*>(QApplication::activeModalWidget());
      ASSERT_NE(v, nullptr);
      shown << v->WebBrowser1->documentTitle();
      v->close();
    });
    // Returns after the timer has closed the viewer. An unknown keyword also gives true, since the
    // contents page is opened for it.
    EXPECT_TRUE(ShowHelpKey(key));
  }
  EXPECT_EQ(shown, (QStringList{QStringLiteral(u"献立作成Ortalinについて"), QStringLiteral(u"献立Ortalin ヘルプ 目次")}));
  screens::helpPage.uninstall();
}

TEST(UrlDisp, TheHomePagePictureOpensTheAddressOfTheSettings) {
  PalFixture fx;
  TKMenuF f;
  f.show();
  QTest::mouseClick(f.Image2, Qt::LeftButton);  // no address: nothing happens
  EXPECT_TRUE(Dialogs::history().empty());
  const std::string page = fx.home.path() + "/home.html";
  ASSERT_TRUE(fileio::writeAllAtomic(page, "<html><head><title>ホーム</title></head><body>ようこそ</body></html>"));
  // Written while the menu form is already up: the address is looked up at the click, so the same
  // form finds it without being built again.
  IniWriteStr("Window", "HomePage", cp932::fromUtf8(page));
  QString title;
  QTimer::singleShot(0, [&] {
    auto* v = qobject_cast<TUrlDispF*>(QApplication::activeModalWidget());
    ASSERT_NE(v, nullptr);
    title = v->WebBrowser1->documentTitle();
    v->close();
  });
  QTest::mouseClick(f.Image2, Qt::LeftButton);
  EXPECT_EQ(title, QStringLiteral(u"ホーム"));
}

// The editor opens at its own size with every button of its top row whole
// inside the window, and Esc keeps the placement as closing does.
TEST(MenuPal, OpensAtItsSizeAndEscKeepsThePlacement) {
  PalFixture fx;
  // The placements go to the test's own settings, none kept from before.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(fx.settings.path()));
  TKMenuF f;
  QSize opened;
  std::vector<std::string> cut;
  WithEditorSoon([&](TPSMenuPalF& e) {
    // Lets the pending layout and resize events run, so that the sizes measured next are the
    // settled ones.
    QApplication::processEvents();
    opened = e.size();
    // Prints the widgets that ask for more than 300 pixels, to show what widened the window when
    // the limit checked below is passed.
    if (opened.width() > 760)
      for (QWidget* w : e.findChildren<QWidget*>())
        if (w->minimumSizeHint().width() > 300 || w->minimumWidth() > 300)
          std::printf("wide: %s %s min %d hint %d\n", w->metaObject()->className(), qPrintable(w->objectName()),
                      w->minimumWidth(), w->minimumSizeHint().width());
    for (QWidget* w : {static_cast<QWidget*>(e.RetSaveBtn), static_cast<QWidget*>(e.ScCopyBtn),
                       static_cast<QWidget*>(e.HelpBtn), static_cast<QWidget*>(e.RetAboutBtn),
                       static_cast<QWidget*>(e.TaitolHCkBox), static_cast<QWidget*>(e.BDispCarender)}) {
      // The button's rectangle is brought into the editor's coordinates. A button counts as cut if
      // it reaches outside the window or if it is narrower than its own size hint, even when it
      // lies wholly inside.
      const QRect r(w->mapTo(&e, QPoint(0, 0)), w->size());
      if (!e.rect().contains(r) || w->width() < w->sizeHint().width())
        cut.push_back(w->objectName().toStdString() + sj::fromQ(w->property("text").toString()));
    }
    // A size above the 760 x 660 limits in width, so it cannot be mistaken for the editor's
    // opening size when it is read back after reopening.
    e.resize(780, 650);
    QApplication::processEvents();
    QTest::keyClick(&e, Qt::Key_Escape);
  });
  MenuPalCall(f);
  EXPECT_LE(opened.width(), 760);
  EXPECT_GE(opened.width(), 720);
  EXPECT_LE(opened.height(), 660);
  // The message part runs only when the check fails, so front() is not called on an empty vector.
  EXPECT_TRUE(cut.empty()) << cut.front();
  EXPECT_FALSE(mainMenuLook().MenuPalChanged);
  QSize reopened;
  WithEditorSoon([&](TPSMenuPalF& e) {
    reopened = e.size();
    e.close();
  });
  MenuPalCall(f);
  EXPECT_EQ(reopened, QSize(780, 650));
  // The settings path holds for the whole process, so it is pointed back at the user's
  // configuration folder for the tests that follow.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}
