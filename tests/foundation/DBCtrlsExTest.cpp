#include "common/DbFixture.h"
#include "foundation/controls/DBCtrlsEx.h"
#include "foundation/data/DataSetModel.h"
#include "foundation/data/DataSource.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/data/PCodeNew.h"
#include "foundation/text/QtSjis.h"
#include "foundation/controls/PCodeNewGui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <memory>

using testtools::MenuDb;

TEST(DataSetModel, ShowsTheViewAndWritesThroughTheCursor) {
  MenuDb f;
  db::Table m(f.db, "KMoj");
  m.open();
  TDataSource ds(&m);
  TDataSetModel model;
  model.setDataSource(&ds);
  model.setColumns({"献立Link", "献立名", "作成日", "無い"});
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.columnCount(), 4);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral(u"献立名"));
  EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral(u"みそ汁"));
  EXPECT_EQ(model.data(model.index(2, 2)).toString(), QStringLiteral(u"2003/01/10"));
  EXPECT_FALSE(model.data(model.index(0, 3)).isValid());
  EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);  // numbered by the table
  EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_EQ(m.recNo(), 1);  // reading moves nothing

  ASSERT_TRUE(model.setData(model.index(2, 1), QStringLiteral(u"煮魚")));
  EXPECT_EQ(m.recNo(), 3);
  EXPECT_EQ(m.state(), db::TableState::Edit);
  EXPECT_FALSE(model.setData(model.index(2, 2), QStringLiteral(u"昨日")));  // not a date
  m.post();
  EXPECT_EQ(f.count("KMoj", "\"献立名\" = '煮魚'"), 1);

  m.append();
  EXPECT_EQ(model.rowCount(), 4);
  EXPECT_EQ(model.data(model.index(3, 1)).toString(), QString());
  m.cancel();
  EXPECT_EQ(model.rowCount(), 3);
  m.close();
  EXPECT_EQ(model.rowCount(), 0);
}

TEST(DBGridEx, FollowsTheCursorBothWaysAndKeepsItsScrollBars) {
  MenuDb f;
  db::Table m(f.db, "KMoj");
  m.open();
  TDataSource ds(&m);
  TDBGridEx grid;
  grid.SetDataSource(&ds);
  grid.SetColumns({"献立Link", "献立名", "献立ｺ-ﾄﾞ"});
  grid.resize(400, 200);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  EXPECT_EQ(grid.currentIndex().row(), 0);

  m.last();
  EXPECT_EQ(grid.currentIndex().row(), 2);
  const QRect cell = grid.visualRect(grid.model()->index(1, 1));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(m.recNo(), 2);
  EXPECT_EQ(m.fieldByName("献立名").asString(), "みそ汁");

  int doubleClicks = 0;
  QObject::connect(&grid, &TDBGridEx::dblClick, [&] { ++doubleClicks; });
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(m.state(), db::TableState::Browse);  // a double-click opens no editor

  struct Case {
    TScrollStyle style;
    Qt::ScrollBarPolicy h, v;
  };
  const Case cases[] = {
      {TScrollStyle::ssNone, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff},
      {TScrollStyle::ssHorizontal, Qt::ScrollBarAsNeeded, Qt::ScrollBarAlwaysOff},
      {TScrollStyle::ssVertical, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded},
      {TScrollStyle::ssBoth, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded},
  };
  EXPECT_EQ(grid.ScrollBars(), TScrollStyle::ssBoth);
  for (const Case& c : cases) {
    grid.SetScrollBars(c.style);
    EXPECT_EQ(grid.horizontalScrollBarPolicy(), c.h);
    EXPECT_EQ(grid.verticalScrollBarPolicy(), c.v);
  }
  grid.SetScrollBars(TScrollStyle::ssNone);
  grid.resize(80, 60);  // far too small for three rows
  QApplication::processEvents();
  EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
  EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
}

TEST(DBNavButton, TypesCaptionsAndEnableRules) {
  MenuDb f;
  db::Table m(f.db, "KMoj");
  m.open();
  auto ds = std::make_unique<TDataSource>(&m);
  QWidget form;
  auto* panel = new QWidget(&form);
  auto* first = new TDBNavButton(&form);
  auto* prior = new TDBNavButton(panel);  // on a panel of the same form
  auto* next = new TDBNavButton(&form);
  EXPECT_EQ(first->NavType(), nbFirst);
  EXPECT_EQ(prior->NavType(), nbPrior);
  EXPECT_EQ(next->NavType(), nbNext);
  EXPECT_EQ(first->text(), QStringLiteral(u"最初のﾚｺｰﾄﾞ(&F)"));
  EXPECT_EQ(next->text(), QStringLiteral(u"次のﾚｺｰﾄﾞ(&N)"));
  EXPECT_FALSE(first->isEnabled());
  EXPECT_EQ(first->width(), 100);

  std::vector<TDBNavButton*> all;
  for (int t = nbFirst; t <= nbRefresh; ++t) {
    auto* b = new TDBNavButton(&form);
    b->SetNavType(static_cast<TNavigateBtn>(t));
    b->SetDataSource(ds.get());
    all.push_back(b);
  }
  EXPECT_EQ(all[nbRefresh]->text(), QStringLiteral(u"ﾃﾞｰﾀ更新(&R)"));
  auto enabled = [&] {
    std::string s;
    for (auto* b : all) s += b->isEnabled() ? '1' : '0';
    return s;
  };
  // first prior next last insert delete edit post cancel refresh
  EXPECT_EQ(enabled(), "0011111001");  // at the first row
  all[nbNext]->click();
  EXPECT_EQ(m.recNo(), 2);
  EXPECT_EQ(enabled(), "1111111001");
  all[nbLast]->click();
  EXPECT_EQ(enabled(), "1100111001");
  all[nbEdit]->click();
  EXPECT_EQ(m.state(), db::TableState::Edit);
  EXPECT_EQ(enabled(), "1100110111");  // still at the end
  all[nbCancel]->click();
  EXPECT_EQ(m.state(), db::TableState::Browse);

  // Delete asks first; only Yes deletes.
  Dialogs::clearScript();
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::No);
  all[nbDelete]->click();
  EXPECT_EQ(f.count("KMoj"), 3);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, "削除しますか？");
  Dialogs::setNextAnswer(Dialogs::Yes);
  all[nbDelete]->click();
  EXPECT_EQ(f.count("KMoj"), 2);

  int clicks = 0;
  all[nbFirst]->OnClick = [&] {
    ++clicks;
    EXPECT_EQ(m.recNo(), 2);  // the normal click runs before the action
  };
  all[nbFirst]->click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(m.recNo(), 1);

  m.setReadOnly(true);
  m.refresh();
  EXPECT_EQ(enabled().substr(4, 5), "00000");
  m.close();
  EXPECT_EQ(enabled(), "0000000000");
  m.open();
  EXPECT_EQ(enabled().back(), '1');
  ds.reset();  // the data source goes away
  EXPECT_EQ(all[nbRefresh]->DataSource(), nullptr);
  EXPECT_EQ(enabled(), "0000000000");
}

// A navigator button never shows a cut caption: at the widths the masters
// give their buttons it shows its caption whole where it fits, else a short
// form of it with the whole caption as its hint, and a button too narrow for
// even that widens to hold it.
TEST(DBNavButton, ACaptionIsShownWholeOrShortWithTheWholeAsItsHint) {
  auto drawn = [](QString c) { return c.remove(QLatin1Char('&')); };
  QWidget form;
  form.resize(400, 100);
  form.show();
  for (int width : {20, 34, 40, 60, 100, 240}) {
    for (int t = nbFirst; t <= nbRefresh; ++t) {
      auto* b = new TDBNavButton(&form);
      b->SetNavType(static_cast<TNavigateBtn>(t));
      b->setFixedWidth(width);
      b->show();
      QApplication::processEvents();
      const QString whole = drawn(QString::fromUtf16(TDBNavButton::caption(static_cast<TNavigateBtn>(t))));
      SCOPED_TRACE(whole.toStdString() + " at " + std::to_string(width));
      EXPECT_EQ(b->text(), QString::fromUtf16(TDBNavButton::caption(static_cast<TNavigateBtn>(t))));
      const QString shown = b->ShownCaption();
      // The caption and a few pixels of the button's bevel on each side.
      EXPECT_LE(b->fontMetrics().horizontalAdvance(shown) + 8, b->width()) << "cut";
      if (shown != whole) EXPECT_EQ(b->toolTip(), whole);
      if (width == 240) EXPECT_EQ(shown, whole);
      delete b;
    }
  }
}

TEST(DBValComboBox, ShowsItemsAndStoresValues) {
  MenuDb f;
  db::Table m(f.db, "KMoj");
  m.open();
  TDataSource ds(&m);
  QWidget form;
  auto* combo = new TDBValComboBox(&form);
  combo->SetDataSource(&ds);
  combo->SetDataField("予備3");  // 1, 1, 2
  combo->SetItems({"有り", "無し"});
  combo->SetValues({"1", "2"});
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(combo->currentText(), QStringLiteral(u"有り"));  // field holds "1"
  m.last();
  EXPECT_EQ(combo->currentIndex(), 1);
  m.first();
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);  // the user picks "無し"
  EXPECT_EQ(m.state(), db::TableState::Edit);
  EXPECT_EQ(combo->Value(), "2");
  EXPECT_EQ(m.fieldByName("予備3").asString(), "1");  // not written before the record is
  m.post();
  EXPECT_EQ(f.count("KMoj", "\"献立Link\" = 1 AND \"予備3\" = 2"), 1);

  QTest::keyClick(combo, Qt::Key_Up);
  EXPECT_EQ(combo->currentIndex(), 0);
  QTest::keyClick(combo, Qt::Key_Escape);  // back to the field's value
  EXPECT_EQ(combo->currentIndex(), 1);
  m.cancel();

  // A value that matches no item shows no selection.
  m.edit();
  m.fieldByName("予備3").setAsInteger(7);
  EXPECT_EQ(combo->currentIndex(), -1);
  m.cancel();

  // Without values the shown texts are stored.
  auto* names = new TDBValComboBox(&form);
  names->SetDataSource(&ds);
  names->SetDataField("献立種別");
  names->SetItems({"主食", "汁物", "主菜"});
  names->show();
  EXPECT_EQ(names->currentText(), QStringLiteral(u"主食"));
  names->setFocus();
  QTest::keyClick(names, Qt::Key_Down);
  combo->setFocus();  // leaving writes the field, and posts nothing
  EXPECT_EQ(m.fieldByName("献立種別").asString(), "汁物");
  EXPECT_EQ(m.state(), db::TableState::Edit);
  m.post();
  EXPECT_EQ(f.count("KMoj", "\"献立Link\" = 1 AND \"献立種別\" = '汁物'"), 1);

  // A read-only combo does not move.
  names->SetReadOnly(true);
  names->setFocus();
  QTest::keyClick(names, Qt::Key_Down);
  EXPECT_EQ(names->currentIndex(), 1);
  EXPECT_EQ(m.state(), db::TableState::Browse);
}

namespace {
QStringList warningsSeen;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg) warningsSeen << text;
}
}  // namespace

// "親食種": a name typed into the drop-down that is not in its list is what
// the row stores, and setting the style up warns of nothing.
TEST(DBValComboBox, ADropDownStoresWhatIsTyped) {
  MenuDb f;
  db::Table m(f.db, "KMoj");
  m.open();
  TDataSource ds(&m);
  QWidget form;
  warningsSeen.clear();
  const QtMessageHandler before = qInstallMessageHandler(keepWarning);
  auto* combo = new TDBValComboBox(&form);
  combo->SetStyle(csDropDown);
  combo->SetDataSource(&ds);
  combo->SetDataField("献立種別");
  combo->SetItems({"主食", "汁物"});
  qInstallMessageHandler(before);
  EXPECT_TRUE(warningsSeen.isEmpty()) << warningsSeen.join(u'\n').toStdString();
  auto* other = new QLineEdit(&form);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  combo->setFocus();
  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo->lineEdit(), "ZZ");
  EXPECT_EQ(m.state(), db::TableState::Edit);
  other->setFocus();  // moving on writes the field
  m.post();
  EXPECT_EQ(f.count("KMoj", "\"献立Link\" = 1 AND \"献立種別\" = 'ZZ'"), 1);
  EXPECT_EQ(combo->currentText(), QStringLiteral("ZZ"));
}

TEST(PCodeNew, CodeMemoSplitAndTheValueCombo) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> list;
  };
  const Case cases[] = {
      {{"ｺ-ﾄﾞ,x", "*,食形態", "1,常食,", "2,粥食", "*,主食", "1,米飯"}, {"ｺ-ﾄﾞ", "食形態,1,常食,2,粥食", "主食,1,米飯"}},
      {{"ｺ-ﾄﾞ", " *,A ", "no comma", "1,a,,", "*,B"}, {"ｺ-ﾄﾞ", "A,1,a,", "B"}},
      {{"head", "1,before"}, {"head", ",1,before"}},  // lines before any section
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> list = {"old"};
    CodeMemoSplit(c.lines, list);
    EXPECT_EQ(list, c.list);
  }
  TDBValComboBox combo;
  CodeListToValCombo(&combo, {"穀類", "ｲﾓ類", "砂糖"});
  EXPECT_EQ(combo.Values(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.itemText(1), QStringLiteral(u"ｲﾓ類"));
}

TEST(DBNavButton, APostTheFileRefusesIsToldInTheSystemsWords) {
  MenuDb f;
  db::Table fd(f.db, "Fd");
  fd.open();
  TDataSource ds(&fd);
  QWidget form;
  auto* post = new TDBNavButton(&form);
  post->SetNavType(nbPost);
  post->SetDataSource(&ds);
  Dialogs::clearScript();
  Dialogs::clearHistory();
  fd.edit();
  fd.fieldByName("食品ｺ-ﾄﾞ").setAsString("17012");  // the code of another food
  post->click();
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, "このデ－タは既に登録済みです。");
  EXPECT_EQ(fd.state(), db::TableState::Edit);  // nothing typed is lost
  fd.cancel();
  EXPECT_EQ(f.count("Fd", "\"食品ｺ-ﾄﾞ\" = '17012'"), 1);
}
