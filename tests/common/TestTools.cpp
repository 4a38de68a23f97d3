#include "TestTools.h"

#include <QDir>
#include <cstdlib>

namespace testtools {

EnvVar::EnvVar(const char* name, const std::string& value) : name_(name) {
  if (const char* old = std::getenv(name)) old_ = old;
  setenv(name, value.c_str(), 1);
}

EnvVar::~EnvVar() {
  if (old_) setenv(name_, old_->c_str(), 1);
  else unsetenv(name_);
}

TempHome::TempHome() : home_("ORTALIN_HOME", dir_.path().toStdString()) {}

TempHome::~TempHome() = default;

std::string TempHome::path() const { return dir_.path().toStdString(); }

std::string TempHome::file(const std::string& name) const { return path() + "/" + name; }

std::string galleryDir() {
  std::string dir = std::string(ORTALIN_BINARY_DIR) + "/gallery";
  QDir().mkpath(QString::fromStdString(dir));
  return dir;
}

std::string foodCompositionDir() {
  const char* env = std::getenv("ORTALIN_FOOD_CSV_DIR");
  QString dir = env ? QString::fromUtf8(env)
                    : QString::fromUtf8(ORTALIN_SOURCE_DIR) + "/../shared/data/food-composition-2020";
  if (!QFile::exists(dir + "/body.csv")) return {};
  return QDir(dir).canonicalPath().toStdString();
}

}  // namespace testtools
