// The report side of the print engine: page layouts in centimetres, ruled boxes
// and tables with captioned columns, texts, lines, boxes, pictures, title
// frames, page numbers and dates. Every report of the system draws through it.
// Positions are printer dots (PrnCm converts centimetres); texts are CP932;
// colours 0xBBGGRR; font sizes points. "Drawing canvas" routines draw on the
// canvas PrnSetCanvas chose, the others on the printer canvas.
#pragma once
#include <string>
#include <vector>

#include "foundation/print/PrinterUtils.h"
#include "platform/Clock.h"

class QTreeView;

// A page, or one band of a page (all dots).
struct TPrnLayout {
  int LeftMargin = 0;
  int RightMargin = 0;
  int HeaderTop = 0;
  int BodyTop = 0;
  int FooterMargin = 0;
  int BottomMargin = 0;
  TPrnRect Body;        // the ruled body
  TPrnRect Header;      // the band above the body
  TPrnRect Footer;      // the band below the body
  int HeaderGap = 0;
  int RowHeight = 0;    // one body row
  int Rows = 0;         // rows per page (or band)
  int PageHeight = 0;   // printable height used
  int PageWidth = 0;    // printable width used
  bool operator==(const TPrnLayout&) const = default;
};

// A ruled table on paper (all dots).
struct TPrnGrid {
  TPrnRect Cells;        // the cell area below the header band (PrnGridInRect only)
  TPrnRect Frame;        // the whole table with its header band
  int Cols = 0;          // at least 1
  int Rows = 0;          // at least 1
  int ColWidth = 0;
  int RowHeight = 0;
  int HeaderHeight = 0;  // 0 for PrnGridAt and PrnGridFromRect grids
  bool operator==(const TPrnGrid&) const = default;
};

// One column box of a printed table. A table's list holds one entry more than
// its columns: the last one's X is the table's right edge.
struct PBoxTdat {
  int X = 0;
  std::string Caption;
};

// What a report answers: whether its job printed, the number of its last page
// (each report counts its own pages, and a report of several jobs counts on
// from the page it was given), and the layout its pages were laid out on (of
// a report of bands, the band it drew last), against which a reader of the
// paper measures. It reads as the true or false the entries answered before.
struct TPrnPrinted {
  bool Printed = false;
  int Pages = 0;
  TPrnLayout Layout;
  operator bool() const { return Printed; }
};

// "Keep" for the size and the colour of PrnFontSet and the text routines.
constexpr int PrnKeepSize = -1;
constexpr TColor PrnKeepColor = 0xFFFFFFFFu;

enum class PrnPen { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
enum class PrnBrush { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

constexpr TColor PrnBlue = 0xFF0000;
constexpr TColor PrnRed = 0x0000FF;

// --- page layouts (centimetres in, dots out) -------------------------------------

TPrnLayout PrnPageLayout(int Rows, int DrawFrames, double Left, double Right, double HeaderTop, double BodyTop,
                         double Bottom, double Footer, double RowHeight, double HeaderGap);
// The first of Bands equal horizontal bands of the page; the next is PrnLayoutShift(Layout, band height).
TPrnLayout PrnBandLayout(int Rows, int DrawFrames, int Bands, double Left, double Right, double HeaderTop,
                         double BodyTop, double Bottom, double Footer, double RowHeight, double HeaderGap);
TPrnLayout PrnLayoutShift(const TPrnLayout& Layout, int Dy);
void PrnLayoutClear(TPrnLayout& Layout);
void PrnLayoutFrames(const TPrnLayout& Layout, int Draw);

// --- ruled boxes and tables -------------------------------------------------------

// Type 1 rows, 2 columns, 3 both; other types the rectangle only (drawing canvas).
void PrnRuledBox(const TPrnRect& Rect, int ColWidth, int RowHeight, int Type, int TopOffset);
void PrnRuledFrame(const TPrnRect& Rect, int ColWidth, int RowHeight, int Type, int PenWidth);
void PrnGridClear(TPrnGrid& Grid);
TPrnGrid PrnGridInRect(const TPrnRect& Rect, int Cols, int Rows, double HeaderCm);
// A grid at X, Y centimetres from Sheet's left margin and body top. Cols and
// Rows below 1 count as 1, as in PrnGridInRect.
TPrnGrid PrnGridAt(const TPrnLayout& Sheet, int Cols, int Rows, double X, double Y, double Width, double Height);
TPrnGrid PrnGridFromRect(const TPrnRect& Rect, int Cols, int Rows, double Width, double Height);
void PrnGridRules(const TPrnGrid& Grid, int Type);
// Columns past the end of the list are not drawn.
void PrnColumnHeads(const TPrnGrid& Grid, const std::vector<PBoxTdat>& Columns, int PenWidth, int Size, TColor Color);
void PrnGridDraw(const TPrnGrid& Grid, const std::vector<PBoxTdat>& Columns, int CaptionSize, int RuleType,
                 int MarkCols, int FillHeader, int LastCol, TColor MarkColor, TColor HeaderColor);
// Fills Columns (sized here) and returns the index of the last real column.
int PrnColumnsFromCm(const TPrnRect& Rect, std::vector<PBoxTdat>& Columns, const std::vector<double>& Offsets,
                     const std::vector<std::string>& Captions);
// The visible columns (wider than 5 pixels) of a list view scaled into Rect, then
// two entries at Rect.Right; returns the number of columns made + 1. A list view
// not laid out yet (width 0) is scaled by the sum of its column widths.
int PrnColumnsFromListView(const TPrnRect& Rect, std::vector<PBoxTdat>& Columns, bool WithNo,
                           const QTreeView* ListView);

// --- text ---------------------------------------------------------------------------

void PrnFontSet(int Size, TColor Color);                                        // drawing canvas
void PrnTextAt(int X, int Y, const std::string& Text, int Size, TColor Color);  // drawing canvas; Y = top
void PrnTextAtRight(int X, int Y, const std::string& Text, int Size, TColor Color);
void PrnTextOutPlain(int X, int Y, const std::string& Text);                    // drawing canvas
// Text without its trailing blanks and full-width blanks.
void PrnTextOut(int X, int Y, const std::string& Text);
void PrnTextRect(const TPrnRect& Rect, int X, int Y, const std::string& Text);  // clipped to Rect
void PrnTextOutRight(int X, int Y, const std::string& Text);                    // ending at X
void PrnTextCentreBetween(int X0, int Y, int Left, int Right, const std::string& Text);
int PrnCentreOffset(int Size, int Lo, int Hi);
int PrnCenterByPoints(int Points, int Lo, int Hi);
int PrnTextWidth(const std::string& Text, int Size);                            // drawing canvas
// The one way a column's text goes on paper: Text in Size points between Left
// and Right (at Left, or ending at Right when AlignRight, blanks at either end
// dropped then). A text wider than the column is cut at a character and ends
// in the mark PrnCutMark, so that nothing runs into the next column unseen.
// True when the text was cut.
inline constexpr const char* PrnCutMark = "…";
bool PrnTextIn(int Left, int Right, int Y, const std::string& Text, int Size, TColor Color, bool AlignRight = false);
// The longest head of Text that, followed by PrnCutMark, fits Width dots in
// Size points; Text itself when it fits whole.
std::string PrnTextFitted(const std::string& Text, int Width, int Size);
// The largest size from Size down to 6 points at which Text fits Width dots
// whole: a figure is made smaller before it is ever cut.
int PrnSizeToFit(const std::string& Text, int Width, int Size);
// The smallest size a report prints a name at before it takes a second
// line or is cut.
inline constexpr int PrnSmallestSize = 6;
// How a name keeps to its place: the text printed, its size, and whether it
// was cut.
struct TPrnName {
  std::string Text;
  int Size = 0;
  bool Cut = false;
  bool operator==(const TPrnName&) const = default;
};
// A name (a food, a nutrient, a dish) in Width dots: whole at Size when it
// fits, else at the largest size down to Smallest at which it fits whole;
// else Short (a short label of the same thing) at the largest size it fits
// at; else cut at Smallest around PrnCutMark keeping its first word and its
// end ("こめ…精白米 うるち"), where names that share their head differ. A cut
// that would read as the cut of another name on the same page (PrnPageCuts)
// keeps instead the part where the two differ ("こめ…めし] 精白…"); the cut
// is noted there for the names printed after it.
TPrnName PrnNameFitted(const std::string& Text, int Width, int Size, int Smallest = PrnSmallestSize,
                       const std::string& Short = {});
// The name fitted so between Left and Right at Y (ending at Right when
// AlignRight). True when it was cut.
bool PrnNameIn(int Left, int Right, int Y, const std::string& Text, int Size, TColor Color,
               int Smallest = PrnSmallestSize, const std::string& Short = {}, bool AlignRight = false);
// A name in a row from RowTop to RowBottom that has room for more than one
// line: one line at Y at the largest size down to Smallest at which it fits
// whole; below that, down to PrnSmallestSize, at the largest size at which
// it fits the row: one line at Y, or two lines a line's height apart in the
// middle of the row; else one line at Y cut as PrnNameFitted cuts it. True
// when it was cut.
bool PrnNameInRow(int Left, int Right, int Y, int RowTop, int RowBottom, const std::string& Text, int Size,
                  TColor Color, int Smallest = PrnSmallestSize);
// A caption (an item's name over its column) centred in Left..Right and
// Top..Bottom as PrnTextWrappedIn lays it: one line at the largest size down
// to Smallest at which it fits; else as many lines as the height holds at the
// largest such size; else Short on one line; cut only where none of these
// fits. True when it was cut.
bool PrnNameWrappedIn(int Left, int Right, int Top, int Bottom, const std::string& Text, int Size, TColor Color,
                      int Smallest = PrnSmallestSize, const std::string& Short = {});
// The height in dots of a line of text in Size points.
int PrnLineHeight(int Size);
// Text in Size points broken at characters into lines that fit between Left
// and Right, each centred there, the lines as a block centred between Top and
// Bottom; as many lines as that height holds, the last cut with PrnCutMark
// when the text goes on. True when the text was cut.
bool PrnTextWrappedIn(int Left, int Right, int Top, int Bottom, const std::string& Text, int Size, TColor Color);
// Text broken at characters into the lines that fit Width dots in Size
// points, each at least one character, blanks at their ends dropped: a memo
// line that goes on instead of being cut. An empty text is one empty line.
std::vector<std::string> PrnTextBroken(const std::string& Text, int Width, int Size);
// Every line of Lines broken so (an empty line stays one line).
std::vector<std::string> PrnLinesBroken(const std::vector<std::string>& Lines, int Width, int Size);
// One character a piece, piece k at Y + k x Pitch; a broken last byte is not printed.
void PrnTextVertical(int X, int Y, int Pitch, int Size, const std::string& Text, TColor Color);
// The CR LF lines of Text from Rect.Top, Pitch apart, while they start inside
// Rect; returns the y of the last printed line or the first that did not fit.
int PrnTextLines(const TPrnRect& Rect, int Pitch, const std::string& Text, int Size, TColor Color);
int PrnTextLinesList(const TPrnRect& Rect, int Pitch, const std::vector<std::string>& Lines, int Size, TColor Color);
void PrnCaptionValue(int X1, int Y1, int X2, int Y2, int Size, const std::string& Caption, const std::string& Value);

// --- lines and boxes ------------------------------------------------------------

void PrnLine(const TPrnRect& Rect, int Width, PrnPen Style, TColor Color);
void PrnBox(const TPrnRect& Rect, PrnPen PenStyle, int PenWidth, PrnBrush BrushStyle, TColor BrushColor);
void PrnRoundBox(const TPrnRect& Rect, int RoundW, int RoundH, int PenWidth, PrnBrush BrushStyle, TColor BrushColor);
void PrnRoundBoxPen(const TPrnRect& Rect, int RoundW, int RoundH, int PenWidth, PrnBrush BrushStyle, TColor PenColor,
                    TColor BrushColor);

// --- pictures ---------------------------------------------------------------------

// The photo FileName (CP932, from data) in Folder: reduced to its bare name,
// trimmed, completed with ".bmp" or ".jpg" when it has no extension, matched
// ignoring the case of ASCII letters. Whether a picture was drawn.
bool PrnPictureFile(const TPrnRect& Rect, const std::string& Folder, const std::string& FileName);
bool PrnPictureFileDraw(const TPrnRect& Rect, const std::string& Path);

// --- titles, page numbers, dates and marks ------------------------------------------

// The printed date "yy/mm/dd" of a date-time value.
std::string PrnDateText(sysclock::TDateTime Date);

// Types 3 and 4 print the user name (and type 3 the subtitle) on the list's
// footer band, at FooterTop.
void PrnTitleBox(const TPrnRect& Rect, const std::string& Title, const std::string& SubTitle,
                 sysclock::TDateTime Date, int PageNo, int Type, int TitleSize, int SubSize, int UserSize,
                 int FooterTop = 0);
void PrnPagedTitleBox(const TPrnRect& Rect, const std::string& Title, const std::string& SubTitle,
                      const std::string& Text, int PageNo);
void PrnPageNoDate(const TPrnRect& Rect, int PageNo);
void PrnDateMark(const TPrnRect& Rect);
void PrnFooterLine(const TPrnRect& Rect, const std::string& Text, int Size);
// The short name of the user profile (UsrToroku), ending 0.5 cm left of XRight.
void PrnUserName(int XRight, int Y, int Size);
void PrnCentreMark(const TPrnLayout& Layout, int Bands);
