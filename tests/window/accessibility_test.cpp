// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology reads from the window: every control's role,
// name and description, the summaries that follow the runs, and the check
// boxes working through their accessible action.
#include "formula_panel.h"
#include "run_driver.h"
#include "spring_picture.h"
#include "tchart.h"
#include "tform1.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QRegularExpression>

#include <chrono>
#include <functional>

namespace {

// The window with a clock of the test's own: it stands still unless a test
// makes it move.
struct Window {
    std::function<std::chrono::milliseconds()> time = [] { return std::chrono::milliseconds(0); };
    // The form's clock calls `time` anew at each reading, so a test may replace `time` after the
    // window is built. `time` is declared before the form and so outlives it.
    TForm1 form{nullptr, [this] { return std::chrono::steady_clock::time_point(time()); }};
    RunWatchdog watchdog{form};
    Window() {
        form.SetFailureDisplay([](const QString&, const QString&) {});
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("the window was not exposed");
    }
};

// Never returns null: qFatal ends the program, so callers use the result unchecked.
QAccessibleInterface* Accessible(QWidget* widget) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    if (!interface)
        qFatal("no accessible interface for %s", widget->metaObject()->className());
    return interface;
}

QString Description(QWidget* widget) {
    return Accessible(widget)->text(QAccessible::Description);
}

} // namespace

// Each test function, and each row of the data-driven one, builds a Window of its own, so no run
// or ticked box carries over. The tests act on the form's widgets and read the result back as
// accessible text.
class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlHasItsRoleNameAndDescription_data();
    void everyControlHasItsRoleNameAndDescription();
    void summariesFollowTheRunsAndEndsOfRuns();
    void summaryDuringARunChangesOnceASecondAndAtItsEnd();
    void checkBoxesReactToTheirAccessibleAction();
};

using ControlOf = QWidget* (*)(TForm1&);
Q_DECLARE_METATYPE(ControlOf)

void AccessibilityTest::everyControlHasItsRoleNameAndDescription_data() {
    // A row holds a function that finds the control, not the control itself, because the row's
    // window is built only when the test function runs.
    QTest::addColumn<ControlOf>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    // A row that gives no description passes on a null string, which the test takes as "do not
    // compare".
    const auto row = [](const char* tag, ControlOf control, QAccessible::Role role,
                        const QString& name, const QString& description = QString()) {
        // The role goes in as an int because the type streamed must be exactly the column's.
        QTest::newRow(tag) << control << int(role) << name << description;
    };
    // The lambdas capture nothing, so they convert to ControlOf; the return type is spelled out
    // because a lambda returning the member's own pointer type would not convert.
    row(
        "Chart1", [](TForm1& f) -> QWidget* { return f.Chart1; }, QAccessible::Chart, "Graf",
        "Výchylka x [m] v závislosti na čase t [s]. Osa t od 0 do 0 s, osa x od 0 do 0 m. "
        "Žádný běh.");
    row(
        "Image1", [](TForm1& f) -> QWidget* { return f.Image1; }, QAccessible::Graphic, "Pružina",
        "Pružina se závažím; obrázek je prázdný.");
    row(
        "tlumene", [](TForm1& f) -> QWidget* { return f.tlumene; }, QAccessible::Graphic,
        "Vzorce tlumeného kmitání",
        "F = −k·x − B·v; a = F/m; v = v + a·dt; x = x + v·dt; t = t + dt");
    row(
        "buzene", [](TForm1& f) -> QWidget* { return f.buzene; }, QAccessible::Graphic,
        "Vzorce buzeného kmitání",
        "F = −k·x − B·v + F0·sin(Ω·t); a = F/m; v = v + a·dt; x = x + v·dt; t = t + dt");
    row(
        "Panel1", [](TForm1& f) -> QWidget* { return f.Panel1; }, QAccessible::Pane, "");
    row(
        "Output", [](TForm1& f) -> QWidget* { return f.Output; }, QAccessible::EditableText,
        "Výstup");
    row(
        "Edit1", [](TForm1& f) -> QWidget* { return f.Edit1; }, QAccessible::EditableText,
        "Hmotnost m [kg]");
    row(
        "Edit5", [](TForm1& f) -> QWidget* { return f.Edit5; }, QAccessible::EditableText,
        "Amp. budící síly F [N]");
    row(
        "Edit6", [](TForm1& f) -> QWidget* { return f.Edit6; }, QAccessible::EditableText,
        "Frekv. budící síly Ω", "úhlová frekvence budící síly Ω v rad/s");
    row(
        "Button1", [](TForm1& f) -> QWidget* { return f.Button1; }, QAccessible::Button, "Start");
    row(
        "CheckBox2", [](TForm1& f) -> QWidget* { return f.CheckBox2; }, QAccessible::CheckBox,
        "Buzené zuvar");
}

void AccessibilityTest::everyControlHasItsRoleNameAndDescription() {
    QFETCH(ControlOf, control);
    QFETCH(int, role);
    // A fresh window, on which the chart's expected text depends: axes from 0 to 0 and no run.
    Window w;
    QAccessibleInterface* interface = Accessible(control(w.form));
    QCOMPARE(int(interface->role()), role);
    QTEST(interface->text(QAccessible::Name), "name");
    QFETCH(QString, description);
    if (!description.isNull())
        QCOMPARE(interface->text(QAccessible::Description), description);
}

void AccessibilityTest::summariesFollowTheRunsAndEndsOfRuns() {
    Window w;
    DuringNextRun(w.form, 3);
    QTest::mouseClick(w.form.Button1, Qt::LeftButton);
    // Told at once when the run ends: its colour and last point.
    QVERIFY2(Description(w.form.Chart1)
                 .endsWith("Běhů: 1. 1. červená, poslední bod t = 0.15 s, x = 14.7762 m."),
             qPrintable(Description(w.form.Chart1)));
    QCOMPARE(Description(w.form.Image1),
             QStringLiteral("Pružina se závažím, výchylka x = 14.7762 m."));
    w.form.Edit1->setText(QStringLiteral("0")); // the next run fails in its first step
    QTest::mouseClick(w.form.Button1, Qt::LeftButton);
    QTest::mouseClick(w.form.Button2, Qt::LeftButton);
    // The failed run still counts as the second line, though it has no points. The count and the
    // ending are checked apart because the first line's summary stands between them.
    QVERIFY2(Description(w.form.Chart1).contains("Běhů: 2. ") &&
                 Description(w.form.Chart1).endsWith("2. zelená, bez bodů."),
             qPrintable(Description(w.form.Chart1)));
    QTest::mouseClick(w.form.Button3, Qt::LeftButton); // Clear: no runs, told at once
    QVERIFY2(Description(w.form.Chart1).endsWith("Žádný běh."),
             qPrintable(Description(w.form.Chart1)));
}

void AccessibilityTest::summaryDuringARunChangesOnceASecondAndAtItsEnd() {
    // The clock moves 100 ms with every point of the newest line, so the
    // summaries may change at every tenth step (t = 0.5 s, 1 s, ...) and
    // once more when the run ends, at its last point.
    Window w;
    // Points lie 0.05 s apart, so the tenth, at t = 0.5 s, puts the clock at 10 × 100 = 1000 ms.
    // With no line yet the clock reads 0.
    w.time = [&w] {
        const auto& lines = w.form.Chart1->SeriesList();
        const auto points = lines.isEmpty() ? 0 : lines.back()->points().size();
        return std::chrono::milliseconds(100 * static_cast<long long>(points));
    };
    const QRegularExpression lastPoint(QStringLiteral("poslední bod t = (\\S+) s"));
    QStringList times;
    QStringList springs;
    // The text before the run is the starting point, so the sampler records only what differs from
    // it.
    QString seen = Description(w.form.Chart1);
    QTimer sampler; // at every event pass of the run
    QObject::connect(&sampler, &QTimer::timeout, &w.form, [&] {
        const QString now = Description(w.form.Chart1);
        if (now == seen)
            return;
        // Each change of the chart's text adds one entry to both lists, so a summary changing too
        // often would make them longer than expected.
        seen = now;
        times << lastPoint.match(now).captured(1);
        springs << Description(w.form.Image1);
    });
    // With an interval of 0 the timer fires whenever the event loop comes round, so it can see
    // each summary before the next replaces it.
    sampler.start(0);
    // 95 steps of 0.05 s end at t = 4.75 s, between two full seconds of the clock (9000 and 10000
    // ms), so the summary at the end differs from the last periodic one.
    DuringNextRun(w.form, 95);
    QTest::mouseClick(w.form.Button1, Qt::LeftButton);
    sampler.stop();
    // The closing summary is read here by hand, as the sampler has been stopped: nine sampled
    // times, 0.5 to 4.5, and this tenth, 4.75.
    times << lastPoint.match(Description(w.form.Chart1)).captured(1);
    QCOMPARE(times, QStringList({"0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "4.75"}));
    // The picture's description is refreshed with the chart's.
    QCOMPARE(springs.size(), 9);
    QVERIFY2(springs.constFirst().startsWith("Pružina se závažím, výchylka x = "),
             qPrintable(springs.constFirst()));
    // The last sampled text belongs to t = 4.5 s; the picture must since have moved on to the
    // run's last point.
    QVERIFY(springs.constLast() != Description(w.form.Image1));
}

void AccessibilityTest::checkBoxesReactToTheirAccessibleAction() {
    Window w;
    // Returns nothing, as QVERIFY needs: on failure it executes a plain return, which leaves this
    // lambda and not the test function.
    const auto toggle = [](QWidget* box) {
        QAccessibleActionInterface* actions = Accessible(box)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
    };
    // Ticking CheckBox2 has to bring up Panel3 and swap the formulas tlumene for buzene, so the
    // checks cover what the form does and not just the box's state.
    toggle(w.form.CheckBox2);
    QVERIFY(w.form.CheckBox2->isChecked());
    QVERIFY(w.form.Panel3->isVisible());
    QVERIFY(w.form.buzene->isVisible());
    QVERIFY(!w.form.tlumene->isVisible());
    toggle(w.form.CheckBox1);
    QCOMPARE(w.form.runControl().stepDelayMs(), 50);
    // Code and the space key change the state too, each change once.
    w.form.CheckBox2->setChecked(false);
    QVERIFY(!w.form.Panel3->isVisible());
    QVERIFY(w.form.tlumene->isVisible());
    w.form.CheckBox1->setFocus();
    // CheckBox1 is still ticked from the accessible action, so the space key unticks it and the
    // delay goes from 50 ms back to 0.
    QTest::keyClick(w.form.CheckBox1, Qt::Key_Space);
    QCOMPARE(w.form.runControl().stepDelayMs(), 0);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
