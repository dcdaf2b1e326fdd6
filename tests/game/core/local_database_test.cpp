/*
 * Covers the record behind the save store from the inside out: the dictionary that serialises as
 * parallel key and value lists, the JSON text of the three dictionaries together, and the database
 * that imports, exports and stores that text. Data flows from Set through OnBeforeSerialize into
 * the lists and the JSON, and comes back through OnAfterDeserialize, which rejects lists that do
 * not pair up. The database tests run on the save fixture, which supplies a data folder, and check
 * that importing changes memory only.
 */
#include "game/core/local_database.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

#include "save_test_fixture.h"

namespace game {
namespace {

// The exact text of a record with no entries, compared character by character, so member order and
// the absence of whitespace are part of the format.
constexpr const char* EmptyJson =
    R"({"intData":{"keys":[],"values":[]},"floatData":{"keys":[],"values":[]},)"
    R"("stringData":{"keys":[],"values":[]}})";

TEST(SerializableDictionary, EnumeratesInInsertionOrderAndReusesFreedSlots) {
  DictionaryOfStringAndInt d;
  d.Set("a", 1);
  d.Set("b", 2);
  d.Set("c", 3);
  d.Set("a", 10);  // replacing keeps the place
  d.Remove("b");
  d.Set("d", 4);  // takes b's slot
  // Fills the public keys and values lists from the live entries; the expectations below read
  // those lists, not the dictionary itself.
  d.OnBeforeSerialize();
  EXPECT_EQ(d.keys, (std::vector<std::string>{"a", "d", "c"}));
  EXPECT_EQ(d.values, (std::vector<int>{10, 4, 3}));
}

TEST(SerializableDictionary, KeysAreCaseSensitive) {
  DictionaryOfStringAndString d;
  d.Set("Coins", "1");
  EXPECT_FALSE(d.ContainsKey("coins"));
  EXPECT_TRUE(d.ContainsKey("Coins"));
}

TEST(SerializableDictionary, ACountMismatchAfterReadingFailsWithTheFixedMessage) {
  DictionaryOfStringAndInt d;
  // The lists are filled by hand, as a JSON reader would leave them, to reach the check without
  // any JSON.
  d.keys = {"a", "b", "c"};
  d.values = {1};
  try {
    d.OnAfterDeserialize();
    FAIL() << "expected an error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(),
                 "there are 3 keys and 1 values after deserialization. Make sure that both key "
                 "and value types are serializable.");
  }
}

// A repeated key is an error here, unlike Set, where the later value replaces the earlier one.
TEST(SerializableDictionary, ADuplicateKeyAfterReadingFails) {
  DictionaryOfStringAndInt d;
  d.keys = {"a", "a"};
  d.values = {1, 2};
  EXPECT_THROW(d.OnAfterDeserialize(), std::invalid_argument);
}

TEST(SerializableDictionary, ReadingLeavesTheListsAsRead) {
  DictionaryOfStringAndInt d;
  d.keys = {"x", "y"};
  d.values = {5, 6};
  d.OnAfterDeserialize();
  // Rebuilding the entries does not consume the lists, so both forms exist side by side
  // afterwards.
  EXPECT_EQ(d.keys.size(), 2u);
  ASSERT_NE(d.Find("y"), nullptr);
  EXPECT_EQ(*d.Find("y"), 6);
}

TEST(DataJson, AnEmptyRecordIs108Characters) {
  Data data;
  const std::string json = data.ToJson();
  EXPECT_EQ(json, EmptyJson);
  EXPECT_EQ(json.size(), 108u);
}

TEST(DataJson, WritesMembersInOrderWithoutWhitespace) {
  Data data;
  data.intData.Set("Coins", 25);
  data.intData.Set("W1R1L1", -2);
  data.floatData.Set("Volume", 0.5f);
  data.stringData.Set("Name", "a \"b\"\n");
  EXPECT_EQ(data.ToJson(), R"({"intData":{"keys":["Coins","W1R1L1"],"values":[25,-2]},)"
                           R"("floatData":{"keys":["Volume"],"values":[0.5]},)"
                           R"("stringData":{"keys":["Name"],"values":["a \"b\"\n"]}})");
}

TEST(DataJson, FloatsReadBackToTheSame32BitValue) {
  // The fixed seed gives the same sequence on each run, so a failing value can be reproduced.
  std::mt19937 random(7);
  Data data;
  // Hand-picked edges come first: the largest and smallest normal values, the smallest subnormal,
  // both zeros, and 16777217, which a float can only hold as 16777216.
  std::vector<float> expected = {0.1f,   1.0f / 3.0f, FLT_MAX, -FLT_MAX,    FLT_MIN,
                                 1e-45f, -0.0f,       0.0f,    16777217.0f, 3.4e-38f};
  while (expected.size() < 2000) {
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    // Random bit patterns also produce NaN and infinities; these are left to the next test, since
    // NaN payload bits are not compared.
    if (std::isfinite(f)) expected.push_back(f);
  }
  for (std::size_t i = 0; i < expected.size(); ++i)
    data.floatData.Set("f" + std::to_string(i), expected[i]);
  const std::optional<Data> read = Data::FromJson(data.ToJson());
  ASSERT_TRUE(read);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const float* f = read->floatData.Find("f" + std::to_string(i));
    ASSERT_NE(f, nullptr);
    // Comparing bits instead of values tells -0.0 from 0.0, which compare equal as floats.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*f), std::bit_cast<std::uint32_t>(expected[i]))
        << "float " << expected[i];
  }
}

TEST(DataJson, NonFiniteFloatsSurvive) {
  Data data;
  data.floatData.Set("nan", std::numeric_limits<float>::quiet_NaN());
  data.floatData.Set("inf", std::numeric_limits<float>::infinity());
  data.floatData.Set("-inf", -std::numeric_limits<float>::infinity());
  const std::optional<Data> read = Data::FromJson(data.ToJson());
  ASSERT_TRUE(read);
  // NaN is unequal to itself, so an equality check could not pass.
  EXPECT_TRUE(std::isnan(*read->floatData.Find("nan")));
  EXPECT_EQ(*read->floatData.Find("inf"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(*read->floatData.Find("-inf"), -std::numeric_limits<float>::infinity());
}

TEST(DataJson, ReadsPairsByPositionAndToleratesMissingMembers) {
  // The members are out of order, values precede keys in the first one, and floatData is absent,
  // which leaves that dictionary empty.
  const std::optional<Data> read = Data::FromJson(
      R"({"stringData":{"values":["v"],"keys":["k"]},"intData":{"keys":["a"],"values":[3]}})");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read->intData.Find("a"), 3);
  EXPECT_EQ(*read->stringData.Find("k"), "v");
  EXPECT_EQ(read->floatData.Count(), 0u);
}

// Empty, blank and null text give an empty optional without throwing, which keeps "nothing there"
// apart from the damaged text in the next test.
TEST(DataJson, TextThatReadsIntoNothing) {
  EXPECT_FALSE(Data::FromJson(""));
  EXPECT_FALSE(Data::FromJson("  \n"));
  EXPECT_FALSE(Data::FromJson("null"));
}

TEST(DataJson, UnreadableTextThrows) {
  EXPECT_ANY_THROW(Data::FromJson("{"));
  EXPECT_ANY_THROW(Data::FromJson("[1,2]"));
  EXPECT_ANY_THROW(Data::FromJson(R"({"intData":{"keys":["a"],"values":["x"]}})"));
  EXPECT_ANY_THROW(Data::FromJson(R"({"intData":{"keys":["a"],"values":[1.5]}})"));
  // 4294967296 is 2 to the power 32, outside the range of a 32-bit int, so it has to fail instead
  // of wrapping to 0.
  EXPECT_ANY_THROW(Data::FromJson(R"({"intData":{"keys":["a"],"values":[4294967296]}})"));
  // The JSON itself is well formed; the error comes from the count check on the lists.
  EXPECT_THROW(Data::FromJson(R"({"intData":{"keys":["a","b"],"values":[1]}})"),
               std::runtime_error);
}

using LocalDatabaseTest = testing::SaveStoreTest;

TEST_F(LocalDatabaseTest, ImportReplacesTheRecordAndWritesNothing) {
  LocalDatabase database;
  database.SetInt("Old", 1);
  database.Import(R"({"intData":{"keys":["New"],"values":[2]}})");
  EXPECT_FALSE(database.HasKey("Old"));
  EXPECT_EQ(database.GetInt("New", 0), 2);
  // Import touches memory only; a file appears once something saves.
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(LocalDatabaseTest, ImportOfNothingEmptiesTheStore) {
  LocalDatabase database;
  database.SetInt("Coins", 5);
  database.Import(std::nullopt);
  EXPECT_FALSE(database.HasKey("Coins"));
  // Stored again so that the second import, of empty text, has something to clear.
  database.SetInt("Coins", 5);
  database.Import("");
  EXPECT_FALSE(database.HasKey("Coins"));
}

// A failed import must leave the current record as it was, so parsing has to succeed before
// anything is replaced.
TEST_F(LocalDatabaseTest, ImportOfBrokenTextThrowsAndKeepsTheStore) {
  LocalDatabase database;
  database.SetInt("Coins", 5);
  EXPECT_ANY_THROW(database.Import("{broken"));
  EXPECT_EQ(database.GetInt("Coins", 0), 5);
}

TEST_F(LocalDatabaseTest, ExportIsTheJsonOfTheRecord) {
  LocalDatabase database;
  EXPECT_EQ(database.Export(), EmptyJson);
  database.SetString("Name", "Zo\xC3\xAB");
  const Data read = LocalDatabase::Deserialize(database.Export());
  EXPECT_EQ(*read.stringData.Find("Name"), "Zo\xC3\xAB");  // the ASCII step belongs to the file
}

TEST_F(LocalDatabaseTest, Base64OfAsciiBytes) {
  EXPECT_EQ(LocalDatabase::EncodeTo64("hi"), "aGk=");
  // The two bytes are one UTF-8 character, so they become a single question mark, and that one
  // byte 0x3F encodes as "Pw==".
  EXPECT_EQ(LocalDatabase::EncodeTo64("\xC3\xAB"), "Pw==");  // "?"
  EXPECT_EQ(LocalDatabase::DecodeFrom64("aGk="), "hi");
}

TEST_F(LocalDatabaseTest, SaveObjectAndLoadObjectUseTheDataFolder) {
  // The name is given without an extension; ".dat" is added and the file lands in the fixture's
  // data folder.
  LocalDatabase::SaveObject("payload", "other");
  EXPECT_TRUE(std::filesystem::exists(folder / "other.dat"));
  EXPECT_EQ(LocalDatabase::LoadObject("other"), "payload");
}

}  // namespace
}  // namespace game
