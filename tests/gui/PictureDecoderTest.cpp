// The layer's own decoding of PNG and BMP pictures: every filter, depth and colour type of PNG,
// BMP rows in both orders, and a refusal (left to the imaging component) of what it does not read.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PictureDecoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(Bytes& png, const char* type, const Bytes& body) {
    Put32(png, static_cast<uint32_t>(body.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    Put32(png, crc32(0, png.data() + start, static_cast<uInt>(png.size() - start)));
}

// A PNG of the rows given (each already led by its filter byte).
Bytes Png(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType, const Bytes& rows,
          const Bytes& palette = {}, const Bytes& transparency = {}, uint8_t interlace = 0) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Put32(header, width);
    Put32(header, height);
    header.insert(header.end(), {depth, colorType, 0, 0, interlace});
    Chunk(png, "IHDR", header);
    if (!palette.empty()) Chunk(png, "PLTE", palette);
    if (!transparency.empty()) Chunk(png, "tRNS", transparency);
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    Bytes packed(size);
    compress(packed.data(), &size, rows.data(), static_cast<uLong>(rows.size()));
    packed.resize(size);
    // Split in two, as encoders may: the stream runs on across IDAT chunks.
    Chunk(png, "IDAT", Bytes(packed.begin(), packed.begin() + static_cast<long>(size / 2)));
    Chunk(png, "IDAT", Bytes(packed.begin() + static_cast<long>(size / 2), packed.end()));
    Chunk(png, "IEND", {});
    return png;
}

std::vector<uint32_t> Decode(const Bytes& data) {
    auto picture = gui::DecodeOwnPicture(data.data(), data.size());
    return picture ? picture->pixels : std::vector<uint32_t>{};
}

uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

TEST(PictureDecoder, UndoesEveryFilterOfAnRgbaPicture) {
    // Five rows of four opaque pixels, row y filtered with filter y, from plain bytes.
    const uint32_t width = 4, height = 5;
    Bytes plain;
    for (uint32_t i = 0; i < width * height; ++i)
        plain.insert(plain.end(), {static_cast<uint8_t>(i * 37), static_cast<uint8_t>(200 - i * 11),
                                   static_cast<uint8_t>(i * i), 255});
    const size_t stride = width * 4;
    Bytes rows;
    for (uint32_t y = 0; y < height; ++y) {
        rows.push_back(static_cast<uint8_t>(y));
        for (size_t x = 0; x < stride; ++x) {
            const int raw = plain[y * stride + x];
            const int left = x >= 4 ? plain[y * stride + x - 4] : 0;
            const int up = y > 0 ? plain[(y - 1) * stride + x] : 0;
            const int corner = y > 0 && x >= 4 ? plain[(y - 1) * stride + x - 4] : 0;
            const int predicted[] = {0, left, up, (left + up) / 2, Paeth(left, up, corner)};
            rows.push_back(static_cast<uint8_t>(raw - predicted[y]));
        }
    }
    const std::vector<uint32_t> pixels = Decode(Png(width, height, 8, 6, rows));
    ASSERT_EQ(pixels.size(), width * height);
    for (uint32_t i = 0; i < width * height; ++i) {
        const uint32_t expected = 0xFF000000u | uint32_t(plain[i * 4]) << 16 |
                                  uint32_t(plain[i * 4 + 1]) << 8 | plain[i * 4 + 2];
        EXPECT_EQ(pixels[i], expected) << "pixel " << i;
    }
}

TEST(PictureDecoder, ReadsEveryDepthAndColourType) {
    // Gray, 2 bits: 0..3 scale to 0, 85, 170, 255.
    EXPECT_EQ(Decode(Png(4, 1, 2, 0, {0, 0x1B})),
              (std::vector<uint32_t>{0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}));
    // Palette, 4 bits, with a half-transparent first entry: colours come out premultiplied.
    EXPECT_EQ(Decode(Png(3, 1, 4, 3, {0, 0x01, 0x20}, {200, 100, 50, 0, 0, 255, 9, 9, 9}, {128})),
              (std::vector<uint32_t>{0x80643219, 0xFF0000FF, 0xFF090909}));
    // RGB, 16 bits: the high byte of each sample; the key colour (in 16 bits) is transparent.
    EXPECT_EQ(Decode(Png(2, 1, 16, 2, {0, 0x12, 0xFF, 0x34, 0x00, 0x56, 0x01, 1, 2, 3, 4, 5, 6}, {},
                         {1, 2, 3, 4, 5, 6})),
              (std::vector<uint32_t>{0xFF123456, 0x00000000}));
    // Gray with alpha, 8 bits.
    EXPECT_EQ(Decode(Png(1, 1, 8, 4, {0, 200, 0})), (std::vector<uint32_t>{0x00000000}));
}

TEST(PictureDecoder, LeavesToTheImagingComponentWhatItDoesNotRead) {
    const Bytes good = Png(1, 1, 8, 2, {0, 1, 2, 3});
    ASSERT_EQ(Decode(good), (std::vector<uint32_t>{0xFF010203}));
    Bytes damaged = good;
    damaged[30] ^= 1;  // inside IHDR: its CRC no longer holds
    EXPECT_TRUE(Decode(damaged).empty());
    EXPECT_TRUE(Decode(Bytes(good.begin(), good.end() - 20)).empty());      // cut off
    EXPECT_TRUE(Decode(Png(1, 1, 8, 2, {0, 1, 2})).empty());                // a row short
    EXPECT_TRUE(Decode(Png(1, 1, 8, 2, {5, 1, 2, 3})).empty());             // no filter 5
    EXPECT_TRUE(Decode(Png(1, 1, 8, 2, {0, 1, 2, 3}, {}, {}, 1)).empty());  // interlaced
    EXPECT_TRUE(Decode(Png(1, 1, 8, 3, {0, 0})).empty());                   // palette missing
    EXPECT_TRUE(Decode(Png(1, 1, 4, 3, {0, 0x10}, {1, 2, 3})).empty());     // index past it
    EXPECT_TRUE(Decode(Png(20000, 1, 8, 0, Bytes(20001))).empty());         // over the limit
    Bytes critical = Png(1, 1, 8, 2, {0, 1, 2, 3});
    Bytes unknown;
    Chunk(unknown, "ABCD", {1});  // critical (upper-case first letter), unknown
    critical.insert(critical.begin() + 33, unknown.begin(), unknown.end());
    EXPECT_TRUE(Decode(critical).empty());
    EXPECT_TRUE(Decode(Bytes{'G', 'I', 'F', '8', '9', 'a'}).empty());
}

// A BMP file of the given header values and bits.
Bytes Bmp(int32_t width, int32_t height, uint16_t depth, uint32_t compression, const Bytes& palette,
          const Bytes& bits) {
    Bytes file(14 + 40);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&file[at], &v, 4); };
    file[0] = 'B';
    file[1] = 'M';
    put32(10, static_cast<uint32_t>(54 + palette.size()));
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    file[26] = 1;
    file[28] = static_cast<uint8_t>(depth);
    put32(30, compression);
    put32(46, static_cast<uint32_t>(palette.size() / 4));  // colours used
    file.insert(file.end(), palette.begin(), palette.end());
    file.insert(file.end(), bits.begin(), bits.end());
    put32(2, static_cast<uint32_t>(file.size()));
    return file;
}

TEST(PictureDecoder, ReadsBmpRowsInTheirOrderAndPaddedToFourBytes) {
    // Two rows of one 24-bit pixel, each row padded to 4 bytes; bottom-up: the last row first.
    const Bytes bits = {1, 2, 3, 0, 4, 5, 6, 0};
    EXPECT_EQ(Decode(Bmp(1, 2, 24, 0, {}, bits)), (std::vector<uint32_t>{0xFF060504, 0xFF030201}));
    EXPECT_EQ(Decode(Bmp(1, -2, 24, 0, {}, bits)), (std::vector<uint32_t>{0xFF030201, 0xFF060504}));
    // 8 bits through a palette of two colours.
    EXPECT_EQ(Decode(Bmp(2, 1, 8, 0, {10, 20, 30, 0, 40, 50, 60, 0}, {1, 0, 0, 0})),
              (std::vector<uint32_t>{0xFF3C3228, 0xFF1E140A}));
    // Bit fields and cut-off bits are not read here.
    EXPECT_TRUE(Decode(Bmp(1, 1, 32, 3, {}, {1, 2, 3, 4})).empty());
    EXPECT_TRUE(Decode(Bmp(2, 2, 24, 0, {}, {1, 2, 3})).empty());
}

}  // namespace
