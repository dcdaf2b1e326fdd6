/*
 * Runs the coin shower as one routine: a short wait, a burst outward, a rest, a flight to the
 * counter, then payment. The value sits in `owed` from the start until Settle pays it, so a shower
 * can be cut short at any wait without losing coins. Positions are compared in one space, screen
 * for interface objects and world for others, and MoveTo turns them back into local units.
 */
#include "game/ads/coin_ad_button.h"

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/missing_piece.h"
#include "game/economy/coin_management.h"

namespace game {
namespace {

constexpr float kRealSecondsBeforeShower = 0.5f;
// Each move covers a fixed share of the distance left, so coins start fast and ease in. After 20
// moves of 0.3 about 0.08% of the way remains (0.7^20); after 30 of 0.2 about 0.12%.
constexpr int kBurstMoves = 20;
constexpr float kBurstStep = 0.3f;
constexpr int kRestSteps = 4;
constexpr int kFlightMoves = 30;
constexpr float kFlightStep = 0.2f;

// Where an object stands: its centre on the screen for interface objects, else in the world.
engine::Vector2 Where(const engine::SceneObject& object) {
  if (auto* rect = object.GetComponent<engine::RectTransform>()) {
    const engine::Rect r = rect->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  const engine::Vector3 p = object.transform.position();
  return {p.x, p.y};
}

void MoveTo(engine::SceneObject& object, engine::Vector2 at) {
  if (auto* rect = object.GetComponent<engine::RectTransform>()) {
    const engine::RectTransform* parent = rect->parentRect();
    const engine::Vector2 unit = parent ? parent->PixelsPerUnit() : rect->PixelsPerUnit();
    const engine::Vector2 delta = at - Where(object);
    // A canvas scaled to nothing would mean dividing by zero; the object stays put instead.
    // Otherwise 30 pixels at 2 pixels per unit become 15 local units.
    if (unit.x == 0 || unit.y == 0) return;
    rect->SetLocalPosition(rect->LocalPosition() +
                           engine::Vector2{delta.x / unit.x, delta.y / unit.y});
    return;
  }
  object.transform.SetPosition({at.x, at.y, object.transform.position().z});
}

// How far `radius` of this object's units reaches where its coins move.
float Reach(const engine::SceneObject& object, float radius) {
  if (auto* rect = object.GetComponent<engine::RectTransform>())
    return radius * rect->PixelsPerUnit().x;
  return radius;
}

// Draws points in a square until one falls inside the unit circle, which keeps the directions
// even; the corners would otherwise be favoured. Points almost at the centre are drawn again, as
// their length is too small to divide by. (0.3, 0.4) has length 0.5 and gives (0.6, 0.8).
engine::Vector2 RandomDirection() {
  for (;;) {
    const engine::Vector2 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
    const float length = p.magnitude();
    if (length > 1e-4f && length <= 1) return p / length;
  }
}

}  // namespace

void CoinAdButton::MoveAll(const std::vector<engine::Vector2>& targets, float t) {
  for (std::size_t i = 0; i < coins.size(); ++i) {
    if (coins[i]) MoveTo(*coins[i], engine::Vector2::Lerp(Where(*coins[i]), targets[i], t));
  }
}

void CoinAdButton::Pay(int value) {
  if (CoinManagement* wallet = CoinManagement::Instance()) {
    wallet->AddCoins(value);
    OnCoinsPaid.Invoke(value);
  } else {
    MissingPiece::Report("CoinManagement", "the coins of a reward are not paid");
  }
}

void CoinAdButton::Settle() {
  const int unpaid = owed;
  // Cleared before paying, so a listener of OnCoinsPaid that leads back here finds nothing owed
  // and can't cause a second payment.
  owed = 0;
  if (unpaid != 0) Pay(unpaid);
  for (auto& coin : coins) {
    if (coin) engine::SceneObject::Destroy(coin.get());
  }
  coins.clear();
}

engine::Routine CoinAdButton::Reward() {
  // A second reward before the first has landed pays the first at once.
  Settle();
  // Set before the first wait, so Settle pays even if the shower is stopped before a coin appears.
  owed = rewardValue;
  co_await engine::WaitForSecondsRealtime(kRealSecondsBeforeShower);
  std::vector<engine::Vector2> targets;
  const engine::Vector2 centre = Where(gameObject());
  const float reach = Reach(gameObject(), radius);
  if (coinSpriteCount > 0 && !coinTemplate) {
    MissingPiece::Report("The coin of the coin shower", "coins are paid without the shower");
  }
  // Without a template no coin is made, but the routine still runs through its waits and pays at
  // the end.
  for (int i = 0; i < coinSpriteCount && coinTemplate; ++i) {
    engine::SceneObject& coin = coinTemplate.Instantiate(&gameObject());
    MoveTo(coin, centre);
    coins.emplace_back(&coin);
    targets.push_back(centre + RandomDirection() * reach);
  }
  engine::Debug::Log("instantiated coins");
  co_await engine::WaitForFixedUpdate();
  for (int move = 0; move < kBurstMoves; ++move) {
    MoveAll(targets, kBurstStep);
    co_await engine::WaitForFixedUpdate();
  }
  for (int step = 0; step < kRestSteps; ++step) co_await engine::WaitForFixedUpdate();
  if (rewardPosition) {
    // The counter's place is read once, so the coins fly to where it stood at this moment. Without
    // a counter the targets stay on the burst circle and payment follows all the same.
    const engine::Vector2 counter = Where(*rewardPosition);
    for (std::size_t i = 0; i < coins.size(); ++i) {
      targets[i] = counter;
      if (!coins[i]) continue;
      const engine::Vector2 at = Where(*coins[i]);
      coins[i]->SetParent(rewardPosition.get(), true);
      // The new parent may have other units, so the coin is put back on the point measured before
      // the change.
      MoveTo(*coins[i], at);
    }
  }
  co_await engine::WaitForFixedUpdate();
  for (int move = 0; move < kFlightMoves; ++move) {
    if (move > 0) co_await engine::WaitForFixedUpdate();
    MoveAll(targets, kFlightStep);
  }
  Settle();
  co_await engine::NextFrame();
}

}  // namespace game
