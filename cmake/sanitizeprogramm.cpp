// Linked into every program of the sanitized build (cmake/OrvSanitize.cmake), test programs
// included: what a program needs there because its libraries are instrumented (the version marker
// comes with every build of shared libraries, cmake/programmmarke.cpp).
#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace {

// The value of `log_path` in UBSAN_OPTIONS (options separated by ':'), empty when none is set.
std::string ubsanBerichtspfad() {
    const char* optionen = std::getenv("UBSAN_OPTIONS");
    if (optionen == nullptr)
        return {};
    const std::string o = optionen;
    const std::string schluessel = "log_path=";
    for (std::size_t anfang = 0; anfang <= o.size();) {
        const std::size_t ende = std::min(o.find(':', anfang), o.size());
        if (o.compare(anfang, schluessel.size(), schluessel) == 0)
            return o.substr(anfang + schluessel.size(), ende - anfang - schluessel.size());
        anfang = ende + 1;
    }
    return {};
}

// GCC's UndefinedBehaviorSanitizer, run beside AddressSanitizer, keeps a runtime of its own that
// writes its reports to standard error whatever log_path says (its other options, log_exe_name
// among them, hold). This gives that runtime the path, so that a report of a program whose standard
// error no test shows is kept too.
bool ubsanBerichteInDateien() {
    const std::string pfad = ubsanBerichtspfad();
    if (pfad.empty())
        return false;
    void* ubsan = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (ubsan == nullptr)
        return false;
    auto* setzen = reinterpret_cast<void (*)(const char*)>(dlsym(ubsan, "__sanitizer_set_report_path"));
    if (setzen != nullptr)
        setzen(pfad.c_str());
    return setzen != nullptr;
}

[[maybe_unused]] const bool ubsanEingerichtet = ubsanBerichteInDateien();

} // namespace
