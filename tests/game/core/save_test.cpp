/*
 * Tests the Save facade, its file and its recovery from failure. The facade folds bools, longs and
 * date-times onto int entries of one static database, opened on first use; pausing, quitting or a
 * direct save wraps its JSON in Base64 and a string record stream. Since that state is shared,
 * tests reset the statics to force a new read from disk, and anything unsaved is then lost. The
 * last part interrupts writes and plants unreadable files: the previous file must survive the
 * first, and the second must be moved aside while the store starts empty.
 */
#include "game/core/save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <system_error>

#include "engine/core/debug.h"
#include "game/core/base64.h"
#include "game/core/local_database.h"
#include "game/core/preferences_database.h"
#include "game/core/save_file_format.h"
#include "platform/preferences/desktop_preferences_store.h"
#include "save_test_fixture.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using testing::SaveStoreTest;

// Built with an explicit length because of the zero bytes. It ends with the byte 0x06 that marks a
// string record, so the record's id follows at offset 18.
const std::string Header("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x06",
                         18);

// Returns the message so a test can compare the exact text. If nothing is thrown, the placeholder
// makes that comparison fail; an exception of another type passes through to the test.
std::string InvalidCastMessage(const std::function<void()>& call) {
  try {
    call();
  } catch (const InvalidCastError& error) {
    return error.what();
  }
  return "(no InvalidCastError)";
}

// --- The facade's folding rules -------------------------------------------------------------

TEST_F(SaveStoreTest, AFreshInstallReadsDefaults) {
  EXPECT_EQ(Save::GetInt("Coins"), 0);
  EXPECT_FALSE(Save::GetBool("AnyKey"));
  EXPECT_EQ(Save::GetString("Name"), "");
  EXPECT_EQ(Save::GetFloat("Volume"), 0.0f);
  EXPECT_EQ(Save::GetLong("Big"), 0);
  EXPECT_EQ(Save::GetInt("Coins", 7), 7);
  EXPECT_TRUE(Save::GetBool("AnyKey", true));
  EXPECT_EQ(Save::GetString("Name", "x"), "x");
  // Reading, with or without an explicit default, must not create the file.
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(SaveStoreTest, BoolsAreOneOrZeroAndOnlyOneReadsTrue) {
  Save::SetBool("Sound", true);
  EXPECT_EQ(Save::GetInt("Sound"), 1);
  Save::SetBool("Sound", false);
  EXPECT_EQ(Save::GetInt("Sound"), 0);
  Save::SetInt("Two", 2);
  EXPECT_FALSE(Save::GetBool("Two"));
  // The key exists, so the default of true is not used, and 2 is not 1, so the result is false.
  EXPECT_FALSE(Save::GetBool("Two", true));
  Save::SetInt("MinusOne", -1);
  EXPECT_FALSE(Save::GetBool("MinusOne"));
}

TEST_F(SaveStoreTest, LongsAreTwoIntHalves) {
  // All 64 bits of -1 are set, so both halves are -1 as well.
  Save::SetLong("L", -1);
  EXPECT_EQ(Save::GetInt("L_lowBits"), -1);
  EXPECT_EQ(Save::GetInt("L_highBits"), -1);
  EXPECT_EQ(Save::GetLong("L"), -1);

  // In hexadecimal this is 1 followed by 80000000: the low half alone is the smallest int and the
  // high half is 1. Joining them must treat the low half as unsigned, or its sign would spread
  // into the high half.
  const std::int64_t value = (std::int64_t{1} << 32) + (std::int64_t{1} << 31);
  Save::SetLong("M", value);
  EXPECT_EQ(Save::GetInt("M_lowBits"), std::numeric_limits<int>::min());
  EXPECT_EQ(Save::GetInt("M_highBits"), 1);
  EXPECT_EQ(Save::GetLong("M"), value);

  // The last two values set only one half: 0xFFFFFFFF has low -1 and high 0, while -4294967296 has
  // low 0 and high -1.
  for (std::int64_t v :
       {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
        std::int64_t{0xFFFFFFFF}, std::int64_t{-4294967296}}) {
    Save::SetLong("V", v);
    EXPECT_EQ(Save::GetLong("V"), v);
  }
}

TEST_F(SaveStoreTest, AMissingHalfTakesTheDefaultsHalf) {
  Save::SetInt("P_lowBits", 5);
  // High half 7, low half 9. With only the low half stored as 5 the result is 7 and 5; with only
  // the high half stored as 3 it is 3 and 9.
  const std::int64_t fallback = (std::int64_t{7} << 32) | 9;
  EXPECT_EQ(Save::GetLong("P", fallback), (std::int64_t{7} << 32) | 5);
  Save::SetInt("Q_highBits", 3);
  EXPECT_EQ(Save::GetLong("Q", fallback), (std::int64_t{3} << 32) | 9);
}

TEST_F(SaveStoreTest, ALongIsVisibleOnlyUnderItsSuffixedNames) {
  Save::SetLong("Farm", 5);
  EXPECT_FALSE(Save::HasKey("Farm"));
  EXPECT_TRUE(Save::HasKey("Farm_lowBits"));
  EXPECT_TRUE(Save::HasKey("Farm_highBits"));
  // Removal looks for the plain name, which a long never uses, so both halves stay and the value
  // still reads as 5.
  Save::RemoveKey("Farm");
  EXPECT_EQ(Save::GetLong("Farm"), 5);
}

TEST_F(SaveStoreTest, SplitLong) {
  int low = 0;
  int high = 0;
  Save::SplitLong(-2, low, high);
  EXPECT_EQ(low, -2);
  EXPECT_EQ(high, -1);
  // The nine hexadecimal digits split into the high half 1 and the low half 0x23456789.
  Save::SplitLong(std::int64_t{0x123456789}, low, high);
  EXPECT_EQ(low, 0x23456789);
  EXPECT_EQ(high, 1);
}

TEST_F(SaveStoreTest, DateTimesUseTheirBinaryForm) {
  const DateTime fallback(2020, 5, 6, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(Save::GetDateTime("Missing", fallback), fallback);
  // A stored zero is treated like a missing entry and gives the fallback. Zero is also the binary
  // form of an unspecified date at tick 0, so that date cannot be told from a missing one.
  Save::SetLong("Zero", 0);
  EXPECT_EQ(Save::GetDateTime("Zero", fallback), fallback);

  const DateTime utc(2026, 3, 1, 12, 30, 15, DateTimeKind::Utc);
  Save::SetDateTime("Utc", utc);
  EXPECT_EQ(Save::GetLong("Utc"), utc.ToBinary());
  EXPECT_EQ(Save::GetDateTime("Utc", fallback), utc);
  EXPECT_FALSE(Save::HasKey("Utc"));
  EXPECT_TRUE(Save::HasKey("Utc_lowBits"));
}

TEST_F(SaveStoreTest, HasKeyAndRemoveKeyLookInTheOrderIntFloatString) {
  Save::SetInt("Both", 1);
  Save::SetString("Both", "s");
  // One call removes one entry: the int goes first and the string under the same name stays until
  // the second call.
  Save::RemoveKey("Both");
  EXPECT_TRUE(Save::HasKey("Both"));
  EXPECT_EQ(Save::GetInt("Both", 9), 9);
  EXPECT_EQ(Save::GetString("Both"), "s");
  Save::RemoveKey("Both");
  EXPECT_FALSE(Save::HasKey("Both"));

  Save::SetFloat("F", 1.5f);
  EXPECT_TRUE(Save::HasKey("F"));
  Save::RemoveAllKeys();
  EXPECT_FALSE(Save::HasKey("F"));
}

TEST_F(SaveStoreTest, ExportImportAndDeserializeNeedALocalDatabase) {
  // Nothing has opened a database yet in this test, and these calls do not open one, so they fail
  // just as they do with the preferences database below.
  EXPECT_EQ(InvalidCastMessage([] { Save::TryExport(); }), "Can't export that type of database");
  EXPECT_EQ(InvalidCastMessage([] { Save::TryImport("{}"); }),
            "Can't import to that type of database");
  EXPECT_EQ(InvalidCastMessage([] { Save::Deserialize("{}"); }),
            "Can't import to that type of database");

  platform::DesktopPreferencesStore store((folder / "prefs.json").string());
  Save::SetDatabase(std::make_unique<PreferencesDatabase>(store));
  EXPECT_EQ(InvalidCastMessage([] { Save::TryExport(); }), "Can't export that type of database");
  EXPECT_EQ(InvalidCastMessage([] { Save::TryImport("{}"); }),
            "Can't import to that type of database");
  EXPECT_EQ(InvalidCastMessage([] { Save::Deserialize("{}"); }),
            "Can't import to that type of database");
}

TEST_F(SaveStoreTest, ExportAndImportGoThroughTheCurrentLocalDatabase) {
  // Besides giving the export some content, this opens the local database that the export needs.
  Save::SetInt("Coins", 12);
  const std::string exported = Save::TryExport();
  EXPECT_EQ(exported,
            R"({"intData":{"keys":["Coins"],"values":[12]},"floatData":{"keys":[],"values":[]},)"
            R"("stringData":{"keys":[],"values":[]}})");
  // Parses into a separate record; the facade is used only to reach the parser.
  const Data peek = Save::Deserialize(R"({"intData":{"keys":["Coins"],"values":[99]}})");
  EXPECT_EQ(*peek.intData.Find("Coins"), 99);
  EXPECT_EQ(Save::GetInt("Coins"), 12);  // deserialize leaves the store alone
  Save::TryImport(R"({"intData":{"keys":["Coins"],"values":[99]}})");
  EXPECT_EQ(Save::GetInt("Coins"), 99);
  // Importing no text at all is a way to empty the store, not an error.
  Save::TryImport(std::nullopt);
  EXPECT_FALSE(Save::HasKey("Coins"));
}

// --- The save file ------------------------------------------------------------------------

TEST_F(SaveStoreTest, AnEmptyStoreIsA169ByteFile) {
  engine::LogCapture log;
  // Saving without any entry writes the smallest file there is, so its size can be stated exactly.
  Save::database().Save();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Save to disk"));
  const std::string bytes = ReadFile(SaveFile());
  // 18 header bytes, 4 for the id, 2 for the length, 144 of Base64 and 1 end byte. The 144 come
  // from 108 characters of JSON, as each three bytes become four.
  ASSERT_EQ(bytes.size(), 169u);
  EXPECT_EQ(bytes.substr(0, 18), Header);
  EXPECT_EQ(bytes.substr(18, 4), std::string("\x01\x00\x00\x00", 4));
  // The length 144 in seven-bit steps: 16 with the continuation bit is 0x90, then 1.
  EXPECT_EQ(bytes.substr(22, 2), "\x90\x01");
  EXPECT_EQ(bytes.back(), '\x0B');
  const std::string json = Base64Decode(bytes.substr(24, 144));
  EXPECT_EQ(json.size(), 108u);
  EXPECT_EQ(json, Data().ToJson());
}

TEST_F(SaveStoreTest, EveryFileStartsWithTheHeaderAndEndsWithMessageEnd) {
  // Values of 0 to 49 characters give a much longer payload than the empty store, while header and
  // end marker have to stay the same.
  for (int i = 0; i < 50; ++i) Save::SetString("Key" + std::to_string(i), std::string(i, 'x'));
  Save::database().Save();
  const std::string bytes = ReadFile(SaveFile());
  EXPECT_EQ(bytes.substr(0, 18), Header);
  EXPECT_EQ(bytes.back(), '\x0B');
  // Undoes the layers in order, stream first and Base64 second, and the result has to equal the
  // JSON held in memory.
  EXPECT_EQ(LocalDatabase::DecodeFrom64(ReadStringRecordStream(bytes)), Save::TryExport());
}

TEST_F(SaveStoreTest, EveryValueKindRoundTripsThroughTheFile) {
  const DateTime utc(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
  const DateTime unspecified(1999, 12, 31, 23, 59, 59);
  Save::SetInt("Coins", 1234567);
  Save::SetInt("Negative", std::numeric_limits<int>::min());
  Save::SetBool("Sound", true);
  Save::SetBool("Vibration", false);
  Save::SetLong("Big", std::numeric_limits<std::int64_t>::min() + 3);
  Save::SetLong("Mixed", (std::int64_t{1} << 32) + (std::int64_t{1} << 31));
  Save::SetFloat("Volume", 0.1f);
  Save::SetFloat("NegativeZero", -0.0f);
  // Quotes, backslash, newline, tab and a control character each need escaping in JSON.
  Save::SetString("Name", "Pebble \"quoted\" \\ back\nline\ttab\x01");
  Save::SetString("Empty", "");
  Save::SetDateTime("Utc", utc);
  Save::SetDateTime("Unspecified", unspecified);
  // From here on the values come from the file and no longer from the database that was filled
  // above.
  SaveAndReload();

  EXPECT_EQ(Save::GetInt("Coins"), 1234567);
  EXPECT_EQ(Save::GetInt("Negative"), std::numeric_limits<int>::min());
  EXPECT_TRUE(Save::GetBool("Sound"));
  // A stored false and a missing key read alike under the normal default, so presence is checked
  // here and the next line uses the default true.
  EXPECT_TRUE(Save::HasKey("Vibration"));
  EXPECT_FALSE(Save::GetBool("Vibration", true));
  EXPECT_EQ(Save::GetLong("Big"), std::numeric_limits<std::int64_t>::min() + 3);
  EXPECT_EQ(Save::GetInt("Mixed_lowBits"), std::numeric_limits<int>::min());
  EXPECT_EQ(Save::GetInt("Mixed_highBits"), 1);
  EXPECT_EQ(Save::GetLong("Mixed"), (std::int64_t{1} << 32) + (std::int64_t{1} << 31));
  EXPECT_EQ(Save::GetFloat("Volume"), 0.1f);
  // -0.0 equals 0.0 in a comparison, so the sign bit is tested; the default 1.0 makes a lost key
  // fail.
  EXPECT_TRUE(std::signbit(Save::GetFloat("NegativeZero", 1.0f)));
  EXPECT_EQ(Save::GetString("Name"), "Pebble \"quoted\" \\ back\nline\ttab\x01");
  EXPECT_TRUE(Save::HasKey("Empty"));
  // The default "x" shows that a stored empty string is not taken for a missing one.
  EXPECT_EQ(Save::GetString("Empty", "x"), "");
  const DateTime fallback;
  EXPECT_EQ(Save::GetDateTime("Utc", fallback), utc);
  EXPECT_EQ(Save::GetDateTime("Unspecified", fallback), unspecified);
  EXPECT_EQ(Save::GetDateTime("Unspecified", fallback).Kind(), DateTimeKind::Unspecified);
}

TEST_F(SaveStoreTest, NonAsciiTextBecomesQuestionMarksInTheFile) {
  Save::SetString("Name", "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC");
  // Keys pass through the same ASCII step as values, so after reloading this entry is found as
  // "Cl?".
  Save::SetInt("Cl\xC3\xA9", 3);
  EXPECT_EQ(Save::GetString("Name"), "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC");  // memory keeps it
  SaveAndReload();
  EXPECT_EQ(Save::GetString("Name"), "Zo? ??");
  EXPECT_EQ(Save::GetInt("Cl?"), 3);
}

TEST_F(SaveStoreTest, LocalDateTimesAreStoredAsUniversalTicksWithTheLocalBit) {
  testing::ScopedTimeZone zone(testing::CentralEurope);
  const DateTime winter(2026, 1, 15, 13, 0, 0, DateTimeKind::Local);  // 12:00 UTC
  const DateTime summer(2026, 7, 1, 14, 0, 0, DateTimeKind::Local);   // 12:00 UTC
  Save::SetDateTime("Winter", winter);
  Save::SetDateTime("Summer", summer);
  const std::uint64_t localBit = std::uint64_t{1} << 63;
  const std::int64_t hour = 3600 * DateTime::TicksPerSecond;
  // The large number is midnight UTC of the day. 13:00 in winter at one hour ahead and 14:00 in
  // summer at two hours ahead are both 12:00 UTC, hence twelve hours in each case.
  EXPECT_EQ(static_cast<std::uint64_t>(Save::GetLong("Winter")),
            localBit | static_cast<std::uint64_t>(639040320000000000 + 12 * hour));
  EXPECT_EQ(static_cast<std::uint64_t>(Save::GetLong("Summer")),
            localBit | static_cast<std::uint64_t>(639184608000000000 + 12 * hour));
  SaveAndReload();
  EXPECT_EQ(Save::GetDateTime("Winter", DateTime()), winter);
  EXPECT_EQ(Save::GetDateTime("Summer", DateTime()), summer);
  EXPECT_EQ(Save::GetDateTime("Summer", DateTime()).Kind(), DateTimeKind::Local);
}

TEST_F(SaveStoreTest, ALocalTimeOfTheDeviceZoneComesBackInTheCurrentZone) {
  DateTime stored;
  {
    testing::ScopedTimeZone zone(testing::CentralEurope);
    stored = DateTime(2026, 1, 15, 13, 0, 0, DateTimeKind::Local);
    Save::SetDateTime("When", stored);
  }
  testing::ScopedTimeZone zone("UTC0");
  const DateTime read = Save::GetDateTime("When", DateTime());
  EXPECT_EQ(read.Kind(), DateTimeKind::Local);
  // 13:00 in a zone one hour ahead is the instant 12:00 UTC, shown here in a zone with no offset.
  EXPECT_EQ(read.Hour(), 12);
}

TEST_F(SaveStoreTest, PauseAndQuitWriteTheFileAndResumeDoesNot) {
  Save save;
  Save::SetInt("Coins", 3);
  // A pause value of false is the resume, which must not write.
  engine::ComponentCalls::ApplicationPause(save, false);
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  engine::ComponentCalls::ApplicationPause(save, true);
  EXPECT_TRUE(std::filesystem::exists(SaveFile()));
  // Changed after the pause has written 3, so reading 4 after the reset proves that quitting wrote
  // too.
  Save::SetInt("Coins", 4);
  engine::ComponentCalls::ApplicationQuit(save);
  Save::ResetStaticsForTesting();
  EXPECT_EQ(Save::GetInt("Coins"), 4);
}

TEST_F(SaveStoreTest, SettersDoNotWriteThrough) {
  Save::SetInt("Coins", 3);
  Save::SetString("Name", "x");
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  // Discards the database in memory; as nothing was saved, the next read starts from an empty
  // store.
  Save::ResetStaticsForTesting();
  EXPECT_FALSE(Save::HasKey("Coins"));
}

// --- Crash safety and unreadable files -----------------------------------------------------

TEST_F(SaveStoreTest, AnInterruptedWriteKeepsThePreviousFile) {
  Save::SetInt("Coins", 1);
  Save::database().Save();
  const std::string before = ReadFile(SaveFile());

  Save::SetInt("Coins", 2);
  for (int i = 0; i < 100; ++i) Save::SetInt("Filler" + std::to_string(i), i);
  // Even an empty store takes 169 bytes, so a limit of 40 is certain to stop the write partway.
  engine::AtomicFile::SetFailAfterBytesForTesting(40);
  Save save;
  {
    engine::LogCapture log;
    // The pause handler catches the failure, logs it once and sets the flag, while the direct save
    // below lets the same error through to its caller.
    EXPECT_NO_THROW(engine::ComponentCalls::ApplicationPause(save, true));
    EXPECT_TRUE(Save::WriteFailed());
    ASSERT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(log.Lines().back().text.rfind("The progress could not be saved: ", 0), 0u);
  }
  EXPECT_THROW(Save::database().Save(), std::system_error);
  EXPECT_EQ(ReadFile(SaveFile()), before);
  // The partial temporary file has to be cleaned up too, and not only kept from replacing the real
  // one.
  EXPECT_FALSE(std::filesystem::exists(folder / "data.dat.tmp"));

  // Lifts the write limit, which is static; the next line then drops the memory copy so the values
  // below come from the old file.
  engine::AtomicFile::ResetStaticsForTesting();
  Save::ResetStaticsForTesting();
  EXPECT_EQ(Save::GetInt("Coins"), 1);
  EXPECT_FALSE(Save::HasKey("Filler0"));
}

TEST_F(SaveStoreTest, AWriteCutAtEveryLengthKeepsThePreviousFile) {
  Save::SetString("Name", "first");
  Save::database().Save();
  const std::string before = ReadFile(SaveFile());
  Save::SetString("Name", "second, somewhat longer");
  // The second file has 139 characters of JSON, so 188 of Base64 and 213 bytes in all. The last
  // cut is at 196, so each one falls inside the file.
  for (std::size_t cut = 0; cut < 200; cut += 7) {
    engine::AtomicFile::SetFailAfterBytesForTesting(cut);
    EXPECT_THROW(Save::database().Save(), std::system_error) << "cut after " << cut;
    EXPECT_EQ(ReadFile(SaveFile()), before) << "cut after " << cut;
  }
}

// Collects the paths before returning, so callers can delete the files without changing a
// directory that is still being walked.
std::vector<std::filesystem::path> UnreadableFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("data.dat.unreadable-"))
      found.push_back(entry.path());
  }
  return found;
}

struct BrokenFile {
  const char* name;
  // A string and not a character pointer, because the streams contain zero bytes.
  std::string bytes;
};

// The samples fail at successive layers: the stream, the kind of its root, Base64, JSON, and last
// the pairing and uniqueness of keys. The cut stream keeps 20 bytes, which ends inside the
// four-byte id.
std::vector<BrokenFile> BrokenFiles() {
  std::string classRoot = WriteStringRecordStream("x");
  classRoot[17] = 0x05;
  return {
      {"garbage", "not a save file"},
      {"empty file", ""},
      {"cut stream", WriteStringRecordStream(Base64Encode("{}")).substr(0, 20)},
      {"root not a string", classRoot},
      {"bad base64", WriteStringRecordStream("*** not base64 ***")},
      {"bad json", WriteStringRecordStream(Base64Encode("{\"intData\":"))},
      {"count mismatch",
       WriteStringRecordStream(Base64Encode(R"({"intData":{"keys":["a","b"],"values":[1]}})"))},
      {"duplicate key",
       WriteStringRecordStream(Base64Encode(R"({"intData":{"keys":["a","a"],"values":[1,2]}})"))},
  };
}

TEST_F(SaveStoreTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
  for (const BrokenFile& broken : BrokenFiles()) {
    SCOPED_TRACE(broken.name);
    // Without this the database of the previous round would answer and the new file would not be
    // read.
    Save::ResetStaticsForTesting();
    // Leftovers of the previous round would upset the count of exactly one file below.
    for (const auto& old : UnreadableFiles(folder)) std::filesystem::remove(old);
    WriteFile(SaveFile(), broken.bytes);

    engine::LogCapture log;
    // The first read opens the store, which is what meets the broken file and moves it; the caller
    // just gets the default.
    EXPECT_EQ(Save::GetInt("Coins", 5), 5);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    const auto aside = UnreadableFiles(folder);
    ASSERT_EQ(aside.size(), 1u);
    const std::string name = aside[0].filename().string();
    // data.dat.unreadable-YYYYMMDDTHHMMSSZ
    ASSERT_EQ(name.size(), std::string("data.dat.unreadable-20261223T112233Z").size());
    // The fixed part of the name has 20 characters and the date 8, so the T stands at index 28.
    EXPECT_EQ(name[28], 'T');
    EXPECT_EQ(name.back(), 'Z');
    // The file is moved unchanged, so its content stays available.
    EXPECT_EQ(ReadFile(aside[0]), broken.bytes);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find(name), std::string::npos) << log.Lines().back().text;

    // A store that started empty this way must still be able to save to the normal path.
    Save::SetInt("Coins", 6);
    SaveAndReload();
    EXPECT_EQ(Save::GetInt("Coins"), 6);
  }
}

// A FIFO would block the start for ever, /dev/zero would be read until the memory runs out, and
// a file far larger than any save is no save: each is kept aside at once like a broken file.
TEST_F(SaveStoreTest, WhatIsNoRegularFileOrFarTooLargeIsKeptAsideAtOnce) {
  struct Case {
    const char* name;
    // Creates the odd entry at the save path; the reason is the text the error log has to contain.
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"fifo", [](const auto& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
       "(the file is not a regular file)"},
      {"symlink to /dev/zero",
       [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
       "(the file is not a regular file)"},
      {"too large",
       [this](const auto& file) {
         // The text alone is as long as the limit, and the bytes of the stream around it push the
         // file over.
         WriteFile(file, WriteStringRecordStream(std::string(LocalDatabase::MaxFileBytes, 'A')));
       },
       "(the file is larger than 8 MiB)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save::ResetStaticsForTesting();
    for (const auto& old : UnreadableFiles(folder)) std::filesystem::remove(old);
    // The previous round ends with a saved regular file at this path, which would make creating
    // the FIFO or the link fail.
    std::filesystem::remove(SaveFile());
    c.make(SaveFile());

    engine::LogCapture log;
    EXPECT_EQ(Save::GetInt("Coins", 5), 5);
    ASSERT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_NE(log.Lines().back().text.find(c.reason), std::string::npos) << log.Lines().back().text;
    // The status of the link itself is asked for, because following it would find /dev/zero and
    // report that it exists.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(SaveFile())));
    EXPECT_EQ(UnreadableFiles(folder).size(), 1u);

    Save::SetInt("Coins", 6);
    SaveAndReload();
    EXPECT_EQ(Save::GetInt("Coins"), 6);
    // Also without following links: the new save must be a real file and not a write through the
    // old link.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(SaveFile())));
  }
}

TEST_F(SaveStoreTest, TheUnreadableLogNamesTheReason) {
  WriteFile(SaveFile(), WriteStringRecordStream(
                            Base64Encode(R"({"intData":{"keys":["a","b"],"values":[1]}})")));
  engine::LogCapture log;
  // Asking for the database is enough to load the file; no value has to be read.
  Save::database();
  // Exactly one line in total, so loading a bad file logs nothing besides the error itself.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("there are 2 keys and 1 values after deserialization."),
            std::string::npos)
      << log.Lines()[0].text;
}

TEST_F(SaveStoreTest, AFileThatReadsIntoNothingGivesAnEmptyStoreWithoutAnError) {
  // A well-formed stream around an empty string: it decodes to empty text, which counts as no
  // record and not as damage, so the file also stays in place.
  WriteFile(SaveFile(), WriteStringRecordStream(""));
  engine::LogCapture log;
  EXPECT_FALSE(Save::HasKey("Coins"));
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
  EXPECT_TRUE(std::filesystem::exists(SaveFile()));
}

TEST_F(SaveStoreTest, TheFileIsReadOncePerRun) {
  Save::SetInt("Coins", 1);
  Save::database().Save();
  Save::ResetStaticsForTesting();
  EXPECT_EQ(Save::GetInt("Coins"), 1);
  // With the file gone, the second read can only be answered from memory.
  std::filesystem::remove(SaveFile());
  EXPECT_EQ(Save::GetInt("Coins"), 1);
}

}  // namespace
}  // namespace game
