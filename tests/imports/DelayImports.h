// The delay-import table of a Windows program file, read from its bytes as the loader would find
// it before the first call: which DLLs load late, and what each function's slot holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace imports {

struct DelaySlot {
    std::string function;   // "#n" for a function imported by ordinal
    uint64_t initialValue;  // the address the slot holds in the file
    bool inCode;            // the address lies in a section of code of the same file
};

struct DelayImport {
    std::string dll;
    std::vector<DelaySlot> slots;
};

struct DelayImportTable {
    std::string error;  // empty when the file was read
    std::vector<DelayImport> imports;
};

// The GNU linker leaves the image's delay-import directory empty, so besides that directory the
// sections are searched for descriptors: records whose fields all point at what a descriptor's
// fields point at (a DLL name, a handle, two tables of equal length).
DelayImportTable ReadDelayImports(const std::vector<uint8_t>& file);

}  // namespace imports
