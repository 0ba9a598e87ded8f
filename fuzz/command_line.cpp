// The command line: the input split at NUL bytes into arguments.
#include <string>
#include <vector>

#include "host/options.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"skymenagerie"};
    std::string cur;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += char(data[i]);
        }
    }
    // Bytes after the last NUL still form an argument, but an empty tail adds none: "a", NUL, NUL
    // gives "a" and one empty argument.
    if (!cur.empty()) args.push_back(cur);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change from here on.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Options o;
    std::string error;
    ParseOptions(int(args.size()), argv.data(), o, error);
    return 0;
}
