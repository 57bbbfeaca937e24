# SYN_RELEASE_EPOCH from SYN_RELEASE_DATE (YYYY-MM-DD): the packages' time
# when neither SOURCE_DATE_EPOCH nor a commit gives one (package_times.cmake.in).
# The release day's first second (UTC), by the days-from-civil reckoning
# (the year counted from March, so that the leap day ends it).
string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-0?([0-9]+)$" _ ${SYN_RELEASE_DATE})
set(syn_year ${CMAKE_MATCH_1})
set(syn_month ${CMAKE_MATCH_2})
set(syn_day ${CMAKE_MATCH_3})
if(syn_month LESS_EQUAL 2)
  math(EXPR syn_year "${syn_year} - 1")
  math(EXPR syn_month "${syn_month} + 9")
else()
  math(EXPR syn_month "${syn_month} - 3")
endif()
math(EXPR SYN_RELEASE_EPOCH "(${syn_year} * 365 + ${syn_year} / 4 - ${syn_year} / 100 + ${syn_year} / 400
                             + (153 * ${syn_month} + 2) / 5 + ${syn_day} - 1 - 719468) * 86400")
