// The list of levels (levels.json), read through the game's loader beside the shipped level files.
#include "content/readers/GamePlayData.h"
#include "fuzz/ContentFiles.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ContentFiles content;
    content.With("levels/levels.json", fuzz::Text(data, size), [&] {
        fuzz::ExpectOnlyRefusals<platform::DataError>(
            [&] { content::gameplay::LoadGamePlayData(content.dir()); });
    });
    return 0;
}
