#include "ui/PPLabel.h"

#include <array>
#include <cstddef>

namespace {

struct Markup {
    const char* open;
    const char* close;
    int code;
};

constexpr std::array<Markup, 3> kMarkups = {{
    {"<:y>", "</y>", PPLabel::kYellow},
    {"<:r>", "</r>", PPLabel::kRed},
    {"<:g>", "</g>", PPLabel::kGreen},
}};

// Every tag is four characters; an opening and a closing tag make eight.
constexpr int kTagLength = 4;
constexpr int kTagPairLength = 2 * kTagLength;

// A run of letters in one colour.
struct Span {
    int start = 0;
    int length = 0;
    int code = PPLabel::kPlain;
};

// Characters before byte `position`, counting a UTF-8 sequence once, the way
// the engine counts letters.
int charactersBefore(const std::string& text, std::size_t position) {
    int count = 0;
    for (std::size_t i = 0; i < position && i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
    }
    return count;
}

int countBefore(const std::vector<int>& positions, int limit) {
    int count = 0;
    for (int position : positions) count += position < limit ? 1 : 0;
    return count;
}

// The spans of one colour in `letters`, the text without spaces and line
// breaks but with its tags. Earlier tag pairs shift a span's start back by
// eight characters each. An unclosed tag runs to the end.
void collectSpans(const std::string& letters, const Markup& markup, const std::vector<int>& allOpenings,
                  std::vector<Span>& spans) {
    const std::vector<int> opens = PPLabel::findAll(letters, markup.open);
    const std::vector<int> closes = PPLabel::findAll(letters, markup.close);
    for (std::size_t k = 0; k < opens.size(); ++k) {
        const int p = opens[k];
        const std::size_t q = k < closes.size() ? static_cast<std::size_t>(closes[k]) : letters.size();
        const int openAt = charactersBefore(letters, static_cast<std::size_t>(p));
        const int closeAt = charactersBefore(letters, q);
        Span span;
        span.start = openAt - kTagPairLength * countBefore(allOpenings, p);
        span.length = closeAt - openAt - kTagLength;
        span.code = markup.code;
        spans.push_back(span);
    }
}

int codeAt(const std::vector<Span>& spans, int letter) {
    for (const Span& span : spans) {
        if (span.start <= letter && letter < span.start + span.length) return span.code;
    }
    return PPLabel::kPlain;
}

} // namespace

eng::RefPtr<PPLabel> PPLabel::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                            eng::Size dimensions, eng::TextHAlignment hAlign,
                                            eng::TextVAlignment vAlign) {
    eng::RefPtr<PPLabel> label = eng::RefPtr<PPLabel>::make();
    if (!label->initMyPP(text, fontFile, fontSize, dimensions, hAlign, vAlign)) return nullptr;
    label->parseStringForColor(text);
    label->setHorizontalAlignment(hAlign);
    return label;
}

// The vertical alignment stays the engine label's default (top).
bool PPLabel::initMyPP(const std::string& text, const std::string& fontFile, float fontSize,
                       eng::Size dimensions, eng::TextHAlignment hAlign, eng::TextVAlignment /*vAlign*/) {
    return eng::Label::init(text, fontFile, fontSize, dimensions, hAlign);
}

void PPLabel::setString(const std::string& text) { parseStringForColor(text); }

void PPLabel::parseStringForColor(std::string text) {
    letterColors.clear();

    std::string letters = text;
    replaceAll(letters, "\n", "");
    replaceAll(letters, " ", "");
    const std::vector<int> allOpenings = findAll(letters, "<:");
    std::vector<Span> spans;
    for (const Markup& markup : kMarkups) collectSpans(letters, markup, allOpenings, spans);

    for (const Markup& markup : kMarkups) {
        replaceAll(text, markup.open, "");
        replaceAll(text, markup.close, "");
    }
    letterColors.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) letterColors.push_back(codeAt(spans, static_cast<int>(i)));

    eng::Label::setString(text);
}

// The engine already multiplies each letter's colour by the label's displayed
// colour and opacity, so the palette is given against white: plain letters
// stay white (the label's colour), highlights are their own colour. A black
// label shows no highlights.
void PPLabel::updateColor() {
    if (!hasFont()) return;
    constexpr eng::Color4B kBase(255, 255, 255, 255);
    std::array<eng::Color4B, 4> palette = {kBase, eng::Color4B(255, 255, 75, 255), eng::Color4B(255, 75, 75, 255),
                                           eng::Color4B(75, 255, 75, 255)};
    if (getDisplayedColor() == eng::Color3B::black()) palette.fill(kBase);

    const int letterCount = getLetterCount();
    for (int i = 0; i < letterCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const int code = index < letterColors.size() ? letterColors[index] : kPlain;
        const bool known = code >= kPlain && code <= kGreen;
        setLetterColor(i, palette[static_cast<std::size_t>(known ? code : kPlain)]);
    }
}

void PPLabel::replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    std::size_t position = text.find(from);
    while (position != std::string::npos) {
        text.replace(position, from.size(), to);
        position = text.find(from, position + to.size());
    }
}

std::vector<int> PPLabel::findAll(const std::string& text, const std::string& sub) {
    std::vector<int> positions;
    if (sub.empty()) return positions;
    std::size_t position = text.find(sub);
    while (position != std::string::npos) {
        positions.push_back(static_cast<int>(position));
        position = text.find(sub, position + sub.size());
    }
    return positions;
}
