#pragma once

#include "program.h"

// The whole of either program's main: the application, run control on the
// data folder beside the program, and its window.
int Run_Trainer(int argc, char** argv, const Program& program);
