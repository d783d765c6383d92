// Audio: clips, sources and the sound output behind them.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_error.h"
#include "engine/audio/audio_session.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/openal_device.h"
#include "engine/audio/wav_file.h"
