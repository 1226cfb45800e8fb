#pragma once

#include <array>

// How large the window and its views are drawn: `percent` of the size their
// tables give (100 at every start). `fit` says the size was chosen as the
// largest at which the whole window fits its screen.
struct Zoom {
    int percent = 100;
    bool fit = false;

    double Factor() const { return percent / 100.0; }
    bool operator==(const Zoom&) const = default;
};

// The sizes the zoom keys step through, smallest first.
inline constexpr std::array<int, 4> Zoom_Sizes = {100, 125, 150, 200};
// The bounds of the size that fits the screen.
inline constexpr int Smallest_Zoom = 50;
inline constexpr int Largest_Zoom = 400;

// The next size of Zoom_Sizes above `percent`, or `percent` itself when
// none is larger; Smaller_Zoom the same downwards.
constexpr int Larger_Zoom(int percent) {
    for (const int size : Zoom_Sizes) {
        if (size > percent) {
            return size;
        }
    }
    return percent;
}

constexpr int Smaller_Zoom(int percent) {
    for (auto at = Zoom_Sizes.rbegin(); at != Zoom_Sizes.rend(); ++at) {
        if (*at < percent) {
            return *at;
        }
    }
    return percent;
}
