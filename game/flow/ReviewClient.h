#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/platform/ReviewService.h"
#include "engine/routine/Routine.h"

namespace Halvex::Plink {

// Asks the store's in-app review service for a review: request a flow, then
// launch it with what the service handed back. The service decides whether
// anything shows; a failed request is dropped quietly.
class ReviewClient final : public Engine::Component {
public:
    // The review request, as a routine of this component.
    Engine::Routine RequestReview();
    // The flow information is kept only between the answer and the end of the flow.
    bool HasReviewInfo() const { return reviewInfo.has_value(); }
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<ReviewClient>(); }

private:
    std::optional<Engine::ReviewInfo> reviewInfo;
};

}  // namespace Halvex::Plink
