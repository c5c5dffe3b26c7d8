// The resource scripts the headless backend finds its templates in: the embedded ones, read on
// first use. Includes are looked up among the embedded files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialog/rc/ResourceScript.h"

namespace lumek::headless::detail {

struct ResourceRegistry {
    // Later scripts first, so that a template of a script read later takes precedence over one
    // of the same id read before.
    std::vector<std::unique_ptr<rc::ResourceScript>> scripts;
    std::vector<std::string> problems; // what the reader reported, "name: problem"
};

ResourceRegistry& Resources();
void ReadResourceScript(ResourceRegistry& registry, const std::string& name, const std::string& text);

} // namespace lumek::headless::detail
