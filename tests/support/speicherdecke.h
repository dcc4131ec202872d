// Whether the tests hold a process's peak memory to their ceilings. The sanitized run
// (./scripts/test --sanitize) turns that one check off with ORV_OHNE_SPEICHERDECKE=1: the sanitizers'
// quarantine and shadow memory add hundreds of MiB to every process by design. Everything else such a
// test checks still holds there, and the plain run keeps every ceiling.
#pragma once
#include <cstdlib>
#include <cstring>

inline bool SpeicherdeckeGilt() {
    const char* aus = std::getenv("ORV_OHNE_SPEICHERDECKE");
    return aus == nullptr || std::strcmp(aus, "1") != 0;
}
