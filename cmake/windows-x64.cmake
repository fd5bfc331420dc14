# The program for 64-bit Windows, built on Linux: Debian's MinGW-w64 (mingw-w64-x86_64.cmake beside
# this file) and the Qt for Windows that scripts/build-qt-windows.sh builds once into a cache folder
# ($VT2_QT_WINDOWS, else ~/.cache/vt2-save-mixer/qt-6.4.2-mingw64). Used by the "windows" preset:
#   cmake --preset windows && cmake --build --preset windows
# A plain CMAKE_PREFIX_PATH would not do: the find-root settings of the compiler's file re-root it,
# so Qt's own toolchain file is loaded here, with ours under it.
if(NOT VT2_QT_WINDOWS)
  if(NOT "$ENV{VT2_QT_WINDOWS}" STREQUAL "")
    set(VT2_QT_WINDOWS "$ENV{VT2_QT_WINDOWS}")
  else()
    set(VT2_QT_WINDOWS "$ENV{HOME}/.cache/vt2-save-mixer/qt-6.4.2-mingw64")
  endif()
endif()
# Only a finished build has the stamp (a half-built folder has Qt's files but not this one).
if(NOT EXISTS "${VT2_QT_WINDOWS}/vt2-stamp.txt")
  message(FATAL_ERROR "No finished Qt for Windows in ${VT2_QT_WINDOWS}: run scripts/build-qt-windows.sh first")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VT2_QT_WINDOWS)
set(QT_CHAINLOAD_TOOLCHAIN_FILE "${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake")
include("${VT2_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake")
