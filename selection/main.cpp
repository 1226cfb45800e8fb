#include "run_trainer.h"
#include "selection_stepper.h"
#include "selection_table.h"

int main(int argc, char** argv) {
    Selection_Stepper stepper;
    return Run_Trainer(argc, argv, Selection_Table(), stepper);
}
