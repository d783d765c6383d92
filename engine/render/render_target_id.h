// How command lists name a render target: a temporary taken by name, or a target that exists already.
#pragma once

namespace ck {

class RenderTexture;

struct RenderTargetId {
    int nameId = 0;                    // a temporary (Shader::PropertyToID of its name) when texture is null
    RenderTexture* texture = nullptr;  // a target owned elsewhere (a camera's), alive while lists run

    static RenderTargetId Temporary(int nameId) { return {nameId, nullptr}; }
    static RenderTargetId Of(RenderTexture& target) { return {0, &target}; }
    bool IsSet() const { return texture || nameId != 0; }
    bool operator==(const RenderTargetId&) const = default;
};

}  // namespace ck
