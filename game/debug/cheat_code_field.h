#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// The menu leaves an empty rectangle named kCheatCodeFieldName on its options page; the code
// field is built into it when the menu scene loads.
inline constexpr const char* kCheatCodeFieldName = "CheatCodeField";

// Builds the text field, its placeholder, the celebration effect and the CheatcodeInput into
// `slot` (which keeps its name and rectangle).
void BuildCheatCodeField(engine::SceneObject& slot);
// From now on every loaded scene with an unfilled kCheatCodeFieldName gets its field. Call once
// per engine, after it was created.
void InstallCheatCodeField();

}  // namespace game
