# The clang builds load tools/coroutine_check into every compile: it refuses
# the coroutine code that g++ 12 miscompiles, which the release build would
# take without a word. Built here, when CMake configures, with the build's
# own clang and its Clang headers (Debian's libclang-<version>-dev and
# llvm-<version>-dev), without the build's flags: the plugin runs inside the
# compiler, never under the sanitizers.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  return()
endif()

string(REGEX MATCH "^[0-9]+" clang_major ${CMAKE_CXX_COMPILER_VERSION})
find_program(TOVRIN_LLVM_CONFIG NAMES llvm-config-${clang_major} llvm-config)
if(TOVRIN_LLVM_CONFIG)
  execute_process(COMMAND ${TOVRIN_LLVM_CONFIG} --includedir OUTPUT_VARIABLE llvm_include OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(NOT TOVRIN_LLVM_CONFIG OR NOT EXISTS ${llvm_include}/clang/AST/RecursiveASTVisitor.h)
  message(FATAL_ERROR "The coroutine check needs the Clang headers of clang ${clang_major} "
                      "(libclang-${clang_major}-dev, llvm-${clang_major}-dev): run scripts/install-deps.sh")
endif()

set(source ${CMAKE_SOURCE_DIR}/tools/coroutine_check/coroutine_check.cpp)
set(TOVRIN_COROUTINE_CHECK ${CMAKE_BINARY_DIR}/tools/coroutine_check.so)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
if(NOT EXISTS ${TOVRIN_COROUTINE_CHECK} OR ${source} IS_NEWER_THAN ${TOVRIN_COROUTINE_CHECK})
  message(STATUS "Building the coroutine check")
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++17 -O1 -shared -fPIC -fno-rtti -I${llvm_include}
            ${source} -o ${TOVRIN_COROUTINE_CHECK}
    RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed)
    file(REMOVE ${TOVRIN_COROUTINE_CHECK})
    message(FATAL_ERROR "The coroutine check did not build:\n${errors}")
  endif()
endif()
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-fplugin=${TOVRIN_COROUTINE_CHECK}>")
