/*
 * Decodes an in-memory PNG or uncompressed BMP into a DecodedPicture whose pixels are 32-bit
 * values with alpha in the top byte, stored row by row from the top. DecodeOwnPicture picks the
 * format from the first two bytes: "BM" goes to DecodeBmp and anything else to PngDecoder.
 * PngDecoder::Decode runs ReadChunks, Inflate, Unfilter and Convert strictly in that order,
 * because each step reads member state the previous one filled: header fields, then the joined
 * IDAT bytes, then filtered rows in raw_. Any malformed or unsupported input yields std::nullopt
 * rather than a partial picture.
 */
#include "PictureDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace gui {

namespace {

uint32_t Big32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint32_t Little32(const uint8_t* p) {
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}
uint16_t Little16(const uint8_t* p) {
    return static_cast<uint16_t>(p[1] << 8 | p[0]);
}

// Scales colour by alpha with rounding. For example r=200 and a=128 gives (25600+127)/255 = 100.
// Opaque pixels skip the arithmetic, and a=0 drives all colour channels to 0.
uint32_t Premultiplied(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a != 255) {
        r = (r * a + 127) / 255;
        g = (g * a + 127) / 255;
        b = (b * a + 127) / 255;
    }
    return a << 24 | r << 16 | g << 8 | b;
}

// Both sides must lie in 1..kLargestPictureSide. The 64-bit parameters let callers pass unchecked
// header values without truncation.
bool SizeAllowed(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= kLargestPictureSide && height <= kLargestPictureSide;
}

// ---------------------------------------------------------------------------------------------
// PNG

class PngDecoder {
public:
    // The decoder only borrows data, so the bytes must stay valid until Decode returns.
    PngDecoder(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    std::optional<DecodedPicture> Decode() {
        if (!ReadChunks() || !Inflate() || !Unfilter()) return std::nullopt;
        return Convert();
    }

private:
    enum ColorType { kGray = 0, kRgb = 2, kPalette = 3, kGrayAlpha = 4, kRgba = 6 };

    bool ReadChunks() {
        static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (size_ < 8 || std::memcmp(data_, kSignature, 8) != 0) return false;
        // Chunks are walked from just past the signature. Each chunk is a 4-byte length, a 4-byte
        // type, the body and a 4-byte CRC, which is where the fixed 12 comes from.
        size_t at = 8;
        bool header = false, end = false;
        while (!end) {
            // Checking the remaining size first means the subtraction on the next check cannot
            // wrap, and a missing IEND ends in failure instead of reading past the buffer.
            if (size_ - at < 12) return false;
            const uint32_t length = Big32(data_ + at);
            if (length > size_ - at - 12) return false;
            const uint8_t* type = data_ + at + 4;
            const uint8_t* body = type + 4;
            // The CRC covers the type and the body, hence length + 4 bytes starting at type.
            // crc32(0, nullptr, 0) supplies zlib's initial CRC value.
            if (Big32(body + length) != crc32(crc32(0, nullptr, 0), type, length + 4)) return false;
            const std::string name(reinterpret_cast<const char*>(type), 4);
            if (!header && name != "IHDR") return false;
            if (name == "IHDR") {
                if (header || !ReadHeader(body, length)) return false;
                header = true;
            } else if (name == "PLTE") {
                // A palette must hold 1 to 256 whole RGB triples. A later PLTE replaces an earlier
                // one.
                if (length % 3 != 0 || length / 3 > 256 || length == 0) return false;
                palette_.assign(body, body + length);
            } else if (name == "tRNS") {
                transparency_.assign(body, body + length);
            } else if (name == "IDAT") {
                // IDAT bodies are concatenated because the zlib stream may be split across any
                // number of chunks.
                compressed_.insert(compressed_.end(), body, body + length);
            } else if (name == "IEND") {
                end = true;
            } else if (!(type[0] & 0x20)) {
                return false;  // a chunk that must be understood, and is not
            }
            at += 12 + size_t(length);
        }
        // Palette pictures need a PLTE, and every picture needs at least one IDAT byte.
        if (colorType_ == kPalette && palette_.empty()) return false;
        return !compressed_.empty();
    }

    bool ReadHeader(const uint8_t* body, uint32_t length) {
        if (length != 13) return false;
        width_ = Big32(body);
        height_ = Big32(body + 4);
        depth_ = body[8];
        colorType_ = body[9];
        // Compression and filter method 0; interlaced pictures go to the imaging component.
        if (body[10] != 0 || body[11] != 0 || body[12] != 0) return false;
        if (!SizeAllowed(width_, height_)) return false;
        // channels_ is set here and later drives RowBytes, the unfilter step and the sample
        // offsets. Each colour type also limits which bit depths are accepted.
        switch (colorType_) {
            case kGray:
                channels_ = 1;
                return depth_ == 1 || depth_ == 2 || depth_ == 4 || depth_ == 8 || depth_ == 16;
            case kPalette:
                channels_ = 1;
                return depth_ == 1 || depth_ == 2 || depth_ == 4 || depth_ == 8;
            case kRgb:
                channels_ = 3;
                return depth_ == 8 || depth_ == 16;
            case kGrayAlpha:
                channels_ = 2;
                return depth_ == 8 || depth_ == 16;
            case kRgba:
                channels_ = 4;
                return depth_ == 8 || depth_ == 16;
            default:
                return false;
        }
    }

    // Packed bytes per row without the filter byte. For example width 10, one channel and depth 2
    // gives (20+7)/8 = 3.
    size_t RowBytes() const { return (size_t(width_) * channels_ * depth_ + 7) / 8; }

    bool Inflate() {
        // Each row is preceded by one filter-type byte, so the inflated size must be exactly
        // height × (RowBytes + 1).
        const size_t expected = size_t(height_) * (RowBytes() + 1);
        raw_.resize(expected);
        z_stream stream{};
        if (inflateInit(&stream) != Z_OK) return false;
        stream.next_in = compressed_.data();
        stream.avail_in = static_cast<uInt>(compressed_.size());
        stream.next_out = raw_.data();
        stream.avail_out = static_cast<uInt>(raw_.size());
        const int status = inflate(&stream, Z_FINISH);
        // Success only requires the output buffer to be filled completely. A stream that is merely
        // unfinished, or followed by extra bytes, is accepted once every row has arrived.
        const bool whole = stream.avail_out == 0 &&
                           (status == Z_STREAM_END || status == Z_BUF_ERROR || status == Z_OK);
        inflateEnd(&stream);
        // compressed_ is released here because only raw_ is used afterwards.
        compressed_.clear();
        compressed_.shrink_to_fit();
        return whole;
    }

    bool Unfilter() {
        const size_t rowBytes = RowBytes();
        // step is the byte distance to the same channel of the previous pixel. For example 16-bit
        // RGBA gives 8. Sub-byte depths use 1, so the left neighbour is simply the previous byte.
        const size_t step = std::max<size_t>(1, size_t(channels_) * depth_ / 8);
        // For the first row previous stays null, so "up" and "upper-left" are treated as 0, as the
        // PNG filters require.
        const uint8_t* previous = nullptr;
        for (uint32_t y = 0; y < height_; ++y) {
            uint8_t* row = raw_.data() + size_t(y) * (rowBytes + 1);
            const uint8_t filter = row[0];
            uint8_t* line = row + 1;
            switch (filter) {
                case 0:
                    break;
                case 1:
                    // Filtering happens in place, left to right, so line[i - step] has already
                    // been reconstructed when it is added.
                    for (size_t i = step; i < rowBytes; ++i) line[i] += line[i - step];
                    break;
                case 2:
                    if (previous)
                        for (size_t i = 0; i < rowBytes; ++i) line[i] += previous[i];
                    break;
                case 3:
                    for (size_t i = 0; i < rowBytes; ++i) {
                        const unsigned left = i >= step ? line[i - step] : 0;
                        const unsigned up = previous ? previous[i] : 0;
                        line[i] = static_cast<uint8_t>(line[i] + (left + up) / 2);
                    }
                    break;
                case 4:
                    for (size_t i = 0; i < rowBytes; ++i) {
                        const int a = i >= step ? line[i - step] : 0;
                        const int b = previous ? previous[i] : 0;
                        const int c = previous && i >= step ? previous[i - step] : 0;
                        const int p = a + b - c;
                        const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                        // The Paeth predictor picks whichever of left, up or upper-left is closest
                        // to a + b − c, breaking ties in that order.
                        const int predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                        line[i] = static_cast<uint8_t>(line[i] + predicted);
                    }
                    break;
                default:
                    return false;
            }
            // previous points into raw_ at the row just decoded, which the next row needs as its
            // "up" neighbour.
            previous = line;
        }
        return true;
    }

    // Sample i of a row, at the picture's depth.
    unsigned Sample(const uint8_t* line, size_t i) const {
        switch (depth_) {
            case 16:
                return unsigned(line[2 * i]) << 8 | line[2 * i + 1];
            case 8:
                return line[i];
            default: {
                // Sub-byte samples are packed with the most significant bits first. For example
                // depth 2 and i=5 gives bit 10, so the sample is read from byte 1 with a shift of
                // 8−2−2 = 4.
                const size_t bit = i * depth_;
                const unsigned shift = 8 - depth_ - bit % 8;
                return (line[bit / 8] >> shift) & ((1u << depth_) - 1);
            }
        }
    }

    // A sample brought to 8 bits, as the imaging component does: the high byte of 16.
    unsigned Byte(unsigned sample) const {
        if (depth_ == 16) return sample >> 8;
        if (depth_ == 8) return sample;
        // Low depths are stretched to the full 0..255 range. For example at depth 4, a sample of 5
        // gives 5*255/15 = 85 and a sample of 15 gives 255.
        return sample * 255 / ((1u << depth_) - 1);
    }

    std::optional<DecodedPicture> Convert() const {
        DecodedPicture picture;
        picture.width = static_cast<int>(width_);
        picture.height = static_cast<int>(height_);
        picture.pixels.resize(size_t(width_) * height_);
        const size_t rowBytes = RowBytes();
        // With 8-bit RGBA every byte is already a final channel value, so pixels are read four
        // bytes at a time.
        if (depth_ == 8 && colorType_ == kRgba) {
            // The windows' own pictures: straight through, without the general sample reading.
            uint32_t* out = picture.pixels.data();
            for (uint32_t y = 0; y < height_; ++y) {
                const uint8_t* p = raw_.data() + size_t(y) * (rowBytes + 1) + 1;
                for (uint32_t x = 0; x < width_; ++x, p += 4)
                    *out++ = Premultiplied(p[0], p[1], p[2], p[3]);
            }
            return picture;
        }
        // The one transparent colour of a picture without alpha, at the picture's depth.
        const bool keyed = (colorType_ == kGray && transparency_.size() >= 2) ||
                           (colorType_ == kRgb && transparency_.size() >= 6);
        auto key = [&](int i) {
            return unsigned(transparency_[2 * i]) << 8 | transparency_[2 * i + 1];
        };
        uint32_t* out = picture.pixels.data();
        for (uint32_t y = 0; y < height_; ++y) {
            const uint8_t* line = raw_.data() + size_t(y) * (rowBytes + 1) + 1;
            for (uint32_t x = 0; x < width_; ++x) {
                const size_t s = size_t(x) * channels_;
                unsigned r, g, b, a = 255;
                switch (colorType_) {
                    case kGray: {
                        const unsigned v = Sample(line, s);
                        r = g = b = Byte(v);
                        if (keyed && v == key(0)) a = 0;
                        break;
                    }
                    case kPalette: {
                        const unsigned index = Sample(line, s);
                        // Indices that point past the palette reject the whole picture. For
                        // example with 4 entries (12 bytes), index 4 gives 14 ≥ 12.
                        if (size_t(index) * 3 + 2 >= palette_.size()) return std::nullopt;
                        r = palette_[index * 3];
                        g = palette_[index * 3 + 1];
                        b = palette_[index * 3 + 2];
                        // Palette tRNS holds one alpha per index. Indices beyond its length stay
                        // opaque.
                        if (index < transparency_.size()) a = transparency_[index];
                        break;
                    }
                    case kRgb: {
                        const unsigned sr = Sample(line, s), sg = Sample(line, s + 1),
                                       sb = Sample(line, s + 2);
                        r = Byte(sr);
                        g = Byte(sg);
                        b = Byte(sb);
                        if (keyed && sr == key(0) && sg == key(1) && sb == key(2)) a = 0;
                        break;
                    }
                    case kGrayAlpha:
                        r = g = b = Byte(Sample(line, s));
                        a = Byte(Sample(line, s + 1));
                        break;
                    // Only kRgba reaches this branch, because ReadHeader rejects any other colour
                    // type.
                    default:
                        r = Byte(Sample(line, s));
                        g = Byte(Sample(line, s + 1));
                        b = Byte(Sample(line, s + 2));
                        a = Byte(Sample(line, s + 3));
                        break;
                }
                *out++ = Premultiplied(r, g, b, a);
            }
        }
        return picture;
    }

    const uint8_t* data_;
    size_t size_;
    uint32_t width_ = 0, height_ = 0;
    unsigned depth_ = 0, colorType_ = 0, channels_ = 0;
    std::vector<uint8_t> palette_, transparency_, compressed_, raw_;
};

// ---------------------------------------------------------------------------------------------
// BMP

std::optional<DecodedPicture> DecodeBmp(const uint8_t* data, size_t size) {
    // The 14-byte file header plus the minimum 40-byte info header must both be present before any
    // field is read.
    if (size < 14 + 40 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
    const uint32_t bitsOffset = Little32(data + 10);
    const uint8_t* info = data + 14;
    const uint32_t infoSize = Little32(info);
    // BITMAPINFOHEADER and its later versions (V4, V5), whose first fields are the same.
    if (infoSize < 40 || infoSize > size - 14) return std::nullopt;
    const int32_t width = static_cast<int32_t>(Little32(info + 4));
    const int32_t height = static_cast<int32_t>(Little32(info + 8));
    const uint16_t planes = Little16(info + 12);
    const uint16_t depth = Little16(info + 14);
    const uint32_t compression = Little32(info + 16);
    uint32_t colors = Little32(info + 32);
    const bool topDown = height < 0;
    // A negative height means the rows are stored top-down. Negating in 64 bits keeps INT32_MIN
    // from overflowing.
    const int64_t rows = topDown ? -int64_t(height) : int64_t(height);
    if (planes != 1 || compression != 0 /* BI_RGB */ || width <= 0 || !SizeAllowed(width, rows))
        return std::nullopt;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) return std::nullopt;
    std::vector<uint32_t> palette;
    if (depth <= 8) {
        // A colour count of 0 means the full 2^depth palette. Each entry is stored as blue, green,
        // red and a spare byte, and is turned into an opaque pixel.
        if (colors == 0) colors = 1u << depth;
        if (colors > (1u << depth)) return std::nullopt;
        const size_t at = 14 + size_t(infoSize);
        if (size_t(colors) * 4 > size - at) return std::nullopt;
        for (uint32_t i = 0; i < colors; ++i) {
            const uint8_t* entry = data + at + size_t(i) * 4;
            palette.push_back(0xFF000000u | uint32_t(entry[2]) << 16 | uint32_t(entry[1]) << 8 |
                              entry[0]);
        }
    }
    // Rows are padded to a multiple of 4 bytes. For example width 3 at 24 bits gives (72+31)/32*4
    // = 12.
    const size_t stride = (size_t(width) * depth + 31) / 32 * 4;
    // bitsOffset is checked first so that size − bitsOffset cannot wrap.
    if (bitsOffset > size || stride * size_t(rows) > size - bitsOffset) return std::nullopt;
    DecodedPicture picture;
    picture.width = width;
    picture.height = static_cast<int>(rows);
    picture.pixels.resize(size_t(width) * size_t(rows));
    for (int64_t y = 0; y < rows; ++y) {
        // Bottom-up files store the last output row first, so output row y reads stored row
        // rows−1−y.
        const uint8_t* line = data + bitsOffset + stride * size_t(topDown ? y : rows - 1 - y);
        uint32_t* out = picture.pixels.data() + size_t(y) * size_t(width);
        for (int32_t x = 0; x < width; ++x) {
            switch (depth) {
                case 32:
                case 24: {
                    // The fourth byte of a 32-bit BI_RGB pixel is not alpha.
                    const uint8_t* p = line + size_t(x) * (depth / 8);
                    // All BMP pixels come out opaque, so no premultiplication is needed.
                    out[x] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
                    break;
                }
                default: {
                    const size_t bit = size_t(x) * depth;
                    const unsigned index =
                        (line[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
                    if (index >= palette.size()) return std::nullopt;
                    out[x] = palette[index];
                    break;
                }
            }
        }
    }
    return picture;
}

}  // namespace

std::optional<DecodedPicture> DecodeOwnPicture(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // At least two bytes are needed to test for the "BM" tag.
    if (!bytes || size < 2) return std::nullopt;
    if (bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes, size);
    return PngDecoder(bytes, size).Decode();
}

}  // namespace gui
