#include "desktop/launcher.hpp"

int main(int argc, char** argv) { return tovrin::desktop::main_entry(argc, argv); }
