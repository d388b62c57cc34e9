# The training section: its routes, shared views and the set pages. Part of
# the core library; its tests are one program of their own.
find_package(ICU 72 REQUIRED COMPONENTS uc)

target_sources(core PRIVATE
  ${CMAKE_SOURCE_DIR}/core/views/form.cpp
  ${CMAKE_SOURCE_DIR}/core/views/labels.cpp
  ${CMAKE_SOURCE_DIR}/core/views/pager.cpp
  ${CMAKE_SOURCE_DIR}/core/views/vote_view.cpp
  ${CMAKE_SOURCE_DIR}/core/views/catalog_filters.cpp
  ${CMAKE_SOURCE_DIR}/core/views/filter_bar.cpp
  ${CMAKE_SOURCE_DIR}/core/views/posters.cpp
  ${CMAKE_SOURCE_DIR}/core/views/poster_fill.cpp
  ${CMAKE_SOURCE_DIR}/core/views/cards.cpp
  ${CMAKE_SOURCE_DIR}/core/views/team.cpp
  ${CMAKE_SOURCE_DIR}/core/views/arena_row.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/copies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/team_tabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search/search_query.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search/search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sets/actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sets/reads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sets/lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sets/show.cpp
  ${CMAKE_CURRENT_LIST_DIR}/play/play.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routes.cpp)
target_link_libraries(core PUBLIC i18n PRIVATE ICU::uc)

tovrin_tests(core_training_tests
  SOURCES
    ${CMAKE_SOURCE_DIR}/core/views/tests/views_test.cpp
    ${CMAKE_SOURCE_DIR}/core/views/tests/filter_bar_test.cpp
    ${CMAKE_SOURCE_DIR}/core/views/tests/catalog_filters_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/queries_test.cpp
    ${CMAKE_SOURCE_DIR}/core/views/tests/poster_fill_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/stage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/actions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/play_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/set_pages_test.cpp
  LIBS core fake_web_service)
