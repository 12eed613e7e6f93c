#pragma once

#include <string>
#include <vector>

#include "FontFace.h"

namespace art {

// A review sheet: the finished pictures read back from the asset folder, each
// in a labelled cell over a world colour, so one look shows them all.
class Gallery final {
public:
    Gallery(std::string assetFolder, const FontFace& font);

    bool write(const std::vector<std::string>& names, const std::string& path) const;

private:
    std::string folder_;
    const FontFace& font_;
};

} // namespace art
