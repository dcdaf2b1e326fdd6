/*
 * Runs the version check against a test save store with the application version pinned to 1.4.0. A
 * test typically writes a registered version and a notification time, calls CheckForNewVersion and
 * reads the store back. When the registered string differs from "version-" plus the current
 * version, the notification time is removed and the new string is stored; when it matches, the
 * store stays as it was.
 */
#include "game/persistence/update_data_changer.h"

#include <gtest/gtest.h>

#include "../core/save_test_fixture.h"
#include "engine/core/application.h"
#include "game/core/save.h"

namespace game {
namespace {

// SetLong stores one number under two keys, its name plus these suffixes, so the tests look for
// the halves.
const std::string NotificationLow = "Notification_We are missing You!_lowBits";
const std::string NotificationHigh = "Notification_We are missing You!_highBits";

class UpdateDataChangerTest : public testing::SaveStoreTest {
 protected:
  void SetUp() override {
    SaveStoreTest::SetUp();
    engine::Application::SetVersionForTesting("1.4.0");
  }
  void TearDown() override {
    // The override is static, so it is undone here, or later tests would still see 1.4.0.
    engine::Application::SetVersionForTesting(PT_VERSION);
    SaveStoreTest::TearDown();
  }
  // The number is larger than 2^32 (4294967296), so both halves carry part of it.
  void StoreNotificationTime() { Save::SetLong("Notification_We are missing You!", 123456789012); }
};

TEST_F(UpdateDataChangerTest, AFreshInstallCountsAsAVersionChange) {
  UpdateDataChanger changer;
  EXPECT_FALSE(changer.IsUpdated());
  changer.CheckForNewVersion();
  EXPECT_EQ(Save::GetString("RegisteredVersion"), "version-1.4.0");
  EXPECT_FALSE(Save::HasKey(NotificationLow));
  // IsUpdated says that the stored version matches the running one, so it turns true once the
  // check has registered it.
  EXPECT_TRUE(changer.IsUpdated());
}

TEST_F(UpdateDataChangerTest, ANewVersionRemovesTheStaleNotificationTime) {
  Save::SetString("RegisteredVersion", "version-1.3.9");
  StoreNotificationTime();
  Save::SetInt("Coins", 5);
  UpdateDataChanger().CheckForNewVersion();
  EXPECT_FALSE(Save::HasKey(NotificationLow));
  EXPECT_FALSE(Save::HasKey(NotificationHigh));
  EXPECT_EQ(Save::GetInt("Coins"), 5);
  EXPECT_EQ(Save::GetString("RegisteredVersion"), "version-1.4.0");
}

TEST_F(UpdateDataChangerTest, TheSameVersionChangesNothing) {
  Save::SetString("RegisteredVersion", "version-1.4.0");
  StoreNotificationTime();
  UpdateDataChanger().CheckForNewVersion();
  EXPECT_TRUE(Save::HasKey(NotificationLow));
  EXPECT_EQ(Save::GetLong("Notification_We are missing You!"), 123456789012);
}

TEST_F(UpdateDataChangerTest, ADowngradeAlsoCountsAsAChange) {
  Save::SetString("RegisteredVersion", "version-2.0.0");
  StoreNotificationTime();
  UpdateDataChanger().CheckForNewVersion();
  EXPECT_FALSE(Save::HasKey(NotificationHigh));
  EXPECT_EQ(Save::GetString("RegisteredVersion"), "version-1.4.0");
}

TEST_F(UpdateDataChangerTest, TheVersionIsComparedExactly) {
  Save::SetString("RegisteredVersion", "1.4.0");
  EXPECT_FALSE(UpdateDataChanger().IsUpdated());
  Save::SetString("RegisteredVersion", "version-1.4.0 ");
  EXPECT_FALSE(UpdateDataChanger().IsUpdated());
}

}  // namespace
}  // namespace game
