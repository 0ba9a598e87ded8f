// The settings file's parser: whatever it reads, the file written from the
// result reads back the same, with nothing to report.
#include <cstdlib>
#include <string_view>

#include "host/settings.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Settings s;
    std::vector<SettingsProblem> problems;
    ParseSettings(std::string_view(reinterpret_cast<const char*>(data), size), s, problems);
    Settings again;
    problems.clear();
    ParseSettings(FormatSettings(s), again, problems);
    if (!problems.empty() || !(again == s)) std::abort();
    return 0;
}
