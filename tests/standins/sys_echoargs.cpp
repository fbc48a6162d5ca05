// Stand-in program: prints each argument exactly as received, one per line, framed as [arg];
// exits with the code given by the environment variable KP_EXIT_CODE (0 when unset).
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        std::fputc('[', stdout);
        std::fwrite(argv[i], 1, std::strlen(argv[i]), stdout);
        std::fputs("]\n", stdout);
    }
    std::fflush(stdout);
    const char* code = std::getenv("KP_EXIT_CODE");
    return code ? std::atoi(code) : 0;
}
