# The sanitized build (-DORV_SANITIZE=ON; ./scripts/test --sanitize configures it in build-asan):
# every target of the suite with AddressSanitizer and UndefinedBehaviorSanitizer. No report is
# recovered from: the first one ends the process with a failure, so the test that ran it fails. The
# runtime options of the run (and the conditions from outside the suite it knows) are set by
# scripts/test, where the run is started.
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)

# Instrumented links take more memory than plain ones: a few at a time.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS orv_sanitized_link=4)
set(CMAKE_JOB_POOL_LINK orv_sanitized_link)

# What every program of this build carries besides its own code (cmake/sanitizeprogramm.cpp), added to
# each executable by orv_programme_abschliessen (cmake/OrvProgramme.cmake).
add_library(orv_sanitize_programm OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizeprogramm.cpp)
set_target_properties(orv_sanitize_programm PROPERTIES AUTOMOC OFF)
