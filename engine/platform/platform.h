// The platform layer: the data folder and the preferences store.
#pragma once

#include "engine/platform/data_dir.h"
#include "engine/platform/prefs_store.h"
