/*
 * Reports a broken rule on stderr, then aborts the process.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzEntry.h"

void fuzz::require(bool holds, const char* rule) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken rule: %s\n", rule);
    std::abort();
}
