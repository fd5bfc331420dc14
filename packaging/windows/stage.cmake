# Gathers the portable Windows folder (cmake -P, from packaging/windows/CMakeLists.txt):
#   STAGE       the folder to fill (made afresh)
#   PROGRAMS    the .exe files, |-separated
#   PLUGINS     Qt plugins as <subfolder>/<dll>, |-separated
#   DLL_DIRS    where the DLLs the programs and plugins import are looked for, |-separated
#   OBJDUMP     the objdump that reads Windows programs
#   SOURCE_DIR  the repository (help, README, licence texts)
#   ICON        the program's icon (kept beside the folder for the installer)
# The DLLs are those the programs and plugins import, and those these import in turn, found in
# DLL_DIRS; what is not found there must be Windows' own, and is named in the output. Also writes
# <STAGE>/../uninstall-files.nsh: the installer's uninstaller removes exactly these files.
cmake_minimum_required(VERSION 3.25)
foreach(var STAGE PROGRAMS PLUGINS DLL_DIRS OBJDUMP SOURCE_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "stage.cmake needs -D ${var}=...")
  endif()
endforeach()
string(REPLACE "|" ";" programs "${PROGRAMS}")
string(REPLACE "|" ";" plugins "${PLUGINS}")
string(REPLACE "|" ";" dll_dirs "${DLL_DIRS}")

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(COPY ${programs} DESTINATION ${STAGE})
set(plugin_files "")
foreach(plugin ${plugins})
  string(REGEX MATCH "^[^/]+" folder "${plugin}")
  string(REGEX REPLACE "^[^/]+/" "" file "${plugin}")
  file(COPY ${file} DESTINATION ${STAGE}/${folder})
  list(APPEND plugin_files ${file})
endforeach()

# Windows names DLLs in any case, and the search below asks for them in lower case: it looks in
# a folder of lower-case links to the DLLs of DLL_DIRS.
get_filename_component(index ${STAGE} DIRECTORY)
set(index ${index}/dll-index)
file(REMOVE_RECURSE ${index})
file(MAKE_DIRECTORY ${index})
foreach(dir ${dll_dirs})
  file(GLOB found ${dir}/*.dll)
  foreach(dll ${found})
    get_filename_component(name ${dll} NAME)
    string(TOLOWER ${name} lower)
    if(NOT EXISTS ${index}/${lower})
      file(CREATE_LINK ${dll} ${index}/${lower} SYMBOLIC)
    endif()
  endforeach()
endforeach()
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${OBJDUMP})
file(GET_RUNTIME_DEPENDENCIES
     EXECUTABLES ${programs}
     MODULES ${plugin_files}
     DIRECTORIES ${index}
     RESOLVED_DEPENDENCIES_VAR dlls
     UNRESOLVED_DEPENDENCIES_VAR system_dlls
     # Windows' own API sets are never files of their own.
     PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-")
foreach(dll ${dlls})
  # The file itself, under its own name.
  file(REAL_PATH ${dll} real)
  file(COPY ${real} DESTINATION ${STAGE})
endforeach()
list(SORT system_dlls CASE INSENSITIVE)
string(REPLACE ";" " " system_list "${system_dlls}")
message(STATUS "Taken from Windows itself: ${system_list}")
# A DLL of ours or Qt's that was not found would be missing on the player's machine.
foreach(dll ${system_dlls})
  if(dll MATCHES "^(qt6|lib)")
    message(FATAL_ERROR "${dll} is imported but was not found in ${DLL_DIRS}")
  endif()
endforeach()

# The help document, the README for Windows players and the licence texts.
file(COPY ${SOURCE_DIR}/HELP DESTINATION ${STAGE})
file(READ ${SOURCE_DIR}/packaging/windows/README-windows.txt readme)
string(REPLACE "\n" "\r\n" readme "${readme}")
file(WRITE ${STAGE}/README.txt "${readme}")
file(MAKE_DIRECTORY ${STAGE}/licences)
foreach(pair "${SOURCE_DIR}/packaging/copyright|Vt2-Save-Mixer.txt"
             "${SOURCE_DIR}/packaging/windows/QT-LICENCE.txt|Qt.txt"
             "/usr/share/doc/libqt6core6/copyright|Qt-copyright.txt"
             "/usr/share/common-licenses/LGPL-3|LGPL-3.txt"
             "/usr/share/common-licenses/GPL-3|GPL-3.txt"
             "/usr/share/doc/gcc-mingw-w64-base/copyright|MinGW-w64-GCC-runtime.txt"
             "/usr/share/doc/mingw-w64-common/copyright|MinGW-w64-winpthreads.txt")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  if(NOT EXISTS ${from})
    message(FATAL_ERROR "The licence text ${from} is missing")
  endif()
  file(READ ${from} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${STAGE}/licences/${to} "${text}")
endforeach()

# What the uninstaller removes: every file put here, then the folders, deepest first.
file(GLOB_RECURSE files RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)
set(lines "")
set(folders "")
foreach(file ${files})
  string(REPLACE "/" "\\" windows "${file}")
  string(APPEND lines "Delete \"$INSTDIR\\${windows}\"\n")
  get_filename_component(folder ${file} DIRECTORY)
  while(folder)
    list(APPEND folders ${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder ${folders})
  string(REPLACE "/" "\\" windows "${folder}")
  string(APPEND lines "RMDir \"$INSTDIR\\${windows}\"\n")
endforeach()
get_filename_component(stage_parent ${STAGE} DIRECTORY)
file(WRITE ${stage_parent}/uninstall-files.nsh "${lines}")
list(LENGTH files count)
message(STATUS "${count} files in ${STAGE}")
