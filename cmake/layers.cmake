# Each layer sees only its own headers and those of the layers below it. The include roots are folders
# in the build tree holding a link to the layer's sources, so "#include "game/..."" from the engine
# does not resolve and fails the build.
set(MOXIA_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# Precompiled headers, each layer's a superset of the one below: the standard and third-party headers that
# most files read, and the lower layers' most included headers. A layer's own headers stay out, so that
# editing one rebuilds only the files that include it. Parsed once per target instead of once per file; the
# templates they instantiate (nlohmann's parser, through its literal) are instantiated once as well.
set(MOXIA_PCH_ENGINE <algorithm> <any> <cstdint> <functional> <memory> <optional> <stdexcept> <string>
  <string_view> <unordered_map> <utility> <vector> <coroutine> <fmt/format.h> <glm/glm.hpp> <tsl/ordered_map.h>)
set(MOXIA_PCH_FRAMEWORK_CORE ${MOXIA_PCH_ENGINE} <nlohmann/json.hpp>
  [["engine/core/log.h"]] [["engine/core/ref.h"]] [["engine/scene/world.h"]] [["engine/scene/entity.h"]]
  [["engine/content/type_catalogue.h"]] [["engine/content/fields.h"]] [["engine/routines/routine.h"]])
set(MOXIA_PCH_FRAMEWORK_SERVICES ${MOXIA_PCH_FRAMEWORK_CORE}
  [["framework/core/json_fields.h"]] [["framework/core/z_json.h"]] [["framework/core/z_log.h"]] [["framework/core/zorvek_manager.h"]]
  [["framework/core/zorvek_manager_factory.h"]])
set(MOXIA_PCH_GAME ${MOXIA_PCH_FRAMEWORK_SERVICES}
  [["engine/content/asset_catalogue.h"]] [["engine/graphics/graphics_fields.h"]] [["engine/ui/button.h"]] [["engine/ui/text.h"]]
  [["framework/services/settings_manager.h"]] [["framework/services/resource_manager.h"]] [["framework/services/ui_manager.h"]])

# moxia_layer(TARGET SOURCE_SUBDIR [DEPENDS targets...] [PCH headers...])
function(moxia_layer target subdir)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PCH" ${ARGN})
  set(root ${MOXIA_INCLUDE_ROOT}/${target})
  get_filename_component(link_parent ${root}/${subdir} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  if(NOT EXISTS ${root}/${subdir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${subdir} ${root}/${subdir} SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${subdir}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    set(scope INTERFACE)
  endif()
  if(ARG_DEPENDS)
    target_link_libraries(${target} ${scope} ${ARG_DEPENDS})
  endif()
  if(ARG_PCH AND sources)
    target_precompile_headers(${target} PRIVATE ${ARG_PCH})
  endif()
endfunction()
