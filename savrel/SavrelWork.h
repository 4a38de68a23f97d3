// The work of the backup program without its windows: the folder settings of
// Savrel.INI, the backup names, and backup, delete and restore of the data
// folder. The windows (Savrel, SavrelBk) ask here and show what comes back.
//
// Texts and paths are CP932, as the settings keep them; a path becomes a
// system path only at the file system. Linux has no drives: "MfDrv" and
// "SfDrv" stay empty, and "MfDir" and "SfDir" hold absolute paths.
#pragma once
#include "foundation/text/Pdate.h"

#include <string>
#include <vector>

// --- settings ----------------------------------------------------------------

// Sections and keys of Savrel.INI.
inline constexpr const char* kSavrelMfSection = "Mf";
inline constexpr const char* kSavrelSfSection = "Sf";
inline constexpr const char* kSavrelLastKey = "Kday";
inline constexpr const char* kSavrelFlagSection = "書き戻した";
inline constexpr const char* kSavrelFlagKey = "KakiModosiF";
// The level-1 access code that guards the choice of the backup base, stored
// as every access code is (a digest), "586" until someone sets another.
inline constexpr const char* kSavrelCodeSection = "User";
inline constexpr const char* kSavrelCodeKey = "uLv1";
inline constexpr const char* kSavrelDefaultCode = "586";

// The data folder and the backup base as the four settings hold them.
struct TSavrelPaths {
  std::string MfDrv, MfDir;  // the data folder, "ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-"
  std::string SfDrv, SfDir;  // the backup base, "ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-"

  std::string DataFolder() const;                           // MfDrv + MfDir
  std::string BaseFolder() const;                           // SfDrv + SfDir
  std::string NameFolder(const std::string& name) const;    // base + "/" + name
  std::string BackupFolder(const std::string& name) const;  // name folder + MfDir
};

// The four settings; with none stored the data folder is the one the alias
// "food" points at (else $HOME/kdata/food), and with no base "WSavrel" in the
// home folder.
TSavrelPaths ReadSavrelPaths();
bool WriteSavrelPaths(const TSavrelPaths& p);

// "Kday": the time of the last backup, as the status bar shows it.
std::string ReadSavrelLastBackup();
// "KakiModosiF" of "書き戻した", the main program's sign that a restore happened.
bool WriteSavrelRestoreFlag(bool restored);

// The stored level-1 code (a digest). A missing one is the default code, and
// one written in clear by hand becomes a digest; either is stored at once.
std::string SavrelLevel1Code();

// The time text of a backup: weekday date text kind 2000, two blanks, time
// text kind 1 ("2002年12月24日 火曜日  09時05分07秒").
std::string SavrelTimeText();

// --- names ---------------------------------------------------------------------

// "基本", "学生", then the weekdays "日" .. "土".
std::vector<std::string> SavrelFixedNames();

// One sub-folder of the backup base: its name and its date.
struct TSavrelEntry {
  std::string Name;
  TDateTime Date = 0;
};

// The sub-folders of base as the lists show them: plain folders only (no
// links, no hidden ones, so a staging folder never shows), in the order the
// file system lists them. Empty when base is no folder.
std::vector<TSavrelEntry> SavrelBackupFolders(const std::string& base);

// Appends to names every sub-folder of base not yet among them.
void CompleteNameList(std::vector<std::string>& names, const std::string& base);

// --- checks ----------------------------------------------------------------------
// Each answers "" when all is well, else the message to show.

// A backup name is one bare folder name: not empty, not "." or "..", with no
// separator ("/", "\", ":"), so it can only name a folder in the base, and no
// longer than a folder name may be on disk (kSavrelNameMaxBytes as UTF-8).
inline constexpr std::size_t kSavrelNameMaxBytes = 255;
std::string SavrelNameProblem(const std::string& name);

// The folders of a backup or restore under name: the data folder and the base
// are set, and neither copy can run into itself: the base is not the data
// folder nor below it, and the name's folder does not hold the data folder.
std::string SavrelPathsProblem(const TSavrelPaths& p, const std::string& name);

// --- the work ------------------------------------------------------------------------

struct TSavrelResult {
  bool Done = false;
  std::string Message;   // what went wrong, for the user ("" when done)
  std::string TimeText;  // a backup's time, as written to the settings
};

// Copies the data folder into the backup folder of name. A data file that
// SQLite's quick check finds damaged is refused before anything is copied,
// so the backups stay as they were. The data file goes through SQLite's
// online backup, so the copy is one consistent snapshot; its journal files
// are not copied. The whole new backup (data folder and "FoodBmp", each with
// the mode of its original) is built in a staging folder in the base; without
// clearFirst the old backup's files that the new copy lacks are copied into it
// too, as a copy laid over the old one would keep them. Only then the staging
// folder takes the name folder's place in one step, and the old one goes to
// the trash: a kill at any moment leaves the old backup or the new one, whole.
// The name folder's date and the times ("Kday", "Sf"/name) are set only when
// all of that succeeded. The folder settings are written too.
TSavrelResult SavrelBackup(const TSavrelPaths& p, const std::string& name, bool clearFirst);

// Moves the backup folder of name to the trash.
TSavrelResult SavrelDeleteBackup(const TSavrelPaths& p, const std::string& name);

// Puts the backup of name back as the data folder, with its "FoodBmp" beside
// it. The backup folder must exist, hold something and carry a sound data
// file. Both are copied into staging folders beside the data folder; then a
// plan file names the two copies, and only then they take the places of the
// data folder and the photo folder, the old ones going to the trash. A kill
// before the plan leaves the data as it was; a kill after it is finished by
// the next run (SavrelRecover), so data and photos come back together.
TSavrelResult SavrelRestore(const TSavrelPaths& p, const std::string& name);

// What a run that was killed left behind, put right: a restore whose plan is
// on file is finished, copies made before the plan are thrown away (the data
// is as it was), and a backup's staging folder is cleared (the old backup
// stayed whole). Each run does this before its work; the window tells the
// user what was found.
struct TSavrelRecovery {
  bool Clean = true;      // no restore plan was found
  bool Finished = false;  // a restore cut off earlier is now complete
  std::string Message;    // for the user; "" when nothing was found
};
TSavrelRecovery SavrelRecover(const TSavrelPaths& p);
