// Small value lookups of the screen helpers that need no widget: the sex
// codes of the person data and indexes into fixed name lists.
#pragma once
#include <span>
#include <string>
#include <string_view>

int ParseSexCode(std::string_view Text);  // 1 male, 2 female, 3 pregnant, 4 nursing, 0 other
int StrArrayIndexOf(std::string_view Text, std::span<const char* const> Names);
std::string StrArrayItem(int N, std::span<const char* const> Names);
