// The look of the drawing (look.json), read through the window's loader beside the shipped files.
#include "content/readers/LookFile.h"
#include "fuzz/ContentFiles.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/JsonData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ContentFiles content;
    content.With("look.json", fuzz::Text(data, size), [&] {
        fuzz::ExpectOnlyRefusals<platform::DataError>([&] { app::LoadLook(content.dir()); });
    });
    return 0;
}
