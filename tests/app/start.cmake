# SPDX-License-Identifier: GPL-3.0-or-later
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

# A folder install keeps its records beside the program, or in the folder given.
get_filename_component(exe_folder ${EXE} DIRECTORY)
execute_process(COMMAND ${WORK}/bin/creelwise --where RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "${exe_folder}\n")
  message(FATAL_ERROR "--where of a folder install: exit ${rc}, ${out}")
endif()
execute_process(COMMAND ${EXE} --program-folder ${WORK}/elsewhere --where
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "${WORK}/elsewhere\n")
  message(FATAL_ERROR "--where with --program-folder: exit ${rc}, ${out}")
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
   OR NOT EXISTS ${WORK}/stage/opt/creelwise/pof.rpt
   OR NOT EXISTS ${WORK}/stage/opt/creelwise/Creelhelp/index.html
   OR NOT EXISTS ${WORK}/stage/opt/creelwise/creelwise.svg
   # the package's layout is a component of its own, left out here
   OR EXISTS ${WORK}/stage/opt/creelwise/bin OR EXISTS ${WORK}/stage/opt/creelwise/share)
  message(FATAL_ERROR "staged install: exit ${rc}, ${out}${err}")
endif()

# The desktop launcher, the icon and the command on PATH, all in the user's home.
set(home ${WORK}/home)
execute_process(COMMAND ${CMAKE_COMMAND} -E env "HOME=${home}" --unset=XDG_DATA_HOME
                        "PATH=/usr/bin:/bin" bash ${SCRIPTS}/desktop-install.sh
                        "${WORK}/stage/opt/creelwise"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${home}/.local/share/applications/creelwise.desktop launcher)
if(NOT rc EQUAL 0 OR NOT launcher MATCHES "Exec=\"${WORK}/stage/opt/creelwise/creelwise\""
   OR NOT EXISTS ${home}/.local/share/icons/hicolor/scalable/apps/creelwise.svg
   OR NOT out MATCHES "Add ${home}/.local/bin to your PATH")
  message(FATAL_ERROR "desktop install: exit ${rc}, ${out}${err}\n${launcher}")
endif()
execute_process(COMMAND ${home}/.local/bin/creelwise --version RESULT_VARIABLE rc
                OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Creelwise")
  message(FATAL_ERROR "the creelwise command: exit ${rc}, ${out}")
endif()
message(STATUS "start: through a link, version, Qt options, layout names, password file, "
               "staged install, desktop launcher, the folder of the records")
