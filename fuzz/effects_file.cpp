// The water and camera effects (effects.json), read through the scenes' loader beside the shipped files.
#include "content/readers/EffectsData.h"
#include "fuzz/ContentFiles.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ContentFiles content;
    content.With("effects.json", fuzz::Text(data, size), [&] {
        fuzz::ExpectOnlyRefusals<platform::DataError>(
            [&] { content::effects::LoadEffectsData(content.dir()); });
    });
    return 0;
}
