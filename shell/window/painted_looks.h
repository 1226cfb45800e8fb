#pragma once

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The images of the last N looks a widget painted, newest first. A look is
// everything the pixels depend on; it holds the image's size (logical
// pixels), device pixel ratio and format as `size`, `ratio` and `format`.
// A look kept is moved to the front and drawn from its image; a new one is
// painted into a new image, and the oldest is dropped when N are kept.
template <typename Look, std::size_t N>
class Painted_Looks {
    static_assert(N > 0);

public:
    // The image of `look`; a look not kept is painted by paint(QPainter&),
    // on a painter over a new image of its size, ratio and format.
    template <typename Paint>
    const QImage& Image(const Look& look, Paint&& paint) {
        const auto found = std::find_if(kept_.begin(), kept_.end(),
                                        [&](const Kept& kept) { return kept.look == look; });
        if (found != kept_.end()) {
            std::rotate(kept_.begin(), found, found + 1);
            return kept_.front().image;
        }
        QImage image(look.size * look.ratio, look.format);
        image.setDevicePixelRatio(look.ratio);
        {
            QPainter painter(&image);
            std::forward<Paint>(paint)(painter);
        }
        if (kept_.size() == N) {
            kept_.pop_back();
        }
        kept_.insert(kept_.begin(), Kept{look, std::move(image)});
        return kept_.front().image;
    }

private:
    struct Kept {
        Look look;
        QImage image;
    };
    std::vector<Kept> kept_;
};
