// The publisher's analytics kit: told when a game starts and when it finishes.
//
// The local implementation logs each call (logger "publisher") and keeps a record of them that tests
// and the bot read. Nothing the kit does returns anything to the game. Main thread only.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "engine/core/recent_record.h"

namespace ck {

class PublisherAnalytics {
public:
    struct Call {
        enum class Kind { GameStarted, GameFinished };
        Kind kind;
        std::string levelNumber;                                            // GameStarted
        bool levelComplete = false;                                         // GameFinished
        int score = 0;                                                      // GameFinished
        std::optional<std::map<std::string, std::string>> eventProperties;  // GameFinished, when given
    };

    PublisherAnalytics() = delete;

    static void OnGameStarted(std::string levelNumber);
    // `eventProperties` may be null; the kit copies what it needs before returning.
    static void OnGameFinished(bool levelComplete, int score,
                               const std::map<std::string, std::string>* eventProperties);

    // The calls since the process started or the record was last cleared, in order: the latest 1024.
    static const std::deque<Call>& Calls();
    static void ClearCalls();
};

}  // namespace ck
