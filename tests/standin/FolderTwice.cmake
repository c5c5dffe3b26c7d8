# lumek-host --folder F twice in the same folder: the second run replaces the earlier copy of the
# plug-in (a new build in its place) and runs as the first did; and a plug-in given from F itself
# is used where it lies, not deleted to be copied onto itself.
# -DHOST=lumek-host -DPLUGIN=the plug-in it loads -DWORK=scratch folder -DPREFIX=what the program
# sees in front of WORK (Z: under Wine) -DEMULATOR="runner|its|arguments" (empty: none)
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/folder)
get_filename_component(plugin_name ${PLUGIN} NAME)

function(run_host what)
    execute_process(COMMAND ${emulator} ${HOST} ${ARGN} table
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what}: lumek-host ended with ${result}:\n${output}${errors}")
    endif()
    if(NOT output MATCHES "entries")
        message(FATAL_ERROR "${what}: no registration table:\n${output}${errors}")
    endif()
endfunction()

run_host("first run" --folder ${PREFIX}${WORK}/folder)
# An earlier copy that differs from the build, as after a rebuild: the next run must replace it.
file(SIZE ${WORK}/folder/${plugin_name} size)
file(WRITE ${WORK}/folder/${plugin_name} "an older copy")
run_host("second run in the same folder" --folder ${PREFIX}${WORK}/folder)
file(SIZE ${WORK}/folder/${plugin_name} replaced)
if(NOT replaced EQUAL size)
    message(FATAL_ERROR "the second run left a copy of ${replaced} bytes, the plug-in has ${size}")
endif()
run_host("the plug-in given from the folder itself" --plugin ${PREFIX}${WORK}/folder/${plugin_name}
         --folder ${PREFIX}${WORK}/folder)
file(SIZE ${WORK}/folder/${plugin_name} kept)
if(NOT kept EQUAL size)
    message(FATAL_ERROR "the plug-in given from the folder itself has ${kept} bytes, not ${size}")
endif()
file(REMOVE_RECURSE ${WORK})
