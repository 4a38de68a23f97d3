// The home-page form of a menu collection: a page made from the template
// "KHtm.txt" with one table block per checked entry of the selection frame,
// its photos, the transfer file, the author files and the archive, all in one
// folder that can be put on a home page as it is. The frame hands over its
// entries (the grid's cells); the widget-free work is here. Texts are CP932.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

// One entry of the selection frame with the cells of its grid row.
struct THtmlEntry {
  bool Checked = false;
  int Link = 0;             // a menu of the tables, 0 for an entry of an imported collection
  std::string Name;         // column 1: name, date, author, class on their own lines
  std::string Photo;        // column 2: the photo file name
  std::string Ingredients;  // column 3: the dish or ingredient summary
  std::string Memo;         // column 4: the recipe
  std::string PhotoDir;     // where the photo is shown from; "" = the kind's image folder
  int Row = 0;              // the entry's row in the frame's grid
};

inline constexpr char HtmlTemplateFile[] = "KHtm.txt";
inline constexpr int HtmlTemplateLines = 34;

enum class THtmlResult {
  Made,        // the page and its folder
  FolderOnly,  // the folder without the page ("MakehtmCk" off)
  NoneChecked,
  NoTemplate,  // "KHtm.txt" missing, empty or shorter than its 34 lines
  BadName,     // the archive's name without extension is no bare file name
};

struct THtmlPage {
  THtmlResult Result = THtmlResult::NoneChecked;
  std::string PagePath;  // the page's path (also when not written)
  std::string Folder;    // the page folder
  std::vector<std::pair<std::string, std::string>> Renamed;  // module photos: old and new name
};

// A value as page text: "&", "<", ">" and '"' escaped, then every line break
// as "<br>".
std::string HtmlText(const std::string& S);
// A grid cell as page text: escaped, at most nine lines, "<br>" when empty.
std::string HtmlCell(const std::string& Cell);
// The template line with its one placeholder ("%s" or "%d") replaced by the
// value as it stands; a line without one comes back unchanged.
std::string HtmlFill(const std::string& Line, const std::string& Value);

// The page folder of an archive: KonTempDir + "htm/" + the archive's name
// without extension + "/"; "" when that name is no bare file name (".." from
// "...", nothing from a name that ends in "/"), which makes no page.
std::string HtmlPageFolder(const std::string& Archive);

// Refreshes an entry that carries a link from the tables (the selection frame
// hands its row writer); without one the cells are taken as they are.
using THtmlRowRefresh = std::function<void(THtmlEntry&)>;

// ToHTMLFile: the page of the checked entries, see THtmlResult.
THtmlPage ToHTMLFile(const std::string& Archive, const std::string& ListFile, int Kind,
                     std::vector<THtmlEntry>& Entries, const THtmlRowRefresh& Refresh = {});
// ToHTMLFile_Call: the page, then the message that says what was made, and on
// OK the copy of the page folder to a folder the user chooses.
THtmlPage ToHTMLFile_Call(const std::string& Archive, const std::string& ListFile, int Kind,
                          std::vector<THtmlEntry>& Entries, const THtmlRowRefresh& Refresh = {});
// ToHTMLFileMakeCall: without an archive, the transfer settings of the kind
// and an archive name are asked first (either cancelled ends: false).
bool ToHTMLFileMakeCall(const std::string& Archive, const std::string& ListFile, int Kind,
                        std::vector<THtmlEntry>& Entries, const THtmlRowRefresh& Refresh = {});
