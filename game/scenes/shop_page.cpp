/*
 * Builds the shop page with its rotating disc and five category panels, and separately the canvas
 * that shows money purchases arriving. BuildShopPage loads the prices, makes one panel per sector
 * in sector order and has the Fill functions turn catalogue entries into Offers, which PartTile
 * turns into tiles. An Offer without a price is something the player owns from the start, and that
 * decides which component its tile gets. Stopwatches and products sold for money go through
 * FillItems instead. Coin counters on both canvases come from Counter, so they stand in the same
 * place.
 */
#include "game/scenes/shop_page.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/asset_path.h"
#include "game/core/missing_piece.h"
#include "game/economy/coin_text.h"
#include "game/menus/esc_button.h"
#include "game/menus/selectionchanger.h"
#include "game/menus/v_button.h"
#include "game/player/player_catalogue.h"
#include "game/player/playerfactory.h"
#include "game/player/test_bed.h"
#include "game/scenes/ad_interface.h"
#include "game/scenes/ui_kit.h"
#include "game/services/service_pages.h"
#include "game/shop/character_shop_reveal.h"
#include "game/shop/item_management.h"
#include "game/shop/menu_coin.h"
#include "game/shop/player_image.h"
#include "game/shop/player_preshow.h"
#include "game/shop/purchase_card.h"
#include "game/shop/purchase_fulfillment.h"
#include "game/shop/purchase_receiver.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_item_useable.h"
#include "game/shop/shop_management.h"
#include "game/shop/shop_prices.h"
#include "game/shop/shop_rotating_disc.h"
#include "game/shop/shop_window.h"
#include "platform/purchases/purchases.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace ui_kit;

// The disc's sectors, from 1: what each one sells.
enum Sector { kTrails = 1, kCharacters = 2, kSkins = 3, kTags = 4, kItems = 5 };
// Looked up with sector - 1, since sectors count from 1. The order must match the enum.
constexpr const char* kSectorNames[] = {"Trails", "Characters", "Skins", "Tags", "Items"};
constexpr Vector2 kDiscCentre{-720, 110};
constexpr float kDiscSize = 720, kIconRadius = 250;
constexpr Vector2 kTile{270, 330};
// Over every page, card and level: bought coins are seen arriving wherever the purchase ends.
constexpr int kPurchasesOrder = 80;
// Where the coin counters stand: the shop's, and the wallet bought coins fly to.
constexpr Vector2 kCounterAt{-330, -120}, kCounterSize{440, 130};
constexpr int kColumns = 4;
// The stage of the preview, in the menu world in front of the main page's camera spot: the
// strip of meadow below the disc, walled at both ends so the character runs to and fro.
constexpr float kStageLeft = -12.2f, kStageRight = -2.2f, kStageGround = -5.5f;

// What one tile sells, and how it shows.
struct Offer {
  std::string name;  // the entry's object name, which analytics report
  // Together with id this says what is worn or bought: id is the index in the part's own list, and
  // skinBase the index of the base a skin belongs to, or -1 for anything else.
  PlayerPart part = PlayerPart::Base;
  int id = 0;
  int skinBase = -1;
  engine::SpritePtr art;
  std::optional<int> price;  // none: owned from the start
};

// Places run left to right, four to a row, centred on the panel. Index 5 is row 1, column 1, so x
// is (1 - 1.5) * 300 = -150 and y is -200 - 360 = -560. Two rows end 890 below the top of a 1080
// high panel; a third would reach 1250, so eight tiles are what fits.
Vector2 TileAt(int index) {
  const int row = index / kColumns, column = index % kColumns;
  return {(static_cast<float>(column) - (kColumns - 1) / 2.0f) * (kTile.x + 30),
          -200 - static_cast<float>(row) * (kTile.y + 30)};
}

// The price tag of a tile: the full price, crossed out while a discount gives the second one.
void PriceTag(SceneObject& tile, ShopItem& item) {
  SceneObject& tag = Rect(tile, "PriceTag", kBottom, {0, 40}, {250, 70});
  Picture(Rect(tag, "Coin", {0, 0.5f}, {10, 0}, {60, 60}), "icon_coin").raycastTarget = false;
  SceneObject& full = Rect(tag, "Price", {0, 0.5f}, {75, 0}, {165, 70});
  item.originalPriceText = Label(full, "", 46, kInk);
  // The line is a child of the full price, so it lies across that text. ShopItem gets it as a
  // separate object and can show it for a discount only.
  SceneObject& strike = Rect(full, "Strike", kCentre, {0, 0}, {120, 6});
  auto& line = strike.AddComponent<engine::Image>();
  line.color = kInk;
  line.raycastTarget = false;
  item.strikeThrough = strike;
  SceneObject& discounted = Rect(tag, "Discount", kCentre, {20, 62}, {170, 56});
  item.discountPriceText = Label(discounted, "", 44, {0.77f, 0.29f, 0.18f, 1});
  item.priceTag = tag;
}

// The "Sure?" / "Not enough Coins" message over a tile; taps go through to the tile.
void Message(SceneObject& tile, ShopItem& item) {
  // Stands from 50 to 140 above the tile's bottom, over the price tag at 40 to 110, and is made
  // after it so that it covers the price while it shows.
  SceneObject& message = ButtonFace(tile, "Message", kBottom, {0, 50}, {260, 90}, "", "");
  for (auto* image : message.GetComponentsInChildren<engine::Image>(true))
    image->raycastTarget = false;
  item.text = Label(Rect(message, "Text", kCentre, {0, 0}, {250, 80}), "", 36);
  item.button = message;
  message.SetActive(false);
}

// The common face of a tile: background, button, picture and the hidden frame for the worn item.
// Panel has to come before the button, which takes the image found on the tile as its target. The
// frame is found again by its name "Selected", so the two must be renamed together.
SceneObject& Tile(SceneObject& panel, const Offer& offer, int index) {
  SceneObject& tile = Rect(panel, offer.name, kTop, TileAt(index), kTile);
  Panel(tile);
  auto& button = tile.AddComponent<engine::Button>();
  button.targetGraphic = tile.GetComponent<engine::Image>();
  SceneObject& picture = Rect(tile, "Picture", kTop, {0, -30}, {190, 190});
  auto& image = picture.AddComponent<engine::Image>();
  image.sprite = offer.art;
  image.preserveAspect = true;
  image.raycastTarget = false;
  SceneObject& selected = Rect(tile, "Selected", kTop, {0, -20}, {220, 220});
  Picture(selected, "shop_selector").raycastTarget = false;
  selected.SetActive(false);
  return tile;
}

// One tile of a part: a price and a "Sure?" when it is sold, only a tap to wear it when it is
// owned from the start.
void PartTile(SceneObject& panel, const Offer& offer, int index) {
  SceneObject& tile = Tile(panel, offer, index);
  auto& button = *tile.GetComponent<engine::Button>();
  SceneObject& selected = *tile.FindChild("Selected");
  // In the catalogue loops only index 0 arrives without a price, so DefaultItem is given the part
  // and the base but no id.
  if (!offer.price) {
    auto& item = tile.AddComponent<DefaultItem>();
    item.playerPart = offer.part;
    item.SkinReferingToBase = offer.skinBase;
    item.selectedOverlay = selected;
    // The handler holds a Ref and tests it before use, so a tap does nothing once the item is
    // gone.
    engine::Ref<DefaultItem> self(item);
    button.onClick.Subscribe([self] {
      if (self) self->Equip();
    });
    return;
  }
  // Set before the item is created, which reads its owned key from them.
  tile.SetActive(false);
  auto& item = tile.AddComponent<ShopItem>();
  item.playerPart = offer.part;
  item.partID = offer.id;
  item.SkinReferingToBase = offer.skinBase;
  item.originalPrice = *offer.price;
  item.selectedOverlay = selected;
  PriceTag(tile, item);
  Message(tile, item);
  engine::Ref<ShopItem> self(item);
  button.onClick.Subscribe([self] {
    if (self) self->OnClick();
  });
  // Only characters that are sold get here, as the first one has left through the branch above.
  // The reveal gets the button, the price tag and a dark cover with a lock, to switch between a
  // character not yet met and one that can be bought.
  if (offer.part == PlayerPart::Base) {
    auto& reveal = tile.AddComponent<CharacterShopReveal>();
    reveal.shopItem = item;
    reveal.button = button;
    reveal.pricetag = item.priceTag;
    SceneObject& cover = Fill(tile, "Unmet", 14);
    cover.AddComponent<engine::Image>().color = kShade;
    Picture(Rect(cover, "Lock", kCentre, {0, 20}, {120, 120}), "icon_lock").raycastTarget = false;
    Label(Rect(cover, "Hint", kBottom, {0, 50}, {250, 80}), "Meet me on a trek", 30);
    reveal.hideOverlay = cover;
  }
  // Switched on only when the reveal's fields are filled as well, so both components start with
  // everything they need.
  tile.SetActive(true);
}

// All five panels take the same place on the page, so just one of them should show at a time. The
// switching is left to Selectionchanger.
SceneObject& CategoryPanel(SceneObject& page, Sector sector) {
  SceneObject& panel = Rect(page, kSectorNames[sector - 1], kCentre, {560, -60}, {1340, 1080});
  Panel(panel);
  Label(Rect(panel, "Heading", kTop, {0, -70}, {1100, 110}), kSectorNames[sector - 1], 80, kInk);
  return panel;
}

// The first frame stands for the whole animation: "runner/sunset" gives
// art/player/runner/sunset/frame_0.svg.
std::string Frame(const std::string& folder) {
  return "art/player/" + folder + "/frame_0.svg";
}

void FillCharacters(SceneObject& panel, const ShopPrices& prices) {
  const std::vector<std::string> bases = PlayerCatalogue::BaseNames();
  for (std::size_t b = 0; b < bases.size(); ++b) {
    Offer offer{bases[b],
                PlayerPart::Base,
                static_cast<int>(b),
                -1,
                LoadArt(Frame(bases[b] + "/classic")),
                std::nullopt};
    // The assignment inside the test keeps the price it finds and skips the character when there
    // is none. The first character is never looked up and stays free. The tile's place is the
    // character's index, so a skipped one leaves a gap.
    if (b > 0 && !(offer.price = ShopPrices::Find(prices.bases, "character", bases[b]))) continue;
    PartTile(panel, offer, static_cast<int>(b));
  }
}

// Every base's skins share the panel; only the worn base's show, packed from the first place.
void FillSkins(SceneObject& panel, const Playerfactory& factory, const ShopPrices& prices) {
  const std::vector<std::string> bases = PlayerCatalogue::BaseNames();
  // Names come from the catalogue and skins from the factory, matched by index. The loop stops at
  // the shorter list so that neither is read past its end.
  for (std::size_t b = 0; b < factory.PlayerBases.size() && b < bases.size(); ++b) {
    int place = 0;
    const auto& skins = factory.PlayerBases[b].skins;
    // The id and the place on the panel are counted apart. With skins "classic", an empty name and
    // "sunset", the last has id 2 but takes place 1, because only a tile that is really made moves
    // the place on. The place starts at 0 again for the next base, so tiles of different bases
    // share positions.
    for (std::size_t s = 0; s < skins.size(); ++s) {
      if (skins[s].name.empty()) continue;  // a place kept free for a skin to come
      const std::string name = bases[b] + "/" + skins[s].name;
      Offer offer{"Skin " + bases[b] + " " + skins[s].name,
                  PlayerPart::Skin,
                  static_cast<int>(s),
                  static_cast<int>(b),
                  LoadArt(Frame(name)),
                  std::nullopt};
      if (s > 0 && !(offer.price = ShopPrices::Find(prices.skins, "skin", name))) continue;
      PartTile(panel, offer, place++);
    }
  }
}

// Serves trails and tags alike. `kind` is both the first word of the tile's name, as in "trail
// sparkle", and the kind used in the price lookup, while `art` turns an entry's name into its
// picture's path. The first entry is free, and later ones without a price get no tile.
void FillNamed(SceneObject& panel, const std::vector<std::string>& names, PlayerPart part,
               const std::map<std::string, int>& prices, const std::string& kind,
               const std::function<std::string(const std::string&)>& art) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    Offer offer{kind + " " + names[i],  part,        static_cast<int>(i), -1,
                LoadArt(art(names[i])), std::nullopt};
    if (i > 0 && !(offer.price = ShopPrices::Find(prices, kind, names[i]))) continue;
    PartTile(panel, offer, static_cast<int>(i));
  }
}

// The products sold for money, one button each, and the button that restores the permanent
// ones bought before.
void MoneyOffers(SceneObject& panel) {
  // Without a provider the panel keeps its stopwatch but gets neither the offers nor the restore
  // button.
  platform::PurchaseProvider* store = platform::Purchases::Current();
  if (!store) {
    MissingPiece::Report("purchase provider", "the shop offers nothing for money");
    return;
  }
  const auto& products = store->Catalogue().products;
  for (std::size_t i = 0; i < products.size(); ++i) {
    const std::string id = products[i].id;
    // Two products to a row, 200 apart: index 3 lands at x 300 and y -540 - 200 = -740. Its buy
    // button ends 925 below the panel's top, exactly where the restore button begins, so four
    // products are what fits.
    const float x = i % 2 == 0 ? -300.0f : 300.0f, y = -540.0f - static_cast<float>(i / 2) * 200;
    SceneObject& offer = Rect(panel, id, kTop, {x, y}, {580, 200});
    Label(Rect(offer, "Title", kTop, {0, 0}, {580, 60}), products[i].title, 40, kInk, false);
    // The product's id is copied into the handler and the provider is asked for again at the tap,
    // so nothing here relies on the pointer or the product list staying valid.
    PageButton(offer, "Buy", kTop, {0, -70}, {380, 115}, "icon_coin", products[i].price, [id] {
      if (auto* current = platform::Purchases::Current()) current->Purchase(id);
    });
  }
  PageButton(panel, "Restore", kBottom, {0, 55}, {420, 100}, "", "Restore", [] {
    if (auto* current = platform::Purchases::Current()) current->Restore();
  });
}

void FillItems(SceneObject& panel, const ShopPrices& prices) {
  // Tile reads only the name and the picture, so the part and the two -1s have no meaning here.
  Offer offer{"Stopwatch", PlayerPart::Base,        -1,
              -1,          UiArt("icon_stopwatch"), prices.stopwatchPrice};
  SceneObject& tile = Tile(panel, offer, 0);
  // This ShopItem lends its price tag and message to the tile, while taps go to the
  // ShopItemUseable below, which holds the price and the amount sold at once.
  auto& display = tile.AddComponent<ShopItem>();
  PriceTag(tile, display);
  Message(tile, display);
  auto& entry = tile.AddComponent<ShopItemUseable>();
  entry.itemType = Items::Stopwatch;
  entry.price = prices.stopwatchPrice;
  entry.amount = prices.stopwatchAmount;
  entry.shopItem = display;
  // How many are held, on a pill in the corner: bare digits drowned in the stopwatch's rim.
  SceneObject& held = ButtonFace(tile, "Held", kTopRight, {-40, -36}, {110, 64}, "", "");
  for (auto* image : held.GetComponentsInChildren<engine::Image>(true))
    image->raycastTarget = false;
  entry.currentAmount = Label(Fill(held, "Count"), "0", 40, kInk);
  engine::Ref<ShopItemUseable> self(entry);
  tile.GetComponent<engine::Button>()->onClick.Subscribe([self] {
    if (self) self->OnClick();
  });
  Label(Rect(panel, "About", kTop, {200, -260}, {700, 200}),
        "A stopwatch for the treks to come. Keep a few in your pocket.", 44, kInk, false);
  // The offers start 540 below the panel's top, just under the stopwatch tile, which ends at 530.
  MoneyOffers(panel);
}

ShopRotatingDisc& Disc(SceneObject& page) {
  SceneObject& object = Rect(page, "Disc", kCentre, kDiscCentre, {kDiscSize, kDiscSize});
  Picture(object, "shop_disc");
  auto& disc = object.AddComponent<ShopRotatingDisc>();
  disc.myTransform = object.GetComponent<engine::RectTransform>();
  // The skins sector starts at the bottom, where the selected sector sits.
  disc.CurrentArea = kSkins;
  disc.rotateTo = 0;
  disc.rotateSpeed = 240;
  disc.iconRadius = kIconRadius;
  // One picture per sector, in the order of the Sector enum; swapping two would put an icon on the
  // wrong sector.
  const std::string icons[] = {"art/player/trails/sparkle/particle_0.svg", Frame("dasher/classic"),
                               Frame("runner/sunset"), "art/player/tags/ribbon/frame_0.svg",
                               "art/ui/icon_stopwatch.svg"};
  for (const std::string& icon : icons) {
    // All icons are made at the centre and handed over in order, since their places on the circle
    // depend on iconRadius. At 250 an icon 150 wide reaches out to 325, inside the disc's radius
    // of 360.
    SceneObject& sector = Rect(object, "Sector", kCentre, {0, 0}, {150, 150});
    auto& image = sector.AddComponent<engine::Image>();
    image.sprite = LoadArt(icon);
    image.preserveAspect = true;
    image.raycastTarget = false;
    disc.sectorIcons.emplace_back(sector.GetComponent<engine::RectTransform>());
  }
  // Stands at the icons' radius straight below the centre, so that it frames the icon of the
  // selected sector.
  Picture(Rect(object, "Selector", kCentre, {0, -kIconRadius}, {210, 210}), "shop_selector")
      .raycastTarget = false;
  // What the player wears now, in the disc's hub.
  SceneObject& worn = Rect(object, "Worn", kCentre, {0, 0}, {150, 150});
  auto& picture = worn.AddComponent<PlayerImage>();
  picture.image = worn.AddComponent<engine::Image>();
  picture.image->preserveAspect = true;
  picture.image->raycastTarget = false;
  return disc;
}

// A coin and the balance beside it, in the top right corner.
struct CounterFace {
  // References into the scene, not owned: they are good only as long as the counter's objects
  // exist, so a CounterFace is used while building and not stored.
  SceneObject& counter;
  SceneObject& coin;
  engine::Text& count;
};

// The coin covers 20 to 130 of the 440 wide counter and the number 140 to 440. The number is
// aligned left so that it stays next to the coin however many digits it has.
CounterFace Counter(SceneObject& parent, const std::string& name) {
  SceneObject& counter = Rect(parent, name, kTopRight, kCounterAt, kCounterSize);
  SceneObject& coin = Rect(counter, "Coin", {0, 0.5f}, {20, 0}, {110, 110});
  Picture(coin, "icon_coin").raycastTarget = false;
  auto& count = Label(Rect(counter, "Count", {1, 0.5f}, {0, 0}, {300, 120}), "0", 80, kInk);
  count.alignment = engine::TextAnchor::MiddleLeft;
  return {counter, coin, count};
}

void CoinCounter(SceneObject& page) {
  const CounterFace face = Counter(page, "MenuCoin");
  SceneObject& counter = face.counter;
  auto& coin = counter.AddComponent<MenuCoin>();
  coin.coinsText = face.count;
  // A strip at the counter's lower edge for the coin boost: a fixed label and a text for what is
  // left of it. MenuCoin gets the whole strip as boostPanel, so that it can be hidden as one.
  SceneObject& boost = Rect(counter, "Boost", kBottom, {0, -60}, {440, 80});
  Label(Rect(boost, "Label", {0, 0.5f}, {110, 0}, {200, 70}), "2x coins", 40, kInk);
  coin.boostText = Label(Rect(boost, "Left", {1, 0.5f}, {-90, 0}, {160, 70}), "", 44, kInk);
  coin.boostPanel = boost;
}

engine::Template PreviewStage() {
  return engine::Template("ShopPreview", [](SceneObject& root) {
    // The ground reaches one unit past both inner edges, from -13.2 to -1.2, so that the walls
    // stand on it and leave no gap at the corners. Between them remains a run 10 units wide.
    TestBed::Block(root, "Ground", kStageLeft - 1, kStageRight + 1, kStageGround - 1, kStageGround);
    TestBed::Block(root, "LeftWall", kStageLeft - 1, kStageLeft, kStageGround, kStageGround + 6);
    TestBed::Block(root, "RightWall", kStageRight, kStageRight + 1, kStageGround, kStageGround + 6);
    SceneObject& spawn = SceneObject::Create("Spawn", &root);
    // Halfway between the walls, at x -7.2, and half a unit above the ground so that the character
    // does not start inside it.
    spawn.transform.SetPosition({(kStageLeft + kStageRight) / 2, kStageGround + 0.5f, 0});
    auto& preshow = SceneObject::Create("Preshow", &root).AddComponent<PlayerPreshow>();
    preshow.spawn = spawn;
    preshow.unfreezeDelay = 0.6f;
    preshow.jumpEvery = 1.8f;
  });
}

}  // namespace

ShopWindow& BuildShopPage(Playerfactory& factory,
                          std::vector<engine::Ref<SceneObject>> hiddenWhileOpen) {
  SceneObject& canvas = MakeCanvas("ShopCanvas", 30);
  // The managers and the window sit on the canvas, not on the page, so they stay active while the
  // page is hidden and the window can open it again.
  canvas.AddComponent<ShopManagement>();
  canvas.AddComponent<ItemManagement>();
  auto& window = canvas.AddComponent<ShopWindow>();
  window.hiddenWhileOpen = std::move(hiddenWhileOpen);
  window.preview = PreviewStage();
  SceneObject& page = Fill(canvas, "ShopPage");
  // Invisible, but an image takes taps unless its raycastTarget is switched off, so taps beside
  // the panels stop at the page.
  page.AddComponent<engine::Image>().color = engine::Color::clear();
  window.page = page;
  page.SetActive(false);

  engine::Ref<ShopWindow> self(window);
  VButton& back =
      PageButton(page, "Back", kTopLeft, {130, -120}, {170, 170}, "icon_home", "", [self] {
        if (self) self->Close();
      });
  // Lets the Escape key do the same as the back button.
  back.gameObject().AddComponent<EscButton>();
  Label(Rect(page, "Title", kTop, {0, -125}, {1000, 160}), "Shop", 120, kInk);
  CoinCounter(page);

  std::string error;
  std::optional<ShopPrices> prices = ShopPrices::Load(AssetPath::Of("shop/prices.json"), error);
  // A price file that cannot be read is logged and replaced by an empty table, so the page is
  // still built. Lookups by name then find nothing, and of the characters, skins, trails and tags
  // only the free first ones get a tile.
  if (!prices) {
    engine::Debug::LogError("The shop sells nothing: " + error);
    prices = ShopPrices{};
  }
  ShopRotatingDisc& disc = Disc(page);
  auto& changer = page.AddComponent<Selectionchanger>();
  changer.selectionDisc = disc;
  const PlayerCatalogue catalogue(AssetPath::Of("art/player"));
  for (int sector = kTrails; sector <= kItems; ++sector) {
    SceneObject& panel = CategoryPanel(page, static_cast<Sector>(sector));
    // Panels are added in sector order, so sector 1 is Panels[0]. Selectionchanger is given the
    // disc and this list, and adding panels in another order would break the match with the icons.
    changer.Panels.emplace_back(panel);
    switch (sector) {
      case kTrails:
        FillNamed(panel, catalogue.ReadNames(AssetPath::Of("art/player/trails/trails.json")),
                  PlayerPart::Particles, prices->trails, "trail", [](const std::string& n) {
                    return "art/player/trails/" + n + "/particle_0.svg";
                  });
        break;
      case kCharacters:
        FillCharacters(panel, *prices);
        break;
      case kSkins:
        // Skins need the factory because they are listed per base there; the other parts are read
        // by name from the catalogue.
        FillSkins(panel, factory, *prices);
        break;
      case kTags:
        FillNamed(panel, catalogue.ReadNames(AssetPath::Of("art/player/tags/tags.json")),
                  PlayerPart::Tag, prices->tags, "tag",
                  [](const std::string& n) { return "art/player/tags/" + n + "/frame_0.svg"; });
        break;
      case kItems:
        FillItems(panel, *prices);
        break;
    }
  }
  page.AddComponent<ShopCharacterHint>().shopRotating = disc;
  return window;
}

void BuildPurchases() {
  // A canvas apart from the shop's and far above its order of 30, so a purchase that ends after
  // the shop was closed can still show its coins.
  SceneObject& canvas = MakeCanvas("Purchases", kPurchasesOrder);
  auto& fulfillment = canvas.AddComponent<PurchaseFulfillment>();
  // Fulfillment gets two receivers: this one for the permanent purchases and the one on "Shower"
  // for coins.
  fulfillment.upgrades = canvas.AddComponent<PurchaseReceiverNonConsumable>();
  // The coins burst out in the middle of the screen and fly to the wallet in the corner, where
  // the shop's own counter stands.
  SceneObject& middle = Rect(canvas, "Shower", kCentre, {0, 0}, {10, 10});
  auto& coins = middle.AddComponent<PurchaseReceiver>();
  fulfillment.coins = coins;
  // Switching the object off and on again after a coin pack would cut its shower short.
  coins.disableRenenableAfterPurchase = true;

  const CounterFace face = Counter(canvas, "Wallet");
  SceneObject& wallet = face.counter;
  // The wallet lies over everything else, so its background must not catch taps meant for what is
  // below.
  Panel(wallet).raycastTarget = false;
  wallet.AddComponent<CoinText>().text = face.count;
  // Hidden until coins arrive. PurchaseWallet therefore sits on the canvas and not on the wallet,
  // where it would be switched off along with it.
  wallet.SetActive(false);
  // The shower starts at the middle object and aims at the wallet's coin, which is why Counter
  // hands back the coin as well as the number.
  ad_interface::AddCoinShower(middle, face.coin);
  auto& shown = canvas.AddComponent<PurchaseWallet>();
  shown.receiver = coins;
  shown.wallet = wallet;
}

}  // namespace game
