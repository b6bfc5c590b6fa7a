# The page: index.html with its script buzzoff.js, the WebAssembly module and the data package. The art and
# sound are made by a desktop tree's tools (scripts/web_build builds them), since those tools run here.
set(BUZZOFF_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/debug/data" CACHE PATH "A desktop tree's generated data")
set(BUZZOFF_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH "The typeface packed into the page")

set_target_properties(buzzoff PROPERTIES SUFFIX ".js")
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
# The data lands under /data in the page's file system; web/pre.js points the game's roots and font there.
target_link_options(buzzoff PRIVATE
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data/source"
  "SHELL:--preload-file ${BUZZOFF_WEB_ASSETS}@/data/build"
  "SHELL:--preload-file ${BUZZOFF_WEB_FONT}@/data/font/game.ttc"
  "SHELL:--exclude-file *.svg"
  -lidbfs.js
  -sUSE_SDL=0
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV']")
set_property(TARGET buzzoff APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/web/pre.js")
