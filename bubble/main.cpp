/*
 * Starts the shared trainer with Swapflow's program and returns its result as the exit status.
 */
#include "run_trainer.h"
#include "swapflow.h"

int main(int argc, char** argv) {
    return Run_Trainer(argc, argv, Swapflow_Program());
}
