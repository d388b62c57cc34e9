// Defines what session_fwd.hpp declares.
#pragma once

#include "session_fwd.hpp"

struct Session {
  int id = 0;
  int size() const { return id; }
};

struct Room {
  int seats = 0;
};
