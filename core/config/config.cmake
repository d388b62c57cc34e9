# Captures the build's configuration values: a -D cache value, else the
# environment of the configure step. Blank counts as unset.
set(TOVRIN_VERSION "0.2.0-staging.127" CACHE STRING "The program's version")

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

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_values.cpp.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/build_values.cpp @ONLY)
