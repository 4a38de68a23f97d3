// The user profile (section "User" of the program's settings file) and the
// access levels that protected functions ask for through the number keypad
// (the questions themselves are foundation/basic/KeypadAsk.h).
#pragma once
#include <string>

// The profile, in the order of its keys in the settings file. The three access
// codes hold Argon2id hashes (AccessCode.h); to set a code, assign the clear
// code or AccessCodeHash(code): UsrTorokuSave never writes a clear code.
// An empty code means that its level has no code of its own.
struct TUsrToroku {
  std::string Name;        // "名前"
  std::string Company;     // "会社名"
  std::string Department;  // "部署名"
  std::string ShortName;   // "略称": printed on menu tables, shown on the main menu
  std::string Tel;         // "電話番号"
  std::string Fax;         // "Fax"
  std::string PostCode;    // "郵便番号"
  std::string Prefecture;  // "都道府県"
  std::string City;        // "市区町村番号": city, ward or town and street number
  std::string Building;    // "ﾋﾞﾙ・ﾏﾝｼｮﾝ名"
  std::string EMail;       // "Eﾒ-ﾙｱﾄﾞﾚｽ"
  std::string Occupation;  // "職業"
  std::string Purpose;     // "使用目的"
  std::string uLv1;        // "uLv1": access code of level 1
  std::string uLv2;        // "uLv2"
  std::string uLv3;        // "uLv3"
  std::string uMailName;   // "uMailName": sender name used for mail
  std::string Kubun;       // "登録区分": "0" a person, "1" a company ("" not chosen)
  bool operator==(const TUsrToroku&) const = default;
};

// The user's settings, owned by foundation/settings (PUsrToroku.cpp): the
// profile, the access level reached, the keypad's last entry, the answer of
// the message box's do-not-show-again check box and the calculator's measure
// panel. Written by the profile's load and save (PUsrToroku.cpp), the level
// checks and the keypad questions (foundation/basic/KeypadAsk.cpp), the profile frame (forms/UsrBFm), the backup program
// (savrel/Savrel), the keypad (foundation/dialogs/PAnShou), the message box
// (foundation/dialogs/PMesSelect), the weekly table's question before a print
// (planning/week/WeekDraw) and the calculator (foundation/dialogs/PKyuCalc).
struct TUserSettings {
  // The profile as UsrTorokuLoad read it from the settings file; the profile
  // frame and the level checks change it, UsrTorokuSave writes it. Empty until
  // the first load.
  TUsrToroku UsrToroku;
  // Access level reached by the last check, 0..5: 1..3 are the user's levels,
  // 4 and 5 service levels. A higher level includes the lower ones. Set by
  // CalcUseLevel and CheckUseLevel; the keypad's start puts it to 0.
  int UseLevel = 0;
  // The text the keypad handed back when it last closed (the keypad and the
  // keypad questions write it); empty before the first.
  std::string KeypadText;
  // Set by the check box "このﾒｯｾ-ｼﾞを次回から表示しない。" of the message box
  // (ShowMesSelectMemo) to its state; the caller clears it before it shows the
  // box and reads it afterwards.
  bool MesNoShowAgain = false;
  // Whether the kitchen calculator shows its measure panel, kept between its
  // calls: its button switches it; the calculator's set-up and a call with an
  // amount to change (ShowKyuCalc) switch it off. Off from the start.
  bool CalcMeasureOn = false;
};
TUserSettings& userSettings();

// Reads section "User" of the settings file of programPath (the settings
// folder + its base name + ".INI"; "" = this program's own file) into
// UsrToroku; a missing key gives "". An access code still stored in clear is
// replaced by its hash, in UsrToroku and in the file.
void UsrTorokuLoad(const std::string& programPath = {});

// Writes all 18 fields (empty ones too) in the order above, codes as hashes
// (UsrToroku's clear codes become hashes). False when a write failed.
bool UsrTorokuSave(const std::string& programPath = {});

// UseLevel := the level free without a code: one below the lowest level whose
// code is set, 3 when none is set.
void CalcUseLevel();

// The level the typed code opens: 5 or 4 for the service codes; for a user
// code of level k, every level up to one below the next higher level that has
// a code of its own (3 when none above has one). 0 when it matches nothing.
// Whole texts, case-sensitive. A matching code still stored in an older form
// (clear, or the SHA-256 digest of earlier versions) is stored anew as an
// Argon2id hash: in UsrToroku and this program's settings file.
int LevelOfCode(const std::string& code);

// The service codes of levels 4 and 5 are optional settings of the program
// (section "ServiceCode", keys "Level4" and "Level5", stored as hashes); while
// one is not set its level cannot be reached. An empty code unsets it.
bool SetServiceCode(int level, const std::string& code);
