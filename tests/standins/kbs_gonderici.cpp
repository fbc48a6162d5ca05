// Stand-in police-notification sender. Writes its process id and then its arguments, one a
// line, to the file named by KBS_KAYIT (when set), then behaves as KBS_DAVRANIS says: "0" or "1" exit with that code,
// "coz" crashes, "uyu" sleeps for a minute.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

int main(int argc, char* argv[]) {
    if (const char* kayit = std::getenv("KBS_KAYIT")) {
        if (FILE* f = std::fopen(kayit, "w")) {
            std::fprintf(f, "%ld\n", static_cast<long>(getpid()));
            for (int i = 1; i < argc; ++i)
                std::fprintf(f, "%s\n", argv[i]);
            std::fclose(f);
        }
    }
    const char* d = std::getenv("KBS_DAVRANIS");
    const char* davranis = d ? d : "0";
    if (std::strcmp(davranis, "coz") == 0)
        std::abort();
    if (std::strcmp(davranis, "uyu") == 0) {
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 0;
    }
    return std::atoi(davranis);
}
