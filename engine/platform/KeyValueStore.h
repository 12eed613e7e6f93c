#pragma once

#include <map>
#include <string>

namespace eng {

// The persistent store of integers and booleans by key (file format in
// engine/platform/StoreText.h).
// Values live in memory; flush() writes them atomically (temporary file,
// fsync, rename, fsync of the folder), so a crash leaves the old file or the
// new one, never a torn one. What is on disk is never lost:
// - a damaged file (the tag is right, the checksum or a line is not) is
//   copied aside to "<file>.corrupt-<n>", its good lines are taken and it is
//   written back sealed at once;
// - a file without the tag is moved aside and the store starts empty;
// - a file that cannot be read (permissions, I/O errors, not a regular file,
//   larger than kMaxFileBytes), or a damaged one that cannot be kept aside,
//   is left alone: the store plays on in memory and flush() writes nothing.
// Each of these is logged.
class KeyValueStore final {
public:
    // The process-wide store, opened on first use in dataDirectory().
    static KeyValueStore& getInstance();

    // Where the store lives. Set before first use: by --data-dir, else the
    // QUILLRUN_DATA_DIR environment variable, else SDL's per-user folder.
    static void setDataDirectory(const std::string& dir);
    static std::string dataDirectory();
    // The file name of the store inside dataDirectory().
    static constexpr const char* kFileName = "progress.kv";
    // A real store is a few kilobytes; anything past this is not one.
    static constexpr long kMaxFileBytes = 4L << 20;
    // Writes are synced to the disk (file and folder) unless turned off: a
    // throwaway store (the stage tools' own) need not outlive a power cut,
    // and the syncs are most of a short tool run. Still atomic either way.
    static void setSyncToDisk(bool sync);
    // Whether writes are synced; files kept beside the store follow it.
    static bool syncsToDisk();

    // Test hooks. resetInstanceForTesting() drops the process-wide store, so
    // the next getInstance() re-opens it from the current dataDirectory().
    // setCrashBeforeRenameForTesting(true) makes flush() stop right after the
    // temporary file is written and synced, as if the process died there, and
    // return false; the store file on disk keeps its old contents.
    static void resetInstanceForTesting();
    static void setCrashBeforeRenameForTesting(bool crash);

    // Opens (or re-opens) the store from `filePath`, dropping unflushed values.
    explicit KeyValueStore(std::string filePath);

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    bool hasKey(const std::string& key) const;
    // Writes every value to disk atomically; false (and a log line) on failure.
    // When nothing changed since the file was read or last written, it writes
    // nothing and returns true (saves often flush several times in a row).
    bool flush();

    // Re-reads the file from disk (tests use this to act as a fresh process).
    void reload();
    const std::string& filePath() const { return filePath_; }

    // False while the file on disk could not be read or kept aside, so
    // nothing is written over it; offDiskReason() then says why.
    bool savesToDisk() const { return offDiskReason_.empty(); }
    const std::string& offDiskReason() const { return offDiskReason_; }
    // True once, the first time it is asked while saves stay off disk, so
    // the player is told a single time.
    bool takeOffDiskNotice();

private:
    void load();
    void take(const std::string& text);
    void salvage(const std::string& text);
    bool moveCorruptFileAside(const std::string& reason);
    std::string keepCopyAside(const std::string& text) const;
    void keepOffDisk(const std::string& reason);
    bool writeTemporaryFile(const std::string& tmpPath, const std::string& text) const;
    std::string filePath_;
    void setValue(const std::string& key, std::string value);
    std::map<std::string, std::string> values_;
    // Values differ from what the file on disk holds.
    bool dirty_ = false;
    std::string offDiskReason_;
    bool offDiskNoticeTaken_ = false;
    bool offDiskFlushLogged_ = false;
};

} // namespace eng
