# The season's ledger as CSV from a shell, without a display.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${EXE} --create-databases ${WORK} OUTPUT_QUIET RESULT_VARIABLE rc)

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=QT_QPA_PLATFORM
                        ${EXE} --program-folder ${WORK} --season 2026 --trail BFL
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Date,Tournament,Lake,Entry Fee,Total Expenses,Money Won,Prize Value,Net,Missing\nSponsors,[^\n]*\nTotal,[^\n]*\n$")
  message(FATAL_ERROR "--season: exit ${rc}, ${out} ${err}")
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
message(STATUS "season: the ledger printed as CSV and the season book as PDF")
