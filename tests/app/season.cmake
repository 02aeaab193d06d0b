# SPDX-License-Identifier: GPL-3.0-or-later
# The season's ledger as CSV from a shell, without a display.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${EXE} --create-databases ${WORK} OUTPUT_QUIET RESULT_VARIABLE rc)

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=QT_QPA_PLATFORM
                        ${EXE} --program-folder ${WORK} --season 2026 --trail BFL
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Date,Tournament,Lake,Entry Fee,Total Expenses,Money Won,Prize Value,Net,Missing\nSponsors,[^\n]*\nTotal,[^\n]*\n$")
  message(FATAL_ERROR "--season: exit ${rc}, ${out} ${err}")
endif()

# A standing needs its trail: an empty one is refused, never taken for the ledger.
execute_process(COMMAND ${EXE} --program-folder ${WORK} --standings "" --season 2026
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT out STREQUAL "" OR NOT err MATCHES "--standings needs the name of a trail")
  message(FATAL_ERROR "an empty trail was taken: exit ${rc}, ${out}${err}")
endif()

execute_process(COMMAND ${EXE} --program-folder ${WORK} --season next
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "\"next\" is not a season")
  message(FATAL_ERROR "a wrong season was taken: exit ${rc}, ${err}")
endif()

execute_process(COMMAND ${EXE} --program-folder ${WORK}/nowhere --season 2026
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR err STREQUAL "")
  message(FATAL_ERROR "a missing database was not named: exit ${rc}, ${out}")
endif()
# The season book as a PDF file, without a display.
file(COPY ${LAYOUTS}/season.rpt ${LAYOUTS}/seasonkinds.rpt DESTINATION ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=QT_QPA_PLATFORM
                        ${EXE} --program-folder ${WORK} --season 2026 --pdf ${WORK}/book.pdf
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${WORK}/book.pdf head LIMIT 4 HEX)
if(NOT rc EQUAL 0 OR NOT out MATCHES "book.pdf \\(3 pages\\)" OR NOT head STREQUAL "25504446") # %PDF
  message(FATAL_ERROR "--season --pdf: exit ${rc}, ${out} ${err}")
endif()
# A trail's computed standing; without a rule of its own, under the first starter rule.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=QT_QPA_PLATFORM
                        ${EXE} --program-folder ${WORK} --standings BFL --season 2026
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Date,Lake,Place of Finish,Place,Contestants,Big Fish,Points,Counted,Note\nTotal,,,,,,0,,\nTyped,,,,,,,,\nDifference,,,,,,,,\n$"
   OR NOT err MATCHES "has no points rule of its own")
  message(FATAL_ERROR "--standings: exit ${rc}, ${out} ${err}")
endif()
file(COPY ${LAYOUTS}/standings.rpt DESTINATION ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=QT_QPA_PLATFORM
                        ${EXE} --program-folder ${WORK} --standings BFL --season 2026
                        --pdf ${WORK}/standing.pdf
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/standing.pdf)
  message(FATAL_ERROR "--standings --pdf: exit ${rc}, ${out} ${err}")
endif()
execute_process(COMMAND ${EXE} --program-folder ${WORK} --standings BFL
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "--standings goes with --season")
  message(FATAL_ERROR "--standings without a season was taken: exit ${rc}, ${err}")
endif()
message(STATUS "season: the ledger as CSV, the season book as PDF, the standing as CSV and PDF")
