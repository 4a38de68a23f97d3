// The printer side of the print engine: the printer (or, where the machine has
// none, the PDF file the user names instead), its page metrics in dots, the
// print job, and the canvases the report routines of Pprinter draw on.
// All positions are device dots of the printable area, origin at its top-left.
#pragma once
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <map>
#include <string>

#include "foundation/controls/PColor.h"
#include "platform/State.h"

class QFont;
class QPainter;
class QPrinter;
class QWidget;

// A rectangle as the layouts reason about it: four edges, Right and Bottom
// being the edges themselves (not the last dot inside).
struct TPrnRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TPrnRect&) const = default;
};

// Page metrics of the current printer (filled by PrnMetricsRead).
struct TPrnMetrics {
  int HorzRes = 0;           // printable width in dots
  int VertRes = 0;           // printable height in dots
  double WidthMm = 0;        // HorzRes / LogPixelsX x 25.4
  double HeightMm = 0;
  int PhysWidth = 0;         // paper width in dots
  int PhysHeight = 0;
  double PhysWidthMm = 0;
  double PhysHeightMm = 0;
  int LogPixelsX = 0;        // dots per inch
  int LogPixelsY = 0;
  int OffsetX = 0;           // unprintable margins in dots
  int OffsetY = 0;
  int RightOff = 0;          // PhysWidth - HorzRes - OffsetX
  int BottomOff = 0;         // PhysHeight - VertRes - OffsetY
  double OffsetXMm = 0, OffsetYMm = 0, RightOffMm = 0, BottomOffMm = 0;
  int Scale = 100;           // the driver's scale in percent
  double ScaledWidthMm = 0, ScaledHeightMm = 0, ScaledPhysWidthMm = 0, ScaledPhysHeightMm = 0;
  double ScaledOffsetXMm = 0, ScaledOffsetYMm = 0, ScaledRightOffMm = 0, ScaledBottomOffMm = 0;
  double DotsPerCm = 0;      // HorzRes / WidthMm x 10; 0 = not read yet
};

// The print colours of the facility. The system settings push copies them
// from the facility's table; until then texts are black and bands white.
struct TKsysPrnColors {
  TColor DpTait = 0;       // title
  TColor DpTaitSub = 0;    // subtitle and date
  TColor DpTaitK = 0;      // caption
  TColor DpUsrName = 0;    // user name
  TColor DpGridTait = 0;   // table caption
  TColor DpH1 = 0, DpH2 = 0, DpH3 = 0, DpH4 = 0;  // the four row kinds of a menu tree
  TColor DpH5 = 0;         // fold mark and memo captions
  TColor DpH6 = 0;         // memo and nutrient-item texts
  TColor DpG1 = 0xFFFFFF, DpG2 = 0xFFFFFF, DpG3 = 0xFFFFFF, DpG4 = 0xFFFFFF, DpG5 = 0xFFFFFF;
  TColor DpG6 = 0xFFFFFF, DpG7 = 0xFFFFFF, DpG8 = 0xFFFFFF, DpG9 = 0xFFFFFF, DpG10 = 0xFFFFFF;
};

// The print engine's settings and caches, owned by foundation/print
// (PrinterUtils.cpp, Pprinter.cpp). Written by the metrics cache
// (PrnMetricsCache), the form print and the PDF file dialog (PrinterUtils.cpp),
// the reports that print photos (evaluation/reports) and the system settings
// push (forms/CoreForms, PrintColorsSet). The page numbers and the layouts are
// no settings: each report counts its own pages on its own layout and returns
// them (TPrnPrinted, Pprinter.h).
struct TPrintSettings {
  // The facility's print colours: the system settings push writes them; the
  // start values until then.
  TKsysPrnColors KsysPrnColors;
  // The folder (CP932) from which the reports print dish photos: each report
  // that prints photos sets it before it draws; empty until the first.
  std::string PrnPictureDir;
  // The metrics cache: its DotsPerCm drives every centimetre conversion.
  // Written by PrnMetricsCache (the job's start, the printer's selection);
  // all 0 (DotsPerCm 0) until the first.
  TPrnMetrics PrnCachedMetrics;
  // The form-print orientation (0 portrait, 1 landscape): the one last chosen
  // in the print dialog of PrnFormPrint; portrait from the start.
  int PrnFormOrientation = 0;
  // The folder of the last PDF file chosen in this run (the PDF file dialog
  // writes it); the documents folder while it is empty.
  std::string PrnPdfFolder;
};
inline TPrintSettings& printSettings() { return state::owned<TPrintSettings>("TPrintSettings"); }

// Whether the machine has a printer: screens::printerProbe, which the program
// installs with PrnPrinterPresent. Without one the engine prints into a PDF
// file that the user names; tests install either answer.
bool PrnPrinterPresent();

// --- the printer -----------------------------------------------------------

// The printer every job prints on (the class library's printer object). In PDF
// mode it is a 600 dpi A4 PDF device with 5 mm unprintable margins, as a laser
// printer has, so that dot-sized pens and layouts look as they do on paper.
QPrinter& PrnPrinter();

// Makes PrnPrinter follow screens::printerProbe: the default printer when there is
// one, otherwise PDF mode. The print dialog and the job start call it.
void PrnPrinterSelect();

// True while PrnPrinter writes a PDF file instead of printing.
bool PrnPdfMode();

// Installs the real print dialog (a QPrintDialog over PrnPrinter) as the
// presenter of Dialogs::Kind::Print. The program calls it once at start-up.
void PrnInstallPrintDialog();

// The PDF file that the next file dialog of a print proposes: the report's
// name and its date ("週間献立表_2026-12-21.pdf"), in PrnPdfFolder. The
// calling screen (or the report) names it before its print dialog; the next
// file dialog, or the end of the job, uses it up.
void PrnDocumentName(const std::string& Title, double Date);

// The print dialog a screen shows before it calls a report: with a printer the
// Dialogs::Kind::Print request (code Ok prints); without one a file-save
// request for the PDF file. False when the user cancels.
bool PrnPrintDialog();

// --- units and metrics -------------------------------------------------------

void PrnMetricsRead(TPrnMetrics& Metrics);
void PrnMetricsCache();
void PrnMetricsRefresh();

// Round(Cm x DotsPerCm), halves to the even neighbour; reads the metrics first
// while DotsPerCm is 0.
int PrnCm(double Cm);
// Dots / DotsPerCm; 0 for 0 and while no metrics can be read.
double PrnDotsToCm(int Dots);

// --- the document ------------------------------------------------------------

// Starts a job (Orientation 0 portrait, 1 landscape) on PrnPrinter; in PDF mode
// asks for the file name first unless PrnPrintDialog already got one. False when
// nothing was started: the user cancelled, or the printer or the file could not
// be opened (the user is told so). Drawing without an open job draws nothing.
bool PrnBeginDoc(int Orientation);
// A new page; the report that asks for it counts it. False when the device
// refused the page.
bool PrnNewPage();
// Ends the job and sets the orientation back to portrait. True only when the
// job was begun and every page and the end went through (a failure is shown).
bool PrnEndDoc();

// Gathers the jobs of one command (a report printed once per page or per day)
// into one document: between the two calls, PrnBeginDoc after the first only
// starts a new page (in the orientation asked) and PrnEndDoc leaves the job
// open. Once the user cancels, the remaining jobs of the command ask nothing
// more and fail. PrnCombineEnd ends the document and says whether it printed.
void PrnCombineBegin();
bool PrnCombineEnd();

// The names cut on the page being drawn, by the text printed, with the whole
// text each stands for: a cut that would read as the cut of another name of
// the page is made another way (PrnNameFitted). Emptied when a page starts.
std::map<std::string, std::string>& PrnPageCuts();

// A clear white brush and a black solid 1-dot pen on the printer canvas.
void PrnPenBrushReset();

// Prints a whole form: its image fitted to the page in the form-print
// orientation, after the print dialog. False when cancelled or not printed.
bool PrnFormPrint(QWidget* Form);

// --- canvases ----------------------------------------------------------------

// A canvas: the painter and the text colour, which the painter does not keep
// apart from its pen (a text colour never changes the colour of lines).
struct TPrnCanvas {
  QPainter* Painter = nullptr;
  TColor FontColor = 0;
};

// The drawing canvas (PrnSetCanvas) and the printer canvas; nullptr when there
// is nothing to draw on (no job open).
TPrnCanvas* PrnCanvasDrawing();
TPrnCanvas* PrnCanvasPrinter();

// Makes Canvas the drawing canvas (nullptr: the printer canvas again).
void PrnSetCanvas(QPainter* Canvas);
// Draws what goes to the printer canvas on Canvas instead (nullptr: the
// printer's own again), so a report can be drawn on any device (tests record it).
void PrnSetPrinterCanvas(QPainter* Canvas);

// The report font name (MS Gothic, as the system names it in Japanese) and the
// paper's faces for the system's Japanese font names: the BIZ UD faces, gothic
// and mincho, fixed-pitch and proportional alike, whose PDF text layer gives
// back the characters exactly.
inline constexpr const char* PrnFontName = "ＭＳ ゴシック";
QFont PrnFont(const std::string& Name, double Points);
// Sets the family of Name on a painter, keeping size and style.
void PrnFontNameSet(QPainter& Painter, const std::string& Name);

// Text with its top at Y in the canvas's font and text colour.
void PrnCanvasText(TPrnCanvas& Canvas, int X, int Y, const std::string& Text);
// Width of Text in the canvas's font, in dots.
int PrnCanvasTextWidth(const TPrnCanvas& Canvas, const std::string& Text);

// --- pictures ----------------------------------------------------------------

// A picture as loaded from a file; Kind is the file's kind by its extension
// ("bmp", "jpeg", or another), as the class library chose the graphic class.
struct TPrnPicture {
  QImage Image;
  QByteArray Kind;
};

// False when Path (CP932) is empty, no such file, or nothing could be drawn.
bool PrnPictureLoadDraw(QPainter* Canvas, const TPrnRect& Rect, TPrnPicture& Picture, const std::string& Path);
// A bitmap through PrnStretchDIB, a JPEG through PrnJpegDraw, other kinds not at all.
bool PrnPictureDraw(QPainter* Canvas, const TPrnRect& Rect, const TPrnPicture& Picture);
// The whole bitmap stretched into Rect in RGB colours.
void PrnStretchDIB(QPainter* Canvas, const TPrnRect& Rect, const QImage& Bitmap);
// Stretch-draws Graphic into Rect; with no graphic "NIL" in red, 10 pt.
void PrnJpegDraw(QPainter* Canvas, const TPrnRect& Rect, const QImage* Graphic);
