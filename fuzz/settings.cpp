// The settings file's reader and writers. The input is a file as the player
// left it, then optionally a form feed and a second file that says what the
// settings became. Whatever they hold: the new file written from the first
// reads back the same with nothing to report; a rewrite without a change
// gives the same bytes; a rewrite to the second file's settings reads back
// as those settings, with the same number of lines not understood.
#include <cstdlib>
#include <string_view>

#include "host/settings.h"

using namespace sky;

namespace {

Settings Parsed(std::string_view text, int& problems) {
    Settings s;
    problems = 0;
    ParseSettings(text, s, [&problems](int, const std::string&) { ++problems; });
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\f');
    const std::string_view text = input.substr(0, split);
    int problems = 0, again = 0;
    const Settings before = Parsed(text, problems);
    if (!(Parsed(FormatSettings(before), again) == before) || again != 0) std::abort();
    if (RewriteSettings(text, before, before) != text) std::abort();
    if (split == std::string_view::npos) return 0;

    int ignored = 0;
    const Settings after = Parsed(input.substr(split + 1), ignored);
    const std::string rewritten = RewriteSettings(text, before, after);
    if (!(Parsed(rewritten, again) == after) || again != problems) std::abort();
    return 0;
}
