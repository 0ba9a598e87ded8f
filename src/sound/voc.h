// Creative Voice File members: the header test and a reader that walks the
// data blocks and decodes them to 8-bit unsigned samples, one at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sky {

constexpr int kVocHeaderSize = 26;
constexpr int kVocFirstBlockOffset = 0x14;
constexpr int kVocCheckOffset = 0x16;
constexpr int kVocVersionOffset = 0x18;

// Whether the 26-byte header's check word equals (NOT version) + 1234h.
bool VocHeaderValid(const uint8_t* header, size_t size);

// Sample rate of a time-constant byte: 1,000,000 / (256 - tc).
inline uint32_t VocRate(uint8_t timeConstant) { return 1000000u / (256u - timeConstant); }

// Reads one play of a member: from its first block up to an end block or the
// end of the data. Never reads outside [data, data + size).
class VocReader {
public:
    void Start(const uint8_t* data, uint32_t size);
    // Back to the first block (a repeat).
    void Rewind();
    // The next sample, 128 = silence. False at the end of the play.
    bool Next(uint8_t& sample);
    // Samples per second of what Next returns now (0 before the first sample).
    uint32_t Rate() const { return rate_; }
    // Bytes of the member ahead of the play position.
    uint32_t BytesAhead() const { return pos_ < size_ ? size_ - pos_ : 0; }
    uint16_t Marker() const { return marker_; }

private:
    enum class Kind : uint8_t { None, Samples, Silence };
    bool NextBlock();
    void DecodeByte(uint8_t b);

    const uint8_t* data_ = nullptr;
    uint32_t size_ = 0;
    uint32_t pos_ = 0;       // next byte of the member
    uint32_t blockEnd_ = 0;  // end of the current block's body
    Kind kind_ = Kind::None;
    uint32_t rate_ = 0;
    uint8_t pack_ = 0;
    uint32_t lastRate_ = 0;  // of the last sound-data block, for continuations
    uint8_t lastPack_ = 0;
    uint32_t silenceLeft_ = 0;
    uint16_t marker_ = 0;
    // The card's ADPCM: the running sample, the step level and the samples
    // still to come from the last byte read.
    uint8_t reference_ = 128;
    int level_ = 0;
    uint8_t pending_[4] = {};
    int pendingCount_ = 0, pendingNext_ = 0;
};

}  // namespace sky
