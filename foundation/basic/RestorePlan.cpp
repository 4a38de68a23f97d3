#include "foundation/basic/RestorePlan.h"

#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/Shell.h"

#include <filesystem>
#include <iostream>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace restoreplan {

namespace {

// Staging folders and the plan start with a dot: the lists never show hidden
// folders, so a copy left by a run that died is never taken for data.
constexpr const char* kRestoreStaging = ".savrel-restore";
constexpr const char* kPhotoStaging = ".savrel-photos";
constexpr const char* kRestorePlan = ".savrel-plan";
// The main program keeps the dish photos in this folder beside the data folder.
constexpr const char* kPhotoFolder = "FoodBmp";

bool exists(const std::string& sys) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(sys, ec));
}

// The folder named by a path, also when it ends in a separator.
fs::path lastName(const std::string& sys) {
  const fs::path p = fs::path(sys).lexically_normal();
  return p.has_filename() ? p.filename() : p.parent_path().filename();
}

std::string identityOf(const std::string& sys) {
  struct stat st{};
  if (::lstat(sys.c_str(), &st) != 0) return {};
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

// The plan: one line per folder to swap in, "data" or "photos" and the
// identity of its copy.
std::string planText(const Places& r, bool withPhotos) {
  std::string text = "data " + identityOf(r.Data.Staging) + "\n";
  if (withPhotos) text += "photos " + identityOf(r.Photos.Staging) + "\n";
  return text;
}

std::string planIdentity(const std::string& plan, const std::string& key) {
  const std::string head = key + " ";
  for (std::size_t from = 0; from < plan.size();) {
    std::size_t to = plan.find('\n', from);
    if (to == std::string::npos) to = plan.size();
    if (plan.compare(from, head.size(), head) == 0) return plan.substr(from + head.size(), to - from - head.size());
    from = to + 1;
  }
  return {};
}

// A plan file that a kill left half written (fileio writes a draft beside it
// and renames it): never a plan, since the copies were not named yet.
void clearPlanDrafts(const std::string& plan) {
  const fs::path p(plan);
  const std::string draft = p.filename().string() + ".tmp";
  std::error_code ec;
  for (fs::directory_iterator it(p.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    if (std::error_code gone; it->path().filename().string().rfind(draft, 0) == 0) fs::remove(it->path(), gone);
}

std::function<void(std::string_view)>& swapListener() {
  static std::function<void(std::string_view)> listener;
  return listener;
}

// One folder of a plan put in place: already there, or its copy swapped in.
std::string swapPlanned(const Place& place, const std::string& id, std::string_view key) {
  if (id.empty() || identityOf(place.Target) == id) return {};
  if (identityOf(place.Staging) != id) return "the copy of " + place.Target + " is gone";
  std::string err;
  if (!shell::swapIn(place.Staging, place.Target, &err)) return err.empty() ? "cannot replace " + place.Target : err;
  if (const auto& heard = swapListener()) heard(key);
  return {};
}

bool clearLeftover(const std::string& sys) {
  if (!exists(sys)) return true;
  std::string ignored;
  return shell::removeTree(sys, &ignored);
}

}  // namespace

std::string holderOf(const std::string& sys) {
  const fs::path p = fs::path(sys).lexically_normal();
  return (p.has_filename() ? p.parent_path() : p.parent_path().parent_path()).string();
}

std::string photosBeside(const std::string& sys) { return (fs::path(holderOf(sys)) / kPhotoFolder).string(); }

Places placesOf(const std::string& dataSys) {
  const fs::path parent = holderOf(dataSys);
  const std::string stem = "." + lastName(dataSys).string();
  Places r;
  r.Data = {dataSys, (parent / (stem + kRestoreStaging)).string()};
  r.Photos = {photosBeside(dataSys), (parent / (stem + kPhotoStaging)).string()};
  r.Plan = (parent / (stem + kRestorePlan)).string();
  return r;
}

bool writePlan(const Places& r, bool withPhotos) { return fileio::writeAllAtomic(r.Plan, planText(r, withPhotos)); }

std::string carryOut(const Places& r) {
  std::string plan;
  if (!fileio::readAll(r.Plan, plan)) return "cannot read " + r.Plan;
  const std::string dataId = planIdentity(plan, "data"), photoId = planIdentity(plan, "photos");
  if (dataId.empty()) return "a damaged plan: " + r.Plan;
  for (const auto& [place, id, key] : {std::tuple{r.Data, dataId, "data"}, std::tuple{r.Photos, photoId, "photos"}})
    if (std::string e = swapPlanned(place, id, key); !e.empty()) return e;
  discardOld(r.Data.Staging, r.Data.Target);
  if (!photoId.empty()) discardOld(r.Photos.Staging, r.Photos.Target);
  std::error_code ec;
  fs::remove(r.Plan, ec);
  return {};
}

void discardOld(const std::string& staging, const std::string& target) {
  const fs::path holder = staging + ".old";
  const fs::path old = holder / lastName(target);
  std::error_code ec;
  if (exists(staging)) {
    fs::remove_all(holder, ec);
    fs::create_directories(holder, ec);
    fs::rename(staging, old, ec);
  }
  const std::string gone = exists(staging) ? staging : old.string();
  std::string ignored;
  if (exists(gone) && !shell::trash(gone, &ignored)) shell::removeTree(gone, &ignored);
  fs::remove_all(holder, ec);
}

void clearStaging(const std::string& staging) {
  clearLeftover(staging);
  clearLeftover(staging + ".old");
}

void setSwapListener(std::function<void(std::string_view key)> listener) { swapListener() = std::move(listener); }

Recovery finishCut(const std::string& dataSys) {
  Recovery out;
  if (dataSys.empty() || shell::isProtected(dataSys)) return out;
  const Places r = placesOf(dataSys);
  clearPlanDrafts(r.Plan);
  if (exists(r.Plan)) {
    out.Clean = false;
    if (std::string e = carryOut(r); !e.empty()) {
      std::cerr << "restore: " << e << '\n';
      out.Message = "前回の書き戻しが途中で止まっています。続きを行えませんでした。\n" + cp932::fromUtf8(r.Data.Target);
      return out;
    }
    out.Finished = true;
    out.Message = "前回の書き戻しが途中で止まっていたので、続きを行い、書き戻しを終えました。";
    return out;
  }
  if (exists(r.Data.Staging) || exists(r.Photos.Staging) || exists(r.Data.Staging + ".old") ||
      exists(r.Photos.Staging + ".old")) {
    clearStaging(r.Data.Staging);
    clearStaging(r.Photos.Staging);
    out.Message = "前回の書き戻しは、ﾃﾞ-ﾀに手を付ける前に止まっていました。ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-はそのままです。";
  }
  return out;
}

}  // namespace restoreplan
