// VOC header test, block walking and the card's sample packings.
#include "sound/voc.h"

#include <algorithm>

namespace sky {

namespace {

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

enum : uint8_t { kBlockEnd = 0, kBlockSound = 1, kBlockContinue = 2, kBlockSilence = 3, kBlockMarker = 4 };

}  // namespace

// (The relation is its own inverse, so files that store the two words in the
// other order pass as well.)
bool VocHeaderValid(const uint8_t* header, size_t size) {
    if (size < kVocHeaderSize) return false;
    uint16_t version = Get16(header + kVocVersionOffset);
    uint16_t check = Get16(header + kVocCheckOffset);
    return check == static_cast<uint16_t>(~version + 0x1234);
}

void VocReader::Start(const uint8_t* data, uint32_t size) {
    data_ = data;
    size_ = size;
    Rewind();
}

void VocReader::Rewind() {
    pos_ = size_ >= kVocHeaderSize ? Get16(data_ + kVocFirstBlockOffset) : size_;
    kind_ = Kind::None;
    pendingCount_ = pendingNext_ = 0;
    silenceLeft_ = 0;
}

// Reads block headers until one that gives samples; false at an end block,
// a block header cut short or the end of the member.
bool VocReader::NextBlock() {
    for (;;) {
        if (pos_ >= size_ || data_[pos_] == kBlockEnd || size_ - pos_ < 4) return false;
        uint8_t type = data_[pos_];
        uint32_t length = data_[pos_ + 1] | data_[pos_ + 2] << 8 | data_[pos_ + 3] << 16;
        uint32_t body = pos_ + 4;
        uint32_t end = body + std::min(length, size_ - body);
        uint32_t have = end - body;
        pos_ = end;
        switch (type) {
        case kBlockSound:
            if (have < 2 || data_[body + 1] > 3) break;  // unknown packings are skipped
            lastRate_ = VocRate(data_[body]);
            lastPack_ = data_[body + 1];
            body += 2;
            if (lastPack_ != 0) {
                if (body == end) break;
                reference_ = data_[body++];  // ADPCM starts from a reference byte
                level_ = 0;
            }
            [[fallthrough]];
        case kBlockContinue:
            if (lastRate_ == 0) break;  // no sound data before it: rate unknown
            pos_ = body;
            rate_ = lastRate_;
            pack_ = lastPack_;
            pendingCount_ = pendingNext_ = 0;
            blockEnd_ = end;
            kind_ = Kind::Samples;
            return true;
        case kBlockSilence:
            if (have < 3) break;
            silenceLeft_ = Get16(data_ + body) + 1u;
            rate_ = VocRate(data_[body + 2]);
            kind_ = Kind::Silence;
            return true;
        case kBlockMarker:
            if (have >= 2) marker_ = Get16(data_ + body);
            break;
        default:
            break;  // everything else is passed over whole
        }
    }
}

// Creative's ADPCM: each code is a sign bit and a magnitude m; the step is
// ((2m + 1) << level) / 2, and the level rises after the largest magnitudes
// and falls after 0.
void VocReader::DecodeByte(uint8_t b) {
    int codes[4];
    int count, bits, maxLevel, upFrom;
    switch (pack_) {
    case 1:  // 4 bits, two per byte
        codes[0] = b >> 4;
        codes[1] = b & 15;
        count = 2, bits = 4, maxLevel = 3, upFrom = 5;
        break;
    case 2:  // 2.6 bits: 3, 3 and 2 (the last shifted up one place)
        codes[0] = b >> 5;
        codes[1] = (b >> 2) & 7;
        codes[2] = (b & 3) << 1;
        count = 3, bits = 3, maxLevel = 4, upFrom = 3;
        break;
    default:  // 2 bits, four per byte
        for (int i = 0; i < 4; ++i) codes[i] = (b >> (6 - 2 * i)) & 3;
        count = 4, bits = 2, maxLevel = 5, upFrom = 1;
        break;
    }
    for (int i = 0; i < count; ++i) {
        int sign = codes[i] >> (bits - 1);
        int m = codes[i] & ((1 << (bits - 1)) - 1);
        int delta = ((2 * m + 1) << level_) >> 1;
        int s = reference_ + (sign ? -delta : delta);
        reference_ = static_cast<uint8_t>(std::clamp(s, 0, 255));
        pending_[i] = reference_;
        if (m >= upFrom && level_ < maxLevel) ++level_;
        else if (m == 0 && level_ > 0) --level_;
    }
    pendingCount_ = count;
    pendingNext_ = 0;
}

bool VocReader::Next(uint8_t& sample) {
    for (;;) {
        if (kind_ == Kind::Samples) {
            if (pendingNext_ < pendingCount_) {
                sample = pending_[pendingNext_++];
                return true;
            }
            if (pos_ < blockEnd_) {
                uint8_t b = data_[pos_++];
                if (pack_ == 0) {
                    sample = b;
                    return true;
                }
                DecodeByte(b);
                continue;
            }
        } else if (kind_ == Kind::Silence && silenceLeft_ > 0) {
            --silenceLeft_;
            sample = 128;
            return true;
        }
        kind_ = Kind::None;
        if (!NextBlock()) return false;
    }
}

}  // namespace sky
