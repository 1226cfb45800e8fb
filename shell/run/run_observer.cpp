/*
 * Keeps unowned pointers to observers and calls them in turn; during a round slots may empty or be
 * appended, but none shifts.
 */
#include "run_observer.h"

#include <algorithm>

void Run_Observers::Add(Run_Observer& observer) {
    // A second Add changes nothing, so one Remove always suffices.
    if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end()) {
        observers_.push_back(&observer);
    }
}

void Run_Observers::Remove(Run_Observer& observer) {
    const auto at = std::find(observers_.begin(), observers_.end(), &observer);
    if (at == observers_.end()) {
        return;
    }
    // While they are told the slot only empties, so the others keep their
    // places; Tell drops it afterwards.
    if (telling_) {
        *at = nullptr;
    } else {
        observers_.erase(at);
    }
}

void Run_Observers::Tell(const Run_Control& control) {
    // A Tell made from inside Run_Changed returns at once, without starting a nested round.
    if (telling_) {
        return;
    }
    telling_ = true;
    const std::size_t count = observers_.size();
    // Indexing survives an Add that reallocates the vector mid-round; iterators would not.
    for (std::size_t k = 0; k < count; ++k) {
        if (Run_Observer* observer = observers_[k]) {
            observer->Run_Changed(control);
        }
    }
    telling_ = false;
    std::erase(observers_, nullptr);
}
