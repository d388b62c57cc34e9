// libstdc++ 12's stable_sort calls get_temporary_buffer, which the same
// library marks deprecated, and clang 19 reports that line of the library
// against every caller. Included first in every C++ compile (CMakeLists.txt):
// the library's line is read with the warning off, the project's keep it.
#pragma once

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
#include <bits/stl_tempbuf.h>
#pragma clang diagnostic pop
