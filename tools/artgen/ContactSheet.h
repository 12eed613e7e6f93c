#pragma once

#include <string>
#include <vector>

#include "FigureParts.h"
#include "FontFace.h"

namespace art {

// Review pictures of the whole roster, assembled as the game hangs the parts:
// a sheet of all fifty at rest, named, and a sheet of their poses at game size
// on the six world colours.
class ContactSheet final {
public:
    ContactSheet(const std::vector<FigureParts>& roster, const FontFace& font);

    bool writeRestSheet(const std::string& path) const;
    bool writePoseSheet(const std::string& path) const;

private:
    const std::vector<FigureParts>& roster_;
    const FontFace& font_;
};

} // namespace art
