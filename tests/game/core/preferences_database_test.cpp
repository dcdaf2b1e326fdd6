/*
 * Checks that the preferences-backed database passes its operations through to the platform store,
 * and that the Save facade works on top of it. Each test writes through one layer and reads
 * through another, the store itself or a second store opened on the same file. Values reach the
 * disk only on an explicit save or a pause.
 */
#include "game/core/preferences_database.h"

#include <gtest/gtest.h>

#include "game/core/save.h"
#include "platform/preferences/desktop_preferences_store.h"
#include "save_test_fixture.h"

namespace game {
namespace {

using PreferencesDatabaseTest = testing::SaveStoreTest;

TEST_F(PreferencesDatabaseTest, EveryOperationGoesToThePreferencesStore) {
  platform::DesktopPreferencesStore store((folder / "prefs.json").string());
  PreferencesDatabase database(store);
  database.SetInt("I", 3);
  database.SetFloat("F", 0.25f);
  database.SetString("S", "text");
  EXPECT_EQ(store.GetInt("I", 0), 3);
  EXPECT_EQ(database.GetFloat("F", 0.0f), 0.25f);
  EXPECT_EQ(database.GetString("S", ""), "text");
  EXPECT_EQ(database.GetInt("Missing", 8), 8);
  EXPECT_TRUE(database.HasKey("S"));
  database.RemoveKey("S");
  EXPECT_FALSE(store.HasKey("S"));
  // The earlier setters changed memory only, so no file exists before Save is called.
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json"));
  database.Save();
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json"));
  database.RemoveAllKeys();
  EXPECT_FALSE(store.HasKey("I"));
}

TEST_F(PreferencesDatabaseTest, TheFacadeCanRunOnIt) {
  platform::DesktopPreferencesStore store((folder / "prefs.json").string());
  Save::SetDatabase(std::make_unique<PreferencesDatabase>(store));
  Save::SetLong("L", -5);
  Save::SetBool("B", true);
  // The low 32 bits of -5 are 0xFFFFFFFB, which read as a signed int are -5 again; the high half
  // is stored separately.
  EXPECT_EQ(store.GetInt("L_lowBits", 0), -5);
  EXPECT_EQ(Save::GetLong("L"), -5);
  EXPECT_TRUE(Save::GetBool("B"));
  Save save;
  engine::ComponentCalls::ApplicationPause(save, true);
  // A second store on the same path has to load from disk, so the value proves that the pause
  // wrote it.
  platform::DesktopPreferencesStore reread((folder / "prefs.json").string());
  EXPECT_EQ(reread.GetInt("B", 0), 1);
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  // Drops the database that refers to the local store before that store goes out of scope.
  Save::ResetStaticsForTesting();
}

}  // namespace
}  // namespace game
