#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

// A broken invariant stops the fuzzer, which then keeps the input.
inline void Fuzz_Check(bool holds, const char* what, const QString& about) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s: \"%s\"\n", what, qPrintable(about.left(200)));
        std::abort();
    }
}
