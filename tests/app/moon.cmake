# SPDX-License-Identifier: GPL-3.0-or-later
# The lunar calendar from a shell, without a display.
execute_process(COMMAND ${EXE} --moon 2007-01-09 RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Night of Tuesday January 9 2007 00:00\nMoon Waning Gibbous 23% of New\nIllumination: 77.4594[0-9]*%\nAngle: 236.688[0-9]*°\nNext Full Moon: [^\n]+\nNext New Moon: [^\n]+\nNext First Quarter: [^\n]+\nNext Last Quarter: [^\n]+\n$")
  message(FATAL_ERROR "--moon: exit ${rc}, output:\n${out}")
endif()

execute_process(COMMAND ${EXE} --moon-previous 2000-01-21T20:00 RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Night of Friday January 21 2000 20:00\nMoon Waning Gibbous 100% of Full\n"
   OR NOT out MATCHES "Prev Full Moon: [^\n]*1999" OR NOT out MATCHES "Prev New Moon: [^\n]*2000")
  message(FATAL_ERROR "--moon-previous: exit ${rc}, output:\n${out}")
endif()

execute_process(COMMAND ${EXE} --moon RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Night of ")
  message(FATAL_ERROR "--moon for the present time: exit ${rc}, output:\n${out}")
endif()

execute_process(COMMAND ${EXE} --moon 2007-13-01 RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "is not a moment")
  message(FATAL_ERROR "a wrong moment was taken: exit ${rc}, ${err}")
endif()
message(STATUS "moon: printed as the lunar calendar shows it")
