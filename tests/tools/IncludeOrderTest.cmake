# Runs tools/CheckIncludeOrder.cmake on a small tree whose includes all point down, which must
# pass, and then on that tree with one wrong include planted at a time, which must fail and
# name the planted line.
#   cmake -DCHECK=<CheckIncludeOrder.cmake> -DWORK=<scratch folder> -P IncludeOrderTest.cmake

function(run_check out_result out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

function(write_clean_tree)
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/runtime/Variant.h "#pragma once\n#include <string>\n")
  file(WRITE ${WORK}/project/Task.h "#pragma once\n#include \"runtime/Variant.h\"\n")
  file(WRITE ${WORK}/project/Task.cpp "#include \"project/Task.h\"\n")
  file(WRITE ${WORK}/simulation/Project.h "#pragma once\n#include \"project/Task.h\"\n#include \"workforce/Worker.h\"\n")
  file(WRITE ${WORK}/workforce/Worker.h "#pragma once\n#include \"project/Task.h\"\n")
  file(WRITE ${WORK}/runtime/ui/Printing.h "#pragma once\n#include \"runtime/Variant.h\"\n")
  file(WRITE ${WORK}/shell/ui/frmApp.cpp
       "#include \"shell/ui/frmApp.h\"\n#include \"runtime/ui/Printing.h\"\n#include \"simulation/Project.h\"\n")
  file(WRITE ${WORK}/shell/ui/frmApp.h "#pragma once\n#include <QMainWindow>\n")
endfunction()

write_clean_tree()
run_check(result text)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The check refused a tree whose includes all point down:\n${text}")
endif()

# Each case: the file, the include planted in it, and why it is wrong.
set(cases
  "runtime/Variant.cpp|simulation/Project.h|simulation/ is not below runtime/"
  "workforce/Worker.h|simulation/Project.h|simulation/ is not below workforce/"
  "project/Task.cpp|runtime/ui/Printing.h|runtime/ui/ is not below project/"
  "planning/Plan.cpp|references/References.h|references/ is not below planning/"
  "runtime/ui/Printing.h|shell/ui/frmApp.h|shell/ui/ is not below runtime/ui/"
  "project/Task.cpp|gadgets/Gadget.h|gadgets/ is not in the layer table")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 include)
  list(GET parts 2 reason)
  write_clean_tree()
  file(APPEND ${WORK}/${file} "#include \"${include}\"\n")
  run_check(result text)
  if(result EQUAL 0)
    message(FATAL_ERROR "The check passed ${file} including ${include}:\n${text}")
  endif()
  string(FIND "${text}" "${file}: includes \"${include}\": ${reason}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "The check refused ${file} including ${include} without saying why:\n${text}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
message("The check passes a downward tree and names each planted include.")
