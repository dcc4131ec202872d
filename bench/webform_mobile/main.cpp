// Mobile web form benchmark: one generation of the mobile form (page, scripts, preview and copies)
// of a 499-question survey with sections and all checks (see bench/formbench.h), meant to stay
// under 1 s.
//   bench_webform_mobile [folder]
#include "bench/formbench.h"
#include "webform/mobile/mobilformular.h"

int main(int argc, char** argv) {
    return FormularBenchmark<Webform::TMobilFormular>(argc, argv, "mobile form generation", false,
                                                      [](Webform::TMobilFormular& f) { return f.SeiteErzeugen(); });
}
