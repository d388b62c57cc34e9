# Turns a binary file into a C++ source with its bytes:
#   cmake -DINPUT=<file> -DOUTPUT=<cpp> -DNAME=<function> -P embed.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Generated at build time; do not edit.\n#include \"embedded/${NAME}.hpp\"\n\nnamespace cs2_local_server::embedded {\nnamespace {\nconstexpr char kBytes[${size}] = {\n    ${bytes}\n};\n}  // namespace\n\nstd::string_view ${NAME}() { return std::string_view(kBytes, sizeof kBytes); }\n\n}  // namespace cs2_local_server::embedded\n")
