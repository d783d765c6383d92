// The local publisher analytics kit: a log line and a record per call.
#include "engine/platform/publisher_analytics.h"

#include <utility>

#include "engine/core/log.h"

namespace ck {

// Turns each game start and finish into an info line on the "publisher" log and a Call in a
// bounded record, so tests can read back what was reported.
std::shared_ptr<PublisherAnalytics> PublisherAnalytics::MakeLocal() {
    return std::make_shared<LocalPublisherAnalytics>();
}

void LocalPublisherAnalytics::OnGameStarted(std::string levelNumber) {
    Log("publisher")->info("game started, level {}", levelNumber);
    // The log line above must come first, because the move empties levelNumber.
    calls.Push(Call{Call::Kind::GameStarted, std::move(levelNumber), false, 0, std::nullopt});
}

void LocalPublisherAnalytics::OnGameFinished(bool levelComplete, int score,
                                             const std::map<std::string, std::string>* eventProperties) {
    std::string properties;
    // With a=1 and b=2 and a score of 5, the line ends "score 5, a=1 b=2"; a null map adds
    // nothing.
    if (eventProperties)
        for (const auto& [key, value] : *eventProperties)
            properties += (properties.empty() ? ", " : " ") + key + "=" + value;
    Log("publisher")
        ->info("game finished, {}, score {}{}", levelComplete ? "complete" : "not complete", score,
               properties);
    // A null map is recorded as nullopt, which keeps it distinct from a map that was given but
    // empty.
    calls.Push(Call{Call::Kind::GameFinished,
                    {},
                    levelComplete,
                    score,
                    eventProperties ? std::optional(*eventProperties) : std::nullopt});
}

}  // namespace ck
