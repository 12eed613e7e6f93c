/*
 * Steps a stage session through a replay's events one frame at a time and condenses the outcome
 * into a result line. The run also refills path_ with the living player's positions, and pathText
 * prints them afterwards, so that text covers only the latest run. If the session cannot start,
 * the path stays empty.
 */
#include "ReplayRunner.h"

#include <cstdio>

#include "StageSession.h"
#include "stage/GameScene.h"

namespace stagetools {

std::string ReplayRunner::Result::line() const {
    char text[160];
    std::snprintf(text, sizeof text, "cleared=%d time=%05.2f gems=%d/%d trophy=%d medal=%d deaths=%d frames=%d",
                  cleared ? 1 : 0, static_cast<double>(time), gems, gemTotal, trophy ? 1 : 0, medal ? 1 : 0, deaths,
                  frames);
    return text;
}

int ReplayRunner::frameLimit(const Replay& replay) const {
    // An explicit end frame wins even when later events remain. Otherwise an event at frame 400
    // with a tail of 600 gives a limit of 1000.
    if (replay.untilFrame > 0) return replay.untilFrame;
    return (replay.events.empty() ? 0 : replay.events.back().frame) + tailFrames_;
}

std::optional<ReplayRunner::Result> ReplayRunner::run(const Replay& replay, std::string* error,
                                                      const FrameObserver& observe) {
    path_.clear();
    StageSession session;
    if (!session.start({replay.mapFile, replay.nega, replay.character, throughScene_}, error)) return std::nullopt;
    const int limit = frameLimit(replay);
    std::size_t next = 0;
    bool attemptStarts = true;
    while (session.frame() < limit && !session.cleared()) {
        // Due events go in before the step, and next is not rewound, so a death does not replay
        // earlier input.
        for (; next < replay.events.size() && replay.events[next].frame <= session.frame(); ++next) {
            session.apply(replay.events[next].control, replay.events[next].press);
        }
        session.step();
        if (observe) observe(session);
        // Dead frames leave a gap in the path; the next living frame is marked as a new attempt.
        if (session.dead()) {
            attemptStarts = true;
            continue;
        }
        const eng::Vec2 at = session.playerPosition();
        path_.push_back({session.frame(), at.x, at.y, attemptStarts});
        attemptStarts = false;
    }
    Result result;
    result.cleared = session.cleared();
    result.time = session.elapsedTime();
    result.gems = session.gemsCollected();
    result.gemTotal = session.gemTotal();
    result.trophy = session.trophyCollected();
    result.medalTime = session.medalTime();
    result.medal = result.cleared && result.time < result.medalTime;
    result.deaths = session.deaths();
    result.frames = session.frame();
    return result;
}

std::string ReplayRunner::pathText() const {
    std::string text;
    int attempt = 0;
    char line[96];
    for (const PathPoint& p : path_) {
        if (p.newAttempt) text += "# attempt " + std::to_string(++attempt) + "\n";
        std::snprintf(line, sizeof line, "%d %.2f %.2f\n", p.frame, static_cast<double>(p.x), static_cast<double>(p.y));
        text += line;
    }
    return text;
}

} // namespace stagetools
