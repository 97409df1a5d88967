// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures compared pixel for pixel with committed ones, so that any change
// of the look, and any dependence on the machine, shows: the window at
// start, and the chart with many labels and grid lines, with a line and
// without. They are made offscreen, at a device pixel ratio of 1 (the
// window also at 2, as a scaled screen or a high-density browser shows it),
// with the program's own style and faces, and must come out the same on
// every Qt 6 and platform; ZUVAR_RENEW_REFERENCE=1 renews them.
#include "chart_on_its_own.h"
#include "program_look.h"
#include "reference_picture.h"
#include "spring_picture.h"
#include "tchart.h"
#include "tfast_line_series.h"
#include "tform1.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cmath>

class WindowReferenceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        UseProgramLook();
        // A steady text cursor, so that the picture does not depend on the
        // moment it is taken.
        QApplication::setCursorFlashTime(0);
    }

    void windowAtStartLooksAsItsReference() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        CompareWithReference(form, QStringLiteral("window"));
    }

    // The spring where a run without stiffness leaves it, at the initial
    // displacement, whenever the run is stopped.
    void springAfterARunLooksAsItsReference() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Edit2->setText(QStringLiteral("0"));
        QTimer::singleShot(0, &form, [&] { form.Button2Click(); });
        form.Button1Click();
        QCOMPARE(form.Chart1->SeriesList().size(), 1);
        QTest::qWait(0); // the last picture shown
        CompareWithReference(*form.Image1, QStringLiteral("spring-after-a-run"));
    }

    // A damped wave of 2,000 points on automatic axes: fifteen time labels,
    // fractional displacement labels, the grid across the line.
    void chartWithALineLooksAsItsReference() {
        ChartOnItsOwn subject;
        auto* line = new TFastLineSeries(&subject.owner);
        line->SetSeriesColor(0x0000FF);
        line->SetParentChart(subject.chart);
        for (int i = 0; i < 2000; ++i) {
            const double t = 0.05 * i;
            line->AddXY(t, 14.5 * std::exp(-0.02 * t) * std::cos(t));
        }
        CompareWithReference(subject.owner, QStringLiteral("chart-line"));
    }

    // No line: labels on all four sides, grouped thousands, decimals.
    void chartWithFourAxesLooksAsItsReference() {
        ChartOnItsOwn subject;
        subject.chart->BottomAxis().SetAutomatic(false);
        subject.chart->LeftAxis().SetAutomatic(false);
        subject.chart->BottomAxis().SetRange(-2500, 12345.678);
        subject.chart->LeftAxis().SetRange(-0.0125, 0.0375);
        CompareWithReference(subject.owner, QStringLiteral("chart-four-axes"));
    }
};

QTEST_MAIN(WindowReferenceTest)
#include "window_reference_test.moc"
