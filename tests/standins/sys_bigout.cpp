// Stand-in program: writes <count> two-byte UTF-8 characters ("ş") to standard output in one
// write, then the line "to-stderr" to standard error. Usage: sys_bigout <count>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[]) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 0;
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "\xC5\x9F";
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    std::fputs("to-stderr\n", stderr);
    std::fflush(stderr);
    return 0;
}
