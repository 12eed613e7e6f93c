// The colour-markup label on any text: the tags go, one colour per shown
// character, and painting never reaches past the engine's letters.
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "fuzz/FuzzEntry.h"
#include "ui/PPLabel.h"

namespace {

// A real font makes real letters; QR_FUZZ_FONT names one, else the label
// runs without (no letters, the markup still parsed).
const std::string& fontFile() {
    static const std::string font = std::getenv("QR_FUZZ_FONT") ? std::getenv("QR_FUZZ_FONT") : "";
    return font;
}

} // namespace

void fuzz::markupLabel(const std::uint8_t* data, std::size_t size) {
    eng::LogSink::setEchoToStderr(false);
    static eng::RefPtr<PPLabel> label = PPLabel::createWithTTF("", fontFile(), 24.0f);
    require(label != nullptr, "a label can be made");
    label->setString(text(data, size));
    eng::LogSink::clear();
    for (int code : label->letterColors) {
        require(code >= PPLabel::kPlain && code <= PPLabel::kGreen, "each letter has one of the four codes");
    }
    require(label->letterColors.size() == label->getString().size(), "one code per shown character");
}

QR_FUZZ_TARGET(fuzz::markupLabel)
