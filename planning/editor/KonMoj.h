// TKonMojF: the module window ("献立ﾓｼﾞｭ-ﾙ") around the menu editor, its entry
// routines, and the module text file it imports ("TextR").
#pragma once
#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/KMBKon.h"
#include "foundation/basic/Dialogs.h"

class KonTree;

// The current menu kind is 0 while a module is shown (its window, its
// preview), and comes back however the showing ends.
class KindScope {
 public:
  KindScope() : kind_(konSession().KonKind), def_(konSession().KonKindDef) { KonKindSet(0); }
  ~KindScope() {
    konSession().KonKind = kind_;
    konSession().KonKindDef = def_;
  }
  KindScope(const KindScope&) = delete;
  KindScope& operator=(const KindScope&) = delete;

 private:
  std::uint8_t kind_, def_;
};

// ---------------------------------------------------------------- the module text file

// A module text file read into its parts: four "key=value" header lines (the
// value after the first "=", trimmed; a line without "=" whole), a line not
// read, the ingredient lines up to the first line holding "****", then the
// recipe lines up to the next one (a block without its closing line ends
// with the file). Files of fewer than 7 lines are not module files.
struct TMojTextFile {
  bool Valid = false;
  std::string Name;    // 献立名, 30 bytes
  std::string Code;    // 献立ｺ-ﾄﾞ, 10 bytes
  std::string Photo;   // メモ２, a bare file name
  std::string Author;  // 作成者ｺ-ﾄﾞ, 10 bytes
  std::vector<std::string> ZaiLines;
  std::vector<std::string> Recipe;
};
inline constexpr int MojTextMinLines = 7;
TMojTextFile MojTextParse(const std::vector<std::string>& Lines);

// The parsed file as a new module: a fresh record of kind 0 with the header,
// the recipe memo and, unchanged, the ingredient lines as the caution memo;
// the tree cleared and built from the ingredient lines under a root named
// after the module. The number of ingredient lines taken.
int MojTextToMenu(const TMojTextFile& File, TcKon& Menu, KonTree& Tree);

// ---------------------------------------------------------------- the window

class TKEyFm;
class TWinPlace;

class TKonMojF : public QDialog {
  Q_OBJECT
 public:
  explicit TKonMojF(QWidget* parent = nullptr);
  ~TKonMojF() override;

  // The module text import ("TextR"): false when nothing was imported.
  bool TextRClick();
  // The first showing's work (placement, screen, lists, the new-module
  // dialog when asked for); later activations, after a child dialog closed,
  // leave the window as it is.
  void FormActivate();
  void FormClose();

  TKEyFm* KEyFm1;
  TWinPlace* WinPlace1;
  bool NewMojAtActivate = false;
  // Set on the window KonMojFromNode opens (a module made from a day menu's dish).
  bool KonMojFromNodeFlag = false;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  // The close box and Esc: as "戻る", an unstored edit is asked about first.
  void reject() override;

 private:
  bool activated_ = false;
  bool closed_ = false;
};

// The module window on a fresh module; with the module of Link loaded first.
void ShowKonMoj();
void ShowKonMojLink(int Link);
// A module made in the window from the selected node of Tree (a day menu's
// dish): true when a module was stored there, with its link and name.
// Changed, when given, takes the window's change mark as the window closed.
bool KonMojFromNode(KonTree& Tree, std::int32_t& Link, std::string& Name, bool* Changed = nullptr);
// The day-menu editor's "新Moj作成": the module window on the selected dish;
// a module stored there goes to the recent list and is referred to as if it
// had been chosen there.
class TKEyFm;
void KonMojFromNodeRefer(TKEyFm& Editor);

// Runs a prepared window modally through its form entry "KonMojF" (presented
// by KEyWindowPresent<TKonMojF>).
inline Dialogs::FormEntry<TKonMojF*> KonMojForm{"KonMojF"};
int KonMojRun(TKonMojF& Form);
