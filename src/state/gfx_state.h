// The shared drawing state, the back buffer, the palette and the work buffer.
#pragma once

#include <array>
#include <cstdint>

namespace sky {

struct PenPos {
    int16_t x = 0, y = 0;
};

struct Rect {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // inclusive corners
};

struct Clip {
    int16_t xmin = 0, xmax = 319, ymin = 0, ymax = 199;  // inclusive bounds
};

constexpr int kWorkBufferSize = 45312;

// The values given to EGA palette registers 0..15 in the EGA mode (bit 0 blue,
// bit 1 green, bit 2 red, bit 4 intensity). Entry 13 repeats entry 14, so EGA
// colours 13 and 14 both show bright yellow.
constexpr std::array<uint8_t, 16> EgaPaletteTable = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                                     0x10, 0x11, 0x12, 0x13, 0x14, 0x16, 0x16, 0x17};

constexpr int kSavedBlockSize = 256;

// The banks the program carries, by the word that records store for a bank.
// kBankWork names the picture file held in the WorkBuffer.
enum BankId : uint16_t {
    kBankPlayerPlane = 1,
    kBankEnemyPlane = 2,
    kBankBackdrop = 3,
    kBankGround = 4,
    kBankLargeObject = 5,
    kBankTrain = 6,
    kBankSky = 7,
    kBankMenuArt = 8,
    kBankFont = 9,
    kBankWork = 10,
    kBankEnd = 0xFFFF,
};

struct ImageRef {
    uint16_t bank = 0;
    uint16_t offset = 0;
};

struct GfxState {
    PenPos Pen;
    Rect BoxRect;
    Clip ClipRect;
    uint8_t DrawColour = 0;
    uint8_t VideoMode = 0;
    uint8_t SolidColour = 0;

    // One byte per pixel in both modes. In the EGA mode each byte holds the
    // EGA colour 0..15 of the back page (the planar layout is not observable).
    std::array<uint8_t, 320 * 200> BackBuffer{};
    std::array<uint8_t, 768> Palette{};
    std::array<uint8_t, 640> RowBuffer{};
    std::array<uint8_t, kSavedBlockSize> SavedBlock{};
    std::array<uint8_t, kWorkBufferSize> WorkBuffer{};
    uint32_t WorkBufferUsed = 0;  // bytes of the last picture file read

    // Menu animations (picture and screen files).
    uint16_t CurrentAnimation = 0;
    uint8_t HqVisitStarted = 0;
    uint8_t HqSequencePos = 0;
    std::array<uint16_t, 4> MenuScriptIndex{};
    std::array<uint16_t, 4> HqScriptIndex{};
    uint16_t FameScriptIndex = 0;
};

}  // namespace sky
