// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Instructions a program executes, as valgrind's callgrind counts them: a
// figure that does not drift with the machine's load or speed, so that two
// runs of a program compare by the work they do. The runs go at once, each
// in its own process.
class CallgrindRuns {
public:
    // Starts `program` with `arguments` in `environment` under callgrind.
    void Start(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment) {
        auto& process = *runs_.emplace_back(std::make_unique<QProcess>());
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral("valgrind"),
                      QStringList{QStringLiteral("--tool=callgrind"),
                                  QStringLiteral("--callgrind-out-file=/dev/null"), program} +
                          arguments);
    }

    // The instructions of each run in the order started, once all have
    // ended; an empty list where valgrind is missing or a run failed.
    std::vector<long long> Instructions() {
        std::vector<long long> counts;
        for (const auto& process : runs_) {
            process->waitForFinished(-1);
            const QString said = QString::fromLocal8Bit(process->readAllStandardError());
            const QRegularExpressionMatch collected =
                QRegularExpression(QStringLiteral("Collected : (\\d+)")).match(said);
            if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0 ||
                !collected.hasMatch())
                return {};
            counts.push_back(collected.captured(1).toLongLong());
        }
        return counts;
    }

private:
    std::vector<std::unique_ptr<QProcess>> runs_;
};
