#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/DirectionalInput.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/KeyListener.h"
#include "engine/text/Label.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"
#include "engine/input/MenuNavigator.h"
#include "engine/core/Node.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/tmx/TMXLayer.h"
#include "engine/tmx/TMXTiledMap.h"
#include "engine/core/Vec2.h"
#include "ui/MenuBackdrop.h"
#include "objects/ExitKey.h"
#include "objects/Gem.h"
#include "objects/Hazard.h"
#include "player/Player.h"
#include "progress/RunRecord.h"
#include "stage/GhostRun.h"
#include "stage/StageSim.h"
#include "stage/WatchedRun.h"
#include "ui/eMenuItemImage.h"

// One playable stage: its tile map, the player, every hazard and pickup, the
// HUD, the on-screen controls and the clear and game-over sequences. The stage
// played is the one DataManager names when the scene is built; every change of
// stage builds a new scene.
//
// An attempt is Ready (all flags false), Playing (inPlay), Cleared (cleared)
// or Dead (dead). The first control press starts play, reaching the open exit
// clears, a hazard or a fall kills, and a death restarts in place.
//
// Everything of the stage lives in worldLayer, in the map's space (y up); the
// camera moves that layer. The stage steps a fixed 0.0167 s per frame,
// whatever the frame time.
//
// The play itself is `sim`, a plain StageSim made from the map once it is
// loaded: every frame steps it, every control goes to it, and the scene
// turns what it reports into poses, sounds, effects and the HUD, and moves
// the figure, the hazards and the pickups to where it has them. The state
// flags and counters below are the sim's, copied after each change, for the
// HUD and the clear panel.
//
// Implementation by concern: GameScene.cpp (set-up and frame loop),
// GameSceneMap.cpp (map, spawn and exit), GameSceneObjects.cpp (pickup and
// hazard placement), GameSceneSim.cpp (the sim's layout, and showing what
// it did), GameSceneCollision.cpp (the exit's box), GameSceneControls.cpp
// (on-screen controls), GameSceneContacts.cpp (pickups and keys taken),
// GameSceneOutcome.cpp (clear, death, restart, leaving),
// GameSceneEffects.cpp (explosions and the opening), GameSceneBackdrop.cpp,
// GameSceneKeys.cpp (keyboard and game controller).
class GameScene final : public eng::Node {
public:
    static constexpr float kStep = StageSim::kStep;
    static constexpr float kFallLimit = StageSim::kFallLimit;
    static constexpr int kCameraTag = 165;
    static constexpr float kSceneFadeDuration = 0.35f;
    static constexpr int kExitKeyCount = StageSim::kExitKeyCount;

    // Z-orders in the scene.
    static constexpr int kWorldZ = 1;
    static constexpr int kBorderZ = 8;
    static constexpr int kHudZ = 10;
    static constexpr int kPanelZ = 99;
    static constexpr int kSlideInZ = 9999;
    static constexpr int kMessageBoxZ = 99999;

    // The stage layer on its own; null when set-up fails.
    static eng::RefPtr<GameScene> create();
    // A new stage wrapped in a plain scene: what scene changes run.
    static eng::RefPtr<eng::Scene> createScene();
    // The stage of a recorded run, playing it for a spectator
    // (WatchedRun.cpp); null when its map cannot be played.
    static eng::RefPtr<eng::Scene> createWatchScene(const RunRecord& run);

    GameScene();
    ~GameScene() override;
    bool init() override;
    void onEnter() override;

    // Scene and frame loop (GameScene.cpp).
    void frameStep(float dt);
    // Shows the stage timer.
    void updateTimer();
    // The best time as the HUD and the clear panel show it: "--.--" for none.
    void formatBestTime(char* out, std::size_t size) const;
    void startGame();
    void updateEyes();

    // Map, spawn and exit (GameSceneMap.cpp).
    void loadMap();
    // Whether the map can be played: it reads, and it has the collision layer
    // and both ends of the stage. Logs why not, in the lines loadMap logs. The
    // stage select asks before it leaves for a stage.
    static bool isMapPlayable(const std::string& mapFile);
    void loadTutorialText();
    void initPlayerToSpawnPoint();
    void loadExit();

    // Pickups and hazards from the map (GameSceneObjects.cpp). The hazards
    // come from a table of map groups, a row per kind.
    void loadGems();
    void loadExitKeys();
    void loadHazards();

    // The exit lets the player in only through its middle (GameSceneCollision.cpp).
    eng::Rect exitBox() const;

    // On-screen controls (GameSceneControls.cpp).
    void loadController();
    void enableControls(bool enabled);
    void onJumpDown();
    void onJumpUp();
    void onLeftDown();
    void onLeftUp();
    void onRightDown();
    void onRightUp();

    // Keyboard and game controller (GameSceneKeys.cpp): the same handlers as
    // the strips, under the same rules.
    void loadKeyControls();
    bool onControlKeyDown(eng::KeyCode key);
    void onControlKeyUp(eng::KeyCode key);

    // What the player took (GameSceneContacts.cpp): bit i of `taken` is the
    // i-th pickup of the sim, the gems (trophy included) then the keys.
    void showPickupsTaken(std::uint64_t taken);
    void checkExitState();
    void updateExitState();
    void updateGem();

    // Clear, death, restart and leaving (GameSceneOutcome.cpp).
    void stageClear();
    void showStageClearLayer(bool trophy, bool allGems, bool medal);
    void checkForBestTime();
    void gameOver();
    void exitToMenu();
    void goNextStage();
    void retryOnClear();
    void slideInMessage(const std::string& text, bool blink);

    // Effects and the opening (GameSceneEffects.cpp).
    void animateExplosionAt(eng::Vec2 position);
    void animateSpawnAt(eng::Vec2 position);
    void animateMiniExplosionAt(eng::Vec2 position);
    void animateComponentsIn();
    void animateComponentsOut();

    // The stage as a plain simulation, as the map set it up, before the
    // first frame (GameSceneSim.cpp).
    StageSim::Layout simLayout() const;
    // Shows what the sim did: after a frame's step (`stepped`, with the
    // frame time `dt`) or after a control.
    void showSimEvents(const StageSim::Events& events, bool stepped, float dt);

    // Backdrop (GameSceneBackdrop.cpp).
    void loadBG();
    void updateBGColor();

    // The play.
    StageSim sim;

    // The stage.
    eng::RefPtr<eng::Node> worldLayer;
    eng::RefPtr<Player> player;
    eng::RefPtr<eng::TMXTiledMap> tileMap;
    eng::TMXLayer* platformsLayer = nullptr;  // owned by tileMap
    eng::RefPtr<eng::Sprite> exitPortal;
    eng::RefPtr<eng::Sprite> exitGlow;
    std::vector<eng::RefPtr<ExitKey>> exitKeys;
    std::vector<eng::RefPtr<Gem>> gems;
    // Every hazard, the kinds in the order they are made (spikes, shooters,
    // rovers, spinners, stompers: the random draws of their looks follow it),
    // each kind in map order.
    std::vector<eng::RefPtr<Hazard>> hazards;
    // The hazards of one kind, in map order (for tests and tools).
    template <typename Kind>
    std::vector<Kind*> hazardsOf() const {
        std::vector<Kind*> found;
        for (const eng::RefPtr<Hazard>& hazard : hazards) {
            if (Kind* kind = dynamic_cast<Kind*>(hazard.get())) found.push_back(kind);
        }
        return found;
    }
    MenuBackdrop backdrop;

    // Pickups.
    int gemTotal = 0;
    int gemsCollected = 0;
    bool trophyCollected = false;

    // HUD and controls.
    eng::RefPtr<eng::Label> gemCounterLabel;
    eng::RefPtr<eng::Label> timerLabel;
    // The soft plates behind the timer and the gem counter.
    std::vector<eng::RefPtr<eng::Sprite>> hudPlates;
    // The headers above the two: "Gem" and "You      Medal     Best".
    eng::RefPtr<eng::Label> gemTitleLabel;
    eng::RefPtr<eng::Label> timerTitleLabel;
    std::array<eng::RefPtr<eng::Sprite>, kExitKeyCount> exitKeyIcons;
    eng::RefPtr<eng::Menu> controlsMenu;
    eng::RefPtr<eng::Menu> hudMenu;
    // Leaves only on a tap: a touch that began on it lifts on it.
    eng::RefPtr<eng::MenuItemImage> exitButton;
    eng::RefPtr<eMenuItemImage> jumpButton;
    eng::RefPtr<eMenuItemImage> leftButton;
    eng::RefPtr<eMenuItemImage> rightButton;
    eng::RefPtr<eng::Sprite> jumpButtonImage;
    eng::RefPtr<eng::Sprite> leftButtonImage;
    eng::RefPtr<eng::Sprite> rightButtonImage;
    eng::RefPtr<eng::Sprite> transitionBorder;
    eng::RefPtr<eng::KeyListener> keyListener;
    // Keys for the clear panel's three choices; null until the clear.
    eng::RefPtr<eng::MenuNavigator> clearPanelKeys;

    // State.
    bool negaMode = false;
    bool leftHeld = false;
    bool rightHeld = false;
    bool controlsEnabled = true;
    bool inputLocked = false;
    bool cleared = false;
    bool inPlay = false;
    bool dead = false;
    float medalTime = 15.0f;
    float elapsedTime = 0.0f;
    float recordTime = 20.0f;
    // recordTime is a time the player set: the stage had been cleared when
    // the scene was built, or this clear set it.
    bool hasRecord = false;
    bool newBest = false;
    bool hasExitKeys = false;
    bool exitOpen = true;

    // The run being played, kept as the best when it sets one, and the
    // best run's ghost (GhostRun.cpp); the run a spectator watches, if any.
    GhostRun ghostRun;
    std::unique_ptr<WatchedRun> watchedRun;

    // The map could not be used: the scene hands over to the stage select.
    bool mapFailed = false;
    // A closing into another scene has started; later ones do nothing.
    bool leavingScene = false;

private:
    using SceneMaker = std::function<eng::RefPtr<eng::Scene>()>;

    // Set-up steps (GameScene.cpp).
    void resetAttemptState();
    bool createPlayer();
    void startCamera();
    void createMenus();
    void createExitButton();
    void createExit();
    void createHudLabels();
    eng::RefPtr<eng::Label> addHudLabel(const std::string& text, float size, eng::Vec2 position);
    void addHudPlate(eng::Vec2 centre, float width);
    void createExitKeyIcons();
    void loadStage();
    void placeViewAtOnce();
    void scheduleOpening();
    void createTransitionBorder();

    // Map checks (GameSceneMap.cpp).
    static bool mapHasWhatPlayNeeds(const eng::TMXTiledMap& map);
    // Shows the signpost layer of the direction played (Nega or normal) and
    // hides the other one's.
    static void showSignsOfDirection(eng::TMXTiledMap& map, bool nega);
    void backToStageSelect();
    const eng::TmxObjectGroup* objectGroup(const std::string& name) const;
    const eng::TmxObject* spawnObject(const char* missingGroupLine, bool exitSide) const;

    // Pickup placement (GameSceneObjects.cpp).
    void showExitKeyIconsLocked();

    // Showing the sim (GameSceneSim.cpp).
    void copySimState();
    void showHazardMotion();
    void showPickupBob();
    void applyControl(StageSim::Control control, bool press);

    // Controls helpers (GameSceneControls.cpp).
    eng::RefPtr<eMenuItemImage> makeStrip(std::function<void()> down, std::function<void()> up);
    eng::RefPtr<eng::Sprite> makeArrow(float rotation);
    void releasePressedLook(eMenuItemImage& strip);
    void pressStripsStillHeld();

    // Key helpers (GameSceneKeys.cpp).
    void runDirectionEdges(const std::vector<eng::DirectionalInput::Edge>& edges);
    void pressJumpKey(eng::KeyCode key);
    void releaseJumpKey(eng::KeyCode key);
    void forgetHeldKeys();

    // Outcome helpers (GameSceneOutcome.cpp): the looks of what the sim decided.
    void showAds();
    void showClear();
    void showDeath();
    void showRestart();
    void stopHazards();
    void resetHazards();
    void resetPickups();
    void hideAds();
    void closeInto(SceneMaker makeTarget);
    void setNextMapFile();
    void fadeOutHud();
    eng::RefPtr<eng::Node> makeClearPanel();
    void addClearTitle(eng::Node& panel);
    void addResultLines(eng::Node& panel, bool medal);
    void addChoices(eng::Node& panel);
    void addChoiceKeys(eng::Node& panel, const eng::RefPtr<eng::MenuItem>& defaultChoice);
    void addBadges(eng::Node& panel, bool trophy, bool allGems, bool medal);
    void celebrateMedal(eng::Sprite& badge);
    void announceUnlocks();
    void showClosingMessageIfLastStage();
    void runTryAgainBanner();
    void releaseButtonImages();

    // Effects helpers (GameSceneEffects.cpp).
    void addRing(eng::Node& parent, eng::Vec2 at, float startScale, float delay, float endScale, bool implode);
    void addFlash(eng::Node& parent, eng::Vec2 at, int index, bool implode);
    void shakeView();

    // Run keys held now, and one bit per jump key held: a strip is one finger,
    // but several keys can stand for it at once.
    eng::DirectionalInput runKeys;
    std::uint32_t jumpKeysDown = 0;

    eng::RefPtr<eng::Scene> stageSelectFallback;
    // Reused every frame, so the timer allocates nothing.
    std::string timerText;
};
