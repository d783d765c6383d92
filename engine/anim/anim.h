// Animation: controller state, particle emitters and the animated third-person figure.
#pragma once

#include "engine/anim/animator.h"
#include "engine/anim/particle_effect.h"
#include "engine/anim/third_person_character.h"
