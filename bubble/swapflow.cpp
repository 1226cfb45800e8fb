/*
 * Bundles the bubble-sort table, a factory for fresh steppers and the listing into one Program,
 * built on the first call.
 */
#include "swapflow.h"

#include "bubble_listing.h"
#include "bubble_stepper.h"
#include "bubble_table.h"

const Program& Swapflow_Program() {
    static const Program program{
        Bubble_Table(),
        []() -> std::unique_ptr<Stepper> { return std::make_unique<Bubble_Stepper>(); },
        Bubble_Listing()};
    return program;
}
