// The data files of both modes read through the game's loaders: the first byte of the input picks the
// file it stands in for, the rest is its text.
#include "content/readers/GamePlayData.h"
#include "content/readers/InfinityData.h"
#include "fuzz/ContentFiles.h"
#include "fuzz/FuzzSupport.h"

namespace {

const char* const kFiles[] = {"gameplay.json", "balls.json",         "finales.json",      "skins.json",
                              "infinity.json", "levels/level1.json", "levels/level4.json"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ContentFiles content;
    if (size == 0) return 0;
    const std::string file = kFiles[data[0] % std::size(kFiles)];
    content.With(file, fuzz::Text(data + 1, size - 1), [&] {
        fuzz::ExpectOnlyRefusals<platform::DataError>([&] {
            if (file == "infinity.json")
                content::infinity::LoadInfinityData(content.dir());
            else
                content::gameplay::LoadGamePlayData(content.dir());
        });
    });
    return 0;
}
