// Pictures from anywhere: the layer's own decoder never crashes, and a picture it accepts has
// exactly its width times its height pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto picture = gui::DecodeOwnPicture(data, size);
    if (picture && picture->pixels.size() != size_t(picture->width) * size_t(picture->height))
        std::abort();
    return 0;
}
