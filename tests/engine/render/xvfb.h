#pragma once
#include <gtest/gtest.h>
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

// A suite of tests sharing one private X server, started before its first test and stopped
// after its last; each test skips, saying why, when there is none.
class DisplaySuite : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!Xvfb::installed()) return;
        server_ = new Xvfb();
        if (!server_->start(why_)) {
            delete server_;
            server_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        if (!Xvfb::installed()) GTEST_SKIP() << "Xvfb is not installed";
        if (!server_) GTEST_SKIP() << "Xvfb did not start: " << why_;
    }

private:
    static inline Xvfb* server_ = nullptr;
    static inline std::string why_;
};

}  // namespace rendertest
