# The include rules (cmake/CheckIncludes.cmake) on small trees made here: each broken rule fails
# the check with the file and the rule it breaks; a tree that keeps them passes.
#   cmake -DCHECK=<CheckIncludes.cmake> -DWORK=<scratch folder> -P test_include_rules.cmake
cmake_minimum_required(VERSION 3.25)

# A tree that keeps every rule: each folder includes what it may.
set(clean_tree
    "records/Track.h|#pragma once"
    "options/Cars.h|#include \"records/Track.h\""
    "texts/Lines.h|#include \"options/Cars.h\""
    "storage/File.h|#include \"texts/Lines.h\""
    "app/Load.h|#include \"storage/File.h\""
    "app/Load.cpp|#include \"app/Load.h\""
    "cli/Tool.cpp|#include \"app/Load.h\""
    "ui/common/Sizes.h|#include \"app/Load.h\""
    "ui/port/Port.h|#include \"ui/common/Sizes.h\""
    "ui/fields/Field.h|#include \"ui/port/Port.h\""
    "ui/windows/Editor.h|#include \"ui/fields/Field.h\""
    "ui/pages/Page.h|#include \"ui/windows/Editor.h\""
    "ui/pages/Page.cpp|#include \"ui/pages/Page.h\"\n#include \"page.moc\""
    "ui/shell/Main.h|#include \"ui/pages/Page.h\""
    "ui/main.cpp|#include \"ui/shell/Main.h\"")

# Each case: why | the file added to the clean tree | what the check must say.
set(cases
    "a page that includes the shell|ui/pages/Bad.cpp|#include \"ui/shell/Main.h\"|src/ui/pages/Bad.cpp: includes \"ui/shell/Main.h\""
    "a window that includes the shell|ui/windows/Bad.cpp|#include \"ui/shell/Main.h\"|src/ui/windows/Bad.cpp: includes \"ui/shell/Main.h\""
    "a window that includes a page|ui/windows/Bad.h|#include \"ui/pages/Page.h\"|src/ui/windows/Bad.h: includes \"ui/pages/Page.h\""
    "app that includes the window|app/Bad.cpp|#include \"ui/common/Sizes.h\"|src/app/Bad.cpp: includes \"ui/common/Sizes.h\""
    "game data that includes storage|records/Bad.h|  #  include \"storage/File.h\"|src/records/Bad.h: includes \"storage/File.h\""
    "the tool that includes the window|cli/Bad.cpp|#include \"ui/shell/Main.h\"|src/cli/Bad.cpp: includes \"ui/shell/Main.h\""
    "a folder without a rule|gadgets/Thing.h|#pragma once|the folder src/gadgets has no include rule"
    "two classes that include each other|app/Save.cpp|#include \"app/Load.h\"|src/app/Save: on an include circle"
)

function(make_tree dir)
  file(REMOVE_RECURSE ${dir})
  foreach(entry ${clean_tree} ${ARGN})
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 path)
    list(GET entry 1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE ${dir}/src/${path} "${text}\n")
  endforeach()
endfunction()

function(run_check dir result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${dir} -P ${CHECK} RESULT_VARIABLE code
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${code} PARENT_SCOPE)
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${out}${err}")
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

set(failed FALSE)
make_tree(${WORK}/clean)
run_check(${WORK}/clean code text)
if(NOT code EQUAL 0)
  message(SEND_ERROR "A tree that keeps the rules was refused: ${text}")
  set(failed TRUE)
endif()

foreach(case ${cases})
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 why)
  list(GET case 1 path)
  list(GET case 2 line)
  list(GET case 3 expected)
  set(extra "${path}|${line}")
  if(why STREQUAL "two classes that include each other")
    # Load.cpp already includes Load.h; Load.h now includes Save.h, and Save.cpp includes Load.h.
    list(APPEND extra "app/Save.h|#pragma once" "app/Load.h|#include \"app/Save.h\"")
  endif()
  make_tree(${WORK}/case ${extra})
  run_check(${WORK}/case code text)
  string(FIND "${text}" "${expected}" at)
  if(code EQUAL 0 OR at EQUAL -1)
    message(SEND_ERROR "${why}: expected the check to fail with \"${expected}\"; exit ${code}: ${text}")
    set(failed TRUE)
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "The include rules let a broken rule through (see above).")
endif()
