// The reference-intake tables of a new data folder ("NipponE6", the intakes
// by age code, and "SGun6", the food-group amounts), filled from the CSV files
// that ship with the program: UTF-8, one header line naming the table's fields
// in the table's order, then one row a line; an empty cell stays empty.
#pragma once
#include <string>
#include <vector>

namespace db {
class Database;
}

struct TReferenceTable {
  std::string table;                           // "NipponE6" or "SGun6"
  std::vector<std::vector<std::string>> rows;  // CP932 texts by field, "" for an empty cell
};

// Reads the CSV file (UTF-8 path) of the named table whole. False, with a
// message (CP932) naming the file and the first line that cannot be read,
// when the file is missing, its header does not name the table's fields, a
// row has another number of cells, a text does not fit its field, a number
// field holds something else, or the key is empty or named twice.
bool ReadReferenceTable(const std::string& fileUtf8, const std::string& table, TReferenceTable& out,
                        std::string& error);

// Reads "NipponE6.csv" and "SGun6.csv" of folder (UTF-8); false with a
// message when either cannot be read.
bool ReadReferenceTables(const std::string& folderUtf8, std::vector<TReferenceTable>& out, std::string& error);

// Appends the rows to their tables in one transaction; the rows written.
int WriteReferenceTables(db::Database& db, const std::vector<TReferenceTable>& tables);
