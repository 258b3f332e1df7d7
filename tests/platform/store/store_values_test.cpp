// The store's in-memory behaviour: typed values, defaults, keys, saving and the current slot.
#include "StoreTestSupport.h"

#include <bit>
#include <climits>
#include <cmath>
#include <limits>

namespace platform::test {
namespace {

using StoreValuesTest = StoreTest;

// Exercises Store through its public calls: setters change memory only, Save and Flush write, and
// closing writes what is still unsaved. Persistence is judged by opening a second Store on the
// same folder, since that one loads from disk, while SaveCount and HasUnsavedChanges tell whether
// a write took place. A failed save keeps the values in memory and the previous file in place. The
// last tests cover the static slot behind Store::Current, which outlives a single test, so they
// empty it themselves.
TEST_F(StoreValuesTest, MissingKeysReadAsTheGivenDefault) {
    Store store(dir_);
    EXPECT_EQ(store.GetInt("Level", 7), 7);
    EXPECT_EQ(store.GetInt("Level"), 0);
    EXPECT_EQ(store.GetFloat("Sound", -20.0f), -20.0f);
    EXPECT_EQ(store.GetFloat("Sound"), 0.0f);
    EXPECT_EQ(store.GetString("Name", "none"), "none");
    EXPECT_EQ(store.GetString("Name"), "");
}

TEST_F(StoreValuesTest, EachTypeReadsBackAndOtherTypesReadTheDefault) {
    Store store(dir_);
    store.SetInt("I", 42);
    store.SetFloat("F", 2.5f);
    store.SetString("S", "text");

    EXPECT_EQ(store.GetInt("I", -1), 42);
    // Numbers are not converted between types: the stored 42 reads as the default -1.5, not as
    // 42.0.
    EXPECT_EQ(store.GetFloat("I", -1.5f), -1.5f);
    EXPECT_EQ(store.GetString("I", "d"), "d");

    EXPECT_EQ(store.GetFloat("F", -1.5f), 2.5f);
    EXPECT_EQ(store.GetInt("F", -1), -1);
    EXPECT_EQ(store.GetString("F", "d"), "d");

    EXPECT_EQ(store.GetString("S", "d"), "text");
    EXPECT_EQ(store.GetInt("S", -1), -1);
    EXPECT_EQ(store.GetFloat("S", -1.5f), -1.5f);
}

TEST_F(StoreValuesTest, SettingAnotherTypeReplacesTheValue) {
    Store store(dir_);
    store.SetInt("K", 1);
    // A key holds one value whatever its type, so the string takes the place of the int instead of
    // sitting beside it.
    store.SetString("K", "one");
    EXPECT_EQ(store.GetString("K"), "one");
    EXPECT_EQ(store.GetInt("K", -1), -1);
    store.SetInt("K", 2);
    EXPECT_EQ(store.GetInt("K"), 2);
}

TEST_F(StoreValuesTest, HasKeyDeleteKeyAndDeleteAll) {
    Store store(dir_);
    EXPECT_FALSE(store.HasKey("A"));
    // 0 and "" equal the built-in defaults, so only HasKey can tell these stored values from
    // missing ones.
    store.SetInt("A", 0);
    store.SetString("B", "");
    EXPECT_TRUE(store.HasKey("A"));
    EXPECT_TRUE(store.HasKey("B"));

    store.DeleteKey("A");
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_EQ(store.GetInt("A", 5), 5);
    EXPECT_TRUE(store.HasKey("B"));
    store.DeleteKey("A"); // already gone: no effect

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("B"));
}

TEST_F(StoreValuesTest, ValuesPersistAcrossInstancesBitForBit) {
    // The values cover the hard cases of a text format: 0.1 and 1/3 have no exact binary form,
    // -0.0 has a sign that is easily lost, the limits include the smallest subnormal, and JSON has
    // no number for infinity.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            -20.0f,
                            123456.789f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    const int ints[] = {0, -1, 1, INT_MAX, INT_MIN};
    // The last string gives its length, 10, because building it from a plain C string would stop
    // at the NUL and keep only "nul".
    const std::string strings[] = {"", "plain", "quote \" backslash \\ newline \n tab \t",
                                   "\xc3\xbcnic\xc3\xb6"
                                   "de \xf0\x9f\x98\x80",
                                   std::string("nul\0inside", 10)};
    {
        Store store(dir_);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store.SetFloat("F" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(ints); ++i)
            store.SetInt("I" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i)
            store.SetString("S" + std::to_string(i), strings[i]);
        // NaN is kept out of the array because it is checked with isnan, which accepts any NaN and
        // not just one bit pattern.
        store.SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
        store.SetString("key with \"odd\" characters/.[]", "x");
        ASSERT_TRUE(store.Save());
    }
    Store reloaded(dir_);
    // Comparing bits catches what == would miss, since -0.0 == 0.0 is true. The default 99.0f is
    // not in the array, so a lost key fails too.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reloaded.GetFloat("F" + std::to_string(i), 99.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << floats[i];
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(reloaded.GetInt("I" + std::to_string(i), 99), ints[i]);
    // The default "?" differs from every stored string, so the empty one passes only if it was
    // really written and read back.
    for (std::size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(reloaded.GetString("S" + std::to_string(i), "?"), strings[i]);
    EXPECT_TRUE(std::isnan(reloaded.GetFloat("NaN", 0.0f)));
    EXPECT_EQ(reloaded.GetString("key with \"odd\" characters/.[]"), "x");
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(StoreValuesTest, DeletionsPersist) {
    {
        Store store(dir_);
        store.SetInt("Kept", 1);
        store.SetInt("Gone", 2);
        // The first save puts "Gone" on disk, so the second has to remove it from an existing
        // file; without it the key would never have been written.
        store.Save();
        store.DeleteKey("Gone");
        store.Save();
    }
    Store reloaded(dir_);
    EXPECT_TRUE(reloaded.HasKey("Kept"));
    EXPECT_FALSE(reloaded.HasKey("Gone"));
}

TEST_F(StoreValuesTest, EverySaveWritesTheFileAndIsCounted) {
    Store store(dir_);
    EXPECT_EQ(store.SaveCount(), 0);
    store.SetInt("A", 1);
    EXPECT_FALSE(std::filesystem::exists(StoreFile())) << "setters must not write";
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(StoreFile()));
    // The temporary file becomes the store file by a rename, so a finished save leaves none
    // behind.
    EXPECT_EQ(TempFilesLeft(), std::vector<std::string>{});
    store.SetInt("A", 2);
    store.SetInt("B", 3);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.SaveCount(), 2);
    // "B" was set after the first save, so a fresh store finds it only if the second save wrote
    // the file again.
    EXPECT_EQ(Store(dir_).GetInt("B"), 3);
}

TEST_F(StoreValuesTest, FlushWritesOnlyUnsavedChanges) {
    Store store(dir_);
    // With nothing to write, Flush still reports success, but it neither counts a save nor creates
    // the file.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.SaveCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));

    store.SetInt("A", 1);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.SaveCount(), 1);
    // The flush before this one cleared the unsaved mark, so the count stays at 1. Save differs
    // here, as it is not limited to unsaved changes.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.SaveCount(), 1);
}

TEST_F(StoreValuesTest, UnsavedWritesAreSavedWhenTheStoreCloses) {
    {
        Store store(dir_);
        // Neither Save nor Flush is called; leaving the scope is the only thing that can put these
        // values on disk.
        store.SetInt("Coins", 10);
        store.SetString("Skin", "gold");
    }
    Store reloaded(dir_);
    EXPECT_EQ(reloaded.GetInt("Coins"), 10);
    EXPECT_EQ(reloaded.GetString("Skin"), "gold");
}

struct SaveFailureCase {
    const char* name;
    std::string dataSubdir; // a folder under the test folder; missing ones make writing fail
    std::string value;
};

class StoreSaveFailureTest : public StoreTest, public ::testing::WithParamInterface<SaveFailureCase> {};

TEST_P(StoreSaveFailureTest, IsReportedAndKeepsTheValuesUnsaved) {
    // An empty dataSubdir gives the test folder itself, so that row can fail only because of its
    // value. The other row names a folder nobody creates: opening a store there works, and the
    // error comes with the first save.
    std::filesystem::path dir = dir_ / GetParam().dataSubdir;
    Store store(dir);
    store.SetString("K", GetParam().value);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.SaveCount(), 0);
    // The change stays marked as unsaved, so a later Save or Flush can try again with the value
    // that is still in memory.
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetString("K"), GetParam().value);
    // One failed save logs exactly one line; the ASSERT guards the index below.
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find((dir / Store::kFileName).string()), std::string::npos)
        << Log::Errors()[0];
    EXPECT_FALSE(std::filesystem::exists(dir / Store::kFileName));
    EXPECT_EQ(TempFilesLeft(), std::vector<std::string>{});
}

// The byte 0xff cannot occur in UTF-8, which JSON text must be, so the second row fails while the
// text is made and the first while the file is written.
INSTANTIATE_TEST_SUITE_P(Cases, StoreSaveFailureTest,
                         ::testing::Values(SaveFailureCase{"MissingFolder", "missing", "ok"},
                                           SaveFailureCase{"StringNotUtf8", "", "bad \xff byte"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreValuesTest, FailedSaveLeavesThePreviousFileWhole) {
    Store store(dir_);
    store.SetInt("Level", 4);
    ASSERT_TRUE(store.Save());
    std::string before = ReadFile(StoreFile());
    // "Level" is still valid here, yet one string that is not UTF-8 fails the whole save. No file
    // without "Name" is written in its place.
    store.SetString("Name", "\xfe");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadFile(StoreFile()), before);
}

TEST_F(StoreValuesTest, CurrentStoreSlot) {
    // Empties the slot first, so the result does not depend on which tests ran before in this
    // process.
    Store::SetCurrent(nullptr);
    EXPECT_THROW(Store::Current(), std::logic_error);
    {
        Store store(dir_);
        Store::SetCurrent(&store);
        Store::Current().SetInt("A", 3);
        EXPECT_EQ(store.GetInt("A"), 3);
        // The slot refers to the store itself and not to a copy, which is why the value set
        // through Current() shows up in store.
        EXPECT_EQ(&Store::Current(), &store);
    }
    EXPECT_THROW(Store::Current(), std::logic_error) << "a destroyed store must leave the slot";
}

TEST_F(StoreValuesTest, DestroyingAnotherStoreKeepsTheCurrentOne) {
    Store current(dir_);
    Store::SetCurrent(&current);
    { Store other(dir_ / "other"); }
    // A closing store may empty the slot only when the slot holds that very store; clearing it
    // regardless would cut off the current one.
    EXPECT_EQ(&Store::Current(), &current);
    // Leaves the slot empty for whatever test runs next.
    Store::SetCurrent(nullptr);
}

} // namespace
} // namespace platform::test
