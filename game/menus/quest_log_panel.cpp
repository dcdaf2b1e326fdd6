#include "game/menus/quest_log_panel.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/helper.h"

namespace game {

void QuestLogPanel::OnClick() {
  extended = !extended;
  if (scrollRect) scrollRect->SetVerticalNormalizedPosition(extended ? 0.0f : 1.0f);
  ShowOpen(extended);
}

void QuestLogPanel::ShowOpen(bool open) {
  if (blockingImage) blockingImage->SetEnabled(open);
  if (closeButton) closeButton->SetActive(open);
}

void QuestLogPanel::OnDrag(engine::Vector2 v) {
  if (v.y <= 0.05f || 1 - v.y <= 0.05f) scrolling = false;
  if (v.y < 0.6f && !extended && !scrolling) {
    Fling(true);
  } else if (v.y > 0.4f && extended && !scrolling) {
    Fling(false);
  }
}

void QuestLogPanel::Fling(bool open) {
  if (scrollRect) {
    // The finger lets go of the drawer; the rest of its drag no longer moves it.
    engine::PointerEventData released;
    scrollRect->OnEndDrag(released);
    scrollRect->velocity = {0, open ? kFlingSpeed : -kFlingSpeed};
  }
  extended = open;
  ShowOpen(open);
  scrolling = true;
  // One timer at a time: an older one must not end this fling's rest early.
  if (restTimer.IsRunning()) StopCoroutine(restTimer);
  engine::Ref<QuestLogPanel> self(*this);
  restTimer = StartCoroutine(Helper::DoLaterRealtime(
      [self] {
        if (self) self->scrolling = false;
      },
      kRestSeconds));
}

}  // namespace game
