#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

// Writes finished pictures into one folder under the names the game asks for,
// and remembers what went wrong so the program can fail with a clear message.
class AssetWriter final {
public:
    explicit AssetWriter(std::string folder);

    // Creates the folder; false (with a message on stderr) when it cannot.
    bool prepare();
    void write(const std::string& name, const Canvas& canvas);

    const std::string& folder() const { return folder_; }
    int written() const { return written_; }
    bool failed() const { return !failures_.empty(); }
    const std::vector<std::string>& failures() const { return failures_; }

private:
    std::string folder_;
    int written_ = 0;
    std::vector<std::string> failures_;
};

} // namespace art
