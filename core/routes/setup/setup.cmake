# The set-up wizard: its entry and put-off, the CS2 folder step, the server
# choice, the local server's preparation and the self-hosted server's pages;
# templates in templates/setup/.
tovrin_core_library(core_routes_setup
  ${CMAKE_CURRENT_LIST_DIR}/cs2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server.cpp
  ${CMAKE_CURRENT_LIST_DIR}/remote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routes.cpp)
tovrin_templates(core_routes_setup DIR ${CMAKE_SOURCE_DIR}/templates ONLY setup)
target_link_libraries(core_routes_setup
  PUBLIC core_web core_state core_ports core_http core_runtime contract i18n
  PRIVATE core_services common)

tovrin_tests(core_setup_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/wizard_test.cpp
  LIBS core fake_web_service)
