/*
 * Gives exported symbols default visibility while building the library; otherwise it expands to
 * nothing.
 */
#pragma once

#if defined(EVENTS_BUILDING_LIBRARY)
#define EVENTS_EXPORT __attribute__((visibility("default")))
#else
#define EVENTS_EXPORT
#endif
