// A library with the faults that the DLL table check must find: an export beside GetANEFunctions,
// one exported by ordinal only, and an import from ANECB.dll by name.
#include <cstdint>

#include "anecb/HostBackend.h"

extern "C" {
__declspec(dllexport) void GetANEFunctions(std::int32_t* count, void** table) {
    *count = AnecbBackend() != nullptr ? 1 : 0;
    *table = nullptr;
}
__declspec(dllexport) int LumekExtraExport() { return 7; }
int HiddenByOrdinal() { return 8; }
}
