// A system header whose macro declares a class by pasting names, as a test
// framework does.
#pragma once

#define CASE(name) struct name##_case { static int run(); }; inline int name##_case::run()
