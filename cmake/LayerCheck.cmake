# The layers of the plug-in's subsystems (the folders of src/), bottom first. A subsystem uses, by
# link and by #include, only the subsystems of the layers below its own; host/ (the declarations
# of the boundary) serves every one. The subsystems of one layer (the dialogs and the record; the
# commands) use none of each other. A subsystem's folders below its own are part of it.
#
# Nothing under src/ includes a header of the stand-in host (a folder of standin/).
#
# Run as a script (cmake -DSOURCE_ROOT=DIR -DLINKS="lib=dep,dep lib=dep" [-DSTANDIN_ROOT=DIR]
# -P LayerCheck.cmake) it checks the given links and the #include lines under SOURCE_ROOT, as the
# build does for src/.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()

set(LUMEK_LAYERS platform "dialog project" templates ui "run fishnet results newproject" plugin)

# The index of the layer of a subsystem, bottom 0; -1 when it is none of them.
function(lumek_layer_of subsystem out)
    set(index 0)
    foreach(layer IN LISTS LUMEK_LAYERS)
        string(REPLACE " " ";" members "${layer}")
        if(subsystem IN_LIST members)
            set(${out} ${index} PARENT_SCOPE)
            return()
        endif()
        math(EXPR index "${index} + 1")
    endforeach()
    set(${out} -1 PARENT_SCOPE)
endfunction()

# Stops the build with every dependency that points to a subsystem's own layer or one above it:
# links given as "library=dependency,dependency" entries separated by blanks (libraries named
# lumek_<subsystem>), the #include lines of the files under source_root/<subsystem>/, and, when
# standin_root is not empty, every #include under source_root of a folder of standin_root.
function(lumek_check_layers source_root links standin_root)
    get_filename_component(source_root "${source_root}" ABSOLUTE)
    if(NOT IS_DIRECTORY "${source_root}")
        message(FATAL_ERROR "No source folder ${source_root} to check the layers of")
    endif()
    set(violations "")
    string(REPLACE " " ";" entries "${links}")
    foreach(entry IN LISTS entries)
        if(NOT entry MATCHES "^lumek_([^=]+)=?(.*)$")
            continue()
        endif()
        set(user ${CMAKE_MATCH_1})
        string(REPLACE "," ";" dependencies "${CMAKE_MATCH_2}")
        lumek_layer_of(${user} user_layer)
        foreach(dependency IN LISTS dependencies)
            if(dependency MATCHES "^lumek_(.+)$")
                lumek_layer_of(${CMAKE_MATCH_1} layer)
                if(layer EQUAL -1 OR NOT layer LESS user_layer)
                    string(APPEND violations "\n  lumek_${user} links ${dependency}, which is not in a layer below it")
                endif()
            endif()
        endforeach()
    endforeach()
    foreach(layer IN LISTS LUMEK_LAYERS)
        string(REPLACE " " ";" members "${layer}")
        foreach(user IN LISTS members)
            lumek_layer_of(${user} user_layer)
            file(GLOB_RECURSE files RELATIVE ${source_root} ${source_root}/${user}/*.h ${source_root}/${user}/*.cpp)
            foreach(file IN LISTS files)
                file(STRINGS ${source_root}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
                foreach(line IN LISTS lines)
                    string(REGEX MATCH "\"([^/\"]+)/" ignored "${line}")
                    set(folder ${CMAKE_MATCH_1})
                    lumek_layer_of(${folder} layer)
                    if(NOT folder STREQUAL user AND NOT layer EQUAL -1 AND NOT layer LESS user_layer)
                        string(APPEND violations "\n  ${file} includes ${folder}/, which is not in a layer below it")
                    endif()
                endforeach()
            endforeach()
        endforeach()
    endforeach()
    if(standin_root)
        file(GLOB_RECURSE files RELATIVE ${source_root} ${source_root}/*.h ${source_root}/*.cpp)
        foreach(file IN LISTS files)
            file(STRINGS ${source_root}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
            foreach(line IN LISTS lines)
                string(REGEX MATCH "\"([^/\"]+)/" ignored "${line}")
                if(IS_DIRECTORY ${standin_root}/${CMAKE_MATCH_1})
                    string(APPEND violations "\n  ${file} includes ${CMAKE_MATCH_1}/ of the stand-in host")
                endif()
            endforeach()
        endforeach()
    endif()
    if(violations)
        message(FATAL_ERROR "Dependencies that point up or sideways (layers, bottom first: ${LUMEK_LAYERS}):"
                            "${violations}")
    endif()
endfunction()

# The check of src/ and of the libraries that lumek_subsystem_library made.
function(lumek_check_subsystem_layers)
    get_property(libraries GLOBAL PROPERTY LUMEK_SUBSYSTEM_LIBRARIES)
    set(links "")
    foreach(library IN LISTS libraries)
        get_target_property(dependencies ${library} LINK_LIBRARIES)
        list(FILTER dependencies INCLUDE REGEX "^lumek_")
        string(REPLACE ";" "," dependencies "${dependencies}")
        string(APPEND links " ${library}=${dependencies}")
    endforeach()
    lumek_check_layers(${PROJECT_SOURCE_DIR}/src "${links}" ${PROJECT_SOURCE_DIR}/standin)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    lumek_check_layers("${SOURCE_ROOT}" "${LINKS}" "${STANDIN_ROOT}")
endif()
