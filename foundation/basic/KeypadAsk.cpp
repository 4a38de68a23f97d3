/*
 * Asks for access codes and numbers through Keypad requests to the dialog service. Both functions
 * leave the typed text in the shared user settings as KeypadText.
 */
#include "foundation/basic/KeypadAsk.h"

#include "foundation/basic/Dialogs.h"
#include "foundation/settings/PUsrToroku.h"

#include <QCursor>
#include <algorithm>

bool CheckUseLevel(int level) {
  CalcUseLevel();
  if (userSettings().UseLevel >= level) return true;
  // Kept so that a wrong code cannot lower the level: with 1 already free and a code worth 0, the
  // level stays 1.
  const int freeLevel = userSettings().UseLevel;
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Keypad;
  r.name = "TPAnShouF";
  r.caption = "整数電卓";
  r.text = "Use Level";
  r.masked = true;
  const Dialogs::Answer a = Dialogs::ask(r);
  userSettings().KeypadText = a.text;
  // The code counts however the pad was closed, as the pad always closes with OK.
  userSettings().UseLevel = std::max(freeLevel, LevelOfCode(a.text));
  return userSettings().UseLevel >= level;
}

bool KeypadInput(const std::string& caption, std::string& text, int useStart) {
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Keypad;
  r.name = "TPAnShouF";
  r.caption = "整数電卓";
  r.text = caption;
  r.value = useStart == 1 ? text : std::string();
  const QPoint p = QCursor::pos();
  r.x = p.x() + 10;
  // Keeps the pad's top edge on or below 10 when the pointer's y is negative.
  r.y = std::max(10, p.y() + 10);
  const Dialogs::Answer a = Dialogs::ask(r);
  userSettings().KeypadText = a.text;
  // Overwritten even when the pad was not closed with OK, so callers must check the result before
  // using it.
  text = a.text;
  return a.code == Dialogs::Ok;
}
