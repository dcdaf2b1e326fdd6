#pragma once

namespace game {

class PopupChooseSaveState;

// The choice between the cloud's save and this device's, over everything else on screen: the
// cloud's upload time, coins and sugar beside the local ones, and a button for each copy.
PopupChooseSaveState& BuildChooseSaveStatePopup();

}  // namespace game
