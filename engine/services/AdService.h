#pragma once

#include <string>

namespace eng {

// The ad plug-in. This build has no ad network: each call only writes its
// fixed log line, and nothing is ever read back.
//   init()            "ads: init"
//   cache(placement)  "ads: cache <placement>"
//   show(placement)   "ads: show <placement>"
//   hide(placement)   "ads: hide <placement>"
class AdService final {
public:
    static AdService& getInstance();

    void init();
    void cache(const std::string& placement);
    void show(const std::string& placement);
    void hide(const std::string& placement);

    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

private:
    AdService() = default;
};

} // namespace eng
