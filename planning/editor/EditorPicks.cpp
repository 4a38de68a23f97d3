/*
 * Holds one shared set of picker hooks and puts the editor's questions to them, taking an empty
 * hook as a cancel.
 */
#include "planning/editor/EditorPicks.h"

TEditorPicks& EditorPicks() {
  // Built on first use, so a hook may be installed during static initialisation.
  static TEditorPicks picks;
  return picks;
}

std::optional<std::string> EditorPickClass(const std::string& classes) {
  const auto& hook = EditorPicks().PickClass;
  return hook ? hook(classes) : std::nullopt;
}

std::optional<std::string> EditorPickPhoto(int kind, const std::string& folder, const std::string& name) {
  const auto& hook = EditorPicks().PickPhoto;
  return hook ? hook(kind, folder, name) : std::nullopt;
}

std::optional<std::string> EditorFacilityName(const std::string& code, const std::string& name) {
  const auto& hook = EditorPicks().FacilityName;
  return hook ? hook(code, name) : std::nullopt;
}
