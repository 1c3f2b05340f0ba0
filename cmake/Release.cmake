# The release this source is, read from packaging/changelog (the Debian
# changelog, whose first entry is the latest release):
#   ATELIER_RELEASE_DATE           its date, YYYY-MM-DD (the manual page's);
#   ATELIER_SOURCE_DATE_EPOCH      its time in seconds since 1970 (UTC), the
#                                  packages' SOURCE_DATE_EPOCH when the
#                                  environment gives none.
# The first entry must be this project's version.  The date is the entry's
# own, so that the same source gives the same packages whenever it is built.
set(ATELIER_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ATELIER_CHANGELOG})

file(STRINGS ${ATELIER_CHANGELOG} changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^atelier \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: its first entry is not version ${PROJECT_VERSION}")
endif()
# The first trailer line closes the first entry:
#  -- name <address>  Mon, 21 Dec 2026 12:00:00 +0000
file(STRINGS ${ATELIER_CHANGELOG} changelog_trailer LIMIT_COUNT 1 REGEX "^ -- ")
set(trailer_date "[A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
set(trailer_time "([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([+-])([0-9][0-9])([0-9][0-9])$")
if(NOT changelog_trailer MATCHES "^ -- [^<]+<[^>]+>  ${trailer_date}${trailer_time}")
  message(FATAL_ERROR "packaging/changelog: the first entry's trailer line has no date of the "
                      "form 'Mon, 21 Dec 2026 12:00:00 +0000': '${changelog_trailer}'")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(seconds_of_day "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
set(offset "${CMAKE_MATCH_7}(${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
if(month LESS 0)
  message(FATAL_ERROR "packaging/changelog: no month '${CMAKE_MATCH_2}' in '${changelog_trailer}'")
endif()
math(EXPR month "${month} + 1")

# Days from 1970-01-01 to the date (the proleptic Gregorian calendar, counted
# in years that start on 1 March, so that the leap day ends a year).
if(month LESS_EQUAL 2)
  math(EXPR march_year "${year} - 1")
  math(EXPR march_month "${month} + 9")
else()
  set(march_year ${year})
  math(EXPR march_month "${month} - 3")
endif()
math(EXPR era "${march_year} / 400")
math(EXPR year_of_era "${march_year} - ${era} * 400")
math(EXPR day_of_year "(153 * ${march_month} + 2) / 5 + ${day} - 1")
math(EXPR day_of_era
  "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
# The local time given minus its offset is UTC.
math(EXPR ATELIER_SOURCE_DATE_EPOCH "${days} * 86400 + ${seconds_of_day} - ${offset}")

if(day LESS 10)
  set(day "0${day}")
endif()
if(month LESS 10)
  set(month "0${month}")
endif()
set(ATELIER_RELEASE_DATE "${year}-${month}-${day}")
