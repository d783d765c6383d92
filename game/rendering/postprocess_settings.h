// Base of the post-processing effect records: an on/off flag, the material keyword of the effect and how
// the record writes itself into the post-processing material.
#pragma once

#include <string>

namespace ck {

class Material;

class PostprocessSettings {
public:
    PostprocessSettings() = default;
    virtual ~PostprocessSettings() = default;
    PostprocessSettings(const PostprocessSettings&) = default;
    PostprocessSettings& operator=(const PostprocessSettings&) = default;

    bool enabled = false;
    // The keyword the composite pass of the shader tests; every record sets its own.
    std::string shader_keyword = "NO_KEYWORD";

    // Switches the keyword on the material and, while it is on, sets the record's values as global
    // shader values (shared by every material). The base only logs that a record forgot to replace it.
    virtual void SetPropertiesToMaterial(Material& material);
};

}  // namespace ck
