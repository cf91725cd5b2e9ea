#pragma once

#include <QApplication>
#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <functional>

// The main of a benchmark that opens windows: headless unless told otherwise, with a step before the runs (seeding,
// first opening of the book) and one after them (closing windows before the application goes).
inline int runGuiBenchmarks(int argc, char* argv[], const std::function<void()>& before = {},
                            const std::function<void()>& after = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (before)
        before();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (after)
        after();
    return 0;
}
