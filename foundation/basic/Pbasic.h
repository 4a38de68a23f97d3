// Basic services of both programs that deal with the user and the file system:
// message boxes, plain text files, unique file names,
// the program's folders, file searches, folder copy and delete, pictures, help,
// mail links, the network probe and child programs.
//
// Texts and paths are CP932 (paths may use "\" as it is stored; it is read as
// "/"). Lists of lines are vectors of CP932 lines. Every box goes through the
// dialog service (foundation/basic/Dialogs.h); the real boxes and the mouse
// cursor are in foundation/basic/PbasicGui.h.
#pragma once
#include "foundation/basic/Dialogs.h"
#include "platform/ChildRunner.h"

#include <stdexcept>
#include <string>
#include <vector>

class QImage;

using StrList = std::vector<std::string>;

// --- the program's title and folders ---------------------------------------
// Owned by foundation/basic (Pbasic.cpp): InitProgramFolders and InitCookFolders
// fill the folders, on demand. The title is the start value of the main program
// and is set by each program's start (planning/SPelusys, savrel/main). Folders
// have no trailing separator unless said.
struct TProgramPaths {
  // The program's title, shown in the stop message and the captions of the
  // main menu and the data boxes. Set by the program's start; valid always.
  std::string AppTitle = "献立Ortalin";
  // The program's folder (settingsdir::programDir()) and the folder that holds
  // it. Written by InitProgramFolders; empty until then.
  std::string ExeDir, ExeDrive;
  // The system folder has no counterpart here: WinDir is the user's home
  // folder and WinDrive the folder that holds it. Written by
  // InitProgramFolders; empty until then.
  std::string WinDir, WinDrive;
  // The documents folder + "/Cook", and its "CookTxt/" and "CookImg/" folders
  // (these two end with "/"). Written by InitCookFolders, which makes them;
  // empty until then.
  std::string CookDir, CookTxtDir, CookImgDir;
};
TProgramPaths& programPaths();

// --- messages ------------------------------------------------------------
// The caption of a message box of the type ("情報", "確認", ...).
std::string MessageTypeCaption(Dialogs::MsgType type);

void ShowInfoBox(const std::string& msg);
void ShowWarningBox(const std::string& msg);
bool ShowYesNoBox(const std::string& msg);
bool ShowQuestionBox(const std::string& msg);  // a question with its icon, "はい" and "いいえ"; true on Yes
int ShowConfirmAtMouse(const std::string& msg, unsigned buttons);  // Dialogs::MsgButtons -> Dialogs::MsgAnswer
bool ShowYesNoAtMouse(const std::string& msg);
bool ShowYesNoCancelBox(const std::string& msg);  // true only on Yes
void ShowAbortBox(const std::string& msg);        // the stop message before a forced end

// --- text files and lists --------------------------------------------------
// Text files are CP932 with CR LF line ends; lines ended by LF or CR alone are
// read too. A file that exists but cannot be read throws std::runtime_error.
bool LoadTextFile(StrList& list, const std::string& fileName);
int ReadTextLines(StrList& list, const std::string& fileName, int addEnd);
void LoadListFile(StrList& list, const std::string& fileName);
// Writes through a temporary file; the old file is replaced only when all was
// written. On failure: the warning "File access error (...)" and false.
bool SaveTextFile(const StrList& list, const std::string& fileName, int numbered);
bool SaveTextFileMax(StrList& list, const std::string& fileName, int numbered, int maxLines);
bool SaveListFile(StrList& list, const std::string& fileName, int maxLines);
void ListTruncate(StrList& list, int n);
// Index ends as the position of Text in the list. An index past the end appends.
void ListPutConfirm(const std::string& text, StrList& list, int& index, int insert);
void ListAddCommandConfirm(const std::string& text, StrList& list);
std::string SaveListViaDialog(const StrList& list, const std::string& fileName);
std::string LoadListViaDialog(StrList& list, const std::string& fileName, int addEnd);
bool PickFile(const std::string& dir, const std::string& ext, std::string& fileName, int fullPath);
// Filter in the old form "Description|*.ext|Description|*.ext2".
std::string AskSaveFileName(const std::string& dir, const std::string& filter, const std::string& defaultExt,
                            const std::string& fileName);
// The open dialog of the same kind; the chosen CP932 path, "" when cancelled.
std::string AskOpenFileName(const std::string& dir, const std::string& filter, const std::string& defaultExt,
                            const std::string& fileName);

// --- files and folders -----------------------------------------------------
bool FileIsThere(const std::string& path);
bool FolderIsThere(const std::string& path);
// A folder that could not be made: its CP932 path, for the message to the user.
struct FolderError : std::runtime_error {
  explicit FolderError(const std::string& folder) : std::runtime_error("Cannot create " + folder), path(folder) {}
  std::string path;
};
// Path when the folder exists or could be made with its parents; otherwise
// throws FolderError.
std::string ForceFolder(const std::string& path);
std::string ExeFolderPath(const std::string& name);
void InitProgramFolders();
std::string ProgFolderPath(const std::string& name);
void InitCookFolders();
std::string FolderOrProgramFolder(const std::string& folder, const std::string& sub);

// A name in folder (which ends with a separator) that no file has yet: base +
// ext, else base + "001".."999" + ext. Empty when all 999 are taken, and when
// base + ext is no bare file name (a folder, a drive, ".."): the caller must
// then say so and write nothing.
std::string UniqueFileName(const std::string& folder, const std::string& base, const std::string& ext,
                           int dropDigits);
std::string UniqueDatedFileName(const std::string& folder, const std::string& base, const std::string& ext);
// Base: first character of prefix, year letter ("a".."z" for 2001-2026, then
// "A".."Z" for 2027-2052), month letter "a".."l", two-digit day.
std::string UniqueDateCodeFileName(const std::string& folder, const std::string& prefix, const std::string& ext);
std::string DateCodeBase(const std::string& prefix, int year, int month, int day);
std::string UniqueShortFileName(const std::string& folder, const std::string& base, const std::string& ext, int n);
std::string DropTrailingDigits(const std::string& name);
std::string ImageNameComplete(const std::string& name);

// The two files exchange their names through a temporary file of a unique
// name in B's folder; a side whose file is missing ends as "". False (and
// both files as they were) when a rename fails.
bool SwapFiles(std::string& a, std::string& b);

// Files of folder matching any of the masks ("*.jpg"; letters match in either
// case) whose name contains namePart. The process's current folder is not changed.
int ListFilesByMasks(StrList& list, const std::string& folder, const std::string& namePart, int fullPath,
                     const StrList& masks);

// File attributes as the searches know them.
enum FileAttr : unsigned {
  faReadOnly = 0x01,
  faHidden = 0x02,
  faDirectory = 0x10,
  faArchive = 0x20,  // every regular file
};
void FindFilesRecursive(const std::string& folder, unsigned attrMask, StrList& list, int plainToo, int recurse,
                        int dirSlash, int spare, int fullPath);

// False only when the source exists and could not be copied.
bool CopyFileIfExists(const std::string& source, const std::string& target);
// Copies every file and folder of source into target (made when missing).
bool ShellCopyFolder(const std::string& source, const std::string& target);
// Moves the folder to the trash without a question. Refuses an empty path, the
// root, the home folder and the program's folder (and what holds them).
bool ShellDeleteFolder(const std::string& path);

// --- other services --------------------------------------------------------
bool LoadPicture(QImage& image, const std::string& fileName);
// The picture of a file (any format the program reads) written as a JPEG
// file; false when the source is no picture or the target cannot be written.
bool SavePictureAsJpeg(const std::string& source, const std::string& target);
// Help pages live in the folder "help" of the settings folder (shipped beside
// the program). "help/HelpKeys.txt" names each keyword's page, one
// "keyword=page.html" a line; a keyword without a page there, or whose page
// is missing, gets the contents page "index.html". The page's path (CP932);
// "" when not even the contents page is there.
std::string HelpPageOf(const std::string& keyword);
// Shows the keyword's page (HelpPageOf) in the program's help viewer (screens::helpPage), or in the
// desktop's browser while no viewer is set. False when there is no page.
bool ShowHelpKey(const std::string& keyword);
// The mailto: link with address, subject and body percent-encoded (UTF-8).
std::string MailToUrl(const std::string& address, const std::string& subject, const std::string& body);
bool SendMailTo(const std::string& address, const std::string& subject, const std::string& body);
// Whether the Internet is within reach, as the system says (no host is asked).
bool TryInternetConnect();
// Starts the program with the argument list and waits, keeping the screens
// alive, until it ends. Says whether it started and how it ended.
child::Result RunAndWait(const std::string& program, const StrList& args = {});
// Runs the backup program; true when it started and reports that it restored data.
bool RunBackupProgram(child::Result* result = nullptr);
// The backup program's restore flag as it stands in its settings file: set
// when it restored data (or was cut off restoring), whether the main program
// started it or not. Forgetting it writes it back as "not restored".
bool BackupProgramRestored();
void BackupProgramRestoredForget();
