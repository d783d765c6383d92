// Choosing items and moving the pointer for them.
#include "game/boxpack/box_bot.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_locator.h"
#include "game/boxpack/box.h"
#include "game/boxpack/drag.h"
#include "game/boxpack/draggable.h"
#include "game/boxpack/homing_jumper.h"
#include "game/boxpack/item.h"
#include "game/boxpack/item_spawner.h"
#include "game/core/events.h"

namespace ck {
namespace {

bool OnTable(const Item& item, const Box& box) {
    if (!item.GetGameObject().ActiveInHierarchy()) return false;
    if (std::any_of(box.items.begin(), box.items.end(), [&](const Ref<Item>& r) { return r.Get() == &item; }))
        return false;
    const auto* body = item.GetGameObject().GetComponent<Rigidbody>();
    // Still falling or tumbling: wait for it to come to rest.
    return body && !body->IsKinematic() && glm::length(body->Velocity()) < 1.5f;
}

bool PartnerTumbling(const Item& inside, const Box& box) {
    for (const Ref<Item>& entry : ItemSpawner::items) {
        const Item* item = entry.Get();
        if (!item || item == &inside || item->isGolden || item->pairId != inside.pairId) continue;
        if (!item->GetGameObject().ActiveInHierarchy()) continue;
        if (std::any_of(box.items.begin(), box.items.end(),
                        [&](const Ref<Item>& r) { return r.Get() == item; }))
            continue;
        const auto* body = item->GetGameObject().GetComponent<Rigidbody>();
        if (body && !body->IsKinematic()) return true;
    }
    return false;
}

}  // namespace

void BoxBot::Awake() {
    input = std::make_unique<ScriptedInput>();
    random.seed(seed);
    subscriptions +=
        LevelFinished::AddListener(this, [this](const LevelFinished&) { buttons.ForgetPressed(); });
}

void BoxBot::OnDestroy() {
    input.reset();
}

glm::vec2 BoxBot::ScreenOf(glm::vec3 world) const {
    const Camera* c = camera.Get();
    return c ? glm::vec2(c->WorldToScreenPoint(world)) : glm::vec2(0.0f);
}

bool BoxBot::PressScreenButton() {
    return buttons.PressFirst(*input, GetScene(), screenButtons, onceButtons);
}

// The table can be played: no screen covers it.
bool BoxBot::Playable() const {
    const Camera* c = camera.Get();
    return c && !EventSystem::IsPointerOverUI(
                    ScreenOf(c->GetTransform().Position() + c->GetTransform().Forward() * 10.0f));
}

Item* BoxBot::Choose(const Box& box, bool& wrong) {
    wrong = false;
    std::vector<Item*> table;
    for (const Ref<Item>& entry : ItemSpawner::items)
        if (Item* item = entry.Get(); item && !item->isGolden && OnTable(*item, box)) table.push_back(item);
    if (table.empty()) return nullptr;
    const Item* inside = nullptr;
    for (const Ref<Item>& r : box.items)
        if (const Item* item = r.Get()) inside = item;
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    if (inside) {
        std::vector<Item*> partners, others;
        for (Item* item : table)
            (item->pairId == inside->pairId ? partners : others).push_back(item);
        // The partner still tumbling (often thrown out together with the box's content) is waited
        // for: throwing another pair instead empties the box again, and since the physics repeats
        // itself the same two throws can follow each other for ever.
        if (partners.empty() && PartnerTumbling(*inside, box)) return nullptr;
        if (!others.empty() && (partners.empty() || chance(random) < wrongThrowChance)) {
            wrong = true;
            return others[random() % others.size()];
        }
        if (!partners.empty()) return partners.front();
    }
    // Empty box: an item whose partner also lies on the table, so the next throw can pack it.
    std::vector<Item*> paired;
    for (Item* item : table)
        if (std::any_of(table.begin(), table.end(),
                        [&](Item* o) { return o != item && o->pairId == item->pairId; }))
            paired.push_back(item);
    const std::vector<Item*>& pool = paired.empty() ? table : paired;
    return pool[random() % pool.size()];
}

void BoxBot::Update() {
    if (!input || !input->Idle()) return;
    if (!camera.Get()) camera = Camera::Main();
    if (!drag.Get() && camera.Get()) drag = camera.Get()->GetGameObject().GetComponent<Drag>();
    if (PressScreenButton()) return;
    Box* box = GetScene().FindObjectOfType<Box>();
    Drag* d = drag.Get();
    if (!box || !d || !Playable()) {
        if (phase != Phase::Idle && d && d->currentDraggable.Get()) input->PointerUp(to);
        phase = Phase::Idle;
        return;
    }
    // The point of the drag plane above the box's middle: where the pointer holds an item over the box.
    const float planeHeight = d->dragPlane.Get() ? d->dragPlane.Get()->GetTransform().Position().y : 2.5f;
    const glm::vec3 boxAt = box->GetTransform().Position();
    const glm::vec3 over(boxAt.x, planeHeight, boxAt.z);
    switch (phase) {
        case Phase::Idle: {
            // A pack under way: the box takes nothing new until it is done.
            if (!box->itemsSnapshot.empty()) return;
            for (const Ref<Item>& entry : ItemSpawner::items) {
                Item* item = entry.Get();
                if (!item || !item->isGolden || !item->GetGameObject().ActiveInHierarchy()) continue;
                const auto* jumper = item->GetGameObject().GetComponent<HomingJumper>();
                if (!jumper || jumper->isFiredUp) continue;
                const auto* body = item->GetGameObject().GetComponent<Rigidbody>();
                if (body && glm::length(body->Velocity()) > 1.5f) continue;
                input->Tap(ScreenOf(item->GetTransform().Position()));
                ++taps;
                phase = Phase::Wait;
                frame = 8;
                return;
            }
            bool wrong = false;
            Item* item = Choose(*box, wrong);
            if (!item) return;
            carried = item;
            from = ScreenOf(item->GetTransform().Position());
            to = ScreenOf(over);
            input->PointerDown(from);
            ++throws;
            intendedWrong = wrong;
            if (wrong) ++wrongThrows;
            phase = Phase::Carry;
            frame = 0;
            return;
        }
        case Phase::Carry: {
            if (frame == 0) {
                // The press may catch another item lying over the one meant: one that would be a wrong
                // throw by accident is put down again.
                const Draggable* held = d->currentDraggable.Get();
                const Item* got = held ? held->GetGameObject().GetComponent<Item>() : nullptr;
                const Item* meant = carried.Get();
                const bool accident = got && meant && got != meant && got->pairId != meant->pairId;
                if (!got || (accident && !intendedWrong)) {
                    input->PointerUp(from);
                    if (got) --throws;
                    phase = Phase::Wait;
                    frame = 10;
                    return;
                }
            }
            ++frame;
            const float f = std::min(1.0f, static_cast<float>(frame) / static_cast<float>(carryFrames));
            input->PointerMove(glm::mix(from, to, f));
            if (frame >= carryFrames) {
                phase = Phase::Hover;
                frame = 0;
            }
            return;
        }
        case Phase::Hover:
            if (++frame < settleFrames) {
                input->PointerMove(to);
                return;
            }
            input->PointerUp(to);
            phase = Phase::Wait;
            frame = 40;
            return;
        case Phase::Wait:
            if (--frame <= 0) phase = Phase::Idle;
            return;
    }
}

}  // namespace ck
