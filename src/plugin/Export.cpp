// The plug-in's single export.
#include "host/Descriptors.h"
#include "plugin/Registration.h"

#if !defined(_WIN32)
#define LUMEK_EXPORT __attribute__((visibility("default")))
#else
#define LUMEK_EXPORT
#endif

// Both pointers pass through unchanged; C linkage keeps C++ name mangling off the name the host
// looks up.
extern "C" LUMEK_EXPORT void LUMEK_CALL GetANEFunctions(std::int32_t* count, PIEDescriptor*** table) {
    lumek::FillRegistrationTable(count, table);
}
