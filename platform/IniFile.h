// Settings files in the old private-profile form: "[section]" lines and
// "key=value" lines, CP932 bytes with CR LF line ends. Section and key names
// match ignoring ASCII case; Japanese names compare byte for byte. Every call
// opens, reads or rewrites, and closes the file; a write goes through a
// temporary file and keeps the order of everything else in the file.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ini {

// The value of key in section, or nullopt when the file, the section or the
// key is missing. Blanks around the value are dropped, and one pair of quotes
// ("..." or '...') around it is taken off.
std::optional<std::string> read(const std::string& fileUtf8, std::string_view section, std::string_view key);

std::string readString(const std::string& fileUtf8, std::string_view section, std::string_view key,
                       std::string_view def);

// Writes key=value into section, creating the file and the section when
// missing. False when the file could not be written (the old file stays) and
// when the text cannot be held by one line or would not read back (a line
// break anywhere, "=" in the key, "]" in the section, a name that ends inside
// a double-byte character or has blanks at either end): nothing is written then.
bool write(const std::string& fileUtf8, std::string_view section, std::string_view key, std::string_view value);

bool deleteKey(const std::string& fileUtf8, std::string_view section, std::string_view key);
bool deleteSection(const std::string& fileUtf8, std::string_view section);

std::vector<std::string> sections(const std::string& fileUtf8);
std::vector<std::string> keys(const std::string& fileUtf8, std::string_view section);

}  // namespace ini
