# Read by cpack before it makes a package.

# A package of shared data needs their group (FAIRWAY_GROUP), without which
# no player could write them.
if(CPACK_ATELIER_UNSHARED)
  message(FATAL_ERROR "No group for the shared data of ${CPACK_ATELIER_UNSHARED}: "
                      "configure with -DFAIRWAY_GROUP=games (the package preset does)")
endif()

# Every time in the packages (their members', their files') is
# SOURCE_DATE_EPOCH: the environment's when it sets one (a distribution's
# build), otherwise the latest packaging/changelog entry's, so that the same
# source gives the same packages whenever and wherever it is built.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_ATELIER_SOURCE_DATE_EPOCH}")
endif()
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is no count of seconds: '$ENV{SOURCE_DATE_EPOCH}'")
endif()

# The synopsis is each package's own: the first line of its description.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
