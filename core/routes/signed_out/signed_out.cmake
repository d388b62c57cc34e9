# The pages without sign-in: start, sign-in and sign-out, the language
# switch, the status and update pages; their templates are templates/auth/,
# templates/status/ and templates/update/.
tovrin_core_library(core_routes_signed_out
  ${CMAKE_CURRENT_LIST_DIR}/auth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/locale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routes.cpp)
tovrin_templates(core_routes_signed_out DIR ${CMAKE_SOURCE_DIR}/templates ONLY auth status update)
target_link_libraries(core_routes_signed_out
  PUBLIC core_web core_state core_http core_runtime contract
  PRIVATE core_matches core_services core_session core_ports i18n common)
