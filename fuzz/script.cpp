// The input script's parser.
#include <string_view>

#include "host/script.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Script script;
    // The view carries its own length, so NUL bytes in the input reach the parser.
    ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), script);
    return 0;
}
