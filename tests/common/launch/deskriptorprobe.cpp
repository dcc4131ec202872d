// Stand-in for a program the suite starts: writes the descriptors it inherited, one line
// "<number> <number> ...", into the file named by ORV_DESKRIPTOREN (whole, by a rename), then ends.
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>

int main() {
    const char* ziel = std::getenv("ORV_DESKRIPTOREN");
    if (!ziel)
        return 1;
    DIR* d = ::opendir("/proc/self/fd");
    if (!d)
        return 1;
    std::string zeile;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.' || std::atoi(e->d_name) == ::dirfd(d))
            continue;
        zeile += zeile.empty() ? "" : " ";
        zeile += e->d_name;
    }
    ::closedir(d);
    zeile += "\n";
    const std::string neu = std::string(ziel) + ".neu";
    FILE* f = std::fopen(neu.c_str(), "wb");
    if (!f)
        return 1;
    const bool ok = std::fwrite(zeile.data(), 1, zeile.size(), f) == zeile.size();
    return std::fclose(f) == 0 && ok && std::rename(neu.c_str(), ziel) == 0 ? 0 : 1;
}
