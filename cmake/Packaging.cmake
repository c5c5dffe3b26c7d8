# The release package of the Windows build: LUMEK-<version>-win32.zip, made by the "package"
# target (CPack's ZIP generator) in <build>/package/. It holds the plug-in with real Win32 dialogs
# (never the headless one of bin/), the module files a user may edit (the built-in configuration
# with the texts it leaves open, the default values, the layer template and the sample export
# template, each with CR LF line ends), the console stand-in host with its callback library under
# tools/, a README and the files' SHA-256 sums.
if(NOT WIN32)
    return()
endif()

set(package_component release)
set(data ${PROJECT_SOURCE_DIR}/src/templates/data)
set(package_files ${CMAKE_BINARY_DIR}/package-files)

# Stripped of its debugging information (CPACK_STRIP_FILES). Its import library is no part of the
# package.
install(TARGETS LUMEK_win32 RUNTIME DESTINATION . COMPONENT ${package_component}
                            ARCHIVE DESTINATION lib COMPONENT development)
# The converter and UI script player for Windows users: lumek-host.exe loads the LUMEK.DLL of the
# folder above its own; its ANECB.dll stays beside it (Argus ONE brings its own).
install(TARGETS lumek-host ANECB RUNTIME DESTINATION tools COMPONENT ${package_component}
                                 ARCHIVE DESTINATION lib COMPONENT development)

# The module files as Windows editors expect them, lines ending in CR LF (the plug-in reads either
# form); LUMEK.INI also gives the texts that the built-in configuration leaves open
# (package/LUMEK-INI-additions.txt). The plug-in's built-in texts stay as they are.
set(module_script ${CMAKE_CURRENT_LIST_DIR}/package/ModuleFile.cmake)
set(ini_additions ${CMAKE_CURRENT_LIST_DIR}/package/LUMEK-INI-additions.txt)
set(module_outputs "")
foreach(pair LUMEK.INI=${data}/LUMEK.INI LUMEK.VAL=${data}/LUMEK.VAL LUMEK.LAY=${data}/LUMEK.LAY
             sample/LUMEK.MET=${PROJECT_SOURCE_DIR}/standin/samples/LUMEK.MET)
    string(REGEX REPLACE "=.*" "" file "${pair}")
    string(REGEX REPLACE "^[^=]*=" "" source "${pair}")
    set(arguments -DINPUT=${source} -DOUTPUT=${package_files}/${file})
    set(depends ${source} ${module_script})
    if(file STREQUAL "LUMEK.INI")
        list(APPEND arguments -DADDITIONS=${ini_additions})
        list(APPEND depends ${ini_additions})
    endif()
    add_custom_command(OUTPUT ${package_files}/${file}
                       COMMAND ${CMAKE_COMMAND} ${arguments} -P ${module_script}
                       DEPENDS ${depends}
                       COMMENT "The package's ${file}, lines ending in CR LF"
                       VERBATIM)
    list(APPEND module_outputs ${package_files}/${file})
endforeach()
add_custom_target(lumek_package_module_files ALL DEPENDS ${module_outputs})
install(FILES ${package_files}/LUMEK.INI ${package_files}/LUMEK.VAL ${package_files}/LUMEK.LAY DESTINATION .
        COMPONENT ${package_component})
install(FILES ${package_files}/sample/LUMEK.MET DESTINATION sample COMPONENT ${package_component})

# The README is read on Windows: its lines end in CR LF. Its title's underline is as long as the
# title with the version in it.
set(package_title "LUMEK ${PROJECT_VERSION} for Argus ONE")
string(LENGTH "${package_title}" title_length)
string(REPEAT "=" ${title_length} package_title_underline)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/README.txt.in ${package_files}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${package_files}/README.txt DESTINATION . COMPONENT ${package_component})

# Last: the sums of every file installed above, in the format that sha256sum -c reads.
install(CODE "set(LUMEK_CHECKSUM_FILES LUMEK.DLL LUMEK.INI LUMEK.VAL LUMEK.LAY sample/LUMEK.MET tools/lumek-host.exe
                  tools/ANECB.dll README.txt)"
        COMPONENT ${package_component})
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/package/WriteChecksums.cmake COMPONENT ${package_component})

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME LUMEK)
set(CPACK_PACKAGE_VENDOR LUMEK)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME LUMEK-${PROJECT_VERSION}-win32)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};LUMEK;${package_component};/")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
