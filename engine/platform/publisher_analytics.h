// The publisher's analytics kit: told when a game starts and when it finishes.
//
// A service (engine/platform/services.h). The local implementation logs each call (logger "publisher")
// and keeps a record of them that tests read. Nothing the kit does returns anything to the game. Main
// thread only.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/recent_record.h"

namespace ck {

class PublisherAnalytics {
public:
    // A LocalPublisherAnalytics.
    static std::shared_ptr<PublisherAnalytics> MakeLocal();
    virtual ~PublisherAnalytics() = default;

    virtual void OnGameStarted(std::string levelNumber) = 0;
    // `eventProperties` may be null; the kit copies what it needs before returning.
    virtual void OnGameFinished(bool levelComplete, int score,
                                const std::map<std::string, std::string>* eventProperties) = 0;
};

class LocalPublisherAnalytics : public PublisherAnalytics {
public:
    struct Call {
        enum class Kind { GameStarted, GameFinished };
        Kind kind;
        std::string levelNumber;                                            // GameStarted
        bool levelComplete = false;                                         // GameFinished
        int score = 0;                                                      // GameFinished
        std::optional<std::map<std::string, std::string>> eventProperties;  // GameFinished, when given
    };

    void OnGameStarted(std::string levelNumber) override;
    void OnGameFinished(bool levelComplete, int score,
                        const std::map<std::string, std::string>* eventProperties) override;

    // Every call since it was made or last cleared, in order: the latest 1024.
    const std::deque<Call>& Calls() const { return calls.Entries(); }
    void ClearCalls() { calls.Clear(); }

private:
    RecentRecord<Call> calls;
};

}  // namespace ck
