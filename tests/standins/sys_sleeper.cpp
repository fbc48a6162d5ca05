// Stand-in program: prints "started", then sleeps for <ms> milliseconds. Usage: sys_sleeper <ms>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char* argv[]) {
    const int ms = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::puts("started");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return 0;
}
