// The questions asked on the number keypad through the dialog service: the
// code that opens an access level and a number typed near the mouse. The
// profile and the levels' codes are foundation/settings/PUsrToroku.h.
#pragma once
#include <string>

// True when level is reached: free, or after the code typed on the keypad
// (masked) opens it. UseLevel holds the level reached; nothing is remembered
// for the next check.
bool CheckUseLevel(int level);

// The number keypad near the mouse with caption as its label; the entry starts
// with text when useStart is 1, else empty. text := what was typed; true only
// when the pad was closed with "=" (Enter, "Ret").
bool KeypadInput(const std::string& caption, std::string& text, int useStart);
