#pragma once

// The desktop backend tunes glibc's malloc (arenas for its decoding threads, big blocks mapped
// on their own, freed memory handed back). A page's heap is one growable block with no threads,
// arenas or mappings, so there is nothing to tune: the web build includes this before the
// desktop backend's sources and the tuning calls do nothing.

#ifndef M_ARENA_MAX
#define M_ARENA_MAX (-8)
#endif
#ifndef M_MMAP_THRESHOLD
#define M_MMAP_THRESHOLD (-3)
#endif

static inline int mallopt(int, int) {
    return 1;
}

static inline int malloc_trim(unsigned long) {
    return 0;
}
