// Settings of the screens: the bounds of a control in the program's INI file.
#pragma once

class QWidget;

// Writes the control's "Top", "Left", "Width" and "Height" into the section
// named after the control (its objectName). Top and Left are the position
// that move() takes, Width and Height the size that resize() takes. A control
// without a name writes nothing.
void IniSaveBounds(const QWidget* control);
