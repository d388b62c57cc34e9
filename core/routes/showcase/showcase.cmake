# The showcase area: the states route and the picture routes.
tovrin_core_library(core_routes_showcase
  ${CMAKE_CURRENT_LIST_DIR}/showcase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routes.cpp)
target_link_libraries(core_routes_showcase
  PUBLIC core_web core_state core_showcase core_http core_runtime contract
  PRIVATE core_views core_services core_session i18n common)

tovrin_tests(core_showcase_routes_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/routes_test.cpp
  LIBS core fake_web_service fake_render_helper_script)
