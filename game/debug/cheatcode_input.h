#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class InputField;
class ParticleSystem;
}  // namespace engine

namespace game {

// The menu's promotional-code field: a matching code unlocks its player skin once per save file.
class CheatcodeInput : public engine::Component {
 public:
  struct Entry {
    std::string code;  // compared without regard to letter case
    int skin;          // skin of base 0 it unlocks and selects
    std::string message;
  };

  engine::Ref<engine::InputField> inputField;
  // Shown for 8 s of real time after a code was accepted; may be left empty.
  engine::Ref<engine::ParticleSystem> particleSystem;
  // The code texts are ours to hand out; change them here (or in the scene) for a new campaign.
  std::string surferSkinCode = "pebblesurf";
  std::string tonneSkinCode = "lockertonne";

  // Bound to the field's submission; `s` is ignored, the field's current text is checked.
  void Validate(const std::string& s);
  // The table in the order the codes are tried.
  std::vector<Entry> Codes() const;

 private:
  void Redeem(const Entry& entry);
};

}  // namespace game
