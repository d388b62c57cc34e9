# With TOVRIN_INCLUDE_CHECK (the sanitizer build), every compile loads
# tools/include_check: a file uses only what its own includes reach, so
# that neither the precompiled standard headers nor a neighbour in a unity
# batch hides a missing include. Built here, when CMake configures, with the
# build's own clang and its Clang headers (Debian's libclang-<version>-dev
# and llvm-<version>-dev), without the build's flags: the plugin runs inside
# the compiler, never under the sanitizers.
if(NOT TOVRIN_INCLUDE_CHECK)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "TOVRIN_INCLUDE_CHECK needs clang")
endif()

string(REGEX MATCH "^[0-9]+" clang_major ${CMAKE_CXX_COMPILER_VERSION})
find_program(TOVRIN_LLVM_CONFIG NAMES llvm-config-${clang_major} llvm-config)
if(TOVRIN_LLVM_CONFIG)
  execute_process(COMMAND ${TOVRIN_LLVM_CONFIG} --includedir OUTPUT_VARIABLE llvm_include OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(NOT TOVRIN_LLVM_CONFIG OR NOT EXISTS ${llvm_include}/clang/AST/RecursiveASTVisitor.h)
  message(FATAL_ERROR "The include check needs the Clang headers of clang ${clang_major} "
                      "(libclang-${clang_major}-dev, llvm-${clang_major}-dev): run scripts/install-deps.sh")
endif()

set(source ${CMAKE_SOURCE_DIR}/tools/include_check/include_check.cpp)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
# Named by its source's digest: a changed check changes every compile's
# command, so that the whole tree is checked again.
file(SHA256 ${source} digest)
string(SUBSTRING ${digest} 0 12 digest)
set(TOVRIN_INCLUDE_CHECK_PLUGIN ${CMAKE_BINARY_DIR}/tools/include_check-${digest}.so)
if(NOT EXISTS ${TOVRIN_INCLUDE_CHECK_PLUGIN})
  message(STATUS "Building the include check")
  file(GLOB stale ${CMAKE_BINARY_DIR}/tools/include_check-*.so)
  if(stale)
    file(REMOVE ${stale})
  endif()
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++17 -O1 -shared -fPIC -fno-rtti -I${llvm_include}
            ${source} -o ${TOVRIN_INCLUDE_CHECK_PLUGIN}
    RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed)
    file(REMOVE ${TOVRIN_INCLUDE_CHECK_PLUGIN})
    message(FATAL_ERROR "The include check did not build:\n${errors}")
  endif()
endif()
# The record keeps every #include line, those of the precompiled headers
# too, which the check follows.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-fplugin=${TOVRIN_INCLUDE_CHECK_PLUGIN};SHELL:-Xclang -detailed-preprocessing-record>")
