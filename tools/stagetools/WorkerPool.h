#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace stagetools {

// Worker processes forked once from this one, so each starts with a copy of
// everything loaded so far, and then fed tasks over a socket each. A task is
// a byte string; its work writes fixed-size records back on the socket it is
// given. Forking is dear when a process holds a lot of memory, so the same
// workers serve every batch.
class WorkerPool final {
public:
    // Runs in a worker for each task; writes its records to `out`.
    using Work = std::function<void(const std::string& task, int out)>;

    WorkerPool(int workers, Work work);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int liveWorkers() const;

    // Hands the tasks out in turn and waits for `recordsPerTask` records of
    // `recordSize` bytes from each. Records come back grouped by worker, in
    // no promised order. A worker that dies leaves its records missing and
    // takes no further tasks.
    std::string run(const std::vector<std::string>& tasks, std::size_t recordSize, std::size_t recordsPerTask);

private:
    struct Worker {
        pid_t pid = -1;
        int socket = -1;
        bool alive = false;
        std::string toSend;
        std::string received;
        std::size_t expected = 0;
    };

    [[noreturn]] void serve(int socket) const;
    bool busy() const;
    void pump(Worker& worker, short events);
    void stop(Worker& worker);

    Work work_;
    std::vector<Worker> workers_;
};

} // namespace stagetools
