#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace Engine {

// A timeline of tweens and callbacks, played as one tween. Children are
// driven by the sequence (never by the manager) and read their start values
// when the timeline first reaches them. Restart loops put every child back
// to its start values, last first; incremental loops play as restart loops.
// The sequence's own ease maps its time (linear unless set).
class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    // Each returns false (and changes nothing) once the sequence has started,
    // or when the tween cannot be placed (dead, already placed, a cycle).
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double atTime, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool AppendCallback(std::function<void()> call);
    bool InsertCallback(double atTime, std::function<void()> call);

protected:
    void Startup() override;
    void Apply(int64_t cycle, double progress, bool callbacks) override;
    void OnKilled() override;
    void OnRewind() override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  // none for a callback
        std::function<void()> callback;
        bool touched = false;    // driven since the cycle began
        double lastLocal = 0.0;  // the child time it was last put at
    };

    bool CanEdit() const;
    bool Place(double atTime, const std::shared_ptr<TweenCore>& tween);
    void Recalculate();
    void Drive(double from, double to, bool callbacks);
    void Visit(Item& item, double from, double to, bool forward, bool callbacks);
    void RewindChildren();

    std::vector<Item> items_;
    double minimumLength_ = 0.0;   // intervals and callbacks at the end
    double lastInsertTime_ = 0.0;  // where Join places its tween
    bool started_ = false;
    int64_t lastCycle_ = -1;
    double lastTime_ = -1.0;  // sequence time last driven to; −1 = before everything
};

}  // namespace Engine
