// Cost of one stage frame, on a representative map written at start-up
// (60 x 20 tiles, a dozen gems and the trophy, four exit keys, a few of each
// hazard kind), with the player running back and forth and jumping.
//
//   BM_StageUpdate:      Director::stepFrame with no renderer (the frame step,
//                        which steps the stage's sim and shows it, schedules
//                        and actions); with ghost 1 the stage also races a
//                        kept best run of the same loop.
//   BM_StageSimStep:     the stage's plain simulation alone (StageSim::step)
//                        on a copy of the bench stage's, with the same input:
//                        what a replay or the route search pays per frame.
//   BM_StageDraw:        visit + flush of the same scene into the headless
//                        frame target, ended by a one-pixel read-back so the
//                        GPU work is paid for; the update between two draws
//                        is not timed. Ghost 1 as above.
//   BM_StageDrawToWindow: the same, as a visible 1280 x 720 window shows the
//                        frame: through the design-size frame target and a
//                        copy (direct 0), or drawn straight in (direct 1).
//   BM_StageAllocations: heap allocations over 600 steady frames (update and
//                        draw). With lowEfx 1 the frame path itself must make
//                        none; lowEfx 0 adds the player's trail puffs and
//                        sparkles, which are sprites made per frame by design.
//                        Ghost 1 races a kept run, which must add none.
//   BM_StageStepCost:    exactly kCostSteps stage steps, each through
//                        stageStepMeasured(), on the bench map (map 0) or on a
//                        stress map with kStressHazards spikes (map 1); ghost 1
//                        races the kept run on the bench map. For
//                        instructions per step, run it under callgrind:
//                          valgrind --tool=callgrind --toggle-collect=stageStepMeasured
//                              build/bench/quillrun_bench --benchmark_filter='BM_StageStepCost/map:1/ghost:0'
//                        and divide the total by kCostSteps; the ghost's cost
//                        is ghost:1 less ghost:0 on map 0.
// "budget_%" is the share of the 16.7 ms frame interval.
//
// To see who allocates while counting, run under a debugger with a
// breakpoint on countedAllocationSeen.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/text/FontCache.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/render/TextureCache.h"
#include "engine/platform/VideoDevice.h"
#include "progress/BestRuns.h"
#include "progress/DataManager.h"
#include "stage/GameScene.h"
#include "WindowOutput.h"

// ------------------------------------------------------------ counting new

namespace {

std::atomic<bool> countingAllocations{false};
std::atomic<long> countedAllocations{0};

} // namespace

extern "C" __attribute__((noinline)) void countedAllocationSeen() {
    asm volatile("");
}

namespace {

void noteAllocation() {
    if (countingAllocations.load(std::memory_order_relaxed)) {
        countedAllocations.fetch_add(1, std::memory_order_relaxed);
        countedAllocationSeen();
    }
}

} // namespace

// Every form of new and delete is replaced, so that every block, whoever
// allocates it (the GL driver too), comes from malloc and goes back to free.
namespace {

void* allocateBlock(std::size_t size) {
    noteAllocation();
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateAlignedBlock(std::size_t size, std::align_val_t align) {
    noteAllocation();
    const std::size_t alignment = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}

template <typename Allocate>
void* orThrow(Allocate allocate) {
    if (void* p = allocate()) {
        return p;
    }
    throw std::bad_alloc();
}

// Out of line, so the compiler does not take free() after new for a mismatch.
__attribute__((noinline)) void releaseBlock(void* p) noexcept {
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) { return orThrow([&] { return allocateBlock(size); }); }
void* operator new[](std::size_t size) { return orThrow([&] { return allocateBlock(size); }); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateBlock(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateBlock(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    return orThrow([&] { return allocateAlignedBlock(size, align); });
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return orThrow([&] { return allocateAlignedBlock(size, align); });
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocateAlignedBlock(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocateAlignedBlock(size, align);
}

void operator delete(void* p) noexcept { releaseBlock(p); }
void operator delete[](void* p) noexcept { releaseBlock(p); }
void operator delete(void* p, std::size_t) noexcept { releaseBlock(p); }
void operator delete[](void* p, std::size_t) noexcept { releaseBlock(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { releaseBlock(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { releaseBlock(p); }
void operator delete(void* p, std::align_val_t) noexcept { releaseBlock(p); }
void operator delete[](void* p, std::align_val_t) noexcept { releaseBlock(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { releaseBlock(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { releaseBlock(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { releaseBlock(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { releaseBlock(p); }

namespace {

constexpr float kDesignW = 2272.0f;
constexpr float kDesignH = 1280.0f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMicros = 16700.0;
constexpr int kSteadyFrames = 600;
// The opening (0.35 s), the spawn burst and the first laps settle in this.
constexpr int kWarmUpFrames = 480;
// A caped character with a sparkle: the busiest figure there is.
constexpr int kCharacter = 24;
// The step-cost runs: a fixed number of steps, so instruction totals divide.
constexpr int kCostSteps = 300;
constexpr int kStressHazards = 400;

// Headless video and silent audio unless the caller chose otherwise.
[[maybe_unused]] const bool kEnvironmentSet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

// ------------------------------------------------------------ the map

constexpr int kColumns = 60;
constexpr int kRows = 20;
constexpr float kTile = 128.0f;
constexpr float kFloorTop = kTile;
// The hazards live on a high shelf, out of the player's reach (a held jump
// rises about 2.5 tiles): the frame checks them all, the run never dies.
constexpr int kShelfRow = 11;   // from the top
constexpr float kShelfTop = (kRows - kShelfRow) * kTile;

// Solid cells: the floor, both side walls, the shelf, a few floating slabs.
std::vector<std::string> mapCells() {
    std::vector<std::string> rows(kRows, std::string(kColumns, '.'));
    rows[kRows - 1] = std::string(kColumns, '#');
    for (std::string& row : rows) {
        row.front() = '#';
        row.back() = '#';
    }
    for (int c = 6; c < kColumns - 6; ++c) rows[kShelfRow][static_cast<std::size_t>(c)] = '#';
    for (int start : {8, 20, 33, 46}) {
        for (int c = start; c < start + 4; ++c) rows[14][static_cast<std::size_t>(c)] = '#';
    }
    return rows;
}

// The tile set's slab ids: 1 plus a mask of the open sides (1 top, 2 right,
// 4 bottom, 8 left).
int slabId(const std::vector<std::string>& cells, int r, int c) {
    auto open = [&](int rr, int cc) {
        return rr < 0 || rr >= kRows || cc < 0 || cc >= kColumns ||
               cells[static_cast<std::size_t>(rr)][static_cast<std::size_t>(cc)] != '#';
    };
    return 1 + (open(r - 1, c) ? 1 : 0) + (open(r, c + 1) ? 2 : 0) + (open(r + 1, c) ? 4 : 0) +
           (open(r, c - 1) ? 8 : 0);
}

struct MapObject {
    float x;
    float y;
    std::string name;
    std::string properties; // ready-made <property/> lines, or empty
};

std::string property(const char* name, const char* value) {
    return std::string("    <property name=\"") + name + "\" value=\"" + value + "\"/>\n";
}

// The stress map's spikes: a row along the whole shelf.
std::vector<MapObject> stressSpikes(float shelf) {
    std::vector<MapObject> spikes;
    constexpr float kFirst = 800.0f;
    constexpr float kLast = 6900.0f;
    for (int i = 0; i < kStressHazards; ++i) {
        spikes.push_back({kFirst + (kLast - kFirst) * static_cast<float>(i) / (kStressHazards - 1), shelf + 60, "", ""});
    }
    return spikes;
}

std::vector<std::pair<std::string, std::vector<MapObject>>> mapGroups(bool stress) {
    const float shelf = kShelfTop;
    std::vector<MapObject> gems;
    for (int i = 0; i < 12; ++i) gems.push_back({600.0f + 560.0f * i, shelf + 330, "", ""});
    gems.push_back({3800, shelf + 520, "T", ""});
    std::vector<MapObject> spikes = stressSpikes(shelf);
    if (!stress) {
        spikes = {{900, shelf + 60, "", ""}, {2200, shelf + 60, "", ""}, {4100, shelf + 60, "", ""},
                  {6300, shelf + 60, "", ""}};
    }
    return {
        {"Spawn Point Layer", {{500, kFloorTop + 56, "StartPoint", ""}, {7000, kFloorTop + 115, "EndPoint", ""}}},
        {"Tutorial Pieces", {{1400, kFloorTop + 300, "", ""}, {2600, kFloorTop + 300, "", ""}}},
        {"Gem Layer", gems},
        {"ExitKey Layer",
         {{1000, shelf + 700, "", ""}, {2500, shelf + 700, "", ""}, {4500, shelf + 700, "", ""},
          {6000, shelf + 700, "", ""}}},
        {"Spikes Layer", spikes},
        {"Rover Start Points",
         {{1200, shelf + 50, "", property("MoveSpeed", "1.5")}, {3000, shelf + 50, "", ""},
          {5200, shelf + 50, "", property("NodeScale", "1.25")}}},
        {"Rover End Points", {{1900, shelf + 50, "", ""}, {3800, shelf + 50, "", ""}, {5900, shelf + 50, "", ""}}},
        {"Shooter Layer",
         {{1000, shelf + 900, "", ""}, {3500, shelf + 1000, "", property("StartDelay", "0.5")},
          {6500, shelf + 900, "", ""}}},
        {"Shooter End Points",
         {{3000, shelf + 900, "", ""}, {5500, shelf + 1000, "", ""}, {4500, shelf + 900, "", ""}}},
        {"Spinner Layer",
         {{1800, shelf + 600, "", ""}, {3300, shelf + 600, "", property("Direction", "-1")},
          {5000, shelf + 600, "", ""}}},
        {"Spinner Centers", {{1800, shelf + 400, "", ""}, {3300, shelf + 400, "", ""}, {5000, shelf + 400, "", ""}}},
        {"Stomper Start Points",
         {{2700, shelf + 1100, "", ""}, {4300, shelf + 1100, "", property("MoveSpeed", "2")},
          {5800, shelf + 1100, "", ""}}},
        {"Stomper End Points", {{2700, shelf + 64, "", ""}, {4300, shelf + 64, "", ""}, {5800, shelf + 64, "", ""}}},
    };
}

std::string mapText(bool stress) {
    const std::vector<std::string> cells = mapCells();
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << kColumns
        << "\" height=\"" << kRows << "\" tilewidth=\"128\" tileheight=\"128\" infinite=\"0\">\n"
        << " <tileset firstgid=\"1\" name=\"neon\" tilewidth=\"128\" tileheight=\"128\" spacing=\"2\" margin=\"1\" "
           "tilecount=\"56\" columns=\"8\">\n"
        << "  <image source=\"tiles.png\" width=\"1040\" height=\"910\"/>\n </tileset>\n"
        << " <layer id=\"1\" name=\"Platforms Layer\" width=\"" << kColumns << "\" height=\"" << kRows
        << "\">\n  <data encoding=\"csv\">\n";
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const bool solid = cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#';
            out << (solid ? slabId(cells, r, c) : 0) << (r + 1 < kRows || c + 1 < kColumns ? "," : "");
        }
        out << "\n";
    }
    out << "  </data>\n </layer>\n";
    int id = 1;
    for (const auto& [name, objects] : mapGroups(stress)) {
        out << " <objectgroup id=\"" << 100 + id << "\" name=\"" << name << "\">\n";
        for (const MapObject& object : objects) {
            // TMX counts y down from the top; the game's space counts it up.
            out << "  <object id=\"" << id++ << "\" name=\"" << object.name << "\" x=\"" << object.x << "\" y=\""
                << kRows * kTile - object.y << "\">\n";
            if (!object.properties.empty()) out << "   <properties>\n" << object.properties << "   </properties>\n";
            out << "   <point/>\n  </object>\n";
        }
        out << " </objectgroup>\n";
    }
    out << "</map>\n";
    return out.str();
}

// ------------------------------------------------------------ the stage

// A save store and the map in a folder of their own, removed at exit.
class BenchFolder {
public:
    BenchFolder()
        : path_(std::filesystem::temp_directory_path() / ("quillrun-stage-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
        std::ofstream(path_ / "bench.tmx") << mapText(false);
        std::ofstream(path_ / "stress.tmx") << mapText(true);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string mapFile(bool stress = false) const { return (path_ / (stress ? "stress.tmx" : "bench.tmx")).string(); }
    std::string storeFolder() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

const BenchFolder& folder() {
    static const BenchFolder instance;
    return instance;
}

// Opened once and kept to the end, as the render bench does.
eng::VideoDevice* video() {
    static auto* device = new eng::VideoDevice();
    static bool opened = [] {
        eng::VideoDevice::Options options;
        options.title = "stage bench";
        options.designSize = {kDesignW, kDesignH};
        options.headless = true;
        options.windowWidth = bench::kWindowWidth;
        options.windowHeight = bench::kWindowHeight;
        return device->open(options);
    }();
    return opened ? device : nullptr;
}

// The input loop, 4 s long: run right with two jumps, then left with two.
// The same input, straight to a stage simulation.
void driveSim(StageSim& sim, int frame) {
    switch (frame % 240) {
    case 0: sim.apply(StageSim::Control::Right, true); break;
    case 30: case 90: case 150: case 210: sim.apply(StageSim::Control::Jump, true); break;
    case 45: case 100: case 165: case 220: sim.apply(StageSim::Control::Jump, false); break;
    case 120: sim.apply(StageSim::Control::Right, false); sim.apply(StageSim::Control::Left, true); break;
    case 239: sim.apply(StageSim::Control::Left, false); break;
    default: break;
    }
}

void driveInput(GameScene& stage, int frame) {
    switch (frame % 240) {
    case 0: stage.onRightDown(); break;
    case 30: case 90: case 150: case 210: stage.onJumpDown(); break;
    case 45: case 100: case 165: case 220: stage.onJumpUp(); break;
    case 120: stage.onRightUp(); stage.onLeftDown(); break;
    case 239: stage.onLeftUp(); break;
    default: break;
    }
}

class BenchStage;
void keepGhostRun();

class BenchStage {
public:
    explicit BenchStage(int lowEfx, bool stress = false, bool ghost = false) {
        if (ghost) keepGhostRun();
        eng::LogSink::setEchoToStderr(false);
        eng::KeyValueStore::setDataDirectory(folder().storeFolder());
        eng::KeyValueStore::resetInstanceForTesting();
        DataManager::resetForTesting();
        DataManager& data = DataManager::getInstance();
        data.loadData();
        data.lowEfx = lowEfx;
        data.ghostOn = ghost ? 1 : 0;
        ghost_ = ghost;
        data.selectedChar = kCharacter;
        data.currentWorld = 0;
        data.currentStage = 0;
        data.currentMapFile = folder().mapFile(stress);
        eng::AudioEngine::getInstance().init();

        eng::Director::purgeDirector();
        eng::Director& director = eng::Director::getInstance();
        director.setDesignResolutionSize(kDesignW, kDesignH);
        scene_ = GameScene::createScene();
        if (!scene_) return;
        director.runWithScene(scene_);
        stage_ = dynamic_cast<GameScene*>(scene_->getChildren().front().get());
        for (int i = 0; i < kWarmUpFrames; ++i) step();
    }
    // The caches let go of their GPU copies now, while the driver is still
    // whole, not among the static destructors at exit.
    ~BenchStage() {
        stage_ = nullptr;
        scene_.reset();
        eng::Director::purgeDirector();
        eng::FontCache::getInstance().clear();
        eng::TextureCache::getInstance().removeAllTextures();
    }
    BenchStage(const BenchStage&) = delete;
    BenchStage& operator=(const BenchStage&) = delete;

    // Why the run is not representative, or null.
    const char* fault() const {
        if (stage_ == nullptr || stage_->mapFailed) return "the bench map did not load";
        if (ghost_ && (stage_->ghostRun.ghost() == nullptr || !stage_->ghostRun.ghost()->figure().isVisible())) {
            return "the kept run's ghost is not racing";
        }
        if (!stage_->inPlay) return "the player is not in play (died or cleared): fix the bench map";
        return nullptr;
    }

    GameScene& scene() const { return *stage_; }

    void step() {
        driveInput(*stage_, frame_++);
        eng::Director::getInstance().stepFrame(kFrame);
    }

    void draw(eng::Renderer& renderer) {
        renderer.beginFrame({0, 0, 0, 255});
        scene_->visit(renderer, eng::AffineTransform::identity());
        renderer.endFrame();
    }

private:
    eng::RefPtr<eng::Scene> scene_;
    GameScene* stage_ = nullptr;
    int frame_ = 0;
    bool ghost_ = false;
};

// The bench loop's run kept as the stage's best, once per process: the
// recorded loop repeated far past any benchmark's length, so the ghost never
// reaches its end while it is timed.
void keepGhostRun() {
    static bool kept = false;
    if (kept) return;
    kept = true;
    constexpr int kRecordedFrames = 2400;
    // About 4 MB of text, well within what a kept run may be.
    constexpr std::size_t kGhostFrames = 100000;
    RunRecord run;
    {
        BenchStage recording(1);
        for (int i = 0; i < kRecordedFrames; ++i) recording.step();
        run = recording.scene().ghostRun.recorded();
    }
    const std::vector<RunRecord::FigureFrame> loop = run.figure;
    if (loop.empty()) return;
    while (run.figure.size() < kGhostFrames) {
        RunRecord::FigureFrame next = loop[run.figure.size() % loop.size()];
        next.frame = run.figure.back().frame + 1;
        run.figure.push_back(next);
    }
    BestRuns::save(run, 0, 0, false);
}

void waitForGpu(eng::Renderer& renderer) {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer.sdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

double micros(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

void reportFrameCost(benchmark::State& state, double totalMicros) {
    const double perFrame = state.iterations() > 0 ? totalMicros / static_cast<double>(state.iterations()) : 0.0;
    state.counters["us_per_frame"] = perFrame;
    state.counters["budget_%"] = 100.0 * perFrame / kBudgetMicros;
}

void BM_StageUpdate(benchmark::State& state) {
    BenchStage stage(static_cast<int>(state.range(0)), false, state.range(1) != 0);
    if (const char* fault = stage.fault()) {
        state.SkipWithError(fault);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        stage.step();
    }
    reportFrameCost(state, micros(std::chrono::steady_clock::now() - start));
    if (const char* fault = stage.fault()) state.SkipWithError(fault);
}

void measureDraw(benchmark::State& state, bool ghost) {
    eng::VideoDevice* device = video();
    if (device == nullptr) {
        state.SkipWithError("no headless video");
        return;
    }
    eng::Renderer& renderer = *device->renderer();
    BenchStage stage(static_cast<int>(state.range(0)), false, ghost);
    if (const char* fault = stage.fault()) {
        state.SkipWithError(fault);
        return;
    }
    stage.draw(renderer); // uploads and buffer growth happen here
    double total = 0.0;
    for (auto _ : state) {
        stage.step();
        const auto start = std::chrono::steady_clock::now();
        stage.draw(renderer);
        waitForGpu(renderer);
        const double spent = micros(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(spent / 1e6);
        total += spent;
    }
    reportFrameCost(state, total);
    state.counters["draw_calls"] = renderer.lastFrameDrawCalls();
}

void BM_StageDraw(benchmark::State& state) {
    measureDraw(state, state.range(1) != 0);
}

void BM_StageDrawToWindow(benchmark::State& state) {
    eng::VideoDevice* device = video();
    if (device == nullptr) {
        state.SkipWithError("no headless video");
        return;
    }
    bench::WindowOutput output(*device->renderer(), state.range(1) != 0);
    measureDraw(state, false);
}

// Whole frames, the way the game runs them: update, then draw when there
// is video.
void BM_StageAllocations(benchmark::State& state) {
    eng::VideoDevice* device = video();
    eng::Renderer* renderer = device != nullptr ? device->renderer() : nullptr;
    BenchStage stage(static_cast<int>(state.range(0)), false, state.range(1) != 0);
    if (const char* fault = stage.fault()) {
        state.SkipWithError(fault);
        return;
    }
    if (renderer != nullptr) stage.draw(*renderer);
    long counted = 0;
    int framesAllocating = 0;
    for (auto _ : state) {
        countedAllocations = 0;
        countingAllocations = true;
        for (int i = 0; i < kSteadyFrames; ++i) {
            const long before = countedAllocations;
            stage.step();
            if (renderer != nullptr) stage.draw(*renderer);
            framesAllocating += countedAllocations != before ? 1 : 0;
        }
        countingAllocations = false;
        counted = countedAllocations;
    }
    state.counters["allocations"] = static_cast<double>(counted);
    // Effects and pose changes come now and then; a per-frame cost would
    // show in every frame.
    state.counters["frames_allocating"] = framesAllocating;
    state.counters["frames"] = kSteadyFrames;
    state.counters["drawn"] = renderer != nullptr ? 1 : 0;
    if (const char* fault = stage.fault()) state.SkipWithError(fault);
}

} // namespace

// Out of line and unmangled, for callgrind's --toggle-collect.
extern "C" __attribute__((noinline)) void stageStepMeasured(void* stage) {
    static_cast<BenchStage*>(stage)->step();
    asm volatile("");
}

namespace {

void BM_StageSimStep(benchmark::State& state) {
    BenchStage stage(1, state.range(0) != 0);
    if (const char* fault = stage.fault()) {
        state.SkipWithError(fault);
        return;
    }
    // Played from the start of the stage, like the scene's first frames.
    StageSim sim(stage.scene().simLayout());
    int frame = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        driveSim(sim, frame++);
        benchmark::DoNotOptimize(sim.step());
    }
    reportFrameCost(state, micros(std::chrono::steady_clock::now() - start));
    if (sim.dead() || sim.cleared()) state.SkipWithError("the sim left play (died or cleared): fix the bench map");
}

void BM_StageStepCost(benchmark::State& state) {
    BenchStage stage(1, state.range(0) != 0, state.range(1) != 0);
    if (const char* fault = stage.fault()) {
        state.SkipWithError(fault);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        stageStepMeasured(&stage);
    }
    reportFrameCost(state, micros(std::chrono::steady_clock::now() - start));
    if (const char* fault = stage.fault()) state.SkipWithError(fault);
}

BENCHMARK(BM_StageSimStep)->ArgName("map")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_StageStepCost)
    ->ArgNames({"map", "ghost"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Iterations(kCostSteps)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageUpdate)
    ->ArgNames({"lowEfx", "ghost"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5);
BENCHMARK(BM_StageDraw)
    ->ArgNames({"lowEfx", "ghost"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5);
BENCHMARK(BM_StageDrawToWindow)
    ->ArgNames({"lowEfx", "direct"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5);
BENCHMARK(BM_StageAllocations)
    ->ArgNames({"lowEfx", "ghost"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
