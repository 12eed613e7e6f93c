/*
 * Reads and writes whole small files with POSIX calls and turns failures into a reason in words.
 * Reading checks the opened descriptor, not the path, then collects chunks up to the byte limit.
 * Writing fills a fresh temporary file, closes it and renames it over the target, whose old
 * contents stand until that rename.
 */
#include "engine/platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace eng {

namespace {

SmallFile unreadable(std::string why) {
    return SmallFile{SmallFileState::Unreadable, {}, std::move(why)};
}

bool fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

bool writeAllOf(int fd, const std::string& text) {
    std::size_t done = 0;
    // write() may take only part of the text, so each round goes on from `done`; a signal (EINTR)
    // just repeats the round.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Some file systems cannot sync a folder (EINVAL); the rename stands there.
void syncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const std::string name = folder.empty() ? std::string(".") : folder.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

SmallFile readSmallFile(const std::string& path, long maxBytes) {
    // O_NONBLOCK lets the open of a FIFO return at once, so that fstat below can turn it down.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return unreadable(std::strerror(errno));
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return unreadable(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return unreadable("not a regular file");
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (info.st_size > maxBytes) return unreadable(tooLarge);
    SmallFile file{SmallFileState::Read, {}, {}};
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unreadable(std::strerror(errno));
        if (n == 0) break;
        file.text.append(chunk, static_cast<std::size_t>(n));
        // Checked again here because the file can grow after fstat took its size.
        if (file.text.size() > static_cast<std::size_t>(maxBytes)) return unreadable(tooLarge);
    }
    return file;
}

bool writeFileAtomically(const std::string& path, const std::string& text, bool sync, std::string* why) {
    // mkstemp fills in the X's in place. Staying in the target's folder keeps both names on one
    // file system, which rename needs.
    std::string tmpPath = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmpPath.data());
    if (fd < 0) return fail(why, "cannot make a temporary file beside it: " + std::string(std::strerror(errno)));
    bool ok = writeAllOf(fd, text) && (!sync || ::fsync(fd) == 0);
    const int savedErrno = errno;
    // close() stands first so that the descriptor is released even when the write failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        std::remove(tmpPath.c_str());
        return fail(why, "cannot write it: " + std::string(std::strerror(savedErrno)));
    }
    if (std::rename(tmpPath.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        std::remove(tmpPath.c_str());
        return fail(why, "cannot put it in place: " + std::string(std::strerror(renameErrno)));
    }
    if (sync) syncFolderOf(path);
    return true;
}

} // namespace eng
