#include "lifecycle/start_program.h"

int startProgram(int, char**) { return 0; }
