// Standard headers precompiled before every case, as the build does.
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <map>
#include <numeric>
#include <string>
#include <unordered_set>
#include <vector>
