#pragma once

#include <string>
#include <vector>

#include "engine/text/Label.h"

// A TTF label with inline colour markup: text between "<:y>" and "</y>" is
// yellow, "<:r>" "</r>" red, "<:g>" "</g>" green. The tags are taken out of
// the shown text and the colours are painted letter by letter.
//
// Letters are counted as the engine label counts them: the characters of the
// text other than spaces and line breaks. Nested, overlapping or unclosed
// tags are not supported; an unclosed one colours up to the end of the text.
class PPLabel final : public eng::Label {
public:
    enum ColorCode { kPlain = 0, kYellow = 1, kRed = 2, kGreen = 3 };

    static eng::RefPtr<PPLabel> createWithTTF(const std::string& text, const std::string& fontFile,
                                              float fontSize, eng::Size dimensions = eng::Size(0, 0),
                                              eng::TextHAlignment hAlign = eng::TextHAlignment::Center,
                                              eng::TextVAlignment vAlign = eng::TextVAlignment::Top);

    // Sets font, dimensions and the raw text. A missing font is not a failure:
    // the label then shows nothing (the engine logs the miss).
    bool initMyPP(const std::string& text, const std::string& fontFile, float fontSize, eng::Size dimensions,
                  eng::TextHAlignment hAlign, eng::TextVAlignment vAlign);

    // Every text change goes through the markup.
    void setString(const std::string& text) override;
    // Works out letterColors from the markup and shows the text without tags.
    void parseStringForColor(std::string text);
    // Paints each letter in the colour of its code.
    void updateColor() override;

    // Replaces every `from` in `text` by `to`, resuming after each insertion,
    // so a `to` that contains `from` is not replaced again. No-op for "".
    static void replaceAll(std::string& text, const std::string& from, const std::string& to);
    // Start positions of the non-overlapping occurrences of `sub`; none for "".
    static std::vector<int> findAll(const std::string& text, const std::string& sub);

    // One colour code per character of the shown text, indexed by letter.
    std::vector<int> letterColors;
};
