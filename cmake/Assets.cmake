# Generated assets (rasterised art, synthesised sound) land in ${CMAKE_BINARY_DIR}/data,
# next to which the game also reads the committed sources in data/.
add_custom_target(assets ALL)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/data)

# Art: every SVG under data/art becomes a PNG of the same relative path.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/art/*.svg)
set(ART_OUTPUTS)
foreach(svg ${ART_SOURCES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/data/art ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(png ${CMAKE_BINARY_DIR}/data/art/${rel_png})
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} -o ${png} ${svg}
    DEPENDS ${svg} VERBATIM)
  list(APPEND ART_OUTPUTS ${png})
endforeach()
if(ART_OUTPUTS)
  add_custom_target(art DEPENDS ${ART_OUTPUTS})
  add_dependencies(assets art)
endif()
