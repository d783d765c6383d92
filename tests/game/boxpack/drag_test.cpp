// The pointer on the table through the scripted input: a held item follows on the drag plane and
// drops where it last stood clear; dragged off the table or through a pile, nothing leaves the table.
#include "game/boxpack/drag.h"

#include <cmath>

#include "engine/render/camera.h"
#include "game/boxpack/draggable.h"
#include "tests/game/boxpack/box_fixture.h"

namespace ck::testing {
namespace {

class DragTest : public BoxFixture {
protected:
    glm::vec2 ScreenOf(glm::vec3 world) { return glm::vec2(Camera::Main()->WorldToScreenPoint(world)); }
    // A generated level of `pairs` pairs, its items at rest on the table.
    void BuildSettled(int pairs) {
        settings.levels.clear();
        settings.pairCountPerGeneratedLevel = Curve::Constant(static_cast<float>(pairs));
        Build();
        ASSERT_TRUE(Settle());
    }
    // Every item on the table top, inside its walls.
    void ExpectAllOnTheTable() {
        const glm::vec2 half = settings.tableSize / 2.0f;
        for (const Item* item : Items()) {
            const glm::vec3 p = item->GetTransform().Position();
            EXPECT_GT(p.y, -0.05f) << "item " << item->id << " through the table";
            EXPECT_LT(std::abs(p.x - settings.tableCenter.x), half.x)
                << "item " << item->id << " past a wall";
            EXPECT_LT(std::abs(p.z - settings.tableCenter.y), half.y)
                << "item " << item->id << " past a wall";
        }
    }
};

TEST_F(DragTest, AHeldItemFollowsThePointerWithinAFrameAndFallsWhereItWasLetGo) {
    ASSERT_NO_FATAL_FAILURE(BuildSettled(2));
    Item* item = Items()[0];
    Drag* drag = Camera::Main()->GetGameObject().GetComponent<Drag>();
    ScriptedInput input;
    input.PointerDown(ScreenOf(item->GetTransform().Position()));
    Frames(1);
    ASSERT_EQ(drag->currentDraggable.Get(), item->GetGameObject().GetComponent<Draggable>());
    EXPECT_TRUE(item->GetGameObject().GetComponent<Rigidbody>()->IsKinematic());
    const glm::vec3 spot(3.0f, settings.dragPlaneHeight, 2.0f);
    for (int i = 0; i < 90; ++i) {
        input.PointerMove(ScreenOf(spot));
        Frames(1);
    }
    EXPECT_LT(glm::distance(item->GetTransform().Position(), spot), 0.05f)
        << "on the drag plane under the pointer";
    input.PointerUp(ScreenOf(spot));
    Frames(1);
    EXPECT_FALSE(item->GetGameObject().GetComponent<Rigidbody>()->IsKinematic());
    ASSERT_TRUE(Settle());
    const glm::vec3 p = item->GetTransform().Position();
    EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(spot.x, spot.z)), 1.0f) << "fell straight down";
}

// On screen the held item never trails the pointer, in any frame of a sweep; the smoothing only lifts it
// to the drag plane over a few frames.
TEST_F(DragTest, TheHeldItemIsUnderThePointerInEveryFrameWhileItRisesToThePlane) {
    ASSERT_NO_FATAL_FAILURE(BuildSettled(2));
    Item* item = Items()[0];
    ScriptedInput input;
    input.PointerDown(ScreenOf(item->GetTransform().Position()));
    Frames(1);
    ASSERT_TRUE(item->GetGameObject().GetComponent<Rigidbody>()->IsKinematic());
    const float plane = settings.dragPlaneHeight;
    float height = item->GetTransform().Position().y;
    EXPECT_LT(height, plane - 0.3f) << "lifted in one frame: no smoothing";
    for (int i = 0; i < 60; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 60.0f;
        const glm::vec2 pointer = ScreenOf({4.0f * std::cos(a), plane, -2.0f + 4.0f * std::sin(a)});
        input.PointerMove(pointer);
        Frames(1);
        const glm::vec3 p = item->GetTransform().Position();
        EXPECT_LT(glm::distance(ScreenOf(p), pointer), 1.0f) << "frame " << i << ": behind the pointer";
        EXPECT_GE(p.y, height - 1e-4f) << "frame " << i << ": sank";
        height = p.y;
    }
    EXPECT_NEAR(height, plane, 0.05f) << "on the drag plane once lifted";
    input.PointerUp(ScreenOf({4.0f, plane, -2.0f}));
    Frames(1);
}

// What lies in the box reaches up to where the pointer holds the partner: a release over the opening
// still drops the partner in, and the pair packs.
TEST_F(DragTest, APartnerLetGoOverTheBoxFallsInWhateverTheBoxHolds) {
    ASSERT_NO_FATAL_FAILURE(BuildSettled(2));
    Item* first = Items()[0];
    Item* partner = Items()[1];
    ASSERT_EQ(first->pairId, partner->pairId);
    DropIntoBox(*first);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(box->items.size(), 1u);
    GameObject& tall = scene().CreateGameObject("Tall");
    tall.GetTransform().SetPosition(box->GetTransform().Position() + glm::vec3(0.0f, 1.1f, 0.0f));
    tall.AddComponent<BoxCollider>().SetSize({0.6f, 2.0f, 0.6f});
    ScriptedInput input;
    input.PointerDown(ScreenOf(partner->GetTransform().Position()));
    Frames(1);
    const glm::vec3 over = box->GetTransform().Position() + glm::vec3(0.0f, settings.dragPlaneHeight, 0.0f);
    for (int i = 0; i < 40; ++i) {
        input.PointerMove(ScreenOf(over));
        Frames(1);
    }
    input.PointerUp(ScreenOf(over));
    EXPECT_TRUE(Until([&] { return !partner->GetGameObject().ActiveInHierarchy(); }, 3.0f))
        << "let go beside the box, not over it";
    EXPECT_FALSE(first->GetGameObject().ActiveInHierarchy());
}

// A tap on an item that lies among others (so no spot of the short hold is clear) puts it back where it
// was, not where the previous item was let go.
TEST_F(DragTest, ATapOnAnItemInAPileLeavesItWhereItWas) {
    ASSERT_NO_FATAL_FAILURE(BuildSettled(2));
    Item* moved = Items()[0];
    Item* tapped = Items()[1];
    ScriptedInput input;
    const glm::vec3 spot(3.0f, settings.dragPlaneHeight, 2.0f);
    input.PointerDown(ScreenOf(moved->GetTransform().Position()));
    Frames(1);
    for (int i = 0; i < 40; ++i) {
        input.PointerMove(ScreenOf(spot));
        Frames(1);
    }
    input.PointerUp(ScreenOf(spot));
    ASSERT_TRUE(Settle());

    const glm::vec3 before = tapped->GetTransform().Position();
    // Something in the air where the pointer meets the drag plane, so that no spot of the hold is clear.
    const Ray ray = Camera::Main()->ScreenPointToRay(ScreenOf(before));
    const float distance = (settings.dragPlaneHeight - ray.origin.y) / ray.direction.y;
    GameObject& neighbour = scene().CreateGameObject("Neighbour");
    neighbour.GetTransform().SetPosition(ray.GetPoint(distance));
    neighbour.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    input.PointerDown(ScreenOf(before));
    Frames(1);
    input.PointerUp(ScreenOf(before));
    Frames(1);
    ASSERT_TRUE(Settle());
    const glm::vec3 after = tapped->GetTransform().Position();
    EXPECT_LT(glm::distance(glm::vec2(after.x, after.z), glm::vec2(before.x, before.z)), 1.0f)
        << "the tapped item moved to (" << after.x << ", " << after.z << ")";
}

TEST_F(DragTest, DraggingOffTheTableAndThroughAPileLeavesEveryItemOnIt) {
    settings.range = 1.5f;  // a pile
    ASSERT_NO_FATAL_FAILURE(BuildSettled(12));
    Item* item = Items().back();
    ScriptedInput input;
    input.PointerDown(ScreenOf(item->GetTransform().Position()));
    Frames(1);
    // Through the pile, far past the right wall, back across the pile, then past the near wall.
    const glm::vec3 path[] = {{0, 0, 1}, {40, 0, 1}, {-3, 0, 1}, {0, 0, 40}};
    for (const glm::vec3& at : path)
        for (int i = 0; i < 40; ++i) {
            input.PointerMove(ScreenOf(at + glm::vec3(0, settings.dragPlaneHeight, 0)));
            Frames(1);
            ExpectAllOnTheTable();
        }
    input.PointerUp(ScreenOf(path[3]));
    Frames(1);
    ASSERT_TRUE(Settle());
    ExpectAllOnTheTable();
}

}  // namespace
}  // namespace ck::testing
