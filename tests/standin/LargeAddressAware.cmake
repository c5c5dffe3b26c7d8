# Fails unless the PE header of PROGRAM has the large-address-aware flag.
# -DOBJDUMP=objdump of the cross tools -DPROGRAM=the .exe
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE header RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
string(REGEX MATCH "Characteristics 0x[0-9a-fA-F]+[^\n]*\n(\t[^\n]*\n)*" flags "${header}")
if(NOT flags MATCHES "large address aware")
    message(FATAL_ERROR "${PROGRAM} is not large-address-aware:\n${flags}")
endif()
