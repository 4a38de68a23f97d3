// Helpers shared by the test programs: temporary folders, the settings folder
// and the place where rendered pictures go for a person to look at.
#pragma once
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testtools {

// Sets an environment variable for the life of the object.
class EnvVar {
 public:
  EnvVar(const char* name, const std::string& value);
  ~EnvVar();
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A temporary folder that also serves as the settings folder ($ORTALIN_HOME)
// for as long as it lives.
class TempHome {
 public:
  TempHome();
  ~TempHome();
  std::string path() const;                       // UTF-8
  std::string file(const std::string& name) const; // UTF-8 path inside it
 private:
  QTemporaryDir dir_;
  EnvVar home_;
};

// A temporary folder that is also the user's home ($HOME, with
// $XDG_CONFIG_HOME and $XDG_RUNTIME_DIR inside it) for as long as it lives, so
// that the documents folder and the runtime folder are the test's own.
class TempUserHome {
 public:
  TempUserHome();
  ~TempUserHome();
  std::string path() const;  // UTF-8
 private:
  QTemporaryDir dir_;
  struct Saved { const char* name; bool had; std::string value; };
  Saved saved_[3];
};

// A trash of the test's own while it lives (the freedesktop trash under a
// temporary home), never the trash of the person running the tests.
class TempTrash {
 public:
  TempTrash() : data_("XDG_DATA_HOME", home_.path() + "/.local/share") {}
  std::string files() const { return home_.path() + "/.local/share/Trash/files/"; }  // UTF-8

 private:
  TempUserHome home_;
  EnvVar data_;
};

// Folder under the build tree where gallery tests write their PNG files
// ($ORTALIN_GALLERY_DIR when set).
std::string galleryDir();

// The shared food composition table, or "" when it is not present.
std::string foodCompositionDir();

}  // namespace testtools
