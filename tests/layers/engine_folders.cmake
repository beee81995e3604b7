# The engine's folders depend one way: a file may include headers of its own folder and of the folders
# before it in this list, never of one after it. A new folder takes its place here.
#   cmake -DROOT=<folder holding engine/> -P engine_folders.cmake
set(order core platform routines scene content audio graphics physics navigation ui tween animation behaviour dialogue store)
# Inclusions the wrong way that are still to be turned round: "file|folder it includes".
set(known
  "engine/routines/scheduler.cpp|scene"
  "engine/scene/entity.cpp|content"
  "engine/content/type_catalogue.h|content")

if(NOT ROOT)
  message(FATAL_ERROR "engine folders: ROOT (the folder holding engine/) is not set")
endif()
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${ROOT}/engine ${ROOT}/engine/*)
set(wrong 0)
foreach(folder ${folders})
  if(NOT IS_DIRECTORY ${ROOT}/engine/${folder})
    continue()
  endif()
  list(FIND order ${folder} rank)
  if(rank EQUAL -1)
    message(SEND_ERROR "engine/${folder} has no place in the order of engine folders (tests/layers/engine_folders.cmake)")
    math(EXPR wrong "${wrong} + 1")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/engine/${folder}/*.h ${ROOT}/engine/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"engine/[a-z_0-9]+/")
    foreach(line ${includes})
      string(REGEX REPLACE ".*\"engine/([a-z_0-9]+)/.*" "\\1" used "${line}")
      list(FIND order ${used} usedRank)
      if(usedRank GREATER rank OR usedRank EQUAL -1)
        message(SEND_ERROR "${file} (engine/${folder}) includes engine/${used}, which comes after it")
        math(EXPR wrong "${wrong} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(wrong GREATER 0)
  message(FATAL_ERROR "engine folders: ${wrong} faults")
endif()
