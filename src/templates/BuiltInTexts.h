// The three texts the plug-in carries for when the files beside it are missing. Each is a data
// file under src/templates/data/, embedded byte for byte at build time.
#pragma once

#include <string>

namespace lumek {

// LUMEK.INI's built-in counterpart: the configuration sections.
const std::string& BuiltInConfigurationText();
// LUMEK.VAL's built-in counterpart: the default values.
const std::string& BuiltInValuesText();
// LUMEK.LAY's built-in counterpart: the layer template.
const std::string& BuiltInLayerTemplate();

} // namespace lumek
