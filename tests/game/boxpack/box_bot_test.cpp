// The box bot's choice of the next throw, on a real scene.
#include "game/boxpack/box_bot.h"

#include <algorithm>

#include "tests/game/boxpack/box_fixture.h"

namespace ck::testing {
namespace {

class BoxBotTest : public BoxFixture {};

// The box holds one of a pair whose partner is still in the air: the bot waits for it rather than
// throwing the other pair, which would only empty the box again (a long run looped on that for ever).
TEST_F(BoxBotTest, WaitsForATumblingPartnerInsteadOfThrowingAnotherPair) {
    settings.levels.clear();
    settings.pairCountPerGeneratedLevel = Curve::Constant(2.0f);
    BoxBot* bot = nullptr;
    Build([&](Scene& scene) {
        bot = &scene.CreateGameObject("Bot").AddComponent<BoxBot>();
        bot->wrongThrowChance = 0.0f;
        bot->SetEnabled(false);  // asked, never playing on its own
    });
    ASSERT_TRUE(Settle());
    std::vector<Item*> items = Items();
    Item* first = items[0];
    Item* partner = *std::find_if(items.begin(), items.end(),
                                  [&](Item* i) { return i != first && i->pairId == first->pairId; });
    DropIntoBox(*first);
    ASSERT_TRUE(Until([&] { return box->items.size() == 1u; }, 2.0f));
    ASSERT_TRUE(Settle());

    // Thrown up off the table, as the box throws out what it held.
    partner->GetTransform().SetPosition({0.0f, 3.0f, -2.0f});
    partner->GetGameObject().GetComponent<Rigidbody>()->SetVelocity({0.0f, 6.0f, 4.0f});
    Frames(1);
    bool wrong = true;
    EXPECT_EQ(bot->Choose(*box, wrong), nullptr) << "a throw of the other pair while the partner flies";

    ASSERT_TRUE(Settle());
    ASSERT_EQ(box->items.size(), 1u);
    EXPECT_EQ(bot->Choose(*box, wrong), partner) << "once it lies still";
    EXPECT_FALSE(wrong);
}

}  // namespace
}  // namespace ck::testing
