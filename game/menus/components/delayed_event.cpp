/*
 * Every call starts another coroutine and nothing here cancels an earlier wait, so two triggers
 * invoke the callbacks twice.
 */
#include "game/menus/components/delayed_event.h"

#include "game/core/helper.h"

namespace game {

void DelayedEvent::Trigger() {
  auto finish = [this] { OnDelayFinished.Invoke(); };
  StartCoroutine(realtime ? Helper::DoLaterRealtime(finish, delaySeconds)
                          : Helper::DoLater(finish, delaySeconds));
}

}  // namespace game
