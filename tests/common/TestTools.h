// Helpers shared by the test programs: temporary folders, the settings folder
// and the place where rendered pictures go for a person to look at.
#pragma once
#include <QTemporaryDir>
#include <string>

namespace testtools {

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
  std::string oldHome_;
  bool hadHome_ = false;
};

// Folder under the build tree where gallery tests write their PNG files.
std::string galleryDir();

// The shared food composition table, or "" when it is not present.
std::string foodCompositionDir();

}  // namespace testtools
