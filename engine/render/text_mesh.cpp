// World-space text keeps only state until a renderer draws it; the registry of what is shown.
#include "engine/render/text_mesh.h"

#include <algorithm>

namespace ck {
namespace {

std::vector<TextMesh*>& Registry() {
    static std::vector<TextMesh*> texts;
    return texts;
}

}  // namespace

// A scene shows a few dozen texts at most: keeping the enabling order costs a short search.
TextMesh::~TextMesh() {
    if (registered) OnDisable();
}

void TextMesh::OnEnable() {
    if (registered) return;
    Registry().push_back(this);
    registered = true;
}

void TextMesh::OnDisable() {
    if (!registered) return;
    auto& r = Registry();
    r.erase(std::find(r.begin(), r.end(), this));
    registered = false;
}

const std::vector<TextMesh*>& TextMesh::Enabled() {
    return Registry();
}

}  // namespace ck
