#include "bubble_stepper.h"
#include "bubble_table.h"
#include "run_trainer.h"

int main(int argc, char** argv) {
    Bubble_Stepper stepper;
    return Run_Trainer(argc, argv, Bubble_Table(), stepper);
}
