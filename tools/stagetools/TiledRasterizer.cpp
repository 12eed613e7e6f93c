/*
 * Runs an external renderer on one map and turns what happens into an Outcome. A scratch folder
 * serves as the child's runtime folder and holds its captured output, plus the picture if the
 * caller names no path for it; all of that goes when render returns. The child is spawned with its
 * own arguments and environment, then polled until it ends or its time is up. Its output is read
 * after that, to become part of a failure message.
 */
#include "TiledRasterizer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace stagetools {

namespace {

namespace fs = std::filesystem;

// A private folder (mode 0700) that is removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp replaces the X's in place, so it needs a writable string. On failure path_ stays
        // empty, which ok() reports.
        std::string pattern = (fs::temp_directory_path() / "quillrun-tiled-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool ok() const { return !path_.empty(); }
    std::string file(const char* name) const { return (fs::path(path_) / name).string(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// This process's environment with the two variables Tiled needs replaced.
std::vector<std::string> childEnvironment(const std::string& runtimeDir) {
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // The '=' is part of the test: QT_QPA_PLATFORM_PLUGIN_PATH=... passes through, while an
        // inherited QT_QPA_PLATFORM=xcb is dropped, so the child does not get two entries for one
        // name.
        if (text.rfind("QT_QPA_PLATFORM=", 0) == 0 || text.rfind("XDG_RUNTIME_DIR=", 0) == 0) continue;
        entries.push_back(text);
    }
    entries.push_back("QT_QPA_PLATFORM=offscreen");
    entries.push_back("XDG_RUNTIME_DIR=" + runtimeDir);
    return entries;
}

// The null-terminated array that posix_spawnp expects. The pointers borrow from `texts`, which
// must outlive them and stay unchanged.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A file that cannot be opened gives an empty string, which render takes as no output.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string result = text.str();
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
    return result;
}

// Waits for the child; kills it once the time is up. The exit status, or -1.
int waitFor(pid_t child, int timeoutSeconds) {
    // A steady clock keeps the limit right when the system time changes. The child is checked
    // before the deadline, so one that has already ended keeps its own status.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        // A child ended by a signal has no exit status and gives -1 too.
        if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

TiledRasterizer::TiledRasterizer(std::string program, int timeoutSeconds)
    : program_(std::move(program)), timeoutSeconds_(timeoutSeconds) {}

TiledRasterizer::Outcome TiledRasterizer::render(const std::string& mapPath, const std::string& pngPath) const {
    ScratchFolder scratch;
    if (!scratch.ok()) return {Status::Failed, "cannot make a temporary folder: " + std::string(std::strerror(errno))};
    const std::string outputFile = scratch.file("output.txt");
    // Absolute paths, so a name that starts with '-' cannot pass for an option.
    const std::string picture = pngPath.empty() ? scratch.file("map.png") : fs::absolute(pngPath).string();
    std::vector<std::string> args{program_, fs::absolute(mapPath).string(), picture};
    std::vector<std::string> environment = childEnvironment(scratch.path());
    std::vector<char*> argv = pointersTo(args);
    std::vector<char*> envp = pointersTo(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The child carries these actions out in order, so stdout must already be the file when stderr
    // becomes its duplicate. Sharing one file offset, the two streams do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    // The error comes back as the return value, not in errno. A program name without a slash is
    // looked up in PATH.
    const int spawnError = ::posix_spawnp(&child, program_.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError == ENOENT) return {Status::NotInstalled, program_ + " is not installed"};
    if (spawnError != 0) return {Status::Failed, "cannot run " + program_ + ": " + std::strerror(spawnError)};

    const int exitStatus = waitFor(child, timeoutSeconds_);
    const std::string output = readText(outputFile);
    if (exitStatus != 0) {
        const std::string why = exitStatus < 0 ? "was stopped or crashed" : "exited with " + std::to_string(exitStatus);
        return {Status::Failed, program_ + " " + why + (output.empty() ? "" : ": " + output)};
    }
    // Exit status 0 alone does not count as Read; there must be a file at the picture's path.
    if (!fs::exists(picture)) {
        return {Status::Failed, program_ + " wrote no picture" + (output.empty() ? "" : ": " + output)};
    }
    return {Status::Read, ""};
}

} // namespace stagetools
