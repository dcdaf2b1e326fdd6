#include "game/elements/element_factory.h"

namespace game {

void RegisterHazards(ElementFactory& factory) { (void)factory; }

}  // namespace game
