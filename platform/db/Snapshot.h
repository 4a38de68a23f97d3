// Copies of the data file that stay whole while another program may have it
// open: SQLite's online backup into a file of its own, and the check that a
// copy is sound before it is put back. Paths are UTF-8.
#pragma once
#include <string>

namespace db {

// The database at from as one consistent snapshot in the single file to (an
// existing file is replaced): the pages of a "-wal" file are in it, and it
// keeps no journal of its own. Waits for another program's lock as long as a
// connection would. False (nothing left at to) when the source cannot be read
// or the copy cannot be written.
bool snapshotFile(const std::string& from, const std::string& to, std::string* error = nullptr);

// How much of a file the soundness check reads: both read every page;
// Integrity also matches every index with its table's rows.
enum class SoundCheck { Integrity, Quick };

// True when the file opens as a database and PRAGMA integrity_check (or
// quick_check) answers "ok"; otherwise *error holds what SQLite found.
bool fileIsSound(const std::string& path, std::string* error = nullptr, SoundCheck how = SoundCheck::Integrity);

}  // namespace db
