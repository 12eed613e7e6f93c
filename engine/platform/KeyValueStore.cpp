// The file side of the store: reading it safely, keeping damaged files
// aside, and the atomic writes. The text format is engine/platform/StoreText.cpp's.

#include "engine/platform/KeyValueStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/SafeFile.h"
#include "engine/platform/StoreText.h"

namespace eng {

namespace {

std::optional<std::string>& dataDirectoryOverride() {
    static std::optional<std::string> dir;
    return dir;
}

std::unique_ptr<KeyValueStore>& instanceSlot() {
    static std::unique_ptr<KeyValueStore> instance;
    return instance;
}

bool& syncToDisk() {
    static bool sync = true;
    return sync;
}

bool& crashBeforeRename() {
    static bool crash = false;
    return crash;
}

// How far the log goes into the lines a salvage left out.
constexpr std::size_t kLoggedProblems = 20;
constexpr int kMaxAsideNumber = 10000;

// write() may take only part of the data, so the loop goes on from done until all is written. An
// interruption by a signal is retried, and a return of 0 counts as failure, which keeps the loop
// from spinning. True also means that fsync() succeeded, whatever setSyncToDisk() was given.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

std::string asideName(const std::string& path, int n) {
    return path + ".corrupt-" + std::to_string(n);
}

// A bare file name has no parent path and gives ".", a folder that can be opened and synced;
// "saves/a.txt" gives "saves".
std::string folderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Makes the rename itself durable. Some file systems cannot sync a folder
// (EINVAL); the rename has happened there, so that is not a failure.
bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        log("store: cannot open folder %s to sync it: %s", folder.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok) {
        log("store: cannot sync folder %s: %s", folder.c_str(), std::strerror(errno));
    }
    ::close(fd);
    return ok;
}

} // namespace

// The data directory is looked up only while the slot is empty, so setDataDirectory() has to come
// before the first call; later it takes effect only after resetInstanceForTesting().
KeyValueStore& KeyValueStore::getInstance() {
    auto& instance = instanceSlot();
    if (!instance) {
        instance = std::make_unique<KeyValueStore>(dataDirectory() + "/" + kFileName);
    }
    return *instance;
}

void KeyValueStore::resetInstanceForTesting() { instanceSlot().reset(); }

void KeyValueStore::setCrashBeforeRenameForTesting(bool crash) { crashBeforeRename() = crash; }

void KeyValueStore::setSyncToDisk(bool sync) { syncToDisk() = sync; }

bool KeyValueStore::syncsToDisk() { return syncToDisk(); }

void KeyValueStore::setDataDirectory(const std::string& dir) { dataDirectoryOverride() = dir; }

// The first source that answers wins: the override, a non-empty environment variable, SDL's
// per-user folder, then the current folder. SDL's path ends in a slash, which is stripped because
// getInstance() adds its own; a lone "/" stays.
std::string KeyValueStore::dataDirectory() {
    if (dataDirectoryOverride()) return *dataDirectoryOverride();
    if (const char* env = std::getenv("QUILLRUN_DATA_DIR"); env && *env) return env;
    std::string dir;
    if (char* pref = SDL_GetPrefPath("Quillrun", "Quillrun")) {
        dir = pref;
        SDL_free(pref);
    }
    if (dir.empty()) {
        log("store: no per-user folder (%s); using the current folder", SDL_GetError());
        return ".";
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

KeyValueStore::KeyValueStore(std::string filePath) : filePath_(std::move(filePath)) { load(); }

// A missing key and a text that parseInteger() refuses both give the default. Returning
// defaultValue, not value, keeps out whatever a failed parse may have left there.
int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    int value = defaultValue;
    if (it == values_.end() || !storetext::parseInteger(it->second, value)) return defaultValue;
    return value;
}

// Booleans are stored as integers: 0 reads as false, another number as true, and a text that is no
// integer gives the default.
bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    return getIntegerForKey(key, defaultValue ? 1 : 0) != 0;
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    setValue(key, std::to_string(value));
}

// Marks the store dirty only when the text really changes, so setting the same value again causes
// no write at the next flush().
void KeyValueStore::setValue(const std::string& key, std::string value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
        dirty_ = true;
    } else if (it->second != value) {
        it->second = std::move(value);
        dirty_ = true;
    }
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    setIntegerForKey(key, value ? 1 : 0);
}

bool KeyValueStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

// Drops unsaved changes and reads the file anew, clearing an earlier reason for staying off disk.
// offDiskNoticeTaken_ is kept, so takeOffDiskNotice() returns true at most once per object.
void KeyValueStore::reload() {
    values_.clear();
    dirty_ = false;
    offDiskReason_.clear();
    offDiskFlushLogged_ = false;
    load();
}

bool KeyValueStore::takeOffDiskNotice() {
    if (savesToDisk() || offDiskNoticeTaken_) return false;
    offDiskNoticeTaken_ = true;
    return true;
}

// An unreadable file turns saving off, since a write would replace contents that were never
// loaded. When there is simply no text to take, the store starts empty and no reason against
// saving is set.
void KeyValueStore::load() {
    const SmallFile file = readSmallFile(filePath_, kMaxFileBytes);
    if (file.state == SmallFileState::Unreadable) {
        keepOffDisk("cannot read it: " + file.why);
        return;
    }
    if (file.state == SmallFileState::Read) take(file.text);
}

// A sound file is used as it is; one that is no store is moved aside and the store starts empty. A
// salvaged one keeps its readable keys, but the original text is copied aside first, because the
// flush() at the end replaces the file. Without a copy, saving is turned off and the salvaged keys
// live in memory only.
void KeyValueStore::take(const std::string& text) {
    storetext::Reading reading = storetext::read(text);
    switch (reading.verdict) {
    case storetext::Verdict::Sound:
        values_ = std::move(reading.values);
        return;
    case storetext::Verdict::NotAStore:
        if (!moveCorruptFileAside(reading.damage)) keepOffDisk("it is not a store and cannot be moved aside");
        return;
    case storetext::Verdict::Salvaged:
        break;
    }
    const std::string aside = keepCopyAside(text);
    if (aside.empty()) {
        keepOffDisk("it is damaged (" + reading.damage + ") and no copy of it can be kept");
    } else {
        log("store: %s is damaged (%s); copy kept at %s; %zu keys salvaged, %zu lines left out", filePath_.c_str(),
            reading.damage.c_str(), aside.c_str(), reading.values.size(), reading.problems.size());
    }
    // With 25 problems, 20 are logged one by one and the message after the loop counts the other
    // 5.
    for (std::size_t i = 0; i < reading.problems.size() && i < kLoggedProblems; ++i) {
        log("store: left out %s", reading.problems[i].c_str());
    }
    if (reading.problems.size() > kLoggedProblems) {
        log("store: left out %zu more lines", reading.problems.size() - kLoggedProblems);
    }
    values_ = std::move(reading.values);
    // Sealed again at once, so the next start finds a sound file.
    dirty_ = true;
    if (savesToDisk()) flush();
}

void KeyValueStore::keepOffDisk(const std::string& reason) {
    offDiskReason_ = reason;
    log("store: %s: %s; playing on without saving, the file is left as it is", filePath_.c_str(), reason.c_str());
}

// Tries .corrupt-1, .corrupt-2 and so on until a name is free. lstat() looks at the name itself,
// so a dangling symbolic link also counts as taken; only ENOENT means free.
bool KeyValueStore::moveCorruptFileAside(const std::string& reason) {
    for (int n = 1; n <= kMaxAsideNumber; ++n) {
        const std::string aside = asideName(filePath_, n);
        struct stat taken {};
        if (::lstat(aside.c_str(), &taken) == 0) continue;
        if (errno != ENOENT) break;
        if (std::rename(filePath_.c_str(), aside.c_str()) != 0) {
            log("store: %s is corrupt (%s); cannot move it aside: %s", filePath_.c_str(), reason.c_str(),
                std::strerror(errno));
            return false;
        }
        log("store: %s is corrupt (%s); moved aside to %s; starting empty", filePath_.c_str(), reason.c_str(),
            aside.c_str());
        return true;
    }
    log("store: %s is corrupt (%s); no free name to move it aside to", filePath_.c_str(), reason.c_str());
    return false;
}

// A new file, never one that is there already; "" when none can be written.
std::string KeyValueStore::keepCopyAside(const std::string& text) const {
    for (int n = 1; n <= kMaxAsideNumber; ++n) {
        const std::string aside = asideName(filePath_, n);
        // O_EXCL makes the test for a free name and the creation one step, so an existing copy is
        // not overwritten. Mode 0600 gives access to the owner only.
        const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            log("store: cannot keep a copy at %s: %s", aside.c_str(), std::strerror(errno));
            return {};
        }
        const bool ok = writeAll(fd, text);
        // close() may change errno, so the write error is saved for the message. A partial copy is
        // removed, and the empty return makes take() leave the original file alone.
        const int savedErrno = errno;
        if (::close(fd) != 0 || !ok) {
            log("store: cannot keep a copy at %s: %s", aside.c_str(), std::strerror(ok ? errno : savedErrno));
            std::remove(aside.c_str());
            return {};
        }
        syncFolder(folderOf(filePath_));
        return aside;
    }
    log("store: no free name to keep a copy of %s", filePath_.c_str());
    return {};
}

bool KeyValueStore::writeTemporaryFile(const std::string& tmpPath, const std::string& text) const {
    FILE* f = std::fopen(tmpPath.c_str(), "wb");
    if (!f) {
        log("store: cannot write %s: %s", tmpPath.c_str(), std::strerror(errno));
        return false;
    }
    // The order matters: fflush() passes the stdio buffer to the system, and only then can fsync()
    // bring it to the disk. The chain stops at the first failure.
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
              (!syncToDisk() || ::fsync(fileno(f)) == 0);
    int savedErrno = errno;
    // fclose() stands first so that the file is closed even after a failed write; its own failure
    // counts as well.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        log("store: cannot write %s: %s", tmpPath.c_str(), std::strerror(savedErrno ? savedErrno : errno));
        std::remove(tmpPath.c_str());
    }
    return ok;
}

// Writes the whole store to a temporary file beside the real one, then renames it over the old.
// Within one folder a POSIX rename replaces the target in one step, so a reader finds the old
// contents or the new, not a mixture. With syncing on, the file is synced before the rename and
// the folder after it, so the new name does not reach the disk ahead of its data. Failures up to
// the rename leave dirty_ set, so the next call tries again.
bool KeyValueStore::flush() {
    if (!dirty_) return true;
    if (!savesToDisk()) {
        if (!offDiskFlushLogged_) {
            log("store: not saving over %s: %s", filePath_.c_str(), offDiskReason_.c_str());
            offDiskFlushLogged_ = true;
        }
        return false;
    }
    const std::string folder = folderOf(filePath_);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        log("store: cannot create folder %s: %s", folder.c_str(), ec.message().c_str());
        return false;
    }
    const std::string tmpPath = filePath_ + ".tmp";
    if (!writeTemporaryFile(tmpPath, storetext::write(values_))) return false;
    // Leaves the temporary file behind and the old store untouched, as a real stop at this point
    // would.
    if (crashBeforeRename()) {
        log("store: simulated crash before renaming %s", tmpPath.c_str());
        return false;
    }
    if (std::rename(tmpPath.c_str(), filePath_.c_str()) != 0) {
        log("store: cannot replace %s: %s", filePath_.c_str(), std::strerror(errno));
        std::remove(tmpPath.c_str());
        return false;
    }
    // The new file is in place even if the folder sync below fails; a retry
    // would only write the same bytes again.
    dirty_ = false;
    return !syncToDisk() || syncFolder(folder);
}

} // namespace eng
