#pragma once

#include <optional>
#include <string>

#include "progress/RunRecord.h"

// The run that set each stage-direction's best time, one small file each
// beside the save store ("best-run-w1s3.txt", "best-run-w1s3-nega.txt"), in
// the replay form the stage tools read (progress/RunRecord.h).
//
// A file is written whole or not at all (temporary file and rename, synced
// as the store is), and only while the store itself saves to disk. It is
// never part of the store: a run that fails to save, or a file damaged on
// disk, leaves the store and the best time as they are. Failures are logged
// once each, in one line, and the game goes on without the run.
//
// Stages are 0-based (world 0..5, stage 0..7), as DataManager's are.
class BestRuns final {
public:
    static std::string fileFor(int world, int stage, bool nega);

    // False, logged, when the run cannot be kept.
    static bool save(const RunRecord& run, int world, int stage, bool nega);
    // The kept run of the stage-direction, when there is one that can be
    // drawn: it reads, it is of this map and direction, and it holds the
    // figure's frames. Anything else is logged in one line and gives none;
    // a stage never cleared (no file) gives none silently.
    static std::optional<RunRecord> load(int world, int stage, bool nega);
    // Every stage-direction's file goes (what "reset data" does).
    static void removeAll();

private:
    static std::optional<RunRecord> readFile(const std::string& path, const std::string& mapFile, bool nega);
};
