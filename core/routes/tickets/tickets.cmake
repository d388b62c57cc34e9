# The support-ticket pages: the list, a ticket and its answer, the new-ticket
# form, the bundle preview, ticket creation and screenshot uploads;
# templates in templates/tickets/. Its tests are one program of their own.
tovrin_core_library(core_routes_tickets
  ${CMAKE_CURRENT_LIST_DIR}/refusal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/send.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routes.cpp)
tovrin_templates(core_routes_tickets DIR ${CMAKE_SOURCE_DIR}/templates ONLY tickets)
target_link_libraries(core_routes_tickets
  PUBLIC core_web core_state core_http core_runtime core_services contract i18n
  PRIVATE core_session common PkgConfig::CORE_ZSTD)

tovrin_tests(core_tickets_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/helpers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/send_test.cpp
  LIBS core fake_web_service PkgConfig::CORE_ZSTD)
