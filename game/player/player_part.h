#pragma once

#include <string>

namespace game {

// The four kinds of parts a character is assembled from; the values are stored in saves.
enum class PlayerPart { Base = 0, Skin = 1, Tag = 2, Particles = 3 };

// The enumeration name of a kind ("Base", "Skin", ...), or its number for any other value.
inline std::string PlayerPartName(PlayerPart part) {
  switch (part) {
    case PlayerPart::Base:
      return "Base";
    case PlayerPart::Skin:
      return "Skin";
    case PlayerPart::Tag:
      return "Tag";
    case PlayerPart::Particles:
      return "Particles";
  }
  return std::to_string(static_cast<int>(part));
}

}  // namespace game
