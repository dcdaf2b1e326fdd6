// Feeds arbitrary text to the sound recipe reader and renders what it accepts: recipes are
// content files that anyone editing the game may get wrong.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/synth/sequencer.h"
#include "engine/audio/synth/sound_recipe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::synth::RecipeResult recipe = engine::synth::SoundRecipe::Parse(text, "fuzz.json");
  if (!recipe.sequence) {
    if (recipe.error.empty()) __builtin_trap();
    return 0;
  }
  engine::synth::Sequencer::Render(*recipe.sequence);
  return 0;
}
