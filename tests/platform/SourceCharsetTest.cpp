// Every character of the program's sources must exist in CP932, since narrow
// literals are compiled to it and anything else would be silently replaced.
#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TEST(SourceCharset, EveryCharacterOfTheSourcesExistsInCp932) {
  const fs::path top(ORTALIN_SOURCE_DIR);
  const char* folders[] = {"platform", "foundation", "core", "planning", "evaluation", "savrel", "zamtok"};
  int files = 0;
  for (const char* folder : folders) {
    if (!fs::exists(top / folder)) continue;
    for (const auto& e : fs::recursive_directory_iterator(top / folder)) {
      const auto ext = e.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      bool ok = true;
      cp932::fromUtf8(ss.str(), &ok);
      EXPECT_TRUE(ok) << e.path() << " holds a character that CP932 cannot hold";
      ++files;
    }
  }
  EXPECT_GT(files, 0);
}
