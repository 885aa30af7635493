# Runs the description compiler on a malformed description and expects it to fail with the
# place of the error, and to write no source.
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${TOOL} ${INPUT} Unbalanced.dfm Unbalanced.h vondrel ${OUTPUT}
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "the compiler accepted a malformed description")
endif()
if(NOT errors MATCHES "Unbalanced.dfm:1:1: error: 'object frmUnbalanced' has no end")
    message(FATAL_ERROR "unexpected message: ${errors}")
endif()
if(EXISTS ${OUTPUT})
    message(FATAL_ERROR "a source was written for a malformed description")
endif()
