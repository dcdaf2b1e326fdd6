/*
 * Raises upsetEvent with a delay: end of frame first, then 0.2 seconds more.
 */
#include "game/elements/decor/chicken_upset.h"

namespace game {

void ChickenUpset::Invoke() {
  StartCoroutine(Upset());
}

engine::Routine ChickenUpset::Upset() {
  co_await engine::WaitForEndOfFrame();
  co_await engine::WaitForSeconds(0.2f);
  upsetEvent.Invoke();
}

}  // namespace game
