// Decoding of the picture formats that the programs' own windows use, without the imaging
// component: starting that (COM and its decoders) costs a program more at start-up than all its
// pictures take to decode here. Anything else is left to the imaging component.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace gui {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    // Rows from the top, each pixel 0xAARRGGBB with its colours premultiplied by its alpha, as
    // a 32-bit top-down DIB section holds it.
    std::vector<uint32_t> pixels;
};

// PNG (every colour type and bit depth, not interlaced) and BMP (BI_RGB, 1 to 32 bits per
// pixel). Nothing for another format, an interlaced PNG, a damaged picture or one over the
// size limit: the caller hands those to the imaging component, which decodes or refuses them.
std::optional<DecodedPicture> DecodeOwnPicture(const void* data, size_t size);

// The largest width and height of a picture the layer decodes.
constexpr int kLargestPictureSide = 16384;

}  // namespace gui
