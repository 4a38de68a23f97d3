// The pickers the editor's panes ask (dish class, photo, facility food name).
// The screens that pick install these; one that is not installed answers
// cancel, so the command that asked changes nothing. The food search itself
// is reached through the core's tree hooks (TTreeVKyuHooks::PickFoods).
#pragma once
#include <functional>
#include <optional>
#include <string>

struct TEditorPicks {
  // The dish-class dialog on a comma list of classes: the new list on OK.
  std::function<std::optional<std::string>(const std::string& classes)> PickClass;
  // The one-photo picker on the kind's image folder, starting at the current
  // name: the chosen picture file (a full CP932 path) on OK.
  std::function<std::optional<std::string>(int kind, const std::string& folder, const std::string& name)> PickPhoto;
  // The facility food-name dialog of one food: the new facility name on OK.
  std::function<std::optional<std::string>(const std::string& code, const std::string& name)> FacilityName;
};
TEditorPicks& EditorPicks();

// The hooks' answers, cancel where none is installed.
std::optional<std::string> EditorPickClass(const std::string& classes);
std::optional<std::string> EditorPickPhoto(int kind, const std::string& folder, const std::string& name);
std::optional<std::string> EditorFacilityName(const std::string& code, const std::string& name);
