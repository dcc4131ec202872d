# The example surveys, written at build time by our own generator into <build>/examples/.
add_executable(beispielgenerator ${CMAKE_CURRENT_LIST_DIR}/beispielgenerator.cpp)
target_link_libraries(beispielgenerator PRIVATE common_surveydb platform_sql)
set_target_properties(beispielgenerator PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/examples/tools)

set(ORV_EXAMPLE_SURVEY ${CMAKE_BINARY_DIR}/examples/Schuelerbefragung_2026.qdf)
add_custom_command(
  OUTPUT ${ORV_EXAMPLE_SURVEY} ${CMAKE_BINARY_DIR}/examples/Schuelerbefragung_2026.qda
  COMMAND beispielgenerator ${CMAKE_BINARY_DIR}/examples
  DEPENDS beispielgenerator
  COMMENT "Beispielbefragung schreiben"
  VERBATIM)
add_custom_target(examples ALL DEPENDS ${ORV_EXAMPLE_SURVEY})
