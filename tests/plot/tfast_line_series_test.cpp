// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tchart.h"
#include "tfast_line_series.h"

#include <QObject>
#include <QStringList>
#include <QTest>

#include <memory>

namespace {

// An owner that writes down what its lines tell it, in order.
class RecordingOwner : public SeriesOwner {
public:
    QStringList told;
    void AddSeries(TFastLineSeries* series) override { told << Say("add", *series); }
    void RemoveSeries(TFastLineSeries* series) override { told << Say("remove", *series); }
    void SeriesRecoloured(const TFastLineSeries& series) override { told << Say("colour", series); }
    void LineGrew(const TFastLineSeries& series) override { told << Say("grew", series); }

private:
    static QString Say(const char* what, const TFastLineSeries& series) {
        return QStringLiteral("%1 %2 %3")
            .arg(QLatin1String(what), series.objectName())
            .arg(series.points().size());
    }
};

} // namespace

class TFastLineSeriesTest : public QObject {
    Q_OBJECT

private slots:
    // The line tells its owner each change as it happens, with itself in
    // the state the change left; a change that changes nothing is not told.
    void tellsItsOwnerEachChange() {
        QObject window;
        RecordingOwner owner;
        auto* line = new TFastLineSeries(&window);
        line->setObjectName(QStringLiteral("red"));
        line->SetSeriesColor(0x0000FF); // not attached yet: nobody to tell
        line->SetParentChart(&owner);
        line->SetParentChart(&owner);
        line->SetSeriesColor(0x0000FF);
        line->SetSeriesColor(0x008000);
        line->AddXY(0, 15);
        line->AddXY(0.05, 14);
        line->SetParentChart(nullptr);
        line->AddXY(0.1, 13); // detached: nobody to tell
        line->SetParentChart(&owner);
        delete line;
        const QStringList expected = {"add red 0",    "colour red 0", "grew red 1",  "grew red 2",
                                      "remove red 2", "add red 3",    "remove red 3"};
        QCOMPARE(owner.told, expected);
    }

    // Moving a line from one owner to another tells the first it left
    // before the second learns of it.
    void movesBetweenOwners() {
        RecordingOwner first;
        RecordingOwner second;
        TFastLineSeries line(nullptr);
        line.setObjectName(QStringLiteral("blue"));
        line.SetParentChart(&first);
        line.SetParentChart(&second);
        QCOMPARE(first.told, QStringList({"add blue 0", "remove blue 0"}));
        QCOMPARE(second.told, QStringList({"add blue 0"}));
        QCOMPARE(line.ParentChart(), &second);
        line.SetParentChart(nullptr);
    }

    // A chart freed before its lines leaves them detached, so that they can
    // still grow, change colour and be freed.
    void outlivesItsChart() {
        QObject window;
        auto chart = std::make_unique<TChart>();
        auto* first = new TFastLineSeries(&window);
        auto* second = new TFastLineSeries(&window);
        first->SetParentChart(chart.get());
        second->SetParentChart(chart.get());
        QCOMPARE(chart->SeriesCount(), 2);
        chart.reset();
        QCOMPARE(first->ParentChart(), nullptr);
        QCOMPARE(second->ParentChart(), nullptr);
        first->AddXY(0, 1);
        second->SetSeriesColor(0xFF0000);
        delete first;
        delete second;
    }
};

QTEST_MAIN(TFastLineSeriesTest)
#include "tfast_line_series_test.moc"
