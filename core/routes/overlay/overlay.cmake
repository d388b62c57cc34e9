# The overlay pages under "/overlay": the list, the connect page and the
# notices, in the overlay's own frame; templates in templates/overlay/.
tovrin_core_library(core_routes_overlay
  ${CMAKE_CURRENT_LIST_DIR}/cards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routes.cpp)
tovrin_templates(core_routes_overlay DIR ${CMAKE_SOURCE_DIR}/templates ONLY overlay)
target_link_libraries(core_routes_overlay
  PUBLIC core_web core_state core_http core_runtime contract
  PRIVATE core_services core_views i18n common)

tovrin_tests(core_overlay_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/cards_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/overlay_pages_test.cpp
  LIBS core fake_web_service)
