# The include rules of src/ (cmake/CheckIncludes.cmake), checked before any library is built and
# again whenever a source file changes: a file that includes what its folder may not use, or an
# include circle, fails the build.
function(vt2_add_include_rules)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp)
  set(stamp ${CMAKE_BINARY_DIR}/include-rules.stamp)
  add_custom_command(OUTPUT ${stamp}
                     COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${stamp}
                             -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
                     DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
                     COMMENT "Checking the include rules of src/")
  add_custom_target(vt2_include_rules ALL DEPENDS ${stamp})
endfunction()

# Every library is the set of .cpp files in its folder, so adding a file needs no edit here.
# A folder without sources yet becomes a header-only (INTERFACE) library.
function(vt2_add_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
    add_dependencies(${name} vt2_include_rules)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# The test programs built for Windows on Linux are compiled without optimisation: MinGW at -O3 takes
# several times as long over GoogleTest's and QtTest's templates, and what they test (the program's
# libraries) keeps the build's own optimisation.
function(vt2_windows_test_options target)
  if(VT2_WINDOWS_CROSS)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# One GoogleTest executable per test folder; each test case is registered with CTest.
function(vt2_add_gtest_dir name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VT2_TEST_DATA_DIR="${VT2_TEST_PATH_PREFIX}${CMAKE_SOURCE_DIR}/tests/data"
                                             VT2_BINARY_DIR="${VT2_TEST_PATH_PREFIX}${CMAKE_BINARY_DIR}")
  vt2_windows_test_options(${name})
  # tests/CMakeLists.txt pins each case's environment. Windows programs built here run under Wine
  # from scripts/test-windows.sh instead.
  if(NOT VT2_WINDOWS_CROSS)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
