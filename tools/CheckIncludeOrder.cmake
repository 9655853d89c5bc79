# Checks that every include points down the layers:
#   cmake -DROOT=<source tree> -P tools/CheckIncludeOrder.cmake
# Reads the `#include "folder/..."` lines of the .h and .cpp files under the folders below and
# fails, naming each file and line, when one reaches a folder its layer may not use.

# The layers from the bottom up. A folder may include its own files and the folders of the lines
# above its line, never a folder beside it on its own line. The model folders come first (standard
# C++ only); the Qt windows live in ui/ subfolders, every one above every model folder: runtime/ui
# holds the printing and dialog-layout helpers, views/ui the drawings other windows show.
set(QM_LAYERS
  "runtime"
  "project"
  "workforce"
  "planning references"
  "simulation"
  "conditions"
  "views interaction"
  "shell"
  "runtime/ui"
  "views/ui"
  "conditions/ui planning/ui references/ui interaction/ui workforce/ui"
  "shell/ui"
  "platform"
  "app tools")

if(NOT ROOT)
  message(FATAL_ERROR "Usage: cmake -DROOT=<source tree> -P CheckIncludeOrder.cmake")
endif()

set(rank 0)
set(layer_folders)
foreach(line IN LISTS QM_LAYERS)
  string(REPLACE " " ";" line_folders "${line}")
  foreach(folder IN LISTS line_folders)
    set(rank_of_${folder} ${rank})
    list(APPEND layer_folders ${folder})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

# The layer folder a path lies in: "shell/ui" for "shell/ui/frmApp.h", "shell" for "shell/Autopilot.h".
function(layer_folder_of path out)
  if(path MATCHES "^([^/]+/ui)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    string(REGEX REPLACE "/.*" "" folder "${path}")
    set(${out} ${folder} PARENT_SCOPE)
  endif()
endfunction()

set(faults 0)
foreach(top IN LISTS layer_folders)
  if(top MATCHES "/")
    continue()  # a ui/ folder is read with its top folder
  endif()
  file(GLOB_RECURSE sources "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.cpp")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative "${ROOT}" "${source}")
    layer_folder_of("${relative}" from)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" target "${include}")
      layer_folder_of("${target}" to)
      set(reason "")
      if(NOT DEFINED rank_of_${from})
        set(reason "${from}/ is not in the layer table")
      elseif(NOT DEFINED rank_of_${to})
        set(reason "${to}/ is not in the layer table")
      elseif(NOT to STREQUAL from AND NOT rank_of_${to} LESS rank_of_${from})
        set(reason "${to}/ is not below ${from}/")
      endif()
      if(reason)
        message("${relative}: includes \"${target}\": ${reason}")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) point up the layers or out of them")
endif()
message("Every include points down the layers.")
