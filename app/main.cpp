#include <cstdio>

#include "app/AppDelegate.h"
#include "engine/CommandLine.h"
#include "engine/KeyValueStore.h"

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
    AppDelegate delegate;
    eng::Application app(delegate, options);
    return app.run();
}
