// The database aliases ("food" -> the data folder): named parameter sets
// ("TYPE", "PATH", ...) kept in an INI file in the user's configuration
// folder, one section per alias. Every change is saved at once.
// Names, parameters and paths are CP932 text, as the program keeps them.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace db {

class AliasRegistry {
 public:
  // The registry's file: "Alias.INI" in $ORTALIN_HOME when set, else in
  // $XDG_CONFIG_HOME/ortalin (~/.config/ortalin). UTF-8 path.
  static std::string defaultFile();

  explicit AliasRegistry(std::string fileUtf8 = defaultFile());
  const std::string& file() const { return file_; }

  bool exists(std::string_view alias) const;
  std::vector<std::string> aliases() const;
  // The parameters of an alias in their order, as "KEY=value" pairs.
  std::vector<std::pair<std::string, std::string>> params(std::string_view alias) const;
  std::optional<std::string> param(std::string_view alias, std::string_view key) const;
  // The "PATH" parameter, looked up by name, with Windows separators turned
  // into "/"; nullopt when the alias or its path is missing.
  std::optional<std::string> path(std::string_view alias) const;

  // A standard alias of the given driver pointing at path. False when the
  // file could not be written.
  bool add(std::string_view alias, std::string_view path, std::string_view driver = "PARADOX");
  // Re-points an alias (creating it when missing). False when not saved.
  bool setPath(std::string_view alias, std::string_view path);
  bool setParam(std::string_view alias, std::string_view key, std::string_view value);

  // True when two folder texts name the same folder: compared as canonical
  // absolute paths ("/a/b/", "/a//b" and "/a/c/../b" are one folder; case
  // counts, as it does on Linux).
  static bool samePath(std::string_view a, std::string_view b);

 private:
  std::string file_;
};

}  // namespace db
