# Reads the symbol table of a plug-in binary (nm -C, local symbols included) and refuses, by name,
# what only tests, fuzz targets and benchmarks may link (tests/support/):
# - a plain form: a name that ends in "Plain" (a plain form that the product falls back on has a
#   name of its own);
# - a test hook: the switch that once made the results' allocations fail (the tests replace
#   operator new for that), and any other listed in test_hooks below;
# - a test facility: anything in namespace lumek::testing.
# The binary must carry its symbol table: the build tree's plug-in, not the package's stripped
# copy. One without it, or whose table does not show GetANEFunctions and the plug-in's own code,
# is refused too, so that the check cannot pass by reading nothing.
#
#   cmake -DNM=... -DBINARY=libLUMEK.so|LUMEK.DLL -P CheckProductSymbols.cmake
#
# Every problem is printed on a line of its own, starting with "problem:"; any problem fails.

cmake_minimum_required(VERSION 3.25)

set(test_hooks FailAllocationAfter AllocationShouldFail)
set(problems "")

# The table as lines "<address> <type> <demangled name>" (undefined ones without an address).
function(read_symbols file out_text)
    execute_process(COMMAND ${NM} -C ${file} OUTPUT_VARIABLE text RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${NM} failed on ${file}: ${err}")
    endif()
    set(${out_text} "\n${text}" PARENT_SCOPE)
endfunction()

get_filename_component(binary_name "${BINARY}" NAME)
read_symbols("${BINARY}" symbols)

if(NOT symbols MATCHES "[ \t]GetANEFunctions\n" OR NOT symbols MATCHES "\n[0-9a-fA-F]+ [tT] lumek::")
    list(APPEND problems "${binary_name} shows no symbols of the plug-in: stripped? (check the build's unstripped file)")
endif()

# The names in the lines of a table that match pattern, without address and type, each once and
# sorted, so that the order of the table does not matter.
function(names_in text pattern out_names)
    string(REGEX MATCHALL "[^\n]*${pattern}[^\n]*" lines "${text}")
    set(names "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[0-9a-fA-F]* *[^ ] " "" name "${line}")
        list(APPEND names "${name}")
    endforeach()
    list(REMOVE_DUPLICATES names)
    list(SORT names)
    set(${out_names} "${names}" PARENT_SCOPE)
endfunction()

names_in("${symbols}" "Plain" names)
foreach(name IN LISTS names)
    if(name MATCHES "Plain([^A-Za-z0-9_]|$)")
        list(APPEND problems "${binary_name} carries the plain form ${name}")
    endif()
endforeach()

foreach(hook IN LISTS test_hooks)
    names_in("${symbols}" "${hook}" names)
    foreach(name IN LISTS names)
        if(name MATCHES "(^|[^A-Za-z0-9_])${hook}([^A-Za-z0-9_]|$)")
            list(APPEND problems "${binary_name} carries the test hook ${name}")
        endif()
    endforeach()
endforeach()

names_in("${symbols}" "lumek::testing::" names)
foreach(name IN LISTS names)
    if(name MATCHES "(^|[^A-Za-z0-9_:])lumek::testing::")
        list(APPEND problems "${binary_name} carries the test facility ${name}")
    endif()
endforeach()

if(problems)
    foreach(p IN LISTS problems)
        message("problem: ${p}")
    endforeach()
    message(FATAL_ERROR "${binary_name} carries code that only tests may link")
endif()
message(STATUS "${binary_name}: no plain form, test facility or test hook")
