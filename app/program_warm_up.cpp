/*
 * Runs the program again as a hidden child process and follows it through its passes without
 * blocking the game. startIfNeeded() spawns the child only when the stored record differs from one
 * built from the driver, the version and the program file. The owner then has to keep calling
 * running(), which reaps a finished pass, starts the next one and writes the record after the
 * last, while giveWay() suspends and resumes the child. The child itself ends up in runWarmUp(),
 * which draws the list from cases() and reports back only through its exit status.
 */
#include "app/program_warm_up.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/net/data_folder.h"
#include "engine/render/renderer.h"
#include "engine/store/store.h"
#include "game/content/day_and_weather.h"
#include "game/shell/keys.h"
#include "game/shell/scene_names.h"

// POSIX leaves this declaration to the program; startPass() hands it on so that the copy runs in
// the game's own environment.
extern char** environ;

namespace app {

namespace {
// Enough for every object of a scene's first view to be drawn, its shadows and its edges
// smoothed included; the compile happens at the first draw.
constexpr int kFramesPerCase = 8;
// Small: a variant depends on what is drawn and into what kind of buffer, not on its size.
constexpr char kWindow[] = "320x180";
constexpr std::size_t kMaxRecordBytes = 4096;

// Size and modification time tell a rebuilt program apart even when its version is unchanged,
// without reading the file. The nanoseconds are not padded, so 100 s and 5 ns read "100.5": text
// to compare for equality, not a time to parse.
std::string fileIdentity(const std::string& program) {
    struct stat st {};
    if (::stat(program.c_str(), &st) != 0) return "?";
    return std::to_string(st.st_size) + " bytes, modified " + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}
}  // namespace

std::string ProgramWarmUp::thisProgram() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

// Each look beyond level 1's adds three entries: with two such looks the list holds 6 + 3 + 6 + 6
// = 21.
std::vector<ProgramWarmUp::Case> ProgramWarmUp::cases() {
    std::vector<Case> out;
    for (int q = 0; q < 3; ++q) {
        out.push_back({scene_names::VehicleSelection, q, 1});
        out.push_back({scene_names::LevelSelection, q, 1});
    }
    for (int q = 0; q < 3; ++q) out.push_back({scene_names::GamePlay, q, 1});
    // The first level of each look after level 1's.
    std::vector<std::pair<content::DayHour, bool>> looks{{content::hourOfLevel(1), content::rainOnLevel(1)}};
    // Level 1's look is in the list from the start because its drives are queued above. If levels
    // 2 and 3 share an hour and rain that level 1 lacks, level 2 is queued and level 3 skipped.
    for (int level = 2; level <= content::kLevelCount; ++level) {
        const std::pair look{content::hourOfLevel(level), content::rainOnLevel(level)};
        if (std::find(looks.begin(), looks.end(), look) != looks.end()) continue;
        looks.push_back(look);
        for (int q = 0; q < 3; ++q) out.push_back({scene_names::GamePlay, q, level});
    }
    for (int q = 0; q < 3; ++q) {
        out.push_back({scene_names::GameOver, q, 1});
        out.push_back({scene_names::Pause, q, 1});
    }
    return out;
}

std::string ProgramWarmUp::folderIn(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "warm-up").string();
}

// Serves both to check the stored record and to write it, so a change in any part, or in the
// format itself, makes the next start warm up again.
std::string ProgramWarmUp::record(const std::string& driver, const std::string& program) {
    return driver + "\n" + versionLine() + fileIdentity(program) + "\n";
}

std::unique_ptr<ProgramWarmUp> ProgramWarmUp::startIfNeeded(const std::string& program,
                                                            const std::string& dataDir,
                                                            const std::string& driver, engine::Log& log) {
    const engine::DataFolder folder(dataDir);
    if (folder.read(kRecordFile, kMaxRecordBytes) == record(driver, program)) return nullptr;
    std::error_code ec;
    // Has to come before startPass(): opening the log there can create the file but not its
    // folder.
    std::filesystem::create_directories(folderIn(dataDir), ec);
    if (ec) {
        log.warning("Warm-up: cannot make " + folderIn(dataDir) + ": " + ec.message());
        return nullptr;
    }
    std::unique_ptr<ProgramWarmUp> warmUp(new ProgramWarmUp(program, dataDir, driver, log));
    if (!warmUp->startPass()) return nullptr;
    log.info("Warm-up: the driver's program cache is filled in the background (log in " + folderIn(dataDir) +
             "/log.txt)");
    return warmUp;
}

bool ProgramWarmUp::startPass() {
    const std::string logFile = folderIn(dataDir_) + "/log.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    // passes_ still counts only the earlier passes here, so the first empties the log and the
    // second adds to it.
    posix_spawn_file_actions_addopen(&files, 1, logFile.c_str(),
                                     O_WRONLY | O_CREAT | (passes_ == 0 ? O_TRUNC : O_APPEND), 0644);
    // File actions run in the order they were added, so descriptor 1 is already the log when 2 is
    // made a copy of it.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Idle priority: the copy only ever takes what the game leaves of the processor.
    sched_param idle{};
    posix_spawnattr_setschedpolicy(&attr, SCHED_IDLE);
    posix_spawnattr_setschedparam(&attr, &idle);
    // Without this flag the policy and priority set above are ignored.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSCHEDULER);

    // The player's own folder is passed, as buildEngine() in the copy appends the warm-up folder
    // itself. argv points into these strings, so args must stay unchanged until the spawn.
    std::vector<std::string> args{program_, "--warm-up", "--data-dir", dataDir_, "--window", kWindow};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int err = posix_spawn(&pid_, program_.c_str(), &files, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns the error number instead of setting errno. A pid_ of 0 means "no child"
    // to the other methods, so it is put back after a failure.
    if (err != 0) {
        pid_ = 0;
        log_.warning("Warm-up: cannot start " + program_ + ": " + std::strerror(err));
        return false;
    }
    ++passes_;
    return true;
}

ProgramWarmUp::~ProgramWarmUp() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);  // stopped or not; it has nothing to tidy
    // Reaps the killed child so that no zombie stays behind; a signal may interrupt the wait,
    // which is then repeated.
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

bool ProgramWarmUp::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    // Returns at once, with 0 while the child lives. A child held by SIGSTOP counts as living too,
    // since stops are not asked for.
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == 0) return true;
    // Once reaped, the number may be given to another process, so it is forgotten before anything
    // can signal it.
    pid_ = 0;
    if (done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        log_.warning("Warm-up: the copy ended without filling the cache");
        return false;
    }
    // After the first pass passes_ is 1, below 2, so another starts; after the second it is 2 and
    // the record is written.
    if (passes_ < kPasses) {
        const bool started = startPass();
        // A new process does not inherit the stop, and giveWay() does nothing while its state is
        // unchanged, so a pass begun during a drive is stopped here.
        if (started && stopped_) ::kill(pid_, SIGSTOP);
        return started;
    }
    if (!engine::DataFolder(dataDir_).write(kRecordFile, record(driver_, program_))) {
        log_.warning("Warm-up: cannot write " + std::string(kRecordFile));
        return false;
    }
    log_.info("Warm-up: the driver's program cache is filled");
    return false;
}

void ProgramWarmUp::giveWay(bool driving) {
    if (driving == stopped_) return;
    // Kept even with no child alive, so that running() can apply it to the next pass.
    stopped_ = driving;
    if (pid_ > 0) ::kill(pid_, driving ? SIGSTOP : SIGCONT);
}

int runWarmUp(engine::Engine& e, const Options& options) {
    // Ended with the game that started it, even if that one is killed (or this one is stopped).
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::string error;
    engine::Renderer::Options window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.hidden = true;
    window.vsync = false;
    auto made = engine::Renderer::create(e.log(), window, error);
    if (!made) {
        e.log().error("Warm-up: cannot open a window: " + error);
        return 1;
    }
    engine::Renderer& renderer = e.add(std::move(made));
    for (const ProgramWarmUp::Case& c : ProgramWarmUp::cases()) {
        e.store().set(keys::Graphics, c.quality);
        e.store().set(keys::Level, c.level);
        e.store().set(keys::Vehicle, 1);  // every bus is drawn with the same programs
        e.quality().setLevel(c.quality);
        e.scenes().loadScene(c.scene);
        for (int frame = 0; frame < kFramesPerCase; ++frame) {
            // A nonzero status makes running() leave the record unwritten, so an interrupted pass
            // is not taken for a full one.
            if (e.quitRequested()) return 1;
            renderer.pollEvents();
            // The step is fixed, so a long compile does not change how much game time the 8 frames
            // cover.
            e.runFrame(1.f / 60.f);
            renderer.present();
        }
    }
    e.log().info("Warm-up: done");
    return 0;
}

}  // namespace app
