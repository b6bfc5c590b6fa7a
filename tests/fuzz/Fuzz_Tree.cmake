# The fuzz tree (preset "fuzz", clang): one libFuzzer program per file of tests/fuzz/targets, named
# fuzz_<target> after the file (Save_Target.cpp -> fuzz_save), and its tests:
#   fuzz.<target>.run      a bounded coverage-guided run from the committed corpus (new inputs stay in
#                          the build tree; scripts/fuzz runs longer and merges them into the corpus)
#   fuzz.<target>.crash.<file>  each input under tests/fuzz/crashes/<target> once: inputs that broke
#                          the game, kept so that they stay mended
set(BUZZOFF_FUZZ_SECONDS 25 CACHE STRING "Seconds each fuzz target runs in its bounded test")
set(FUZZ_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz)
# The screens need the rasterised art; the sounds they can do without (the null device plays nothing).
include(cmake/Assets.cmake)

file(GLOB FUZZ_HARNESS CONFIGURE_DEPENDS ${FUZZ_DIR}/harness/*.cpp)
add_library(fuzz_harness STATIC ${FUZZ_HARNESS} ${CMAKE_SOURCE_DIR}/tests/support/Reset_For_Tests.cpp)
target_include_directories(fuzz_harness PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(fuzz_harness PUBLIC buzzoff_all)
target_compile_definitions(fuzz_harness PUBLIC BUZZOFF_LIBFUZZER)

file(GLOB FUZZ_TARGETS CONFIGURE_DEPENDS ${FUZZ_DIR}/targets/*_Target.cpp)
foreach(source ${FUZZ_TARGETS})
  get_filename_component(file_name ${source} NAME_WE)
  string(REGEX REPLACE "_Target$" "" name ${file_name})
  string(TOLOWER ${name} name)
  add_executable(fuzz_${name} ${source})
  target_link_libraries(fuzz_${name} PRIVATE fuzz_harness)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_${name} assets)

  set(work ${CMAKE_BINARY_DIR}/fuzz_work/${name})
  set(options -timeout=30 -print_final_stats=1 -artifact_prefix=${work}/artifacts/)
  if(EXISTS ${FUZZ_DIR}/dict/${name}.dict)
    list(APPEND options -dict=${FUZZ_DIR}/dict/${name}.dict)
  endif()
  # Each run starts from the committed corpus alone, so its time goes to new inputs and not to
  # replaying an earlier run's finds; those stay in check_corpus until the next run.
  string(JOIN " " run_options ${options})
  add_test(NAME fuzz.${name}.run
    COMMAND sh -c "rm -rf '${work}/check_corpus' && mkdir -p '${work}/check_corpus' '${work}/artifacts' && exec '$<TARGET_FILE:fuzz_${name}>' ${run_options} -max_total_time=${BUZZOFF_FUZZ_SECONDS} '${work}/check_corpus' '${FUZZ_DIR}/corpus/${name}'")
  set_tests_properties(fuzz.${name}.run PROPERTIES TIMEOUT 600)

  file(GLOB crashes CONFIGURE_DEPENDS ${FUZZ_DIR}/crashes/${name}/*)
  foreach(crash ${crashes})
    get_filename_component(crash_name ${crash} NAME)
    # Its own folder for what a failure leaves, so it runs alone as well as after the bounded run.
    add_test(NAME fuzz.${name}.crash.${crash_name}
      COMMAND sh -c "mkdir -p '${work}/artifacts' && exec '$<TARGET_FILE:fuzz_${name}>' ${run_options} '${crash}'")
  endforeach()
endforeach()
