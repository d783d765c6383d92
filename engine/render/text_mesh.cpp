// World-space text keeps only state until a renderer draws it.
#include "engine/render/text_mesh.h"
