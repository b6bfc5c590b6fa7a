# The browser build's libraries: static WebAssembly builds of Debian's sources made by scripts/web_libs,
# under the same target names the desktop build gets from pkg-config and CMake's own finders.
set(BUZZOFF_WEB_LIBS "${CMAKE_SOURCE_DIR}/build/web_libs/prefix" CACHE PATH "Install prefix of scripts/web_libs")
if(NOT EXISTS "${BUZZOFF_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${BUZZOFF_WEB_LIBS}: run scripts/web_libs first")
endif()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${BUZZOFF_WEB_LIBS}/include/SDL2")
foreach(lib SDL2_ttf freetype SDL2_image SDL2_mixer SDL2)
  target_link_libraries(PkgConfig::SDL2 INTERFACE "${BUZZOFF_WEB_LIBS}/lib/lib${lib}.a")
endforeach()

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE "${BUZZOFF_WEB_LIBS}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE "${BUZZOFF_WEB_LIBS}/lib/libsqlite3.a")

# The JSON library is headers only; copied beside the build so the system's other headers stay out of sight.
find_path(BUZZOFF_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY "${BUZZOFF_JSON_HEADERS}/nlohmann" DESTINATION "${CMAKE_BINARY_DIR}/json_include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${CMAKE_BINARY_DIR}/json_include")

# The browser gives no threads without special headers: the game runs on the page's one thread.
add_library(Threads::Threads INTERFACE IMPORTED)

# Exceptions carry parse errors in the rules and the save; the browser's own unwinding is the fast way.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# CMake knows whole archives for the desktop linkers only; emcc passes these on to its own.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "-Wl,--whole-archive <LIBRARY> -Wl,--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# The software rasteriser's SSE2 paths become WebAssembly SIMD, which every current browser runs.
add_compile_options(-msimd128 -msse2)
