// The touch script on any text: every event it keeps is well-formed and in
// order, and handing them out frame by frame gives each exactly once.
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/input/TouchScript.h"
#include "fuzz/FuzzEntry.h"

void fuzz::touchScript(const std::uint8_t* data, std::size_t size) {
    eng::LogSink::setEchoToStderr(false);
    eng::TouchScript script;
    script.loadText(text(data, size));
    eng::LogSink::clear();
    int previous = 0;
    for (const eng::TouchScript::Event& event : script.events()) {
        require(event.frame >= previous && event.id >= 0, "events are in frame order with real fingers");
        require(std::isfinite(event.location.x) && std::isfinite(event.location.y), "positions are numbers");
        previous = event.frame;
    }
    std::size_t handed = 0;
    if (!script.events().empty()) handed += script.takeDue(script.events().front().frame).size();
    handed += script.takeDue(INT32_MAX).size();
    handed += script.takeDue(INT32_MAX).size();
    require(script.finished() && handed == script.events().size(), "every event is handed out once");
}

QR_FUZZ_TARGET(fuzz::touchScript)
