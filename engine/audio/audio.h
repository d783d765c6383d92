// Audio: clips, sources and the sound output behind them.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_device.h"
