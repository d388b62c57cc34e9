# Configures the program with -DTOVRIN_TESTS=OFF in a folder of its own and
# asks its build, without running it, for every step the program needs
# (ninja -n): a target or file that the build names but nothing makes fails.
file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G Ninja -DCMAKE_BUILD_TYPE=Release
          -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX} -DTOVRIN_TESTS=OFF
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "configuring with -DTOVRIN_TESTS=OFF failed")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target tovrin-launcher -- -n
  RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "the build configured with -DTOVRIN_TESTS=OFF cannot make the program")
endif()
file(REMOVE_RECURSE ${BINARY_DIR})
