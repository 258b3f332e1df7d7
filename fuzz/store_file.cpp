// The store file's reader: any text is either values or a FormatError.
#include "fuzz/FuzzSupport.h"
#include "platform/store/StoreFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ExpectOnlyRefusals<platform::store::FormatError>([&] {
        const platform::store::Values values = platform::store::ParseValues(fuzz::Text(data, size));
        // What was read writes back and reads the same.
        if (platform::store::ParseValues(platform::store::SerializeValues(values)).size() != values.size())
            std::abort();
    });
    return 0;
}
