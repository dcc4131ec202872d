# What every executable of the build carries, and the target `programme`: everything the suite's
# programs need to run (every program, the help, the example survey, the data files they read),
# without the tests and the benchmarks. ./scripts/run builds that target; the default target builds
# it and the rest.

# Every target defined in `ordner` and the folders below it.
function(_orv_ziele ordner aus)
  get_property(ziele DIRECTORY ${ordner} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(unterordner DIRECTORY ${ordner} PROPERTY SUBDIRECTORIES)
  foreach(u IN LISTS unterordner)
    _orv_ziele(${u} mehr)
    list(APPEND ziele ${mehr})
  endforeach()
  set(${aus} ${ziele} PARENT_SCOPE)
endfunction()

# The version marker in the program file itself (platform/ui/versionsmarke.h): where the suite's
# libraries are shared, the one in platform_ui lies in the library, not in the program.
if(ORV_LIBRARY_KIND STREQUAL "SHARED")
  add_library(orv_programmmarke OBJECT ${CMAKE_CURRENT_LIST_DIR}/programmmarke.cpp)
  target_include_directories(orv_programmmarke PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(orv_programmmarke PROPERTIES AUTOMOC OFF)
  target_compile_definitions(orv_programmmarke PRIVATE ORV_VERSION="${ORV_VERSION}")
endif()

# Called once every target is defined (the root CMakeLists.txt).
function(orv_programme_abschliessen)
  _orv_ziele(${CMAKE_SOURCE_DIR} ziele)
  set(tests_ordner ${CMAKE_SOURCE_DIR}/tests)
  set(bench_ordner ${CMAKE_SOURCE_DIR}/bench)
  set(programmteile)
  foreach(ziel IN LISTS ziele)
    get_target_property(art ${ziel} TYPE)
    if(art STREQUAL "EXECUTABLE")
      if(TARGET orv_programmmarke)
        target_sources(${ziel} PRIVATE $<TARGET_OBJECTS:orv_programmmarke>)
      endif()
      if(ORV_SANITIZE)
        target_sources(${ziel} PRIVATE $<TARGET_OBJECTS:orv_sanitize_programm>)
      endif()
    endif()
    # What the default target builds outside tests/ and bench/: the programs and the build steps
    # that write the help, the examples and the data files (the libraries come with the programs).
    get_target_property(ordner ${ziel} SOURCE_DIR)
    get_target_property(ausserhalb ${ziel} EXCLUDE_FROM_ALL)
    cmake_path(IS_PREFIX tests_ordner "${ordner}" NORMALIZE in_tests)
    cmake_path(IS_PREFIX bench_ordner "${ordner}" NORMALIZE in_bench)
    if((art STREQUAL "EXECUTABLE" OR art STREQUAL "UTILITY") AND NOT ausserhalb AND NOT in_tests AND NOT in_bench)
      list(APPEND programmteile ${ziel})
    endif()
  endforeach()
  add_custom_target(programme DEPENDS ${programmteile})
endfunction()
