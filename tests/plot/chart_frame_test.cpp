// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart keeps what its frame draws at every repaint (label texts and
// their widths, the dotted grid lines, the titles) from one repaint to the
// next. Whatever changes, a repaint shows what a chart painted for the first
// time in the same state shows.
#include "chart_on_its_own.h"
#include "image_difference.h"
#include "program_look.h"
#include "tfast_line_series.h"

#include <QLocale>
#include <QTest>

#include <functional>

using Change = std::function<void(ChartOnItsOwn&)>;
Q_DECLARE_METATYPE(Change)

namespace {

// Labels on all four sides with thousands and decimals, so that a change of
// font or locale changes each of them.
void SetUp(ChartOnItsOwn& subject) {
    subject.chart->BottomAxis().SetAutomatic(false);
    subject.chart->LeftAxis().SetAutomatic(false);
    subject.chart->BottomAxis().SetRange(-2500, 12345.678);
    subject.chart->LeftAxis().SetRange(-0.0125, 0.0375);
}

QImage Picture(ChartOnItsOwn& subject) {
    return subject.owner.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ChartFrameTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseProgramLook(); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void repaintAfterAChangeShowsTheNewState_data() {
        QTest::addColumn<Change>("change");
        QTest::newRow("time range")
            << Change([](ChartOnItsOwn& s) { s.chart->BottomAxis().SetRange(0.25, 7.5); });
        QTest::newRow("displacement range")
            << Change([](ChartOnItsOwn& s) { s.chart->LeftAxis().SetRange(-16, 16); });
        QTest::newRow("size") << Change([](ChartOnItsOwn& s) { s.chart->resize(500, 333); });
        QTest::newRow("font") << Change([](ChartOnItsOwn& s) {
            QFont font = WindowFont();
            font.setPixelSize(14);
            s.owner.setFont(font);
        });
        QTest::newRow("locale") << Change(
            [](ChartOnItsOwn&) { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia)); });
        QTest::newRow("text colour") << Change([](ChartOnItsOwn& s) {
            QPalette palette = s.chart->palette();
            palette.setColor(QPalette::WindowText, Qt::darkBlue);
            s.chart->setPalette(palette);
        });
        QTest::newRow("a line attached") << Change([](ChartOnItsOwn& s) {
            auto* line = new TFastLineSeries(&s.owner);
            line->SetParentChart(s.chart);
            line->AddXY(0, 0.01);
            line->AddXY(10000, 0.02);
        });
    }

    void repaintAfterAChangeShowsTheNewState() {
        QFETCH(Change, change);
        QLocale::setDefault(QLocale::c());
        ChartOnItsOwn reused;
        SetUp(reused);
        const QImage before = Picture(reused);
        change(reused);
        const QImage after = Picture(reused);
        QVERIFY2(after != before, "the change shows");

        QLocale::setDefault(QLocale::c());
        ChartOnItsOwn fresh;
        SetUp(fresh);
        change(fresh);
        COMPARE_PICTURES(after, Picture(fresh));
    }
};

QTEST_MAIN(ChartFrameTest)
#include "chart_frame_test.moc"
