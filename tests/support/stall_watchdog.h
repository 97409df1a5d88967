// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

// Ends the test program when its event loop has not come round for `limit`:
// a fault that makes drawing or a search loop for ever then fails within
// that time, not at the test's time limit. Every event pass of these tests
// takes milliseconds, so the limit is far from any verdict of a working
// program, on any machine.
class StallWatchdog : public QObject {
public:
    explicit StallWatchdog(std::chrono::seconds limit = std::chrono::seconds(30)) {
        auto* heartbeat = new QTimer(this);
        connect(heartbeat, &QTimer::timeout, this, [this] { ++beats_; });
        heartbeat->start(100);
        watcher_ = std::thread([this, limit] {
            std::unique_lock lock(mutex_);
            unsigned long seen = beats_;
            while (!stop_) {
                if (stopped_.wait_for(lock, limit, [this] { return stop_; }))
                    return;
                if (beats_ == seen) {
                    std::fprintf(stderr,
                                 "StallWatchdog: no event pass for %lld s; the program is "
                                 "stuck\n",
                                 static_cast<long long>(limit.count()));
                    std::fflush(stderr);
                    std::_Exit(3);
                }
                seen = beats_;
            }
        });
    }
    ~StallWatchdog() override {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        stopped_.notify_all();
        watcher_.join();
    }

private:
    std::atomic<unsigned long> beats_{0};
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    std::thread watcher_;
};
