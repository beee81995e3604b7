# Compiler, linker and cache settings shared by every target.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "Build with clang (the presets choose clang++-19); g++ 12 miscompiles coroutine temporaries.")
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # Precompiled headers need these sloppiness settings for ccache to hit.
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Unity builds: a target's sources compile a few at a time as one translation unit, so the headers and
# templates they share are parsed and instantiated once a batch instead of once a file. The game layer, the
# one edited most, compiles file by file (game/CMakeLists.txt; it holds no comment, as a test preprocesses
# it). -DCMAKE_UNITY_BUILD=OFF builds every target file by file.
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

# The dev preset keeps line tables only (CMakePresets.json): the sanitizers' reports and a debugger's
# stack and stepping need no more, and a clean build compiles about a tenth faster. To see local variables
# in a debugger, configure with -DCMAKE_CXX_FLAGS_DEBUG=-g.
# Debug information stays in .dwo files beside the objects, so the linker neither reads nor writes it: a
# change relinks the dozen programs that use the game in seconds. Debuggers and the sanitizers'
# symbolizer read the .dwo files.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-gsplit-dwarf)
endif()

# Game arithmetic is float in the order written.
add_compile_options(-ffp-contract=off -fno-fast-math -Wall -Wextra -Wno-unused-parameter)

if(MOXIA_FUZZ)
  # Every library carries libFuzzer's coverage; only the fuzz programs link its driver. -O1 keeps a run fast
  # enough to be useful while the sanitizers still see everything.
  add_compile_options(-fsanitize=fuzzer-no-link -O1)
endif()

if(MOXIA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
