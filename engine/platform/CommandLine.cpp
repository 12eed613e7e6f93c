/*
 * Turns the program's arguments into option fields, stopping at the first one it cannot accept.
 * Both parse() overloads end in one loop: parseOne() splits an argument into option and inline
 * value, takeValue() settles where the value comes from, and a check passes it before a field is
 * set. The index travels by reference, so a value taken from the next argument is skipped by the
 * loop. Failures go through fail(), which stores the text for error() and returns false, so a
 * caller can report and leave in one statement.
 */
#include "engine/platform/CommandLine.h"

#include <charconv>

namespace eng {

namespace {

// A whole decimal number from 1 up, with nothing after it.
bool parsePositiveCount(const std::string& text, int& out) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars() accepts no leading space or plus sign and reports overflow through ec. "12a"
    // stops with ptr at the a and is refused, as are an empty text and "0"; out then keeps its old
    // value.
    if (ec != std::errc() || ptr != end || value < 1) {
        return false;
    }
    out = value;
    return true;
}

// "<width>x<height>", both whole numbers from 1 up.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    int w = 0;
    int h = 0;
    // Splitting at the first x leaves a second one in the height: "1280x720x2" gives "720x2",
    // which parsePositiveCount() refuses. The locals keep a good width from being stored beside a
    // bad height.
    if (!parsePositiveCount(text.substr(0, x), w) || !parsePositiveCount(text.substr(x + 1), h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace

bool CommandLine::parse(int argc, char** argv) {
    std::vector<std::string> args;
    // argv[0] is the program name, so the options start at 1.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return parse(args);
}

// Starts from a default object, so a second call keeps nothing of the first, error text included.
// A request for help skips the combination check, so "--headless --help" succeeds without
// --frames, but a bad option after --help still fails.
bool CommandLine::parse(const std::vector<std::string>& args) {
    *this = CommandLine();
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!parseOne(args, i)) {
            return false;
        }
    }
    return helpRequested || checkCombination();
}

bool CommandLine::parseOne(const std::vector<std::string>& args, std::size_t& index) {
    std::string option = args[index];
    std::string inlineValue;
    bool hasInlineValue = false;
    // Only options with two dashes are split, and at the first equals sign, so "--data-dir=a=b"
    // gives the value "a=b".
    if (auto eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
        inlineValue = option.substr(eq + 1);
        option.resize(eq);
        hasInlineValue = true;
    }
    const std::string* inlinePtr = hasInlineValue ? &inlineValue : nullptr;

    if (option == "--help" || option == "-h") {
        helpRequested = true;
        return true;
    }
    if (option == "--headless") {
        if (hasInlineValue) {
            return fail("--headless takes no value");
        }
        headless = true;
        return true;
    }
    std::string value;
    if (option == "--frames") {
        if (!takeValue(option, args, index, inlinePtr, value)) {
            return false;
        }
        if (!parsePositiveCount(value, frames)) {
            return fail("--frames needs a whole number of at least 1, not \"" + value + "\"");
        }
        return true;
    }
    if (option == "--window") {
        if (!takeValue(option, args, index, inlinePtr, value)) {
            return false;
        }
        if (!parseWindowSize(value, windowWidth, windowHeight)) {
            return fail("--window needs a size like 1280x720, not \"" + value + "\"");
        }
        return true;
    }
    std::string* target = option == "--screenshot" ? &screenshotFile
                        : option == "--data-dir"   ? &dataDirectory
                        : option == "--touches"    ? &touchesFile
                        : option == "--watch"      ? &watchFile
                                                   : nullptr;
    if (target == nullptr) {
        return fail("unknown option \"" + args[index] + "\" (try --help)");
    }
    if (!takeValue(option, args, index, inlinePtr, value)) {
        return false;
    }
    if (value.empty()) {
        return fail(option + " needs a non-empty value");
    }
    *target = value;
    return true;
}

// An inline value wins, even an empty one or one that starts with two dashes. A separate value
// must not start that way: in "--frames --headless" the second word is taken for an option, so
// --frames is reported as lacking its value.
bool CommandLine::takeValue(const std::string& option, const std::vector<std::string>& args,
                            std::size_t& index, const std::string* inlineValue, std::string& value) {
    if (inlineValue != nullptr) {
        value = *inlineValue;
        return true;
    }
    if (index + 1 >= args.size() || args[index + 1].rfind("--", 0) == 0) {
        return fail(option + " needs a value");
    }
    value = args[++index];
    return true;
}

bool CommandLine::checkCombination() {
    // A headless run has no window to close, so it must know when to stop.
    if (headless && frames == 0) {
        return fail("--headless needs --frames N");
    }
    return true;
}

bool CommandLine::fail(std::string message) {
    error_ = std::move(message);
    return false;
}

std::string CommandLine::helpText(const std::string& programName) {
    return "usage: " + programName + " [options]\n"
           "  --help             show this list\n"
           "  --headless         no window; fixed 1/60 s steps as fast as the CPU allows\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  write a 2272 x 1280 PNG of the last frame\n"
           "  --data-dir DIR     where the save store lives (else $QUILLRUN_DATA_DIR)\n"
           "  --window WxH       the window's size in pixels, e.g. 1280x720\n"
           "  --touches FILE     feed timed touches: lines \"<frame> down|move|up|cancel <id> <x> <y>\"\n"
           "                     in design units, frames counted from 0\n"
           "  --watch FILE       play a saved run (a stage's best run or any replay file)\n"
           "                     as a spectator, then go on to the stage select\n";
}

} // namespace eng
