/*
 * Gives a test folders and environment variables of its own and puts the earlier environment back
 * afterwards. The classes work by lifetime: a constructor notes the old value before it calls
 * setenv, and the destructor restores that value or unsets the variable. The two functions at the
 * end settle folders whose place a variable may override.
 */
#include "TestTools.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

namespace testtools {

EnvVar::EnvVar(const char* name, const std::string& value) : name_(name) {
  // An unset variable leaves old_ empty, while one set to the empty text is kept as such, so the
  // destructor can tell the two apart.
  if (const char* old = std::getenv(name)) old_ = old;
  setenv(name, value.c_str(), 1);
}

EnvVar::~EnvVar() {
  if (old_) setenv(name_, old_->c_str(), 1);
  else unsetenv(name_);
}

// dir_ is declared before home_, so the folder exists when its path goes into the variable, and
// the variable is restored before the folder is removed.
TempHome::TempHome() : home_("ORTALIN_HOME", dir_.path().toStdString()) {}

TempHome::~TempHome() = default;

std::string TempHome::path() const { return dir_.path().toStdString(); }

std::string TempHome::file(const std::string& name) const { return path() + "/" + name; }

TempUserHome::TempUserHome()
    : saved_{{"HOME", false, {}}, {"XDG_CONFIG_HOME", false, {}}, {"XDG_RUNTIME_DIR", false, {}}} {
  for (Saved& s : saved_)
    if (const char* v = std::getenv(s.name)) {
      s.had = true;
      s.value = v;
    }
  QDir d(dir_.path());
  d.mkpath(QStringLiteral(".config"));
  d.mkpath(QStringLiteral("run"));
  // Owner-only access (mode 0700) is what the XDG specification asks of the runtime folder.
  QFile::setPermissions(d.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  setenv("HOME", path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", (path() + "/.config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (path() + "/run").c_str(), 1);
}

TempUserHome::~TempUserHome() {
  for (const Saved& s : saved_) {
    if (s.had) setenv(s.name, s.value.c_str(), 1);
    else unsetenv(s.name);
  }
}

std::string TempUserHome::path() const { return dir_.path().toStdString(); }

std::string galleryDir() {
  const char* env = std::getenv("ORTALIN_GALLERY_DIR");
  std::string dir = env && *env ? std::string(env) : std::string(ORTALIN_BINARY_DIR) + "/gallery";
  QDir().mkpath(QString::fromStdString(dir));
  return dir;
}

std::string foodCompositionDir() {
  const char* env = std::getenv("ORTALIN_FOOD_CSV_DIR");
  QString dir = env ? QString::fromUtf8(env)
                    : QString::fromUtf8(ORTALIN_SOURCE_DIR) + "/data/food-composition-2020";
  if (!QFile::exists(dir + "/body.csv")) return {};
  return QDir(dir).canonicalPath().toStdString();
}

}  // namespace testtools
