#include "foundation/print/PrinterUtils.h"
#include "foundation/seams/Screens.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "foundation/basic/Dialogs.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"
#include "platform/DayNumber.h"
#include "platform/SysPath.h"

bool PrnPrinterPresent() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

namespace {

// PDF mode stands for a printer: a common laser printer's resolution and
// unprintable margins on the paper used in Japan.
constexpr int kPdfResolution = 600;
constexpr double kPdfMarginMm = 5.0;

struct Job {
  std::unique_ptr<QPrinter> printer;
  bool pdfMode = false;
  QPainter painter;            // the printer's canvas while a job is open
  bool open = false;           // a job has been begun and not yet ended
  bool failed = false;         // a page of the open job was refused
  bool combining = false;      // PrnCombineBegin .. PrnCombineEnd
  bool combineCancelled = false;
  TPrnCanvas printerCanvas;    // on `painter`
  QPainter* printerOverride = nullptr;
  TPrnCanvas overrideCanvas;
  QPainter* drawing = nullptr; // the drawing canvas when it is not the printer's
  TPrnCanvas drawingCanvas;
  // The names cut on the page being drawn: the printed text and the whole
  // text it stands for (PrnNameFitted). Emptied when a page starts.
  std::map<std::string, std::string> pageCuts;
};

// Lives until the process ends: a printer destroyed after the application
// object would outlive the print support it was made with.
Job& job() {
  static Job* j = new Job;
  return *j;
}

QPageLayout::Orientation toQt(int orientation) {
  return orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void setOrientation(int orientation) { PrnPrinter().setPageOrientation(toQt(orientation)); }

// The PDF's unprintable margin in whole dots of its resolution, rounded.
// Qt's PDF writer would keep the margin in whole points (14 pt, 4.94 mm) and
// cut the dots from those; so the PDF page is laid out whole, and the margin
// is the drawing's own offset (see PrnBeginDoc) and the metrics' offsets.
int pdfMarginDots(int dpi) { return static_cast<int>(RoundHalfAway(kPdfMarginMm * dpi / 25.4, 0)); }

void toPdf(QPrinter& p) {
  const QPageLayout::Orientation o = p.pageLayout().orientation();
  p.setOutputFormat(QPrinter::PdfFormat);
  p.setResolution(kPdfResolution);
  QPageLayout layout(QPageSize(QPageSize::A4), o, QMarginsF(), QPageLayout::Millimeter);
  layout.setMode(QPageLayout::FullPageMode);
  p.setPageLayout(layout);
  p.setOutputFileName(QString());
  job().pdfMode = true;
}

void toNative(QPrinter& p) {
  p.setOutputFileName(QString());
  p.setOutputFormat(QPrinter::NativeFormat);
  // A printer keeps its margin in the page layout, as the PDF had it.
  p.setFullPage(false);
  p.setPageMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm), QPageLayout::Millimeter);
  const QString name = QPrinterInfo::defaultPrinterName();
  if (!name.isEmpty()) p.setPrinterName(name);
  job().pdfMode = false;
}

void tell(const std::string& text) {
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Message;
  r.name = "PrnError";
  r.caption = "印刷";
  r.text = text;
  r.type = Dialogs::MsgType::Error;
  r.buttons = Dialogs::BtnOk;
  Dialogs::ask(r);
}

std::string pdfName() { return syspath::fromQ(PrnPrinter().outputFileName()); }

// The file name PrnDocumentName proposed, until a file dialog or the end of
// the job takes it.
QString& proposedPdfName() {
  static QString name;
  return name;
}

// The file-save request for the PDF file that stands for the printer: in the
// folder of the last one, else the documents (never the current folder).
bool askPdfFile() {
  const std::string& last = printSettings().PrnPdfFolder;
  const QString folder =
      last.empty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : syspath::toQ(last);
  const QString name = std::exchange(proposedPdfName(), QString());
  Dialogs::Request r = Dialogs::pathRequest(Dialogs::Kind::FileSave,
                                            syspath::fromQ(name.isEmpty() ? folder : folder + u'/' + name), "PrnPdfFile");
  r.caption = "PDFファイルに印刷";
  r.filter = "PDF (*.pdf)";
  const Dialogs::Answer a = Dialogs::ask(r);
  if (a.code != Dialogs::Ok || a.text.empty()) return false;
  QString path = QString::fromStdString(a.text);
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  PrnPrinter().setOutputFileName(path);
  if (QFileInfo(path).absoluteDir().exists()) printSettings().PrnPdfFolder = syspath::fromQ(QFileInfo(path).absolutePath());
  return true;
}

void resetCanvasFont(TPrnCanvas& c) {
  c.Painter->setFont(PrnFont(PrnFontName, 10));
  c.FontColor = 0;
}

// Ends the open job for real.
bool finishJob() {
  Job& j = job();
  bool ok = j.painter.end() && !j.failed;
  if (ok && j.pdfMode) {
    const QFileInfo f(PrnPrinter().outputFileName());
    ok = f.exists() && f.size() > 0;
  }
  const std::string file = j.pdfMode ? pdfName() : std::string();
  j.open = false;
  j.failed = false;
  j.printerCanvas = {};
  j.drawing = nullptr;
  setOrientation(0);
  // The next job asks for its own file, and names its own.
  if (j.pdfMode) PrnPrinter().setOutputFileName(QString());
  proposedPdfName().clear();
  if (!ok) tell(file.empty() ? std::string("印刷できませんでした。")
                             : "PDFファイルを書き込めませんでした。\r\n" + file);
  return ok;
}

double pointsToDots(double points, const QPainter& p) {
  const QPaintDevice* d = p.device();
  const int dpi = d ? d->logicalDpiY() : 72;
  return points * dpi / 72.0;
}

// The text's top is the top of the em box of a Japanese face, as the system's
// layouts expect; Noto's line ascent stands higher, so it is not used.
void drawTextTop(QPainter& p, int x, int y, const QString& s, const QColor& color) {
  const QPen old = p.pen();
  p.setPen(color);
  const QFont f = p.font();
  const double em = f.pixelSize() > 0 ? f.pixelSize() : pointsToDots(f.pointSizeF(), p);
  p.drawText(QPointF(x, y + std::nearbyint(em * 0.88)), s);
  p.setPen(old);
}

}  // namespace

// --- the printer -----------------------------------------------------------

QPrinter& PrnPrinter() {
  Job& j = job();
  if (!j.printer) {
    j.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    j.printer->setPageOrientation(QPageLayout::Portrait);
    if (!screens::printerProbe()) toPdf(*j.printer);
  }
  return *j.printer;
}

void PrnPrinterSelect() {
  Job& j = job();
  if (j.open) return;
  QPrinter& p = PrnPrinter();
  const bool has = screens::printerProbe();
  if (!has && !j.pdfMode) toPdf(p);
  else if (has && j.pdfMode) toNative(p);
}

bool PrnPdfMode() {
  PrnPrinter();
  return job().pdfMode;
}

void PrnInstallPrintDialog() {
  Dialogs::setPresenter(Dialogs::Kind::Print, [](const Dialogs::Request&) {
    Dialogs::Answer a;
    QPrintDialog d(&PrnPrinter());
    a.code = d.exec() == QDialog::Accepted ? Dialogs::Ok : Dialogs::Cancel;
    return a;
  });
}

void PrnDocumentName(const std::string& Title, double Date) {
  const daynum::Date d = daynum::toDate(static_cast<long long>(std::floor(Date)));
  QString name = sj::toQ(Title).trimmed();
  name.replace(u'/', u'_').replace(u'\\', u'_');  // a file name, never a path
  proposedPdfName() = name + QString::asprintf("_%04d-%02d-%02d.pdf", d.year, d.month, d.day);
}

bool PrnPrintDialog() {
  PrnPrinterSelect();
  if (PrnPdfMode()) return askPdfFile();
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Print;
  r.name = "PrnPrintDialog";
  r.caption = "印刷";
  return Dialogs::ask(r).code == Dialogs::Ok;
}

// --- units and metrics -------------------------------------------------------

void PrnMetricsRead(TPrnMetrics& m) {
  QPrinter& p = PrnPrinter();
  m = TPrnMetrics{};
  const QRect paper = p.paperRect(QPrinter::DevicePixel).toRect();
  const int margin = job().pdfMode ? pdfMarginDots(p.resolution()) : 0;
  const QRect page =
      job().pdfMode ? paper.adjusted(margin, margin, -margin, -margin) : p.pageRect(QPrinter::DevicePixel).toRect();
  m.LogPixelsX = p.logicalDpiX();
  m.LogPixelsY = p.logicalDpiY();
  m.HorzRes = page.width();
  m.VertRes = page.height();
  m.PhysWidth = paper.width();
  m.PhysHeight = paper.height();
  m.OffsetX = page.x() - paper.x();
  m.OffsetY = page.y() - paper.y();
  m.RightOff = m.PhysWidth - m.HorzRes - m.OffsetX;
  m.BottomOff = m.PhysHeight - m.VertRes - m.OffsetY;
  const auto mmX = [&](int dots) { return m.LogPixelsX > 0 ? dots / double(m.LogPixelsX) * 25.4 : 0.0; };
  const auto mmY = [&](int dots) { return m.LogPixelsY > 0 ? dots / double(m.LogPixelsY) * 25.4 : 0.0; };
  m.WidthMm = mmX(m.HorzRes);
  m.HeightMm = mmY(m.VertRes);
  m.PhysWidthMm = mmX(m.PhysWidth);
  m.PhysHeightMm = mmY(m.PhysHeight);
  m.OffsetXMm = mmX(m.OffsetX);
  m.OffsetYMm = mmY(m.OffsetY);
  m.RightOffMm = mmX(m.RightOff);
  m.BottomOffMm = mmY(m.BottomOff);
  m.Scale = 100;  // Qt's printers apply no driver scale of their own
  const double s = m.Scale / 100.0;
  m.ScaledWidthMm = s * m.WidthMm;
  m.ScaledHeightMm = s * m.HeightMm;
  m.ScaledPhysWidthMm = s * m.PhysWidthMm;
  m.ScaledPhysHeightMm = s * m.PhysHeightMm;
  m.ScaledOffsetXMm = s * m.OffsetXMm;
  m.ScaledOffsetYMm = s * m.OffsetYMm;
  m.ScaledRightOffMm = s * m.RightOffMm;
  m.ScaledBottomOffMm = s * m.BottomOffMm;
  m.DotsPerCm = m.WidthMm > 0 ? m.HorzRes / m.WidthMm * 10 : 0;
}

void PrnMetricsCache() { PrnMetricsRead(printSettings().PrnCachedMetrics); }
void PrnMetricsRefresh() { PrnMetricsCache(); }

int PrnCm(double Cm) {
  if (printSettings().PrnCachedMetrics.DotsPerCm == 0) PrnMetricsRefresh();
  if (Cm == 0) return 0;
  return static_cast<int>(std::nearbyint(Cm * printSettings().PrnCachedMetrics.DotsPerCm));
}

double PrnDotsToCm(int Dots) {
  if (printSettings().PrnCachedMetrics.DotsPerCm == 0) PrnMetricsRefresh();
  if (Dots == 0 || printSettings().PrnCachedMetrics.DotsPerCm == 0) return 0;
  return Dots / printSettings().PrnCachedMetrics.DotsPerCm;
}

// --- the document ------------------------------------------------------------

bool PrnBeginDoc(int Orientation) {
  Job& j = job();
  if (j.open && j.combining) {
    // The next report of a gathered command: one more page of the same document.
    setOrientation(Orientation);
    if (!PrnPrinter().newPage()) {
      j.failed = true;
      return false;
    }
    j.drawing = nullptr;
    j.pageCuts.clear();
    resetCanvasFont(j.printerCanvas);
    PrnPenBrushReset();
    PrnMetricsRefresh();
    return true;
  }
  if (j.open) finishJob();  // a report that forgot its end
  if (j.combining && j.combineCancelled) return false;
  PrnPrinterSelect();
  QPrinter& p = PrnPrinter();
  if (j.pdfMode && p.outputFileName().isEmpty() && !askPdfFile()) {
    if (j.combining) j.combineCancelled = true;
    return false;
  }
  j.drawing = nullptr;
  setOrientation(Orientation);
  if (!j.painter.begin(&p)) {
    const std::string file = j.pdfMode ? pdfName() : std::string();
    if (j.pdfMode) p.setOutputFileName(QString());
    setOrientation(0);
    if (j.combining) j.combineCancelled = true;
    tell(file.empty() ? std::string("印刷を開始できませんでした。")
                      : "PDFファイルを作成できませんでした。\r\n" + file);
    return false;
  }
  j.open = true;
  j.failed = false;
  j.pageCuts.clear();
  j.printerCanvas.Painter = &j.painter;
  resetCanvasFont(j.printerCanvas);
  PrnPenBrushReset();
  PrnMetricsRefresh();  // after the orientation, so width and height follow it
  // The PDF page is laid out whole: the drawing starts at its margin, on
  // every page of the job (a new page keeps the painter's offset).
  if (j.pdfMode) j.painter.translate(printSettings().PrnCachedMetrics.OffsetX, printSettings().PrnCachedMetrics.OffsetY);
  return true;
}

bool PrnNewPage() {
  Job& j = job();
  j.pageCuts.clear();
  if (!j.open) return false;
  if (!PrnPrinter().newPage()) {
    j.failed = true;
    return false;
  }
  return true;
}

bool PrnEndDoc() {
  Job& j = job();
  if (!j.open) return false;
  if (j.combining) return !j.failed;
  return finishJob();
}

std::map<std::string, std::string>& PrnPageCuts() { return job().pageCuts; }

void PrnCombineBegin() {
  Job& j = job();
  j.combining = true;
  j.combineCancelled = false;
}

bool PrnCombineEnd() {
  Job& j = job();
  j.combining = false;
  j.combineCancelled = false;
  if (!j.open) return false;
  return finishJob();
}

void PrnPenBrushReset() {
  TPrnCanvas* c = PrnCanvasPrinter();
  if (!c) return;
  c->Painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
  c->Painter->setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

bool PrnFormPrint(QWidget* Form) {
  if (!Form || job().open) return false;
  PrnPrinterSelect();
  setOrientation(printSettings().PrnFormOrientation);
  if (!PrnPrintDialog()) return false;
  const int chosen = PrnPrinter().pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
  printSettings().PrnFormOrientation = chosen;
  const QPixmap image = Form->grab();
  if (!PrnBeginDoc(chosen)) return false;
  QPainter& p = job().painter;
  const int w = printSettings().PrnCachedMetrics.HorzRes, h = printSettings().PrnCachedMetrics.VertRes;
  if (!image.isNull() && image.width() > 0 && image.height() > 0) {
    const double s = std::min(double(w) / image.width(), double(h) / image.height());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(0, 0, int(image.width() * s), int(image.height() * s)), image);
  }
  return PrnEndDoc();
}

// --- canvases ----------------------------------------------------------------

TPrnCanvas* PrnCanvasPrinter() {
  Job& j = job();
  if (j.printerOverride) return &j.overrideCanvas;
  if (j.open && j.painter.isActive()) return &j.printerCanvas;
  return nullptr;
}

TPrnCanvas* PrnCanvasDrawing() {
  Job& j = job();
  if (j.drawing) return &j.drawingCanvas;
  return PrnCanvasPrinter();
}

void PrnSetCanvas(QPainter* Canvas) {
  Job& j = job();
  const TPrnCanvas* printer = PrnCanvasPrinter();
  if (!Canvas || (printer && printer->Painter == Canvas)) {
    j.drawing = nullptr;
  } else if (j.drawing != Canvas) {
    j.drawing = Canvas;
    j.drawingCanvas = TPrnCanvas{Canvas, 0};
  }
}

void PrnSetPrinterCanvas(QPainter* Canvas) {
  Job& j = job();
  j.printerOverride = Canvas;
  j.overrideCanvas = TPrnCanvas{Canvas, 0};
  if (Canvas) Canvas->setFont(PrnFont(PrnFontName, 10));
  if (j.drawing == Canvas) j.drawing = nullptr;
}

namespace {

// The paper's faces for the system's Japanese font names. Their text layer
// gives back the very characters printed: with Noto CJK (and IPAex), the PDF
// writer names some sixty common kanji (生, 肉, 水, 立, ...) by the look-alike
// radicals those fonts draw with the same glyphs, so a PDF could not be
// searched or copied from.
struct FontFace {
  const char* name;     // as the system names it (CP932)
  const char* family;   // the face that prints it
};

constexpr FontFace kFaces[] = {
    {"ＭＳ ゴシック", "BIZ UDGothic"},
    {"ＭＳ Ｐゴシック", "BIZ UDPGothic"},
    {"ＭＳ 明朝", "BIZ UDMincho"},
    {"ＭＳ Ｐ明朝", "BIZ UDPMincho"},
};

// For other names and for what a face lacks.
constexpr const char* kFallbackFamily = "BIZ UDPGothic";

}  // namespace

QFont PrnFont(const std::string& Name, double Points) {
  QFont f;
  QStringList families;
  for (const FontFace& face : kFaces)
    if (Name == face.name) families << QString::fromLatin1(face.family);
  if (families.isEmpty()) families << sj::toQ(Name);
  families << QString::fromLatin1(kFallbackFamily);
  f.setFamilies(families);
  if (Points > 0) f.setPointSizeF(Points);
  return f;
}

void PrnFontNameSet(QPainter& Painter, const std::string& Name) {
  QFont f = PrnFont(Name, Painter.font().pointSizeF());
  const QFont old = Painter.font();
  f.setUnderline(old.underline());
  f.setBold(old.bold());
  f.setItalic(old.italic());
  Painter.setFont(f);
}

void PrnCanvasText(TPrnCanvas& Canvas, int X, int Y, const std::string& Text) {
  if (!Canvas.Painter || Text.empty()) return;
  drawTextTop(*Canvas.Painter, X, Y, sj::toQ(Text), ColorToQ(Canvas.FontColor));
}

int PrnCanvasTextWidth(const TPrnCanvas& Canvas, const std::string& Text) {
  if (!Canvas.Painter) return 0;
  return Canvas.Painter->fontMetrics().horizontalAdvance(sj::toQ(Text));
}

// --- pictures ----------------------------------------------------------------

bool PrnPictureLoadDraw(QPainter* Canvas, const TPrnRect& Rect, TPrnPicture& Picture, const std::string& Path) {
  if (Path.empty()) return false;
  const QString file = syspath::toQ(Path);
  if (!QFileInfo(file).isFile()) return false;
  QImageReader reader(file);
  reader.setDecideFormatFromContent(true);
  Picture.Image = reader.read();
  const QString ext = QFileInfo(file).suffix().toLower();
  Picture.Kind = ext == u"bmp" ? QByteArray("bmp")
               : (ext == u"jpg" || ext == u"jpeg") ? QByteArray("jpeg")
                                                    : ext.toLatin1();
  if (Picture.Image.isNull()) return false;
  return PrnPictureDraw(Canvas, Rect, Picture);
}

bool PrnPictureDraw(QPainter* Canvas, const TPrnRect& Rect, const TPrnPicture& Picture) {
  if (!Canvas) return false;
  if (Picture.Kind == "bmp") {
    PrnStretchDIB(Canvas, Rect, Picture.Image);
    return true;
  }
  if (Picture.Kind == "jpeg") {
    PrnJpegDraw(Canvas, Rect, &Picture.Image);
    return true;
  }
  return false;
}

void PrnStretchDIB(QPainter* Canvas, const TPrnRect& Rect, const QImage& Bitmap) {
  if (!Canvas || Bitmap.isNull()) return;
  Canvas->drawImage(QRect(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()),
                    Bitmap.convertToFormat(QImage::Format_RGB32));
}

void PrnJpegDraw(QPainter* Canvas, const TPrnRect& Rect, const QImage* Graphic) {
  if (!Canvas) return;
  if (!Graphic || Graphic->isNull()) {
    const QFont old = Canvas->font();
    QFont f = old;
    f.setPointSizeF(10);
    Canvas->setFont(f);
    drawTextTop(*Canvas, Rect.Left, Rect.Top + 50, QStringLiteral("NIL"), Qt::red);
    Canvas->setFont(old);
    return;
  }
  Canvas->setRenderHint(QPainter::SmoothPixmapTransform);
  Canvas->drawImage(QRect(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()), *Graphic);
}
