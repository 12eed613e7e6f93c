#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/AppDelegate.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#ifdef __EMSCRIPTEN__
#include "web/WebMain.h"
#endif

#ifndef QR_INSTALLED_ASSETS_FROM_BIN
#define QR_INSTALLED_ASSETS_FROM_BIN "../share/quillrun/assets"
#endif

namespace {

// An installed game keeps its assets beside its own program (bin/ and
// share/quillrun/assets under one prefix); they come before the build
// tree's folders, which may be stale or gone.
void addInstalledAssets() {
    const std::string programFolder = eng::FileUtils::executableDirectory();
    if (programFolder.empty()) {
        return;
    }
    const std::filesystem::path assets =
        (std::filesystem::path(programFolder) / QR_INSTALLED_ASSETS_FROM_BIN).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_directory(assets, ec)) {
        eng::FileUtils::getInstance().addSearchPath(assets.string(), true);
    }
}

} // namespace

int main(int argc, char** argv) {
    eng::CommandLine options;
    if (!options.parse(argc, argv)) {
        std::fprintf(stderr, "quillrun: %s\n", options.error().c_str());
        return 2;
    }
    if (options.helpRequested) {
        std::fputs(eng::CommandLine::helpText("quillrun").c_str(), stdout);
        return 0;
    }
    if (!options.dataDirectory.empty()) {
        eng::KeyValueStore::setDataDirectory(options.dataDirectory);
    }
    addInstalledAssets();
#ifdef __EMSCRIPTEN__
    // The browser keeps calling the app after main() returns.
    static AppDelegate delegate(options.watchFile);
    static eng::Application app(delegate, options);
    return web::runInBrowser(app, options.dataDirectory);
#else
    AppDelegate delegate(options.watchFile);
    eng::Application app(delegate, options);
    return app.run();
#endif
}
