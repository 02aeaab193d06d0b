# How the program is started: by name from PATH through a link, with Qt's own options, for
# its version; and a staged install as packagers make it.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin ${WORK}/elsewhere)
file(CREATE_LINK ${EXE} ${WORK}/bin/creelwise SYMBOLIC)

# Started through a link on PATH from another folder, it still finds its own folder.
execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${WORK}/bin:$ENV{PATH}"
                        creelwise --report "tournament schedule.rpt" --pdf ${WORK}/schedule.pdf
                WORKING_DIRECTORY ${WORK}/elsewhere
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/schedule.pdf)
  message(FATAL_ERROR "started through a link: exit ${rc}, ${out}${err}")
endif()

execute_process(COMMAND ${WORK}/bin/creelwise --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Creelwise [0-9]+\\.[0-9]+\\.[0-9]+")
  message(FATAL_ERROR "--version: exit ${rc}, ${out}")
endif()

# Qt's own options are taken, also by the commands that start no window system.
execute_process(COMMAND ${EXE} -platform offscreen --moon 2007-01-09
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Moon")
  message(FATAL_ERROR "-platform with --moon: exit ${rc}, ${out}${err}")
endif()

# A layout name that leads out of the program folder is refused, and nothing is written.
execute_process(COMMAND ${EXE} --report ../../etc/passwd --pdf ${WORK}/leak.pdf
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR EXISTS ${WORK}/leak.pdf OR NOT err MATCHES "is not a report layout")
  message(FATAL_ERROR "a layout outside the program folder: exit ${rc}, ${err}")
endif()

# The vault password never stands on the command line; it comes from a file or stdin.
execute_process(COMMAND ${EXE} --create-databases ${WORK}/db --vault-password secret
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR EXISTS ${WORK}/db/pass2.mdb)
  message(FATAL_ERROR "--vault-password was taken: exit ${rc}, ${err}")
endif()
file(WRITE ${WORK}/password "tight lines\n")
execute_process(COMMAND ${EXE} --create-databases ${WORK}/db --vault-password-file -
                INPUT_FILE ${WORK}/password RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/db/pass2.mdb)
  message(FATAL_ERROR "--vault-password-file -: exit ${rc}, ${out}")
endif()
execute_process(COMMAND ${EXE} --create-databases ${WORK}/db2 --vault-password-file ${WORK}/none
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "cannot be read")
  message(FATAL_ERROR "a missing password file: exit ${rc}, ${err}")
endif()

# A staged install: everything lands below DESTDIR, the databases included.
execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${WORK}/stage"
                        ${CMAKE_COMMAND} --install ${BUILD} --prefix /opt/creelwise
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/stage/opt/creelwise/creelwise
   OR NOT EXISTS ${WORK}/stage/opt/creelwise/creeldb3.mdb
   OR NOT EXISTS ${WORK}/stage/opt/creelwise/pof.rpt)
  message(FATAL_ERROR "staged install: exit ${rc}, ${out}${err}")
endif()
message(STATUS "start: through a link, version, Qt options, layout names, password file, staged install")
