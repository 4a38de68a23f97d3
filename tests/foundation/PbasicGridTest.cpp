// The grid helpers on real grids: numbering, the Enter-key walk, clearing,
// cell boxes, colour picking, grid text files, blank rows, picture cells and
// row drops.
#include "foundation/grid/PSGsub.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/text/QtSjis.h"
#include "platform/FileIo.h"
#include "common/TestTools.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Drives the grid helpers on real widgets and compares cell texts, attached objects, the focused
// cell and written files with worked values. Most tests build a Small, take its TStringGrid and
// call the free functions on it; Obj puts a number into an object slot and idOf reads it back.
// Dialog answers are queued in Dialogs before the call that opens the dialog, and one answer
// serves one dialog, so a call with nothing queued acts as cancelled. That queue and the picture
// read counter outlive a single test, so tests clear them or measure from a starting value. Tests
// that write files do so in a TempHome.
struct Obj : TGridObject {
  int id;
  explicit Obj(int i) : id(i) {}
};
// The cast gives null for an empty slot as well as for an object of another type, so both come
// back as -1. Ids used in the tests must therefore not be -1.
int idOf(TStringGrid& g, int c, int r) {
  auto* o = dynamic_cast<Obj*>(g.Objects(c, r));
  return o ? o->id : -1;
}

// The window owns the grid as its parent, so the grid is freed with it and must not be deleted
// separately. Row 0 and column 0 are the fixed title cells, which leaves 1..3 by 1..3 in the
// default size.
struct Small {
  QWidget window;
  TStringGrid* g;
  explicit Small(int cols = 4, int rows = 4) {
    g = new TStringGrid(&window);
    g->SetColCount(cols);
    g->SetRowCount(rows);
    g->setGeometry(0, 0, 400, 300);
    window.resize(420, 320);
    window.show();
  }
};

TEST(GridNumbering, RowsRunsAndFills) {
  Small t(4, 5);
  TStringGrid& g = *t.g;
  GridNumberRows(&g);
  EXPECT_EQ(g.Cols(0), (std::vector<std::string>{"", "  1", "  2", "  3", "  4"}));
  // Arguments are first, last, line, direction and start number. Direction 0 runs along the row:
  // columns 1..3 of row 0 get 10, 11, 12, padded to three places.
  GridNumberRun(&g, 1, 3, 0, 0, 10);
  EXPECT_EQ(g.Rows(0), (std::vector<std::string>{"", " 10", " 11", " 12"}));
  // Direction 1 runs down instead: rows 2..3 of column 3, counting from 1.
  GridNumberRun(&g, 2, 3, 3, 1, 1);
  EXPECT_EQ(g.Cells(3, 2), "  1");
  EXPECT_EQ(g.Cells(3, 3), "  2");
  // The direction flag works the other way round from GridNumberRun: here 0 runs down a column and
  // 1 runs along a row.
  GridFillRun(&g, 1, 2, 1, 0, "x");  // rows 1..2 of column 1
  EXPECT_EQ(g.Cells(1, 1), "x");
  EXPECT_EQ(g.Cells(1, 2), "x");
  GridFillRun(&g, 1, 2, 4, 1, "y");  // columns 1..2 of row 4
  EXPECT_EQ(g.Cells(1, 4), "y");
  EXPECT_EQ(g.Cells(2, 4), "y");
  // Filling starts at cell 0,0 and takes in the title cells. Five rows use up "a" to "e" in column
  // 0, so "f" opens column 1.
  GridFillFromList(&g, 1, {"a", "b", "c", "d", "e", "f"});  // column by column
  EXPECT_EQ(g.Cells(0, 4), "e");
  EXPECT_EQ(g.Cells(1, 0), "f");
  // Left, top, right, bottom, with both ends included and the title row and column left out.
  EXPECT_EQ(GridNonFixedRect(&g), (TGridRect{1, 1, 3, 4}));
  // The index counts the fixed cells too: 11 = 2 * 4 + 3, which is column 3 of row 2.
  GridSelectIndex(&g, 0, 11);
  EXPECT_EQ(g.Col(), 3);
  EXPECT_EQ(g.Row(), 2);
}

// The search has a side effect: the cells it passes on the way up are trimmed and written back, so
// asking for the last row changes the grid. The answer 0 means that no row below the title holds a
// value.
TEST(GridNumbering, LastFilledRowTrimsFromTheBottom) {
  Small t(3, 6);
  TStringGrid& g = *t.g;
  g.SetCells(1, 2, " x ");
  g.SetCells(1, 4, "   ");
  g.SetCells(1, 5, "");
  // Row 5 is empty and row 4 turns empty once trimmed, so the search ends at row 2, whose " x "
  // becomes "x".
  EXPECT_EQ(GridLastFilledRow(&g, 1), 2);
  EXPECT_EQ(g.Cells(1, 4), "");
  EXPECT_EQ(g.Cells(1, 2), "x");
  EXPECT_EQ(GridLastFilledRow(&g, 2), 0);
  g.SetCells(1, 0, "title");  // the title row does not count
  EXPECT_EQ(GridLastFilledRow(&g, 1), 2);
}

TEST(GridWalk, EnterKeyAndAdvanceWrapAndStop) {
  Small t;
  TStringGrid& g = *t.g;
  struct Case {
    int dir, wrap, col, row, toCol, toRow;
    bool result;
  };
  // Direction 0 walks to the right and then to the next row, direction 1 walks down and then to
  // the next column. The result does not tell whether the focus moved: it is true just for the
  // last cell with wrap on. With wrap off the third case also lands on 1,1 but returns false.
  const Case cases[] = {
    {0, 1, 3, 3, 1, 1, true}, {1, 1, 3, 3, 1, 1, true}, {0, 0, 3, 3, 1, 1, false}, {0, 1, 3, 1, 1, 2, false},
    {1, 1, 1, 3, 2, 1, false}, {0, 1, 1, 1, 2, 1, false}, {1, 0, 2, 2, 2, 3, false},
  };
  for (const auto& c : cases) {
    g.FocusCell(c.col, c.row);
    int key = Qt::Key_Return;
    EXPECT_EQ(GridEnterKey(&g, key, c.dir, c.wrap), c.result) << c.col << "," << c.row;
    // The key is passed by reference and set to 0 once used, so the caller can see that nothing is
    // left to handle.
    EXPECT_EQ(key, 0);
    EXPECT_EQ(g.Col(), c.toCol) << c.col << "," << c.row << " dir " << c.dir;
    EXPECT_EQ(g.Row(), c.toRow) << c.col << "," << c.row << " dir " << c.dir;
  }
  g.FocusCell(2, 2);
  // A key other than Return passes through: it keeps its value and the focus stays in place.
  int key = Qt::Key_Tab;
  EXPECT_FALSE(GridEnterKey(&g, key, 0, 1));
  EXPECT_EQ(key, Qt::Key_Tab);
  EXPECT_EQ(g.Col(), 2);

  struct Adv {
    int byColumns, dir, col, row, steps, toCol, toRow;
  };
  // Unlike the Enter walk, this one stops at the last cell. At the end of a row it still goes on
  // to the next, as from 3,1 to 1,2, and the last case takes two steps in one call, from 1,1 to
  // 3,1.
  const Adv adv[] = {
    {0, 0, 3, 3, 1, 3, 3},  // from the last cell nothing moves
    {0, 0, 2, 1, 1, 3, 1}, {0, 0, 3, 1, 1, 1, 2}, {1, 1, 1, 3, 1, 2, 1}, {1, 1, 3, 3, 1, 3, 3}, {0, 0, 1, 1, 2, 3, 1},
  };
  for (const auto& a : adv) {
    g.FocusCell(a.col, a.row);
    GridAdvance(a.byColumns, a.dir, &g, a.steps);
    EXPECT_EQ(g.Col(), a.toCol) << a.col << "," << a.row;
    EXPECT_EQ(g.Row(), a.toRow) << a.col << "," << a.row;
  }
}

TEST(GridClearing, RowsRectsAndObjects) {
  Small t;
  TStringGrid& g = *t.g;
  // Gives every cell a text and an id of column * 10 + row, so an id names its cell: 12 is column
  // 1, row 2. It is run again before a check that needs cells cleared earlier.
  auto fill = [&] {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        g.SetCells(c, r, "v");
        g.SetObjects(c, r, std::make_shared<Obj>(c * 10 + r));
      }
  };
  fill();
  // Empties the texts of the whole row, title cell included, and returns true. Row 4 does not
  // exist in a grid of four rows, so that call returns false.
  EXPECT_TRUE(GridClearRow(&g, 2));
  EXPECT_EQ(g.Rows(2), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(idOf(g, 1, 2), 12);  // texts only
  EXPECT_FALSE(GridClearRow(&g, 4));
  // Takes the texts of the non-fixed cells and leaves the objects; GridClearAll below takes the
  // objects of those cells as well.
  GridClearCells(&g);
  EXPECT_EQ(g.Cells(1, 1), "");
  EXPECT_EQ(g.Cells(0, 1), "v");
  EXPECT_EQ(idOf(g, 1, 1), 11);
  GridClearAll(&g);
  EXPECT_EQ(idOf(g, 1, 1), -1);
  EXPECT_EQ(idOf(g, 0, 1), 1);  // title column kept
  fill();
  // Clears from the given cell towards the bottom right. Column 1 of the same row lies to the left
  // of the start and keeps its text.
  GridClearFrom(&g, 2, 2);
  EXPECT_EQ(g.Cells(2, 2), "");
  EXPECT_EQ(g.Cells(3, 3), "");
  EXPECT_EQ(g.Cells(1, 2), "v");
  fill();
  // Drops the objects in the rectangle and leaves the texts, the reverse of GridClearCells.
  GridClearRectObjects(&g, {1, 1, 2, 2});
  EXPECT_EQ(idOf(g, 2, 2), -1);
  EXPECT_EQ(g.Cells(2, 2), "v");
  // Drops both texts and objects, and reaches into the title row when the rectangle starts there.
  // Cell 3,2 lies just below the rectangle and keeps its id.
  GridRectClear(&g, {3, 0, 3, 1});
  EXPECT_EQ(g.Cells(3, 0), "");
  EXPECT_EQ(idOf(g, 3, 1), -1);
  EXPECT_EQ(idOf(g, 3, 2), 32);
}

TEST(GridCells, CornerAndButtonBoxes) {
  Small t;
  TStringGrid& g = *t.g;
  const QRect cell = g.CellRect(2, 1);  // 64 x 24
  // The edge is x + width, one more than QRect::right() gives. The boxes are measured back from
  // this value.
  const int right = cell.x() + cell.width();
  // The box is 10 wide and starts 14 before the right edge, which leaves a gap of 4 there and 4 at
  // the top.
  EXPECT_EQ(CellCornerBox(&g, 2, 1, 0), QRect(right - 14, cell.y() + 4, 10, 10));
  EXPECT_EQ(CellButtonBox(&g, 2, 1), QRect(right - 40, cell.y() + 2, 22, 14));
  // The far corner is at right - 14 + 10 = right - 4 and y + 4 + 10 = y + 14. It still counts as a
  // hit, which QRect::contains would refuse.
  EXPECT_TRUE(CellCornerBoxHit(&g, 2, 1, QPoint(right - 4, cell.y() + 14)));  // edges count
  EXPECT_FALSE(CellCornerBoxHit(&g, 2, 1, QPoint(right - 3, cell.y() + 14)));
  EXPECT_TRUE(CellButtonBoxHit(&g, 2, 1, QPoint(right - 40, cell.y() + 2)));
  EXPECT_FALSE(CellButtonBoxHit(&g, 2, 1, QPoint(right - 41, cell.y() + 2)));
}

TEST(GridCells, PickColorWritesTheNameAndMovesOn) {
  Small t;
  TStringGrid& g = *t.g;
  // Script and history are shared by all tests in the process. Without clearing both, a leftover
  // answer could be taken here and the history size below would be off.
  Dialogs::clearScript();
  Dialogs::clearHistory();
  g.FocusCell(1, 1);
  g.SetCells(1, 1, "clBlue");
  bool changed = false;
  Dialogs::setNextText("$00AEFFF7");
  // The answer goes into the focused cell, the flag is set and the focus moves one row down, here
  // from 1 to 2.
  GridPickColor(&g, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(g.Cells(1, 1), "$00AEFFF7");
  EXPECT_EQ(g.Row(), 2);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].name, "ColorDialog");
  // The dialog was opened with the text the cell held before the pick.
  EXPECT_EQ(Dialogs::history()[0].value, "clBlue");
  g.FocusCell(1, 3);  // the last row moves up
  Dialogs::setNextText("clRed");
  GridPickColor(&g, changed);
  EXPECT_EQ(g.Cells(1, 3), "clRed");
  EXPECT_EQ(g.Row(), 2);
  // The flag is still true from the two picks before, so it has to be reset for the cancelled call
  // to show anything.
  changed = false;
  GridPickColor(&g, changed);  // nobody answers: cancelled
  EXPECT_FALSE(changed);
  EXPECT_EQ(g.Row(), 2);
}

// What the class library wrote for these rows: blanks, commas and quotes
// quoted, inner quotes doubled, empty cells as nothing, CR LF line ends.
const char kOriginalFile[] =
  "No,食品名,\"量 (g)\",備考\r\n"
  "\"  1\",\"ご飯　大盛, 味付き\",150,\r\n"
  "\"  2\",\"鶏の\"\"照り焼き\"\"\",\"80 \",\"\"\"\"\r\n"
  "\"  3\",表示,,ソース\r\n";

// These cells belong to kOriginalFile field by field, so change both together. "80 " is quoted for
// its trailing blank, the lone quote becomes four quotes, and 150 stays bare.
void fillFood(TStringGrid& g) {
  g.SetRows(0, {"No", "食品名", "量 (g)", "備考"});
  g.SetRows(1, {"  1", "ご飯　大盛, 味付き", "150", ""});
  g.SetRows(2, {"  2", "鶏の\"照り焼き\"", "80 ", "\""});
  g.SetRows(3, {"  3", "表示", "", "ソース"});
}

TEST(GridFiles, RoundTripInTheClassLibraryForm) {
  testtools::TempHome home;
  Small t(4, 8);
  TStringGrid& g = *t.g;
  fillFood(g);
  const std::string file = home.file("food.txt");
  Dialogs::clearScript();
  Dialogs::setNextFileName(file);
  EXPECT_EQ(GridSaveTextFile(&g, "food.txt"), file);
  std::string bytes;
  ASSERT_TRUE(fileio::readAll(file, bytes));
  // The grid has eight rows but four lines are written, since the last value of column 1 stands in
  // row 3.
  EXPECT_EQ(bytes, kOriginalFile);

  // Read back into a grid with other contents: the same cells, nothing else.
  Small u(4, 8);
  TStringGrid& h = *u.g;
  // Old texts in all rows, and an object in row 6, make visible whatever a load fails to replace.
  for (int r = 0; r < 8; ++r) h.SetCells(1, r, "old");
  h.SetObjects(2, 6, std::make_shared<Obj>(1));
  Dialogs::setNextFileName(file);
  EXPECT_EQ(GridLoadTextFile(&h, "food.txt"), file);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(h.Rows(r), g.Rows(r)) << r;
  EXPECT_EQ(h.Cells(1, 5), "");  // the rows past the file are emptied
  EXPECT_EQ(h.Objects(2, 6), nullptr);
  // The grid keeps its eight rows: a load empties the surplus rows but does not remove them.
  EXPECT_EQ(h.RowCount(), 8);

  // A longer file grows a short grid.
  Small w(4, 2);
  // One name is queued for two loads. The first uses it up, so the second finds no answer and
  // returns an empty text.
  Dialogs::setNextFileName(file);
  GridLoadTextFile(w.g, "food.txt");
  EXPECT_EQ(w.g->RowCount(), 4);
  EXPECT_EQ(w.g->Cells(3, 2), "\"");
  // Cancelled: nothing changes.
  EXPECT_EQ(GridLoadTextFile(w.g, "food.txt"), "");
  EXPECT_EQ(w.g->Cells(1, 1), "ご飯　大盛, 味付き");
}

TEST(GridFiles, SavesUpToTheLastFilledRowOfColumnOne) {
  testtools::TempHome home;
  Small t(3, 8);
  TStringGrid& g = *t.g;
  g.SetRows(0, {"a", "b", "c"});
  g.SetCells(1, 4, "x");
  // Column 1 alone decides where the file ends, at row 4 here, so this text in row 6 is not
  // written.
  g.SetCells(2, 6, "past the last value of column 1");
  const std::string file = home.file("rows.txt");
  Dialogs::setNextFileName(file);
  GridSaveTextFile(&g, "");
  std::string bytes;
  ASSERT_TRUE(fileio::readAll(file, bytes));
  // The title row and rows 1 to 4. An empty row of three cells still has its two commas.
  EXPECT_EQ(bytes, "a,b,c\r\n,,\r\n,,\r\n,,\r\n,x,\r\n");
  // With column 1 empty the last filled row is 0, and the title row is still written.
  g.SetCells(1, 4, "");
  Dialogs::setNextFileName(file);
  GridSaveTextFile(&g, "");
  ASSERT_TRUE(fileio::readAll(file, bytes));
  EXPECT_EQ(bytes, "a,b,c\r\n");
  EXPECT_EQ(GridSaveTextFile(&g, ""), "");  // cancelled
}

TEST(GridRows, InsertBlankGrowsInsteadOfDropping) {
  Small t(3, 5);
  TStringGrid& g = *t.g;
  const char* vals[] = {"a", "b", "c", "d"};
  for (int r = 1; r <= 4; ++r) {
    g.SetCells(0, r, std::to_string(r));
    g.SetCells(1, r, vals[r - 1]);
    g.SetCells(2, r, std::string(vals[r - 1]) + "2");
    g.SetObjects(1, r, std::make_shared<Obj>(r));
  }
  // Two rows are opened at row 2. The last value moves from row 4 to row 6, which needs seven
  // rows, so the grid grows from five.
  GridRowsInsertBlank(&g, 2, 2, 1);
  EXPECT_EQ(g.RowCount(), 7);
  EXPECT_EQ(g.Cols(1), (std::vector<std::string>{"", "a", "", "", "b", "c", "d"}));
  EXPECT_EQ(g.Cols(2), (std::vector<std::string>{"", "a2", "", "", "b2", "c2", "d2"}));
  EXPECT_EQ(g.Cols(0), (std::vector<std::string>{"", "1", "2", "3", "4", "", ""}));  // fixed column stays
  // Objects travel with their texts: id 2 goes from row 2 to row 4, id 4 from row 4 to row 6, and
  // the new rows have none.
  EXPECT_EQ(idOf(g, 1, 2), -1);
  EXPECT_EQ(idOf(g, 1, 6), 4);
  EXPECT_EQ(idOf(g, 1, 4), 2);
  // The last value moves too, and the grid grows to hold it; past it nothing happens.
  GridRowsInsertBlank(&g, 6, 3, 2);
  EXPECT_EQ(g.RowCount(), 10);
  EXPECT_EQ(g.Cells(1, 9), "d");
  GridRowsInsertBlank(&g, 10, 1, 1);
  EXPECT_EQ(g.RowCount(), 10);
}

TEST(SmartGridCells, PictureCellsAndRowDrops) {
  testtools::TempHome home;
  QImage pic(20, 20, QImage::Format_RGB32);
  // One plain colour lets a single pixel tell whether the picture was drawn there.
  pic.fill(QColor(0, 200, 0));
  const std::string path = home.file("photo.png");
  ASSERT_TRUE(pic.save(QString::fromStdString(path)));

  QWidget w;
  auto* g = new TSmartGrid(&w);
  g->SetColCount(3);
  g->SetRowCount(4);
  g->SetDefaultColWidth(80);
  g->SetDefaultRowHeight(60);
  g->setGeometry(0, 0, 300, 300);
  // The handler runs while the grid paints. It gives a path to cell 1,1 alone and then has the
  // whole of column 1 drawn as picture cells, so the cell below shows how one without a picture
  // looks. It holds the path by reference, so the path must outlive the grid.
  g->OnDrawDefCell = [&](TSmartGrid* s, int c, int r, const QRect& rect, TGridDrawState st, bool& def, TDrawOptions& o) {
    if (c == 1 && r == 1) o.doText = path;  // an ASCII path is the same in CP932
    if (c == 1) DrawImageCell(s, c, r, rect, st, def, o, "", 1);
  };
  w.show();
  // Grabbing the viewport paints it at once, without waiting for the event loop, and the pixels
  // match the coordinates of CellRect.
  const QImage shot = g->viewport()->grab().toImage();
  const QRect cell = g->CellRect(1, 1);
  EXPECT_EQ(shot.pixelColor(cell.center().x(), cell.y() + 10), QColor(0, 200, 0));
  EXPECT_NE(shot.pixelColor(cell.center().x(), cell.bottom() - 3), QColor(0, 200, 0));  // the name strip
  EXPECT_NE(shot.pixelColor(g->CellRect(1, 2).center()), QColor(0, 200, 0));

  for (int r = 0; r < 4; ++r) g->SetCells(1, r, std::to_string(r));
  // The focused row is the one that the drop moves.
  g->FocusCell(1, 1);
  const QPoint at = g->CellRect(1, 3).center();
  // Row 1 is taken out and put back as row 3, so rows 2 and 3 move up by one.
  EXPECT_EQ(GridDropMoveRow(g, g, at.x(), at.y()), 3);
  EXPECT_EQ(g->Cols(1), (std::vector<std::string>{"0", "2", "3", "1"}));
  TStringGrid plain(&w);
  // Source and target are different grids, so nothing is moved and the answer is 0.
  EXPECT_EQ(GridDropMoveRow(&plain, g, at.x(), at.y()), 0);
}

TEST(PictureCache, ReadsAFileOnceUntilItChangesAndABrokenOneAsWell) {
  testtools::TempHome home;
  const std::string path = home.file("cell.png");
  // The counter runs for the whole process. The starting value is captured when the lambda is
  // made, so reads() counts from this point on.
  auto reads = [&, start = PictureFileReads()] { return PictureFileReads() - start; };
  ASSERT_TRUE(fileio::writeAllAtomic(path, "not a picture"));
  EXPECT_EQ(PictureOfFile(path), nullptr);
  EXPECT_EQ(PictureOfFile(path), nullptr);
  EXPECT_EQ(reads(), 1);  // a broken file is remembered, not read on every paint
  QImage pic(8, 8, QImage::Format_RGB32);
  pic.fill(QColor(0, 0, 200));
  // The file changed, so the remembered failure no longer holds and the next call reads it again,
  // as the second read.
  ASSERT_TRUE(pic.save(QString::fromStdString(path)));
  const QImage* got = PictureOfFile(path);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->pixelColor(3, 3), QColor(0, 0, 200));
  PictureOfFile(path);
  EXPECT_EQ(reads(), 2);
  ASSERT_TRUE(fileio::writeAllAtomic(path, "broken again, and longer than before"));
  EXPECT_EQ(PictureOfFile(path), nullptr);
  QFile::remove(QString::fromStdString(path));
  EXPECT_EQ(PictureOfFile(path), nullptr);
  // The three reads are the broken file, the picture and the second broken file.
  EXPECT_EQ(reads(), 3);  // a missing file is not read at all
}

// A photo file that cannot be read is drawn as no picture, as a missing one:
// a paint never throws. Root reads every file, so the reading is tried by a
// child process that has given its rights away.
TEST(PictureCache, AnUnreadableFileIsNoPicture) {
  testtools::TempHome home;
  QImage pic(8, 8, QImage::Format_RGB32);
  pic.fill(QColor(0, 0, 200));
  const std::string path = home.file("locked.png");
  ASSERT_TRUE(pic.save(QString::fromStdString(path)));
  // The rights are taken away after saving, as the file could not be written otherwise.
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  // Another user must be able to pass through the directory. Without this the child could not see
  // the file and would leave with code 4.
  ASSERT_EQ(::chmod(home.path().c_str(), 0755), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports by exit code alone, because a failed EXPECT would be recorded in its own
  // copy of the memory and never reach the parent. It leaves through _exit, so that no destructor,
  // such as that of TempHome, and no exit handler runs a second time.
  if (child == 0) {
    // The group goes first: once the user id is given up, the process may no longer change its
    // group.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    if (!QFileInfo(QString::fromStdString(path)).isFile()) ::_exit(4);  // the file must be seen, not read
    int code = 0;
    try {
      code = PictureOfFile(path) == nullptr ? 0 : 2;
    } catch (...) {
      code = 1;
    }
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code has a meaning only if the child ended by itself and was not killed by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: it threw, 2: it read a locked file, 3: no rights to give away, 4: the file was not seen";
  ::chmod(path.c_str(), 0600);
}

TEST(WeekSelGrid, SelectionsOnTheGrid) {
  // Eight columns and five rows give the title cells plus columns 1..7 and rows 1..4.
  Small t(8, 5);
  TStringGrid& g = *t.g;
  // Meal index 5 stands for all the meal rows, so rows 1 to 4 of column 3 are selected.
  WeekSelectMealRows(&g, 3, 5);
  EXPECT_EQ(g.Selection(), (TGridRect{3, 1, 3, 4}));
  // Row number 5 is again turned into rows 1..4, both in the grid and in the returned record. The
  // columns and the last field, 7, pass through unchanged.
  const TWeekSel s = WeekSelToGrid(&g, WeekSelMake(2, 5, 4, 5, 7));
  EXPECT_EQ(s, (TWeekSel{2, 1, 4, 4, 7}));
  EXPECT_EQ(g.Selection(), (TGridRect{2, 1, 4, 4}));
  // Ordinary row numbers are taken as they are: rows 2 to 3 of column 1.
  WeekSelToGrid(&g, WeekSelMake(1, 2, 1, 3, 0));
  EXPECT_EQ(g.Selection(), (TGridRect{1, 2, 1, 3}));
}

}  // namespace
