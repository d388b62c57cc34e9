#include "cs2-demo/bits.hpp"

namespace cs2_demo {

void bad(const char* what) { throw Bad(what); }

}  // namespace cs2_demo
