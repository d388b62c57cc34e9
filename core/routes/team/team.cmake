# The team pages: the team page, its actions, invite links and the join
# page; templates in templates/team/. Its tests are one program of their own.
tovrin_core_library(core_routes_team
  ${CMAKE_CURRENT_LIST_DIR}/page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/after.cpp
  ${CMAKE_CURRENT_LIST_DIR}/names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/members.cpp
  ${CMAKE_CURRENT_LIST_DIR}/invites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routes.cpp)
tovrin_templates(core_routes_team DIR ${CMAKE_SOURCE_DIR}/templates ONLY team)
target_link_libraries(core_routes_team
  PUBLIC core_web core_state core_http core_runtime contract
  PRIVATE core_views core_config i18n common)

tovrin_tests(core_team_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/page_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/actions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/join_test.cpp
  LIBS core fake_web_service)
