#pragma once

#include "engine/core/Log.h"

namespace testsupport {

// Keeps log lines for the test to read instead of echoing them, starting
// from an empty list; echoing comes back when it goes.
class QuietLog {
public:
    QuietLog() {
        eng::LogSink::setEchoToStderr(false);
        eng::LogSink::clear();
    }
    ~QuietLog() { eng::LogSink::setEchoToStderr(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

} // namespace testsupport
