#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "platform/ads/desktop_house_ads.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// What a house advertisement promotes: something of the game the player has not had yet.
struct HouseAdContent {
  std::string art;  // an assets/art/ui file name
  std::string title;
  std::string body;
};

// The promotions that fit the player's progress now, in a fixed order: the next world not yet
// visited, hard mode, the shop's looks.
std::vector<HouseAdContent> HouseAdContents(int worldsCleared, int worldCount, bool hardMode);

// A house advertisement on screen: its countdown runs in real time (the game stands still
// under it) and shows on the card; the close button (and the back key) ends it. A rewarded card
// may be closed at any time, which skips it; an interstitial only once its countdown ran out.
class HouseAdCard : public engine::Component {
 public:
  bool rewarded = false;
  float countdown = 5;
  engine::Ref<engine::Text> countdownText;
  engine::Ref<engine::Text> closeCaption;
  engine::Ref<engine::Button> closeButton;
  std::function<void(bool countdownDone)> closed;

  bool CountdownDone() const { return countdown <= 0; }
  void Close();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Show();
  void Answer();
};

// Builds the cards of the desktop's house advertisements over whatever scene shows.
class HouseAdCards : public platform::HouseAdCardView {
 public:
  explicit HouseAdCards(int worlds) : worldCount(worlds) {}
  void ShowCard(const Card& card, std::function<void(bool countdownDone)> closed) override;

 private:
  int worldCount;
  // Turns through the fitting promotions, one card after the other.
  std::size_t shown = 0;
};

}  // namespace game
