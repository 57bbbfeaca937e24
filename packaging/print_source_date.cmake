# Prints the packages' time, as the configured package_times.cmake chooses it:
#   cmake -DTIMES=BUILD/package_times.cmake -P packaging/print_source_date.cmake
include(${TIMES})
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "$ENV{SOURCE_DATE_EPOCH}")
