#pragma once

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace game {

class RankedMenu;
class RankedToggle;

namespace ranked_interface {

// The race panel over the in-level interface: race time, best time, the leaderboard preview
// in a scroll area with its loading cover, the player's own rank, retry, leave and the
// services' own leaderboard view. Hidden until a race ends.
RankedMenu& BuildRankedMenu(engine::SceneObject& canvas);

// The race mark over the menu, shown while race mode is on and the main page shows: a ribbon
// under the main page's buttons (built before the pages, so that every page and the shop lie
// over it), whose tap opens the services' leaderboards. Returns the ribbon's button.
engine::Button& BuildRaceOverlayOnMain(engine::SceneObject& menuCanvas);
// The main page's race switch, a row beside the Play button: "Race" with a switch that shows
// race mode, faded while the player is not logged in. The ribbon's tap goes through it.
RankedToggle& BuildRaceToggle(engine::SceneObject& mainPage, engine::Button& ribbon);
// The selection page's race mark: a line under the level map that says how a race starts.
void BuildRaceOverlay(engine::SceneObject& selectionPage);

}  // namespace ranked_interface
}  // namespace game
