// A unity batch of each kind of use the check follows.
#include "giver.cpp"
#include "taker.cpp"
