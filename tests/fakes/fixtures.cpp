#include "tests/fakes/fake_web_service.hpp"
