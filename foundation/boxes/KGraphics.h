// The main menu's painted controls: TKbox, a bevelled box with a caption (the
// title, date, clock and user-name boxes), and TKBoxMenu, a menu of item boxes
// in columns inside a bevelled frame. Both paint everything themselves.
#pragma once
#include <QPen>
#include <QWidget>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/controls/PColor.h"

class QPainter;

// Bevel look of a box. The values are stored in settings files as 0, 1, 2.
enum class TKboxType { Push, Pop, Grp };

// Look of one item box of a TKBoxMenu.
enum class TKMenuSboxStyle { SNot, SMark, SPush, SPop };

// The class library's brush styles, in their stored order 0 .. 7.
enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

// The names under which box types and brush styles are stored in settings
// files (the main menu's layout), in the order of their values.
inline constexpr std::array<const char*, 3> BoxTypeNames = {"Push", "Pop", "Grp"};
inline constexpr std::array<const char*, 8> BrushStyleNames = {"bsSolid",     "bsClear",     "bsHorizontal",
                                                               "bsVertical",  "bsFDiagonal", "bsBDiagonal",
                                                               "bsCross",     "bsDiagCross"};
// The value of a stored name (exact spelling); false, and the value
// untouched, for a name that is none of them.
bool BoxTypeOfName(std::string_view name, TKboxType& type);
bool BrushStyleOfName(std::string_view name, TBrushStyle& style);
// The stored name of a value; "" for a value outside the list.
std::string BoxTypeName(TKboxType type);
std::string BrushStyleName(TBrushStyle style);

// A brush as the controls keep it: only its style fills a caption box (the
// colour comes from bColor); a menu box fills its frame with both.
struct TKBrush {
  TColor Color = 0xFFFFFF;
  TBrushStyle Style = TBrushStyle::bsSolid;
  bool operator==(const TKBrush&) const = default;
};

// How a box is drawn: the frame of a TKBoxMenu, the whole of a TKbox.
struct TKBoxLook {
  TKboxType Type = TKboxType::Push;
  int HenWid = 2;      // the bevel has HenWid + 1 lines
  TColor Fill = 0;
  TBrushStyle Style = TBrushStyle::bsSolid;
  bool Transparent = false;
  TColor Top = 0x000000;     // first bevel colour (ColorBtop)
  TColor Bottom = 0xFFFFFF;  // second bevel colour (ColorBbtm)
};

// Draws a box over r: the fill (unless transparent), then the bevel.
void KDrawBox(QPainter& p, const QRect& r, const TKBoxLook& look);

class TKbox : public QWidget {
  Q_OBJECT
 public:
  explicit TKbox(QWidget* parent = nullptr);

  const TKBrush& Brush() const { return brush_; }
  void setBrush(const TKBrush& b);
  const QPen& Pen() const { return pen_; }  // kept for the owner; painting does not use it
  void setPen(const QPen& p);
  TColor FontColor() const { return fontColor_; }
  void setFontColor(TColor c);

  TColor bColor() const { return bColor_; }
  void setbColor(TColor c);
  TColor ColorBtop() const { return colorBtop_; }
  void setColorBtop(TColor c);
  TColor ColorBbtm() const { return colorBbtm_; }
  void setColorBbtm(TColor c);
  bool Trnsparent() const { return trnsparent_; }
  void setTrnsparent(bool on);
  bool WKage() const { return wKage_; }
  void setWKage(bool on);
  TKboxType BoxPushPop() const { return boxPushPop_; }
  void setBoxPushPop(TKboxType t);
  int BoxHenWid() const { return boxHenWid_; }
  void setBoxHenWid(int w);
  int CapX() const { return capX_; }
  void setCapX(int x);
  int CapY() const { return capY_; }
  void setCapY(int y);
  const std::string& Caption() const { return caption_; }  // CP932
  void setCaption(const std::string& text);

 signals:
  void OnClick();
  void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void OnMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
  void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void StyleChanged() { update(); }

  TKBrush brush_;
  QPen pen_;
  TColor fontColor_ = 0x000000;
  TColor bColor_ = 0xFF0000;
  TColor colorBtop_ = 0x000000;
  TColor colorBbtm_ = 0xFFFFFF;
  bool trnsparent_ = false;
  bool wKage_ = false;
  TKboxType boxPushPop_ = TKboxType::Push;
  int boxHenWid_ = 2;
  int capX_ = 10;
  int capY_ = 5;
  std::string caption_;
  bool clicked_ = false;  // the left button went down on the control
};

class TKBoxMenu : public QWidget {
  Q_OBJECT
 public:
  // Where the items lie, computed from the properties and the size.
  struct TLayout {
    QRect Area;  // left, top, width, height of the item area
    int CellWidth = 0;
    int CellHeight = 0;
    int Cols = 1;
    int Rows = 1;
    int Count = 1;  // number of items, at least 1
  };

  explicit TKBoxMenu(QWidget* parent = nullptr);

  const TKBrush& Brush() const { return brush_; }
  void setBrush(const TKBrush& b);
  const QPen& Pen() const { return pen_; }
  void setPen(const QPen& p);
  TColor FontColor() const { return fontColor_; }
  void setFontColor(TColor c);

  const std::vector<std::string>& Items() const { return items_; }  // CP932
  void setItems(const std::vector<std::string>& items);
  std::string ItemText(int i) const;  // "" outside the items

  TColor ColorBtop() const { return colorBtop_; }
  void setColorBtop(TColor c);
  TColor ColorBbtm() const { return colorBbtm_; }
  void setColorBbtm(TColor c);
  TColor ColorKbox() const { return colorKbox_; }  // kept and stored; painting uses the brush colour
  void setColorKbox(TColor c);
  TColor ColorStex() const { return colorStex_; }
  void setColorStex(TColor c);
  bool Trnsparent() const { return trnsparent_; }
  void setTrnsparent(bool on);
  bool WKage() const { return wKage_; }
  void setWKage(bool on);
  TKboxType BoxPushPop() const { return boxPushPop_; }
  void setBoxPushPop(TKboxType t);
  int BoxHenWid() const { return boxHenWid_; }
  void setBoxHenWid(int w);
  int BoxStX() const { return boxStX_; }
  void setBoxStX(int x);
  int BoxStY() const { return boxStY_; }
  void setBoxStY(int y);
  int BoxStH() const { return boxStH_; }
  void setBoxStH(int h);
  int BoxTextX() const { return boxTextX_; }
  void setBoxTextX(int x);
  int Boxlen() const { return boxlen_; }
  void setBoxlen(int len);
  int MenuN() const { return menuN_; }
  void setMenuN(int n) { menuN_ = n; }  // does not repaint
  int MenuCol() const { return menuCol_; }
  void setMenuCol(int cols);
  int MenuRow() const { return menuRow_; }
  void setMenuRow(int rows);
  int MenuMk() const { return menuMk_; }
  void setMenuMk(int i);
  bool MenuMkType() const { return menuMkType_; }
  void setMenuMkType(bool on);
  bool MenuPush() const { return menuPush_; }
  void setMenuPush(bool on);
  TKMenuSboxStyle MenuSboxStyle() const { return menuSboxStyle_; }
  void setMenuSboxStyle(TKMenuSboxStyle s);

  int LastClicked() const { return lastClicked_; }
  int LastMarked() const { return lastMarked_; }

  TLayout Layout() const;
  // The item under a point, -1 for none (outside the item area, in the
  // leftover strip past the last full row or column, in an empty cell).
  int HitTest(int x, int y) const;
  // The cell of item i (its item box lies BoxStH inside it).
  QRect CellRect(int i) const;
  // The look item i has on screen now.
  TKMenuSboxStyle ItemLook(int i) const;

  // Fires OnChange; the control itself never calls it.
  virtual void Change();

 signals:
  void OnClick();
  void OnChange();
  void OnKomokCheck();
  void OnMouseEnter();
  void OnMouseExit();
  void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void OnMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
  void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void StyleChanged();
  void drawItem(QPainter& p, const TLayout& l, int i, TKMenuSboxStyle look) const;
  // Redraws one item with a look until the next full repaint.
  void redrawItem(int i, TKMenuSboxStyle look);

  TKBrush brush_;
  QPen pen_;
  TColor fontColor_ = 0x000000;
  std::vector<std::string> items_;
  TColor colorBtop_ = 0x000000;
  TColor colorBbtm_ = 0xFFFFFF;
  TColor colorKbox_ = 0xFF0000;
  TColor colorStex_ = 0x0000FF;
  bool trnsparent_ = false;
  bool wKage_ = false;
  TKboxType boxPushPop_ = TKboxType::Push;
  int boxHenWid_ = 4;
  int boxStX_ = 0;
  int boxStY_ = 0;
  int boxStH_ = 2;
  int boxTextX_ = 20;
  int boxlen_ = 0;
  int menuN_ = 0;
  int menuCol_ = 1;
  int menuRow_ = 0;
  int menuMk_ = 0;
  bool menuMkType_ = false;
  bool menuPush_ = false;
  TKMenuSboxStyle menuSboxStyle_ = TKMenuSboxStyle::SNot;
  int lastClicked_ = -1;
  int lastMarked_ = -1;
  Qt::MouseButton downButton_ = Qt::NoButton;
  bool pressed_ = false;
  // Items redrawn one by one since the last full repaint keep that look:
  // -1 = the look of a full repaint.
  std::vector<int> shownLook_;
};
