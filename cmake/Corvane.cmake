# Build helpers shared by every folder.
#
# The platform is built as one static library per interface family
# (corvane_com, corvane_win, ...), each folder owning its own CMakeLists.txt,
# and linked whole into the shared library corvane_platform. A folder's tests
# link just the modules they need, so work on one family never waits on another.

find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)

set(CORVANE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)
# GCC 12 reports -Wrestrict inside libstdc++'s string code at -O2 and above
# where no overlap can occur (a known false positive), so it is not used.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND CORVANE_WARNINGS -Wno-restrict)
endif()
if(CORVANE_WERROR)
  list(APPEND CORVANE_WARNINGS -Werror)
endif()

function(corvane_warnings target)
  target_compile_options(${target} PRIVATE ${CORVANE_WARNINGS})
endfunction()

# corvane_platform_module(<name> [DEPENDS <module targets...>] [LIBRARIES <libs...>])
# Builds every .cpp of the calling folder into the static library corvane_<name>.
function(corvane_platform_module name)
  cmake_parse_arguments(M "" "" "DEPENDS;LIBRARIES;SOURCES" ${ARGN})
  if(NOT M_SOURCES)
    file(GLOB M_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(corvane_${name} STATIC ${M_SOURCES})
  target_include_directories(corvane_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(corvane_${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(corvane_${name} PUBLIC ${M_DEPENDS} ${M_LIBRARIES})
  corvane_warnings(corvane_${name})
  set_property(GLOBAL APPEND PROPERTY CORVANE_PLATFORM_MODULES corvane_${name})
endfunction()

# corvane_test(<name> [SOURCES ...] LIBS <targets...>)
# One GoogleTest executable; its cases are registered with CTest one by one.
# Tests run with the repository root as working directory, so shared fixtures
# are found at ../shared/fixtures/.
function(corvane_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SOURCES)
    file(GLOB T_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    CORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CORVANE_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    CORVANE_SHARED_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/../shared/fixtures"
    CORVANE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  corvane_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every direct sub-folder of the calling folder that has a CMakeLists.txt,
# in name order, so a new folder takes part without editing its parent.
function(corvane_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# corvane_addin_subsystem([ONLY_2007 <files...>] [ONLY_LEGACY <files...>])
# Hands the calling subsystem folder's .cpp files to the add-in. Both
# libraries are built from one source tree: Corvane_2007 (Outlook 2007 and
# later) and Corvane (Outlook 2000 to 2003, compiled with CORVANE_LEGACY).
# Files named under ONLY_2007 or ONLY_LEGACY go into that variant alone.
function(corvane_addin_subsystem)
  cmake_parse_arguments(S "" "" "ONLY_2007;ONLY_LEGACY" ${ARGN})
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(only2007 "")
  set(onlyLegacy "")
  foreach(f ${S_ONLY_2007})
    list(APPEND only2007 ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  foreach(f ${S_ONLY_LEGACY})
    list(APPEND onlyLegacy ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  set(common ${all})
  if(only2007 OR onlyLegacy)
    list(REMOVE_ITEM common ${only2007} ${onlyLegacy})
  endif()
  set_property(GLOBAL APPEND PROPERTY CORVANE_ADDIN_2007_SOURCES ${common} ${only2007})
  set_property(GLOBAL APPEND PROPERTY CORVANE_ADDIN_LEGACY_SOURCES ${common} ${onlyLegacy})
endfunction()
