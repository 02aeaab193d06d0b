# SPDX-License-Identifier: GPL-3.0-or-later
# The command that writes the delivered databases, run as the build and the install run it.
file(REMOVE_RECURSE ${WORK})

execute_process(COMMAND ${EXE} --create-databases ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/creeldb3.mdb OR NOT EXISTS ${WORK}/pass2.mdb)
  message(FATAL_ERROR "first run: exit ${rc}, output: ${out}")
endif()
file(SHA256 ${WORK}/creeldb3.mdb log_before)
file(SHA256 ${WORK}/pass2.mdb vault_before)

file(WRITE ${WORK}-password "other\n")
execute_process(COMMAND ${EXE} --create-databases ${WORK} --vault-password-file ${WORK}-password
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
file(SHA256 ${WORK}/creeldb3.mdb log_after)
file(SHA256 ${WORK}/pass2.mdb vault_after)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Kept the existing" OR NOT log_before STREQUAL log_after
   OR NOT vault_before STREQUAL vault_after)
  message(FATAL_ERROR "second run overwrote or failed: exit ${rc}, output: ${out}")
endif()

execute_process(COMMAND ${EXE} --no-such-option RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "Unknown argument")
  message(FATAL_ERROR "a wrong argument was taken: exit ${rc}, ${err}")
endif()
message(STATUS "create-databases: written once, kept after")
