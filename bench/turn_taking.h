// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

// Runs to be compared, each in a child process of the bench, taking turns:
// a child runs a burst of passes when told and answers with its seconds.
// The runs compared then follow each other within a tenth of a second, and
// the machine's drift, which spans seconds, falls on all of them alike.
//
// A child first says one line of its own (what it is measuring), then for
// each burst waits for a line on its standard input, runs, and prints the
// burst's seconds on a line.
class TurnTakingChild {
public:
    TurnTakingChild(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& environment, const char* name)
        : name_(name) {
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(program, arguments);
        if (!process_.waitForStarted(-1))
            Fail("did not start");
    }

    // The child's first line.
    QByteArray FirstLine() { return ReadLine(); }

    // Lets the child run one burst; returns its seconds.
    double Burst() {
        process_.write("go\n");
        bool ok = false;
        const double seconds = ReadLine().toDouble(&ok);
        if (!ok || seconds <= 0)
            Fail("gave no time for its burst");
        return seconds;
    }

    // Waits for the child to end after its last burst.
    void Finish() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(-1) || process_.exitStatus() != QProcess::NormalExit ||
            process_.exitCode() != 0)
            Fail("failed");
    }

private:
    QByteArray ReadLine() {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(-1))
                Fail("ended early");
        return process_.readLine().trimmed();
    }

    [[noreturn]] void Fail(const char* what) const {
        std::fprintf(stderr, "the run %s %s\n", name_, what);
        std::exit(1);
    }

    QProcess process_;
    const char* name_;
};

// Lets the children run `bursts` bursts each, all of them in turn for each
// burst, starting with the next child each time so that none is always
// first; then waits for them to end. Returns each child's seconds.
inline std::vector<double> TakeTurns(const std::vector<std::unique_ptr<TurnTakingChild>>& children,
                                     long bursts) {
    const std::size_t count = children.size();
    std::vector<double> seconds(count, 0.0);
    for (long burst = 0; burst < bursts; ++burst)
        for (std::size_t turn = 0; turn < count; ++turn) {
            const std::size_t i = (static_cast<std::size_t>(burst) + turn) % count;
            seconds[i] += children[i]->Burst();
        }
    for (const auto& child : children)
        child->Finish();
    return seconds;
}

// The child's side: waits until the bench gives it its turn.
inline void WaitForTurn() {
    char line[16];
    if (std::fgets(line, sizeof line, stdin) == nullptr)
        std::exit(1); // the bench is gone
}

// The child's side: answers with a burst's seconds.
inline void ReportBurst(double seconds) {
    std::printf("%.9f\n", seconds);
    std::fflush(stdout);
}
