# orv_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [GUI])
# Builds one GoogleTest executable and registers its tests with CTest. GUI tests get a
# QApplication on the offscreen platform; core tests get a QCoreApplication.
include(GoogleTest)
# Tests on a real X display run under this script: `${ORV_EIGENER_BILDSCHIRM} <width>x<height> <command>`
# starts a virtual screen of their own (Xvfb picks a free display), so they run in parallel like the rest.
set(ORV_EIGENER_BILDSCHIRM ${CMAKE_SOURCE_DIR}/tests/support/eigener_bildschirm.sh)
function(orv_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;LABELS;LOCKS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_GUI)
    target_link_libraries(${name} PRIVATE test_support_gui)
  else()
    target_link_libraries(${name} PRIVATE test_support_core)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  # Where the tests find the source tree (fixtures) and the program folder.
  target_compile_definitions(${name} PRIVATE ORV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ORV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  # LOCKS: resources the tests hold one at a time.
  set(locks)
  if(T_LOCKS)
    set(locks RESOURCE_LOCK "${T_LOCKS}")
  endif()
  # The discovery passes a property's list on as separate words (a second label would take the
  # place of a property name and push the environment out): only the first label goes with it.
  set(label)
  if(T_LABELS)
    list(GET T_LABELS 0 label)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${label}"
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ${locks})
  # Several labels: the discovery passes a property's list on as separate words, so the labels are
  # set on the discovered tests by a file CTest reads after the test list.
  list(LENGTH T_LABELS label_count)
  if(label_count GREATER 1)
    set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
    file(WRITE ${labels_file}
         "if(DEFINED ${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${T_LABELS}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
  endif()
endfunction()

# orv_add_fit_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [SHARDS <n>])
# A screen test of whether a program's windows fit the screen: one GoogleTest program (with
# tests/support/fensterpasst.h), run on a virtual screen of its own with the window manager openbox
# once on each screen the suite must hold: 1024x768, and 1366x738 (a 1366x768 screen less a 30 pixel panel).
# The tests are named <name>_<width>x<height> and carry the label uifit beside LABELS; pictures of
# the screen go to build/screenshots/uifit/<width>x<height>/<name>/. With SHARDS the program's test
# cases are dealt out to <n> runs (<name>_<width>x<height>_<i>, GoogleTest's sharding), each on a
# screen of its own, so that a long walk through many windows runs in parallel.
function(orv_add_fit_test name)
  cmake_parse_arguments(T "" "SHARDS" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE test_support_fit ${T_LIBS})
  target_compile_definitions(${name} PRIVATE ORV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ORV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  if(NOT T_SHARDS)
    set(T_SHARDS 1)
  endif()
  math(EXPR letzter "${T_SHARDS} - 1")
  foreach(schirm 1024x768 1366x738)
    foreach(teil RANGE ${letzter})
      set(test ${name}_${schirm})
      set(umgebung "ORV_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screenshots/uifit/${schirm}/${name}")
      if(T_SHARDS GREATER 1)
        set(test ${test}_${teil})
        list(APPEND umgebung "GTEST_TOTAL_SHARDS=${T_SHARDS}" "GTEST_SHARD_INDEX=${teil}")
      endif()
      add_test(NAME ${test}
               COMMAND ${ORV_EIGENER_BILDSCHIRM} ${schirm} ${CMAKE_SOURCE_DIR}/tests/main/hub/mit_fenstermanager.sh
                       $<TARGET_FILE:${name}>)
      set_tests_properties(${test} PROPERTIES LABELS "uifit;${T_LABELS}" ENVIRONMENT "${umgebung}")
    endforeach()
  endforeach()
endfunction()
