/*
 * Presents how an attempt ends: the result panel after a clear, the banner and reset around a
 * death, and the ways on to another scene. stageClear and gameOver only tell the sim;
 * showSimEvents then calls back into showClear, showDeath or showRestart, after the scene's copied
 * fields have been refreshed. A clear is recorded before its panel is built, because the later
 * steps of the panel read what the earlier ones stored. The panel's parts are all created at once
 * and arrive one after another through action delays. Leaving runs through closeInto, with
 * inputLocked and leavingScene turning away presses that come too early or twice.
 */
#include <algorithm>
#include <cstdio>

#include "engine/services/AdService.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/actions/EaseAction.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Follow.h"
#include "engine/core/Log.h"
#include "engine/widgets/MenuItemLabel.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "progress/DataManager.h"
#include "sound/SoundManager.h"
#include "stage/GameScene.h"
#include "stage/SceneFactory.h"
#include "ui/GenericMessageBox.h"

namespace {

constexpr const char* kFont = "Cadenza.ttf";
constexpr const char* kBannerFont = "BLACKOUT.TTF";
const eng::Vec2 kTextShadowOffset(10, -10);
const eng::Color3B kYellow(255, 255, 0);
const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kRed(255, 0, 0);
const eng::Color3B kWhite = eng::Color3B::white();
const eng::Color3B kAllGemsColor(0, 205, 205);
const eng::Color3B kUnearnedBadgeTint(75, 75, 75);
// Opacity runs from 0 to 255, so a button that is not held shows at about a tenth.
constexpr std::uint8_t kReleasedOpacity = 25;
constexpr float kHudFadeDuration = 0.35f;
// Seconds for one half of the banner's sweep. Two legs have to add up to the sim's wait before the
// restart, so a change here needs the same change there.
constexpr float kBannerLeg = 0.65f;
// Draw order within the clear panel: shade, then choices, then texts and badges, with the focus
// frame of the keys on top.
constexpr int kPanelBackZ = 0;
constexpr int kPanelTextZ = 99;
// A beaten medal time shows at a glance: its badge pops up and stays larger
// than the others, over a warm glow that pulses.
constexpr float kMedalPopScale = 1.9f;
constexpr float kMedalRestScale = 1.45f;
// The glow's size as seen on screen, not the scale set on its node: celebrateMedal first divides
// it by the badge's own scale.
constexpr float kMedalGlowScale = 3.6f;
constexpr std::uint8_t kMedalGlowOpacity = 235;
const eng::Color3B kMedalGlowColour(255, 215, 80);
constexpr int kPanelChoicesZ = 3;
constexpr int kPanelKeysZ = 100;  // its focus frame over the texts
// Used for the starting height and for both moves of a message, so it comes in from, and goes back
// to, exactly the same place.
constexpr float kSlideInRise = 250.0f;
// The last stage of the last world, 0-based.
constexpr int kLastWorld = 5;
constexpr int kLastStage = 7;
constexpr const char* kClosingMessage =
    "Thank you for playing!\n\nTry to unlock all the\ncharacters by getting\nall gems and trophies\nand beating the\n"
    "medal times!\n\nRate this game in the store!";

// The part of the scene's space that is on screen. The origin need not be zero, so positions start
// from centre() or origin and not from half the width alone.
struct Visible {
    eng::Vec2 origin;
    float width;
    float height;
    eng::Vec2 centre() const { return origin + eng::Vec2(width / 2, height / 2); }
};

Visible visible() {
    eng::Director& director = eng::Director::getInstance();
    const eng::Size size = director.getVisibleSize();
    return {director.getVisibleOrigin(), size.width, size.height};
}

// The shadow is solid black with no blur. Callers set the text colour and position themselves.
eng::RefPtr<eng::Label> makeText(const std::string& text, const char* font, float size) {
    eng::RefPtr<eng::Label> label = eng::Label::createWithTTF(text, font, size);
    label->enableShadow(eng::Color4B(0, 0, 0, 255), kTextShadowOffset, 0);
    return label;
}

// Each step gives the seconds taken to reach its colour, starting from the colour before it. Two
// steps of 0.15 s make a cycle of 0.3 s. The loop has no end of its own and runs until the node
// goes or its actions are stopped.
eng::RefPtr<eng::Action> tintLoop(std::initializer_list<std::pair<float, eng::Color3B>> steps) {
    std::vector<eng::RefPtr<eng::FiniteTimeAction>> tints;
    for (const auto& [duration, color] : steps) {
        tints.push_back(eng::TintTo::create(duration, color));
    }
    return eng::RepeatForever::create(eng::Sequence::create(tints));
}

// The format must hold exactly one floating-point conversion, as a single double is passed for it.
// With "%05.2f", 7.5 becomes "07.50": the width of five counts the point and pads with zeros. Text
// beyond 63 characters is cut off.
std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// ------------------------------------------------------------------ clear

// Every call asks the ad plug-in to show its placements, whether it clears
// or not. The clear comes at the time the HUD shows.
void GameScene::stageClear() {
    showAds();
    // The time is handed to the sim and comes back through copySimState, so the panel, the record
    // and the sim work from the same figure.
    showSimEvents(sim.clearAt(elapsedTime), false, 0.0f);
}

// The two placement names here must match those in hideAds, which each accepted choice on the
// clear panel calls before it leaves.
void GameScene::showAds() {
    eng::log("\n\n\n\n============ AD SHOW CALL ===========");
    eng::AdService::getInstance().show("fullscreen");
    eng::AdService::getInstance().show("slot");
    eng::log("============ AD SHOW END ===========\n\n\n\n\n");
}

// Reached from showSimEvents once copySimState has run, so the time, gem and trophy fields already
// hold the final values of the attempt.
void GameScene::showClear() {
    SoundManager::getInstance().playSFXFor(SFX_CLEAR, -1, false);
    player->animateIdle();
    stopHazards();
    enableControls(false);
    // A watched run is handed over here, before the stage is recorded as cleared, so this path
    // skips the saving, the record check and the panel below.
    if (watchedRun) {
        watchedRun->finish(*this);
        return;
    }

    const bool trophy = trophyCollected;
    // A stage without gems counts as complete, since 0 equals 0.
    const bool allGems = gemsCollected == gemTotal;
    // The time must be strictly under the limit: exactly 12.5 s against a medal time of 12.5 s
    // earns no medal.
    const bool medal = elapsedTime < medalTime;
    DataManager::getInstance().clearCurrentStage(trophy, allGems, medal);
    showStageClearLayer(trophy, allGems, medal);
}

// The first clear sets the record, whatever its time; after that it only
// falls to a strictly faster one.
void GameScene::checkForBestTime() {
    if (hasRecord && !(elapsedTime < recordTime)) {
        return;
    }
    newBest = true;
    DataManager& data = DataManager::getInstance();
    // Nega mode keeps a table of its own, so a time made there never replaces one from the normal
    // stages. The reference matters: the write below has to land in the shared data that saveData
    // is then asked to store.
    DataManager::StageArray& best = negaMode ? data.negaBestTime : data.bestTime;
    // The table is flat, one world after another: world 2, stage 3 (both 0-based) is entry 2 *
    // kStagesPerWorld + 3. An index outside the table skips only the write to it; the scene's own
    // record and the ghost are still updated.
    const int index = data.currentWorld * DataManager::kStagesPerWorld + data.currentStage;
    if (index >= 0 && index < DataManager::kStageCount) {
        // Hundredths, truncated; held below the int range for absurdly long runs.
        best[static_cast<std::size_t>(index)] = static_cast<std::int32_t>(std::min(elapsedTime * 100.0f, 2.0e9f));
    }
    recordTime = elapsedTime;
    hasRecord = true;
    data.saveData();
    ghostRun.keepAsBest();
}

// The order counts. checkForBestTime comes before addResultLines, which reads newBest, and
// announceUnlocks relies on showClear having recorded this clear already. The closing message
// comes last, when the choices it holds back are in place.
void GameScene::showStageClearLayer(bool trophy, bool allGems, bool medal) {
    fadeOutHud();
    eng::RefPtr<eng::Node> panel = makeClearPanel();
    addClearTitle(*panel);
    checkForBestTime();
    addResultLines(*panel, medal);
    addChoices(*panel);
    addBadges(*panel, trophy, allGems, medal);
    announceUnlocks();
    showClosingMessageIfLastStage();
}

void GameScene::fadeOutHud() {
    // The headers go with the numbers under them. The exit button keeps
    // working while invisible.
    const std::initializer_list<eng::Node*> hud{gemTitleLabel.get(),   gemCounterLabel.get(), timerTitleLabel.get(),
                                                timerLabel.get(),      exitButton.get(),      jumpButtonImage.get(),
                                                leftButtonImage.get(), rightButtonImage.get()};
    for (eng::Node* node : hud) {
        node->runAction(eng::FadeOut::create(kHudFadeDuration));
    }
    for (const eng::RefPtr<eng::Sprite>& plate : hudPlates) plate->runAction(eng::FadeOut::create(kHudFadeDuration));
}

// The panel starts one screen width to the left and its children are placed relative to it, so
// moving this one node to (0, 0) brings everything in. It waits 0.75 s and travels 0.65 s, coming
// to rest 1.4 s after the clear. The scene holds the panel as a child; the caller only goes on
// filling it.
eng::RefPtr<eng::Node> GameScene::makeClearPanel() {
    const Visible area = visible();
    eng::RefPtr<eng::Node> panel = eng::Node::create();
    addChild(panel, kPanelZ);
    panel->setPosition(-area.width, 0);
    panel->runAction(eng::Sequence::create({eng::DelayTime::create(0.75f),
                                            eng::eased(eng::MoveTo::create(0.65f, eng::Vec2(0, 0)),
                                                  eng::Easing::ExponentialOut)}));

    eng::RefPtr<eng::Sprite> shade = eng::Sprite::create("whitepixel.png");
    const eng::Size picture = shade->getContentSize();
    // The scale is the wanted size divided by the picture's own: a picture 2 wide on a view 1920
    // wide gets 960. A picture with no size would mean dividing by zero, so the wanted size itself
    // then serves as the scale.
    shade->setScaleX(picture.width > 0 ? area.width / picture.width : area.width);
    shade->setScaleY(picture.height > 0 ? 0.75f * area.height / picture.height : 0.75f * area.height);
    shade->setColor(eng::Color3B::black());
    shade->setOpacity(200);
    shade->setPosition(area.centre());
    panel->addChild(shade, kPanelBackZ);
    return panel;
}

// The title's height, 0.255 of the view above the centre, is worked out again in addResultLines as
// the point its lines hang from. Move one and the other has to follow.
void GameScene::addClearTitle(eng::Node& panel) {
    const Visible area = visible();
    eng::RefPtr<eng::Label> title = makeText("stage clear", kFont, 216);
    title->setColor(kYellow);
    title->setPosition(area.centre() + eng::Vec2(0, 0.255f * area.height));
    panel.addChild(title, kPanelTextZ);
    title->runAction(tintLoop({{0.15f, kWhite}, {0.15f, kYellow}}));
}

// The four lines start a screen width left of their places within the panel and follow each other
// in at 0.95, 1.15, 1.35 and 1.55 s. The panel is itself still moving until 1.4 s, so for the
// first lines the two movements add up.
void GameScene::addResultLines(eng::Node& panel, bool medal) {
    const Visible area = visible();
    const eng::Vec2 titleAt = area.centre() + eng::Vec2(0, 0.255f * area.height);
    char gemsText[64];
    std::snprintf(gemsText, sizeof gemsText, "gem collected %02d/%02d", gemsCollected, gemTotal);
    char best[32];
    formatBestTime(best, sizeof best);
    // The position in this list decides both the row on screen and the colour test in the loop
    // below, so reordering it means changing those indices too.
    const std::string lines[] = {formatted("your time %05.2f", elapsedTime), std::string("best time ") + best,
                                 formatted("medal time %05.2f", medalTime), gemsText};
    for (int i = 0; i < 4; ++i) {
        eng::RefPtr<eng::Label> line = makeText(lines[i], kFont, 96);
        // The first line rests 200 below the title and each next one 105 lower: 200, 305, 410 and
        // 515.
        const eng::Vec2 restingAt = titleAt + eng::Vec2(0, -105.0f * i - 200);
        line->setPosition(restingAt - eng::Vec2(area.width, 0));
        panel.addChild(line, kPanelTextZ);
        line->runAction(eng::Sequence::create({eng::DelayTime::create(0.95f + 0.2f * i),
                                               eng::eased(eng::MoveTo::create(0.35f, restingAt), eng::Easing::SineOut)}));
        // At most one highlight per line: the best time blinks on a new record, the gem line takes
        // a fixed colour when all are collected, and the medal time turns green once. The others
        // keep the label's default colour.
        if (i == 1 && newBest) {
            line->runAction(tintLoop({{0.12f, kYellow}, {0.14f, kGreen}}));
        } else if (i == 3 && gemsCollected == gemTotal) {
            line->setColor(kAllGemsColor);
        } else if (i == 2 && medal) {
            line->runAction(eng::TintTo::create(0.85f, kGreen));
        }
    }
}

// The menu sits at (0, 0), so item positions are plain panel coordinates. The choices are
// pressable as soon as they exist, even while sliding in; what guards them is the check at the top
// of each handler.
void GameScene::addChoices(eng::Node& panel) {
    const Visible area = visible();
    const eng::Vec2 c = area.centre();
    const float y = -0.345f * area.height;
    eng::RefPtr<eng::Menu> choices = eng::Menu::create();
    choices->setPosition(0, 0);
    panel.addChild(choices, kPanelChoicesZ);
    const struct {
        const char* text;
        float x;
        void (GameScene::*choose)();
    } options[] = {{"Menu", -0.45f, &GameScene::exitToMenu},
                   {"Retry", 0.0f, &GameScene::retryOnClear},
                   {"Next Stage", 0.4f, &GameScene::goNextStage}};
    eng::RefPtr<eng::MenuItem> nextStage;
    for (const auto& option : options) {
        // Copied so that the callback holds the member pointer itself: the options table is local
        // and gone by the time a button is pressed.
        auto choose = option.choose;
        eng::RefPtr<eng::MenuItemLabel> item = eng::MenuItemLabel::create(
            makeText(option.text, kFont, 72), [this, choose](eng::MenuItem*) { (this->*choose)(); });
        item->setPosition(c + eng::Vec2(option.x * area.width, y));
        choices->addChild(item);
        // Found by its handler and not by its text or place, so the labels can change without
        // moving the default focus.
        if (choose == &GameScene::goNextStage) nextStage = item;
    }
    addChoiceKeys(panel, nextStage);
}

// The arrows and Enter pick a choice once the panel is on screen; the focus
// first shows on Next Stage, the usual way on. Escape is left to the stage's
// own keys, where it is the exit button, the same as "Menu". While the
// closing message box locks input the keys pass by untaken, and so do nothing.
void GameScene::addChoiceKeys(eng::Node& panel, const eng::RefPtr<eng::MenuItem>& defaultChoice) {
    clearPanelKeys = eng::MenuNavigator::create();
    // The callback keeps a counted reference, so the item it returns stays alive for as long as
    // the navigator can ask for it.
    clearPanelKeys->setDefaultItem([defaultChoice] { return defaultChoice.get(); });
    clearPanelKeys->setBusyCheck([this] { return inputLocked; });
    panel.addChild(clearPanelKeys, kPanelKeysZ);
}

// The badges slide in grey; when the clear badge arrives the earned ones
// light up, each with a small burst.
void GameScene::addBadges(eng::Node& panel, bool trophy, bool allGems, bool medal) {
    const Visible area = visible();
    const eng::Vec2 c = area.centre();
    const float y = c.y - 0.27f * area.height;
    const struct {
        const char* picture;
        float x;
        float delay;
        bool earned;
        eng::Color3B lit;
    } badges[] = {{"stage-select-badge-clear.png", -150, 2.05f, true, eng::Color3B(12, 245, 23)},
                  {"stage-select-badge-gem.png", -50, 1.95f, allGems, eng::Color3B(15, 95, 235)},
                  {"stage-select-badge-trophy.png", 50, 1.85f, trophy, eng::Color3B(235, 145, 23)},
                  {"stage-select-badge-time.png", 150, 1.75f, medal, eng::Color3B(255, 255, 255)}};

    std::vector<std::pair<eng::RefPtr<eng::Sprite>, eng::Color3B>> earned;
    std::vector<eng::RefPtr<eng::Sprite>> made;
    for (const auto& badge : badges) {
        eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(badge.picture);
        sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        sprite->setColor(kUnearnedBadgeTint);
        // One screen width left of its final place; the MoveBy further down covers exactly that
        // distance.
        sprite->setPosition(eng::Vec2(c.x + badge.x, y) - eng::Vec2(area.width, 0));
        panel.addChild(sprite, kPanelTextZ);
        made.push_back(sprite);
        if (badge.earned) earned.emplace_back(sprite, badge.lit);
    }
    // Relies on the time badge being the last row of the table.
    eng::RefPtr<eng::Sprite> medalBadge = medal ? made.back() : nullptr;
    // Runs long after this function has returned, so it holds its own counted references to the
    // sprites and not references to the local lists.
    auto lightEarned = [this, earned, medalBadge] {
        for (const auto& [sprite, color] : earned) {
            // The badge's position is relative to the panel, while the burst is placed in the
            // scene's space. Going through world space gives the right spot wherever the panel
            // stands.
            const eng::Vec2 inWorld = sprite->getParent()->convertToWorldSpace(sprite->getPosition());
            const eng::Vec2 onScreen = convertToNodeSpace(inWorld);
            animateMiniExplosionAt(onScreen);
            sprite->runAction(eng::eased(eng::TintTo::create(0.35f, color), eng::Easing::SineIn));
        }
        if (medalBadge) celebrateMedal(*medalBadge);
    };
    for (std::size_t i = 0; i < made.size(); ++i) {
        std::vector<eng::RefPtr<eng::FiniteTimeAction>> steps{
            eng::DelayTime::create(badges[i].delay),
            eng::eased(eng::MoveBy::create(0.35f, eng::Vec2(area.width, 0)), eng::Easing::SineOut)};
        // The clear badge has to stay the first row and keep the longest delay; otherwise badges
        // would light up while still sliding in.
        if (i == 0) steps.push_back(eng::CallFunc::create(lightEarned));
        made[i]->runAction(eng::Sequence::create(steps));
    }
}

// The glow hangs behind the badge as its child, untouched by the badge's tint.
void GameScene::celebrateMedal(eng::Sprite& badge) {
    badge.runAction(eng::Sequence::create({eng::eased(eng::ScaleTo::create(0.2f, kMedalPopScale), eng::Easing::SineOut),
                                           eng::eased(eng::ScaleTo::create(0.3f, kMedalRestScale), eng::Easing::SineIn)}));
    eng::RefPtr<eng::Sprite> glow = eng::Sprite::create("trail-glow.png");
    if (!glow) return;
    badge.setCascadeColorEnabled(false);
    const eng::Size size = badge.getContentSize();
    glow->setPosition(size.width / 2, size.height / 2);
    glow->setColor(kMedalGlowColour);
    glow->setOpacity(kMedalGlowOpacity);
    glow->setScale(0.0f);
    badge.addChild(glow, -1);
    // A child is scaled along with its parent, so the badge's resting scale is divided out: 3.6 /
    // 1.45 is about 2.48, which shows as 3.6 once the badge has settled. The pulse then swings
    // between that and 80 % of it, about 1.99.
    const float full = kMedalGlowScale / kMedalRestScale;
    glow->runAction(eng::Sequence::create(
        {eng::eased(eng::ScaleTo::create(0.35f, full), eng::Easing::SineOut),
         // The call runs on the glow itself, so the plain pointer is alive.
         eng::CallFunc::create([pulsing = glow.get(), full] {
             pulsing->runAction(eng::RepeatForever::create(
                 eng::Sequence::create({eng::ScaleTo::create(0.6f, full * 0.8f), eng::ScaleTo::create(0.6f, full)})));
         })}));
}

// Depends on the clear having been recorded first, since a clear can be what tips an unlock. A
// count of zero shows nothing.
void GameScene::announceUnlocks() {
    const int unlocked = DataManager::getInstance().updateUnlockStates();
    if (unlocked > 0) {
        char text[64];
        std::snprintf(text, sizeof text, "%d new character unlocked!", unlocked);
        slideInMessage(text, true);
    }
}

// After the very last stage a thank-you box stays over the panel, and the
// choices wait until it is closed.
void GameScene::showClosingMessageIfLastStage() {
    const DataManager& data = DataManager::getInstance();
    if (data.currentWorld != kLastWorld || data.currentStage != kLastStage) {
        return;
    }
    // Set before the box exists: the three leaving handlers return at once while it is true, and
    // the panel's keys see it as busy. The box's closing callback is what clears it again.
    inputLocked = true;
    eng::RefPtr<GenericMessageBox> box = GenericMessageBox::create();
    if (!box) {
        // Without a box nothing would ever call the closing callback, and the choices would stay
        // locked for good.
        inputLocked = false;
        return;
    }
    box->fullInit(kClosingMessage, nullptr, [this] { inputLocked = false; }, false, true);
    addChild(box, kMessageBoxZ);
    box->show();
}

// ------------------------------------------------------------------ death

void GameScene::gameOver() {
    showSimEvents(sim.end(), false, 0.0f);
}

// Stops the attempt on screen but puts nothing back. The restart comes later as an event of its
// own, and showRestart then undoes what is done here: player visible, camera following, controls
// on.
void GameScene::showDeath() {
    enableControls(false);
    stopHazards();
    runTryAgainBanner();
    player->setVisible(false);
    // The view stays where the player died.
    worldLayer->stopActionByTag(kCameraTag);
    animateExplosionAt(player->getPosition());
    SoundManager::getInstance().playSFXFor(SFX_DIE, -1, false);
    // With the controls off, lifting a finger no longer resets a button's look, so the held look
    // is cleared here.
    releaseButtonImages();
}

// The banner sweeps in and out while the sim counts to the restart (1.3 s).
void GameScene::runTryAgainBanner() {
    const Visible area = visible();
    const eng::Vec2 c = area.centre();
    eng::RefPtr<eng::Label> banner = makeText("try again", kBannerFont, 128);
    banner->setColor(kYellow);
    // Starts and ends centred half a width outside the view: for a view 1000 wide at origin 0, x
    // goes from -500 to 500 and on to 1500. It slows towards the middle and speeds up away from
    // it, so the text is readable there.
    banner->setPosition(area.origin.x - 0.5f * area.width, c.y);
    addChild(banner, kPanelZ);
    banner->runAction(eng::Sequence::create(
        {eng::eased(eng::MoveTo::create(kBannerLeg, c), eng::Easing::ExponentialOut),
         eng::eased(eng::MoveTo::create(kBannerLeg, eng::Vec2(area.origin.x + 1.5f * area.width, c.y)),
               eng::Easing::ExponentialIn),
         eng::RemoveSelf::create()}));
    // Runs beside the movement. It never finishes by itself and ends when RemoveSelf takes the
    // label away.
    banner->runAction(tintLoop({{0.15f, kWhite}, {0.15f, kRed}}));
}

void GameScene::releaseButtonImages() {
    leftButtonImage->setOpacity(kReleasedOpacity);
    rightButtonImage->setOpacity(kReleasedOpacity);
    jumpButtonImage->setOpacity(kReleasedOpacity);
}

void GameScene::stopHazards() {
    for (const eng::RefPtr<Hazard>& hazard : hazards) hazard->stopRoving();
}

// The sim has already restarted and its counts are copied, so this only brings the nodes back in
// line. The camera is started after the player stands at the spawn point, and the old follow
// action is removed by its tag first so that two never run together. The hazards are put back but
// not set moving: that waits for the sim's started event.
void GameScene::showRestart() {
    if (hasExitKeys) {
        showExitKeyIconsLocked();
        updateExitState();
    }
    resetHazards();
    resetPickups();
    updateGem();

    initPlayerToSpawnPoint();
    animateSpawnAt(player->getPosition());
    player->setVisible(true);
    worldLayer->stopActionByTag(kCameraTag);
    startCamera();

    // A finger lifted during the banner ran no handler: nothing stays held
    // from the last attempt. One still down presses again here.
    enableControls(true);
    updateTimer();
}

void GameScene::resetHazards() {
    for (const eng::RefPtr<Hazard>& hazard : hazards) hazard->resetToStart();
}

// The trophy is reset here too, being one of the gems. These are the nodes' own flags; the sim
// keeps a separate copy, taken when the layout was made.
void GameScene::resetPickups() {
    for (const eng::RefPtr<Gem>& gem : gems) {
        gem->collected = false;
        gem->reset();
    }
    for (const eng::RefPtr<ExitKey>& key : exitKeys) {
        key->collected = false;
        key->reset();
    }
}

// ------------------------------------------------------------------ leaving

void GameScene::exitToMenu() {
    // inputLocked holds while the closing message is up, leavingScene from the moment a way out
    // has been taken. Testing both before anything else keeps a refused press from hiding ads,
    // clicking or changing the stage.
    if (inputLocked || leavingScene) return;
    hideAds();
    SoundManager::getInstance().playSFXFor(SFX_CLICK, -1, false);
    closeInto([] { return SceneFactory::makeStageSelect(); });
}

void GameScene::retryOnClear() {
    if (inputLocked || leavingScene) return;
    hideAds();
    SoundManager::getInstance().playSFXFor(SFX_CLICK, -1, false);
    // The current stage is unchanged, so this names the same map again.
    setNextMapFile();
    closeInto([] { return GameScene::createScene(); });
}

// The world never changes here: after a world's eighth stage the way on is
// through the stage select.
void GameScene::goNextStage() {
    if (inputLocked || leavingScene) return;
    hideAds();
    SoundManager::getInstance().playSFXFor(SFX_CLICK, -1, false);
    DataManager& data = DataManager::getInstance();
    // Stages count from 0, so 7 is the eighth. leavingScene is still false at this point, which is
    // why exitToMenu gets past its own check.
    if (data.currentStage > 6) {
        exitToMenu();
        return;
    }
    // Has to come before setNextMapFile, which builds the name from the current stage.
    data.currentStage += 1;
    setNextMapFile();
    closeInto([] { return GameScene::createScene(); });
}

// World and stage are 0-based in the data and 1-based in the file names: world 0, stage 3 gives
// "w1s4.tmx". Call it before the new GameScene is made, and after any change of stage.
void GameScene::setNextMapFile() {
    DataManager& data = DataManager::getInstance();
    eng::log("load w%ds%d", data.currentWorld + 1, data.currentStage + 1);
    char file[32];
    std::snprintf(file, sizeof file, "w%ds%d.tmx", data.currentWorld + 1, data.currentStage + 1);
    data.currentMapFile = file;
}

void GameScene::hideAds() {
    eng::AdService::getInstance().hide("fullscreen");
    eng::AdService::getInstance().hide("slot");
}

// The border closes over the view, then the new scene fades in. Only the
// first closing of a scene runs, so a second press cannot build a second
// scene or move on a second stage.
void GameScene::closeInto(SceneMaker makeTarget) {
    // Set at once and not in the callback, because presses during the closing animation are the
    // ones to be turned away.
    leavingScene = true;
    animateComponentsOut();
    // A border animation still under way would go on changing the scale against the new one.
    transitionBorder->stopAllActions();
    transitionBorder->setVisible(true);
    transitionBorder->runAction(eng::Sequence::create(
        {eng::eased(eng::ScaleTo::create(kSceneFadeDuration, 1.0f), eng::Easing::SineOut),
         eng::CallFunc::create([this, makeTarget] {
             eng::RefPtr<eng::Scene> target = makeTarget();
             if (!target) {
                 // Nowhere to go: open the view again and stay.
                 leavingScene = false;
                 animateComponentsIn();
                 return;
             }
             eng::Director::getInstance().replaceSceneWithCrossFade(target, kSceneFadeDuration);
         })}));
}

// ------------------------------------------------------------------ messages

void GameScene::slideInMessage(const std::string& text, bool blink) {
    const Visible area = visible();
    eng::RefPtr<eng::Sprite> background = eng::Sprite::create("small-message-bg.png");
    addChild(background, kSlideInZ);
    background->setPosition(area.centre().x, area.origin.y + area.height - 86 + kSlideInRise);

    eng::RefPtr<eng::Label> label = eng::Label::createWithTTF(text, kFont, 64);
    const eng::Size size = background->getContentSize();
    // The label is a child of the background, so its position counts from the background's lower
    // left corner and it travels along without actions of its own.
    label->setPosition(size.width / 2, size.height / 2);
    background->addChild(label, 2);
    if (blink) {
        label->runAction(tintLoop({{0.15f, kYellow}, {0.15f, kWhite}, {0.15f, kGreen}}));
    }
    background->runAction(eng::Sequence::create(
        {eng::eased(eng::MoveBy::create(0.65f, eng::Vec2(0, -kSlideInRise)), eng::Easing::SineOut),
         eng::DelayTime::create(2.15f),
         eng::eased(eng::MoveBy::create(0.35f, eng::Vec2(0, kSlideInRise)), eng::Easing::SineIn),
         eng::RemoveSelf::create()}));
}
