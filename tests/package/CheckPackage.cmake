# The release package as a user gets it: unpacked into an empty folder, its files listed, summed
# and compared with their sources (check_module_files.py), its LUMEK.DLL checked for the host's
# boundary and for real dialogs, the version resources of its programs and libraries read back;
# then the package's own tools/lumek-host.exe, which loads the package's LUMEK.DLL with the
# package's files beside it, plays a whole session on real windows under Wine, and new projects
# of every kind of transport whose pages show the words of the package's LUMEK.INI. Every problem
# is printed on a line of its own, starting with "problem:"; any problem fails. The session is
# played only on a package whose files are right.
#
#   cmake -DZIP=LUMEK-<version>-win32.zip -DVERSION=<version> -DWORK=DIR -DSOURCE_DIR=... -DOBJDUMP=...
#         -DPYTHON=python3 -DWINEPREFIX=DIR -P CheckPackage.cmake

cmake_minimum_required(VERSION 3.25)

set(problems "")
macro(problem text)
    list(APPEND problems "${text}")
endmacro()
macro(stop_on_problems what)
    if(problems)
        foreach(p IN LISTS problems)
            message("problem: ${p}")
        endforeach()
        message(FATAL_ERROR "${what}")
    endif()
endmacro()

set(folder_name LUMEK-${VERSION}-win32)
set(expected_files LUMEK.DLL LUMEK.INI LUMEK.VAL LUMEK.LAY README.txt SHA256SUMS.txt sample/LUMEK.MET
                   tools/lumek-host.exe tools/ANECB.dll)

get_filename_component(zip_name "${ZIP}" NAME)
if(NOT zip_name STREQUAL "${folder_name}.zip")
    problem("the package is named ${zip_name}, not ${folder_name}.zip")
endif()
if(NOT EXISTS "${ZIP}")
    message(FATAL_ERROR "no package ${ZIP} (build the target \"package\")")
endif()

# Unpacked as a user does, into an empty folder.
find_program(UNZIP unzip REQUIRED)
set(unpacked "${WORK}/unpacked")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${unpacked}")
execute_process(COMMAND ${UNZIP} -q "${ZIP}" -d "${unpacked}" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "unzip failed on ${ZIP}: ${err}")
endif()

# The list of files: every expected one, nothing else, all in one folder named after the package.
file(GLOB_RECURSE found RELATIVE "${unpacked}" "${unpacked}/*")
set(wanted "")
foreach(file IN LISTS expected_files)
    list(APPEND wanted "${folder_name}/${file}")
endforeach()
foreach(file IN LISTS wanted)
    if(NOT file IN_LIST found)
        problem("the package has no ${file}")
    endif()
endforeach()
foreach(file IN LISTS found)
    if(NOT file IN_LIST wanted)
        problem("the package holds ${file}, which is none of its files")
    endif()
endforeach()
set(root "${unpacked}/${folder_name}")

# Problems that a checking program prints on lines starting with "problem:".
macro(take_problems command)
    execute_process(COMMAND ${command} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
        string(REGEX MATCHALL "problem: [^\n]*" found "${out}")
        if(NOT found)
            set(found "problem: ${command} failed: ${out}")
        endif()
        foreach(line IN LISTS found)
            string(REGEX REPLACE "^problem: " "" line "${line}")
            problem("${line}")
        endforeach()
    endif()
endmacro()

# The module files: CR LF line ends, the plug-in's texts, no macro left on a page.
take_problems("${PYTHON};${CMAKE_CURRENT_LIST_DIR}/check_module_files.py;${root};${SOURCE_DIR}")

# The checksum file: one right sum for every other file of the package.
if(EXISTS "${root}/SHA256SUMS.txt")
    file(STRINGS "${root}/SHA256SUMS.txt" sum_lines)
    set(summed "")
    foreach(line IN LISTS sum_lines)
        if(NOT line MATCHES "^([0-9a-f]+)  (.+)$")
            problem("SHA256SUMS.txt has a line that is no sum: ${line}")
            continue()
        endif()
        set(sum "${CMAKE_MATCH_1}")
        set(file "${CMAKE_MATCH_2}")
        if(file IN_LIST summed)
            problem("SHA256SUMS.txt sums ${file} twice")
        endif()
        list(APPEND summed "${file}")
        if(NOT EXISTS "${root}/${file}" OR file STREQUAL "SHA256SUMS.txt")
            problem("SHA256SUMS.txt sums ${file}, which is no other file of the package")
            continue()
        endif()
        file(SHA256 "${root}/${file}" actual)
        if(NOT actual STREQUAL sum)
            problem("${file}: its sum in SHA256SUMS.txt is not the file's")
        endif()
    endforeach()
    foreach(file IN LISTS expected_files)
        if(NOT file STREQUAL "SHA256SUMS.txt" AND EXISTS "${root}/${file}" AND NOT file IN_LIST summed)
            problem("SHA256SUMS.txt has no sum of ${file}")
        endif()
    endforeach()
endif()

# The README names the version and says what each file is.
if(EXISTS "${root}/README.txt")
    file(READ "${root}/README.txt" readme)
    if(NOT readme MATCHES "LUMEK ${VERSION}")
        problem("README.txt does not name the version ${VERSION}")
    endif()
    if(NOT readme MATCHES "^([^\r\n]+)\r?\n(=+)\r?\n")
        problem("README.txt does not begin with a title underlined with \"=\"")
    else()
        string(LENGTH "${CMAKE_MATCH_1}" title_length)
        string(LENGTH "${CMAKE_MATCH_2}" underline_length)
        if(NOT title_length EQUAL underline_length)
            problem("README.txt's title has ${title_length} characters, its underline ${underline_length}")
        endif()
    endif()
    foreach(file IN LISTS expected_files)
        string(REPLACE "/" "\\" shown "${file}")
        string(FIND "${readme}" "${shown}" at)
        if(at EQUAL -1)
            problem("README.txt does not say what ${shown} is")
        endif()
    endforeach()
endif()

# The plug-in's boundary as the host sees it, and the real dialogs.
if(EXISTS "${root}/LUMEK.DLL")
    take_problems("${CMAKE_COMMAND};-DOBJDUMP=${OBJDUMP};-DPLUGIN=${root}/LUMEK.DLL;-DDIALOGS=win32;-P;${SOURCE_DIR}/tests/windows/CheckDllTables.cmake")
endif()
# The version resources carry the package's version.
set(versioned "")
foreach(file LUMEK.DLL tools/lumek-host.exe tools/ANECB.dll)
    if(EXISTS "${root}/${file}")
        list(APPEND versioned "${root}/${file}")
    endif()
endforeach()
if(versioned)
    take_problems("${PYTHON};${SOURCE_DIR}/tests/windows/check_version_resource.py;${VERSION};${versioned}")
endif()
stop_on_problems("the package is not as a user must get it")
message(STATUS "${zip_name}: the files, their sums and LUMEK.DLL's tables are right")

# The session, in the unpacked folder as a user would leave it: the sample export template beside
# the plug-in. The package's tools/lumek-host.exe finds the LUMEK.DLL of the folder above its own and
# loads it from there (not from a copy), so that the plug-in reads the package's files.
file(COPY "${root}/sample/LUMEK.MET" DESTINATION "${root}")
set(out "${WORK}/session")
file(MAKE_DIRECTORY "${out}")
set(samples "Z:${SOURCE_DIR}/standin/samples")
set(labels "Z:${CMAKE_CURRENT_LIST_DIR}")
execute_process(
    COMMAND bash ${SOURCE_DIR}/scripts/wine-run.sh --prefix ${WINEPREFIX} ${root}/tools/lumek-host.exe
            --out "Z:${out}"
            table
            -- new --script "${samples}/demo/new-project.ui"
            -- save project.txt
            -- load "Z:${out}/project.txt"
            -- edit --script "${samples}/demo/edit-project.ui"
            -- run --script "${samples}/demo/run.ui"
            -- fishnet "${samples}/fishnet/layout.txt"
            -- postproc --script "${samples}/demo/postproc.ui" "${samples}/demo-run/demo.D5"
            -- call LUMEK_GetDirectory
            -- new --script "${labels}/labels-general.ui"
            -- new --script "${labels}/labels-solute-var.ui"
            -- new --script "${labels}/labels-solute-const.ui"
            -- new --script "${labels}/labels-energy.ui"
    RESULT_VARIABLE rc OUTPUT_FILE "${out}/output.txt" ERROR_FILE "${out}/errors.txt" TIMEOUT 300)
file(READ "${out}/output.txt" output)
file(READ "${out}/errors.txt" errors)
string(REPLACE "\r\n" "\n" output "${output}")
string(REPLACE "\\" "/" output "${output}")
if(NOT rc EQUAL 0)
    problem("the session ended with ${rc}: ${errors}")
endif()

if(NOT output MATCHES "(^|\n)LUMEK version ([^\n]*)\n")
    problem("the table shows no version")
elseif(NOT CMAKE_MATCH_2 STREQUAL VERSION)
    problem("the table shows the version ${CMAKE_MATCH_2}, the package's name ${VERSION}")
endif()
string(FIND "${output}" "plug-in Z:${root}/LUMEK.DLL: " at)
if(at EQUAL -1)
    problem("the host did not load the package's LUMEK.DLL")
endif()
if(NOT output MATCHES "new project: 1 \\(created\\)")
    problem("no new project was created")
endif()
if(NOT output MATCHES "project loaded from")
    problem("the saved project was not reopened")
endif()

# Real windows give the host a turn at every message they dispatch; the headless dialogs one per
# script action.
set(turns 0)
set(actions 0)
if(EXISTS "${out}/new-transcript.txt")
    file(STRINGS "${out}/new-transcript.txt" transcript)
    foreach(line IN LISTS transcript)
        if(line MATCHES "^host 3 HostYield ")
            math(EXPR turns "${turns} + 1")
        elseif(line MATCHES "ui line " AND NOT line MATCHES ": dialog \"")
            math(EXPR actions "${actions} + 1")
        endif()
    endforeach()
endif()
if(actions EQUAL 0 OR NOT turns GREATER actions)
    problem("the new project's dialogs were no real windows (${turns} host turns for ${actions} script actions)")
endif()

# The run exported with the package's template: its first line, every macro filled in.
if(EXISTS "${out}/export.txt")
    file(STRINGS "${root}/sample/LUMEK.MET" template_lines LIMIT_COUNT 1)
    file(READ "${root}/sample/LUMEK.MET" template)
    file(READ "${out}/export.txt" exported)
    string(FIND "${exported}" "${template_lines}" at)
    if(NOT at EQUAL 0)
        problem("the run did not export with the package's LUMEK.MET")
    endif()
    string(REGEX MATCHALL "@[A-Z0-9]+@" macros "${template}")
    foreach(macro IN LISTS macros)
        string(FIND "${exported}" "${macro}" at)
        if(NOT at EQUAL -1)
            problem("the run left ${macro} unfilled")
        endif()
    endforeach()
else()
    problem("the run exported nothing")
endif()

foreach(file new-layer-template.txt project.txt fishnet-mesh.txt postproc-d3.txt postproc-d4.txt
             postproc-charts.txt)
    if(NOT EXISTS "${out}/${file}")
        problem("the session wrote no ${file}")
    else()
        file(SIZE "${out}/${file}" size)
        if(size EQUAL 0)
            problem("the session wrote an empty ${file}")
        endif()
    endif()
endforeach()
if(output MATCHES "(^|\n)message: ([^\n]*)")
    problem("the plug-in gave the message \"${CMAKE_MATCH_2}\"")
endif()

stop_on_problems("the session with the package's LUMEK.DLL failed; its output is in ${out}")
message(STATUS "${zip_name}: a whole session on real windows with the package's LUMEK.DLL; output in ${out}")
