#pragma once

#include "listing.h"

// Pickflow's flowchart as a program text in both notations.
const Listing_Table& Selection_Listing();
