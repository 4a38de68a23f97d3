// The dish-class picker's marks, the food search's name tree and text
// matching, and the photo browser's listing, history and picking.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QPainter>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "common/TestTools.h"
#include "core/records/KMBKon.h"
#include "core/data/DataFolders.h"
#include "core/data/SysPara.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/grid/SGrid.h"
#include "planning/pickers/IMGsel.h"
#include "planning/pickers/ImgOne.h"
#include "planning/pickers/ImgSelOne.h"
#include "planning/pickers/ZmImage.h"
#include "core/seams/Events.h"
#include "planning/Wiring.h"
#include "planning/pickers/kBunrui.h"
#include "planning/pickers/kSeShoKu.h"
#include "platform/Cp932.h"
#include "foundation/text/QtSjis.h"
#include "platform/SysPath.h"

namespace {

QString sj_q(const char* s) { return sj::toQ(s); }

// ---------------------------------------------------------------- dish classes

struct MarkCase {
  const char* text;
  const char* marked;  // BunruiMarkText after BunruiTextMark
};
constexpr MarkCase kMarks[] = {
    {"肉,主菜", "肉,主菜,"},
    {"肉，主菜", "肉,主菜,"},            // the full-width comma of "肉，野菜" separates too
    {"サラダ，肉", "サラダ,肉,"},        // kana stay full-width, so "サラダ" is found
    {"肉,ﾊﾝﾊﾞｰｸﾞ,主菜", "肉,主菜,"},   // a name of no node marks nothing
    {"揚げ物,肉,主菜,大皿,", "揚げ物,肉,主菜,大皿,"},
    {"", ""},
    {",,", ""},
};

TEST(DishClassPicker, MarksFromTextAndBack) {
  TkBunruiF f;
  for (const MarkCase& c : kMarks) {
    BunruiTextMark(f.Tv, c.text);
    EXPECT_EQ(BunruiMarkText(f.Tv), c.marked) << c.text;
  }
}

QTreeWidgetItem* leafNamed(QTreeWidget* tv, const char* name) {
  const auto found = tv->findItems(sj_q(name), Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

TEST(DishClassPicker, TicksGiveTheNamesInTreeOrder) {
  TkBunruiF f;
  f.Edit1->setText(QString::fromStdString(cp932::toUtf8("主菜,揚げ物,肉")));
  BunruiTextMark(f.Tv, "主菜,揚げ物,肉");
  f.Tv->setCurrentItem(leafNamed(f.Tv, "大皿"));
  f.TvDblClick();
  EXPECT_EQ(cp932::fromUtf8(f.Edit1->text().toStdString()), "揚げ物,肉,主菜,大皿,");
  // A tick on a ticked leaf takes it off; a group takes none.
  f.TvDblClick();
  EXPECT_EQ(cp932::fromUtf8(f.Edit1->text().toStdString()), "揚げ物,肉,主菜,");
  f.Tv->setCurrentItem(f.Tv->topLevelItem(0));
  f.TvDblClick();
  EXPECT_EQ(cp932::fromUtf8(f.Edit1->text().toStdString()), "揚げ物,肉,主菜,");
  // Marked leaves show the tick and open their group.
  QTreeWidgetItem* meat = leafNamed(f.Tv, "肉");
  ASSERT_NE(meat, nullptr);
  EXPECT_FALSE(meat->icon(0).isNull());
  EXPECT_TRUE(meat->parent()->isExpanded());
  EXPECT_TRUE(leafNamed(f.Tv, "魚")->icon(0).isNull());
}

// Clicks as the user gives them: a single click on a leaf only selects it;
// a double click on its name ticks it and a second one takes the tick off;
// a double click on the empty part of its row, right of the name, ticks
// nothing.
TEST(DishClassPicker, ADoubleClickOnALeafsNameTicksItAndASingleClickOnlySelects) {
  TkBunruiF f;
  f.show();
  f.Edit1->setText(sj_q("肉"));
  BunruiTextMark(f.Tv, "肉");
  QTreeWidgetItem* plate = leafNamed(f.Tv, "大皿");
  ASSERT_NE(plate, nullptr);
  auto text = [&] { return cp932::fromUtf8(f.Edit1->text().toStdString()); };
  struct Step {
    const char* what;
    bool onName, dbl;
    const char* text;
  };
  const Step steps[] = {
      {"a single click on the name", true, false, "肉"},
      {"a double click beside the name", false, true, "肉"},
      {"a double click on the name", true, true, "肉,大皿,"},
      {"another on the name", true, true, "肉,"},
  };
  for (const Step& s : steps) {
    // The leaf where it stands now (the marks open and close groups).
    f.Tv->scrollToItem(plate);
    QApplication::processEvents();
    const QRect row = f.Tv->visualItemRect(plate);
    const int textWidth = f.Tv->fontMetrics().horizontalAdvance(plate->text(0));
    ASSERT_GT(f.Tv->viewport()->width() - 4, row.left() + textWidth + 40);
    const QPoint at = s.onName ? QPoint(row.left() + textWidth / 2 + 2, row.center().y())
                               : QPoint(f.Tv->viewport()->width() - 4, row.center().y());
    if (s.dbl) QTest::mouseDClick(f.Tv->viewport(), Qt::LeftButton, {}, at);
    else QTest::mouseClick(f.Tv->viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    EXPECT_EQ(text(), s.text) << s.what;
  }
  EXPECT_EQ(f.Tv->currentItem(), plate);
}

TEST(DishClassPicker, CancelGivesBackTheTextGiven) {
  WiringInstall();
  TkBunruiF f;
  QTimer::singleShot(0, &f, [&] {
    f.Tv->setCurrentItem(leafNamed(f.Tv, "大皿"));
    f.TvDblClick();
    f.RetAboutBtn->click();
  });
  EXPECT_EQ(ShowBunruiEdit("魚,主菜"), "魚,主菜");
  QTimer::singleShot(0, &f, [&] {
    f.Tv->setCurrentItem(leafNamed(f.Tv, "大皿"));
    f.TvDblClick();
    f.RetOkBtn->click();
  });
  EXPECT_EQ(ShowBunruiEdit("魚,主菜"), "魚,主菜,大皿,");
  // Without the form the text stays.
  Dialogs::setNextAnswer(Dialogs::Cancel);
  EXPECT_EQ(ShowBunruiEdit("肉"), "肉");
}

// The push of the basic information with its dish classes and class tree.
void pushClasses(const std::vector<std::string>& classes, const std::vector<std::string>& tree) {
  TBasicInfoPush push;
  push.DishClasses = classes;
  push.ClassTree = tree;
  emit coreEvents().basicInfoPushed(push);
}

TEST(DishClassPicker, TheBasicInformationGivesItsOwnTree) {
  WiringInstall();
  TkBunruiF f;
  pushClasses({"肉,主菜"}, {"*調理法", "揚げ物", "", "＊主菜，副菜", "主菜", "副菜"});
  ASSERT_EQ(f.Tv->topLevelItemCount(), 2);
  EXPECT_EQ(f.Tv->topLevelItem(1)->text(0), sj_q("主菜，副菜"));
  EXPECT_EQ(f.Tv->topLevelItem(1)->childCount(), 2);
  EXPECT_EQ(f.KonCmpbox->count(), 1);
  BunruiTextMark(f.Tv, "副菜，揚げ物");
  EXPECT_EQ(BunruiMarkText(f.Tv), "揚げ物,副菜,");
  // Empty memos leave the tree as it is.
  pushClasses({}, {});
  EXPECT_EQ(f.Tv->topLevelItemCount(), 2);
  // A long class list is marked whole, past the 501 nodes of old.
  std::vector<std::string> lines{"*多数"};
  for (int i = 0; i < 600; ++i) lines.push_back("分類" + std::to_string(i));
  pushClasses({}, lines);
  BunruiTextMark(f.Tv, "分類599,分類0");
  EXPECT_EQ(BunruiMarkText(f.Tv), "分類0,分類599,");
}

// ---------------------------------------------------------------- the name tree

std::string shape(const std::vector<TNameTreeNode>& nodes) {
  std::string out;
  for (const TNameTreeNode& n : nodes) {
    if (!out.empty()) out += " ";
    out += n.Caption;
    if (n.Position >= 0) out += "#" + std::to_string(n.Position);
    if (!n.Children.empty()) out += "(" + shape(n.Children) + ")";
  }
  return out;
}

struct TreeCase {
  std::vector<const char*> names;
  const char* shape;
};
const TreeCase kTrees[] = {
    // The run begun at the first name covers the positions before first + c.
    {{"A・B・C", "A・B・D", "A・E"}, "A(B(C#0 D#1)) A・E#2"},
    {{"こめ"}, "こめ#0"},
    {{"A・B・C・D", "A・B・C・E"}, "A(B・C・(D#0 E#1))"},
    {{"A・B", "A･C", "A・D"}, "A(B#0 C#1 D#2)"},
    // Blanks of the newer tables separate too; blanks at the ends do not count.
    {{"あわ 精白粒", "あわ あわもち", " ひえ 精白粒 "}, "あわ(精白粒#0 あわもち#1) ひえ 精白粒#2"},
    {{"アマランサス 玄穀", "あわ  精白粒", "あわ　あわもち"}, "アマランサス 玄穀#0 あわ(精白粒#1 あわもち#2)"},
    // A first part is compared whole: "しまあじ" does not go under "あじ".
    {{"あじ・生", "しまあじ・生"}, "あじ・生#0 しまあじ・生#1"},
    {{}, ""},
};

TEST(FoodSearchNameTree, Table) {
  for (const TreeCase& c : kTrees) {
    std::vector<std::string> names(c.names.begin(), c.names.end());
    EXPECT_EQ(shape(NameTreeBuild(names)), c.shape) << (names.empty() ? "" : names.front());
  }
  EXPECT_EQ(NameTreeParts(" あわ  精白粒 ").size(), 2u);
}

// ---------------------------------------------------------------- text matching

struct MatchCase {
  const char* s;
  const char* sub;
  bool found;
};
constexpr MatchCase kMatches[] = {
    {"ポークカレー", "ｶﾚｰ", true},  // the half-width long vowel mark against "ー"
    {"ﾎﾟｰｸｶﾚｰ", "カレー", true},
    {"ﾎﾟｰｸｶﾚｰ", "ｶﾚｰ", true},
    {"ポークカレー", "ｶﾚ", true},
    {"ポークカレー", "ｼﾁｭｰ", false},
    {"こめ", "こめ", true},
    {"こめ", "", false},
    {"ABC", "ｂ", false},
};

TEST(FoodSearchMatch, AnyWidth) {
  for (const MatchCase& c : kMatches) EXPECT_EQ(FoodTextMatch(c.s, c.sub), c.found) << c.s << " / " << c.sub;
}

// ---------------------------------------------------------------- photos

// A folder with four pictures and a memo (names CP932, files UTF-8).
struct PhotoFolder {
  testtools::TempHome home;
  std::string dir;  // CP932, with "/"
  PhotoFolder() {
    WiringInstall();
    dir = cp932::fromUtf8(home.path()) + "/photos/";
    QDir().mkpath(syspath::toQ(dir));
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::darkYellow);
    for (const char* n : {"ｶﾚｰ.bmp", "ﾕﾌﾞ.bmp"}) img.save(syspath::toQ(dir + n), "BMP");
    for (const char* n : {"ｺﾛｯｹ.JPG", "ﾗｰﾒﾝ.jpg"}) img.save(syspath::toQ(dir + n), "JPG");
    QFile memo(syspath::toQ(dir + "memo.txt"));
    memo.open(QIODevice::WriteOnly);
    memo.write("memo");
  }
};

std::string names(const std::vector<std::string>& paths) {
  std::string out;
  for (const std::string& p : paths) out += (out.empty() ? "" : " ") + syspath::bareName(p);
  return out;
}

struct ListCase {
  const char* tab;
  const char* filter;
  std::set<int> masks;
  const char* listed;
};
const ListCase kListings[] = {
    {"全", "", {imBmp, imJpeg}, "ｶﾚｰ.bmp ｺﾛｯｹ.JPG ﾕﾌﾞ.bmp ﾗｰﾒﾝ.jpg"},
    {"ｶ", "", {imBmp, imJpeg}, "ｶﾚｰ.bmp ｺﾛｯｹ.JPG"},
    {"ﾔ", "", {imBmp, imJpeg}, "ﾕﾌﾞ.bmp"},
    {"ﾗ", "", {imBmp, imJpeg}, "ﾗｰﾒﾝ.jpg"},
    {"全", "", {imBmp}, "ｶﾚｰ.bmp ﾕﾌﾞ.bmp"},
    {"全", "", {imJpeg}, "ｺﾛｯｹ.JPG ﾗｰﾒﾝ.jpg"},  // masks ignore case
    {"全", "", {imIcon}, ""},
    {"全", "ｶ*", {imBmp, imJpeg}, "ｶﾚｰ.bmp"},    // "*" is a wildcard
    {"全", "*.jpg", {imBmp, imJpeg}, "ｺﾛｯｹ.JPG ﾗｰﾒﾝ.jpg"},
    {"全", "ｰ", {imBmp, imJpeg}, "ｶﾚｰ.bmp ﾗｰﾒﾝ.jpg"},
    {"ｶ", "ﾛ", {imBmp, imJpeg}, "ｺﾛｯｹ.JPG"},
};

TEST(PhotoBrowser, ListingTable) {
  PhotoFolder f;
  for (const ListCase& c : kListings)
    EXPECT_EQ(names(ImgOneListing(f.dir, c.masks, c.filter, c.tab)), c.listed) << c.tab << " " << c.filter;
  // ".jpeg" counts as JPEG.
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::red);
  img.save(syspath::toQ(f.dir + "ｱｼﾞ.jpeg"), "JPG");
  EXPECT_EQ(names(ImgOneListing(f.dir, {imJpeg}, "", "ｱ")), "ｱｼﾞ.jpeg");
}

// The searched name matches in either width, kana and letters alike.
TEST(PhotoBrowser, TheNameMatchesInEitherWidth) {
  PhotoFolder f;
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::red);
  for (const char* n : {"ABC定食.jpg", "ＸＹ丼.jpg"}) img.save(syspath::toQ(f.dir + n), "JPG");
  struct Case {
    const char* typed;
    const char* listed;
  };
  const Case cases[] = {
      {"カレー", "ｶﾚｰ.bmp"},      {"ｶﾚｰ", "ｶﾚｰ.bmp"},          {"ＡＢＣ", "ABC定食.jpg"}, {"ABC", "ABC定食.jpg"},
      {"XY", "ＸＹ丼.jpg"},       {"ラーメン", "ﾗｰﾒﾝ.jpg"},     {"シチュー", ""},          {"ｺﾛ*", "ｺﾛｯｹ.JPG"},
      {"コロ*", "ｺﾛｯｹ.JPG"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(names(ImgOneListing(f.dir, {imBmp, imJpeg}, c.typed, "全")), c.listed) << c.typed;
}

TEST(PhotoBrowser, FrameListsAndChoosesTheNamedCell) {
  PhotoFolder f;
  TImgOneFm b;
  b.FmInit(f.dir, "ﾕﾌﾞ.bmp", {imBmp, imJpeg}, 0, 1, 0);
  EXPECT_EQ(b.Folder(), f.dir);
  EXPECT_EQ(names(b.Listed()), "ｶﾚｰ.bmp ｺﾛｯｹ.JPG ﾕﾌﾞ.bmp ﾗｰﾒﾝ.jpg");
  EXPECT_EQ(b.CurrentPath(), f.dir + "ﾕﾌﾞ.bmp");
  // A name without "*" does not filter; the tabs and the search name do.
  b.ChooseTab("ｶ");
  EXPECT_EQ(names(b.Listed()), "ｶﾚｰ.bmp ｺﾛｯｹ.JPG");
  EXPECT_EQ(b.CurrentPath(), f.dir + "ｶﾚｰ.bmp");
  b.ChooseTab("全");
  b.SeNameCBx->setEditText(sj_q("ﾒﾝ"));
  b.SeNameEnter();
  EXPECT_EQ(names(b.Listed()), "ﾗｰﾒﾝ.jpg");
  ASSERT_EQ(b.History().size(), 1u);
  EXPECT_EQ(b.History().front(), "ﾒﾝ");
  // More than six rows of pictures give the grid (count div 6) + 1 rows.
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::blue);
  for (int i = 0; i < 40; ++i) img.save(syspath::toQ(f.dir + "ｻ" + std::to_string(i) + ".bmp"), "BMP");
  b.SeNameCBx->setEditText(QString());
  b.FindRead_Call();
  EXPECT_EQ(b.Listed().size(), 44u);
  EXPECT_EQ(b.SG->RowCount(), 44 / 6 + 1);
}

// The dark pixels of a rectangle of a picture, as their bounding box.
QRect inkBox(const QImage& img, const QRect& r) {
  QRect box;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (QColor(img.pixel(x, y)).lightness() < 140) box |= QRect(x, y, 1, 1);
  return box;
}

// The selection frame lists PNG photos too (the program stores its photos
// so); a name under its thumbnail is written whole, as high as the font
// draws it, a long one ends inside its cell; the folder tree stands on the
// folder and the places combo names the folder.
TEST(PhotoBrowser, PngPhotosAreListedAndNamesAreWholeUnderTheirThumbnails) {
  PhotoFolder f;
  QImage white(40, 30, QImage::Format_RGB32);
  white.fill(Qt::white);
  const std::string shortName = "ｱｼﾞgj.png", longName = "ﾊﾝﾊﾞｰｸﾞｽﾃｰｷﾃﾞﾐｸﾞﾗｽｿｰｽ定食.png";
  for (const std::string& n : {shortName, longName}) ASSERT_TRUE(white.save(syspath::toQ(f.dir + n), "PNG"));
  TImgSelOneF form;
  TImgSelFm& sel = *form.TImgSelFm1;
  sel.FmInit(f.dir, "ｶﾚｰ.bmp", 1, 1, 0);
  form.show();
  QApplication::processEvents();
  TImgOneFm& b = *sel.TImgOneFm1;
  EXPECT_EQ(names(b.Listed()), "ｱｼﾞgj.png ｶﾚｰ.bmp ｺﾛｯｹ.JPG ﾊﾝﾊﾞｰｸﾞｽﾃｰｷﾃﾞﾐｸﾞﾗｽｿｰｽ定食.png ﾕﾌﾞ.bmp ﾗｰﾒﾝ.jpg");
  // The reference: the short name drawn unclipped in the grid's name font.
  QFont font = b.SG->font();
  font.setPointSize(8);
  QImage ref(400, 60, QImage::Format_RGB32);
  ref.fill(Qt::white);
  {
    QPainter p(&ref);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPoint(10, 40), sj_q(shortName.c_str()));
  }
  const QRect whole = inkBox(ref, ref.rect());
  ASSERT_TRUE(whole.isValid());
  // Cell 0 is current (red frame); cell 3 holds the long name.
  b.SG->FocusCell(1, 0);
  QApplication::processEvents();
  const QImage grab = b.SG->grab().toImage();
  grab.save(QString::fromStdString(testtools::galleryDir()) + QStringLiteral("/Planning_TImgOneFm_names.png"));
  // The name band: the lower part of a cell, under the picture and away
  // from the zoom box of its top corner.
  auto band = [](const QRect& cell) { return QRect(cell.left() + 3, cell.bottom() - 28, cell.width() - 6, 29); };
  const QRect shortInk = inkBox(grab, band(b.SG->CellRect(0, 0)));
  ASSERT_TRUE(shortInk.isValid());
  EXPECT_EQ(shortInk.height(), whole.height()) << "the short name's ink is cut";
  const QRect cell3 = b.SG->CellRect(3, 0);
  const QRect longInk = inkBox(grab, band(cell3));
  ASSERT_TRUE(longInk.isValid());
  EXPECT_LT(longInk.right(), cell3.right() - 4) << "the long name runs to the cell's edge";
  // The folder tree shows the folder, the places combo its place.
  QApplication::processEvents();
  QTest::qWait(300);
  const QModelIndex current = b.DirectoryListBox1->currentIndex();
  ASSERT_TRUE(current.isValid());
  EXPECT_EQ(syspath::fromQ(current.data(QFileSystemModel::FilePathRole).toString()) + "/", f.dir);
  EXPECT_TRUE(b.DirectoryListBox1->viewport()->rect().intersects(b.DirectoryListBox1->visualRect(current)));
  EXPECT_EQ(syspath::fromQ(b.DriveCombo->currentText()) + "/", f.dir);
  form.hide();
}

TEST(PhotoBrowser, HistoryKeepsTwentyNewestFirstInCp932) {
  testtools::TempHome home;
  std::vector<std::string> h;
  for (int i = 0; i < 25; ++i) ImgHistoryPush(h, "ｶﾚｰ" + std::to_string(i));
  ImgHistoryPush(h, "ｶﾚｰ10");  // an old name moves to the top
  ASSERT_EQ(h.size(), 20u);
  EXPECT_EQ(h[0], "ｶﾚｰ10");
  EXPECT_EQ(h[1], "ｶﾚｰ24");
  ASSERT_TRUE(PhotoHistoryWrite(h));
  EXPECT_EQ(PhotoHistoryRead(), h);
  QFile file(QString::fromStdString(home.file("PhotoSe.Txt")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith(QByteArray("ｶﾚｰ10\r\n")));  // CP932 bytes, newest first
  h.push_back("extra");
  ASSERT_TRUE(PhotoHistoryWrite(h));
  EXPECT_EQ(PhotoHistoryRead().size(), 20u);
}

TEST(PhotoBrowser, CellsCopyAsksBeforeOverwriting) {
  PhotoFolder f;
  TImgSelFm s;
  s.FmInit(f.dir, "ｶﾚｰ.bmp", 0, 0, 1);
  s.CellsCopy();
  EXPECT_EQ(s.SG2->Cells(0, 0), f.dir + "ｶﾚｰ.bmp");
  EXPECT_EQ(s.SG2->Col(), 1);
  s.SG2->FocusCell(0, 0);
  Dialogs::setNextAnswer(Dialogs::No);
  s.TImgOneFm1->FmInit(f.dir, "ﾕﾌﾞ.bmp", {imBmp, imJpeg}, 0, 0, 1);
  s.CellsCopy();
  EXPECT_EQ(s.SG2->Cells(0, 0), f.dir + "ｶﾚｰ.bmp");
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().back().text, "上書きしますか？");
}

TEST(PhotoBrowser, EnterInTheSearchNameSearchesAndClearsNothing) {
  PhotoFolder f;
  TImgSelOneF d;
  EXPECT_EQ(d.windowTitle(), QStringLiteral(u"写真の選択"));  // a title a user reads
  d.TImgSelFm1->FmInit(f.dir, "ｶﾚｰ.bmp", 0, 0, 1);
  d.show();
  QApplication::setActiveWindow(&d);
  QLineEdit* edit = d.TImgSelFm1->TImgOneFm1->SeNameCBx->lineEdit();
  edit->setFocus();
  QInputMethodEvent typed;  // typed through the input method, as Japanese is
  typed.setCommitString(QStringLiteral(u"ﾒﾝ"));
  QApplication::sendEvent(edit, &typed);
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(d.TImgSelFm1->TImgOneFm1->SeNameCBx->currentText(), QStringLiteral(u"ﾒﾝ"));
  EXPECT_TRUE(d.isVisible());
  d.hide();
}

TEST(PhotoZoom, CropRectangles) {
  struct Case {
    QSize control, picture;
    QRect drag, source;
  };
  const Case cases[] = {
      {{100, 50}, {200, 100}, QRect(QPoint(10, 10), QPoint(59, 29)), QRect(20, 20, 100, 40)},
      {{100, 50}, {200, 100}, QRect(QPoint(59, 29), QPoint(10, 10)), QRect(20, 20, 100, 40)},  // up and left
      {{100, 50}, {200, 100}, QRect(QPoint(10, 10), QPoint(11, 40)), QRect()},                 // too narrow
      {{100, 50}, {200, 100}, QRect(QPoint(10, 10), QPoint(10, 10)), QRect()},                 // a click
      {{100, 50}, {200, 100}, QRect(QPoint(90, 40), QPoint(140, 90)), QRect(180, 80, 20, 20)}, // clipped
  };
  for (const Case& c : cases) EXPECT_EQ(ZmCropRect(c.control, c.picture, c.drag), c.source) << c.drag.x();
  PhotoFolder f;
  TZmImageFm z;
  z.ZmImageFmInit(0, 0, f.dir + "ｶﾚｰ.bmp", "[0 / 0]", 218, 311);
  ASSERT_FALSE(z.Shown().isNull());
  const QSize whole = z.Shown().size();
  z.CropBy({5, 5}, {6, 6});  // a click crops nothing
  EXPECT_EQ(z.Shown().size(), whole);
  EXPECT_FALSE(z.ZmImageReLoadBtn->isEnabled());
  z.CropBy({0, 0}, {z.ZmFood_img->width() / 2, z.ZmFood_img->height() / 2});
  EXPECT_LT(z.Shown().width(), whole.width());
  EXPECT_TRUE(z.ZmImageReLoadBtn->isEnabled());
  EXPECT_GT(z.ScaleX(), 0);
  z.ZmImageReLoadBtnClick();
  EXPECT_EQ(z.Shown().size(), whole);
}

TEST(PhotoPicking, StartsInTheLastFolderPickedFrom) {
  PhotoFolder f;
  const std::string other = f.dir + "other/";
  QDir().mkpath(syspath::toQ(other));
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::green);
  img.save(syspath::toQ(other + "ﾀﾏｺﾞ.bmp"), "BMP");
  TImgSelOneF form;
  std::string seen;
  QTimer::singleShot(0, &form, [&] { form.TImgSelFm1->RetBtn->click(); });
  std::string path;
  ASSERT_TRUE(PhotoPick(other, "ﾀﾏｺﾞ.bmp", 0, path));
  EXPECT_EQ(path, other + "ﾀﾏｺﾞ.bmp");
  QTimer::singleShot(0, &form, [&] {
    seen = form.TImgSelFm1->TImgOneFm1->Folder();
    form.TImgSelFm1->AbortBtn->click();
  });
  EXPECT_FALSE(PhotoPick(f.dir, "", 0, path));
  EXPECT_EQ(seen, other);
  EXPECT_EQ(path, "");
}

TEST(PhotoPicking, StoreCopiesAModulePhotoIntoTheImageFolder) {
  PhotoFolder f;
  dataFolder().DataParentDir = cp932::fromUtf8(f.home.path()) + "/data";
  const std::string modules = ImageFolderOfKind(0);
  TImgSelOneF form;
  TcKon menu;
  menu.Kind = 0;
  menu.KonName = "カレー";
  QTimer::singleShot(0, &form, [&] { form.TImgSelFm1->RetBtn->click(); });
  std::string name;
  ASSERT_TRUE(PhotoPickStore(f.dir, "ｶﾚｰ.bmp", menu, name));
  EXPECT_EQ(name, "ｶﾚｰ.bmp");
  EXPECT_TRUE(QFile::exists(syspath::toQ(syspath::join(modules, name))));
  // Cancelled: the current name stays.
  QTimer::singleShot(0, &form, [&] { form.TImgSelFm1->AbortBtn->click(); });
  EXPECT_FALSE(PhotoPickStore(f.dir, "old.bmp", menu, name));
  EXPECT_EQ(name, "old.bmp");
}

}  // namespace
