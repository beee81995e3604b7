# Bakes every ABC sound source under Assets/ into Ogg Vorbis in the build tree (scripts/bake-sound);
# nothing baked is committed. The game and the tests read the baked files under MOXIA_BAKED_ASSETS.
set(MOXIA_BAKED_ASSETS ${CMAKE_BINARY_DIR}/Assets)
set(MOXIA_SOUNDFONT /usr/share/sounds/sf3/MuseScore_General_Lite.sf3)
foreach(tool abc2midi fluidsynth sox soxi oggenc)
  find_program(MOXIA_${tool} ${tool})
  if(NOT MOXIA_${tool})
    message(FATAL_ERROR "${tool} is missing: run scripts/setup")
  endif()
endforeach()
if(NOT EXISTS ${MOXIA_SOUNDFONT})
  message(FATAL_ERROR "the soundfont ${MOXIA_SOUNDFONT} is missing: run scripts/setup")
endif()

file(GLOB_RECURSE moxia_sound_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Assets/*.abc)
set(moxia_baked_sounds)
foreach(source ${moxia_sound_sources})
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/Assets ${source})
  string(REGEX REPLACE "\\.abc$" ".ogg" baked ${MOXIA_BAKED_ASSETS}/${relative})
  add_custom_command(OUTPUT ${baked}
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/bake-sound ${source} ${baked} ${MOXIA_SOUNDFONT}
    DEPENDS ${source} ${CMAKE_SOURCE_DIR}/scripts/bake-sound
    COMMENT "Baking Assets/${relative}"
    VERBATIM)
  list(APPEND moxia_baked_sounds ${baked})
endforeach()
add_custom_target(baked_sounds ALL DEPENDS ${moxia_baked_sounds})
set(MOXIA_BAKED_SOUNDS ${moxia_baked_sounds})
