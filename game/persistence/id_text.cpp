#include "game/persistence/id_text.h"

#include "engine/ui/text.h"
#include "game/persistence/player_data_sync.h"
#include "game/services/play_games_controller.h"

namespace game {

void IDText::Start() {
  Refresh();
  if (auto* controller = PlayGamesController::instance.get()) {
    engine::Ref<IDText> self(this);
    controller->OnLogIn += [self] {
      if (self) self->Refresh();
    };
    controller->OnLogOut += [self] {
      if (self) self->Refresh();
    };
  }
}

void IDText::Refresh() {
  if (text) text->text = PlayerDataSync::GetIdentifier();
}

}  // namespace game
