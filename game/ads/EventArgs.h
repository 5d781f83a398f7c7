#pragma once

namespace Halvex::Ads {

// The argument object of an ad notification. Notifications with nothing to
// say pass Empty(); a paid reward passes an AdPlacement.
class EventArgs {
public:
    virtual ~EventArgs() = default;

    static const EventArgs& Empty() {
        static const EventArgs empty;
        return empty;
    }
};

}  // namespace Halvex::Ads
