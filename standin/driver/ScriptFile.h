// Reading the UI script of a lumek-host command ("--script FILE").
#pragma once

#include <string>
#include <vector>

#include "driver/UiScript.h"

namespace standin {

// The script read from path; false (with error) when the file cannot be read.
bool ReadUiScriptFile(const std::string& path, UiScript& script, std::string& error);

} // namespace standin

namespace standin {

// Takes "--script FILE" from the front of args and reads the file into script (which stays empty
// without the option); false (with error) when the option lacks its file or the file cannot be read.
bool TakeScriptOption(std::vector<std::string>& args, UiScript& script, std::string& error);

} // namespace standin
