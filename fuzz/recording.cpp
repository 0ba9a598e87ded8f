// The recording file (--replay): the input with its checksums made right, so
// that the header and the event stream behind it are what gets explored, and
// the events of an accepted file read back.
#include <vector>

#include "host/recording_file.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    RepairChecksums(bytes);
    Recording r;
    std::string error;
    if (!ParseRecording(bytes.data(), bytes.size(), r, error)) return 0;
    EventReader in(r.events);
    Event e;
    for (int n = 0; n < 100000 && in.Next(e); ++n) DescribeEvent(e.kind);
    return 0;
}
