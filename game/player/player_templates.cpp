/*
 * Assembles a playable character as an object tree inside a template, so nothing exists in a scene
 * until the template is instantiated. Make sets up the root with its physics body and Player, then
 * hands both to the helpers for collider, controllers and looks, and each helper stores what it
 * made in the Player's references. The order matters: the controllers copy the rigidbody reference
 * from the Player, so it has to be set before they are built. The kind decides which jump and run
 * controllers are added; the geometry is the same for all kinds.
 */
#include "game/player/player_templates.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/body_cast.h"
#include "game/player/drag_tag.h"
#include "game/player/jumpmanager_dash.h"
#include "game/player/jumpmanager_ice.h"
#include "game/player/jumpmanager_schoko.h"
#include "game/player/player.h"
#include "game/player/speedmanager_schoko.h"
#include "game/player/sprite_swapper.h"
#include "game/ranked/player_ghost.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Vector2;

// The position is local to the parent. Each child is put on the player layer explicitly, matching
// the layer Make gives the root.
SceneObject& Child(SceneObject& parent, const char* name, Vector2 at = {}) {
  SceneObject& o = SceneObject::Create(name, &parent);
  o.layer = BodyCast::kPlayerLayer;
  o.transform.SetLocalPosition(at);
  return o;
}

// Cuts one clip out of the numbered frame list: "land" starts at 12 with a count of 2 and so takes
// frames 12 and 13. Frames that are null or beyond the end of the list are skipped, so an
// incomplete set gives a shorter or empty clip instead of a read past the end.
engine::AnimationClip ClipOf(const PlayerTemplates::Clip& clip,
                             const std::vector<engine::SpritePtr>& frames) {
  std::vector<engine::SpritePtr> picked;
  for (int n = clip.first; n < clip.first + clip.count; ++n) {
    if (n < static_cast<int>(frames.size()) && frames[n]) picked.push_back(frames[n]);
  }
  return engine::AnimationClip::FromSprites(clip.name, std::move(picked), 12, clip.loop);
}

// run <-> fall by "grounded"; "jump" and "turn" from anywhere; landing shows the land frames.
void BuildBodyAnimator(engine::Animator& animator, const std::vector<engine::SpritePtr>& frames) {
  // The clip names become the state names that the default state and the transitions below refer
  // to by text, so renaming a clip in kClips means renaming it here too.
  for (const auto& clip : PlayerTemplates::kClips)
    animator.AddState(clip.name, ClipOf(clip, frames));
  animator.SetDefaultState("run");
  // Starts as set, so a new character stays in "run" instead of dropping into "fall" before its
  // ground state has first been reported.
  animator.AddParameter("grounded", engine::AnimatorParameterType::Bool, 1);
  animator.AddParameter("yVel", engine::AnimatorParameterType::Float);
  animator.AddParameter("jump", engine::AnimatorParameterType::Trigger);
  animator.AddParameter("turn", engine::AnimatorParameterType::Trigger);
  using Mode = engine::AnimatorConditionMode;
  animator.AddAnyStateTransition("jump").When(Mode::If, "jump");
  animator.AddAnyStateTransition("turn").When(Mode::If, "turn");
  animator.AddTransition("run", "fall").When(Mode::IfNot, "grounded");
  // The jump clip plays to its end before the fall takes over, while a landing has no exit time
  // and may cut it short.
  animator.AddTransition("jump", "fall").ExitTime(1).When(Mode::IfNot, "grounded");
  animator.AddTransition("jump", "land").When(Mode::If, "grounded");
  animator.AddTransition("fall", "land").When(Mode::If, "grounded");
  animator.AddTransition("land", "run").ExitTime(1);
  // The two exits of "turn" have opposite conditions, so when the clip ends exactly one of them
  // applies and the state cannot hang.
  animator.AddTransition("turn", "run").ExitTime(1).When(Mode::If, "grounded");
  animator.AddTransition("turn", "fall").ExitTime(1).When(Mode::IfNot, "grounded");
}

// Makes an effect that rests in an "idle" state without a clip, plays its frames once when the
// parameter is set and returns to idle at the end of the clip. The parameter's name must match the
// one the controller sets: Speedmanager fires "onWall".
engine::Animator& Splash(SceneObject& root, const char* name, Vector2 at, const char* parameter,
                         engine::AnimatorParameterType type,
                         const std::vector<engine::SpritePtr>& frames) {
  SceneObject& o = Child(root, name, at);
  o.AddComponent<engine::SpriteRenderer>();
  auto& animator = o.AddComponent<engine::Animator>();
  animator.AddState("idle");
  animator.AddState("splash", engine::AnimationClip::FromSprites("splash", frames, 20, false));
  animator.AddParameter(parameter, type);
  animator.AddTransition("idle", "splash").When(engine::AnimatorConditionMode::If, parameter);
  animator.AddTransition("splash", "idle").ExitTime(1);
  return animator;
}

// A soft flash left at both ends of a dash; the dash tints it.
engine::Template TeleportFlash() {
  return engine::Template("TeleportParticle", [](SceneObject& root) {
    auto& renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::SpriteLibrary::Current().SoftDisc(64);
    // One above the body sprite's order of 10, so the flash is drawn over the character.
    renderer.sortingOrder = 11;
    root.transform.SetLocalScale({1.5f, 1.5f, 1});
  });
}

// Returns the controller by its base type, so the caller wires the shared fields the same way for
// each kind. What only one kind needs, such as the dash's flash template, has to be set here,
// where the concrete type is still known. Runner leaves the switch and gets the plain controller.
Jumpmanager& AddJumpController(SceneObject& foot, PlayerBaseKind kind) {
  switch (kind) {
    case PlayerBaseKind::Dasher: {
      auto& dash = foot.AddComponent<JumpmanagerDash>();
      dash.teleportParticle = TeleportFlash();
      return dash;
    }
    case PlayerBaseKind::Icer:
      return foot.AddComponent<JumpmanagerIce>();
    case PlayerBaseKind::Slider:
      return foot.AddComponent<JumpmanagerSchoko>();
    case PlayerBaseKind::Runner:
      break;
  }
  return foot.AddComponent<Jumpmanager>();
}

Speedmanager& AddRunController(SceneObject& side, PlayerBaseKind kind) {
  if (kind == PlayerBaseKind::Slider) return side.AddComponent<SpeedmanagerSchoko>();
  return side.AddComponent<Speedmanager>();
}

// The capsule is centred on the root, 0.8 wide and 0.9 high, which puts the soles at y = -0.45.
// The foot sensor, the ground splash, the sprite and the particle parent are all placed from that
// same half height.
void BuildColliders(SceneObject& root, Player& p) {
  SceneObject& body = Child(root, "Body");
  auto& capsule = body.AddComponent<engine::CapsuleCollider2D>();
  capsule.SetSize({PlayerTemplates::kBodyWidth, PlayerTemplates::kBodyHeight});
  // The run controller owns horizontal speed; friction would fight it on every step.
  capsule.SetSharedMaterial({0, 0});
  p.bodyCollider = capsule;
}

// Builds the two sensors with a controller on each, because a controller hears the contacts of the
// object it sits on. Expects p.rigidbody to be set already.
void BuildControllers(SceneObject& root, Player& p, PlayerBaseKind kind,
                      const std::vector<engine::SpritePtr>& splash) {
  const float halfHeight = PlayerTemplates::kBodyHeight / 2;
  SceneObject& foot = Child(root, "FootSensor", {0, -halfHeight});
  auto& footBox = foot.AddComponent<engine::BoxCollider2D>();
  // 0.68 wide against the body's 0.8, so a wall touching the body's side does not reach the foot
  // sensor and count as ground. Centred on the soles, it spans y from -0.5 to -0.4.
  footBox.SetSize({PlayerTemplates::kBodyWidth * 0.85f, 0.1f});
  footBox.SetIsTrigger(true);
  Jumpmanager& jump = AddJumpController(foot, kind);
  jump.player = p;
  jump.rb = p.rigidbody;
  // A trigger, so that each landing puffs once: a flag that stayed set replayed the puff at
  // the last landing place for as long as the run lasted.
  jump.groundSplashAnimator = Splash(root, "GroundSplash", {0, -halfHeight}, "grounded",
                                     engine::AnimatorParameterType::Trigger, splash);

  // Wider than the body on both sides, shorter than it so floor and ceiling never count.
  SceneObject& side = Child(root, "SideSensor", {0, 0.05f});
  auto& sideBox = side.AddComponent<engine::BoxCollider2D>();
  // 1.0 wide, reaching 0.1 past the body on each side. The height is 0.45 x 1.3 = 0.585 around y =
  // 0.05, so it spans -0.2425 to 0.3425, inside the body's -0.45 to 0.45.
  sideBox.SetSize({PlayerTemplates::kBodyWidth + 0.2f, halfHeight * 1.3f});
  sideBox.SetIsTrigger(true);
  Speedmanager& run = AddRunController(side, kind);
  run.player = p;
  // The place given here is also data: Speedmanager::Awake measures the splash's offset from the
  // character and reuses it for later splashes.
  run.wallSplashAnimator = Splash(root, "WallSplash", {PlayerTemplates::kBodyWidth / 2, 0},
                                  "onWall", engine::AnimatorParameterType::Trigger, splash);
  p.jumpManager = jump;
  p.speedManager = run;
  // The slider's two controllers work as a pair. Both were chosen from the same kind, so whenever
  // the first cast succeeds the second one does too; for other kinds the first cast gives null and
  // nothing is linked.
  if (auto* schoko = dynamic_cast<JumpmanagerSchoko*>(&jump)) {
    schoko->speedmanagerSchoko = dynamic_cast<SpeedmanagerSchoko*>(&run);
  }
}

void BuildLooks(SceneObject& root, Player& p, const std::vector<engine::SpritePtr>& frames) {
  // At the collider's bottom: the frames' pivot is the soles' outline.
  SceneObject& sprite = Child(root, "Sprite", {0, -PlayerTemplates::kBodyHeight / 2});
  auto& renderer = sprite.AddComponent<engine::SpriteRenderer>();
  // Drawing order within the character, back to front: walk trail 8, tag 9, body 10.
  renderer.sortingOrder = 10;
  auto& animator = sprite.AddComponent<engine::Animator>();
  BuildBodyAnimator(animator, frames);
  auto& skin = sprite.AddComponent<SpriteSwapper>();
  skin.spriteRenderer = renderer;
  p.spriteRenderer = renderer;
  p.playerAnimator = animator;
  p.spriteSwapperSkin = skin;

  SceneObject& tag = Child(root, "Tag", {-0.2f, 0.35f});
  SceneObject& flutter = Child(tag, "FlutterTag");
  auto& tagRenderer = flutter.AddComponent<engine::SpriteRenderer>();
  tagRenderer.sortingOrder = 9;
  auto& tagSwapper = flutter.AddComponent<SpriteSwapper>();
  tagSwapper.spriteRenderer = tagRenderer;
  // The tag's swapper takes the body's renderer as its source, so the body sprite has to be built
  // before the tag.
  tagSwapper.source = renderer;
  // The drag sits on the outer "Tag" object and the picture on its child, which keeps the tag's
  // anchor on the character apart from the object that is handed to the drag.
  auto& drag = tag.AddComponent<DragTag>();
  drag.flutterTag = flutter;
  p.spriteSwapperTag = tagSwapper;
  p.dragTag = drag;
}

}  // namespace

// Make also uses this as the template's name, so a change here affects more than the art folder.
std::string PlayerTemplates::FolderName(PlayerBaseKind kind) {
  switch (kind) {
    case PlayerBaseKind::Dasher:
      return "dasher";
    case PlayerBaseKind::Icer:
      return "icer";
    case PlayerBaseKind::Slider:
      return "slider";
    case PlayerBaseKind::Runner:
      break;
  }
  return "runner";
}

// The builder captures the kind and both frame lists by value, because it runs at instantiation,
// when the caller's vectors may be gone. With the default empty splash list the splash objects are
// still built, only without pictures.
engine::Template PlayerTemplates::Make(PlayerBaseKind kind,
                                       std::vector<engine::SpritePtr> referenceFrames,
                                       std::vector<engine::SpritePtr> splashFrames) {
  return engine::Template(FolderName(kind),
                          [kind, referenceFrames, splashFrames](SceneObject& root) {
                            root.layer = BodyCast::kPlayerLayer;
                            auto& body = root.AddComponent<engine::Rigidbody2D>();
                            // Without this, contacts would tip the capsule over, and the sensors
                            // and sprites along with it.
                            body.SetFreezeRotation(true);
                            auto& p = root.AddComponent<Player>();
                            p.rigidbody = body;
                            auto& walk = root.AddComponent<engine::AudioSource>();
                            walk.loop = true;
                            p.walkAudio = walk;
                            BuildColliders(root, p);
                            BuildControllers(root, p, kind, splashFrames);
                            BuildLooks(root, p, referenceFrames);
                            // Called once the collider, controllers and looks are in place, so it
                            // receives a Player whose references to them are filled.
                            AddPlayerGhost(root, p);
                            p.Particles = Child(root, "Particles", {0, -kBodyHeight / 2});
                          });
}

engine::Template PlayerTemplates::MakeTrail(std::string name,
                                            std::vector<engine::SpritePtr> sprites) {
  return engine::Template(name, [sprites](SceneObject& root) {
    auto& system = root.AddComponent<engine::ParticleSystem>();
    // Emission follows the distance moved, so this rate yields nothing while the character stands
    // still.
    system.rateOverDistance = 4;
    system.startLifetime = engine::MinMax{0.5f};
    system.startSpeed = engine::MinMax{0.5f};
    system.startSize = engine::MinMax{0.15f};
    system.sprites = sprites;
    system.sortingOrder = 8;
  });
}

}  // namespace game
