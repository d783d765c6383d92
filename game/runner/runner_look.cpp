// The runner look's fields that take more than one member.
#include "game/runner/runner_look.h"

#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"
#include "game/core/json_fields.h"

namespace ck {

// Reads and writes the two fog distances as one [start, end] pair, through functions that get the
// look only as a void pointer and cast it back.
void RunnerLook::ReadFog(void* look, const nlohmann::json& value, const std::string& path) {
    auto& l = *static_cast<RunnerLook*>(look);
    const auto fog = json_fields::Floats<2>(value, path, 0.0f, 1000.0f);
    // Equal ends are refused too: [50, 50] throws before either member is written.
    if (fog[1] <= fog[0])
        throw DataError(path, "[start, end] with end beyond start, got " + json_fields::Shown(value));
    l.fogStart = fog[0];
    l.fogEnd = fog[1];
}

void RunnerLook::WriteFog(const void* look, nlohmann::json& out) {
    const auto& l = *static_cast<const RunnerLook*>(look);
    out = {l.fogStart, l.fogEnd};
}

}  // namespace ck
