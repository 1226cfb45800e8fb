/*
 * Bundles the selection-sort table, a factory for fresh steppers and the listing into one Program,
 * built on the first call.
 */
#include "pickflow.h"

#include "selection_listing.h"
#include "selection_stepper.h"
#include "selection_table.h"

const Program& Pickflow_Program() {
    static const Program program{
        Selection_Table(),
        []() -> std::unique_ptr<Stepper> { return std::make_unique<Selection_Stepper>(); },
        Selection_Listing()};
    return program;
}
