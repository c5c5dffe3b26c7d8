/*
 * Wraps the embedded byte arrays as strings, each built on the first call of its function and kept
 * until the program ends, so callers may hold the returned reference.
 */
#include "templates/BuiltInTexts.h"

#include <cstddef>

namespace lumek {
namespace embedded {
extern const unsigned char LUMEK_INI[];
extern const std::size_t LUMEK_INI_size;
extern const unsigned char LUMEK_VAL[];
extern const std::size_t LUMEK_VAL_size;
extern const unsigned char LUMEK_LAY[];
extern const std::size_t LUMEK_LAY_size;
} // namespace embedded

namespace {

// The size is passed along because the bytes need not end in a zero, and a zero among them would
// not cut the text short.
std::string Text(const unsigned char* bytes, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

} // namespace

const std::string& BuiltInConfigurationText() {
    static const std::string text = Text(embedded::LUMEK_INI, embedded::LUMEK_INI_size);
    return text;
}

const std::string& BuiltInValuesText() {
    static const std::string text = Text(embedded::LUMEK_VAL, embedded::LUMEK_VAL_size);
    return text;
}

const std::string& BuiltInLayerTemplate() {
    static const std::string text = Text(embedded::LUMEK_LAY, embedded::LUMEK_LAY_size);
    return text;
}

} // namespace lumek
