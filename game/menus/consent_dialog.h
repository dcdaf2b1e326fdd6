#pragma once

#include "engine/core/template.h"

namespace game {

// The consent dialog of the first start, drawn over whatever scene is loading.
engine::Template ConsentDialogTemplate();

}  // namespace game
