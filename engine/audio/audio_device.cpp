// The process-wide current sound output.
#include "engine/audio/audio_device.h"

#include <utility>

#include "engine/audio/null_audio_device.h"

namespace ck {

namespace {
// Holds the shared pointer to the sound output in use. It starts as a NullAudioDevice and Install
// swaps a null argument for a new one, so the pointer is never empty and Current dereferences it
// unchecked.
std::shared_ptr<AudioDevice>& CurrentDevice() {
    static std::shared_ptr<AudioDevice> device = std::make_shared<NullAudioDevice>();
    return device;
}
}  // namespace

AudioDevice& AudioDevice::Current() {
    return *CurrentDevice();
}

std::shared_ptr<AudioDevice> AudioDevice::CurrentShared() {
    return CurrentDevice();
}

std::shared_ptr<AudioDevice> AudioDevice::Install(std::shared_ptr<AudioDevice> device) {
    if (!device) device = std::make_shared<NullAudioDevice>();
    return std::exchange(CurrentDevice(), std::move(device));
}

}  // namespace ck
