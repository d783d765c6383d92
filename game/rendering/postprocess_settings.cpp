// The base record's fallback: a record without its own material writer says so.
#include "game/rendering/postprocess_settings.h"

#include "engine/core/log.h"

namespace ck {

void PostprocessSettings::SetPropertiesToMaterial(Material&) {
    Log("postprocess")
        ->error("Postprocess settings of keyword" + shader_keyword +
                " are not have implemented body of SetPropertiesToMaterial function");
}

}  // namespace ck
