# Writes BUZZOFF_SOURCE_REVISION into a header: the commit of the source tree ("-dirty" when it has
# changes that are not committed), or "unknown" for a tree that is no git checkout.
#   cmake -DSOURCE_DIR=<repo> -DOUTPUT=<header> -P cmake/Write_Source_Revision.cmake
set(revision "")
find_package(Git QUIET)
if(GIT_FOUND)
  # No optional locks: a build must not take the index from someone working in the same checkout.
  execute_process(COMMAND ${GIT_EXECUTABLE} --no-optional-locks -C ${SOURCE_DIR} describe --always --dirty --abbrev=12
    OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(revision "")
  endif()
endif()
if(revision STREQUAL "")
  set(revision unknown)
endif()
set(text "#pragma once\n// Written by the build (cmake/Write_Source_Revision.cmake): the commit this game is built from.\n#define BUZZOFF_SOURCE_REVISION \"${revision}\"\n")
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
