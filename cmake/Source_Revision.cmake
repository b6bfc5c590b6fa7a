# The source revision the game is built from, for --version. Git is asked at every build, so a new
# commit needs no new configure; the header is rewritten only when the answer changed, so an
# unchanged tree rebuilds nothing.
set(SOURCE_REVISION_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)
add_custom_target(source_revision
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUTPUT=${SOURCE_REVISION_INCLUDE_DIR}/Source_Revision.h
          -P ${CMAKE_SOURCE_DIR}/cmake/Write_Source_Revision.cmake
  BYPRODUCTS ${SOURCE_REVISION_INCLUDE_DIR}/Source_Revision.h
  VERBATIM)
