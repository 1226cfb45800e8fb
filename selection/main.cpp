/*
 * Starts the shared trainer with Pickflow's program and returns its result as the exit status.
 */
#include "pickflow.h"
#include "run_trainer.h"

int main(int argc, char** argv) {
    return Run_Trainer(argc, argv, Pickflow_Program());
}
