// What the store does with the files it finds: unfinished saves and files it cannot read.
#include "StoreTestSupport.h"
#include "platform/store/AtomicFile.h"

#include <sys/wait.h>
#include <tuple>

namespace platform::test {
namespace {

using StoreFileTest = StoreTest;

// Checks what opening a store does with the files already in its folder. Each test puts bytes on
// disk first and constructs a Store afterwards, because loading, clearing leftover temporary files
// and moving an unreadable file aside all happen on construction. It then looks at the values, the
// log and the folder, often opening another Store to see what reached the disk. This helper gets
// its bytes by saving through a real Store, so the crash tests work on genuine file contents.
std::string SavedFileWith(const std::filesystem::path& dir, int level) {
    std::filesystem::create_directories(dir);
    Store store(dir);
    store.SetInt("Level", level);
    store.SetString("Skin", "gold");
    EXPECT_TRUE(store.Save());
    std::ifstream in(dir / Store::kFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(StoreFileTest, TheFileCarriesTheFormatVersionAndReadableValues) {
    Store store(dir_);
    store.SetFloat("Sound", 0.1f);
    store.SetInt("Level", 3);
    ASSERT_TRUE(store.Save());
    auto text = ReadFile(StoreFile());
    // The checks look for fragments, so the order of the entries and the layout around them stay
    // free, but the spacing inside each fragment is fixed.
    EXPECT_NE(text.find(R"("format": 1)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("value": 0.1)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("type": "int")"), std::string::npos) << text;
}

// The temporary file of a save cut short before its rename: the old name that every process shared, or
// the name of a process that has died since.
std::string CrashedTempName() {
    // The static runs the fork once, on the first call, and later calls reuse the name. Waiting
    // for the child guarantees that its process has ended and been reaped, so the id belonged to a
    // real process that is gone. Child 1234 gives the mark followed by "1234-0".
    static const std::string name = [] {
        const pid_t child = fork();
        // _exit leaves without running exit handlers or flushing the output buffers inherited from
        // the test process.
        if (child == 0) ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return std::string(store::kTempMark) + std::to_string(child) + "-0";
    }();
    return name;
}

// A crash after the temp file was (partly or fully) written but before the rename.
class StoreCrashTest : public StoreTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(StoreCrashTest, BeforeTheRenameLeavesTheOldValues) {
    // The tuple follows the order of the two Bool generators below: first whether the temporary
    // file is complete, then whether it carries the old shared name.
    const auto [tempComplete, oldName] = GetParam();
    std::string oldFile = SavedFileWith(dir_, 3);
    // Level 4 is saved in a subfolder, so the store under test keeps level 3 and the two sources
    // can be told apart by one value.
    std::string newFile = SavedFileWith(dir_ / "scratch", 4);
    // Half of the text is broken JSON, while the complete text would load perfectly well. Both
    // must be discarded, because a save counts only once its rename has happened; reading 4 below
    // would mean the temporary file was adopted.
    WriteFile(Beside(oldName ? ".tmp" : CrashedTempName()),
              tempComplete ? newFile : newFile.substr(0, newFile.size() / 2));
    WriteFile(StoreFile(), oldFile);

    Store store(dir_);
    EXPECT_EQ(store.GetInt("Level"), 3);
    EXPECT_EQ(store.GetString("Skin"), "gold");
    // Opening must leave the good file byte for byte as it was, not write it again.
    EXPECT_EQ(ReadFile(StoreFile()), oldFile);
    EXPECT_EQ(TempFilesLeft(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(Beside(".corrupt-1")));
    EXPECT_TRUE(Log::Errors().empty());

    store.SetInt("Level", 5);
    ASSERT_TRUE(store.Save());
    // The second store loads from disk, so this sees what Save wrote and not the first store's
    // memory.
    EXPECT_EQ(Store(dir_).GetInt("Level"), 5);
}

INSTANTIATE_TEST_SUITE_P(TempFile, StoreCrashTest, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                             // Test names must be unique within the suite, so both flags go into
                             // the name: false and true give "HalfWrittenDeadWriter" and so on, up
                             // to "CompleteSharedName".
                             return std::string(std::get<0>(info.param) ? "Complete" : "HalfWritten") +
                                    (std::get<1>(info.param) ? "SharedName" : "DeadWriter");
                         });

TEST_F(StoreFileTest, TempFileFromACrashedFirstSaveIsNotTakenForTheStore) {
    // The temporary file is complete and there is no store file beside it, the case where adopting
    // it would be most tempting. The store must still start empty.
    WriteFile(Beside(CrashedTempName()), SavedFileWith(dir_ / "scratch", 4));
    Store store(dir_);
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_EQ(TempFilesLeft(), std::vector<std::string>{});
    EXPECT_TRUE(Log::Errors().empty());
}

struct UnreadableCase {
    const char* name;
    std::string contents;
    std::string problem; // must appear in the error line
};

class StoreUnreadableFileTest : public StoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(StoreUnreadableFileTest, IsMovedAsideIntactLoggedAndTheStoreStartsEmpty) {
    const auto& param = GetParam();
    WriteFile(StoreFile(), param.contents);
    {
        Store store(dir_);
        // The rows use "Level" or "A" as their key, so both are checked. Nothing may be kept from
        // a file that is rejected, even where one entry was readable.
        EXPECT_FALSE(store.HasKey("Level"));
        EXPECT_FALSE(store.HasKey("A"));
        EXPECT_EQ(store.GetInt("Level", -1), -1);

        auto errors = Log::Errors();
        // This must be an ASSERT, since the lines below index errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(StoreFile().string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(param.problem), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(Beside(".corrupt-1").string()), std::string::npos) << errors[0];

        // There is no Save here: closing the store at the end of the scope writes the change, and
        // the new file must not disturb the one moved aside.
        store.SetInt("Level", 1);
    }
    EXPECT_EQ(ReadFile(Beside(".corrupt-1")), param.contents);
    EXPECT_EQ(Store(dir_).GetInt("Level"), 1) << "the fresh store saves normally";
    // Read again because the line above opened the folder once more, now with a good file in
    // place.
    EXPECT_EQ(ReadFile(Beside(".corrupt-1")), param.contents);
}

const std::string kLevel = R"("Level": {"type": "int", "value": 3})";

// A value nested deeper than any stack would hold if it were printed.
std::string Nested(int depth) {
    // Nested(2) is "[[]]". The brackets balance, so the text is well-formed and a deep row must be
    // refused for its type. The expected message says "an array" instead of printing the value.
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

// The rows go from broken syntax through the top-level members to single entries, and each problem
// text pins the place the error names. Binary gives its length, 11, because its first byte is NUL
// and would end a plain C string. 4294967296 is 2^32, which would become 0 if cut to 32 bits. 1e39
// fits a double but exceeds the largest float, about 3.4e38, while 1e999 exceeds a double too, so
// the error has to quote its text.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreUnreadableFileTest,
    ::testing::Values(
        UnreadableCase{"Empty", "", "not JSON"},
        UnreadableCase{"TruncatedJson", R"({"format": 1, "values": {)" + kLevel, "not JSON"},
        UnreadableCase{"Binary", std::string("\x00\x01\xff garbage", 11), "not JSON"},
        UnreadableCase{"TopLevelArray", R"([1, 2])", "expected an object"},
        UnreadableCase{"NoFormat", R"({"values": {)" + kLevel + "}}", R"(missing member "format")"},
        UnreadableCase{"NewerFormat", R"({"format": 2, "values": {)" + kLevel + "}}",
                       "unknown format version 2"},
        UnreadableCase{"FormatAsText", R"({"format": "1", "values": {}})", "unknown format version"},
        UnreadableCase{"NoValues", R"({"format": 1})", R"(missing member "values")"},
        UnreadableCase{"ValuesNotObject", R"({"format": 1, "values": [1]})", "values: expected an object"},
        UnreadableCase{"EntryNotObject", R"({"format": 1, "values": {"A": 3}})", R"(values["A"])"},
        UnreadableCase{"EntryWithoutValue", R"({"format": 1, "values": {"A": {"type": "int"}}})",
                       R"(values["A"]: missing member "value")"},
        UnreadableCase{"UnknownType", R"({"format": 1, "values": {"A": {"type": "bool", "value": true}}})",
                       R"(values["A"].type: unknown type "bool")"},
        UnreadableCase{"IntAsText", R"({"format": 1, "values": {"A": {"type": "int", "value": "3"}}})",
                       R"(values["A"].value)"},
        UnreadableCase{"IntWithFraction", R"({"format": 1, "values": {"A": {"type": "int", "value": 3.5}}})",
                       R"(values["A"].value)"},
        UnreadableCase{"IntTooLarge",
                       R"({"format": 1, "values": {"A": {"type": "int", "value": 4294967296}}})",
                       "int value out of range"},
        UnreadableCase{"FloatAsText", R"({"format": 1, "values": {"A": {"type": "float", "value": "x"}}})",
                       R"(values["A"].value)"},
        UnreadableCase{"FloatTooLarge", R"({"format": 1, "values": {"A": {"type": "float", "value": 1e39}}})",
                       "float value out of range"},
        UnreadableCase{"NumberBeyondADouble",
                       R"({"format": 1, "values": {"A": {"type": "float", "value": 1e999}}})", "1e999"},
        UnreadableCase{"DeepFormat", R"({"format": )" + Nested(100000) + "}",
                       "unknown format version an array"},
        UnreadableCase{"DeepValue",
                       R"({"format": 1, "values": {"A": {"type": "int", "value": )" + Nested(100000) + "}}}",
                       R"(values["A"].value: an int value must be an integer, found an array)"},
        UnreadableCase{"StringAsNumber", R"({"format": 1, "values": {"A": {"type": "string", "value": 3}}})",
                       R"(values["A"].value)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFileTest, AFolderInThePlaceOfTheFileIsMovedAsideAndTheStoreSaves) {
    std::filesystem::create_directory(StoreFile());
    // A file inside makes the folder non-empty, so finding it later under the new name proves the
    // folder was moved whole and not deleted or recreated.
    WriteFile(StoreFile() / "keep", "kept");
    {
        Store store(dir_);
        ASSERT_EQ(Log::Errors().size(), 1u);
        EXPECT_NE(Log::Errors()[0].find("not a regular file"), std::string::npos) << Log::Errors()[0];
        store.SetInt("Level", 2);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(ReadFile(Beside(".corrupt-1") / "keep"), "kept");
    EXPECT_EQ(Store(dir_).GetInt("Level"), 2);
}

TEST_F(StoreFileTest, FilesMovedAsideEarlierAreNeverOverwritten) {
    // The first number is already taken, so the unreadable "second" must go to .corrupt-2;
    // renaming onto .corrupt-1 would destroy the earlier evidence.
    WriteFile(Beside(".corrupt-1"), "first");
    WriteFile(StoreFile(), "second");
    { Store store(dir_); }
    EXPECT_EQ(ReadFile(Beside(".corrupt-1")), "first");
    EXPECT_EQ(ReadFile(Beside(".corrupt-2")), "second");
    EXPECT_FALSE(std::filesystem::exists(StoreFile())) << "nothing to save, so no new file";
}

} // namespace
} // namespace platform::test
