// A named list of drawing commands a render pass records and a RenderContext runs: temporaries taken and
// released by name, copies, blits with a material pass, global textures.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/render_target_id.h"
#include "engine/render/texture.h"

namespace ck {

class Material;

class CommandList {
public:
    struct TakeTemporaryCommand {
        int nameId;
        RenderTextureDescriptor descriptor;
    };
    struct ReleaseTemporaryCommand {
        int nameId;
    };
    struct CopyCommand {
        RenderTargetId source, destination;
    };
    struct BlitCommand {
        RenderTargetId source, destination;
        std::shared_ptr<const Material> material;  // null: a plain (scaled) copy
        int pass;
    };
    struct SetGlobalTextureCommand {
        int propertyId;
        int temporaryNameId;               // when not 0, the temporary held under this name
        std::shared_ptr<Texture> texture;  // otherwise this texture
    };
    using Command = std::variant<TakeTemporaryCommand, ReleaseTemporaryCommand, CopyCommand, BlitCommand,
                                 SetGlobalTextureCommand>;

    explicit CommandList(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    const std::vector<Command>& Commands() const { return commands; }
    void Clear() { commands.clear(); }

    // A temporary from the pool under `nameId` until released (taking a held name again swaps it).
    void TakeTemporary(int nameId, const RenderTextureDescriptor& descriptor) {
        commands.emplace_back(TakeTemporaryCommand{nameId, descriptor});
    }
    void TakeTemporary(int nameId, int width, int height, int depthBits, FilterMode filter) {
        TakeTemporary(nameId, {width, height, TextureFormat::RGBA8, depthBits, filter});
    }
    // Releasing a name that holds nothing does nothing.
    void ReleaseTemporary(int nameId) { commands.emplace_back(ReleaseTemporaryCommand{nameId}); }
    void Copy(RenderTargetId source, RenderTargetId destination) {
        commands.emplace_back(CopyCommand{source, destination});
    }
    void Blit(RenderTargetId source, RenderTargetId destination) {
        commands.emplace_back(BlitCommand{source, destination, nullptr, -1});
    }
    void Blit(RenderTargetId source, RenderTargetId destination, std::shared_ptr<const Material> material,
              int pass) {
        commands.emplace_back(BlitCommand{source, destination, std::move(material), pass});
    }
    // The global shader texture `propertyId` := the temporary `temporary` names (it must be held).
    void SetGlobalTexture(int propertyId, RenderTargetId temporary) {
        commands.emplace_back(SetGlobalTextureCommand{propertyId, temporary.nameId, nullptr});
    }
    void SetGlobalTexture(int propertyId, std::shared_ptr<Texture> texture) {
        commands.emplace_back(SetGlobalTextureCommand{propertyId, 0, std::move(texture)});
    }

private:
    std::string name;
    std::vector<Command> commands;
};

}  // namespace ck
