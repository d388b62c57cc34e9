# The dashboard home and the account pages: the overview, the sections still
# being built, the connections, the creator programme and the profile;
# templates in templates/account/ (the section page's is the page frame's).
# Its tests are one program of their own.
tovrin_core_library(core_routes_account
  ${CMAKE_CURRENT_LIST_DIR}/common.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/connections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/creator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routes.cpp)
tovrin_templates(core_routes_account DIR ${CMAKE_SOURCE_DIR}/templates
  ONLY account/_pixel-icon.html account/overview.html account/connections.html
       account/creator.html account/profile.html)
target_link_libraries(core_routes_account
  PUBLIC core_web core_state core_http core_runtime contract
  PRIVATE core_views core_services i18n common)

tovrin_tests(core_account_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/sections_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/overview_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/connections_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/creator_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/profile_test.cpp
  LIBS core fake_web_service)
