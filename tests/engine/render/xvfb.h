#pragma once
#include <sys/types.h>

#include <string>

namespace rendertest {

// A private X server for a test: started on a free display, stopped with the test.
class Xvfb {
public:
    Xvfb() = default;
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    static bool installed();
    // Starts it and points DISPLAY at it; false (with `why`) when it does not come up.
    bool start(std::string& why);

private:
    pid_t pid_ = -1;
};

}  // namespace rendertest
