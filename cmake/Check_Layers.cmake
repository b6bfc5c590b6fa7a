# The code's layers, lowest first: a file may include files of its own folder and of the folders
# before it, never of a folder after it. With every folder in one order, no include circle can run
# through files of different folders either. Run as a test:
#   cmake -DSOURCE_DIR=<repo> -P cmake/Check_Layers.cmake
# Folders are src/<name>, and src/engine/<name> and src/services/<name> inside those two.
set(LAYERS
  engine/core engine/platform engine/audio engine/scene engine/render engine/anim engine/ui engine/runtime
  rules save services/config services/assets services/clock services/ads
  battle windows battle_ui meta menus autoplay startup app)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "give -DSOURCE_DIR=<the repository>")
endif()

function(layer_of path out)  # path relative to src/
  string(REGEX MATCH "^(engine|services)/[^/]+" folder "${path}")
  if(NOT folder)
    string(REGEX MATCH "^[^/]+" folder "${path}")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(wrong 0)
foreach(source ${sources})
  layer_of("${source}" from)
  list(FIND LAYERS "${from}" from_rank)
  if(from_rank EQUAL -1)
    message(SEND_ERROR "src/${source}: its folder ${from} has no place in the layers (cmake/Check_Layers.cmake)")
    math(EXPR wrong "${wrong} + 1")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" included "${line}")
    if(NOT EXISTS ${SOURCE_DIR}/src/${included})
      continue()  # a header of the same folder named without its folder, or one from outside src
    endif()
    layer_of("${included}" to)
    list(FIND LAYERS "${to}" to_rank)
    if(to_rank GREATER from_rank)
      message(SEND_ERROR "src/${source} (${from}) includes ${included} (${to}), a layer above it")
      math(EXPR wrong "${wrong} + 1")
    endif()
  endforeach()
endforeach()
if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} include(s) against the layers")
endif()
list(LENGTH sources count)
message(STATUS "${count} files keep the layers")
