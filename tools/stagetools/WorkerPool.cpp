/*
 * Keeps a set of forked processes and exchanges bytes with them over stream sockets. Each child
 * stays in serve, reading length-prefixed tasks until its socket ends. In the parent, run queues
 * the framed tasks per worker, then alternates poll and pump while busy finds bytes still owed in
 * either direction. A batch is done by byte count, so the work must write all the records promised
 * for each task, or run keeps waiting.
 */
#include "WorkerPool.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

namespace stagetools {

namespace {

// Blocking read of exactly `size` bytes; false at the end of the stream.
bool readExactly(int fd, char* out, std::size_t size) {
    // A stream may deliver fewer bytes than asked for, so each read goes on where the last one
    // stopped.
    while (size > 0) {
        const ssize_t got = ::read(fd, out, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

std::string framed(const std::string& task) {
    // "abc" becomes 7 bytes: four holding the length 3 in native byte order, then the text. serve
    // reads the two parts back in that order.
    const std::uint32_t size = static_cast<std::uint32_t>(task.size());
    std::string bytes(sizeof size, '\0');
    std::memcpy(bytes.data(), &size, sizeof size);
    return bytes + task;
}

} // namespace

WorkerPool::WorkerPool(int workers, Work work) : work_(std::move(work)) {
    // A failed socketpair or fork ends the loop and leaves a smaller, perhaps empty, pool.
    for (int i = 0; i < workers; ++i) {
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The other workers' sockets stay with the parent only, so each
            // worker sees its own end of stream when the parent closes it.
            for (const Worker& other : workers_) ::close(other.socket);
            ::close(pair[0]);
            serve(pair[1]);
        }
        ::close(pair[1]);
        if (pid < 0) {
            ::close(pair[0]);
            break;
        }
        ::fcntl(pair[0], F_SETFL, O_NONBLOCK);
        Worker worker;
        worker.pid = pid;
        worker.socket = pair[0];
        worker.alive = true;
        workers_.push_back(std::move(worker));
    }
}

WorkerPool::~WorkerPool() {
    for (Worker& worker : workers_) stop(worker);
}

void WorkerPool::stop(Worker& worker) {
    // Closing comes first: a worker leaves serve when its read meets the end of the stream, so
    // waiting before that could block forever. The reset fields make a second call harmless, as
    // when the destructor meets a worker that pump has already stopped.
    if (worker.socket >= 0) ::close(worker.socket);
    worker.socket = -1;
    if (worker.pid > 0) {
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
    }
    worker.pid = -1;
    worker.alive = false;
}

int WorkerPool::liveWorkers() const {
    int live = 0;
    for (const Worker& worker : workers_) live += worker.alive ? 1 : 0;
    return live;
}

// The worker's loop: one task after another until the parent closes the socket.
void WorkerPool::serve(int socket) const {
    for (;;) {
        std::uint32_t size = 0;
        // _exit skips the exit handlers and static destructors that the fork copied from the
        // parent.
        if (!readExactly(socket, reinterpret_cast<char*>(&size), sizeof size)) ::_exit(0);
        std::string task(size, '\0');
        if (!readExactly(socket, task.data(), size)) ::_exit(0);
        work_(task, socket);
    }
}

std::string WorkerPool::run(const std::vector<std::string>& tasks, std::size_t recordSize,
                            std::size_t recordsPerTask) {
    std::vector<Worker*> live;
    for (Worker& worker : workers_) {
        if (worker.alive) live.push_back(&worker);
    }
    if (live.empty()) return {};
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        Worker& worker = *live[i % live.size()];
        // With 5 tasks and 2 live workers, the first gets tasks 0, 2 and 4. At 10 records of 8
        // bytes per task it owes 240 bytes, the second 160.
        worker.toSend += framed(tasks[i]);
        worker.expected += recordSize * recordsPerTask;
    }
    while (busy()) {
        std::vector<pollfd> watched;
        std::vector<Worker*> owners;
        for (Worker* worker : live) {
            if (!worker->alive) continue;
            // POLLOUT is asked for only while bytes wait to go out; otherwise a writable socket
            // would make poll return at once, over and over.
            const short events = static_cast<short>(POLLIN | (worker->toSend.empty() ? 0 : POLLOUT));
            watched.push_back({worker->socket, events, 0});
            owners.push_back(worker);
        }
        if (::poll(watched.data(), watched.size(), 1000) < 0 && errno != EINTR) break;
        for (std::size_t i = 0; i < watched.size(); ++i) pump(*owners[i], watched[i].revents);
    }
    // `recordSize` must not be 0, as it divides below. With 8-byte records, 20 received bytes give
    // 16.
    std::string records;
    for (Worker& worker : workers_) {
        // Only whole records count; a worker that died mid-record loses it.
        records.append(worker.received, 0, worker.received.size() - worker.received.size() % recordSize);
        worker.received.clear();
        worker.toSend.clear();
        worker.expected = 0;
    }
    return records;
}

bool WorkerPool::busy() const {
    for (const Worker& worker : workers_) {
        // A dead worker owes nothing, or run would wait for it forever.
        if (worker.alive && (!worker.toSend.empty() || worker.received.size() < worker.expected)) return true;
    }
    return false;
}

void WorkerPool::pump(Worker& worker, short events) {
    if ((events & POLLOUT) && !worker.toSend.empty()) {
        // MSG_NOSIGNAL turns a write to a dead worker into an error instead of a SIGPIPE, which by
        // default ends this process. What the socket does not take stays queued for the next
        // round.
        const ssize_t sent = ::send(worker.socket, worker.toSend.data(), worker.toSend.size(), MSG_NOSIGNAL);
        if (sent > 0) worker.toSend.erase(0, static_cast<std::size_t>(sent));
    }
    if (events & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[16384];
        // Reads until the non-blocking socket is empty, which also lets a worker blocked on
        // writing its records go on to its next task.
        for (;;) {
            const ssize_t got = ::read(worker.socket, buffer, sizeof buffer);
            if (got > 0) {
                worker.received.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                // The worker is gone: keep what it sent, give it nothing more.
                const std::string kept = std::move(worker.received);
                stop(worker);
                worker.received = kept;
            }
            break;
        }
    }
}

} // namespace stagetools
