#pragma once

namespace game {

// The developer overlay of --debug: a DebugCanvas with its lamps and speed read-out, and the
// frame-rate label, both kept across scene loads.
void BuildDebugOverlay();
// Builds the overlay with the first scene that loads (objects need a scene to live in), and
// has every ghost draw its record. Call once per engine, after it was created.
void InstallDebugOverlay();

}  // namespace game
