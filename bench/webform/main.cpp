// Web form benchmark: one generation of the classic form of a 499-question survey with blocks,
// sections and all checks (see bench/formbench.h), meant to stay under 1 s.
//   bench_webform [folder]
#include "bench/formbench.h"

int main(int argc, char** argv) {
    return FormularBenchmark<Webform::TWebFormular>(argc, argv, "form generation", true,
                                                    [](Webform::TWebFormular& f) { return f.HtmlSeiteErzeugen(); });
}
