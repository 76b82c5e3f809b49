// Every function that a program of this tree loads late starts out, in the file, pointing at its
// loading stub: a slot left 0 crashes the program at the function's first call.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "DelayImports.h"

namespace {

// Paths of the host, as wine reaches them.
std::string HostPath(std::string path) {
    // An absolute host path gets the Z: prefix and each slash becomes a backslash, so "/src/a.exe"
    // becomes "Z:\src\a.exe". A relative path only has its slashes turned.
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    // Opening at the end makes tellg the file size. A file that cannot be opened, or a short read,
    // leaves the vector empty, and so does an empty file.
    std::ifstream in(HostPath(path), std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes(in ? static_cast<size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) bytes.clear();
    return bytes;
}

// The list file holds one path per line, and blank lines are dropped.
std::vector<std::string> Binaries() {
    std::ifstream in(HostPath(ZEMBLY_BINARY_LIST));
    std::vector<std::string> paths;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) paths.push_back(line);
    return paths;
}

// A set, so a DLL named by several descriptors counts once in the count(dll) == 1 checks. Names
// are compared exactly, case included.
std::set<std::string> LateDlls(const std::string& program) {
    std::set<std::string> dlls;
    for (const auto& import : imports::ReadDelayImports(FileBytes(program)).imports)
        dlls.insert(import.dll);
    return dlls;
}

// Every slot whose file value lies outside a code section is collected, and all of them are
// reported together. The lower bounds on binaries and slots keep an empty list or a failed scan
// from passing.
TEST(DelayImports, EverySlotOfEveryBinaryStartsInItsCode) {
    const std::vector<std::string> binaries = Binaries();
    ASSERT_GT(binaries.size(), 20u);
    std::ostringstream faults;
    int slots = 0;
    for (const std::string& path : binaries) {
        const std::vector<uint8_t> bytes = FileBytes(path);
        ASSERT_FALSE(bytes.empty()) << path << " cannot be read";
        const imports::DelayImportTable table = imports::ReadDelayImports(bytes);
        ASSERT_EQ(table.error, "") << path;
        for (const auto& import : table.imports)
            for (const auto& slot : import.slots) {
                ++slots;
                // The value is printed in hex, then the stream is set back to decimal for the rest
                // of the report.
                if (!slot.inCode)
                    faults << path << ": " << import.dll << " " << slot.function << " holds 0x"
                           << std::hex << slot.initialValue << std::dec << "\n";
            }
    }
    EXPECT_GT(slots, 100);
    EXPECT_EQ(faults.str(), "");
}

TEST(DelayImports, TheProgramsLoadTheNetworkTheShellAndSoundsLate) {
    const std::set<std::string> messenger = LateDlls(ZEMBLY_MESSENGER_EXE);
    for (const char* dll :
         {"shell32.dll", "winmm.dll", "ws2_32.dll", "secur32.dll", "comctl32.dll"})
        EXPECT_EQ(messenger.count(dll), 1u) << dll;
    const std::set<std::string> setup = LateDlls(ZEMBLY_SETUP_EXE);
    for (const char* dll : {"shell32.dll", "comctl32.dll"}) EXPECT_EQ(setup.count(dll), 1u) << dll;
}

}  // namespace
