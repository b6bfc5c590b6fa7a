# Every C++ source under src/, tests/ and tools/ is laid out as .clang-format says. Run as a test:
#   cmake -DSOURCE_DIR=<repo> -P cmake/Check_Format.cmake
# Pinned to one clang-format: another version lays out some lines differently.
# To apply the style: clang-format-14 -i $(git ls-files '*.cpp' '*.h')
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "give -DSOURCE_DIR=<the repository>")
endif()
find_program(CLANG_FORMAT clang-format-14)
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format-14 is not installed (scripts/setup installs it)")
endif()
file(GLOB_RECURSE sources
  ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h
  ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tools/*.h)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
  RESULT_VARIABLE result ERROR_VARIABLE complaints)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${complaints}\nSome sources are not in the house style; apply it with clang-format-14 -i")
endif()
