# Install step of the release package: writes SHA256SUMS.txt beside the installed files, one line
# "<sum>  <path>" per file of LUMEK_CHECKSUM_FILES (paths relative to the package's folder).
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(sums "")
foreach(file IN LISTS LUMEK_CHECKSUM_FILES)
    if(NOT EXISTS "${root}/${file}")
        message(FATAL_ERROR "the package has no ${file} to sum")
    endif()
    file(SHA256 "${root}/${file}" sum)
    string(APPEND sums "${sum}  ${file}\n")
endforeach()
file(WRITE "${root}/SHA256SUMS.txt" "${sums}")
message(STATUS "Installing: ${root}/SHA256SUMS.txt")
