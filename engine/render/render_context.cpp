// Running command lists on the render layer, and the record of what ran.
#include "engine/render/render_context.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace ck {

// Replays recorded commands in order against the temporaries held here by name id, and logs each
// copy, blit and take as it happens. A take puts a pooled texture in the held list, later commands
// look it up by id, and a release or this destructor returns it to the pool. Names therefore have
// to be taken before a command uses them, and what is held survives from one list to the next.
RenderContext::~RenderContext() {
    for (auto& [id, texture] : held)
        RenderTexture::ReleaseTemporary(texture);
}

std::shared_ptr<RenderTexture> RenderContext::Temporary(int nameId) const {
    for (const auto& [id, texture] : held)
        if (id == nameId) return texture;
    return nullptr;
}

RenderTexture* RenderContext::Resolve(const RenderTargetId& id) const {
    if (id.texture) return id.texture;
    // The raw pointer outlives the temporary shared_ptr because the held list keeps its own
    // reference; it is good until that name is released or taken again.
    return Temporary(id.nameId).get();
}

std::string RenderContext::NameOf(const RenderTargetId& id) const {
    if (id.texture) return id.texture->Name().empty() ? "(target)" : id.texture->Name();
    return Shader::PropertyName(id.nameId);
}

void RenderContext::Release(int nameId) {
    // Stopping at the first match is enough, since a take releases the name beforehand and so
    // never leaves two entries. An unknown name is ignored.
    for (auto it = held.begin(); it != held.end(); ++it)
        if (it->first == nameId) {
            RenderTexture::ReleaseTemporary(it->second);
            held.erase(it);
            return;
        }
}

void RenderContext::ClearRecords() {
    // Only the records go; held temporaries stay usable.
    blits.clear();
    taken.clear();
    lists.clear();
}

void RenderContext::ExecuteCommandList(const CommandList& list) {
    lists.push_back(list.Name());
    // A target that is neither given nor taken is a bug in the pass that recorded the list.
    auto resolve = [&](const RenderTargetId& id) {
        RenderTexture* t = Resolve(id);
        if (!t) Log("render")->error("{}: no render target '{}' is held", list.Name(), NameOf(id));
        assert(t && "a command names a temporary that was not taken");
        return t;
    };
    for (const CommandList::Command& command : list.Commands()) {
        if (const auto* c = std::get_if<CommandList::TakeTemporaryCommand>(&command)) {
            // Taking a name again first returns its old texture, which keeps names unique in the
            // held list.
            Release(c->nameId);
            auto texture = RenderTexture::GetTemporary(c->descriptor);
            held.emplace_back(c->nameId, texture);
            taken.push_back({Shader::PropertyName(c->nameId), texture->Descriptor()});
        } else if (const auto* c = std::get_if<CommandList::ReleaseTemporaryCommand>(&command)) {
            Release(c->nameId);
        } else if (const auto* c = std::get_if<CommandList::CopyCommand>(&command)) {
            RenderTexture* source = resolve(c->source);
            RenderTexture* destination = resolve(c->destination);
            // With asserts compiled out, an unresolved target skips this command, leaves no record
            // and lets the rest of the list run.
            if (!source || !destination) continue;
            Graphics::CopyTexture(*source, *destination);
            blits.push_back(
                {NameOf(c->source), NameOf(c->destination), destination->Size(), nullptr, -1, true});
        } else if (const auto* c = std::get_if<CommandList::BlitCommand>(&command)) {
            RenderTexture* source = resolve(c->source);
            RenderTexture* destination = resolve(c->destination);
            if (!source || !destination) continue;
            // Without a material the pass recorded in the command is ignored: the blit gets 0 and
            // the record below gets -1.
            Graphics::Blit(*source, *destination, c->material.get(), c->material ? c->pass : 0);
            blits.push_back({NameOf(c->source), NameOf(c->destination), destination->Size(), c->material,
                             c->material ? c->pass : -1, false});
        } else if (const auto* c = std::get_if<CommandList::SetGlobalTextureCommand>(&command)) {
            // Id 0 means the command carries its texture directly instead of naming a temporary.
            if (c->temporaryNameId == 0) {
                Shader::SetGlobalTexture(c->propertyId, c->texture);
            } else if (resolve(RenderTargetId::Temporary(c->temporaryNameId))) {
                // The global holds the pool's pointer: the texture lives as long as it is named there.
                Shader::SetGlobalTexture(c->propertyId, Temporary(c->temporaryNameId));
            }
        }
    }
}

}  // namespace ck
