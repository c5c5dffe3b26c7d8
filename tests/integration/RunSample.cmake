# lumek-host on the samples: a folder with LUMEK.MET plays the plug-in's directory, the sample
# project is loaded and run with the create-only script; the text the host received must be the
# hand-written expectation with "If: 0".
# -DHOST=lumek-host -DSOURCE=source root -DWORK=scratch folder
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/folder)
file(COPY ${SOURCE}/standin/samples/LUMEK.MET DESTINATION ${WORK}/folder)
execute_process(
    COMMAND ${HOST} --folder ${WORK}/folder --out ${WORK}/out
            load ${SOURCE}/standin/samples/run/project.txt
            -- run --script ${SOURCE}/standin/samples/run/create-only.txt
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lumek-host ended with ${result}:\n${output}${errors}")
endif()
file(READ ${SOURCE}/tests/fixtures/run/sample-create-and-run.txt expected)
string(REPLACE "\nIf: 1\n" "\nIf: 0\n" expected "${expected}")
file(READ ${WORK}/out/export.txt exported)
if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "export.txt differs from the expectation:\n${exported}")
endif()
file(REMOVE_RECURSE ${WORK})
