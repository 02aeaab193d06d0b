# SPDX-License-Identifier: GPL-3.0-or-later
# Tables as spreadsheets from a shell: one table as CSV, every table as a folder of CSV files
# and as one workbook, never the vault's, and the words that are off named.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${EXE} --create-databases ${WORK} OUTPUT_QUIET RESULT_VARIABLE rc)
set(run ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=QT_QPA_PLATFORM ${EXE} --program-folder ${WORK})

execute_process(COMMAND ${run} --export Lakes --csv ${WORK}/lakes.csv
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${WORK}/lakes.csv lakes HEX)
if(NOT rc EQUAL 0 OR NOT lakes STREQUAL "4c616b65202f2052697665720d0a") # "Lake / River" CR LF
  message(FATAL_ERROR "--export Lakes --csv: exit ${rc}, ${out} ${err}")
endif()

execute_process(COMMAND ${run} --export all --csv ${WORK}/tables
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/tables/Tournament.csv
   OR NOT EXISTS ${WORK}/tables/Practise.csv OR EXISTS "${WORK}/tables/Credit Card.csv"
   OR EXISTS ${WORK}/tables/Personal.csv)
  message(FATAL_ERROR "--export all --csv: exit ${rc}, ${out} ${err}")
endif()

execute_process(COMMAND ${run} --export all --xlsx ${WORK}/all.xlsx
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${WORK}/all.xlsx head LIMIT 4 HEX)
if(NOT rc EQUAL 0 OR NOT head STREQUAL "504b0304") # a zip, as a workbook is
  message(FATAL_ERROR "--export all --xlsx: exit ${rc}, ${out} ${err}")
endif()

execute_process(COMMAND ${run} --shared-copy ${WORK}/shared.mdb
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${WORK}/shared.mdb head LIMIT 15 HEX)
if(NOT rc EQUAL 0 OR NOT head STREQUAL "53514c69746520666f726d61742033") # "SQLite format 3"
  message(FATAL_ERROR "--shared-copy: exit ${rc}, ${out} ${err}")
endif()

foreach(words "--export;Credit Card;--csv;${WORK}/c.csv|only from the open vault"
              "--export;Nothing;--xlsx;${WORK}/n.xlsx|is no table of the log database"
              "--export;Lakes|goes with one of --csv OUT and --xlsx OUT"
              "--export;Lakes;--csv;a.csv;--xlsx;b.xlsx|goes with one of --csv OUT and --xlsx OUT"
              "--csv;${WORK}/x.csv|--csv goes with --export TABLE")
  string(REPLACE "|" ";" parts "${words}")
  list(POP_BACK parts expected)
  execute_process(COMMAND ${run} ${parts} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${expected}")
    message(FATAL_ERROR "${parts}: exit ${rc}, ${err}")
  endif()
endforeach()
if(EXISTS ${WORK}/c.csv)
  message(FATAL_ERROR "the vault's cards were written")
endif()
message(STATUS "export: a table and every table as CSV and as a workbook, never the vault's; "
               "a copy to share")
