// The program's entry point.
#pragma once

// Start-up, the dialogue, and every way out; returns the exit status.
int startProgram(int argc, char** argv);
