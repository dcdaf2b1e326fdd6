#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// The rectangle of the options page that holds the code field.
inline constexpr const char* kCheatCodeFieldName = "CheatCodeField";

// Builds the text field, its placeholder, the celebration effect and the CheatcodeInput into
// `slot` (which keeps its name and rectangle).
void BuildCheatCodeField(engine::SceneObject& slot);

}  // namespace game
