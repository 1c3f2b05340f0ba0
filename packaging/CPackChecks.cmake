# Read by cpack: a package of shared data needs their group (FAIRWAY_GROUP),
# without which no player could write them.
if(CPACK_ATELIER_UNSHARED)
  message(FATAL_ERROR "No group for the shared data of ${CPACK_ATELIER_UNSHARED}: "
                      "configure with -DFAIRWAY_GROUP=games (the package preset does)")
endif()

# The synopsis is each package's own: the first line of its description.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
