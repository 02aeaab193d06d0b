# SPDX-License-Identifier: GPL-3.0-or-later
# A report written to PDF from a shell, with no display.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${EXE} --create-databases ${WORK} OUTPUT_QUIET RESULT_VARIABLE rc)
file(COPY ${LAYOUTS}/tournament\ schedule.rpt DESTINATION ${WORK})

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=QT_QPA_PLATFORM
                        ${EXE} --program-folder ${WORK} --report "tournament schedule.rpt"
                        --pdf ${WORK}/schedule.pdf
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/schedule.pdf)
  message(FATAL_ERROR "--report: exit ${rc}, ${out} ${err}")
endif()
file(READ ${WORK}/schedule.pdf head LIMIT 4 HEX)
if(NOT head STREQUAL "25504446")
  message(FATAL_ERROR "--report wrote no PDF")
endif()

execute_process(COMMAND ${EXE} --program-folder ${WORK} --report "pof.rpt" --pdf ${WORK}/pof.pdf
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "\"pof.rpt\" was not found" OR EXISTS ${WORK}/pof.pdf)
  message(FATAL_ERROR "a missing layout: exit ${rc}, ${err}")
endif()

# The vault's records print only from the open vault, never from a shell.
file(COPY ${LAYOUTS}/creditcard.rpt DESTINATION ${WORK})
execute_process(COMMAND ${EXE} --program-folder ${WORK} --report "creditcard.rpt"
                --pdf ${WORK}/cards.pdf
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "vault" OR EXISTS ${WORK}/cards.pdf)
  message(FATAL_ERROR "the card layout from a shell: exit ${rc}, ${err}")
endif()

execute_process(COMMAND ${EXE} --report "pof.rpt" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "go together")
  message(FATAL_ERROR "--report without --pdf: exit ${rc}, ${err}")
endif()
message(STATUS "report: written to PDF without a display")
