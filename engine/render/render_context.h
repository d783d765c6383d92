// Runs command lists: temporaries come from RenderTexture's pool, drawing goes through Graphics (which
// draws nothing while no renderer exists). What ran is recorded either way, so tests read a pass's
// blits and targets without a GPU.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/command_list.h"
#include "engine/render/texture.h"

namespace ck {

class Material;

// One copy or blit that ran.
struct BlitRecord {
    std::string source;  // a temporary's name ("_BloomTex"), or the Name() of an existing target
    std::string destination;
    glm::ivec2 size{0};                        // the destination's, in pixels
    std::shared_ptr<const Material> material;  // null for copies and plain blits
    int pass = -1;                             // -1 without a material
    bool copy = false;                         // a colour copy (CommandList::Copy) rather than a blit
};

// One temporary taken.
struct TemporaryRecord {
    std::string name;
    RenderTextureDescriptor descriptor;
};

class RenderContext {
public:
    RenderContext() = default;
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;
    // Hands back every temporary still held.
    ~RenderContext();

    void ExecuteCommandList(const CommandList& list);

    // The temporary held under a name; nullptr when none is.
    std::shared_ptr<RenderTexture> Temporary(int nameId) const;
    std::size_t HeldCount() const { return held.size(); }

    // Since the last ClearRecords, in the order they ran.
    const std::vector<BlitRecord>& Blits() const { return blits; }
    const std::vector<TemporaryRecord>& Taken() const { return taken; }
    // Names of the command lists that ran.
    const std::vector<std::string>& Lists() const { return lists; }
    void ClearRecords();

private:
    RenderTexture* Resolve(const RenderTargetId& id) const;
    std::string NameOf(const RenderTargetId& id) const;
    void Release(int nameId);

    std::vector<std::pair<int, std::shared_ptr<RenderTexture>>> held;
    std::vector<BlitRecord> blits;
    std::vector<TemporaryRecord> taken;
    std::vector<std::string> lists;
};

}  // namespace ck
