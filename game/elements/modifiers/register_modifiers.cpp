#include "game/elements/element_factory.h"

namespace game {

void RegisterMovementModifiers(ElementFactory& factory) { (void)factory; }

}  // namespace game
