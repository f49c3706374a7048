#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

// A routine: a C++20 coroutine owned by a behaviour (Behaviour::startRoutine). It runs at
// once up to its first wait, then is resumed in the routines phase of the frame. It stops
// when its object is switched off or destroyed.
//
//   engine::Routine Splash::goToGarage() {
//       co_await engine::realSeconds(2.f);
//       ...
//   }
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // co_await on a routine runs it as a nested step and continues when it ends.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> until;
};

namespace detail {
// Records the wait of the routine that is being resumed, and where it suspended.
void suspendCurrent(std::coroutine_handle<> at, RoutineWait wait);
}  // namespace detail

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::suspendCurrent(h, std::move(wait)); }
    void await_resume() const noexcept {}
};

// Waits `s` seconds of game time (follows the time scale).
inline WaitAwaiter seconds(float s) { return {{RoutineWait::Kind::GameSeconds, s, {}}}; }
// Waits `s` seconds of real time (unaffected by the time scale).
inline WaitAwaiter realSeconds(float s) { return {{RoutineWait::Kind::RealSeconds, s, {}}}; }
// Waits until the next frame's routines phase.
inline WaitAwaiter nextFrame() { return {{RoutineWait::Kind::NextFrame, 0.0, {}}}; }
// Waits until `done()` returns true; tested once per frame.
inline WaitAwaiter until(std::function<bool()> done) {
    return {{RoutineWait::Kind::Until, 0.0, std::move(done)}};
}

}  // namespace engine
