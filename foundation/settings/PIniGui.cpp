/*
 * Stores where a named control stands and how large it is, as four integers in the INI section
 * that bears its name.
 */
#include "foundation/settings/PIniGui.h"

#include "foundation/settings/PIni.h"
#include "foundation/text/QtSjis.h"

#include <QWidget>

void IniSaveBounds(const QWidget* control) {
  if (!control || control->objectName().isEmpty()) return;  // no name, no section to find it by
  const std::string section = sj::fromQ(control->objectName());
  // pos() counts from the parent widget's corner.
  const QPoint p = control->pos();
  IniWriteInt(section, "Top", p.y());
  IniWriteInt(section, "Left", p.x());
  IniWriteInt(section, "Width", control->width());
  IniWriteInt(section, "Height", control->height());
}
