# Files compiled into the program: the lookup runtime and the build step that
# turns a list of files into a sorted table of a target.
#
#   include(${CMAKE_SOURCE_DIR}/cmake/assets.cmake)
#   tovrin_embed_assets(<target> NAME <table>
#     [NAMESPACE <ns>]                       # default tovrin::embedded
#     [BASE_DIR <dir> FILES <file>...]       # served as their path relative to <dir>
#     [ENTRIES <served path>=<file>...]      # served under the given path
#     [DEPENDS <target or file>...])         # what produces generated files
#
# The table `<ns>::<table>` (a tovrin::core::http::EmbeddedTable) is declared
# in "embedded/<table>.hpp"; its source is added to <target>, with the
# generated include root and the lookup runtime (`core_http`, core/http/embedded.cpp).

find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(tovrin_embed_assets target)
  cmake_parse_arguments(arg "" "NAME;NAMESPACE;BASE_DIR" "FILES;ENTRIES;DEPENDS" ${ARGN})
  if(NOT arg_NAME)
    message(FATAL_ERROR "tovrin_embed_assets(${target}): NAME is required")
  endif()
  if(NOT arg_NAMESPACE)
    set(arg_NAMESPACE "tovrin::embedded")
  endif()
  if(arg_FILES AND NOT arg_BASE_DIR)
    message(FATAL_ERROR "tovrin_embed_assets(${target}): FILES needs BASE_DIR")
  endif()

  set(entries)
  set(inputs)
  if(arg_BASE_DIR)
    get_filename_component(base "${arg_BASE_DIR}" ABSOLUTE)
    foreach(file IN LISTS arg_FILES)
      get_filename_component(path "${file}" ABSOLUTE BASE_DIR "${base}")
      file(RELATIVE_PATH served "${base}" "${path}")
      if(served MATCHES "^\\.\\./" OR IS_ABSOLUTE "${served}")
        message(FATAL_ERROR "tovrin_embed_assets(${target}): ${file} is outside ${base}")
      endif()
      list(APPEND entries "${served}=${path}")
      list(APPEND inputs "${path}")
    endforeach()
  endif()
  foreach(entry IN LISTS arg_ENTRIES)
    if(NOT entry MATCHES "^([^=]+)=(.+)$")
      message(FATAL_ERROR "tovrin_embed_assets(${target}): '${entry}' is not <served path>=<file>")
    endif()
    set(served "${CMAKE_MATCH_1}")
    get_filename_component(path "${CMAKE_MATCH_2}" ABSOLUTE)
    list(APPEND entries "${served}=${path}")
    list(APPEND inputs "${path}")
  endforeach()

  set(embedder ${CMAKE_SOURCE_DIR}/tools/assets/embed_assets.py)
  set(gen_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded)
  set(header ${gen_dir}/embedded/${arg_NAME}.hpp)
  set(source ${gen_dir}/embedded/${arg_NAME}.cpp)
  add_custom_command(
    OUTPUT ${header} ${source}
    COMMAND ${Python3_EXECUTABLE} ${embedder}
      --name ${arg_NAME} --namespace ${arg_NAMESPACE} --out ${gen_dir} ${entries}
    DEPENDS ${inputs} ${embedder} ${arg_DEPENDS}
    COMMENT "Embedding ${arg_NAME} into ${target}"
    VERBATIM)
  # The assembler reads the files, which the compiler's depfile does not list.
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS "${inputs}")

  target_sources(${target} PRIVATE ${source} ${header})
  target_include_directories(${target} PUBLIC ${gen_dir})
  target_link_libraries(${target} PUBLIC core_http)
endfunction()
