# The packaging step's record of the package form, as the program reads it:
# a copy of the probe program, stripped as an install strips it, then given
# the form "deb"; the original stays without one.
#
#   cmake -DPROBE=<program> -DSCRIPT=<packaging_form.py> -DPYTHON=<python3>
#         -DSTRIP=<strip> -DWORK=<folder> -P packaging_form_test.cmake

function(probe program expected)
  execute_process(COMMAND ${program} OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
    message(FATAL_ERROR "${program} read the form '${out}' (exit ${rc}), not '${expected}'")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${PROBE} DESTINATION ${WORK})
get_filename_component(name ${PROBE} NAME)
set(copy ${WORK}/${name})
execute_process(COMMAND ${STRIP} ${copy} COMMAND_ERROR_IS_FATAL ANY)
probe(${copy} none)
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${copy} deb COMMAND_ERROR_IS_FATAL ANY)
probe(${copy} deb)
probe(${PROBE} none)
# Only the three forms are written.
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${copy} snap RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "the form 'snap' was written")
endif()
probe(${copy} deb)
file(REMOVE_RECURSE ${WORK})
