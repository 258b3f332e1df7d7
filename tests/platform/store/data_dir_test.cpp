// Where the data folder is found, driven by the environment.
#include "platform/store/DataDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace platform::test {
namespace {

namespace fs = std::filesystem;

// Runs ResolveDataDir against a controlled environment and a scratch folder named after the
// process id. The fixture saves and clears the variables listed here, each table row sets some of
// them again, and the folder that comes back is compared with the expected path. The order of this
// array matters, because the table test pairs it by index with a row's values. Separate tests
// cover a relative path, no place at all, and a file where the folder should go.
const char* const kVariables[] = {"NUMROLL_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Saves the variables the resolution reads, clears them, and puts them back afterwards.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv runs, which may invalidate the pointer getenv
            // returned. nullopt keeps an unset variable apart from one set to an empty string, so
            // TearDown can restore either state exactly.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        root_ = fs::temp_directory_path() / ("numroll-datadir-" + std::to_string(::getpid()));
        // Process ids are reused, so a run that ended early may have left a folder of this name.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        fs::remove_all(root_);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    fs::path root_;
};

struct Resolution {
    const char* name;
    std::optional<std::string> explicitDir, numrollDataDir, xdgDataHome, home;
    std::string expected; // every path here is under the test folder
};

class DataDirResolutionTest : public DataDirTest, public ::testing::WithParamInterface<Resolution> {};

TEST_P(DataDirResolutionTest, PicksTheFirstGivenPlaceAndCreatesIt) {
    const auto& c = GetParam();
    auto under = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
        // An absent value stays absent and an empty one stays empty; joining the empty one to
        // root_ would turn it into a real path and defeat the EmptyVariablesAreUnset row. "env"
        // becomes root_/env.
        if (!v || v->empty()) return v;
        return (root_ / *v).string();
    };
    const std::optional<std::string> values[] = {under(c.numrollDataDir), under(c.xdgDataHome),
                                                 under(c.home)};
    for (std::size_t i = 0; i < std::size(kVariables); ++i)
        if (values[i]) ::setenv(kVariables[i], values[i]->c_str(), 1);

    std::optional<fs::path> explicitDir;
    if (c.explicitDir) explicitDir = root_ / *c.explicitDir;
    fs::path dir = ResolveDataDir(explicitDir);
    EXPECT_EQ(dir, root_ / c.expected);
    EXPECT_TRUE(fs::is_directory(dir));
}

INSTANTIATE_TEST_SUITE_P(
    Order, DataDirResolutionTest,
    ::testing::Values(
        Resolution{"ExplicitFirst", "cli", "env", "xdg", "home", "cli"},
        Resolution{"NumrollVariable", std::nullopt, "env", "xdg", "home", "env"},
        Resolution{"XdgDataHome", std::nullopt, std::nullopt, "xdg", "home", "xdg/numroll"},
        Resolution{"Home", std::nullopt, std::nullopt, std::nullopt, "home", "home/.local/share/numroll"},
        Resolution{"EmptyVariablesAreUnset", std::nullopt, "", "", "home", "home/.local/share/numroll"},
        Resolution{"NestedFolderCreated", std::nullopt, "a/b/c", std::nullopt, std::nullopt, "a/b/c"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataDirTest, RelativeXdgDataHomeIsIgnored) {
    ::setenv("XDG_DATA_HOME", "relative/xdg", 1);
    ::setenv("HOME", (root_ / "home").c_str(), 1);
    EXPECT_EQ(ResolveDataDir(std::nullopt), root_ / "home/.local/share/numroll");
    // A relative path would be created under the working directory, outside the folder TearDown
    // removes.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(DataDirTest, NoPlaceAtAllIsAnError) {
    // SetUp has cleared all three variables and no explicit folder is given, so no candidate
    // remains.
    EXPECT_THROW(ResolveDataDir(std::nullopt), std::runtime_error);
}

TEST_F(DataDirTest, AFileInTheWayIsAnErrorNamingTheFolder) {
    fs::path blocked = root_ / "blocked";
    std::ofstream(blocked) << "not a folder";
    try {
        ResolveDataDir(blocked);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(blocked.string()), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace platform::test
