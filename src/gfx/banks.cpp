// The nine art banks carried inside the program, and access to image banks.
#include <cstddef>

#include "gfx/gfx.h"

extern "C" {
// Declares a bank's first byte and the symbol just past its last byte; the size is their
// difference. C linkage keeps the names plain for the linker.
#define SKY_BANK(name) extern const uint8_t sky_bank_##name[], sky_bank_##name##_end[];
SKY_BANK(PlayerPlaneBank)
SKY_BANK(EnemyPlaneBank)
SKY_BANK(BackdropBank)
SKY_BANK(GroundBank)
SKY_BANK(LargeObjectBank)
SKY_BANK(TrainBank)
SKY_BANK(SkyBank)
SKY_BANK(MenuArtBank)
SKY_BANK(FontBank)
#undef SKY_BANK
}

namespace sky {

namespace {
BankView View(const uint8_t* begin, const uint8_t* end) { return {begin, size_t(end - begin)}; }
}  // namespace

// An unknown number yields a null pointer with size 0, which the readers below turn into offset 0
// or false.
BankView EmbeddedBank(uint16_t bank) {
#define CASE(id, name) \
    case id: return View(sky_bank_##name, sky_bank_##name##_end);
    switch (bank) {
        CASE(kBankPlayerPlane, PlayerPlaneBank)
        CASE(kBankEnemyPlane, EnemyPlaneBank)
        CASE(kBankBackdrop, BackdropBank)
        CASE(kBankGround, GroundBank)
        CASE(kBankLargeObject, LargeObjectBank)
        CASE(kBankTrain, TrainBank)
        CASE(kBankSky, SkyBank)
        CASE(kBankMenuArt, MenuArtBank)
        CASE(kBankFont, FontBank)
        default: return {};
    }
#undef CASE
}

BankView GetBank(const Game& g, uint16_t bank) {
    if (bank == kBankWork) return {g.gfx.WorkBuffer.data(), g.gfx.WorkBuffer.size()};
    return EmbeddedBank(bank);
}

// A bank opens with a table of 16-bit offsets, low byte first. Index 3 reads bytes 6 and 7, so
// 0x34, 0x12 gives 0x1234. An index outside the bank returns 0.
uint16_t ImageOffset(const Game& g, uint16_t bank, int index) {
    BankView v = GetBank(g, bank);
    size_t at = size_t(index) * 2;
    if (index < 0 || at + 1 >= v.size) return 0;
    return uint16_t(v.data[at] | (v.data[at + 1] << 8));
}

ImageRef BankImage(const Game& g, uint16_t bank, int index) { return {bank, ImageOffset(g, bank, index)}; }

// Use width and height only when this returns true: an out-of-range size is still written to them,
// while a header beyond the bank leaves them untouched.
bool ImageSize(const Game& g, ImageRef ref, int& width, int& height) {
    BankView v = GetBank(g, ref.bank);
    if (!v.data || size_t(ref.offset) + 4 > v.size) return false;
    const uint8_t* p = v.data + ref.offset;
    width = p[0] | (p[1] << 8);
    height = p[2] | (p[3] << 8);
    return width >= 1 && width <= 255 && height >= 1 && height <= 255;
}

// Finds the end by walking the packed pixels, since no length is stored in the header it reads.
// Returns 0 on failure.
uint16_t ImageEnd(BankView bank, uint16_t offset) {
    if (!bank.data || size_t(offset) + 4 > bank.size) return 0;
    const uint8_t* p = bank.data + offset;
    const int width = p[0] | (p[1] << 8), height = p[2] | (p[3] << 8);
    if (width < 1 || width > 255 || height < 1 || height > 255) return 0;
    size_t at = size_t(offset) + 4;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width;) {
            if (at >= bank.size) return 0;
            const uint8_t code = bank.data[at++];
            // The low six bits are a run length: 0xC5 followed by 0x10 covers five pixels. Smaller
            // codes are one pixel each.
            if (code >= 0xC0) {
                if (at >= bank.size) return 0;
                x += code & 0x3F;
                ++at;  // the run's colour
            } else {
                ++x;
            }
        }
    }
    // Offsets are 16 bits wide, so an end beyond 0xFFFF counts as failure.
    return at > 0xFFFF ? 0 : uint16_t(at);
}

uint16_t ImageEnd(const Game& g, ImageRef ref) { return ImageEnd(GetBank(g, ref.bank), ref.offset); }

}  // namespace sky
