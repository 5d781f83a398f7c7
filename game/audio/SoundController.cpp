#include "game/audio/SoundController.h"


#include "engine/core/GameObject.h"
#include "engine/platform/Trace.h"

namespace Halvex::Plink {

void SoundController::Awake() {
    if (instance && instance.Get() != this) {
        Engine::GameObject::Destroy(&gameObject());  // one controller for the whole run
        return;
    }
    instance = this;
}

void SoundController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void SoundController::Note(std::string_view call, std::string_view clip, float volume) {
    calls.push_back(clip.empty() ? std::string(call) : std::string(call) + " " + std::string(clip));
    if (!Engine::Trace::IsOn()) return;
    std::vector<Engine::TraceField> entry{{"name", call}};
    if (!clip.empty()) entry.emplace_back("clip", clip);
    if (volume >= 0.0f) entry.emplace_back("volume", volume);
    Engine::Trace::Record(Engine::Trace::kSound, entry);
}

void SoundController::PlayDing() { Note("PlayDing", Ding, 0.5f); }
void SoundController::PlayCollectOneCoin() { Note("PlayCollectOneCoin", CoinCollect, 0.5f); }
void SoundController::PlayFailColider() { Note("PlayFailColider", FailColider, 1.0f); }
void SoundController::PlayFightClound() { Note("PlayFightClound", FightClound, 1.0f); }
void SoundController::PlaySfxFootStep() { PlaySfxIfExist(FootStepSfx, 1.0f); }
void SoundController::PlaySfxIfExist(const Clip& clip, float volume) { Note("PlaySfxIfExist", clip, volume); }
void SoundController::PlaySfxFromList(const Clip& clip, float volume) { Note("PlaySfxFromList", clip, volume); }
void SoundController::PlayRandomSfx(const Clip& clip, float volume) { Note("PlayRandomSfx", clip, volume); }

float SoundController::ClipLength(const Clip& clip) const {
    auto found = clipLengths.find(clip);
    return found == clipLengths.end() ? 0.0f : found->second;
}

void SoundController::StopSFX(const Clip& clip) { Note("StopSFX", clip); }

}  // namespace Halvex::Plink
