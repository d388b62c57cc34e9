// The second file of the batch, and a header that is not whole on its own.
#include <map>

#include "not_whole.hpp"

int more_sets() { return static_cast<int>(std::set<int>{3}.size()); }  // refused
