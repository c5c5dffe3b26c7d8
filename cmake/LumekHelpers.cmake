# Shared build settings of the plug-in, the stand-in host and the tests.

# The cross-compiled Windows build runs its programs under Wine, in a prefix of its own build tree.
# Paths that the test programs receive at compile time take Wine's drive letter for the root, so
# that they do not depend on the drive of the current directory.
set(LUMEK_TEST_PATH_PREFIX "")
if(WIN32 AND CMAKE_CROSSCOMPILING)
    set(LUMEK_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "Wine prefix of the Windows tests")
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh --prefix ${LUMEK_WINEPREFIX})
    set(LUMEK_TEST_PATH_PREFIX "Z:")
endif()

function(lumek_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
    if(LUMEK_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# A static library of one subsystem: every .cpp file of the calling folder.
function(lumek_subsystem_library name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} STATIC ${sources} ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ANECB)
    set_target_properties(${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)
    lumek_warnings(${name})
endfunction()

# Windows programs are linked statically, so that Wine needs none of the compiler's runtime DLLs.
function(lumek_static_runtime target)
    if(WIN32)
        target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
    endif()
endfunction()

# A GoogleTest program whose tests CTest discovers (under Wine for the Windows build).
function(lumek_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/standin
                                               ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE LUMEK_SOURCE_DIR="${LUMEK_TEST_PATH_PREFIX}${PROJECT_SOURCE_DIR}"
        LUMEK_FIXTURES_DIR="${LUMEK_TEST_PATH_PREFIX}${PROJECT_SOURCE_DIR}/tests/fixtures")
    lumek_warnings(${name})
    lumek_static_runtime(${name})
    # Discovery may be the first program a fresh Wine prefix runs, and creating the prefix takes a while.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
endfunction()
