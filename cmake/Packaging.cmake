# The release package of the Windows build: LUMEK-<version>-win32.zip, made by the "package"
# target (CPack's ZIP generator) in <build>/package/. It holds the plug-in with real Win32 dialogs
# (never the headless one of bin/), the built-in configuration, default values and layer template
# as files a user may edit, the sample export template, a README and the files' SHA-256 sums.
if(NOT WIN32)
    return()
endif()

set(package_component release)
set(data ${PROJECT_SOURCE_DIR}/src/templates/data)

# Stripped of its debugging information (CPACK_STRIP_FILES). Its import library is no part of the
# package.
install(TARGETS LUMEK_win32 RUNTIME DESTINATION . COMPONENT ${package_component}
                            ARCHIVE DESTINATION lib COMPONENT development)
install(FILES ${data}/LUMEK.INI ${data}/LUMEK.VAL ${data}/LUMEK.LAY DESTINATION . COMPONENT ${package_component})
install(FILES ${PROJECT_SOURCE_DIR}/standin/samples/LUMEK.MET DESTINATION sample COMPONENT ${package_component})

# The README is read on Windows: its lines end in CR LF.
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/README.txt.in ${CMAKE_BINARY_DIR}/package-files/README.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/package-files/README.txt DESTINATION . COMPONENT ${package_component})

# Last: the sums of every file installed above, in the format that sha256sum -c reads.
install(CODE "set(LUMEK_CHECKSUM_FILES LUMEK.DLL LUMEK.INI LUMEK.VAL LUMEK.LAY sample/LUMEK.MET README.txt)"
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
