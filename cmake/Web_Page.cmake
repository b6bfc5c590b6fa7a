# The page: index.html with its script buzzoff.js, the WebAssembly module and the data package. The art and
# sound are made by a desktop tree's tools (scripts/web_build builds them), since those tools run here.
set(BUZZOFF_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/debug/data" CACHE PATH "A desktop tree's generated data")
set(BUZZOFF_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH "The typeface packed into the page")

set_target_properties(buzzoff PROPERTIES SUFFIX ".js")
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
# The page's sound: the desktop clips at half the rate in one channel (web/pack_sound.js).
file(GLOB BUZZOFF_WEB_CLIPS CONFIGURE_DEPENDS ${BUZZOFF_WEB_ASSETS}/audio/*)
set(BUZZOFF_WEB_SOUND ${CMAKE_BINARY_DIR}/page_sound)
add_custom_command(OUTPUT ${BUZZOFF_WEB_SOUND}/.packed
  COMMAND node ${CMAKE_SOURCE_DIR}/web/pack_sound.js ${BUZZOFF_WEB_ASSETS}/audio ${BUZZOFF_WEB_SOUND}
  COMMAND ${CMAKE_COMMAND} -E touch ${BUZZOFF_WEB_SOUND}/.packed
  DEPENDS ${BUZZOFF_WEB_CLIPS} ${CMAKE_SOURCE_DIR}/web/pack_sound.js
  COMMENT "Packing the page's sound"
  VERBATIM)
add_custom_target(page_sound DEPENDS ${BUZZOFF_WEB_SOUND}/.packed)
add_dependencies(buzzoff page_sound)
# The data lands under /data in the page's file system; web/pre.js points the game's roots and font there.
target_link_options(buzzoff PRIVATE
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data/source"
  "SHELL:--preload-file ${BUZZOFF_WEB_ASSETS}/art@/data/build/art"
  "SHELL:--preload-file ${BUZZOFF_WEB_SOUND}@/data/build/audio"
  "SHELL:--exclude-file .packed"
  "SHELL:--preload-file ${BUZZOFF_WEB_FONT}@/data/font/game.ttc"
  "SHELL:--exclude-file *.svg"
  -lidbfs.js
  -sUSE_SDL=0
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','UTF8ToString']")
set_property(TARGET buzzoff APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/web/pre.js" "${BUZZOFF_WEB_SOUND}/.packed")
