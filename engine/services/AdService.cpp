/*
 * Passes ad calls to the log through one shared instance, built on the first getInstance() call;
 * it holds no state, so calls may come in any order.
 */
#include "engine/services/AdService.h"

#include "engine/core/Log.h"

namespace eng {

AdService& AdService::getInstance() {
    static AdService instance;
    return instance;
}

void AdService::init() { log("ads: init"); }

void AdService::cache(const std::string& placement) { log("ads: cache %s", placement.c_str()); }

void AdService::show(const std::string& placement) { log("ads: show %s", placement.c_str()); }

void AdService::hide(const std::string& placement) { log("ads: hide %s", placement.c_str()); }

} // namespace eng
