/*
 * Keeps a folder of the browser's in-memory file system in step with IndexedDB. mount() starts a
 * load, and until qr_storage_done() reports its end isReady() is false and persist() does nothing.
 * After that persist() pushes the folder out, one push at a time, and persistIfChanged() does so
 * only when the watched file's stamp differs. One shared State holds all of it.
 */
#include "engine/platform/WebStorage.h"

#include <sys/stat.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"

namespace eng {

namespace {

// What persistIfChanged() last saw of the watched file.
struct FileStamp {
    bool exists = false;
    // A file replaced by rename brings a new inode, so the change shows even when size and time
    // are equal.
    ino_t inode = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

struct State {
    bool mounted = false;
    // True from the start, because only mount() in the browser build has a load to wait for.
    bool ready = true;
    bool pushing = false;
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

FileStamp stampOf(const std::string& path) {
    struct stat info {};
    FileStamp stamp;
    if (::stat(path.c_str(), &info) != 0) {
        // A missing file gives the default stamp, so its later appearance counts as a change.
        return stamp;
    }
    stamp.exists = true;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.mtimeNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return stamp;
}

// Phases reported back by the browser side, and its error codes besides
// file system errno values.
constexpr int kLoaded = 1;
constexpr int kPushed = 2;
constexpr int kStorageError = -1;
// The JavaScript below writes these phases and codes as plain numbers (1 and 2, -1 and -2), so
// both places must change together.
constexpr int kNoIndexedDb = -2;

#ifdef __EMSCRIPTEN__
// Without IndexedDB (some private modes) the folder stays in memory only:
// emscripten's IDBFS would abort the whole program when asked to sync there.
EM_JS(void, qr_storage_mount, (const char* folder), {
    var path = UTF8ToString(folder);
    var available = false;
    try { available = typeof indexedDB !== "undefined" && !!indexedDB; } catch (e) {}
    try {
        FS.mkdirTree(path);
        if (available) FS.mount(IDBFS, {}, path);
    } catch (e) {
        available = false;
    }
    Module.qrStorageAvailable = available;
    if (!available) {
        _qr_storage_done(1, -2);
        return;
    }
    FS.syncfs(true, function(err) { _qr_storage_done(1, err ? (err.errno || -1) : 0); });
});

EM_JS(void, qr_storage_push, (), {
    if (!Module.qrStorageAvailable) {
        _qr_storage_done(2, -2);
        return;
    }
    FS.syncfs(false, function(err) { _qr_storage_done(2, err ? (err.errno || -1) : 0); });
});
#endif

std::string describe(int error) {
    if (error == kNoIndexedDb) return "this browser gives the page no IndexedDB";
    if (error == kStorageError) return "IndexedDB refused";
    return "file error " + std::to_string(error);
}

void startPush() {
    State& s = state();
    // Set before the push starts, because without IndexedDB qr_storage_done() runs inside
    // qr_storage_push() and clears it again.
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
            eng::log("store: cannot load the saved data from browser storage (%s); starting without it",
                     eng::describe(error).c_str());
        }
        // Set after a failed load as well, so a caller waiting on isReady() is not held up for
        // good.
        s.ready = true;
        return;
    }
    if (phase != eng::kPushed) {
        return;
    }
    // Failed pushes are counted here too, so the successful ones are `completed` minus `failed`.
    ++s.completed;
    if (error != 0) {
        ++s.failed;
        eng::log("store: cannot save to browser storage (%s); progress is kept in memory",
                 eng::describe(error).c_str());
    }
    s.pushing = false;
    // Requests made during the push are answered by one more push, however many there were: three
    // calls to persist() in that time start one, not three.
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
    // Must come before the call below, which may report the end of the load before it returns; set
    // afterwards, it would leave the store never ready.
    s.ready = false;
    qr_storage_mount(folder.c_str());
#else
    (void)folder;
#endif
}

bool WebStorage::isReady() { return state().ready; }

void WebStorage::persist() {
    State& s = state();
    // A push makes IndexedDB match the folder, so pushing before the load has ended could replace
    // saved data with a folder still empty.
    if (!s.mounted || !s.ready) {
        return;
    }
    if (s.pushing) {
        s.pushAgain = true;
        return;
    }
    startPush();
}

void WebStorage::watchFile(const std::string& path) {
    State& s = state();
    s.watching = true;
    s.watchedPath = path;
    // What the file holds now is the starting point, so only later changes lead to a push.
    s.lastSeen = stampOf(path);
}

void WebStorage::persistIfChanged() {
    State& s = state();
    // Returning before the stamp is taken leaves lastSeen alone, so a change made during the load
    // is noticed by the first call after it.
    if (!s.ready || !s.watching) {
        return;
    }
    const FileStamp now = stampOf(s.watchedPath);
    if (now == s.lastSeen) {
        return;
    }
    s.lastSeen = now;
    persist();
}

int WebStorage::completedPushes() { return state().completed; }

int WebStorage::failedPushes() { return state().failed; }

} // namespace eng
