// Video modes, back buffer, palette, run-length images, sprites, lines, boxes
// and text. Every operation reads and writes the shared drawing state in
// Game::gfx with the side effects that callers rely on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "state/game.h"

namespace sky {

// ---- video modes, back buffer and palette ----
// Both return false when the machine cannot enter the mode (start-up then
// treats the adapter as missing); VideoMode is only set on success.
bool SetEgaMode(Game& g);
bool SetVgaMode(Game& g);
bool LoadPalette(Game& g);
void ClearScreen(Game& g);
void PresentFrame(Game& g);

// ---- run-length images ----
// A bank's bytes. For kBankWork: the WorkBuffer.
struct BankView {
    const uint8_t* data = nullptr;
    size_t size = 0;
};
BankView GetBank(const Game& g, uint16_t bank);
// One of the nine banks the program carries (not the WorkBuffer).
BankView EmbeddedBank(uint16_t bank);
// Offset of image i from the bank's table (0 when the table has no such entry).
uint16_t ImageOffset(const Game& g, uint16_t bank, int index);
ImageRef BankImage(const Game& g, uint16_t bank, int index);
// Width and height of an image, or false when the reference does not name one
// that lies inside its bank.
bool ImageSize(const Game& g, ImageRef ref, int& width, int& height);
// Offset just past the data of the image (found by decoding its rows), or 0
// when the image does not decode inside its bank. A bank's stray images, which
// have no table entry, are found this way after the image they follow.
uint16_t ImageEnd(BankView bank, uint16_t offset);
uint16_t ImageEnd(const Game& g, ImageRef ref);

void DrawSprite(Game& g, ImageRef ref);
void DrawSpriteRuns(Game& g, ImageRef ref);
void DrawSpriteFlipped(Game& g, ImageRef ref);
void DrawSpriteMirrored(Game& g, ImageRef ref);
void DrawSpriteTurned(Game& g, ImageRef ref);

// ---- lines, boxes and text ----
bool ClipSpan(Game& g);
void DrawHLine(Game& g);
void FillBox(Game& g);
void SaveBlock(Game& g);
void RestoreBlock(Game& g);
uint8_t ReadPixel(Game& g);
void DrawText(Game& g, const char* text);
void DrawTextCentred(Game& g, const char* text);

// ---- picture and screen files, menu animations ----
bool LoadPicture(Game& g, const char* name);
bool DrawScreenFile(Game& g, const char* name);
void StepHqAnimation(Game& g);
void StepMenuAnimation(Game& g);
void StepFameAnimation(Game& g);

}  // namespace sky
