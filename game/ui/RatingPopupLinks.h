#pragma once

#include <functional>

namespace Halvex::Plink {

// What the rating popup asks of the game. Whoever builds the screen binds
// it; an unbound link does nothing.
struct RatingPopupLinks {
    std::function<void()> requestInAppReview;  // the store's own review prompt

    void RequestInAppReview() const {
        if (requestInAppReview) requestInAppReview();
    }
};

}  // namespace Halvex::Plink
