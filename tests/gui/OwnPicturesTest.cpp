// Every PNG and BMP picture that the programs carry decodes through the layer's own decoder to
// the pixels that the imaging component gives.
#include <windows.h>
// (the imaging header needs the types of windows.h first)
#include <gtest/gtest.h>
#include <wincodec.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Imaging.h"
#include "PictureDecoder.h"

namespace {

// Host paths are reached through wine's Z: drive. A file that cannot be opened gives an empty
// string, because the stream iterator stops at once.
std::string Contents(const std::string& path) {
    std::ifstream in("Z:" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The picture's premultiplied pixels as the imaging component decodes them.
std::vector<uint32_t> ImagingPixels(const std::string& data, UINT& width, UINT& height) {
    // The calls are chained with &&, so the first failure skips every later step. Pointers stay
    // null until they are created, which lets the release loop below run whichever step failed.
    IWICImagingFactory& factory = gui::ImagingFactory();
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    std::vector<uint32_t> pixels;
    if (SUCCEEDED(factory.CreateStream(&stream)) &&
        SUCCEEDED(
            stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(data.data())),
                                         static_cast<DWORD>(data.size()))) &&
        SUCCEEDED(factory.CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnLoad,
                                                  &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&width, &height)) &&
        SUCCEEDED(factory.CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppPBGRA,
                                        WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom))) {
        // The converter gives 32bppPBGRA, one premultiplied 32-bit word per pixel. That makes the
        // stride width*4 and the buffer width*height*4 bytes; a 3x2 picture has a stride of 12, a
        // buffer of 24 bytes and six words. A failed copy clears the vector, so an empty result
        // means nothing was decoded.
        pixels.resize(size_t(width) * height);
        if (FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                         reinterpret_cast<BYTE*>(pixels.data()))))
            pixels.clear();
    }
    // Objects are released in the reverse order of their creation, and steps that were never
    // reached leave null entries, which are skipped.
    for (IUnknown* object : std::vector<IUnknown*>{converter, frame, decoder, stream})
        if (object) object->Release();
    return pixels;
}

// Each .png and .bmp in three resource folders is decoded by both decoders. The test requires the
// same size from both and every channel within one step.
TEST(OwnPictures, DecodeAsTheImagingComponentDoes) {
    const std::string root = ZEMBLY_SOURCE_DIR "/resources/";
    int compared = 0;
    for (const char* folder : {"messenger", "setup", "package"}) {
        WIN32_FIND_DATAA found;
        const std::string dir = root + folder + "/";
        // FindFirstFileA already fills found with the first match, so the do/while handles that
        // match before FindNextFileA is called.
        HANDLE search = FindFirstFileA(("Z:" + dir + "*").c_str(), &found);
        ASSERT_NE(search, INVALID_HANDLE_VALUE) << dir;
        do {
            const std::string name = found.cFileName;
            // A name shorter than four characters cannot carry an extension; this also passes over
            // "." and "..".
            if (name.size() < 4) continue;
            const std::string extension = name.substr(name.size() - 4);
            if (extension != ".png" && extension != ".bmp") continue;
            const std::string data = Contents(dir + name);
            // An ASSERT stops at the first picture the layer's decoder refuses, so every carried
            // picture must be one it reads.
            const auto own = gui::DecodeOwnPicture(data.data(), data.size());
            ASSERT_TRUE(own) << name;
            UINT width = 0, height = 0;
            const std::vector<uint32_t> expected = ImagingPixels(data, width, height);
            ASSERT_FALSE(expected.empty()) << name;
            ASSERT_EQ(own->width, static_cast<int>(width)) << name;
            ASSERT_EQ(own->height, static_cast<int>(height)) << name;
            int differing = 0;
            // Pixels are compared one byte at a time at shifts 0, 8, 16 and 24, counting channels
            // that differ by more than one. For example, 0x80643219 against 0x80633219 differs by
            // one in a single channel and counts nothing.
            for (size_t i = 0; i < expected.size(); ++i)
                for (int shift = 0; shift < 32; shift += 8) {
                    // Premultiplying may round either way: one step apart is the same colour.
                    const int a = (own->pixels[i] >> shift) & 0xFF;
                    const int b = (expected[i] >> shift) & 0xFF;
                    if (std::abs(a - b) > 1) ++differing;
                }
            EXPECT_EQ(differing, 0) << name;
            ++compared;
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // The lower bound keeps a search that finds few or no pictures from passing with nothing
    // compared.
    EXPECT_GE(compared, 25);
}

}  // namespace
