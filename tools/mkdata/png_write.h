// A small PNG writer for the generator's own pictures (the desktop icons):
// palette images, compressed with a plain deflate coder, so that the generator
// needs no library. The same pixels always give the same bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "paint.h"

namespace mk {

// The canvas as an 8-bit palette PNG in the game palette, index 0
// transparent.
std::vector<uint8_t> EncodePng(const Canvas& c);

}  // namespace mk
