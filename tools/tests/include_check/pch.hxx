// Standard headers precompiled before every case, as the build does.
#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>
