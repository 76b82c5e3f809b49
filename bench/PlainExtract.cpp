// The benchmark's baseline: every entry of an archive inflated with zlib and written under a
// folder, as plainly as that can be done: one pass, no window, no callbacks, no temporary names.
// The directory is read with our reader, which costs next to nothing against the entries.
//
//   bench_plain_extract <archive> <target folder>   prints the seconds it took
#include <windows.h>

#include <zlib.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "StageTimes.h"
#include "ZipReader.h"

namespace {

// The same steps as the library's, for the benchmark's report (StageTimes.h).
gui::StageTotal openTime("plain: file opened");
// Each TimedStage below adds its scope's time to one of these totals, so open, write and close are
// summed apart over all entries.
gui::StageTotal writeTime("plain: entry inflated and written");
gui::StageTotal closeTime("plain: file closed");

// UTF-8 never needs more UTF-16 units than it has bytes, so a buffer of the byte count is enough;
// "é", for example, is 2 bytes and 1 unit. A failed conversion gives an empty string.
std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      &wide[0], static_cast<int>(wide.size()));
    wide.resize(n > 0 ? n : 0);
    return wide;
}

// Makes the folders under one root for archive paths that use '/' separators, and remembers each
// folder it has made.
class Folders {
public:
    explicit Folders(std::wstring root) : root_(std::move(root)) {}

    // Makes the folders of the relative path once each; returns the full path.
    std::wstring Prepare(const std::wstring& relative) {
        std::wstring path = root_;
        for (size_t at = 0; at < relative.size();) {
            const size_t end = relative.find(L'/', at);
            // The part after the last '/' is the file's name and gets no folder: root R and
            // "docs/img/x.png" make R\docs and R\docs\img and return R\docs\img\x.png.
            if (end == std::wstring::npos) return path + L'\\' + relative.substr(at);
            path += L'\\' + relative.substr(at, end - at);
            // insert reports true only the first time, so CreateDirectoryW runs once per folder.
            if (made_.insert(path).second) CreateDirectoryW(path.c_str(), nullptr);
            at = end + 1;
        }
        return path;
    }

private:
    std::wstring root_;
    std::set<std::wstring> made_;
};

// True only when every byte was written.
bool Write(HANDLE file, const unsigned char* data, size_t size) {
    DWORD written = 0;
    return WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

bool ExtractEntry(unz::ByteSource& source, const unz::ZipEntry& entry, HANDLE out) {
    unsigned char header[30];
    if (!source.ReadAt(entry.localHeaderOffset, header, sizeof header)) return false;
    // The data follows the 30-byte local header, the name length at bytes 26-27 and the extra
    // field length at 28-29, both little-endian: a name of 10 and an extra of 4 put it at offset +
    // 44.
    uint64_t at = entry.localHeaderOffset + 30 + (header[26] | header[27] << 8) +
                  (header[28] | header[29] << 8);
    // Static, so every call shares the same two 64 KiB buffers.
    static unsigned char in[65536], outBuffer[65536];
    uint32_t left = entry.compressedSize;
    uint32_t crc = crc32(0, nullptr, 0);
    z_stream stream{};
    // Negative window bits make zlib inflate raw deflate data, with no zlib header; entries not
    // deflated are copied byte for byte.
    if (entry.method == unz::ZipEntry::kDeflated && inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    bool ok = true;
    int status = Z_OK;
    while (ok && left > 0) {
        const uint32_t chunk = left < sizeof in ? left : sizeof in;
        ok = source.ReadAt(at, in, chunk);
        at += chunk;
        left -= chunk;
        if (!ok) break;
        if (entry.method != unz::ZipEntry::kDeflated) {
            crc = crc32(crc, in, chunk);
            ok = Write(out, in, chunk);
            continue;
        }
        stream.next_in = in;
        stream.avail_in = chunk;
        // A full output buffer may leave more output pending from the same input, so inflate
        // repeats until it has space left over or the stream ends.
        do {
            stream.next_out = outBuffer;
            stream.avail_out = sizeof outBuffer;
            status = inflate(&stream, Z_NO_FLUSH);
            const size_t produced = sizeof outBuffer - stream.avail_out;
            crc = crc32(crc, outBuffer, static_cast<uInt>(produced));
            ok = (status == Z_OK || status == Z_STREAM_END) && Write(out, outBuffer, produced);
        } while (ok && stream.avail_out == 0 && status != Z_STREAM_END);
    }
    if (entry.method == unz::ZipEntry::kDeflated) inflateEnd(&stream);
    // The CRC of what was written must match the directory's, or the entry counts as failed.
    return ok && crc == entry.crc32;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_plain_extract <archive> <target folder>\n");
        return 2;
    }
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);

    const auto source = unz::FileSource::Open(argv[1]);
    unz::ZipArchive archive;
    if (!source || archive.Open(*source) != unz::ZipError::None) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    Folders folders(Wide(argv[2]));
    int failed = 0;
    for (const unz::ZipEntry& entry : archive.Entries()) {
        // Folder entries also go through Prepare, so their folders exist before the continue skips
        // them.
        const std::wstring path = folders.Prepare(Wide(entry.name));
        if (entry.IsFolder()) continue;
        HANDLE out;
        {
            const gui::TimedStage timed(openTime);
            out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        }
        {
            const gui::TimedStage timed(writeTime);
            // A file that could not be created counts as one failure and is not extracted.
            if (out == INVALID_HANDLE_VALUE || !ExtractEntry(*source, entry, out)) ++failed;
        }
        const gui::TimedStage timed(closeTime);
        if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    }

    QueryPerformanceCounter(&end);
    // Ticks divided by the counter's frequency give the whole run in seconds.
    std::printf("%.3f\n", double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart));
    if (failed) std::fprintf(stderr, "%d entries failed\n", failed);
    return failed ? 1 : 0;
}
