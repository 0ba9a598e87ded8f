// The recording file (--replay): the input with its checksum made right, so
// that the header and the event stream behind it are what gets explored, and
// the events of an accepted file read back.
#include <vector>

#include "host/crc32.h"
#include "host/recording_file.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    if (bytes.size() >= 4) {
        const uint32_t crc = Crc32(bytes.data(), bytes.size() - 4);
        for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = uint8_t(crc >> (8 * i));
    }
    Recording r;
    std::string error;
    if (!ParseRecording(bytes.data(), bytes.size(), r, error)) return 0;
    EventReader in(r.events);
    Event e;
    for (int n = 0; n < 100000 && in.Next(e); ++n) DescribeEvent(e.kind);
    return 0;
}
