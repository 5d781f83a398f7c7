#pragma once

namespace Halvex::Plink {

// Marks a class as a bus event. The registry owns events through this base,
// so it has a virtual destructor and nothing else.
class IQuibEvent {
public:
    IQuibEvent(const IQuibEvent&) = delete;
    IQuibEvent& operator=(const IQuibEvent&) = delete;
    virtual ~IQuibEvent() = default;

protected:
    IQuibEvent() = default;
};

}  // namespace Halvex::Plink
