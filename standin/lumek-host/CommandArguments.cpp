#include "CommandArguments.h"

namespace standin {

CommandArguments::CommandArguments(const std::vector<std::string>& args) : words_(args), taken_(args.size()) {}

std::size_t CommandArguments::Find(const char* name) {
    std::size_t found = std::string::npos;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (taken_[i] || words_[i] != name)
            continue;
        if (found != std::string::npos) {
            Wrong(std::string(name) + " is given twice");
            taken_[i] = true;
            continue;
        }
        found = i;
    }
    return found;
}

bool CommandArguments::Flag(const char* name) {
    const std::size_t at = Find(name);
    if (at == std::string::npos)
        return false;
    taken_[at] = true;
    return true;
}

bool CommandArguments::Value(const char* name, const char* what, std::string& value) {
    const std::size_t at = Find(name);
    if (at == std::string::npos)
        return false;
    taken_[at] = true;
    if (at + 1 >= words_.size() || taken_[at + 1] || words_[at + 1].rfind("--", 0) == 0) {
        Wrong(std::string(name) + " needs " + what);
        return false;
    }
    taken_[at + 1] = true;
    value = words_[at + 1];
    return true;
}

bool CommandArguments::Operands(std::vector<std::string>& operands, std::size_t least, std::size_t most,
                                const char* missing) {
    operands.clear();
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (taken_[i])
            continue;
        if (words_[i].rfind("--", 0) == 0 && words_[i].size() > 2) {
            Wrong("unknown option " + words_[i] +
                  (IsProgramOption(words_[i]) ? " (lumek-host's own options go before the command)" : ""));
            return false;
        }
        if (operands.size() == most) {
            Wrong("extra argument \"" + words_[i] + "\"");
            return false;
        }
        operands.push_back(words_[i]);
    }
    if (operands.size() < least) {
        Wrong(std::string(missing) + " is missing");
        return false;
    }
    return Ok();
}

void CommandArguments::Wrong(const std::string& what) {
    if (error_.empty())
        error_ = what;
}

void Exclusive(CommandArguments& arguments, bool first, const char* firstName, bool second, const char* secondName) {
    if (first && second)
        arguments.Wrong(std::string(firstName) + " cannot be combined with " + secondName);
}

bool IsProgramOption(const std::string& word) { return word == "--plugin" || word == "--folder" || word == "--out"; }

} // namespace standin
