# Compiled page templates: the runtime they use and the build step that turns
# a folder of templates into C++ sources of a target.
#
#   include(${CMAKE_SOURCE_DIR}/cmake/templates.cmake)
#   tovrin_templates(<target> DIR <dir> [ONLY <sub>...] [NAMESPACE <ns>] [PREFIX <folder>] [OUT <var>])
#
# Every <dir>/**/*.html becomes <ns>::<folders>::<name> (default namespace
# tovrin::templates), declared in "<folder>/<folders>/<name>.hpp" (default
# folder "templates"). The sources are added to <target>, the generated
# include root and the escaping runtime (`core_web`, core/web/html.cpp) are
# added to its interface, and <var> receives the generated .cpp files.
# With ONLY, the target gets the templates under those folders or files of
# <dir> alone; the others are the targets' it links (the components and
# layouts the templates call are read, not written again).

find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(tovrin_templates target)
  cmake_parse_arguments(arg "" "DIR;NAMESPACE;PREFIX;OUT" "ONLY" ${ARGN})
  if(NOT arg_DIR)
    message(FATAL_ERROR "tovrin_templates(${target}): DIR is required")
  endif()
  if(NOT arg_NAMESPACE)
    set(arg_NAMESPACE "tovrin::templates")
  endif()
  if(NOT DEFINED arg_PREFIX)
    set(arg_PREFIX "templates")
  endif()
  get_filename_component(dir "${arg_DIR}" ABSOLUTE)
  set(compiler ${CMAKE_SOURCE_DIR}/tools/templates/compile_templates.py)
  set(gen_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_templates)
  set(stamp ${gen_dir}/${target}.stamp)

  file(GLOB_RECURSE templates CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.html)
  list(SORT templates)
  set(sources)
  set(headers)
  set(inputs)
  set(only_args)
  set(written ${templates})
  if(arg_ONLY)
    set(only_args --only ${arg_ONLY})
    set(written)
    foreach(rel IN LISTS templates)
      foreach(sub IN LISTS arg_ONLY)
        if(rel STREQUAL sub OR rel MATCHES "^${sub}/")
          list(APPEND written ${rel})
          break()
        endif()
      endforeach()
    endforeach()
  endif()
  # Every template is an input: a call or a layout reads its callee's file.
  foreach(rel IN LISTS templates)
    list(APPEND inputs ${dir}/${rel})
  endforeach()
  foreach(rel IN LISTS written)
    string(REGEX REPLACE "\\.html$" "" stem "${rel}")
    if(arg_PREFIX)
      set(stem "${arg_PREFIX}/${stem}")
    endif()
    list(APPEND sources ${gen_dir}/${stem}.cpp)
    list(APPEND headers ${gen_dir}/${stem}.hpp)
  endforeach()

  add_custom_command(
    OUTPUT ${stamp} ${sources} ${headers}
    COMMAND ${Python3_EXECUTABLE} ${compiler}
      --root ${dir} --out ${gen_dir} --prefix "${arg_PREFIX}"
      --namespace ${arg_NAMESPACE} --stamp ${stamp} ${only_args}
    DEPENDS ${inputs} ${compiler}
    COMMENT "Compiling the templates of ${target}"
    VERBATIM)

  target_sources(${target} PRIVATE ${sources} ${headers})
  target_include_directories(${target} PUBLIC ${gen_dir})
  if(NOT target STREQUAL "core_web")
    target_link_libraries(${target} PUBLIC core_web)
  endif()
  if(arg_OUT)
    set(${arg_OUT} ${sources} PARENT_SCOPE)
  endif()
endfunction()
