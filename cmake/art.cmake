# Art sources stay text: every folder under Assets/ that holds SVG files is one atlas. The build rasterises
# each SVG with rsvg-convert and packs the folder into <build>/baked/<folder>.png with an index
# <folder>.atlas of named rectangles. Nothing baked is committed.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(MOXIA_BAKED_DIR ${CMAKE_BINARY_DIR}/baked)

file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Assets/*.svg)
set(art_folders "")
foreach(svg ${art_sources})
  get_filename_component(folder ${svg} DIRECTORY)
  list(APPEND art_folders ${folder})
endforeach()
list(REMOVE_DUPLICATES art_folders)

set(art_outputs "")
foreach(folder ${art_folders})
  file(RELATIVE_PATH address ${CMAKE_SOURCE_DIR} ${folder})
  file(GLOB parts CONFIGURE_DEPENDS ${folder}/*.svg)
  list(SORT parts)
  set(pairs "")
  set(part_pngs "")
  foreach(svg ${parts})
    get_filename_component(name ${svg} NAME_WLE)
    set(png ${MOXIA_BAKED_DIR}/parts/${address}/${name}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${MOXIA_BAKED_DIR}/parts/${address}
      COMMAND ${RSVG_CONVERT} -o ${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Rasterising ${address}/${name}.svg" VERBATIM)
    list(APPEND pairs ${svg} ${png})
    list(APPEND part_pngs ${png})
  endforeach()
  get_filename_component(parent ${MOXIA_BAKED_DIR}/${address} DIRECTORY)
  add_custom_command(OUTPUT ${MOXIA_BAKED_DIR}/${address}.png ${MOXIA_BAKED_DIR}/${address}.atlas
    COMMAND ${CMAKE_COMMAND} -E make_directory ${parent}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
      $<TARGET_FILE:bake_atlas> ${MOXIA_BAKED_DIR}/${address}.png ${MOXIA_BAKED_DIR}/${address}.atlas ${pairs}
    DEPENDS bake_atlas ${part_pngs} ${parts}
    COMMENT "Packing the atlas ${address}" VERBATIM)
  list(APPEND art_outputs ${MOXIA_BAKED_DIR}/${address}.png ${MOXIA_BAKED_DIR}/${address}.atlas)
endforeach()
add_custom_target(art ALL DEPENDS ${art_outputs})
set(MOXIA_ART_OUTPUTS ${art_outputs})
