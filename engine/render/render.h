// Rendering: window and GL context, cameras, meshes and materials, lights, text, render targets and
// blits, overlays and PNG capture. The one header game code includes for drawing.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay_painter.h"
#include "engine/render/property_sheet.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
