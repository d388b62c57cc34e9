# The match pages: the list, the library and download actions, the replay
# and overlays pages and the data routes their scripts read; templates in
# templates/matches/.
tovrin_core_library(core_routes_matches
  ${CMAKE_CURRENT_LIST_DIR}/shared.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replay_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/background.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overlays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routes.cpp)
tovrin_templates(core_routes_matches DIR ${CMAKE_SOURCE_DIR}/templates ONLY matches)
target_link_libraries(core_routes_matches
  PUBLIC core_web core_state core_http core_runtime contract i18n
  PRIVATE core_views core_services core_matches core_match_files core_session core_api common replay)

tovrin_tests(core_matches_pages_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/replay_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/notes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/actions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/overlays_test.cpp
  LIBS core fake_web_service sample_matches)
