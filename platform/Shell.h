// File operations that the old shell did for the program: copying folders,
// moving, and deleting through the recycle bin (here the freedesktop trash).
// Paths are UTF-8. Every call says whether it did all of its work; on failure
// *error (when given) names what went wrong.
#pragma once
#include <string>
#include <vector>

namespace shell {

// True for a folder no delete may touch: an empty path, "/", the user's home
// folder, the program's folder, and every folder that holds one of them.
bool isProtected(const std::string& path);

// True when inner is the folder outer or lies below it, compared as absolute
// paths with ".." and the links of their existing parts resolved. False when
// either is empty.
bool holds(const std::string& outer, const std::string& inner);

// Moves a file or a folder (with everything in it) to the trash. False when the
// path is protected, missing, or the trash refuses it.
bool trash(const std::string& path, std::string* error = nullptr);

// Moves every path to the trash, stopping at the first one refused.
bool trashAll(const std::vector<std::string>& paths, std::string* error = nullptr);

// Deletes a file or a folder tree for good (no undo). False for protected paths.
bool removeTree(const std::string& path, std::string* error = nullptr);

// Copies one file; an existing target is replaced only when overwrite is set.
bool copyFile(const std::string& from, const std::string& to, bool overwrite, std::string* error = nullptr);

// Copies a file or a folder tree to exactly `to` (missing parent folders are
// made, existing files replaced). Symbolic links are copied as links. A folder
// is never copied into itself or below itself.
bool copyTree(const std::string& from, const std::string& to, std::string* error = nullptr);

// Copies every entry of folder `from` into folder `to` (made when missing).
bool copyContents(const std::string& from, const std::string& to, std::string* error = nullptr);

// Copies every path into folder `toFolder` under its own name.
bool copyInto(const std::vector<std::string>& paths, const std::string& toFolder, std::string* error = nullptr);

// Renames a file or folder; across file systems it copies and then deletes the
// source. An existing target is not replaced.
bool move(const std::string& from, const std::string& to, std::string* error = nullptr);

// Puts folder `fresh` in the place of `target` (same file system). Where the
// target exists, the two change places in one step, so that `target` is never
// missing and `fresh` then holds the old one; a file system that cannot
// exchange gets the old one renamed aside first. Where it does not, a rename.
bool swapIn(const std::string& fresh, const std::string& target, std::string* error = nullptr);

}  // namespace shell
