#include "stage/GameScene.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/services/AdService.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/actions/Follow.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "progress/DataManager.h"

namespace {

constexpr const char* kFont = "Cadenza.ttf";
constexpr float kHudKerning = 10.0f;
const eng::Vec2 kTextShadowOffset(10, -10);
// The HUD headings are opaque (a see-through text shows its own shadow
// through it and looks doubled), a little greyer than the numbers instead.
const eng::Color3B kHudTitleColour(215, 215, 215);
// Soft dark plates behind the timer and gem blocks: centre offset from the
// block's top, and size in design units.
constexpr const char* kHudPlateImage = "hud-plate.png";
constexpr float kHudPlateDrop = 78.0f;
constexpr float kHudPlateHeight = 170.0f;
constexpr float kTimerPlateWidth = 820.0f;
constexpr float kGemPlateWidth = 330.0f;
// The exit-key icons: larger than half their picture so their numbers read.
constexpr float kExitKeyIconScale = 0.8f;
constexpr float kExitKeyIconPitch = 72.0f;
constexpr float kHudLeftX = 150.0f;
constexpr std::uint8_t kExitGlowOpacity = 55;
constexpr float kExitGlowScale = 4.5f;
constexpr float kOpeningDelay = 0.35f;
// Where worldLayer waits until the camera first places it: nothing shows.
const eng::Vec2 kOffStage(-99999, -99999);
const eng::Vec2 kProvisionalPlayerOffset(-200, 0);
constexpr int kPlayerZ = 2;
constexpr int kExitZ = 1;
constexpr const char* kFrameStepKey = "frameStep";

eng::Vec2 visibleCentre() {
    eng::Director& director = eng::Director::getInstance();
    const eng::Size size = director.getVisibleSize();
    return director.getVisibleOrigin() + eng::Vec2(size.width / 2, size.height / 2);
}

float visibleTop() {
    eng::Director& director = eng::Director::getInstance();
    return director.getVisibleOrigin().y + director.getVisibleSize().height;
}

} // namespace

eng::RefPtr<GameScene> GameScene::create() {
    return eng::create<GameScene>();
}

eng::RefPtr<eng::Scene> GameScene::createScene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<GameScene> stage = create();
    if (!scene || !stage) {
        return nullptr;
    }
    scene->addChild(stage);
    return scene;
}

GameScene::GameScene() = default;

// The lists and every node reference drop with the members.
GameScene::~GameScene() = default;

bool GameScene::init() {
    if (!eng::Node::init()) {
        return false;
    }
    eng::seedRandom(eng::RandomStream::Effects, static_cast<long>(std::time(nullptr)));
    eng::AdService::getInstance().cache("fullscreen");
    eng::AdService::getInstance().cache("slot");
    resetAttemptState();

    worldLayer = eng::Node::create();
    addChild(worldLayer, kWorldZ);
    worldLayer->setPosition(kOffStage);
    if (!createPlayer()) {
        return false;
    }
    startCamera();
    createMenus();
    createExitButton();
    loadController();
    loadKeyControls();
    createExit();
    createHudLabels();
    createExitKeyIcons();
    enableControls(true);
    loadStage();
    ghostRun.setUp(*this, true);
    placeViewAtOnce();
    schedule([this](float dt) { frameStep(dt); }, 0.0f, kFrameStepKey);
    createTransitionBorder();
    scheduleOpening();
    return true;
}

void GameScene::onEnter() {
    eng::Node::onEnter();
    // Whoever built this scene replaces the running one with it after the
    // build; asking again now that it is entered makes the switch back to the
    // stage select the one that takes effect.
    if (mapFailed && stageSelectFallback) {
        eng::Director::getInstance().replaceScene(stageSelectFallback);
    }
}

void GameScene::resetAttemptState() {
    const DataManager& data = DataManager::getInstance();
    negaMode = data.isNega;
    cleared = inPlay = dead = false;
    controlsEnabled = true;
    trophyCollected = false;
    inputLocked = false;
    recordTime = 20.0f;
    medalTime = 15.0f;
    elapsedTime = 0.0f;
    gemTotal = 0;
    gemsCollected = 0;
    recordTime = data.getBestTimefor(data.currentWorld, data.currentStage);
    hasRecord = data.hasBestTimefor(data.currentWorld, data.currentStage);
    newBest = false;
    timerText.reserve(64);
}

bool GameScene::createPlayer() {
    const DataManager& data = DataManager::getInstance();
    // A stored choice outside the roster plays the first character.
    const int character =
        data.selectedChar >= 0 && data.selectedChar < DataManager::kCharacterCount ? data.selectedChar : 0;
    const CharacterData record = data.getCharData(character);
    player = eng::create<Player>(character, record.hasCape, record.capeColor);
    if (!player) {
        return false;
    }
    player->setPosition(visibleCentre() + kProvisionalPlayerOffset);
    worldLayer->addChild(player, kPlayerZ);
    worldLayer->addChild(player->cameraAnchor, kPlayerZ);
    worldLayer->addChild(player->farBackdropAnchor, kPlayerZ);
    worldLayer->addChild(player->nearBackdropAnchor, kPlayerZ);
    return true;
}

// The camera keeps cameraAnchor at the centre of the screen, with no limits
// at the map's edges.
void GameScene::startCamera() {
    eng::RefPtr<eng::Follow> follow = eng::Follow::create(player->cameraAnchor);
    follow->setTag(kCameraTag);
    worldLayer->runAction(follow);
}

void GameScene::createMenus() {
    const eng::Vec2 origin = eng::Director::getInstance().getVisibleOrigin();
    controlsMenu = eng::Menu::create();
    controlsMenu->setPosition(origin);
    addChild(controlsMenu, kHudZ);
    hudMenu = eng::Menu::create();
    hudMenu->setPosition(origin);
    addChild(hudMenu, kHudZ);
}

void GameScene::createExitButton() {
    eng::Director& director = eng::Director::getInstance();
    const eng::Vec2 origin = director.getVisibleOrigin();
    const eng::Size size = director.getVisibleSize();
    // Leaving must be deliberate. The button shares its menu with the jump
    // strip, so a jumping thumb can slide onto it, off it again, or lift on
    // it; none of that leaves, and neither does a cancel or a lost focus.
    exitButton = eng::MenuItemImage::create("btnExit.png", "btnExit.png",
                                            [this](eng::MenuItem*) { exitToMenu(); });
    exitButton->setTapOnly(true);
    hudMenu->addChild(exitButton);
    // The menu sits at the visible origin; the item is placed in its space.
    exitButton->setPosition(eng::Vec2(origin.x + size.width, origin.y + size.height - 40) - origin);
    exitButton->setAnchorPoint(eng::Vec2(1, 1));
    exitButton->setOpacity(75);
}

void GameScene::createExit() {
    exitPortal = eng::Sprite::create("portal.png");
    worldLayer->addChild(exitPortal, kExitZ);
    exitGlow = eng::Sprite::create("portal-glow.png");
    worldLayer->addChild(exitGlow, kExitZ);
    exitGlow->setBlendFunc({eng::BlendFactor::DstColor, eng::BlendFactor::One});
    exitGlow->setOpacity(kExitGlowOpacity);
    exitGlow->setScale(kExitGlowScale);
    exitGlow->runAction(eng::RepeatForever::create(eng::RotateBy::create(10.0f, 360.0f)));
    exitGlow->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(7.5f, 2.0f), eng::ScaleTo::create(8.5f, kExitGlowScale)})));
}

void GameScene::createHudLabels() {
    const float centreX = visibleCentre().x;
    const float top = visibleTop();
    const float left = eng::Director::getInstance().getVisibleOrigin().x + kHudLeftX;
    addHudPlate(eng::Vec2(centreX, top - kHudPlateDrop), kTimerPlateWidth);
    addHudPlate(eng::Vec2(left, top - kHudPlateDrop), kGemPlateWidth);
    timerTitleLabel = addHudLabel("You      Medal     Best", 48, eng::Vec2(centreX, top - 50));
    timerTitleLabel->setColor(kHudTitleColour);
    timerLabel = addHudLabel("00:00", 64, eng::Vec2(centreX, top - 100));
    gemTitleLabel = addHudLabel("Gem", 48, eng::Vec2(left, top - 50));
    gemTitleLabel->setHorizontalAlignment(eng::TextHAlignment::Left);
    gemTitleLabel->setColor(kHudTitleColour);
    gemCounterLabel = addHudLabel("00/00", 64, eng::Vec2(left, top - 100));
    gemCounterLabel->setHorizontalAlignment(eng::TextHAlignment::Left);
}

void GameScene::addHudPlate(eng::Vec2 centre, float width) {
    eng::RefPtr<eng::Sprite> plate = eng::Sprite::create(kHudPlateImage);
    if (!plate) return;
    const eng::Size size = plate->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    plate->setScaleX(width / size.width);
    plate->setScaleY(kHudPlateHeight / size.height);
    plate->setPosition(centre);
    addChild(plate, kHudZ);
    hudPlates.push_back(plate);
}

eng::RefPtr<eng::Label> GameScene::addHudLabel(const std::string& text, float size, eng::Vec2 position) {
    eng::RefPtr<eng::Label> label = eng::Label::createWithTTF(text, kFont, size);
    label->setAdditionalKerning(kHudKerning);
    label->enableShadow(eng::Color4B(0, 0, 0, 255), kTextShadowOffset, 0);
    label->setPosition(position);
    addChild(label, kHudZ);
    return label;
}

void GameScene::createExitKeyIcons() {
    const float left = eng::Director::getInstance().getVisibleOrigin().x;
    const float top = visibleTop();
    for (int i = 1; i <= kExitKeyCount; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "exitkey-%d.png", i);
        eng::RefPtr<eng::Sprite> icon = eng::Sprite::create(file);
        addChild(icon, kHudZ);
        icon->setScale(kExitKeyIconScale);
        icon->setVisible(false);
        icon->setPosition(left + kExitKeyIconPitch * static_cast<float>(i), top - 200);
        exitKeyIcons[static_cast<std::size_t>(i - 1)] = icon;
    }
}

void GameScene::loadStage() {
    loadBG();
    loadMap();
    loadTutorialText();
    initPlayerToSpawnPoint();
    loadExit();
    loadGems();
    loadExitKeys();
    loadHazards();
    sim = StageSim(simLayout());
    copySimState();
}

// The camera, and the backdrop layers when they drift, jump to the spawn
// view at once instead of sliding there from nowhere.
void GameScene::placeViewAtOnce() {
    if (eng::Action* camera = worldLayer->getActionByTag(kCameraTag)) {
        camera->step(0.0f);
    }
    // The backdrop layers follow only when effects are not low.
    for (eng::Node* layer : {backdrop.bgLayerFar.get(), backdrop.bgLayerNear.get()}) {
        if (layer == nullptr) continue;
        if (eng::Action* follow = layer->getActionByTag(MenuBackdrop::kFollowTag)) {
            follow->step(0.0f);
        }
    }
}

void GameScene::createTransitionBorder() {
    transitionBorder = eng::Sprite::create("stage-select-border.png");
    addChild(transitionBorder, kBorderZ);
    transitionBorder->setPosition(visibleCentre());
    transitionBorder->setScale(1.0f);
}

void GameScene::scheduleOpening() {
    runAction(eng::Sequence::create({eng::DelayTime::create(kOpeningDelay), eng::CallFunc::create([this] {
                                         animateComponentsIn();
                                         animateSpawnAt(player->getPosition());
                                     })}));
}

// ------------------------------------------------------------------ frame loop

// The player's motion runs on the stage's own fixed step, not on the
// measured frame time; the hazards' clocks take the frame time, as actions do.
void GameScene::frameStep(float dt) {
    if (watchedRun) watchedRun->beforeStep(*this);
    const bool live = sim.inPlay();
    const StageSim::Events events = sim.step(dt);
    if (events.cleared) showAds();
    showSimEvents(events, live, kStep);
    if (live) updateTimer();
    // Below the stage the eyes wait for the restart.
    if (events.died != StageSim::Death::Fell && player->getPositionY() > kFallLimit) updateEyes();
    showHazardMotion();
    showPickupBob();
    ghostRun.afterStep(*this);
}

void GameScene::updateEyes() {
    const eng::Vec2 target = worldLayer->convertToWorldSpace(player->getPosition());
    for (const eng::RefPtr<Hazard>& hazard : hazards) hazard->frameUpdate(target, kStep);
}

void GameScene::updateTimer() {
    char best[32];
    formatBestTime(best, sizeof best);
    char text[96];
    std::snprintf(text, sizeof text, "%05.2f / %05.2f / %s", static_cast<double>(elapsedTime),
                  static_cast<double>(medalTime), best);
    timerText.assign(text);
    timerLabel->setString(timerText);
}

// A stage never cleared has no best time to show, whatever the store holds.
void GameScene::formatBestTime(char* out, std::size_t size) const {
    if (hasRecord) {
        std::snprintf(out, size, "%05.2f", static_cast<double>(recordTime));
    } else {
        std::snprintf(out, size, "--.--");
    }
}

void GameScene::startGame() {
    showSimEvents(sim.start(), false, 0.0f);
}
