// A text the plug-in hands to the host through an output argument (layer template, project text,
// export template): a buffer of the text's length plus 1, NUL-terminated, allocated here. The
// caller releases it into the host's hands once nothing can fail any more; the plug-in never
// frees it again, since the host gives no notice when it is done with it.
#pragma once

#include <cstring>
#include <memory>
#include <string>

namespace lumek {

inline std::unique_ptr<char[]> TextForHost(const std::string& text) {
    auto buffer = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
    return buffer;
}

} // namespace lumek
