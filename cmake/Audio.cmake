# Sound: every definition data/audio/<Name>.json becomes ${CMAKE_BINARY_DIR}/data/audio/<Name>.wav,
# synthesised by tools/audio_build. A clip is made again when its definition or the tool changes.
# The builder renders minutes of audio per build; optimised even in debug trees it takes seconds, not a minute.
target_compile_options(audio_build PRIVATE -O2)

file(GLOB AUDIO_DEFINITIONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/audio/*.json)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/data/audio)
set(AUDIO_OUTPUTS)
foreach(definition ${AUDIO_DEFINITIONS})
  get_filename_component(clip ${definition} NAME_WE)
  set(wav ${CMAKE_BINARY_DIR}/data/audio/${clip}.wav)
  add_custom_command(OUTPUT ${wav}
    COMMAND audio_build ${definition} ${wav}
    DEPENDS ${definition} audio_build
    COMMENT "Synthesising ${clip}.wav"
    VERBATIM)
  list(APPEND AUDIO_OUTPUTS ${wav})
endforeach()
if(AUDIO_OUTPUTS)
  add_custom_target(audio DEPENDS ${AUDIO_OUTPUTS})
  add_dependencies(assets audio)
endif()
