# Turns one data file into a C++ source that holds it byte for byte:
#   cmake -DINPUT=file -DOUTPUT=source.cpp -DSYMBOL=name -P EmbedFile.cmake
# (lumek_embed_file in LumekHelpers.cmake adds that step to the build).
# The array ends with an extra NUL that is not counted in name_size.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 row)
string(REGEX REPLACE "(${row})" "\\1\n    " bytes "${bytes}")
get_filename_component(source "${INPUT}" NAME)
set(content "// Generated from ${source} at build time; do not edit.\n#include <cstddef>\n\nnamespace lumek::embedded {\n\n")
string(APPEND content "extern const unsigned char ${SYMBOL}[] = {\n    ${bytes}0x00};\n")
string(APPEND content "extern const std::size_t ${SYMBOL}_size = ${size};\n\n} // namespace lumek::embedded\n")
file(WRITE "${OUTPUT}.tmp" "${content}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
