# Runs PROGRAM with ARGS (separated by "^") and fails unless it exits with EXPECTED and its error output
# holds SAYS.
string(REPLACE "^" ";" arguments "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${arguments} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT "${code}" STREQUAL "${EXPECTED}")
  message(FATAL_ERROR "expected exit code ${EXPECTED}, got ${code}\n${err}")
endif()
string(FIND "${err}" "${SAYS}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "expected the error output to say '${SAYS}', it said:\n${err}")
endif()
