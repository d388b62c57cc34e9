# The game area: the game page, its server actions and settings, the status
# fragment, the editor's opener, the media proxy and the map-art routes;
# templates in templates/game/.
tovrin_core_library(core_routes_game
  ${CMAKE_CURRENT_LIST_DIR}/game.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routes.cpp)
tovrin_templates(core_routes_game DIR ${CMAKE_SOURCE_DIR}/templates ONLY game)
target_link_libraries(core_routes_game
  PUBLIC core_web core_state core_content core_ports core_http core_runtime contract i18n
  PRIVATE core_services core_showcase core_matches core_session common)

tovrin_tests(core_game_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/game_pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/data_routes_test.cpp
  LIBS core fake_web_service)
