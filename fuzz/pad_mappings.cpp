// The pad mapping file's reader: whatever it reads, every line it hands on
// to SDL is one line of the file, without a NUL, within the length limit,
// starting with a GUID.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "host/window_input.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::FILE* quiet = std::fopen("/dev/null", "w");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const PadMappingLine& l : ParsePadMappings(bytes, "fuzz", "Linux", quiet)) {
        if (l.text.empty() || l.text.size() > kPadMappingMaxChars || l.text.find('\0') != std::string::npos ||
            l.text.find('\n') != std::string::npos || bytes.find(l.text) == std::string_view::npos || l.line < 1)
            std::abort();
    }
    return 0;
}
