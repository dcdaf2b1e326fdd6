/*
 * Checks the tilemap's cell storage, its change events, its conversion between world and cells,
 * and the renderer that draws it. A cell holds a tile id, with 0 meaning empty, and edits that
 * alter nothing raise no event. The renderer looks ids up in its own palette, so ids without a
 * sprite are legal in the map.
 */
#include "engine/tilemap/tilemap.h"

#include <gtest/gtest.h>

#include "engine/tilemap/tilemap_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

class TilemapTest : public testing_support::RenderTest {
 protected:
  TilemapTest() {
    auto& o = engine::SceneObject::Create("map");
    map = &o.AddComponent<engine::Tilemap>();
    map->changed += [this] { ++changes; };
  }
  engine::Tilemap* map = nullptr;
  int changes = 0;
};

TEST_F(TilemapTest, SetTileRaisesChangedOnlyForRealChanges) {
  map->SetTile(-3, 2, 5);
  EXPECT_EQ(map->GetTile(-3, 2), 5);
  EXPECT_EQ(changes, 1);
  map->SetTile(-3, 2, 5);  // same id
  map->SetTile(9, 9, 0);   // erasing an empty cell
  EXPECT_EQ(changes, 1);
  map->SetTile(-3, 2, 0);
  EXPECT_EQ(map->tileCount(), 0u);
  EXPECT_EQ(changes, 2);
}

TEST_F(TilemapTest, SwapTileReplacesEveryMatchingCellWithOneEvent) {
  map->SetTiles({{0, 0}, {1, 0}, {2, 0}}, {1, 2, 1});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(map->SwapTile(1, 7), 2);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(map->GetTile(0, 0), 7);
  EXPECT_EQ(map->GetTile(1, 0), 2);
  EXPECT_EQ(map->SwapTile(4, 5), 0);  // nothing to swap: no event
  EXPECT_EQ(changes, 2);
  // Cells (0, 0) and (2, 0) held 7 and are erased, which leaves only (1, 0), so the bounds shrink
  // to it.
  EXPECT_EQ(map->SwapTile(7, 0), 2);  // swapping to empty erases
  EXPECT_EQ(map->tileCount(), 1u);
  engine::CellPos low, high;
  ASSERT_TRUE(map->Bounds(low, high));
  EXPECT_EQ(low, (engine::CellPos{1, 0}));
}

TEST_F(TilemapTest, ConvertsBetweenWorldAndCells) {
  map->transform().SetPosition({10, 5});
  map->cellSize = {0.5f, 0.5f};
  map->origin = {-1, 0};
  struct Case {
    engine::Vector2 world;
    engine::CellPos cell;
  };
  // Cell (0, 0) starts at (10, 5) + (-1, 0) = (9, 5). For x = 12 that gives (12 - 9) / 0.5 = 6.
  // For x = 8.9 it gives -0.2, which must round down to -1; cutting off the fraction would give 0.
  const Case cases[] = {{{9, 5}, {0, 0}},
                        {{9.49f, 5.49f}, {0, 0}},
                        {{9.5f, 5}, {1, 0}},
                        {{8.9f, 4.9f}, {-1, -1}},
                        {{12, 7.25f}, {6, 4}}};
  for (const Case& c : cases) EXPECT_EQ(map->WorldToCell(c.world), c.cell);
  EXPECT_EQ(map->CellToWorld({2, 1}), (engine::Vector2{10, 5.5f}));
  EXPECT_EQ(map->GetCellCenterWorld({0, 0}), (engine::Vector2{9.25f, 5.25f}));
}

TEST_F(TilemapTest, RendererDrawsThePaletteAndFollowsChanges) {
  auto& tiles = map->gameObject().AddComponent<engine::TilemapRenderer>();
  tiles.SetTileSprite(1, Solid({255, 0, 0, 255}));
  tiles.SetTileSprite(2, Solid({0, 0, 255, 255}));
  map->SetTile(0, 0, 1);
  map->SetTile(-1, 0, 7);  // no sprite: warned once, drawn as nothing
  // The capture starts before the first frame because the missing sprite is reported while
  // drawing. Two frames run to show that the warning does not repeat.
  engine::LogCapture log;
  Frames(2);
  EXPECT_EQ(PixelAt({0.5f, 0.5f}), testing_support::kRed);
  EXPECT_EQ(PixelAt({-0.5f, 0.5f}), testing_support::kBlack);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
  map->SwapTile(1, 2);
  Frames(1);
  EXPECT_EQ(PixelAt({0.5f, 0.5f}), testing_support::kBlue);
}

}  // namespace
