// The data folder and the program's working folders: the two start-up checks
// (the data folder exists, the alias "food" points at it) and the folder
// globals that all later file work of the core takes its paths from.
//
// Paths are CP932 texts joined with "/". The data folder defaults to
// $HOME/kdata/food; the settings folder stands for the program's drive (an
// installed program's own folder cannot be written), and the documents
// folder + "/Cook" for "My Documents\Cook".
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The picture sub-folders of the three menu kinds, under DataParentDir.
inline constexpr char ImgSubDirMojName[] = "/FoodBmp/Moj";
inline constexpr char ImgSubDirShokuShName[] = "/FoodBmp/食種";
inline constexpr char ImgSubDirKojinName[] = "/FoodBmp/個人";

// The data folder and the working folders, owned by this unit. Written by the
// program's start (planning/Ortalin: the alias name and the data folder), by
// CheckDataFolder (a data folder on the command line), by PrepareFolders (the
// picture sub-folders and the work folders) and by the data module's opening
// (core/data/DM2: the folders that follow from the data folder). Every field
// is empty until its writer has run.
struct TDataFolder {
  // "food": the name of the data folder and of the alias; set by the start.
  std::string DataAliasName;
  // The data folder: set by the start, replaced by CheckDataFolder.
  std::string DataDir;
  // The alias's folder as the data module confirmed it (= DataDir); set when
  // the data module opens.
  std::string DataPath;
  // The folder that holds DataPath (what stands for its drive); set when the
  // data module opens.
  std::string DataDrive;
  // The folder that holds DataPath; set when the data module opens.
  std::string DataParentDir;
  // DataPath + "/Initxt" (made on first use); set when the data module opens.
  std::string InitxtDir;
  // "/FoodBmp/Moj", "/FoodBmp/食種" and "/FoodBmp/個人": set by PrepareFolders.
  std::string ImgSubDirMoj;
  std::string ImgSubDirShokuSh;
  std::string ImgSubDirKojin;
  // The picture sub-folder of the current mode; set by PrepareFolders.
  std::string CurImgSubDir;
  // DataParentDir + CurImgSubDir + "/": set through CurImgDirSet when the data
  // module opens.
  std::string CurImgDir;
  // The settings folder + "/Kon/"; set by PrepareFolders.
  std::string KonDir;
  // KonDir + "Temp/": archive work folder and HTML pages; set by PrepareFolders.
  std::string KonTempDir;
  // "Temp/" in the settings folder (which stands for the program folder); set
  // by PrepareFolders.
  std::string ExeTempDir;
};
TDataFolder& dataFolder();

// The main program's file name, as a user types it to run it.
inline constexpr char kProgramName[] = "Ortalin";

// How to make a new data folder at dataFolder, said to the user.
std::string NewDataFolderAdvice(const std::string& dataFolder);

// $HOME/kdata/food, the data folder when nothing else is said.
std::string DefaultDataDir();

// The command line's data folder, then the data folder itself. args are the
// program's arguments without the program path (CP932). A first argument
// that contains "food" (in any case) replaces DataDir when it names an
// existing folder (kept as spelt, made absolute); otherwise the user is told
// "実行時引数(ﾃﾞﾚｸﾄﾘ)に問題があります。" and the default stays. An argument
// without "food" is ignored. False, after the warning "デ－タ用ﾃﾞﾚｸﾄﾘが存在しません。"
// with the folder's path and how to make it, when DataDir is no folder.
bool CheckDataFolder(const std::vector<std::string>& args);

// How much of the data file a check reads. EveryStart costs the same however
// long the history: the file's header (SQLite's mark, a page size SQLite can
// have, whole pages), the layout mark, every table with its fields in order
// (kd::SchemaDifference) and the first page of every table and index, so
// that gross damage is caught; damage further inside shows when a read meets
// it. WholeFile adds SQLite's quick check, which reads every page.
enum class DataCheck : bool { EveryStart, WholeFile };

// What is wrong with the data file of a folder, said in Japanese with the
// file's path and what to do; "" when it is there, opens, passes the check,
// is of this program's layout and tables and can be written. Only reads:
// nothing in the folder changes.
std::string DataFileProblem(const std::string& dataFolder, DataCheck depth = DataCheck::EveryStart);

// The word for a data file that SQLite found damaged, with its path and what
// to do: DataFileProblem's, and the program's when a read meets damage later.
std::string DataFileDamagedText(const std::string& dataFolder);

// The word for a data file that cannot be opened for want of room on its
// disk: the file, the room left and the folder whose disk to clear. A full
// disk is never told as damage, and no restore is advised for it.
std::string DataDiskFullText(const std::string& dataFolder);

// The mark that the main program has its data file open ("Kd.sqlite3-open"
// in the settings folder, which one program at a time uses): written before
// the data module opens the file at start, removed at a clean end. A mark
// found at start means the last run ended without closing the data (killed,
// crashed, the power gone), so the whole file is checked.
std::string DataOpenMarkPath();  // UTF-8
bool DataOpenMarkThere();
bool DataOpenMarkSet();  // holds the data file's path; false when it cannot be written
void DataOpenMarkClear();

// The data file of DataDir: false, after a warning that says what is wrong
// (DataFileProblem), when the program cannot work on it. First a restore of
// the backup program that a kill cut off is finished (restoreplan::finishCut,
// the user told in the backup program's words); false when it cannot be. The
// whole file is read when the open mark is there, the backup program's
// restore flag is set or a cut-off restore was finished; a restored file that
// passes clears the flag, so that the next start is an ordinary one.
bool CheckDataFile();

// The alias check, then the working folders: the program's and the "Cook"
// folders, the mode (KonMode := mode, KonSubMode := second), the picture
// sub-folders and the current menu kind (mode 1: kind 2, mode 2: kind 1),
// and the forced folders KonDir, KonTempDir and ExeTempDir. False when the
// alias had to be re-pointed (the user has been told to start again) or a
// work folder cannot be made (the user has been told which).
bool PrepareFolders(int mode, int second);

// DataParentDir + the kind's picture sub-folder (0 modules, 1 diet types,
// 2 single persons; none for other kinds) + "/".
std::string ImageFolderOfKind(int kind);

// CurImgDir := DataParentDir + subDir + "/".
void CurImgDirSet(const std::string& subDir);

// The folder InitxtDir (made when missing), "/" and the name; "" for a name
// that is no bare file name (it would leave the folder). Throws
// std::runtime_error when the folder cannot be made.
std::string InitxtPath(std::string_view FileName);
