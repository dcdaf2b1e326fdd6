/*
 * Builds the popup that asks which of two saves to keep, on a canvas of its own. Two columns made
 * by the same helpers stand side by side, and their texts and the two buttons are handed to
 * PopupChooseSaveState. No figure is filled and no tap is handled here: that is left to the
 * component.
 */
#include "game/scenes/save_state_popup.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/persistence/popup_choose_save_state.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace ui_kit;


// One figure of a column: its icon and a text to fill.
engine::Ref<engine::Text> Figure(SceneObject& column, const char* name, const char* icon, float y) {
  SceneObject& row = Rect(column, name, kTop, {0, y}, {560, 110});
  Picture(Rect(row, "Icon", {0, 0.5f}, {70, 0}, {96, 96}), icon);
  return Label(Rect(row, "Value", {0.5f, 0.5f}, {50, 0}, {420, 110}), "0", 80, kInk);
}

SceneObject& Column(SceneObject& card, const char* name, const char* heading, float x) {
  // The columns are 620 wide and centred at -340 and 340, so they cover -650 to -30 and 30 to 650
  // with a gap of 60 between them.
  SceneObject& column = Rect(card, name, kTop, {x, -190}, {620, 520});
  Label(Rect(column, "Heading", kTop, {0, -45}, {600, 90}), heading, 64, kInk);
  return column;
}

}  // namespace

PopupChooseSaveState& BuildChooseSaveStatePopup() {
  SceneObject& canvas = MakeCanvas("PopupChooseSaveState", 80);
  auto& popup = canvas.AddComponent<PopupChooseSaveState>();
  SceneObject& card = Card(canvas, "Choice", {1500, 1050});
  Label(Rect(card, "Title", kTop, {0, -100}, {1400, 130}), "Which save do you keep?", 80, kInk);
  SceneObject& cloud = Column(card, "Cloud", "Cloud", -340);
  popup.textCloudLastSync =
      Label(Rect(cloud, "LastSync", kTop, {0, -140}, {600, 70}), "", 44, kInk, false);
  popup.textCloudCoins = Figure(cloud, "Coins", "icon_coin", -260);
  popup.textCloudSugar = Figure(cloud, "Sugar", "icon_sugar", -390);
  SceneObject& local = Column(card, "Local", "This device", 340);
  // This column has no sync line, but its figures keep the cloud's heights, so coins stand level
  // with coins and sugar with sugar.
  popup.textLocalCoins = Figure(local, "Coins", "icon_coin", -260);
  popup.textLocalSugar = Figure(local, "Sugar", "icon_sugar", -390);
  popup.buttonDB =
      MakeButton(card, "KeepCloud", {0.5f, 0}, {-340, 140}, {600, 150}, "", "Use the cloud");
  popup.buttonLocal =
      MakeButton(card, "KeepLocal", {0.5f, 0}, {340, 140}, {600, 150}, "", "Use this one");
  return popup;
}

}  // namespace game
