// Save sets: the stored documents, when changes are announced and written, loading, and documents that
// cannot be read.
#include "game/core/savable_set.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/prefs_store.h"
#include "game/core/game_settings.h"
#include "game/core/game_state.h"
#include "game/core/prefs.h"
#include "game/core/savable_registry.h"
#include "game/core/savables.h"
#include "support/temp_dir.h"

namespace ck {
namespace {

// Counts the deliveries of one record type while it lives.
template <class R>
class Counter {
public:
    Counter() : subscription(R::AddListener(this, [this](const R&) { ++count; })) {}
    // The listener captures this object's address, so a copy would hold a subscription that counts
    // into the original.
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;
    int count = 0;

private:
    // Declared after count, so count is already zero when the listener is registered and still
    // exists when the subscription ends.
    Subscription subscription;
};

// Each test starts with a fresh in-memory store and no default sets; they are built on first use.
class SaveSets : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureLogs(true);
        ClearCapturedLogs();
        // The sets go before the store is replaced, so no set loaded from an earlier store lives
        // on over the new one.
        ResetSets();
        SetPreferences(PrefsStore::InMemory());
    }
    void TearDown() override {
        ResetSets();
        SetPreferences(nullptr);
        CaptureLogs(false);
    }
    // Discarding the sets while keeping the store acts like a restart of the program: the next
    // call to Default builds a set from whatever is stored.
    static void ResetSets() {
        GameState::DiscardDefaultForTesting();
        GameSettings::DiscardDefaultForTesting();
    }
    // Stores a document and commits it, as a previous run would have left it.
    static void Store(const std::string& key, const std::string& document) {
        Preferences().SetString(key, document);
        // A failed assertion leaves only this helper. The test itself goes on, with the failure
        // recorded.
        ASSERT_TRUE(Preferences().Save());
    }
    // The marker tells a missing key apart from a stored empty text.
    static std::string Stored(const std::string& key) { return Preferences().GetString(key, "<absent>"); }
};

// The members are raw JSON text and are not escaped. Results are compared character by character,
// so the indentation and the ", crowdkit" part of the tag have to match what the sets write.
std::string Element(const std::string& type, const std::string& members) {
    return "  {\n    \"$type\": \"" + type + ", crowdkit\",\n    " + members + "\n  }";
}
std::string Document(const std::vector<std::string>& elements) {
    // Without this case the loop would yield an opening bracket, a line break and a closing
    // bracket, not the compact form.
    if (elements.empty()) return "[]";
    std::string text = "[\n";
    for (std::size_t i = 0; i < elements.size(); ++i)
        text += elements[i] + (i + 1 < elements.size() ? ",\n" : "\n");
    return text + "]";
}

TEST_F(SaveSets, FirstRunWritesExactlyTheSavableThatWasAskedFor) {
    EXPECT_TRUE(GameState::Default().Members().empty());
    EXPECT_TRUE(GameSettings::Default().Members().empty());

    auto level = GameState::Default().Get<LevelIndexSavable>();

    EXPECT_EQ(level->Value(), 0);
    // Spelled out here without Element and Document, so the layout those helpers produce is tied
    // to a literal text.
    EXPECT_EQ(Stored("DefaultGameState"),
              "[\n  {\n    \"$type\": \"LevelIndexSavable, crowdkit\",\n    \"Value\": 0\n  }\n]");
    // The settings set was built above, but none of its savables was asked for, so it has written
    // nothing.
    EXPECT_FALSE(Preferences().HasKey("DefaultSettings"));
    EXPECT_FALSE(Preferences().IsDirty());
}

TEST_F(SaveSets, SavablesStartAtTheirDefaults) {
    auto& state = GameState::Default();
    auto& settings = GameSettings::Default();

    EXPECT_TRUE(settings.Get<MusicSettingSavable>()->Value());
    EXPECT_TRUE(settings.Get<AudioSettingSavable>()->Value());
    EXPECT_TRUE(settings.Get<VibrationsSettingSavable>()->Value());
    EXPECT_FALSE(settings.Get<DeveloperModeSavable>()->Value());
    EXPECT_FALSE(settings.Get<FakeAdsSavable>()->Value());
    EXPECT_EQ(state.Get<LastUnlockedCollectibleSavable>()->Value(), "");
    EXPECT_FALSE(state.Get<PolicyAcceptedSavable>()->Value());
    EXPECT_EQ(state.Get<CurrencySavable>()->Value(), 0);
    EXPECT_EQ(state.Get<RewardProgressSavable>()->Value(), 0);
    EXPECT_EQ(state.Get<HighScoreSavable>()->Value(), 0);
    EXPECT_FALSE(state.Get<CollectionSavable>()->IsUnlocked(""));

    // Elements stand in the order in which the savables were first asked for, so the order of the
    // Get calls above is part of this expectation.
    EXPECT_EQ(Stored("DefaultSettings"), Document({
                                             Element("MusicSettingSavable", "\"Value\": true"),
                                             Element("AudioSettingSavable", "\"Value\": true"),
                                             Element("VibrationsSettingSavable", "\"Value\": true"),
                                             Element("DeveloperModeSavable", "\"Value\": false"),
                                             Element("FakeAdsSavable", "\"Value\": false"),
                                         }));
    EXPECT_EQ(Stored("DefaultGameState"), Document({
                                              Element("LastUnlockedCollectibleSavable", "\"Value\": \"\""),
                                              Element("PolicyAcceptedSavable", "\"Value\": false"),
                                              Element("CurrencySavable", "\"Value\": 0"),
                                              Element("RewardProgressSavable", "\"Value\": 0"),
                                              Element("HighScoreSavable", "\"Value\": 0"),
                                              Element("CollectionSavable", "\"Dictionary\": {}"),
                                          }));
}

TEST_F(SaveSets, AChangeIsAnnouncedOnceAndCommittedOnceWithBothDocuments) {
    auto currency = GameState::Default().Get<CurrencySavable>();
    auto music = GameSettings::Default().Get<MusicSettingSavable>();
    // Created after both savables exist, so only the changes made below are counted.
    Counter<SavableChanged> changed;

    currency->SetValue(5);
    EXPECT_EQ(changed.count, 1);
    // The record carries the same object that was changed, not a copy of it.
    EXPECT_EQ(SavableChanged::Last()->Savable, currency);
    // No save is called in between: the document is already stored and committed when SetValue
    // returns.
    EXPECT_EQ(Stored("DefaultGameState"), Document({Element("CurrencySavable", "\"Value\": 5")}));
    EXPECT_FALSE(Preferences().IsDirty());

    // Both sets rewrite on every change, but only the document that changed is committed.
    const auto commits = Preferences().Commits();
    music->SetValue(false);
    EXPECT_EQ(changed.count, 2);
    EXPECT_EQ(Preferences().Commits(), commits + 1);
    EXPECT_EQ(Stored("DefaultSettings"), Document({Element("MusicSettingSavable", "\"Value\": false")}));

    // The value it already holds: nothing raised, nothing written.
    currency->SetValue(5);
    music->SetValue(false);
    EXPECT_EQ(changed.count, 2);
    EXPECT_EQ(Preferences().Commits(), commits + 1);
}

TEST_F(SaveSets, LoadingRaisesNothingAndLeavesTheSavablesInitialized) {
    struct Case {
        const char* name;
        std::string element;
        int loaded;
    } cases[] = {
        {"stored value", Element("CurrencySavable", "\"Value\": 5"), 5},
        {"no stored value", "  {\n    \"$type\": \"CurrencySavable, crowdkit\"\n  }", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSets();
        SetPreferences(PrefsStore::InMemory());
        // The document has to be in place before Default is first called, since the set reads it
        // when it is built.
        Store("DefaultGameState", Document({c.element}));
        // Counting starts before the set is built, so anything raised while loading would show up
        // here.
        Counter<SavableChanged> changed;

        auto currency = GameState::Default().Get<CurrencySavable>();
        EXPECT_EQ(changed.count, 0);

        // Assigned without being read first: only a loaded (initialized) savable announces this.
        currency->SetValue(c.loaded + 1);
        EXPECT_EQ(changed.count, 1);
        EXPECT_EQ(Stored("DefaultGameState"),
                  Document({Element("CurrencySavable", "\"Value\": " + std::to_string(c.loaded + 1))}));
    }
}

TEST_F(SaveSets, ElementsOfAnUnknownTypeAreSkippedAndKeptAsideBeforeTheNextWriteDropsThem) {
    // Three ways for a tag to be unknown: a class that is not registered, a known class with a
    // different second part, and a known class with no second part.
    const std::string tags[] = {"RetiredSavable, crowdkit", "CurrencySavable, someothermodule",
                                "CurrencySavable"};
    for (const auto& tag : tags) {
        SCOPED_TRACE(tag);
        ResetSets();
        SetPreferences(PrefsStore::InMemory());
        ClearCapturedLogs();
        // Many of them (a renamed class in a long list) still make one warning.
        std::vector<std::string> elements(300, "  {\n    \"$type\": \"" + tag + "\",\n    \"Value\": 3\n  }");
        // The one readable element stands last, so it loads only if reading goes on past all 300
        // skipped ones.
        elements.push_back(Element("LevelIndexSavable", "\"Value\": 4"));
        const std::string document = Document(elements);
        Store("DefaultGameState", document);

        auto& state = GameState::Default();
        ASSERT_EQ(state.Members().size(), 1u);
        auto level = state.Get<LevelIndexSavable>();
        EXPECT_EQ(level->Value(), 4);
        const std::string logs = CapturedLogs();
        // Each warning ends in a line break, so counting line breaks counts warnings.
        EXPECT_EQ(std::count(logs.begin(), logs.end(), '\n'), 1) << logs;
        EXPECT_NE(logs.find(tag), std::string::npos) << logs;
        EXPECT_NE(logs.find("300 elements"), std::string::npos) << logs;
        // The whole document is kept aside character for character, including the element that did
        // load.
        EXPECT_EQ(Stored("DefaultGameState.unreadable"), document);

        level->SetValue(5);
        // The set writes only its members, so the 300 skipped elements leave the main document
        // here and survive only in the kept copy.
        EXPECT_EQ(Stored("DefaultGameState"), Document({Element("LevelIndexSavable", "\"Value\": 5")}));
        EXPECT_EQ(Stored("DefaultGameState.unreadable"), document);
    }
}

TEST_F(SaveSets, AStoredValueOutOfItsRangeIsKeptAsideAndStartsAtItsDefault) {
    // The limits differ by class. A level of 999999999 loads while 2147483647 is refused, although
    // it fits an int; currency accepts 2147483647 but not -1; reward progress accepts 100 but not
    // 101.
    struct Case {
        std::string element;
        int level, currency, progress;  // as loaded
        bool keptAside;
    } cases[] = {
        {Element("LevelIndexSavable", "\"Value\": 2147483647"), 0, 0, 0, true},
        {Element("LevelIndexSavable", "\"Value\": -5"), 0, 0, 0, true},
        {Element("LevelIndexSavable", "\"Value\": 999999999"), 999999999, 0, 0, false},
        {Element("CurrencySavable", "\"Value\": -1"), 0, 0, 0, true},
        {Element("CurrencySavable", "\"Value\": 2147483647"), 0, 2147483647, 0, false},
        {Element("RewardProgressSavable", "\"Value\": 101"), 0, 0, 0, true},
        {Element("RewardProgressSavable", "\"Value\": 100"), 0, 0, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        ResetSets();
        SetPreferences(PrefsStore::InMemory());
        // The other members of the document load as they are.
        const std::string document =
            Document({c.element, Element("CollectionSavable", "\"Dictionary\": {\"Crown\": true}")});
        Store("DefaultGameState", document);
        // Cleared after the document is stored, so the logs checked below come from loading and
        // from the calls that follow.
        ClearCapturedLogs();

        auto& state = GameState::Default();
        // Savables that the document does not mention are created at 0 when asked for, so each row
        // can check all three numbers.
        EXPECT_EQ(state.Get<LevelIndexSavable>()->Value(), c.level);
        EXPECT_EQ(state.Get<CurrencySavable>()->Value(), c.currency);
        EXPECT_EQ(state.Get<RewardProgressSavable>()->Value(), c.progress);
        // A value out of range costs only its own savable. A value of the wrong kind, such as a
        // text for a number, empties the whole set instead, as a later test shows.
        EXPECT_TRUE(state.Get<CollectionSavable>()->IsUnlocked("Crown"));
        const std::string logs = CapturedLogs();
        if (c.keptAside) {
            // The calls to Get above may already have rewritten the main document, but the copy
            // still holds the refused value.
            EXPECT_EQ(Stored("DefaultGameState.unreadable"), document);
            EXPECT_EQ(std::count(logs.begin(), logs.end(), '\n'), 1) << logs;
            EXPECT_NE(logs.find("out of range"), std::string::npos) << logs;
        } else {
            EXPECT_FALSE(Preferences().HasKey("DefaultGameState.unreadable"));
            EXPECT_EQ(logs, "");
        }
    }
}

TEST_F(SaveSets, OfTwoSavablesOfOneClassTheFirstStoredIsReturnedAndBothAreKept) {
    const std::string document =
        Document({Element("CurrencySavable", "\"Value\": 1"), Element("CurrencySavable", "\"Value\": 2")});
    Store("DefaultGameState", document);

    auto currency = GameState::Default().Get<CurrencySavable>();
    EXPECT_EQ(currency->Value(), 1);

    // Only the first object changes. The rewrite keeps both elements in their stored order, 3 and
    // then the untouched 2, so duplicates are neither merged nor dropped.
    currency->SetValue(3);
    EXPECT_EQ(Stored("DefaultGameState"), Document({Element("CurrencySavable", "\"Value\": 3"),
                                                    Element("CurrencySavable", "\"Value\": 2")}));
}

TEST_F(SaveSets, CollectibleIdsAreStoredVerbatimAndReadBackEqual) {
    // Two of the ids differ only in the case of one letter, and the last holds a character outside
    // ASCII.
    const std::string ids[] = {"gem_blue", "Gem_blue", "GEM", "hat ✓"};
    Counter<SavableChanged> changed;
    auto collection = GameState::Default().Get<CollectionSavable>();
    for (const auto& id : ids)
        collection->Unlock(id);
    // Unlocking an id a second time is no change: five calls, four announcements.
    collection->Unlock("gem_blue");
    EXPECT_EQ(changed.count, 4);

    // The keys come out in byte order, not in the order of unlocking: capitals sort before small
    // letters, so GEM leads and gem_blue follows Gem_blue. The check mark is stored as it is, not
    // as an escape.
    EXPECT_EQ(Stored("DefaultGameState"),
              Document({Element("CollectionSavable",
                                "\"Dictionary\": {\n      \"GEM\": true,\n      \"Gem_blue\": true,\n"
                                "      \"gem_blue\": true,\n      \"hat ✓\": true\n    }")}));

    // Only the sets are dropped. The store stays, so the next object is read back from the text
    // checked above.
    ResetSets();
    auto loaded = GameState::Default().Get<CollectionSavable>();
    for (const auto& id : ids)
        EXPECT_TRUE(loaded->IsUnlocked(id)) << id;
    EXPECT_FALSE(loaded->IsUnlocked("gem_Blue"));
    bool value = false;
    EXPECT_TRUE(loaded->TryGetValue("Gem_blue", value));
    EXPECT_TRUE(value);
}

TEST_F(SaveSets, DeleteAllEmptiesBothSetsAndSavablesComeBackAtTheirDefaults) {
    auto currency = GameState::Default().Get<CurrencySavable>();
    currency->SetValue(7);
    GameSettings::Default().Get<MusicSettingSavable>()->SetValue(false);
    Counter<PrefsChanged> prefsChanged;

    Prefs::DeleteAll();

    EXPECT_EQ(prefsChanged.count, 1);
    EXPECT_TRUE(GameState::Default().Members().empty());
    EXPECT_TRUE(GameSettings::Default().Members().empty());
    auto fresh = GameState::Default().Get<CurrencySavable>();
    // The old object is still held by this test, so its address cannot have been reused and a
    // different pointer proves a new object.
    EXPECT_NE(fresh, currency);
    EXPECT_EQ(fresh->Value(), 0);
    EXPECT_TRUE(GameSettings::Default().Get<MusicSettingSavable>()->Value());

    // The object obtained before the reload is no longer a member: its changes are not stored.
    currency->SetValue(9);
    EXPECT_EQ(Stored("DefaultGameState"), Document({Element("CurrencySavable", "\"Value\": 0")}));
}

TEST_F(SaveSets, DeletingOneKeyReloadsTheSets) {
    GameState::Default().Get<CurrencySavable>()->SetValue(4);
    GameSettings::Default().Get<MusicSettingSavable>()->SetValue(false);
    Counter<PrefsChanged> prefsChanged;

    Prefs::Delete("DefaultSettings");

    EXPECT_EQ(prefsChanged.count, 1);
    // Only the settings document was deleted, so music starts at true again while currency still
    // has its stored 4.
    EXPECT_TRUE(GameSettings::Default().Get<MusicSettingSavable>()->Value());
    EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 4);
}

TEST_F(SaveSets, GetBoolIsTrueOnlyForAStoredOne) {
    // In the rows with a stored number the default is the opposite of the expected result, so
    // falling back to the default by mistake would be noticed.
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    } cases[] = {
        {"2", 2, true, false},
        {"1", 1, false, true},
        {"0", 0, true, false},
        {"-1", -1, true, false},
        {"absent, true", {}, true, true},
        {"absent, false", {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the flag left by the previous row; without this the absent rows would read an old
        // value.
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetInt("flag", *c.stored);
        EXPECT_EQ(Prefs::GetBool("flag", c.defaultValue), c.expected);
    }
    Prefs::SetBool("flag", true);
    EXPECT_EQ(Prefs::GetInt("flag"), 1);
    Prefs::SetBool("flag", false);
    // The default of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(Prefs::GetInt("flag", -1), 0);
}

TEST_F(SaveSets, AnUnreadableDocumentIsKeptAsideAndTheSetStartsEmpty) {
    // From top to bottom: text that is not JSON, a document that is not an array, elements that
    // are not objects, tags that are missing or not text, values of the wrong kind or too large,
    // dictionaries of the wrong shape, and a cut-off UTF-8 sequence. The number 4294967296 is 2 to
    // the power 32, which would turn into 0 if it were cut down to 32 bits.
    const std::string cases[] = {
        "not json {",
        "{\"$type\": \"CurrencySavable, crowdkit\", \"Value\": 1}",
        "[5]",
        "[null]",
        "[{\"Value\": 1}]",
        "[{\"$type\": 5, \"Value\": 1}]",
        "[{\"$type\": \"CurrencySavable, crowdkit\", \"Value\": \"five\"}]",
        "[{\"$type\": \"CurrencySavable, crowdkit\", \"Value\": 1.5}]",
        "[{\"$type\": \"CurrencySavable, crowdkit\", \"Value\": 4294967296}]",
        "[{\"$type\": \"MusicSettingSavable, crowdkit\", \"Value\": 1}]",
        "[{\"$type\": \"CollectionSavable, crowdkit\", \"Dictionary\": [\"a\"]}]",
        "[{\"$type\": \"CollectionSavable, crowdkit\", \"Dictionary\": {\"a\": \"yes\"}}]",
        "[\"caf\xC3\"]",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        ResetSets();
        SetPreferences(PrefsStore::InMemory());
        // The other set gets a readable document, to show that one broken document does not touch
        // its neighbour.
        Store("DefaultGameState", Document({Element("LevelIndexSavable", "\"Value\": 2")}));
        Store("DefaultSettings", text);
        ClearCapturedLogs();

        // Unlike an element of an unknown type, which is skipped alone, each of these texts leaves
        // the set with no members at all.
        EXPECT_TRUE(GameSettings::Default().Members().empty());
        EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 2);
        EXPECT_EQ(Stored("DefaultSettings.unreadable"), text);
        // The kept copy has already been committed by the load itself, without waiting for a
        // savable to change.
        EXPECT_FALSE(Preferences().IsDirty());
        const std::string logs = CapturedLogs();
        EXPECT_EQ(std::count(logs.begin(), logs.end(), '\n'), 1) << logs;
        EXPECT_NE(logs.find("DefaultSettings.unreadable"), std::string::npos) << logs;

        // The next write replaces the document; the kept text stays.
        GameSettings::Default().Get<MusicSettingSavable>();
        EXPECT_EQ(Stored("DefaultSettings"), Document({Element("MusicSettingSavable", "\"Value\": true")}));
        EXPECT_EQ(Stored("DefaultSettings.unreadable"), text);
    }
}

TEST_F(SaveSets, AKeptAsideDocumentNeverOverwritesAnotherOrPilesUp) {
    // The first name for a kept document is already taken by a different text, so the next one has
    // to move on to a numbered name.
    Store("DefaultSettings.unreadable", "kept by an earlier run");
    Store("DefaultSettings", "[oops");

    GameSettings::Default();
    // A reload before the next write finds the same text again.
    Prefs::Delete("unrelated");

    EXPECT_EQ(Stored("DefaultSettings.unreadable"), "kept by an earlier run");
    EXPECT_EQ(Stored("DefaultSettings.unreadable.1"), "[oops");
    // The second load recognises the text already kept under .1 and does not store it again under
    // .2.
    EXPECT_FALSE(Preferences().HasKey("DefaultSettings.unreadable.2"));
}

TEST_F(SaveSets, TextThatIsNotUtf8IsStoredWithReplacementCharacters) {
    auto last = GameState::Default().Get<LastUnlockedCollectibleSavable>();
    auto collection = GameState::Default().Get<CollectionSavable>();

    // The byte FF never occurs in UTF-8, and C3 below opens a two-byte sequence that has no second
    // byte. By default nlohmann::json throws when it writes such text, and SetValue writes at
    // once, so the exception would come out of this very call.
    EXPECT_NO_THROW(last->SetValue("gem\xFF"));
    EXPECT_NO_THROW(collection->Unlock("hat\xC3"));

    // Elements follow the order of the two Get calls: index 0 is the last unlocked collectible and
    // index 1 the collection.
    auto document = nlohmann::json::parse(Stored("DefaultGameState"));
    // EF BF BD is the UTF-8 form of U+FFFD, which takes the place of the one bad byte.
    EXPECT_EQ(document[0]["Value"], "gem\xEF\xBF\xBD");
    EXPECT_TRUE(document[1]["Dictionary"].contains("hat\xEF\xBF\xBD"));
}

TEST_F(SaveSets, ADestroyedSetStopsListening) {
    // Only the difference is checked later, so listeners that were registered beforehand do not
    // matter.
    const auto before = SavableChanged::ListenerCount() + PrefsChanged::ListenerCount();
    {
        SavableSet scratch("Scratch");
        EXPECT_EQ(SavableChanged::ListenerCount() + PrefsChanged::ListenerCount(), before + 2);
    }
    EXPECT_EQ(SavableChanged::ListenerCount() + PrefsChanged::ListenerCount(), before);
    // The default set is first built here, after the counts were compared, because its own
    // listeners would change them. A listener left behind by the scratch set would now react to
    // this change and write its document.
    GameState::Default().Get<CurrencySavable>()->SetValue(1);
    EXPECT_FALSE(Preferences().HasKey("Scratch"));
}

// A class derived from a stored one, to see that Get<T> matches derived members too.
class BonusCurrencySavable : public CurrencySavable {};

TEST_F(SaveSets, GetReturnsAMemberOfADerivedClass) {
    // A static initializer runs once per process, so repeating the test does not register the
    // class twice. It has to come before the set is loaded, since the tag would otherwise be
    // unknown and its element skipped.
    static bool registered = (SavableRegistry::Instance().Add<BonusCurrencySavable>(), true);
    (void)registered;
    Store("DefaultGameState", Document({Element("BonusCurrencySavable", "\"Value\": 8")}));

    auto currency = GameState::Default().Get<CurrencySavable>();
    EXPECT_EQ(currency->Value(), 8);
    EXPECT_NE(std::dynamic_pointer_cast<BonusCurrencySavable>(currency), nullptr);
    // Still one member: the request for the base class was met by the derived one, and no plain
    // CurrencySavable was added beside it.
    EXPECT_EQ(GameState::Default().Members().size(), 1u);
}

TEST_F(SaveSets, ValuesSurviveReopeningTheStoreFile) {
    ck::testing::TempDir dir;
    const auto file = dir / PrefsStore::FileName;
    // Replaces the in-memory store from SetUp before any set is built, so the sets load from and
    // write to the file.
    SetPreferences(PrefsStore::Open(file));
    GameState::Default().Get<CurrencySavable>()->SetValue(12);
    GameState::Default().Get<CollectionSavable>()->Unlock("Crown");
    GameSettings::Default().Get<VibrationsSettingSavable>()->SetValue(false);
    const std::string document = Stored("DefaultGameState");

    ResetSets();
    // The first store is let go before the same file is opened again, so the values below have to
    // come from the file.
    SetPreferences(nullptr);
    SetPreferences(PrefsStore::Open(file));

    EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 12);
    EXPECT_TRUE(GameState::Default().Get<CollectionSavable>()->IsUnlocked("Crown"));
    EXPECT_FALSE(GameSettings::Default().Get<VibrationsSettingSavable>()->Value());
    EXPECT_EQ(Stored("DefaultGameState"), document);
    // The temporary directory is destroyed when the test body ends, before TearDown runs, so the
    // sets and the store in it are released here. It also has to happen before the possible skip
    // below, which leaves the body early.
    ResetSets();
    SetPreferences(nullptr);

    // The checks above have already run by now. What a skip leaves out is the look at the file
    // from outside, with a program that does not go through PrefsStore.
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no sqlite3 shell installed";
    // The path stands in single quotes so that spaces in it do not split the argument. The query
    // stands in double quotes because its own text literal needs the single ones.
    const std::string command =
        "sqlite3 '" + file.string() + "' \"select value from prefs where key='DefaultGameState'\"";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // fread returns 0 at the end of the output, which ends the loop. The buffer has no terminating
    // zero, so the count has to be passed on.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    // pclose waits for the command and returns its exit status, so 0 also means that the query
    // itself succeeded.
    EXPECT_EQ(pclose(pipe), 0);
    // The sqlite3 shell puts a line break after each row, which the stored document does not have.
    EXPECT_EQ(output, document + "\n");
}

}  // namespace
}  // namespace ck
