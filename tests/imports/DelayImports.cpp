/*
 * Reads a PE file's headers from raw bytes, then gathers delay-import descriptors from
 * data-directory entry 13 and from a scan of every non-discardable section. Each accepted
 * descriptor becomes a DLL name and its function slots. Parse must run before DelayImports,
 * because it fills in the sections, image base, word width and directory address that every
 * address lookup uses. Each read goes through Bytes, which returns 0 past the end of the file and
 * clears fits_. Descriptors found both ways sit in one std::set, so each is read once, in address
 * order.
 */
#include "DelayImports.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace imports {

namespace {

// Only the first min(rawSize, virtualSize) bytes of a section are treated as backed by the file.
struct Section {
    uint32_t virtualAddress;
    uint32_t virtualSize;
    uint32_t rawOffset;
    uint32_t rawSize;
    bool code;
    bool discarded;  // debugging information and the like: never loaded, never holds a table
};

// Either the executes bit or the contains-code bit makes a section count as code for InCode.
constexpr uint32_t kSectionExecutes = 0x20000000;
constexpr uint32_t kSectionHoldsCode = 0x00000020;
constexpr uint32_t kSectionDiscardable = 0x02000000;
// Each data-directory entry is 8 bytes (address, then size), and each descriptor is 32 bytes,
// eight 32-bit fields.
constexpr int kDelayImportDirectory = 13;
constexpr uint32_t kDescriptorSize = 32;

class Image {
public:
    explicit Image(const std::vector<uint8_t>& file) : file_(file) {}

    std::string Parse() {
        // Read little-endian, "MZ" is 0x5A4D, and the 32-bit word at 0x3C gives the file offset of
        // the PE signature.
        if (Read16(0) != 0x5A4D) return "no MZ header";
        const uint32_t pe = Read32(0x3C);
        if (Read32(pe) != 0x00004550) return "no PE signature";
        const uint32_t sections = Read16(pe + 6);
        const uint32_t optionalSize = Read16(pe + 20);
        const uint32_t optional = pe + 24;
        // Magic 0x10B is PE32, with a 32-bit image base at offset 28. Magic 0x20B is PE32+, with a
        // 64-bit base at 24 and 8-byte slots.
        const uint16_t magic = Read16(optional);
        if (magic == 0x10B) {
            wide_ = false;
            imageBase_ = Read32(optional + 28);
        } else if (magic == 0x20B) {
            wide_ = true;
            imageBase_ = Read64(optional + 24);
        } else {
            return "unknown optional header";
        }
        // The data directories start 96 (PE32) or 112 (PE32+) bytes into the optional header,
        // preceded by their count. Entry 13 is read only when the count exceeds 13; otherwise
        // delayDirectory_ stays 0.
        const uint32_t directories = optional + (wide_ ? 112 : 96);
        if (Read32(directories - 4) > kDelayImportDirectory)
            delayDirectory_ = Read32(directories + 8 * kDelayImportDirectory);
        // The section table follows the optional header, whose size comes from the file header.
        // Each entry is 40 bytes: virtual size at 8, address at 12, raw size at 16, raw offset at
        // 20, flags at 36.
        const uint32_t table = optional + optionalSize;
        for (uint32_t i = 0; i < sections; ++i) {
            const uint32_t at = table + 40 * i;
            const uint32_t flags = Read32(at + 36);
            sections_.push_back({Read32(at + 12), Read32(at + 8), Read32(at + 20), Read32(at + 16),
                                 (flags & (kSectionExecutes | kSectionHoldsCode)) != 0,
                                 (flags & kSectionDiscardable) != 0});
        }
        if (!fits_) return "cut-off headers";
        return {};
    }

    std::vector<DelayImport> DelayImports() {
        std::set<uint32_t> descriptors;
        // Starting from the directory, consecutive 32-byte records are taken until one fails the
        // test; the table's closing all-zero record does, since its attribute is 0.
        if (delayDirectory_ && IsDescriptor(delayDirectory_)) {
            for (uint32_t rva = delayDirectory_; IsDescriptor(rva); rva += kDescriptorSize)
                descriptors.insert(rva);
        }
        for (const Section& s : sections_) {
            if (s.discarded) continue;
            const uint32_t size = std::min(s.rawSize, s.virtualSize);
            // Every 4-byte-aligned word is tried, provided 32 bytes of the section's file-backed
            // data follow it.
            for (uint32_t offset = 0; offset + kDescriptorSize <= size; offset += 4) {
                // Most words are not a descriptor's first, attribute 1: skip them cheaply.
                const size_t at = size_t(s.rawOffset) + offset;
                if (at + 4 > file_.size()) break;
                // The bytes 01 00 00 00 are attribute 1 read little-endian.
                if (file_[at] != 1 || file_[at + 1] || file_[at + 2] || file_[at + 3]) continue;
                if (IsDescriptor(s.virtualAddress + offset))
                    descriptors.insert(s.virtualAddress + offset);
            }
        }
        std::vector<DelayImport> found;
        for (uint32_t rva : descriptors) found.push_back(ReadDescriptor(rva));
        return found;
    }

private:
    // A descriptor with relative addresses (attribute 1), as both linkers write them.
    bool IsDescriptor(uint32_t rva) {
        // The fields are attributes, name, module handle, address table, name table, two more, and
        // a time stamp that must be 0.
        const int64_t at = Offset(rva, kDescriptorSize);
        if (at < 0) return false;
        const auto field = [&](int i) { return Read32(static_cast<uint32_t>(at) + 4 * i); };
        if (field(0) != 1 || field(7) != 0) return false;
        if (!LooksLikeDllName(field(1)) || Offset(field(2), 4) < 0) return false;
        const uint32_t iat = field(3), names = field(4);
        if (Offset(iat, SlotSize()) < 0 || Offset(names, SlotSize()) < 0) return false;
        // Both tables end together, after at least one function.
        uint32_t count = 0;
        // The name table and the address table are walked in step, and every entry of both must
        // lie in section data. A zero name entry ends them, and the cap rejects a run of non-zero
        // words that never ends.
        for (;; ++count) {
            const int64_t name = Offset(names + count * SlotSize(), SlotSize());
            const int64_t slot = Offset(iat + count * SlotSize(), SlotSize());
            if (name < 0 || slot < 0) return false;
            if (Slot(static_cast<uint32_t>(name)) == 0) break;
            if (count > 100000) return false;
        }
        // A name table whose first entry is 0 lists no functions and is rejected.
        return count > 0;
    }

    DelayImport ReadDescriptor(uint32_t rva) {
        // Called only on addresses that passed IsDescriptor, which already checked every offset
        // used here, so none of them is -1.
        const uint32_t at = static_cast<uint32_t>(Offset(rva, kDescriptorSize));
        DelayImport import;
        import.dll = String(Read32(at + 4));
        const uint32_t iat = Read32(at + 12), names = Read32(at + 16);
        for (uint32_t i = 0;; ++i) {
            const uint64_t name =
                Slot(static_cast<uint32_t>(Offset(names + i * SlotSize(), SlotSize())));
            if (name == 0) break;
            const uint64_t value =
                Slot(static_cast<uint32_t>(Offset(iat + i * SlotSize(), SlotSize())));
            DelaySlot slot;
            // The top bit marks an import by ordinal, and the low 16 bits give the number, so
            // 0x80000010 in a 32-bit file gives "#16". Otherwise the entry addresses a two-byte
            // hint followed by the name, hence the +2.
            const uint64_t byOrdinal = wide_ ? 0x8000000000000000ull : 0x80000000ull;
            slot.function = (name & byOrdinal) ? "#" + std::to_string(name & 0xFFFF)
                                               : String(static_cast<uint32_t>(name) + 2);
            slot.initialValue = value;
            slot.inCode = InCode(value);
            import.slots.push_back(slot);
        }
        return import;
    }

    bool InCode(uint64_t address) const {
        // An address below the image base cannot be in the image. With base 0x400000, the value
        // 0x401020 is RVA 0x1020, which is in code if a code section spans it.
        if (address < imageBase_) return false;
        const uint64_t rva = address - imageBase_;
        for (const Section& s : sections_)
            if (s.code && rva >= s.virtualAddress &&
                rva < uint64_t(s.virtualAddress) + s.virtualSize)
                return true;
        return false;
    }

    bool LooksLikeDllName(uint32_t rva) {
        const std::string name = String(rva);
        // A name must be 5 to 64 characters long, contain only letters, digits, '_', '.' and '-',
        // and end in ".dll" in any case; "a.dll" is the shortest.
        if (name.size() < 5 || name.size() > 64) return false;
        for (char c : name)
            if (!isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '-')
                return false;
        std::string end = name.substr(name.size() - 4);
        for (char& c : end) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        return end == ".dll";
    }

    // The file offset of size bytes at rva, or -1 when they are not all in one section's data.
    int64_t Offset(uint32_t rva, uint32_t size) const {
        for (const Section& s : sections_) {
            // Only the file-backed part of a section counts. A section at 0x1000 with raw size
            // 0x200 and virtual size 0x300 covers 0x1000 to 0x11FF, so rva 0x11FE with size 4
            // gives -1.
            const uint64_t end = uint64_t(s.virtualAddress) + std::min(s.rawSize, s.virtualSize);
            if (rva >= s.virtualAddress && uint64_t(rva) + size <= end) {
                const uint64_t at = uint64_t(s.rawOffset) + (rva - s.virtualAddress);
                if (at + size > file_.size()) return -1;
                return static_cast<int64_t>(at);
            }
        }
        return -1;
    }

    std::string String(uint32_t rva) const {
        std::string text;
        // At most 512 bytes are read, stopping at a NUL or at the first byte outside section data,
        // so a longer text comes back cut to 512 characters.
        for (uint32_t i = 0; i < 512; ++i) {
            const int64_t at = Offset(rva + i, 1);
            if (at < 0 || file_[static_cast<size_t>(at)] == 0) break;
            text += static_cast<char>(file_[static_cast<size_t>(at)]);
        }
        return text;
    }

    uint32_t SlotSize() const { return wide_ ? 8 : 4; }
    // Takes a file offset, not an RVA, and reads 4 or 8 bytes according to the word width.
    uint64_t Slot(uint32_t at) { return wide_ ? Read64(at) : Read32(at); }

    uint16_t Read16(uint32_t at) { return static_cast<uint16_t>(Bytes(at, 2)); }
    uint32_t Read32(uint32_t at) { return static_cast<uint32_t>(Bytes(at, 4)); }
    uint64_t Read64(uint32_t at) { return Bytes(at, 8); }
    uint64_t Bytes(uint32_t at, int count) {
        if (uint64_t(at) + count > file_.size()) {
            fits_ = false;
            return 0;
        }
        uint64_t value = 0;
        // The value is built from the last byte down, so it is read little-endian; the bytes 4D 5A
        // give 0x5A4D.
        for (int i = count - 1; i >= 0; --i) value = value << 8 | file_[at + i];
        return value;
    }

    const std::vector<uint8_t>& file_;
    bool wide_ = false;
    bool fits_ = true;
    uint64_t imageBase_ = 0;
    uint32_t delayDirectory_ = 0;
    std::vector<Section> sections_;
};

}  // namespace

// The imports are read only when Parse returned no error; otherwise error holds the reason and
// imports stays empty.
DelayImportTable ReadDelayImports(const std::vector<uint8_t>& file) {
    DelayImportTable table;
    Image image(file);
    table.error = image.Parse();
    if (table.error.empty()) table.imports = image.DelayImports();
    return table;
}

}  // namespace imports
