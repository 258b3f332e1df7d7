// The settings file (config.json) and its overrides from the command line.
#include "content/readers/GameConfig.h"
#include "fuzz/ContentFiles.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/JsonData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ContentFiles content;
    const std::string text = fuzz::Text(data, size);
    content.With("config.json", text, [&] {
        fuzz::ExpectOnlyRefusals<platform::DataError>([&] {
            content::LoadGameConfig({content.dir() / "config.json", {}, {}});
        });
    });
    // The same bytes as one --config argument over the shipped file.
    fuzz::ExpectOnlyRefusals<platform::DataError>([&] {
        content::LoadGameConfig({content.dir() / "config.json", {}, {text}});
    });
    return 0;
}
