// The two screen helpers of the basic text routines, kept apart so that
// PbasStr itself needs no Qt.
#pragma once
#include <string_view>

class QProgressBar;

// Places Bar at left 4, top 4 of its parent with the range 0..Max, shows it and
// repaints it at once (for loops that do not return to the event loop).
void ShowProgressBar(QProgressBar* Bar, int Max);

// Puts the CP932 text S on the clipboard as text.
void CopyToClipboard(std::string_view S);
