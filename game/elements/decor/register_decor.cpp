#include "game/elements/element_factory.h"

namespace game {

void RegisterDecor(ElementFactory& factory) { (void)factory; }

}  // namespace game
