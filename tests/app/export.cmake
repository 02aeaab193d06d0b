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

# The catches as a spreadsheet: a new table, exported like the delivered ones.
execute_process(COMMAND ${run} --export Catches --csv ${WORK}/catches.csv
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${WORK}/catches.csv catches)
if(NOT rc EQUAL 0 OR NOT catches MATCHES "^Id,Owner,Record,Day,Time,Species,Weight")
  message(FATAL_ERROR "--export Catches --csv: exit ${rc}, ${out} ${err} ${catches}")
endif()

# Waypoints from a chartplotter: a dry run stores nothing, --commit stores them, a second
# import leaves them out, and they go back out as GPX.
file(WRITE ${WORK}/plotter.gpx
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" "
     "version=\"1.1\" creator=\"GPSMAP 8612\">\n<wpt lat=\"34.4412980\" lon=\"-86.1955320\">"
     "<ele>181.4</ele><name>Hump</name><sym>Fishing Area</sym></wpt>\n<wpt lat=\"34.3981\" "
     "lon=\"-86.2113\"><name>Docks</name></wpt>\n</gpx>\n")
execute_process(COMMAND ${run} --import-gpx ${WORK}/plotter.gpx --lake Guntersville
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "add\tHump\t34.4412980\t-86.1955320" OR NOT out MATCHES "Nothing was stored")
  message(FATAL_ERROR "--import-gpx dry run: exit ${rc}, ${out} ${err}")
endif()
execute_process(COMMAND ${run} --import-gpx ${WORK}/plotter.gpx --lake Guntersville --commit
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "2 waypoints added to Guntersville")
  message(FATAL_ERROR "--import-gpx --commit: exit ${rc}, ${out} ${err}")
endif()
execute_process(COMMAND ${run} --import-gpx ${WORK}/plotter.gpx --lake Guntersville
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "leave out\tHump \\(the lake has a spot of that name\\)")
  message(FATAL_ERROR "--import-gpx again: exit ${rc}, ${out} ${err}")
endif()
execute_process(COMMAND ${run} --export-gpx ${WORK}/boat.gpx --lake Guntersville
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${WORK}/boat.gpx boat)
if(NOT rc EQUAL 0 OR NOT boat MATCHES "<wpt lat=\"34.4412980\" lon=\"-86.1955320\">")
  message(FATAL_ERROR "--export-gpx: exit ${rc}, ${out} ${err} ${boat}")
endif()
file(WRITE ${WORK}/hostile.gpx "<?xml version=\"1.0\"?><!DOCTYPE gpx [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><gpx><wpt lat=\"1\" lon=\"1\"><name>&x;</name></wpt></gpx>")
execute_process(COMMAND ${run} --import-gpx ${WORK}/hostile.gpx --lake Guntersville --commit
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "document type" OR out MATCHES "root:")
  message(FATAL_ERROR "--import-gpx of a file with an entity: exit ${rc}, ${out} ${err}")
endif()

foreach(words "--export;Credit Card;--csv;${WORK}/c.csv|only from the open vault"
              "--export;Nothing;--xlsx;${WORK}/n.xlsx|is no table of the log database"
              "--export;Lakes|goes with one of --csv OUT and --xlsx OUT"
              "--export;Lakes;--csv;a.csv;--xlsx;b.xlsx|goes with one of --csv OUT and --xlsx OUT"
              "--csv;${WORK}/x.csv|--csv goes with --export TABLE"
              "--import-gpx;${WORK}/plotter.gpx|goes with --lake NAME"
              "--lake;Pickwick|--lake goes with --import-gpx FILE or --export-gpx OUT"
              "--export-gpx;${WORK}/b.gpx;--commit|--commit goes with --import-gpx FILE")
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
               "a copy to share; the catches; waypoints to and from GPX")
