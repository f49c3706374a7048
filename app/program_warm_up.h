#pragma once
#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
class Log;
}  // namespace engine

namespace app {

struct Options;

// A graphics driver compiles a variant of a program the first time a draw needs it, and keeps it
// in a cache on disk. A software rasteriser compiles in the game's own process, and its compiler
// leaves 8 to 10 MB behind for the rest of the run. So the first start with a driver (or a new
// build) runs a hidden copy of the game at idle priority that draws every scene once at every
// quality level; the game's own scenes then take their programs from the cache. It runs twice:
// a driver that finds a program's compiled form in its cache keys the variants on that form, so
// a first run leaves variants that later runs do not look up.
class ProgramWarmUp {
public:
    // What the copy draws: a scene at a quality level, and for a drive, the level whose look
    // (hour and weather) it shows.
    struct Case {
        std::string scene;
        int quality = 0;
        int level = 1;
    };
    // The player's way first: the garage and the level list, level 1 at each level the first
    // drive may try, then every other look of the city.
    static std::vector<Case> cases();

    static constexpr char kRecordFile[] = "programs-warmed";  // in the player's data folder
    // The copy's own data folder, in the player's: its saved progress is thrown away.
    static std::string folderIn(const std::string& dataDir);

    // The path of the running program (empty where it cannot be told).
    static std::string thisProgram();
    // What the record holds once this driver's cache has this build's programs.
    static std::string record(const std::string& driver, const std::string& program);

    static constexpr int kPasses = 2;

    // Starts `program --warm-up --data-dir dataDir` unless the record there matches; nullptr
    // when it is not needed or cannot start (logged). The record is written when the last pass
    // ends well.
    static std::unique_ptr<ProgramWarmUp> startIfNeeded(const std::string& program,
                                                        const std::string& dataDir, const std::string& driver,
                                                        engine::Log& log);
    // A copy still running is ended; the next start begins again, with what it compiled kept.
    ~ProgramWarmUp();
    ProgramWarmUp(const ProgramWarmUp&) = delete;
    ProgramWarmUp& operator=(const ProgramWarmUp&) = delete;

    // Starts the next pass when one has ended well; false once the last has ended (or one
    // failed), its end logged.
    bool running();
    // While the player drives, the copy waits: even at idle priority it slowed the drive's
    // frames by half on two cores. It goes on when the drive ends.
    void giveWay(bool driving);

private:
    ProgramWarmUp(std::string program, std::string dataDir, std::string driver, engine::Log& log)
        : program_(std::move(program)), dataDir_(std::move(dataDir)), driver_(std::move(driver)), log_(log) {}
    bool startPass();

    std::string program_, dataDir_, driver_;
    engine::Log& log_;
    pid_t pid_ = 0;
    int passes_ = 0;  // started
    bool stopped_ = false;
};

// --warm-up: draws every case in a hidden window; the exit status.
int runWarmUp(engine::Engine& engine, const Options& options);

}  // namespace app
