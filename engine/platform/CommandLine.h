#pragma once

#include <string>
#include <vector>

namespace eng {

// The options of the game's command line. parse() fills the public fields;
// on a bad option or value it returns false and error() says why.
class CommandLine final {
public:
    bool headless = false;
    int frames = 0; // 0: no limit
    std::string screenshotFile;
    std::string dataDirectory;
    std::string touchesFile;
    // A recorded run to play as a spectator instead of the title screen.
    std::string watchFile;
    int windowWidth = 0; // 0: the default size
    int windowHeight = 0;
    bool helpRequested = false;

    // `args` without the program name. Accepts "--opt value" and "--opt=value".
    bool parse(const std::vector<std::string>& args);
    bool parse(int argc, char** argv);
    const std::string& error() const { return error_; }

    // The option list printed by --help.
    static std::string helpText(const std::string& programName);

private:
    bool parseOne(const std::vector<std::string>& args, std::size_t& index);
    bool takeValue(const std::string& option, const std::vector<std::string>& args, std::size_t& index,
                   const std::string* inlineValue, std::string& value);
    bool fail(std::string message);
    bool checkCombination();

    std::string error_;
};

} // namespace eng
