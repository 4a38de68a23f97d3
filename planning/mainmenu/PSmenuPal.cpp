// The palette of the main menu's boxes and the layout settings.
#include "planning/mainmenu/PSmenuPal.h"

#include "foundation/basic/Pbasic.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "planning/mainmenu/KMenuSubSub.h"
#include "platform/State.h"
#include "platform/SysPath.h"

#include <QImage>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>
#include <cmath>
#include <cstdlib>

TMainMenuLook& mainMenuLook() { return state::owned<TMainMenuLook>("TMainMenuLook"); }

namespace {

// --- box <-> palette row ---------------------------------------------------------

// What both kinds of box keep alike: transparency, box type, brush, font, bevel.
template <class Box>
MMenuPal_rec RowOfAnyBox(const Box& b) {
  // The row's X and Y stay 0 here; RowOfBox and RowOfMenu fill them, because the two kinds of box
  // keep their offsets under different names.
  MMenuPal_rec r;
  r.Trnsparent = b.Trnsparent();
  r.bxStyle = BoxTypeName(b.BoxPushPop());
  r.brStyle = BrushStyleName(b.Brush().Style);
  r.brColor = b.Brush().Color;
  r.Font = b.font();
  r.FontColor = b.FontColor();
  r.Hw = b.BoxHenWid();
  return r;
}

// A name that is no box type or brush style keeps the box's own.
template <class Box>
void RowToAnyBox(const MMenuPal_rec& r, Box& b) {
  b.setTrnsparent(r.Trnsparent);
  TKboxType t = b.BoxPushPop();
  if (BoxTypeOfName(r.bxStyle, t)) b.setBoxPushPop(t);
  TKBrush brush = b.Brush();
  BrushStyleOfName(r.brStyle, brush.Style);
  brush.Color = r.brColor;
  b.setBrush(brush);
  b.setFont(r.Font);
  b.setFontColor(r.FontColor);
  b.setBoxHenWid(r.Hw);
}

MMenuPal_rec RowOfBox(const TKbox& b) {
  MMenuPal_rec r = RowOfAnyBox(b);
  r.X = b.CapX();
  r.Y = b.CapY();
  return r;
}

MMenuPal_rec RowOfMenu(const TKBoxMenu& m) {
  MMenuPal_rec r = RowOfAnyBox(m);
  r.X = m.BoxTextX();
  r.Y = 0;
  return r;
}

void RowToBox(const MMenuPal_rec& r, TKbox& b) {
  RowToAnyBox(r, b);
  // The palette's one colour goes to the brush and to bColor alike, while RowOfBox reads back the
  // brush's colour only.
  b.setbColor(r.brColor);
  b.setCapX(r.X);
  b.setCapY(r.Y);
}

void RowToMenu(const MMenuPal_rec& r, TKBoxMenu& m) {
  RowToAnyBox(r, m);
  m.setColorKbox(r.brColor);
  m.setBoxTextX(r.X);
}

// --- settings ----------------------------------------------------------------------

// A missing key keeps the value the control has.
bool readBool(const std::string& sec, const char* key, bool def) {
  // A key that is missing or blank gives def; otherwise any number but 0 counts as true, so 1 and
  // -1 both switch the setting on.
  const std::string v = IniReadStr(sec, key, "");
  return v.empty() ? def : IniReadInt(sec, key, def ? 1 : 0) != 0;
}

TColor readColor(const std::string& sec, const char* key, TColor def) {
  TColor c = def;
  StringToColor(IniReadStr(sec, key, ""), c);  // a text that is no colour keeps the old one
  return c;
}

// One bit per style, so bold with underline is 1 + 4 = 5; readFont takes the number apart by the
// same bits, and both must change together.
int fontStyleBits(const QFont& f) {
  return (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0);
}

// The size in points; a font sized in pixels counts 96 pixels to the inch.
int pointsOf(const QFont& f) {
  // QFont answers -1 as point size when the font was sized in pixels; 16 pixels then give 16 *
  // 0.75 = 12 points.
  return f.pointSize() > 0 ? f.pointSize() : static_cast<int>(std::lround(f.pixelSize() * 0.75));
}

void readFont(const std::string& sec, QFont& f, TColor& color) {
  const std::string name = IniReadStr(sec, "fName", "");
  if (!name.empty()) f.setFamily(sj::toQ(name));
  const int size = IniReadInt(sec, "fSize", 0);
  // A font sized in pixels is left alone when the stored points match its rounded size: 13 pixels
  // count as 10 points, so a stored 10 keeps the exact 13 pixels.
  if (size > 0 && size != pointsOf(f)) f.setPointSize(size);
  // The default -1 marks a missing key, since a stored 0 is a valid style that must clear all four
  // flags.
  const int style = IniReadInt(sec, "fStyle", -1);
  if (style >= 0) {
    f.setBold(style & 1);
    f.setItalic(style & 2);
    f.setUnderline(style & 4);
    f.setStrikeOut(style & 8);
  }
  color = readColor(sec, "fColor", color);
}

void writeFont(const std::string& sec, const QFont& f, TColor color) {
  IniWriteStr(sec, "fName", sj::fromQ(f.family()));
  IniWriteInt(sec, "fSize", pointsOf(f));
  IniWriteInt(sec, "fStyle", fontStyleBits(f));
  IniWriteStr(sec, "fColor", ColorToString(color));
}

// The keys every box has, read into a palette row that starts with the box's values.
void readRow(const std::string& sec, MMenuPal_rec& r) {
  r.Trnsparent = readBool(sec, "Trnsparent", r.Trnsparent);
  r.bxStyle = IniReadStr(sec, "bxStyle", "Pop");
  r.brStyle = IniReadStr(sec, "brStyle", r.brStyle);
  r.brColor = readColor(sec, "brColor", r.brColor);
  readFont(sec, r.Font, r.FontColor);
}

// Writes the keys readRow reads; offsets and bevel width are left to the callers, because the menu
// box stores its offset under another key.
void writeRow(const std::string& sec, const MMenuPal_rec& r) {
  IniWriteBool(sec, "Trnsparent", r.Trnsparent);
  IniWriteStr(sec, "bxStyle", r.bxStyle);
  IniWriteStr(sec, "brStyle", r.brStyle);
  IniWriteStr(sec, "brColor", ColorToString(r.brColor));
  writeFont(sec, r.Font, r.FontColor);
}

void readCaptionBox(TKbox* b) {
  if (!b) return;
  // The section is the widget's object name, so renaming a box cuts it off from its stored look.
  const std::string sec = sj::fromQ(b->objectName());
  MMenuPal_rec r = RowOfBox(*b);
  readRow(sec, r);
  r.X = IniReadInt(sec, "X", r.X);
  r.Y = IniReadInt(sec, "Y", r.Y);
  r.Hw = IniReadInt(sec, "Hw", r.Hw);
  RowToBox(r, *b);
}

void writeCaptionBox(TKbox* b) {
  if (!b) return;
  const std::string sec = sj::fromQ(b->objectName());
  const MMenuPal_rec r = RowOfBox(*b);
  writeRow(sec, r);
  IniWriteInt(sec, "X", r.X);
  IniWriteInt(sec, "Y", r.Y);
  IniWriteInt(sec, "Hw", r.Hw);
}

}  // namespace

// Nothing is copied unless all five boxes are given. Four parameters share one type and their
// order differs from MenuParaIni's, so a swapped pair compiles and exchanges the boxes' looks
// unnoticed.
void MenuParaAll(TKBoxMenu* MenuBox, TKbox* TitleBox, TKbox* ClockBox, int Mode, TKbox* NameBox, TKbox* DateBox) {
  if (!MenuBox || !TitleBox || !ClockBox || !NameBox || !DateBox) return;
  if (Mode == 1) {
    mainMenuLook().MMenuPal[kPalMenu] = RowOfMenu(*MenuBox);
    mainMenuLook().MMenuPal[kPalTitle] = RowOfBox(*TitleBox);
    mainMenuLook().MMenuPal[kPalDate] = RowOfBox(*DateBox);
    mainMenuLook().MMenuPal[kPalClock] = RowOfBox(*ClockBox);
    mainMenuLook().MMenuPal[kPalName] = RowOfBox(*NameBox);
  } else if (Mode == 0) {
    RowToMenu(mainMenuLook().MMenuPal[kPalMenu], *MenuBox);
    RowToBox(mainMenuLook().MMenuPal[kPalTitle], *TitleBox);
    RowToBox(mainMenuLook().MMenuPal[kPalDate], *DateBox);
    RowToBox(mainMenuLook().MMenuPal[kPalClock], *ClockBox);
    RowToBox(mainMenuLook().MMenuPal[kPalName], *NameBox);
  }
}

void MenuFormRegionSet(QWidget* Form) {
  if (!Form) return;
  QPainterPath path;
  // The mask is a fixed shape of the present size; it does not follow a later resize, so the
  // region must be set again then.
  path.addRoundedRect(QRectF(0, 0, Form->width(), Form->height()), 7.5, 5);
  Form->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

QImage MenuBackgroundPicture(const std::string& name) {
  QImage picture;
  if (name != kBuiltInBackground) {
    try {
      LoadPicture(picture, name);
    } catch (const std::exception&) {
      // An exception may leave a half-loaded picture; clearing it sends this case down the same
      // path as a file that gave no picture.
      picture = QImage();
    }
  }
  if (picture.isNull()) {
    // Makes sure the embedded picture is registered before the load, which matters when it is
    // linked from a static library. The macro must stand outside any namespace, so this function
    // cannot move into the unnamed one above.
    Q_INIT_RESOURCE(mainmenu);
    picture.load(QStringLiteral(":/mainmenu/BACK2.png"));
  }
  return picture;
}

void MenuParaIni(QWidget* Form, TKBoxMenu* MenuBox, TKbox* TitleBox, TKbox* TimeBox, TKbox* DayBox, TKbox* NameBox,
                 int Mode) {
  if (Mode == 0) {
    mainMenuLook().MBmpName = IniReadStr("Window", "BackGrp", kBuiltInBackground);
    // The fallback replaces the name itself, so the next write stores the built-in name instead of
    // the absent file's.
    if (mainMenuLook().MBmpName != kBuiltInBackground && !FileIsThere(mainMenuLook().MBmpName)) mainMenuLook().MBmpName = kBuiltInBackground;
    mainMenuLook().MBmpStrech = readBool("Window", "BStrecF", mainMenuLook().MBmpStrech);
    mainMenuLook().MCalendarShown = readBool("Window", "CarenDF", mainMenuLook().MCalendarShown);
    MenuFormRegionSet(Form);
    if (MenuBox) {
      const std::string sec = sj::fromQ(MenuBox->objectName());
      // readRow does not touch Hw, so the menu box gets its own bevel width back from this row.
      MMenuPal_rec r = RowOfMenu(*MenuBox);
      readRow(sec, r);
      r.X = IniReadInt(sec, "BoxTextX", r.X);
      RowToMenu(r, *MenuBox);
    }
    for (TKbox* b : {TitleBox, DayBox, TimeBox, NameBox}) readCaptionBox(b);
  } else if (Mode == 1) {
    IniWriteStr("Window", "BackGrp", mainMenuLook().MBmpName);
    IniWriteBool("Window", "BStrecF", mainMenuLook().MBmpStrech);
    IniWriteBool("Window", "CarenDF", mainMenuLook().MCalendarShown);
    if (MenuBox) {
      const std::string sec = sj::fromQ(MenuBox->objectName());
      const MMenuPal_rec r = RowOfMenu(*MenuBox);
      writeRow(sec, r);
      IniWriteInt(sec, "BoxTextX", r.X);
    }
    for (TKbox* b : {TitleBox, DayBox, TimeBox, NameBox}) writeCaptionBox(b);
  }
}

void MenuParaSave(TKMenuHost& F) {
  MenuParaIni(F.Form(), F.KBoxMenu1, F.TaitolKbox, F.NowTimeKbox, F.NowDayKbox, F.UsrNameKbox, 1);
}

int PalNumber(const std::string& text) {
  const long double v = LooseToExt(text);
  // Limits the value to what an int surely holds before rounding: 3000000000 gives 0, and so does
  // infinity. In range, halves round away from zero: 12.5 becomes 13 and -2.5 becomes -3.
  if (!std::isfinite(v) || std::fabs(v) > 1e9L) return 0;
  return static_cast<int>(std::lround(v));
}
