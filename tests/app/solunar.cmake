# SPDX-License-Identifier: GPL-3.0-or-later
# The month's sun and moon table from a shell, without a display: for a position given (south
# and west negative), and the words for a lake without a position.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${EXE} --create-databases ${WORK} OUTPUT_QUIET RESULT_VARIABLE rc)

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=QT_QPA_PLATFORM
                        ${EXE} --program-folder ${WORK} --position -32.09,150.99
                        --zone Australia/Sydney --month 2027-04
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "\n2027-04-[0-9][0-9]," days "${out}")
list(LENGTH days count)
# 4 April 2027 is the day summer time ends in Sydney; its sunrise is on standard time.
if(NOT rc EQUAL 0 OR NOT count EQUAL 30
   OR NOT out MATCHES "^Date,Civil Dawn,Sunrise,Sunset,Civil Dusk,Moonrise,Moonset,"
   OR NOT out MATCHES "\n2027-04-04,05:4[45],06:0[89],17:4[89],")
  message(FATAL_ERROR "--solunar --position: exit ${rc}, ${out} ${err}")
endif()

file(COPY ${LAYOUTS}/solunar.rpt DESTINATION ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=QT_QPA_PLATFORM
                        ${EXE} --program-folder ${WORK} --position=-32.09,150.99
                        --zone Australia/Sydney --month 2027-04 --pdf ${WORK}/table.pdf
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${WORK}/table.pdf head LIMIT 4 HEX)
if(NOT rc EQUAL 0 OR NOT out MATCHES "table.pdf \\(1 pages\\)" OR NOT head STREQUAL "25504446")
  message(FATAL_ERROR "--solunar --pdf: exit ${rc}, ${out} ${err}")
endif()

execute_process(COMMAND ${EXE} --program-folder ${WORK} --solunar Guntersville --month 2027-04
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "\"Guntersville\" has no position")
  message(FATAL_ERROR "a lake without a position: exit ${rc}, ${out} ${err}")
endif()
foreach(words "--position;95,10;--zone;America/Chicago;--month;2027-04|is not a position"
              "--position;34.4,-86.2;--zone;Mars/Olympus;--month;2027-04|is not a time zone"
              "--solunar;Guntersville;--month;April|is not a month"
              "--solunar;Guntersville|goes with --month"
              "--position;34.4,-86.2;--month;2027-04|--position and --zone go together")
  string(REPLACE "|" ";" parts "${words}")
  list(POP_BACK parts expected)
  execute_process(COMMAND ${EXE} --program-folder ${WORK} ${parts}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${expected}")
    message(FATAL_ERROR "${parts}: exit ${rc}, ${err}")
  endif()
endforeach()
message(STATUS "solunar: the month table as CSV and PDF, and its mistakes named")
