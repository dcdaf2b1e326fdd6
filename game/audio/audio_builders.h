#pragma once

namespace game {

// The audio objects of the scenes, each called by its scene's builder.

// Background scene (kept for the whole run): the interface's sound player, the character's
// sound player, the vibration and the mutes remembered from last time.
void BuildBackgroundAudio();
// A world scene: the world's sound player and the world's music, which the level play fades.
void BuildWorldAudio(int world);
// The menu: its music, faded in when the menu starts.
void BuildMenuMusic();

}  // namespace game
