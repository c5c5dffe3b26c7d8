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
if(WIN32)
    # The dialog scripts may use IDC_STATIC and the style names without including a header for
    # them, as the headless backend's reader knows them; windres gets them from winres.h.
    string(APPEND CMAKE_RC_FLAGS " --preprocessor-arg=-include --preprocessor-arg=winres.h")
endif()

# The dialogs of the Windows build's bin/LUMEK.DLL: the headless backend by default, as the tests
# play that module's dialogs by UI script through the headless driver, or real Win32 windows.
# LUMEK_win32 (bin/win32/LUMEK.DLL) has the Win32 dialogs either way.
set(LUMEK_DIALOG_BACKEND headless CACHE STRING "Dialog backend of the Windows plug-in: headless or win32")
set_property(CACHE LUMEK_DIALOG_BACKEND PROPERTY STRINGS headless win32)
if(NOT LUMEK_DIALOG_BACKEND MATCHES "^(headless|win32)$")
    message(FATAL_ERROR "LUMEK_DIALOG_BACKEND must be headless or win32, not ${LUMEK_DIALOG_BACKEND}")
endif()
if(WIN32 AND LUMEK_DIALOG_BACKEND STREQUAL "win32")
    message(WARNING "bin/LUMEK.DLL gets real Win32 dialogs: the tests that play its dialogs with UI "
                    "scripts through the headless driver wait on real windows until they time out. "
                    "The default build makes the same plug-in with Win32 dialogs in bin/win32/ as well.")
endif()

# Puts the Win32 dialog backend and the dialog templates into a Windows module. The backend's
# objects go into the module itself, so that the linker takes them and never the headless
# backend's members of lumek_dialog; the templates are compiled into its resources.
function(lumek_use_win32_dialogs target)
    file(GLOB_RECURSE scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.rc)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:lumek_dialog_win32> ${scripts})
    target_link_libraries(${target} PRIVATE comctl32)
endfunction()

# The version resource of a Windows module (FILE_NAME, the module's file name): FileVersion and
# ProductVersion are the project's version and the strings carry the description given. The
# configure step writes it from the version, as it checks the about box's caption against it.
function(lumek_version_resource target file_name description)
    if(NOT WIN32)
        return()
    endif()
    if(NOT PROJECT_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
        message(FATAL_ERROR "the version resource wants a version of three numbers, not ${PROJECT_VERSION}")
    endif()
    set(version_file_name ${file_name})
    set(version_description ${description})
    get_filename_component(version_internal_name ${file_name} NAME_WE)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        set(version_file_type VFT_APP)
    else()
        set(version_file_type VFT_DLL)
    endif()
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version/VersionInfo.rc.in ${script} @ONLY)
    target_sources(${target} PRIVATE ${script})
endfunction()

function(lumek_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
    if(LUMEK_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/LayerCheck.cmake)

# A static library of one subsystem: every .cpp file of the calling folder and the SOURCES given,
# linked with the subsystem libraries it USES (each of a layer below its own, as
# lumek_check_subsystem_layers checks once all are defined).
function(lumek_subsystem_library name)
    cmake_parse_arguments(L "" "" "USES;SOURCES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} STATIC ${sources} ${L_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ANECB ${L_USES})
    lumek_warnings(${name})
    set_property(GLOBAL APPEND PROPERTY LUMEK_SUBSYSTEM_LIBRARIES ${name})
endfunction()

# Windows programs are linked statically, so that Wine needs none of the compiler's runtime DLLs.
function(lumek_static_runtime target)
    if(WIN32)
        target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
    endif()
endfunction()

# A GoogleTest program whose tests CTest discovers (under Wine for the Windows build).
function(lumek_add_test name)
    # SERIAL: the tests run while no other test does (real windows that want the input focus).
    cmake_parse_arguments(T "SERIAL" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/standin
                                               ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE LUMEK_SOURCE_DIR="${LUMEK_TEST_PATH_PREFIX}${PROJECT_SOURCE_DIR}"
        LUMEK_FIXTURES_DIR="${LUMEK_TEST_PATH_PREFIX}${PROJECT_SOURCE_DIR}/tests/fixtures")
    lumek_warnings(${name})
    lumek_static_runtime(${name})
    # GoogleTest precompiled once for all test programs (tests/CMakeLists.txt).
    if(TARGET lumek_test_pch)
        target_precompile_headers(${name} REUSE_FROM lumek_test_pch)
        target_compile_options(${name} PRIVATE ${LUMEK_TEST_PCH_OPTIONS})
    endif()
    # Discovery may be the first program a fresh Wine prefix runs, and creating the prefix takes a while.
    set(properties "")
    if(T_SERIAL)
        set(properties PROPERTIES RUN_SERIAL TRUE)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 ${properties})
endfunction()

# Turns a data file into a C++ source that holds it byte for byte, as
# lumek::embedded::SYMBOL[] and SYMBOL_size; appends the source's path to the list named by out.
function(lumek_embed_file input symbol out)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/Embedded_${symbol}.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
                -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
        DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
        COMMENT "Embedding ${input}"
        VERBATIM)
    set(${out} ${${out}} ${output} PARENT_SCOPE)
endfunction()
