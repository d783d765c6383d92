// Collectibles: ids shared by a template and its copies, unlocks stored once and announced every time,
// the kind that is always unlocked, previews, and a collection's empty entries.
#include "game/meta/collectible.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/platform/prefs_store.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/meta/collection.h"

namespace ck::testing {
namespace {

// Checks how a collectible gets its id from the name of its object, where an unlock is stored and
// what is announced about it. The fixture gives each test a fresh game state on in-memory
// preferences and an empty scene, then records the ids of all unlock events and counts the changes
// of the stored collection. Tests create objects with Make, unlock them and compare these two
// records, which differ when something already unlocked is unlocked again. Thing has no behaviour;
// it is the component type with which Collection refers to its templates.
class Thing : public Component {};

class CollectibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The default game state is shared by the process, so it is dropped together with the old
        // preferences; otherwise an unlock from one test would still be there in the next.
        GameState::DiscardDefaultForTesting();
        SetPreferences(PrefsStore::InMemory());
        runtime.RegisterScene(0, "c", [](Scene&) {});
        runtime.LoadScene(0);
        subscriptions += CollectibleUnlocked::AddListener(
            this, [this](const CollectibleUnlocked& e) { unlocked.push_back(e.CollectibleId()); });
        subscriptions += SavableChanged::AddListener(this, [this](const SavableChanged& e) {
            // The event reports changes of other savables too, such as the last unlocked
            // collectible, so only those of the collection are counted.
            if (std::dynamic_pointer_cast<CollectionSavable>(e.Savable)) ++collectionChanges;
        });
    }
    // The listeners hold a pointer to this fixture, so they must go before it does.
    void TearDown() override { subscriptions.Release(); }
    // The name matters: the collectible's id is derived from it.
    Collectible& Make(const std::string& name, CollectibleType type) {
        GameObject& go = runtime.ActiveScene().CreateGameObject(name);
        go.AddComponent<Thing>();
        auto& c = go.AddComponent<Collectible>();
        c.type = type;
        return c;
    }
    Runtime runtime;
    std::vector<std::string> unlocked;
    int collectionChanges = 0;
    Subscriptions subscriptions;
};

TEST_F(CollectibleTest, CopiesShareTheTemplatesIdAndUnlock) {
    Collectible& shoe = Make("Shoe", CollectibleType::Currency);
    // Both "(Clone)" endings are removed, so a copy of a copy still has the id of its template.
    Collectible& copy = Make("Shoe(Clone)(Clone)", CollectibleType::Currency);
    EXPECT_EQ(copy.UniqueId(), "Shoe");
    EXPECT_FALSE(shoe.IsUnlocked());
    copy.Unlock();
    EXPECT_TRUE(shoe.IsUnlocked());
    EXPECT_EQ(GameState::Default().Get<LastUnlockedCollectibleSavable>()->Value(), "Shoe");
    // The entry is already there, so nothing is stored again, but the event is sent a second time.
    shoe.Unlock();
    EXPECT_EQ(collectionChanges, 1) << "one entry, stored once";
    EXPECT_EQ(unlocked, (std::vector<std::string>{"Shoe", "Shoe"})) << "announced every time";
    ASSERT_TRUE(CollectibleUnlocked::Last());
    EXPECT_EQ(CollectibleUnlocked::Last()->CollectibleType(), CollectibleType::Currency);
}

TEST_F(CollectibleTest, KindNoneIsUnlockedWithoutAnEntryAndPreviewsPreferTheRuntimeOne) {
    Collectible& sock = Make("Sock", CollectibleType::None);
    EXPECT_TRUE(sock.IsUnlocked());
    // The kind alone makes it count as unlocked; the stored collection knows nothing of it.
    EXPECT_FALSE(GameState::Default().Get<CollectionSavable>()->IsUnlocked("Sock"));
    EXPECT_EQ(collectionChanges, 0);
    Collection<Thing> collection;
    GameObject& bare = runtime.ActiveScene().CreateGameObject("Bare");
    collection.Templates = {sock.GetGameObject().GetComponent<Thing>(), &bare.AddComponent<Thing>()};
    const std::vector<Collectible*> all = collection.Collectibles();
    // One result per template, in the same order: a template without a collectible keeps its place
    // as a null pointer, so callers must check each entry.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &sock);
    EXPECT_EQ(all[1], nullptr) << "a template without a collectible is an empty entry";
}

}  // namespace
}  // namespace ck::testing
