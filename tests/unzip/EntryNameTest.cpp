/*
 * Checks the entry-name rules against names that must pass and names that must fail, in byte and
 * UTF-16 form. It compares the code page 437 decoder byte by byte with iconv's CP437 conversion,
 * and checks that UTF-8 decoding accepts valid sequences and refuses malformed ones.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "EntryName.h"

namespace {

using unz::IsSafeEntryName;

TEST(EntryName, OnlyNamesThatStayInsideTheFolderAreSafe) {
    // clang-format off
    const char* safe[] = {"a.txt", "tools/app.exe", "tools\\app.exe", "dir/", "COM10", "con1.txt",
                          "console.log", "nul_x.txt", ".hidden", "a..b", "...x", "lpt", "com0",
                          "a//b", "./a.txt", "a/./b", "./"};
    const char* unsafe[] = {"", "/", "/etc/passwd", "\\x", "\\\\server\\share\\x", "C:x", "c:/x",
                            "..", "../x", "a/../../x", "a\\..\\x", "x/.. /y", "...", ".", "a/.",
                            "f.txt:stream", "CON", "con.txt", "sub/Nul.tar.gz", "LPT9", "com1 .txt",
                            "aux", "CONOUT$", "prn.", "a\x01z", "a?b"};
    // clang-format on
    for (const char* name : safe) EXPECT_TRUE(IsSafeEntryName(name)) << name;
    for (const char* name : unsafe) EXPECT_FALSE(IsSafeEntryName(name)) << name;
    // Built with an explicit length so the NUL stays inside the name; any code below 0x20 makes
    // IsSafePart refuse it.
    EXPECT_FALSE(IsSafeEntryName(std::string("a\0b", 3)));
    // Only the wide form takes a superscript digit after COM or LPT as a port, so this name is
    // refused through the char16_t overload.
    EXPECT_FALSE(IsSafeEntryName(u"sub/COM\u00B9.txt"));
    EXPECT_FALSE(IsSafeEntryName(u"..\\x"));
    // No rule refuses characters above ASCII, so accented letters pass.
    EXPECT_TRUE(IsSafeEntryName(u"caf\u00E9/\u00F1.txt"));
}

TEST(EntryName, CodePage437MatchesTheSystemTable) {
    // iconv's own CP437 conversion is the reference; if it cannot be opened, the test stops.
    iconv_t convert = iconv_open("UTF-16LE", "CP437");
    ASSERT_NE(reinterpret_cast<iconv_t>(-1), convert);
    for (int byte = 0; byte < 256; ++byte) {
        char in = static_cast<char>(byte);
        char16_t out = 0;
        char* inPointer = &in;
        char* outPointer = reinterpret_cast<char*>(&out);
        // One input byte and room for one UTF-16 unit; a byte that iconv cannot convert fails the
        // assertion.
        size_t inLeft = 1, outLeft = 2;
        ASSERT_NE(static_cast<size_t>(-1),
                  iconv(convert, &inPointer, &inLeft, &outPointer, &outLeft));
        EXPECT_EQ(std::u16string(1, out), unz::DecodeCp437(std::string(1, in))) << byte;
    }
    iconv_close(convert);
}

TEST(EntryName, Utf8IsDecodedStrictly) {
    EXPECT_EQ(u"caf\u00E9", unz::DecodeEntryName("caf\xC3\xA9", true));
    // Without the UTF-8 flag each byte goes through the code page table on its own, so two bytes
    // give two characters.
    EXPECT_EQ(u"caf\u251C\u2310", unz::DecodeEntryName("caf\xC3\xA9", false));
    // The four-byte sequence lies above 0xFFFF and comes back as a surrogate pair.
    EXPECT_EQ(u"\U0001F600\u20AC", unz::DecodeUtf8("\xF0\x9F\x98\x80\xE2\x82\xAC"));
    // Each breaks one of DecodeUtf8's rules, and one bad sequence anywhere rejects the whole name.
    for (const char* bad : {"\xC3", "\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                            "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "a\xC3(b"}) {
        EXPECT_FALSE(unz::DecodeUtf8(bad)) << bad;
    }
}

}  // namespace
