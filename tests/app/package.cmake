# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it: built by CPack from this build, checked with the
# tools of Debian and of the desktops, unpacked into a scratch root and started there
# against a scratch home, where its first start makes the user's data folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)

execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${BUILD}/CPackConfig.cmake -B ${WORK}/out
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB debs ${WORK}/out/creelwise_*_amd64.deb ${WORK}/out/creelwise_*.deb)
list(REMOVE_DUPLICATES debs)
list(LENGTH debs count)
if(NOT rc EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack: exit ${rc}, ${count} packages\n${out}${err}")
endif()
list(GET debs 0 deb)
get_filename_component(deb_name ${deb} NAME)
if(NOT deb_name MATCHES "^creelwise_${VERSION}_[a-z0-9]+\\.deb$")
  message(FATAL_ERROR "the package is named ${deb_name}, not for version ${VERSION}")
endif()

# Its dependencies come from the libraries the program links.
execute_process(COMMAND dpkg-deb --field ${deb} Package Version Depends Description
                RESULT_VARIABLE rc OUTPUT_VARIABLE fields)
if(NOT rc EQUAL 0 OR NOT fields MATCHES "Version: ${VERSION}\n"
   OR NOT fields MATCHES "Depends: [^\n]*libqt6widgets6" OR NOT fields MATCHES "libsqlite3-0")
  message(FATAL_ERROR "package fields: exit ${rc}\n${fields}")
endif()

execute_process(COMMAND dpkg-deb -x ${deb} ${WORK}/root RESULT_VARIABLE rc)
set(usr ${WORK}/root/usr)
foreach(file bin/creelwise share/creelwise/creeldb3.mdb share/creelwise/pass2.mdb
             share/creelwise/pof.rpt share/creelwise/Creelhelp/index.html
             share/applications/org.creelwise.Creelwise.desktop
             share/icons/hicolor/scalable/apps/org.creelwise.Creelwise.svg
             share/metainfo/org.creelwise.Creelwise.metainfo.xml
             share/man/man1/creelwise.1.gz share/doc/creelwise/copyright
             share/doc/creelwise/changelog.gz)
  if(NOT EXISTS ${usr}/${file})
    message(FATAL_ERROR "the package lacks /usr/${file}")
  endif()
endforeach()

# The manual page is the program's --help: the newest option is in it.
execute_process(COMMAND gzip -dc ${usr}/share/man/man1/creelwise.1.gz OUTPUT_VARIABLE page)
if(NOT page MATCHES "where" OR NOT page MATCHES "export")
  message(FATAL_ERROR "the manual page lists not every option:\n${page}")
endif()

# The checks of the desktops and of Debian, where the machine has them.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE}
                          ${usr}/share/applications/org.creelwise.Creelwise.desktop
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: exit ${rc}\n${out}${err}")
  endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net
                          ${usr}/share/metainfo/org.creelwise.Creelwise.metainfo.xml
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate: exit ${rc}\n${out}${err}")
  endif()
endif()
find_program(LINTIAN lintian)
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --no-tag-display-limit ${deb}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if("${out}" MATCHES "(^|\n)E: ")
    message(FATAL_ERROR "lintian reports errors:\n${out}${err}")
  endif()
endif()

# Started from the scratch root: the records go to the user's data folder, filled from the
# share folder on the first start, and the program folder stays as it was.
set(env ${CMAKE_COMMAND} -E env HOME=${WORK}/home --unset=XDG_DATA_HOME QT_QPA_PLATFORM=offscreen)
set(data ${WORK}/home/.local/share/Creelwise)
execute_process(COMMAND ${env} ${usr}/bin/creelwise --where
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "${data}\n")
  message(FATAL_ERROR "--where: exit ${rc}, ${out}${err}")
endif()
file(REMOVE_RECURSE ${data})
# The window itself, started as the applications menu starts it, runs until it is ended.
execute_process(COMMAND ${env} ${usr}/bin/creelwise TIMEOUT 15
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc MATCHES "timeout" OR NOT EXISTS ${data}/creeldb3.mdb OR NOT EXISTS ${data}/pass2.mdb)
  message(FATAL_ERROR "the installed program's first start: ${rc}\n${out}${err}")
endif()
execute_process(COMMAND ${env} ${usr}/bin/creelwise --export all --csv ${WORK}/tables
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/tables/Tournament.csv OR NOT EXISTS ${WORK}/tables/Lakes.csv)
  message(FATAL_ERROR "the delivered tables in the data folder: exit ${rc}\n${out}${err}")
endif()
# A report reads its layout from the share folder and its rows from the user's records.
execute_process(COMMAND ${env} ${usr}/bin/creelwise --report pof.rpt --pdf ${WORK}/pof.pdf
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/pof.pdf)
  message(FATAL_ERROR "a report of the installed program: exit ${rc}\n${out}${err}")
endif()
file(GLOB written RELATIVE ${usr}/share/creelwise ${usr}/share/creelwise/*)
list(SORT written)
if(NOT written MATCHES "creeldb3.mdb" OR written MATCHES "creelwise.ini|Pictures|lock")
  message(FATAL_ERROR "the share folder was written to: ${written}")
endif()
message(STATUS "package: ${deb_name} built, checked, unpacked and started; records in ${data}")
