#include "game/menus/menu_pos.h"

#include <gtest/gtest.h>

namespace {

// A row is one visible screen height: 1440 reference units at 16:9, more on taller screens.
TEST(MenuPosTest, ARowIsOneScreenHeight) {
  struct Case {
    int yPos;
    float aspect, height;
  };
  for (const Case c : {Case{0, 16.0f / 9, 0}, Case{1, 16.0f / 9, 1440}, Case{-1, 4.0f / 3, -1920},
                       Case{1, 21.0f / 9, 1440.0f * 16 / 21}}) {
    EXPECT_FLOAT_EQ(game::MenuPos::HeightFor(c.yPos, c.aspect), c.height)
        << c.yPos << " at " << c.aspect;
  }
}

}  // namespace
