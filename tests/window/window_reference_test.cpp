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
#include "image_difference.h"
#include "program_look.h"
#include "spring_picture.h"
#include "tchart.h"
#include "tfast_line_series.h"
#include "tform1.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

QString ReferenceFile(const QString& name) {
    return QStringLiteral(ZUVAR_REFERENCE_DIR "/%1.png").arg(name);
}

// The pixels that differ in red over a pale copy of the expected picture.
QImage DifferenceImage(const QImage& actual, const QImage& expected) {
    QImage difference = expected.convertToFormat(QImage::Format_RGB32);
    QPainter(&difference).fillRect(difference.rect(), QColor(255, 255, 255, 200));
    for (int y = 0; y < std::min(actual.height(), expected.height()); ++y)
        for (int x = 0; x < std::min(actual.width(), expected.width()); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                difference.setPixel(x, y, qRgb(255, 0, 0));
    return difference;
}

// Compares the widget's picture with the reference called `name`, or renews
// that; at another device pixel ratio than 1, with the ratio in the name.
// A failure leaves the picture and the difference in the working folder.
void CompareWithReference(QWidget& widget, QString name) {
    if (widget.devicePixelRatio() != 1.0)
        name += QStringLiteral("-%1x").arg(widget.devicePixelRatio());
    const QImage actual = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString referenceFile = ReferenceFile(name);

    if (qEnvironmentVariableIntValue("ZUVAR_RENEW_REFERENCE") == 1) {
        QVERIFY(actual.save(referenceFile));
        QSKIP(qPrintable(QStringLiteral("reference renewed: ") + referenceFile));
    }
    // The references are the program's, the same on every Qt and platform:
    // one that cannot be read is a failure, never a reason to skip.
    QVERIFY2(QFile::exists(referenceFile),
             qPrintable(QStringLiteral("no reference picture %1 to compare with; "
                                       "ZUVAR_RENEW_REFERENCE=1 makes it")
                            .arg(referenceFile)));
    const QImage expected = QImage(referenceFile).convertToFormat(QImage::Format_RGB32);
    const QString difference = FirstDifference(actual, expected);
    if (!difference.isEmpty()) {
        const QString actualFile =
            QDir::current().absoluteFilePath(name + QStringLiteral("-actual.png"));
        const QString differenceFile =
            QDir::current().absoluteFilePath(name + QStringLiteral("-difference.png"));
        actual.save(actualFile);
        DifferenceImage(actual, expected).save(differenceFile);
        QFAIL(qPrintable(difference + QStringLiteral("; see ") + actualFile +
                         QStringLiteral(" and ") + differenceFile));
    }
}

} // namespace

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
