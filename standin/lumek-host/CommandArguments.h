// The arguments of one lumek-host command, read the way its usage shows them: options (words
// that begin with "--") anywhere among the other words, each at most once, a value after the
// options that take one. The first thing found wrong is kept, in words for the user.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace standin {

class CommandArguments {
public:
    explicit CommandArguments(const std::vector<std::string>& args);

    // Whether the option is given.
    bool Flag(const char* name);
    // Whether "NAME VALUE" is given; what says what the value is, for the message when it is
    // missing ("a folder").
    bool Value(const char* name, const char* what, std::string& value);
    // The words that are no options, when there are least to most of them; missing names what
    // is missing when there are fewer. Call after every option is taken: a word left that begins
    // with "--" is an option the command does not know.
    bool Operands(std::vector<std::string>& operands, std::size_t least, std::size_t most, const char* missing);

    // Keeps what as the error unless an earlier one is kept.
    void Wrong(const std::string& what);
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    // The index of the option's only occurrence, or npos; a second one is an error.
    std::size_t Find(const char* name);

    std::vector<std::string> words_;
    std::vector<bool> taken_;
    std::string error_;
};

// "--summary cannot be combined with --vtk" when both are given.
void Exclusive(CommandArguments& arguments, bool first, const char* firstName, bool second, const char* secondName);

// The options of lumek-host itself, which go before the command.
bool IsProgramOption(const std::string& word);

} // namespace standin
