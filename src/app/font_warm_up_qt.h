// Reads the desktop's font configuration on a second thread while the application starts: the window's
// first measured text would otherwise wait for it (some 7 ms on a desktop with a hundred fonts).
#pragma once
#include <thread>

class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp() { wait(); }
    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

    // Returns once the configuration is read; before the first text is measured.
    void wait()
    {
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::thread thread_;
};
