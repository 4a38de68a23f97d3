/*
 * Holds the shared menu globals; KonKindSet keeps just the low eight bits of a kind.
 */
#include "core/KMBKon.h"

unsigned char KonMode = 0;
int KonSubMode = 0;
unsigned char KonKind = 0;
unsigned char KonKindDef = 0;
std::vector<std::string> KonMakerList;

void KonKindSet(int kind) {
  KonKind = static_cast<unsigned char>(kind);
  KonKindDef = KonKind;
}
