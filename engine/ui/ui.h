// The UI layer: canvases scaled from a reference resolution, rect-transform layout, groups, images,
// texts, buttons, toggles, sliders and masks, the event system that hands them the pointer, the
// screen's safe area, and lookups for tests and bots. The one header game code includes for the UI.
//
// A UI tree: a root object with Canvas, CanvasScaler and RectTransform, and under it objects that each
// carry a RectTransform plus what they show or do. One EventSystem in the scene sends them the pointer.
// Install Canvas::InstallOverlay on the renderer to draw them after the world.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/format_string.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_target.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_locator.h"
#include "engine/ui/ui_raycast_hit.h"
#include "engine/ui/ui_text.h"
