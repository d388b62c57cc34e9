# The academy area: the guide and support articles, the course catalogue,
# the course and lesson pages, and the lesson player's sources and
# progress endpoints; templates in templates/academy/. Its tests are one
# program of their own.
tovrin_core_library(core_routes_academy
  ${CMAKE_CURRENT_LIST_DIR}/help.cpp
  ${CMAKE_CURRENT_LIST_DIR}/academy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lesson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routes.cpp)
tovrin_templates(core_routes_academy DIR ${CMAKE_SOURCE_DIR}/templates ONLY academy)
target_link_libraries(core_routes_academy
  PUBLIC core_web core_state core_content core_http core_runtime contract content i18n
  PRIVATE common)

tovrin_tests(core_academy_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/helpers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/lesson_test.cpp
  LIBS core fake_web_service)
