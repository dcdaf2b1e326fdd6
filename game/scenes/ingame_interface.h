#pragma once

namespace game {

class IngameCanvas;

// Builds the interface laid over a level: level name, time display, pause button and panel,
// goal menu, countdown, play mode switch, and the holders of the revive offer and race panel.
IngameCanvas& BuildIngameInterface();

}  // namespace game
