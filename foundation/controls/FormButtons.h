// The plain push buttons of the forms, made in one way: named for the
// settings and the tests, captioned and hinted in CP932.
#pragma once

class QPushButton;
class QWidget;

// A push button with its object name, caption and hint (none when null); it
// never takes Enter as the form's default button.
QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr);

// Every push button below Root stops taking Enter as its form's default
// button: Enter in an edit box then does what the box does with it.
void ButtonsTakeNoEnter(QWidget* Root);
