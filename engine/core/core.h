// The engine core: scenes, objects, components, time, randomness, curves and routines.
#pragma once

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/data_error.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_name.h"
