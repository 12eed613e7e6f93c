#pragma once

#include <string>

namespace eng {
class Application;
}

namespace web {

// Runs the app on the browser's animation frames. The save folder (dataDirectory,
// or a fixed one when empty) lives in browser storage: frames start once its
// saved contents have loaded, and each change to the store file is pushed back.
// `app` must outlive main(): the browser keeps calling it after main returns.
int runInBrowser(eng::Application& app, const std::string& dataDirectory);

} // namespace web
