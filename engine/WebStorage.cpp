/*
 * Mirrors a folder between the in-memory file system and the browser's IndexedDB through
 * Emscripten's IDBFS. Mounting starts one asynchronous load, and saves are ignored until its end
 * is reported. After that a save starts a push, and requests made while one is in flight fold into
 * a single follow-up push. Both kinds of transfer report back through qr_storage_done, which
 * updates the shared state the other functions read.
 */
#include "engine/WebStorage.h"

#include <sys/stat.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/Log.h"

namespace eng {

namespace {

// What persistIfChanged() last saw of the watched file.
struct FileStamp {
    bool exists = false;
    ino_t inode = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

struct State {
    bool mounted = false;
    // Starts true so that nothing waits where no load takes place; mount() clears it only in
    // browser builds.
    bool ready = true;
    bool pushing = false;
    // A flag, not a count: three requests during one push lead to one more push, which carries the
    // newest files.
    bool pushAgain = false;
    int completed = 0;
    int failed = 0;
    bool watching = false;
    std::string watchedPath;
    FileStamp lastSeen;
};

State& state() {
    static State s;
    return s;
}

// A path that cannot be read gives the default stamp, so a file that appears or vanishes also
// counts as a change.
FileStamp stampOf(const std::string& path) {
    struct stat info {};
    FileStamp stamp;
    if (::stat(path.c_str(), &info) != 0) {
        return stamp;
    }
    stamp.exists = true;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.mtimeNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return stamp;
}

// Phases reported back by the browser side.
constexpr int kLoaded = 1;
// Both values must match the literals that the browser-side functions pass to _qr_storage_done.
constexpr int kPushed = 2;

#ifdef __EMSCRIPTEN__
EM_JS(void, qr_storage_mount, (const char* folder), {
    var path = UTF8ToString(folder);
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn("browser storage: cannot mount " + path + ": " + e);
        // A failed mount is reported as an ended load; otherwise ready would stay false and
        // persist() would keep returning early.
        _qr_storage_done(1, -1);
        return;
    }
    FS.syncfs(true, function(err) { _qr_storage_done(1, err ? (err.errno || -1) : 0); });
});

EM_JS(void, qr_storage_push, (), {
    FS.syncfs(false, function(err) { _qr_storage_done(2, err ? (err.errno || -1) : 0); });
});
#endif

void startPush() {
    State& s = state();
    s.pushing = true;
    s.pushAgain = false;
#ifdef __EMSCRIPTEN__
    qr_storage_push();
#endif
}

} // namespace

} // namespace eng

// Called from the browser side when a load or a push has ended; `error` is 0 on success.
extern "C"
#ifdef __EMSCRIPTEN__
EMSCRIPTEN_KEEPALIVE
#endif
void qr_storage_done(int phase, int error) {
    eng::State& s = eng::state();
    if (phase == eng::kLoaded) {
        if (error != 0) {
            eng::log("store: cannot load the saved data from browser storage (error %d); starting without it", error);
        }
        s.ready = true;
        return;
    }
    if (phase != eng::kPushed) {
        return;
    }
    ++s.completed;
    if (error != 0) {
        ++s.failed;
        eng::log("store: cannot save to browser storage (error %d); progress is kept in memory", error);
    }
    s.pushing = false;
    if (s.pushAgain) {
        eng::startPush();
    }
}

namespace eng {

void WebStorage::mount(const std::string& folder) {
    State& s = state();
    if (s.mounted) {
        return;
    }
    s.mounted = true;
#ifdef __EMSCRIPTEN__
    // Cleared before the call, because a failed mount reports back synchronously and sets it to
    // true again.
    s.ready = false;
    qr_storage_mount(folder.c_str());
#else
    (void)folder;
#endif
}

bool WebStorage::isReady() { return state().ready; }

void WebStorage::persist() {
    State& s = state();
    if (!s.mounted || !s.ready) {
        return;
    }
    if (s.pushing) {
        s.pushAgain = true;
        return;
    }
    startPush();
}

void WebStorage::persistIfChanged(const std::string& path) {
    State& s = state();
    // A baseline taken before the load ends would make the loaded file itself look like a change.
    if (!s.ready) {
        return;
    }
    const FileStamp now = stampOf(path);
    if (!s.watching || s.watchedPath != path) {
        // The first look only sets the baseline: what was loaded is stored already.
        s.watching = true;
        s.watchedPath = path;
        s.lastSeen = now;
        return;
    }
    if (now == s.lastSeen) {
        return;
    }
    s.lastSeen = now;
    persist();
}

int WebStorage::completedPushes() { return state().completed; }

int WebStorage::failedPushes() { return state().failed; }

} // namespace eng
