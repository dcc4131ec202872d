# Configures the small layering project twice: it must pass as it is and fail, naming the chain,
# when its core library reaches Qt Widgets.
foreach(mode OFF ON)
  set(dir ${WORK_DIR}/layering-${mode})
  file(REMOVE_RECURSE ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${ORV_SOURCE_DIR}/tests/cmake/layering -B ${dir}
                          -DORV_SOURCE_DIR=${ORV_SOURCE_DIR} -DORV_BREAK=${mode}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(mode STREQUAL "OFF" AND NOT rc EQUAL 0)
    message(FATAL_ERROR "a clean core library was refused:\n${err}")
  endif()
  if(mode STREQUAL "ON")
    string(REGEX REPLACE "[ \n]+" " " err "${err}")
    if(rc EQUAL 0 OR NOT err MATCHES "core -> helper -> Qt6::Widgets")
      message(FATAL_ERROR "a core library linking Qt Widgets was let through:\n${err}")
    endif()
  endif()
endforeach()
