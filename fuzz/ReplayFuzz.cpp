// The replay reader on any text: a replay is read or refused with its line,
// a read one stays within its bounds (figure lines too) and reads back the
// same from its text.
#include <cmath>
#include <optional>
#include <string>

#include "Replay.h"
#include "fuzz/FuzzEntry.h"

void fuzz::replayText(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<stagetools::Replay> replay = stagetools::Replay::parse(text(data, size), "fuzz", &error);
    if (!replay) {
        require(error.rfind("fuzz:", 0) == 0, "a refused replay names its source");
        return;
    }
    require(replay->untilFrame >= 0 && replay->untilFrame <= stagetools::Replay::kMaxFrames, "until is bounded");
    for (const stagetools::Replay::Event& event : replay->events) {
        require(event.frame >= 0 && event.frame <= stagetools::Replay::kMaxFrames, "event frames are bounded");
    }
    for (const stagetools::Replay::FigureFrame& at : replay->figure) {
        require(at.frame >= 0 && at.frame <= stagetools::Replay::kMaxFrames, "figure frames are bounded");
        require(std::fabs(at.x) <= stagetools::Replay::kMaxCoordinate &&
                    std::fabs(at.y) <= stagetools::Replay::kMaxCoordinate,
                "figure positions are bounded");
    }
    const std::optional<stagetools::Replay> again = stagetools::Replay::parse(replay->write(), "again", &error);
    require(again.has_value() && *again == *replay, "a replay reads back the same from its own text");
}

QR_FUZZ_TARGET(fuzz::replayText)
