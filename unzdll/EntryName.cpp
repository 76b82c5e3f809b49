/*
 * Decides whether an archive entry name may be written under a target folder, drops its no-op
 * parts, and turns its raw bytes into UTF-16. The checks are templates instantiated for char and
 * char16_t. IsSafe splits the name at either separator and passes each part through IsSafePart,
 * which calls IsDeviceName; Tidy splits the same way and uses IsNothing to drop parts. Decoding
 * uses either a table for bytes from 0x80 up or a strict UTF-8 decoder that refuses the whole name
 * on any bad sequence.
 */
#include "EntryName.h"

#include <cstdint>

namespace unz {
namespace {

// Code page 437 from 0x80 up; below that it is ASCII.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Reads a character as its unsigned value, so a char byte 0xE9 gives 233 rather than a negative
// number that would slip under the range checks.
template <typename Char>
uint32_t Code(Char c) {
    return static_cast<std::make_unsigned_t<Char>>(c);
}

template <typename Char>
bool IsSeparator(Char c) {
    return c == '/' || c == '\\';
}

// Only a to z are folded, so any other character must match the uppercase word exactly and a wide
// character never folds onto ASCII.
template <typename Char>
bool SameLetters(std::basic_string_view<Char> text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = Code(text[i]);
        if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
        if (c != static_cast<unsigned char>(upper[i])) return false;
    }
    return true;
}

// Windows opens the device whatever follows the first dot, and ignores spaces before that dot.
template <typename Char>
bool IsDeviceName(std::basic_string_view<Char> part) {
    // When there is no dot, find returns npos and substr keeps the whole part: "con.txt" gives
    // "con", while "COM10" stays "COM10".
    std::basic_string_view<Char> base = part.substr(0, part.find(Char('.')));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (SameLetters(base, device)) return true;
    }
    // A port name needs exactly four characters, so "COM10" and "lpt" end here as not devices.
    if (base.size() != 4) return false;
    if (!SameLetters(base.substr(0, 3), "COM") && !SameLetters(base.substr(0, 3), "LPT")) {
        return false;
    }
    const uint32_t digit = Code(base[3]);
    // Only the wide form accepts 0xB9, 0xB2 and 0xB3 as digits; in the byte form a lone byte with
    // those values has no fixed character.
    const bool superscript = sizeof(Char) > 1 && (digit == 0xB9 || digit == 0xB2 || digit == 0xB3);
    return (digit >= '1' && digit <= '9') || superscript;
}

template <typename Char>
bool IsSafePart(std::basic_string_view<Char> part) {
    // Starts true so that a part made only of dots and spaces, such as ".." or the ".. " in "x/..
    // /y", is refused after the loop.
    bool onlyDotsAndSpaces = true;
    for (Char c : part) {
        const uint32_t code = Code(c);
        if (code < 0x20) return false;
        switch (code) {
            case ':':
            case '<':
            case '>':
            case '"':
            case '|':
            case '?':
            case '*':
                return false;
            case '.':
            case ' ':
                break;
            default:
                onlyDotsAndSpaces = false;
        }
    }
    // A lone "." never reaches this function, because IsSafe lets IsNothing parts skip the check.
    return !onlyDotsAndSpaces && !IsDeviceName(part);
}

// A part that names the folder it is in.
template <typename Char>
bool IsNothing(std::basic_string_view<Char> part) {
    return part.empty() || (part.size() == 1 && part[0] == Char('.'));
}

template <typename Char>
bool IsSafe(std::basic_string_view<Char> name) {
    // A leading separator makes the name absolute.
    if (name.empty() || IsSeparator(name.front())) return false;
    // The one trailing separator marks a folder and is dropped before the name is split.
    const bool folder = IsSeparator(name.back());
    if (folder) name.remove_suffix(1);
    size_t start = 0;
    // Each turn takes the part up to the next separator, and the loop ends only through the
    // returns.
    for (;;) {
        size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) ++end;
        const std::basic_string_view<Char> part = name.substr(start, end - start);
        // IsNothing parts skip the character checks, so "./a.txt" and "a/./b" pass, and "./"
        // reaches the last part as "." and returns true.
        if (!IsNothing(part) && !IsSafePart(part)) return false;
        // A file needs a name of its own at the end ("a/." has none); "./" is the folder itself.
        if (end == name.size()) return folder || !IsNothing(part);
        start = end + 1;
    }
}

template <typename Char>
std::basic_string<Char> Tidy(std::basic_string_view<Char> name) {
    std::basic_string<Char> tidy;
    size_t start = 0;
    // Tracing "./docs//a.txt": "./" and the empty part with its "/" are dropped, while "docs/" and
    // "a.txt" are kept, giving "docs/a.txt".
    while (start < name.size()) {
        size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) ++end;
        // The part with the separator after it, if any.
        const size_t next = end < name.size() ? end + 1 : end;
        // Each kept part carries its own trailing separator, so no separator is added between
        // parts and a folder entry keeps its closing one.
        if (!IsNothing(name.substr(start, end - start))) tidy += name.substr(start, next - start);
        start = next;
    }
    return tidy;
}

}  // namespace

bool IsSafeEntryName(std::string_view name) {
    return IsSafe(name);
}
bool IsSafeEntryName(std::u16string_view name) {
    return IsSafe(name);
}

std::string TidyEntryName(std::string_view name) {
    return Tidy(name);
}
std::u16string TidyEntryName(std::u16string_view name) {
    return Tidy(name);
}

// Each byte maps to exactly one UTF-16 unit, so the result has raw's length and this decoder
// cannot fail.
std::u16string DecodeCp437(std::string_view raw) {
    std::u16string text;
    text.reserve(raw.size());
    for (char c : raw) {
        const uint32_t code = Code(c);
        text.push_back(code < 0x80 ? static_cast<char16_t>(code) : kCp437High[code - 0x80]);
    }
    return text;
}

std::optional<std::u16string> DecodeUtf8(std::string_view raw) {
    std::u16string text;
    text.reserve(raw.size());
    size_t i = 0;
    while (i < raw.size()) {
        // The lead byte's high bits give the sequence length and its low bits start the code
        // point; least is the smallest point that length may carry.
        const uint32_t lead = Code(raw[i]);
        size_t length;
        uint32_t point;
        uint32_t least;
        if (lead < 0x80) {
            length = 1, point = lead, least = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, point = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, point = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, point = lead & 0x07, least = 0x10000;
        } else {
            // A continuation byte in lead position, or a lead byte for five or more bytes, rejects
            // the whole name.
            return std::nullopt;
        }
        // This check runs before raw[i + k] is read, so a sequence cut off at the end is refused
        // without reading past it.
        if (raw.size() - i < length) return std::nullopt;
        for (size_t k = 1; k < length; ++k) {
            const uint32_t next = Code(raw[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogate halves and points past the last plane.
        if (point < least || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) {
            return std::nullopt;
        }
        // Tracing U+1F600: 0x1F600 - 0x10000 = 0xF600, so the high unit is 0xD800 + (0xF600 >> 10)
        // = 0xD83D and the low unit is 0xDC00 + (0xF600 & 0x3FF) = 0xDE00.
        if (point >= 0x10000) {
            point -= 0x10000;
            text.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(point));
        }
        i += length;
    }
    return text;
}

// The code page path always yields a value, so only a claimed UTF-8 name can come back empty.
std::optional<std::u16string> DecodeEntryName(std::string_view raw, bool utf8) {
    if (utf8) return DecodeUtf8(raw);
    return DecodeCp437(raw);
}

}  // namespace unz
