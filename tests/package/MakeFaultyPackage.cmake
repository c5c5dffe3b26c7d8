# A faulty copy of the release package for the package check to find: the headless LUMEK.DLL in
# place of the real one (its sum left as it was), no LUMEK.VAL, and the built-in configuration text
# (LF line ends, no texts for the labels it leaves open) as LUMEK.INI.
#
#   cmake -DZIP=LUMEK-<version>-win32.zip -DVERSION=<version> -DPLUGIN=<headless LUMEK.DLL>
#         -DBUILT_IN_INI=<the built-in LUMEK.INI> -DWORK=DIR -P MakeFaultyPackage.cmake
cmake_minimum_required(VERSION 3.25)

set(folder_name LUMEK-${VERSION}-win32)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/files")
file(ARCHIVE_EXTRACT INPUT "${ZIP}" DESTINATION "${WORK}/files")
file(COPY_FILE "${PLUGIN}" "${WORK}/files/${folder_name}/LUMEK.DLL")
file(REMOVE "${WORK}/files/${folder_name}/LUMEK.VAL")
file(COPY_FILE "${BUILT_IN_INI}" "${WORK}/files/${folder_name}/LUMEK.INI")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${WORK}/${folder_name}.zip" --format=zip "${folder_name}"
                WORKING_DIRECTORY "${WORK}/files" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot pack ${WORK}/${folder_name}.zip")
endif()
