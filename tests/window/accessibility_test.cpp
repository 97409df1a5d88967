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
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

struct Window {
    TForm1 form;
    RunWatchdog watchdog{form};
    Window() {
        form.SetFailureDisplay([](const QString&, const QString&) {});
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("the window was not exposed");
    }
};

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

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlHasItsRoleNameAndDescription_data();
    void everyControlHasItsRoleNameAndDescription();
    void summariesFollowTheRunsAndEndsOfRuns();
    void summaryDuringARunChangesAtMostOnceASecond();
    void checkBoxesReactToTheirAccessibleAction();
};

using ControlOf = QWidget* (*)(TForm1&);
Q_DECLARE_METATYPE(ControlOf)

void AccessibilityTest::everyControlHasItsRoleNameAndDescription_data() {
    QTest::addColumn<ControlOf>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const auto row = [](const char* tag, ControlOf control, QAccessible::Role role,
                        const QString& name, const QString& description = QString()) {
        QTest::newRow(tag) << control << int(role) << name << description;
    };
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
    QVERIFY2(Description(w.form.Chart1).contains("Běhů: 2. ") &&
                 Description(w.form.Chart1).endsWith("2. zelená, bez bodů."),
             qPrintable(Description(w.form.Chart1)));
    QTest::mouseClick(w.form.Button3, Qt::LeftButton); // Clear: no runs, told at once
    QVERIFY2(Description(w.form.Chart1).endsWith("Žádný běh."),
             qPrintable(Description(w.form.Chart1)));
}

void AccessibilityTest::summaryDuringARunChangesAtMostOnceASecond() {
    // The description as it stands at every pass of a run: it may change
    // once a second at the most, and once more as the run ends.
    Window w;
    QStringList seen{Description(w.form.Chart1)};
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, &w.form, [&] {
        const QString now = Description(w.form.Chart1);
        if (now != seen.back())
            seen << now;
    });
    sampler.start(0);
    QElapsedTimer clock;
    clock.start();
    DuringNextRun(w.form, 1500);
    QTest::mouseClick(w.form.Button1, Qt::LeftButton);
    const double seconds = static_cast<double>(clock.elapsed()) / 1000;
    sampler.stop();
    const int changes = static_cast<int>(seen.size()) - 1;
    QVERIFY2(
        changes >= 1 && changes <= std::ceil(seconds) + 1,
        qPrintable(QStringLiteral("%1 changes in %2 s of 1,500 passes").arg(changes).arg(seconds)));
    QVERIFY2(Description(w.form.Chart1).contains(QStringLiteral("t = 75 s")),
             qPrintable(Description(w.form.Chart1)));
}

void AccessibilityTest::checkBoxesReactToTheirAccessibleAction() {
    Window w;
    const auto toggle = [](QWidget* box) {
        QAccessibleActionInterface* actions = Accessible(box)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
    };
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
    QTest::keyClick(w.form.CheckBox1, Qt::Key_Space);
    QCOMPARE(w.form.runControl().stepDelayMs(), 0);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
