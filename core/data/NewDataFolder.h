// The making of a new data folder: the data file with the thirteen tables,
// the rows the program needs to start, the food table filled from the food
// composition table, and the files that ship for a new folder. The folder is
// built beside its place under a temporary name and put in place only when
// it is whole, so a failure leaves nothing half-made behind.
#pragma once
#include <string>

namespace db {
class Database;
}

enum class TNewDataFolder { Made, AlreadyThere, Failed };

// Makes dataDir unless it is there already with its data file (an empty
// folder counts as not there). foodsCsv: the composition table (UTF-8 CSV;
// needed only when the folder is made);
// shippedFolder: the folder whose files go into every new data folder (may be
// "" or missing); referenceFolder: the folder with "NipponE6.csv" and
// "SGun6.csv" that fill the reference-intake tables ("": they stay empty).
// The image folders of the menu kinds are made beside the data folder.
// Paths are CP932. message (CP932) tells what happened.
TNewDataFolder MakeDataFolder(const std::string& dataDir, const std::string& foodsCsv, const std::string& shippedFolder,
                              std::string& message, const std::string& referenceFolder = "");

// The rows that a new data file needs for the program to start: the basic
// information, the current diet type and author, and one diet type "一般食".
void WriteStartRows(db::Database& db);

// Copies every file directly in folder (CP932) into the settings folder
// where no file of that name is yet; the number copied. A folder that is not
// there copies nothing.
int CopyMissingFiles(const std::string& folder, const std::string& targetUtf8);
