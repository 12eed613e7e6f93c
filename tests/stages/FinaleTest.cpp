// The game ends on 6-8. Clearing it, in either set, by its committed proof
// leaves the thank-you box in the running scene over the clear panel, and the
// panel's choices wait until the box is closed. Until the map w6s8.tmx is in
// assets/ there is nothing to play; once it is, the stage proofs require its
// replays and this test plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "Replay.h"
#include "StageSession.h"
#include "engine/core/Director.h"
#include "stage/GameScene.h"
#include "ui/GenericMessageBox.h"

namespace {

namespace fs = std::filesystem;

const fs::path kReplays = QR_TEST_DATA;
const fs::path kMaps = QR_STAGE_MAPS;
constexpr const char* kClosingOpening = "Thank you for playing!";
// Frames to play on after the last input before giving up on the clear.
constexpr int kTailFrames = 600;
// Long enough for the box to pop in.
constexpr int kFramesAfterClear = 30;

struct FinaleCase {
    const char* what;
    const char* proofPrefix;
    bool nega;
};

void PrintTo(const FinaleCase& finale, std::ostream* out) { *out << finale.what; }

const FinaleCase kFinales[] = {
    {"normal", "w6s8-normal-", false},
    {"nega", "w6s8-nega-", true},
};

// The first committed proof of the last stage in one set, by name.
std::optional<fs::path> firstProof(const std::string& prefix) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(kReplays, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".replay") found.push_back(entry.path());
    }
    if (found.empty()) return std::nullopt;
    return *std::min_element(found.begin(), found.end());
}

GenericMessageBox* messageBoxUnder(eng::Node& node) {
    for (const eng::RefPtr<eng::Node>& child : node.getChildren()) {
        if (auto* box = dynamic_cast<GenericMessageBox*>(child.get())) return box;
        if (GenericMessageBox* inner = messageBoxUnder(*child)) return inner;
    }
    return nullptr;
}

GenericMessageBox* messageBoxInRunningScene() {
    eng::Scene* running = eng::Director::getInstance().getRunningScene();
    return running ? messageBoxUnder(*running) : nullptr;
}

// Plays the replay's inputs until the stage is cleared or the inputs run out.
void playToTheClear(stagetools::StageSession& session, const stagetools::Replay& replay) {
    const int limit = (replay.events.empty() ? 0 : replay.events.back().frame) + kTailFrames;
    std::size_t next = 0;
    while (session.frame() < limit && !session.scene().cleared) {
        for (; next < replay.events.size() && replay.events[next].frame <= session.frame(); ++next) {
            session.apply(replay.events[next].control, replay.events[next].press);
        }
        session.step();
    }
}

class FinaleTest : public testing::TestWithParam<FinaleCase> {};

} // namespace

TEST_P(FinaleTest, ClearingTheLastStageShowsTheClosingMessage) {
    const FinaleCase& finale = GetParam();
    if (!fs::is_regular_file(kMaps / "w6s8.tmx")) GTEST_SKIP() << "6-8 is not in the game yet";
    stagetools::HeadlessGame game(kMaps.string(), false);
    ASSERT_TRUE(game.ok()) << game.error();
    const std::optional<fs::path> proof = firstProof(finale.proofPrefix);
    ASSERT_TRUE(proof) << "no committed proof named " << finale.proofPrefix << "*.replay";
    std::string error;
    const std::optional<stagetools::Replay> replay = stagetools::Replay::loadFromFile(proof->string(), &error);
    ASSERT_TRUE(replay) << error;
    ASSERT_EQ(replay->mapFile, "w6s8.tmx");
    ASSERT_EQ(replay->nega, finale.nega);

    stagetools::StageSession session;
    ASSERT_TRUE(session.start({replay->mapFile, replay->nega, replay->character, true}, &error)) << error;
    EXPECT_EQ(messageBoxInRunningScene(), nullptr) << "the box belongs to the clear";

    playToTheClear(session, *replay);
    ASSERT_TRUE(session.scene().cleared) << proof->filename() << " did not clear 6-8";
    for (int i = 0; i < kFramesAfterClear; ++i) session.step();

    GenericMessageBox* box = messageBoxInRunningScene();
    ASSERT_NE(box, nullptr) << "no message box after clearing 6-8 (" << finale.what << ")";
    EXPECT_EQ(box->messageLabel->getString().rfind(kClosingOpening, 0), 0u) << box->messageLabel->getString();
    EXPECT_FALSE(box->okButton->isVisible());
    EXPECT_TRUE(box->cancelButton->isVisible());
    EXPECT_TRUE(session.scene().inputLocked) << "the clear panel's choices must wait for the box";
}

INSTANTIATE_TEST_SUITE_P(Sets, FinaleTest, testing::ValuesIn(kFinales),
                         [](const testing::TestParamInfo<FinaleCase>& info) { return std::string(info.param.what); });
