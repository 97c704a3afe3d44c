# Runs PROGRAM on SCRIPT with a fresh state file STATE and compares what it printed (standard
# output, then standard error and the exit status when they say anything) with the script's
# .transcript file. With the environment variable ELVO_UPDATE_GOLDEN set to 1 it writes the file
# instead; review the diff before committing it.
string(REGEX REPLACE "\\.elvo$" ".transcript" expected_file "${SCRIPT}")
file(REMOVE "${STATE}")
execute_process(COMMAND "${PROGRAM}" --state "${STATE}" "${SCRIPT}"
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
set(transcript "${output}")
if(NOT errors STREQUAL "")
  string(APPEND transcript "[stderr]\n${errors}")
endif()
if(NOT status EQUAL 0)
  string(APPEND transcript "[exit ${status}]\n")
endif()

if("$ENV{ELVO_UPDATE_GOLDEN}" STREQUAL "1")
  file(WRITE "${expected_file}" "${transcript}")
  message(STATUS "wrote ${expected_file}")
  return()
endif()
if(NOT EXISTS "${expected_file}")
  message(FATAL_ERROR "no ${expected_file}; make it with ELVO_UPDATE_GOLDEN=1")
endif()
file(READ "${expected_file}" expected)
if(NOT transcript STREQUAL expected)
  file(WRITE "${STATE}.transcript" "${transcript}")
  execute_process(COMMAND diff -u "${expected_file}" "${STATE}.transcript")
  message(FATAL_ERROR "the transcript of ${SCRIPT} differs from ${expected_file}")
endif()
