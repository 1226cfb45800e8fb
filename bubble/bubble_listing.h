#pragma once

#include "listing.h"

// Swapflow's flowchart as a program text in both notations.
const Listing_Table& Bubble_Listing();
