#include "game/elements/element_factory.h"

namespace game {

void RegisterCollectables(ElementFactory& factory) { (void)factory; }

}  // namespace game
