#include "game/scenes/menu_rewards.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_button.h"
#include "game/ads/ads_settings.h"
#include "game/ads/coin_ad_button.h"
#include "game/audio/game_audio_mixer.h"
#include "game/audio/game_sounds.h"
#include "game/menus/esc_button.h"
#include "game/menus/rotated_image.h"
#include "game/menus/v_button.h"
#include "game/rewards/animated_pose.h"
#include "game/rewards/coin_farm_idle.h"
#include "game/rewards/farm_bonus_coin.h"
#include "game/rewards/persistent_timer.h"
#include "game/rewards/reward_event.h"
#include "game/rewards/spinning_wheel.h"
#include "game/rewards/spinning_wheel_animator.h"
#include "game/rewards/spinning_wheel_coin_boost_reward.h"
#include "game/rewards/spinning_wheel_coin_reward.h"
#include "game/rewards/spinning_wheel_positioner.h"
#include "game/scenes/ad_interface.h"
#include "game/scenes/ui_kit.h"
#include "game/services/service_pages.h"

namespace game {

using engine::SceneObject;
using engine::Vector2;
using namespace ui_kit;

namespace {

// Over the menu's pages and below its message popups.
constexpr int kCardLayer = 40;
// The farm's bonus coin falls for as long as the farm waits before adding it.
constexpr float kBonusDropSeconds = 2.2f;

// The farm's card: rate, coins ready out of the capacity, collect and close.
SceneObject& BuildFarmCard(CoinFarmIdle& farm) {
  SceneObject& shade = MakeCanvas("CoinFarmPopup", kCardLayer);
  SceneObject& card = Card(shade, "Farm", {1300, 900});
  Label(Rect(card, "Title", kTop, {0, -110}, {1100, 130}), "Coin farm", 90, kInk);
  SceneObject& picture = Rect(card, "Basket", kTop, {-300, -300}, {380, 380});
  Picture(picture, "farm_basket").preserveAspect = true;
  Label(Rect(card, "RateCaption", kTop, {230, -270}, {640, 80}), "Coins an hour", 54, kInk, false);
  farm.idleRateText = &Label(Rect(card, "Rate", kTop, {230, -350}, {640, 90}), "12", 80, kInk);
  Label(Rect(card, "ReadyCaption", kTop, {230, -450}, {640, 80}), "Ready to collect", 54, kInk,
        false);
  farm.capacityText = &Label(Rect(card, "Ready", kTop, {230, -530}, {640, 90}), "0/200", 80, kInk);
  engine::Ref<CoinFarmIdle> self(farm);
  engine::Ref<SceneObject> popup(shade);
  PageButton(card, "Collect", kBottom, {-200, 120}, {520, 150}, "icon_coin", "Collect",
             [self, popup] {
               if (self) self->CollectCoins();
               if (popup) popup->SetActive(false);
             });
  VButton& close = PageButton(card, "Close", kBottom, {320, 120}, {360, 150}, "", "Close", [popup] {
    if (popup) popup->SetActive(false);
  });
  close.gameObject().AddComponent<EscButton>();
  shade.SetActive(false);
  return shade;
}

// The coin that drops onto the pile as the bonus is added.
void AddBonusCoin(SceneObject& spot, CoinFarmIdle& farm) {
  auto& animator = spot.AddComponent<engine::Animator>();
  FarmBonusCoin::AddStates(animator, kBonusDropSeconds);
  farm.coinAnimation = animator;
  SceneObject& coin = Rect(spot, "BonusCoin", kCentre, {30, 40}, {110, 110});
  Picture(coin, "icon_coin").raycastTarget = false;
  auto& drop = spot.AddComponent<FarmBonusCoin>();
  drop.animator = animator;
  drop.coin = coin.GetComponent<engine::RectTransform>();
}

// The wheel's card: the wheel with its pin on the left, what the player can do on the right.
// Laid out for a 16:9 screen; the positioner scales the whole card with the screen's height.
constexpr Vector2 kWheelCardSize{1840, 1000};
constexpr float kWheelSide = 800;
// Where the wheel's square begins, from the card's left edge: inside the panel's frame line.
constexpr float kWheelLeft = 170;
// The wheel's share of the screen's height; the card grows with it while it fits the screen.
constexpr float kWheelHeightShare = 0.6f;
// The most of the screen's width or height the card may take, leaving the shade around it.
constexpr float kWheelCardScreenFill = 0.94f;
constexpr Vector2 kControlsSize{560, 800};
// The controls' right edge, in from the card's right edge: inside the panel's frame line.
constexpr float kControlsRightInset = 180;
constexpr int kSegments = 12;
// The cooldown between free spins, in minutes.
constexpr float kWheelCooldownMinutes = 240;
constexpr float kPrizeSide = 120;
// The won prize is shown this much larger than on the wheel.
constexpr float kWonPrizeScale = 2.2f;
// How far the pin swings when a segment knocks it, in degrees at full speed.
constexpr float kPinKick = 24;
constexpr float kPinSide = 140;
// The pin's knob overhangs the wheel's rim by this much, its tip reaching in over the segment.
constexpr float kPinOverhang = 70;
constexpr float kHubSide = 120;
constexpr float kShineSide = 520;

// The wheel's middle, the point the hub, the shine and the won prize are centred on, in the
// card's units from its left middle.
constexpr float kWheelMiddle = kWheelLeft + kWheelSide / 2;

// A prize: its picture (turned with its segment) and its label under it. The coin prize shows
// the bare number; the boost keeps its "{0}m" of minutes.
engine::Template PrizeTemplate(const std::string& name, const std::string& art, bool coins) {
  return engine::Template(name, [art, coins](SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetAnchors(kCentre, {kPrizeSide, kPrizeSide});
    auto& icon = root.AddComponent<RotatedImage>();
    icon.sprite = UiArt(art);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    engine::Text& text = Label(Rect(root, "Label", kBottom, {0, -22}, {220, 64}), "", 50, kInk);
    text.raycastTarget = false;
    if (coins) {
      auto& prize = root.AddComponent<SpinningWheelCoinReward>();
      prize.textFormat = "{0}";
      prize.text = text;
    } else {
      root.AddComponent<SpinningWheelCoinBoostReward>().text = text;
    }
  });
}

// An animator that plays `state` for `seconds` on its trigger, from any state and again while
// it plays, then rests.
engine::Animator& OneShotAnimator(SceneObject& object, const std::string& trigger,
                                  const std::string& state, float seconds) {
  auto& animator = object.AddComponent<engine::Animator>();
  animator.AddParameter(trigger, engine::AnimatorParameterType::Trigger);
  animator.AddParameter("speed", engine::AnimatorParameterType::Float);
  animator.AddState("Idle").loop = false;
  engine::AnimatorState& shot = animator.AddState(state);
  shot.length = seconds;
  shot.loop = false;
  animator.AddAnyStateTransition(state)
      .When(engine::AnimatorConditionMode::If, trigger)
      .canTransitionToSelf = true;
  animator.AddTransition(state, "Idle").ExitTime(1);
  return animator;
}

// A square of `side` centred on the wheel's middle.
SceneObject& OnWheelMiddle(SceneObject& card, const std::string& name, float side) {
  return Rect(card, name, kLeft, {kWheelMiddle - side / 2, 0}, {side, side});
}

// What tells the premium wheel from the free one at a glance: its own disc and hub, and the
// card's title.
struct WheelLook {
  engine::Ref<engine::Image> disc;
  engine::Ref<engine::Image> hub;
  engine::Ref<engine::Text> title;

  void Show(bool premium) const {
    if (disc) disc->sprite = UiArt(premium ? "wheel_disc_premium" : "wheel_disc");
    if (hub) hub->sprite = UiArt(premium ? "wheel_hub_premium" : "wheel_hub");
    if (title) title->text = premium ? "Premium wheel" : "Prize wheel";
  }
};

// The disc, its twelve segments in ring order, the hub over them and the pin at the right,
// where the winning segment stops.
void BuildWheelDisc(SceneObject& card, SpinningWheel& wheel, SpinningWheelAnimator& animator,
                    WheelLook& look) {
  SceneObject& disc = Rect(card, "Wheel", kLeft, {kWheelLeft, 0}, {kWheelSide, kWheelSide});
  auto& face = disc.AddComponent<RotatedImage>();
  face.sprite = UiArt("wheel_disc");
  face.raycastTarget = false;
  look.disc = face;
  wheel.wheel = disc;
  for (int i = 0; i < kSegments; ++i) {
    wheel.rectTransforms.emplace_back(
        &Rect(disc, "Segment" + std::to_string(i), kCentre, {0, 0}, {kPrizeSide, kPrizeSide}));
  }
  wheel.distanceLerp = 0.68f;
  look.hub = Picture(OnWheelMiddle(card, "Hub", kHubSide), "wheel_hub");
  look.hub->raycastTarget = false;
  SceneObject& pin =
      Rect(card, "Pin", kLeft, {kWheelLeft + kWheelSide - kPinOverhang, 0}, {kPinSide, kPinSide});
  auto& pinImage = pin.AddComponent<RotatedImage>();
  pinImage.sprite = UiArt("wheel_pin");
  pinImage.raycastTarget = false;
  engine::Animator& knock = OneShotAnimator(pin, "hit", "Hit", 0.12f);
  animator.pinAnimator = knock;
  auto& swing = pin.AddComponent<AnimatedPose>();
  swing.animator = knock;
  swing.state = "Hit";
  engine::Ref<engine::Animator> knocked(knock);
  engine::Ref<SceneObject> pinObject(pin);
  swing.pose = [knocked, pinObject](float progress) {
    if (!knocked || !pinObject) return;
    const float strength = std::min(1.0f, knocked->GetFloat("speed") * 1.1f);
    pinObject->transform.SetLocalRotation(kPinKick * strength * (1 - progress));
  };
}

// Over the wheel's middle: the shine, and in it the won prize, which pops as it is collected.
void BuildPrizeDisplay(SceneObject& card, SpinningWheelAnimator& animator) {
  SceneObject& shine = OnWheelMiddle(card, "Shine", kShineSide);
  Picture(shine, "wheel_shine").raycastTarget = false;
  SceneObject& won = Rect(shine, "Won", kCentre, {0, 0}, {kPrizeSide, kPrizeSide});
  won.transform.SetLocalScale({kWonPrizeScale, kWonPrizeScale, 1});
  engine::Animator& pop = OneShotAnimator(won, "play", "Play", 1);
  auto& grow = won.AddComponent<AnimatedPose>();
  grow.animator = pop;
  grow.state = "Play";
  engine::Ref<SceneObject> wonObject(won);
  grow.pose = [wonObject](float progress) {
    if (!wonObject) return;
    const float swell = progress >= 1 ? 0 : 0.35f * std::sin(progress * 3.14159265f);
    const float scale = kWonPrizeScale * (1 + swell);
    wonObject->transform.SetLocalScale({scale, scale, 1});
  };
  shine.SetActive(false);
  animator.shine = shine;
  animator.collectRewardPosition = won;
  animator.collectRewardPositionAnimator = pop;
}

// The right side, top to bottom: the title, the cooldown, then one at a time the spin button,
// the offer of a spin for an advertisement or the collect button, and the close button at the
// foot.
void BuildWheelControls(SceneObject& card, SceneObject& shade, SpinningWheel& wheel,
                        SpinningWheelAnimator& animator, WheelLook& look) {
  engine::Ref<SpinningWheel> self(wheel);
  const float width = kControlsSize.x;
  SceneObject& side = Rect(card, "Controls", kRight, {-kControlsRightInset, 0}, kControlsSize);
  look.title = Label(Rect(side, "Title", kTop, {0, 0}, {width, 110}), "Prize wheel", 58, kInk);
  SceneObject& running = Rect(side, "Cooldown", kTop, {0, -140}, {width, 150});
  Label(Rect(running, "Caption", kTop, {0, 0}, {width, 60}), "Next free spin in", 46, kInk, false);
  engine::Text& left =
      Label(Rect(running, "Left", kBottom, {0, 0}, {width, 90}), "{0}:{1}", 76, kInk);
  wheel.playButton =
      &PageButton(side, "Spin", kTop, {0, -340}, {520, 160}, "icon_play", "Spin", [self] {
         if (self) self->Play();
       }).gameObject();
  SceneObject& offer = Rect(side, "AdOffer", kTop, {0, -320}, {width, 270});
  Label(Rect(offer, "Caption", kTop, {0, 0}, {width, 100}),
        "Watch an advertisement for one more spin", 40, kInk, false);
  engine::Button& watch =
      MakeButton(offer, "Watch", kBottom, {0, 10}, {440, 130}, "icon_play", "Watch");
  auto& ad = watch.gameObject().AddComponent<AdButton>();
  ad.myPlacementID = kRewardedPlacement;
  watch.gameObject().AddComponent<RewardEvent>().Event.Subscribe([self] {
    if (self) self->OnWatchFinishedSuccessful();
  });
  wheel.adButtonOnPanel = watch;
  wheel.panelAdButton = offer;
  VButton& collect =
      PageButton(side, "Collect", kTop, {0, -340}, {520, 160}, "icon_coin", "Collect", [self] {
        if (self) self->Collect();
      });
  animator.collectReward = collect.gameObject().GetComponent<engine::Button>();
  engine::Ref<SceneObject> popup(shade);
  VButton& close = PageButton(side, "Close", kBottom, {0, 20}, {360, 140}, "", "Close", [popup] {
    if (popup) popup->SetActive(false);
  });
  close.gameObject().AddComponent<EscButton>();
  wheel.backButton = close.gameObject();

  auto& timer = side.AddComponent<PersistentTimer>();
  timer.TimerRunningPanel = &running;
  timer.TimeLeftText = &left;
  timer.TimeToWait = kWheelCooldownMinutes;
  timer.playerPrefName = "SpinningWheelCooldown";
  wheel.timer = timer;
}

// The tick of the pin, in the mix of the interface's sounds.
void AddTickSound(SceneObject& card, SpinningWheelAnimator& animator) {
  auto& tick = card.AddComponent<engine::AudioSource>();
  tick.clip = GameSounds::Effect("wheel_tick");
  tick.playOnAwake = false;
  tick.volume = 0.6f;
  tick.outputAudioMixerGroup = GameAudioMixer::Effects();
  animator.spinAudioSource = tick;
}

// The wheel's card, built switched off: its pieces wake, and the wheel counts its free spin,
// when the player first opens it.
SceneObject& BuildWheelCard() {
  SceneObject& shade = MakeCanvas("SpinningWheelPopup", kCardLayer);
  shade.SetActive(false);
  SceneObject& card = Card(shade, "Prizes", kWheelCardSize);
  // The animator first: the wheel hides its collect button when it wakes.
  auto& animator = card.AddComponent<SpinningWheelAnimator>();
  auto& wheel = card.AddComponent<SpinningWheel>();
  animator.wheel = wheel;
  wheel.wheelAnimator = animator;
  wheel.rewardTemplate0 = PrizeTemplate("CoinPrize", "icon_coin", true);
  wheel.rewardTemplate1 = PrizeTemplate("BoostPrize", "wheel_boost", false);
  WheelLook look;
  BuildWheelDisc(card, wheel, animator, look);
  // Over the wheel, so the won prize lies on top of it.
  BuildPrizeDisplay(card, animator);
  AddTickSound(card, animator);
  BuildWheelControls(card, shade, wheel, animator, look);
  engine::Ref<SpinningWheel> shown(wheel);
  wheel.OnWheelSetUp.Subscribe([look, shown] {
    if (shown) look.Show(shown->premium);
  });
  auto& positioner = card.AddComponent<SpinningWheelPositioner>();
  positioner.rectTransform = wheel.wheel->GetComponent<engine::RectTransform>();
  positioner.scaled = card.GetComponent<engine::RectTransform>();
  positioner.heightShare = kWheelHeightShare;
  positioner.screenFill = kWheelCardScreenFill;
  return shade;
}

}  // namespace

void BuildSpinningWheel(SceneObject& page) {
  SceneObject& card = BuildWheelCard();
  SceneObject& spot = Rect(page, "SpinningWheel", {0.5f, 0.5f}, {980, 150}, {300, 300});
  SceneObject& disc = Fill(spot, "Disc");
  Picture(disc, "wheel_disc").preserveAspect = true;
  SceneObject& pin = Rect(spot, "Pin", kRight, {-10, 0}, {90, 90});
  Picture(pin, "wheel_pin").raycastTarget = false;
  engine::Ref<SceneObject> shown(card);
  engine::Ref<engine::Canvas> menu(page.GetComponentInParent<engine::Canvas>());
  disc.AddComponent<VButton>().onClick.Subscribe([shown, menu] {
    if (!shown) return;
    // A canvas learns the screen's size as it is drawn; the card, closed until now, takes the
    // menu's, so the wheel is sized for this window from its first frame.
    auto* canvas = shown->GetComponent<engine::Canvas>();
    if (canvas && menu) canvas->SetScreenSize(menu->ScreenSize());
    shown->SetActive(true);
  });
}

void BuildCoinFarm(SceneObject& page) {
  SceneObject& spot = Rect(page, "CoinFarm", {0.5f, 0.5f}, {-640, -180}, {360, 360});
  SceneObject& basket = Fill(spot, "Basket");
  Picture(basket, "farm_basket").preserveAspect = true;
  SceneObject& pile = Fill(spot, "Pile");
  engine::Image& pileImage = Picture(pile, "farm_pile_0");
  pileImage.preserveAspect = true;
  // The tap goes through the pile to the basket, which opens the card.
  pileImage.raycastTarget = false;
  auto& farm = spot.AddComponent<CoinFarmIdle>();
  farm.coinImage = &pileImage;
  AddBonusCoin(spot, farm);
  if (SceneObject* counter = page.FindChild("ExtraCoins/Balance/Icon")) {
    farm.coinRewardAnimation = ad_interface::AddCoinShower(spot, *counter);
  }
  for (int index = 0; index < 4; ++index) {
    farm.coinSprites[index] = UiArt("farm_pile_" + std::to_string(index));
  }
  SceneObject& popup = BuildFarmCard(farm);
  farm.popup = &popup;
  farm.deactivateOnDisable = {engine::Ref<engine::SceneObject>(&popup)};
  engine::Ref<CoinFarmIdle> self(farm);
  engine::Ref<SceneObject> shown(popup);
  auto& open = basket.AddComponent<VButton>();
  open.onClick.Subscribe([self, shown] {
    if (shown) shown->SetActive(true);
    if (self) self->OpenPopup();
  });
}

}  // namespace game
