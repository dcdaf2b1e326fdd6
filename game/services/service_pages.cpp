/*
 * Builds the sign-in, achievements and leaderboard pages of a platform game service as scene
 * objects made in code. Each Show method of ServicePages opens a root canvas carrying a
 * ServicePage, fills the card it gets back and wires the buttons to Refs, which are tested before
 * use. Answers leave through stored callbacks that are emptied before they are called, so a page
 * reports its end at most once. The leaderboard page asks for rows one board at a time and drops
 * an answer for a board that is no longer shown.
 */
#include "game/services/service_pages.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/asset_path.h"
#include "game/level/formatter.h"
#include "game/menus/esc_button.h"
#include "game/menus/v_button.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace ui_kit;

// Above the menu's pages and popups, below the fade of a scene change.
constexpr int kPageOrder = 70;
// Ink of locked achievements and of the leaderboard's column heads.
constexpr engine::Color kFaded{0.17f, 0.13f, 0.2f, 0.55f};
// Rows of the achievements grid per column.
constexpr int kGridRows = 9;
// From the top of one row to the top of the next. A cell is 8 less, 100 high, which is just the
// height of its badge.
constexpr float kGridPitch = 108;
// Also a top-to-top distance: BoardRow places rows by it and LeaderboardPageView::Fill sizes the
// scrolled content by it, so the two must keep using the same value.
constexpr float kBoardRow = 84;

// A page over the game: a canvas of its own with the dimmed shade and a card; returns the card.
SceneObject& OpenPage(const char* name, Vector2 size, std::function<void()> closed,
                      ServicePage*& page) {
  SceneObject& root = MakeCanvas(name, kPageOrder);
  // Over whatever scene is showing, like a system view: a page opened while the launch still
  // shows the loading scene stays when that scene goes.
  SceneObject::DontDestroyOnLoad(&root);
  // The component sits on the root and not on the card, so that Close, which destroys its own
  // object, takes the shade and the card along. It goes back through `page` because the return
  // value is the card.
  page = &root.AddComponent<ServicePage>();
  page->onClosed = std::move(closed);
  return Card(root, "Shade", size);
}

// The back key presses this button too.
void ClosedByBack(VButton& button) {
  button.gameObject().AddComponent<EscButton>();
}

// A label on one line, placed by its top-left corner. Columns that read from the right, such as
// ranks and times, change the alignment on the returned label.
engine::Text& LeftLabel(SceneObject& parent, const std::string& name, Vector2 at, Vector2 size,
                        const std::string& text, float fontSize, engine::Color color, bool bold) {
  engine::Text& label = Label(Rect(parent, name, kTopLeft, at, size), text, fontSize, color, bold);
  label.alignment = engine::TextAnchor::MiddleLeft;
  label.wrap = false;
  return label;
}

// Positions here are of the rectangle's anchor point, which is also its pivot: a top-left
// anchored rectangle is placed by its top-left corner.
void AchievementRowView(SceneObject& grid, const platform::AchievementRow& row, Vector2 corner) {
  constexpr float kWidth = 1000, kBadge = 100, kGap = 24;
  SceneObject& cell = Rect(grid, "Achievement", kTopLeft, corner, {kWidth, kGridPitch - 8});
  SceneObject& badge = Rect(cell, "Badge", kLeft, {0, 0}, {kBadge, kBadge});
  Picture(badge, row.unlocked ? "achievement_badge" : "achievement_badge_locked").raycastTarget =
      false;
  // Without art for the icon the badge is drawn with no emblem.
  if (engine::SpritePtr art = LoadArt(row.icon)) {
    SceneObject& emblem = Rect(badge, "Emblem", kCentre, {0, 5}, {50, 50});
    auto& image = emblem.AddComponent<engine::Image>();
    image.sprite = art;
    image.preserveAspect = true;
    image.raycastTarget = false;
    // Locked emblems are drawn faint, as if still under the medal's dust.
    if (!row.unlocked) image.color = {0.62f, 0.6f, 0.66f, 0.75f};
  }
  if (!row.unlocked) {
    Picture(Rect(badge, "Lock", {1, 0}, {4, 4}, {44, 44}), "icon_lock").raycastTarget = false;
  }
  const engine::Color ink = row.unlocked ? kInk : kFaded;
  // Only achievements of two or more steps get a bar. The early return below relies on this to
  // keep a step count of zero out of the division for the fill.
  const bool counted = row.steps > 1;
  // The text starts at 100 + 24 = 124 and has 1000 - 124 - 10 = 866 of room.
  const float left = kBadge + kGap, room = kWidth - left - 10;
  LeftLabel(cell, "Title", {left, -2}, {room, 52}, row.title, 40, ink, true);
  // A counter's progress shares the description's line, at its right end.
  constexpr float kBar = 170, kSteps = 150;
  // With a counter the description is cut to 866 - 170 - 150 - 20 = 526, so it ends before the
  // step text.
  LeftLabel(cell, "Description", {left, -54}, {counted ? room - kBar - kSteps - 20 : room, 44},
            row.description, 28, ink, false);
  if (!counted) return;
  SceneObject& bar = Rect(cell, "Progress", kRight, {-10, -26}, {kBar, 24});
  bar.AddComponent<engine::Image>().color = {0.17f, 0.13f, 0.2f, 0.2f};
  auto& fill = Fill(bar, "Fill", 3).AddComponent<engine::Image>();
  fill.color = row.unlocked ? engine::Color{0.56f, 0.81f, 0.43f, 1} : kAccent;
  fill.type = engine::Image::Type::Filled;
  // 3 of 12 steps fill 0.25 of the bar. Both are cast first, since a division of whole numbers
  // would give 0 until the last step.
  fill.fillAmount = static_cast<float>(row.stepsDone) / static_cast<float>(row.steps);
  // The bar reaches from 10 to 180 in from the cell's right edge; the text ends at 190, which
  // leaves a gap of 10.
  engine::Text& steps =
      Label(Rect(cell, "Steps", kRight, {-20 - kBar, -26}, {kSteps, 40}),
            std::to_string(row.stepsDone) + " / " + std::to_string(row.steps), 28, ink, true);
  steps.alignment = engine::TextAnchor::MiddleRight;
}

// The columns of a leaderboard row, from the list's left edge: rank, name, time.
constexpr float kRankX = 30, kRankWidth = 150, kNameX = 230, kNameWidth = 660, kTimeX = 930,
                kTimeWidth = 370;

// `index` is the row's place in the list, counted from 0, and sets its height and stripe; the rank
// printed comes from the service and may differ from it.
void BoardRow(SceneObject& list, const platform::LeaderboardRow& row, int index) {
  constexpr float kHeight = kBoardRow - 6;
  // Rows go downwards, so y is negative: index 3 lies at -252.
  SceneObject& line = Rect(list, "Row", kTop, {0, -index * kBoardRow}, {1320, kHeight});
  auto& back = line.AddComponent<engine::Image>();
  // The player's own row is highlighted. The others alternate, even ones with a light tint and odd
  // ones clear.
  back.color = row.own ? engine::Color{0.98f, 0.72f, 0.27f, 0.85f}
                       : engine::Color{0.17f, 0.13f, 0.2f, index % 2 ? 0.0f : 0.07f};
  back.raycastTarget = false;
  // Centres the labels, 70 high, in a row of 78: y is -4.
  const float y = -(kHeight - 70) / 2;
  LeftLabel(line, "Rank", {kRankX, y}, {kRankWidth, 70}, std::to_string(row.rank) + ".", 42, kInk,
            true)
      .alignment = engine::TextAnchor::MiddleRight;
  LeftLabel(line, "Name", {kNameX, y}, {kNameWidth, 70}, row.own ? row.name + "  (you)" : row.name,
            42, kInk, row.own);
  // The service's value has 64 bits and the formatter is given an int. Clamping before the cast
  // makes a value out of range stop at the int limit instead of turning into an unrelated time.
  const int time = static_cast<int>(std::clamp<std::int64_t>(row.value, INT_MIN, INT_MAX));
  LeftLabel(line, "Time", {kTimeX, y}, {kTimeWidth, 70}, Formatter::ToTimeFormat(time), 42, kInk,
            row.own)
      .alignment = engine::TextAnchor::MiddleRight;
}

}  // namespace

VButton& PageButton(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 at,
                    Vector2 size, const std::string& icon, const std::string& caption,
                    std::function<void()> onClick) {
  SceneObject& face = ButtonFace(parent, name, anchor, at, size, icon, caption);
  ShowIconInColour(face);
  auto& button = face.AddComponent<VButton>();
  button.targetGraphic = face.GetComponent<engine::Image>();
  // An empty function is not subscribed, since calling one would throw.
  if (onClick) button.onClick.Subscribe(std::move(onClick));
  return button;
}

// Does not call `onClosed` itself: OnDestroy does, so a page closed by its button and one
// destroyed in another way report through the same path.
void ServicePage::Close() {
  SceneObject::Destroy(&gameObject());
}

void ServicePage::OnDestroy() {
  std::function<void()> closed;
  // The member is emptied before the call, so a callback that leads back here finds nothing left
  // to run.
  closed.swap(onClosed);
  if (closed) closed();
}

void SignInPage::Submit() {
  const std::string name = nameField ? nameField->text() : std::string();
  // A missing field counts as blank, and so does a name of spaces only. Other names are passed on
  // as typed, with their spaces.
  if (name.find_first_not_of(' ') == std::string::npos) return;
  SceneObject::Destroy(&gameObject());
  Answer(name);
}

// Answers with no name, which tells the service that nobody signed in.
void SignInPage::Cancel() {
  SceneObject::Destroy(&gameObject());
  Answer(std::nullopt);
}

// Gone with its scene before the player chose: that is no sign-in.
void SignInPage::OnDestroy() {
  Answer(std::nullopt);
}

// Submit, Cancel and OnDestroy all end here. The first to arrive takes the callback out of
// `chosen`, and later ones find it empty, so the service gets one answer.
void SignInPage::Answer(std::optional<std::string> name) {
  platform::SignInChosen answer;
  answer.swap(chosen);
  if (answer) answer(std::move(name));
}

void LeaderboardPageView::Show(int index) {
  const int count = static_cast<int>(browser.titles.size());
  if (count == 0) return;
  // Wraps at both ends. A remainder in C++ keeps the sign, so with 3 boards a step back from 0
  // gives -1, then -1 + 3 = 2, the last board; a step on from 2 gives 3, then 0.
  shown = (index % count + count) % count;
  if (title) title->text = browser.titles[shown];
  if (status) status->text = "Loading...";
  if (rows) {
    // Goes from the last child to the first, so that a child leaving the list cannot shift those
    // still to be visited. The test comes before the decrement, which lets the unsigned index end
    // after 0.
    for (std::size_t i = rows->childCount(); i-- > 0;) SceneObject::Destroy(&rows->GetChild(i));
  }
  if (!browser.load) return;
  engine::Ref<LeaderboardPageView> self(*this);
  // The callback keeps the index it was asked for, because `shown` may have moved on by the time
  // the rows arrive.
  const int asked = shown;
  browser.load(asked, [self, asked](platform::LeaderboardPage page) {
    if (self) self->Fill(asked, page);
  });
}

void LeaderboardPageView::Fill(int index, const platform::LeaderboardPage& page) {
  // If the player steps from board 0 to board 1 before board 0 has loaded, the answer for 0 no
  // longer matches `shown` and is dropped.
  if (index != shown || !rows) return;
  // At most 100 rows are built, however many the service delivers.
  const std::size_t count = std::min<std::size_t>(page.rows.size(), 100);
  if (status) {
    // An error goes before the empty notice, as a failed page may have no rows either. With rows
    // to show, the text becomes empty and "Loading..." goes.
    status->text = !page.error.empty() ? "The leaderboard cannot be read: " + page.error
                   : count == 0 ? "No times yet. Finish a race of this region to be the first."
                                : "";
  }
  auto* content = rows->GetComponent<engine::RectTransform>();
  // 12 rows make 1008, more than the viewport's 790, so the list scrolls. An empty list keeps a
  // height of 1.
  content->sizeDelta = {content->sizeDelta.x, std::max(1.0f, count * kBoardRow)};
  // Back to the top, in case the board before was left scrolled down.
  content->anchoredPosition = {0, 0};
  for (std::size_t i = 0; i < count; ++i) BoardRow(*rows, page.rows[i], static_cast<int>(i));
}

void ServicePages::ShowSignIn(const platform::SignInRequest& request,
                              platform::SignInChosen chosen) {
  ServicePage* page = nullptr;
  // No `closed` callback here: the SignInPage added next reports the end through `chosen`.
  SceneObject& card = OpenPage(kSignIn, {1500, 960}, nullptr, page);
  auto& signIn = page->gameObject().AddComponent<SignInPage>();
  signIn.chosen = std::move(chosen);
  Label(Rect(card, "Title", kTop, {0, -90}, {1300, 120}), "Sign in to " + request.serviceName, 84,
        kInk);
  Label(Rect(card, "Body", kTop, {0, -215}, {1240, 70}),
        "Type the name other players of this computer see on the leaderboards.", 40, kInk, false);
  SceneObject& slot = Rect(card, "Name", kTop, {0, -310}, {960, 120});
  slot.AddComponent<engine::Image>().color = kShade;
  auto& field = slot.AddComponent<engine::InputField>();
  field.characterLimit = 24;
  engine::Text& typed = Label(Fill(slot, "Text", 30), "", 60, kCream, true);
  field.textComponent = &typed;
  engine::Text& hint =
      Label(Fill(slot, "Placeholder", 30), "Your name", 60, {1, 1, 1, 0.5f}, false);
  field.placeholder = &hint;
  field.SetTextWithoutNotify(request.suggestedAlias);
  signIn.nameField = field;
  engine::Ref<SignInPage> self(signIn);
  engine::Ref<engine::InputField> fieldRef(field);
  if (!request.knownProfiles.empty()) {
    Label(Rect(card, "Known", kTop, {0, -460}, {1200, 60}), "Already playing here:", 38, kInk,
          false);
    // Four names of 280, one every 300, fit across the card; further profiles are left out.
    const int shown = std::min<int>(4, static_cast<int>(request.knownProfiles.size()));
    for (int i = 0; i < shown; ++i) {
      // The button keeps its own copy, as `request` is a reference that need not live until the
      // click.
      const std::string name = request.knownProfiles[i];
      // Centred about the card's middle: three buttons stand at -300, 0 and 300, four at -450,
      // -150, 150 and 450. The 2.0f keeps the half step of an even number. A click only fills the
      // field; the player still has to press Sign in.
      PageButton(card, "Profile", kTop, {(i - (shown - 1) / 2.0f) * 300, -535}, {280, 100}, "",
                 name, [fieldRef, name] {
                   if (fieldRef) fieldRef->SetText(name);
                 });
    }
  }
  PageButton(card, "SignIn", kBottom, {-270, 110}, {480, 150}, "icon_profile", "Sign in", [self] {
    if (self) self->Submit();
  });
  // The back key thus counts as Cancel and answers with no name.
  ClosedByBack(PageButton(card, "Cancel", kBottom, {270, 110}, {480, 150}, "", "Cancel", [self] {
    if (self) self->Cancel();
  }));
  field.ActivateInputField();
}

void ServicePages::ShowAchievements(const std::string& serviceName,
                                    std::vector<platform::AchievementRow> rows,
                                    std::function<void()> closed) {
  ServicePage* page = nullptr;
  SceneObject& card = OpenPage(kAchievements, {2400, 1390}, std::move(closed), page);
  const auto unlocked =
      std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.unlocked; });
  Label(Rect(card, "Title", kTop, {0, -110}, {1400, 110}), "Achievements", 96, kInk);
  Label(Rect(card, "Summary", kTop, {0, -222}, {1400, 56}),
        serviceName + ": " + std::to_string(unlocked) + " of " + std::to_string(rows.size()) +
            " unlocked",
        40, kInk, false);
  engine::Ref<ServicePage> self(*page);
  ClosedByBack(
      PageButton(card, "Close", kTopLeft, {200, -110}, {300, 120}, "icon_home", "Back", [self] {
        if (self) self->Close();
      }));
  // 2040 wide: a column of 1000, a gap of 40 and a second column.
  SceneObject& grid = Rect(card, "Grid", kTop, {0, -300}, {2040, kGridRows * kGridPitch});
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int column = static_cast<int>(i) / kGridRows, line = static_cast<int>(i) % kGridRows;
    AchievementRowView(grid, rows[i], {column * 1040.0f, -line * kGridPitch});
  }
}

void ServicePages::ShowLeaderboards(platform::LeaderboardBrowser browser,
                                    std::function<void()> closed) {
  ServicePage* page = nullptr;
  SceneObject& card = OpenPage(kLeaderboard, {1700, 1390}, std::move(closed), page);
  auto& view = page->gameObject().AddComponent<LeaderboardPageView>();
  engine::Ref<LeaderboardPageView> board(view);
  engine::Ref<ServicePage> self(*page);
  Label(Rect(card, "Service", kTop, {0, -100}, {1200, 50}), browser.serviceName + ": best times",
        38, kInk, false);
  view.title = &Label(Rect(card, "Title", kTop, {0, -150}, {1000, 100}), "", 70, kInk);
  // With a single board the arrows would only lead back to it, so they are left out.
  const bool several = browser.titles.size() > 1;
  if (several) {
    for (const auto& [name, icon, step] :
         {std::tuple{"Previous", "icon_previous", -1}, std::tuple{"Next", "icon_next", 1}}) {
      // Each arrow holds its own copy of the step, -1 or 1, which also puts it to the left or
      // right of the title.
      PageButton(card, name, kTop, {step * 600.0f, -150}, {120, 120}, icon, "", [board, by = step] {
        if (board) board->Step(by);
      });
    }
  }
  // The left edge of the list, 1340 wide and centred on a card of 1700: 180. The heads belong to
  // the card and not to the list, so they add it to the column offsets.
  constexpr float kListLeft = (1700 - 1340) / 2;
  LeftLabel(card, "RankHead", {kListLeft + kRankX, -280}, {kRankWidth, 50}, "Rank", 34, kFaded,
            true)
      .alignment = engine::TextAnchor::MiddleRight;
  LeftLabel(card, "NameHead", {kListLeft + kNameX, -280}, {kNameWidth, 50}, "Name", 34, kFaded,
            true);
  LeftLabel(card, "TimeHead", {kListLeft + kTimeX, -280}, {kTimeWidth, 50}, "Time", 34, kFaded,
            true)
      .alignment = engine::TextAnchor::MiddleRight;
  SceneObject& viewport = Rect(card, "List", kTop, {0, -335}, {1340, 790});
  viewport.AddComponent<engine::Image>().color = engine::Color::clear();
  viewport.AddComponent<engine::RectMask>();
  SceneObject& content = SceneObject::Create("Rows", &viewport);
  auto& rect = content.AddComponent<engine::RectTransform>();
  // Spans the viewport's top edge and hangs from it, so the height set in Fill extends the list
  // downwards.
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {0, 1};
  auto& scroll = viewport.AddComponent<engine::ScrollRect>();
  scroll.content = rect;
  scroll.horizontal = false;
  view.rows = content;
  // Belongs to the card, not to `rows`, so clearing the list in Show leaves it in place.
  view.status = &Label(Rect(card, "Status", kTop, {0, -560}, {1200, 200}), "", 44, kInk, false);
  ClosedByBack(PageButton(card, "Close", kBottom, {0, 95}, {480, 130}, "icon_home", "Back", [self] {
    if (self) self->Close();
  }));
  // Moved only now, since the labels and arrows above still read `browser`. Show comes last
  // because it needs the browser, title, status and rows in place.
  view.browser = std::move(browser);
  view.Show(view.browser.first);
}

}  // namespace game
