# The training section: its routes, the set lists, the set page, the search
# page, their actions, the play hand-over, My sets, the set builder, the
# arena and lineup lists and pages with the radar view;
# templates in templates/training/. Its tests are one program of their own.
tovrin_core_library(core_routes_training
  ${CMAKE_CURRENT_LIST_DIR}/stage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/copies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/team_tabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search/search_query.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search/search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sets/actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sets/reads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sets/lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sets/show.cpp
  ${CMAKE_CURRENT_LIST_DIR}/play/play.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builder/edits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builder/access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builder/search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builder/page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builder/actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/my_sets/my_sets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arenas/parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arenas/lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arenas/show.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lineups/filters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lineups/summary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lineups/lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lineups/show.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routes.cpp)
tovrin_templates(core_routes_training DIR ${CMAKE_SOURCE_DIR}/templates ONLY training)
target_link_libraries(core_routes_training
  PUBLIC core_views core_web core_state core_ports core_http core_runtime contract i18n arena_format
  PRIVATE core_services core_session common)

tovrin_tests(core_training_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/queries_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/lineups_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/stage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/actions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/play_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/set_pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/arena_pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/lineup_pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/builder_edits_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/builder_pages_test.cpp
  LIBS core fake_web_service)
