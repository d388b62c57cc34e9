# Captures the build's configuration values: a -D cache value, else the
# environment of the configure step. Blank counts as unset.
set(_version_help "The program's version; empty: the channel's (0.2.0-dev, 0.2.0-staging.127 or 0.2.0)")
get_property(_version_old_help CACHE TOVRIN_VERSION PROPERTY HELPSTRING)
if(_version_old_help STREQUAL "The program's version" AND TOVRIN_VERSION STREQUAL "0.2.0-staging.127")
  # A build folder made when every build took the staging version by default.
  set(TOVRIN_VERSION "" CACHE STRING "${_version_help}" FORCE)
endif()
set(TOVRIN_VERSION "" CACHE STRING "${_version_help}")

# tovrin_channel_version(<channel> <variable>): the version a build of that
# channel ("dev", "staging" or "stable"; anything else is a development
# build) takes unless TOVRIN_VERSION names one.
function(tovrin_channel_version channel out)
  string(STRIP "${TOVRIN_VERSION}" given)
  if(NOT given STREQUAL "")
    set(${out} "${given}" PARENT_SCOPE)
  elseif(channel STREQUAL "staging")
    set(${out} "${PROJECT_VERSION}-staging.127" PARENT_SCOPE)
  elseif(channel STREQUAL "stable")
    set(${out} "${PROJECT_VERSION}" PARENT_SCOPE)
  else()
    set(${out} "${PROJECT_VERSION}-dev" PARENT_SCOPE)
  endif()
endfunction()

set(_channel_value "")
foreach(var TOVRIN_CHANNEL TOVRIN_API_URL TOVRIN_APP_URL TOVRIN_UPDATE_URL TOVRIN_EDITOR_URL
            QORVA_RELEASE_URL QORVA_PLUGIN_PUBLIC_KEY)
  if(DEFINED ${var})
    set(_value "${${var}}")
    set(_given TRUE)
  elseif(DEFINED ENV{${var}})
    set(_value "$ENV{${var}}")
    set(_given TRUE)
  else()
    set(_value "")
    set(_given FALSE)
  endif()
  string(REGEX REPLACE "^(TOVRIN|QORVA)_" "" _short "${var}")
  if(_given)
    if(_value MATCHES "\\)tovrin\"")
      message(FATAL_ERROR "${var} holds text that cannot be embedded")
    endif()
    set(TOVRIN_CV_${_short} "std::string_view(R\"tovrin(${_value})tovrin\")")
  else()
    set(TOVRIN_CV_${_short} "std::nullopt")
  endif()
  string(STRIP "${_value}" _stripped)
  set(_resolved_${_short} "${_stripped}")
  if(var STREQUAL "TOVRIN_CHANNEL")
    set(_channel_value "${_value}")
  endif()
endforeach()

# A Staging or Stable build must name its service: the fallback is plain
# HTTP on this machine, where the bearer token would travel in clear.
if((_channel_value STREQUAL "staging" OR _channel_value STREQUAL "stable") AND _resolved_API_URL STREQUAL "")
  message(FATAL_ERROR "TOVRIN_API_URL must be set for a ${_channel_value} build")
endif()

tovrin_channel_version("${_channel_value}" _version)
if(_version MATCHES "\\)tovrin\"")
  message(FATAL_ERROR "TOVRIN_VERSION holds text that cannot be embedded")
endif()
# The version this build carries (scripts/package.sh names the package by it).
set(TOVRIN_BUILD_VERSION "${_version}" CACHE INTERNAL "The version this build carries")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_values.cpp.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/build_values.cpp @ONLY)
