// A restore of the data folder that a kill may cut off, shared by both
// programs: the backup program makes it (SavrelRestore), and whichever of the
// two starts next finishes a restore cut off on its way, before anything opens
// the data, so that the data file never meets the photos of another version.
//
// A restore puts two folders back, the data folder and the photo folder
// "FoodBmp" beside it. Both copies are made first, hidden beside the data
// folder; then a plan file names the copies by their identity (device and
// inode), and only then are they swapped in one by one. A run that finds the
// plan knows the copies are whole: it swaps in what is not yet in place and
// finishes. A run that finds copies without a plan knows nothing was touched
// and throws them away. Paths here are system paths (UTF-8).
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace restoreplan {

// One folder a restore puts back and the copy that takes its place.
struct Place {
  std::string Target, Staging;
};

struct Places {
  Place Data, Photos;
  std::string Plan;
};

// The places of a restore of the data folder dataSys.
Places placesOf(const std::string& dataSys);

// The folder that holds a folder (also when the path ends in a separator),
// and the photo folder beside a data folder.
std::string holderOf(const std::string& sys);
std::string photosBeside(const std::string& sys);

// The plan naming the copies (the photos' copy only withPhotos), written whole
// or not at all.
bool writePlan(const Places& r, bool withPhotos);

// Carries out the plan on file: both folders in place, the old ones to the
// trash, the plan removed last. "" when done, else why not (for standard error).
std::string carryOut(const Places& r);

// What was in target's place, now in staging, to the trash under target's own
// name (else deleted: the old copy is no longer anyone's).
void discardOld(const std::string& staging, const std::string& target);

// A staging folder and the holder its old copy passes through, as a run that
// died left them: nothing in them is anyone's.
void clearStaging(const std::string& staging);

// Told the folder's key ("data", "photos") each time a copy of a plan has
// taken its place: a kill test ends the run there, between the two swaps.
void setSwapListener(std::function<void(std::string_view key)> listener);

// What a run that was killed left beside the data folder, put right.
struct Recovery {
  bool Clean = true;      // no restore plan was found
  bool Finished = false;  // a restore cut off earlier is now complete
  std::string Message;    // for the user (CP932); "" when nothing was found
};

// A restore whose plan is on file is finished; copies made before the plan
// are thrown away (the data is as it was). The messages are the backup
// program's words; the technical detail of a failure goes to standard error.
Recovery finishCut(const std::string& dataSys);

}  // namespace restoreplan
