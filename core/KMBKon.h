// Shared globals of the menu core: the program's mode, the current menu kind
// and the author list.
#pragma once
#include <string>
#include <vector>

// 1 per-person mode, 2 diet-type mode (start-up always sets 2).
extern unsigned char KonMode;
// The second start-up value (0).
extern int KonSubMode;
// The current menu kind (0 modules, 1 day menus of diet types, 2 of single
// persons) and its default; both set together by KonKindSet.
extern unsigned char KonKind;
extern unsigned char KonKindDef;
void KonKindSet(int kind);

// The author list: the lines of the basic information's "献立作成者名簿".
extern std::vector<std::string> KonMakerList;
