// Every committed fuzz input, seeds and the inputs that once broke a reader,
// goes through its harness again: none may crash or break a harness's rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "fuzz/FuzzEntry.h"
#include "support/TempFolder.h"
#include "text/SystemFont.h"

namespace {

namespace fs = std::filesystem;

struct Harness {
    const char* corpus;
    void (*run)(const std::uint8_t*, std::size_t);
};

const Harness kHarnesses[] = {
    {"tmx", fuzz::tmxMap},         {"store", fuzz::storeText},   {"replay", fuzz::replayText},
    {"touches", fuzz::touchScript}, {"label", fuzz::markupLabel},
};

std::vector<fs::path> inputsOf(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzCorpusTest : public ::testing::TestWithParam<Harness> {};

TEST_P(FuzzCorpusTest, EveryKeptInputPassesItsHarness) {
    const fs::path folder = fs::path(QR_FUZZ_CORPUS) / GetParam().corpus;
    // The label harness makes real letters with a font when there is one.
    if (!dejaVuSans().empty()) ::setenv("QR_FUZZ_FONT", dejaVuSans().c_str(), 0);
    const std::vector<fs::path> inputs = inputsOf(folder);
    ASSERT_FALSE(inputs.empty()) << folder;
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const std::string bytes = testsupport::TempFolder::readFile(input.string());
        GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    eng::LogSink::setEchoToStderr(true);
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpusTest, ::testing::ValuesIn(kHarnesses),
                         [](const auto& info) { return std::string(info.param.corpus); });

} // namespace
