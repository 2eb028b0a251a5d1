/*
 * Hands the arguments to runCommandLine, whose result is the exit status.
 */
#include "commands/commands.h"

int main(int argc, char** argv) { return runCommandLine(argc, argv); }
