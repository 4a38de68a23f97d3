/*
 * Moves the user profile between memory and the INI file and works out which access level is open.
 * One table ties each key to its field, and load and save both walk it; the three fields that hold
 * codes are hashed on the way. The level checks take the user codes from the shared profile in
 * memory, so a load must come first, while the service codes are read from the settings file at
 * each check.
 */
#include "foundation/settings/PUsrToroku.h"

#include "foundation/settings/AccessCode.h"
#include "foundation/settings/PIni.h"
#include "platform/IniFile.h"
#include "platform/State.h"

#include <algorithm>
#include <array>

TUserSettings& userSettings() { return state::owned<TUserSettings>("TUserSettings"); }

namespace {

struct ProfileKey {
  const char* key;
  std::string TUsrToroku::*field;
};

// A key's spelling is part of the file format: a changed one reads as "" from existing files.
constexpr ProfileKey kProfileKeys[] = {
    {"名前", &TUsrToroku::Name},
    {"会社名", &TUsrToroku::Company},
    {"部署名", &TUsrToroku::Department},
    {"略称", &TUsrToroku::ShortName},
    {"電話番号", &TUsrToroku::Tel},
    {"Fax", &TUsrToroku::Fax},
    {"郵便番号", &TUsrToroku::PostCode},
    {"都道府県", &TUsrToroku::Prefecture},
    {"市区町村番号", &TUsrToroku::City},
    {"ﾋﾞﾙ・ﾏﾝｼｮﾝ名", &TUsrToroku::Building},
    {"Eﾒ-ﾙｱﾄﾞﾚｽ", &TUsrToroku::EMail},
    {"職業", &TUsrToroku::Occupation},
    {"使用目的", &TUsrToroku::Purpose},
    {"uLv1", &TUsrToroku::uLv1},
    {"uLv2", &TUsrToroku::uLv2},
    {"uLv3", &TUsrToroku::uLv3},
    {"uMailName", &TUsrToroku::uMailName},
    {"登録区分", &TUsrToroku::Kubun},
};
static_assert(std::size(kProfileKeys) == 18);

constexpr const char* kUserSection = "User";
constexpr const char* kServiceSection = "ServiceCode";
constexpr const char* kServiceKeys[] = {"Level4", "Level5"};

bool isCodeKey(const ProfileKey& k) {
  return k.field == &TUsrToroku::uLv1 || k.field == &TUsrToroku::uLv2 || k.field == &TUsrToroku::uLv3;
}

// The user codes by level: codes()[k] for k = 1..3 (index 0 unused), and
// their keys.
std::array<std::string*, 4> codes() {
  TUsrToroku& u = userSettings().UsrToroku;
  return {nullptr, &u.uLv1, &u.uLv2, &u.uLv3};
}
constexpr const char* kCodeKeys[] = {nullptr, "uLv1", "uLv2", "uLv3"};

}  // namespace

void UsrTorokuLoad(const std::string& programPath) {
  const std::string file = IniFilePathOf(programPath);
  for (const auto& k : kProfileKeys) {
    std::string v = ini::readString(file, kUserSection, k.key, "");
    if (isCodeKey(k) && !v.empty() && !AccessCodeIsHashed(v)) {
      v = AccessCodeProtect(v);
      ini::write(file, kUserSection, k.key, v);  // a failure leaves the old file; memory holds the digest anyway
    }
    userSettings().UsrToroku.*k.field = v;
  }
}

bool UsrTorokuSave(const std::string& programPath) {
  const std::string file = IniFilePathOf(programPath);
  bool ok = true;
  for (const auto& k : kProfileKeys) {
    std::string& v = userSettings().UsrToroku.*k.field;
    if (isCodeKey(k)) v = AccessCodeProtect(v);
    // The write stands before "&& ok" so that one failure does not stop the later keys from being
    // written.
    ok = ini::write(file, kUserSection, k.key, v) && ok;
  }
  return ok;
}

void CalcUseLevel() {
  const auto c = codes();
  int level = 3;
  // Counting down lets the lowest set code win: with uLv1 empty and uLv2 and uLv3 set, level
  // becomes 2, then 1.
  for (int k = 3; k >= 1; --k)
    if (!c[k]->empty()) level = k - 1;
  userSettings().UseLevel = level;
}

int LevelOfCode(const std::string& code) {
  // The highest level is tried first, so a text that serves as the code of two levels opens the
  // higher one. An unset code matches nothing.
  for (int level = 5; level >= 4; --level) {
    const std::string stored = IniReadStr(kServiceSection, kServiceKeys[level - 4], "");
    if (!AccessCodeMatches(stored, code)) continue;
    // A code written in clear by hand, or an old digest, is kept from now on
    // in today's form.
    if (AccessCodeNeedsRehash(stored)) IniWriteStr(kServiceSection, kServiceKeys[level - 4], AccessCodeHash(code));
    return level;
  }
  const auto c = codes();
  for (int k = 3; k >= 1; --k) {
    if (!AccessCodeMatches(*c[k], code)) continue;
    if (AccessCodeNeedsRehash(*c[k])) {
      // An old digest: now that the code is known, store it in today's form.
      *c[k] = AccessCodeHash(code);
      ini::write(IniFilePath(), kUserSection, kCodeKeys[k], *c[k]);  // a failure leaves the old file, which still matches
    }
    // With codes for levels 1 and 3 only, the level 1 code opens 2: above = 2 is empty, above = 3
    // is set, so upTo becomes 2.
    int upTo = 3;
    for (int above = k + 1; above <= 3; ++above)
      if (!c[above]->empty()) {
        upTo = above - 1;
        break;
      }
    return upTo;
  }
  return 0;
}

bool SetServiceCode(int level, const std::string& code) {
  if (level < 4 || level > 5) return false;
  return IniWriteStr(kServiceSection, kServiceKeys[level - 4], AccessCodeHash(code));
}
