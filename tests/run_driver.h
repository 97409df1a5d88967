#pragma once

#include "tchart.h"
#include "tfast_line_series.h"
#include "tform1.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Acts inside the event passes of the run started next, as a user would
// between two steps: once the window's last line holds `points` points (at
// the first pass when `points` is 0), calls `during`, then presses Stop
// unless `during` returns false.
inline void DuringNextRun(
    TForm1& form, std::size_t points, std::function<bool()> during = [] { return true; }) {
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, &form, [&form, poll, points, during] {
        const auto& lines = form.Chart1->SeriesList();
        if (points > 0 && (lines.isEmpty() || lines.back()->points().size() < points))
            return;
        poll->stop();
        poll->deleteLater();
        if (during())
            QTest::mouseClick(form.Button2, Qt::LeftButton);
    });
    poll->start(0);
}
