// Stand-in for a satellite program: appends its name and arguments to a record file in the folder
// named by ORV_STUB_OUT (one line "name|arg1|arg2..."), then ends.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    const char* out = std::getenv("ORV_STUB_OUT");
    if (!out)
        return 1;
    std::string self = argv[0];
    const auto slash = self.find_last_of('/');
    if (slash != std::string::npos)
        self = self.substr(slash + 1);
    std::string line = self;
    for (int i = 1; i < argc; ++i)
        line += std::string("|") + argv[i];
    line += "\n";
    const std::string file = std::string(out) + "/" + self + ".args";
    FILE* f = std::fopen(file.c_str(), "ab");
    if (!f)
        return 1;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
    return 0;
}
