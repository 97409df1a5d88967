// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "failure.h"
#include "failure_display.h"
#include "formula_panel.h"
#include "nesting_limit.h"
#include "run_driver.h"
#include "spring_picture.h"
#include "tchart.h"
#include "tfast_line_series.h"
#include "tform1.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// One call of the failure display, held as copies of both strings so that a test can check them
// after the Start that failed has returned.
struct ShownFailure {
    QString caption;
    QString text;
};

// A shown window whose failure messages are collected instead of shown.
struct Window {
    // The members depend on their order: the watchdog takes a reference to the form, so it is
    // built after it and destroyed before it.
    TForm1 form;
    RunWatchdog watchdog{form};
    QList<ShownFailure> failures;
    Window() {
        // The callback keeps a pointer to this Window and appends to its list, so it must not be
        // called once the Window is gone. With it set, a failed Start returns without waiting for
        // anyone to press OK.
        form.SetFailureDisplay([this](const QString& caption, const QString& text) {
            failures.append({caption, text});
        });
        form.show();
        // QVERIFY would merely return from the constructor and let the test go on with a window
        // that is not ready, so qFatal ends the whole program.
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("the window was not exposed");
    }
    // Starts a run and stops it once its line holds `points` points; see
    // DuringNextRun.
    void Run(
        std::size_t points, std::function<bool()> during = [] { return true; }) {
        // The stop must be arranged before the click: the run goes on inside the click, which
        // returns when the run is over. When `during` returns true the run is stopped at that
        // point; a callback that returns false keeps it going and has to arrange the stop itself.
        DuringNextRun(form, points, std::move(during));
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    }
    // Lines count from 0 in the order of the Starts, and a Start that failed on its input has a
    // line too. Clear empties the list, so look a line up again after it.
    TFastLineSeries* line(int i) { return form.Chart1->SeriesList().at(i); }
};

// The caption expected on failure messages, worked out from the path of the running test program,
// so it stays right if the program is renamed.
QString Title() {
    return QString::fromStdString(
        ApplicationTitle(QCoreApplication::applicationFilePath().toStdString()));
}

} // namespace

// Tests the main window from outside, by clicking its controls, typing into its fields and reading
// back its chart and run state. Each test builds a window of its own, so no lines or texts carry
// over. A Start runs its whole loop inside the click while still handling events; whatever is to
// stop it or look at it half-way must therefore be set up beforehand, through DuringNextRun or a
// timer. Qt Test calls the slots in the order declared, and a slot ending in _data supplies the
// rows for the test it is named after.
class TForm1Test : public QObject {
    Q_OBJECT
private slots:
    void controlsAreInTheirPlaces_data();
    void controlsAreInTheirPlaces();
    void freshWindowShowsItsDefaults();
    void labelsEndBeforeTheirFields();
    void windowUsesTheFaceItBrings();
    void focusStartsInEdit1AndTabFollowsTheColumn();
    void checkBox2SwapsPanelsAndKeepsTheDrivingTexts();
    void startDrawsARedLineFromTheFirstStep();
    void fifthRunIsRedAgainAndClearEmptiesThePlot();
    void badFieldIsReportedAndStopReenablesTheButtons();
    void failureIsShownInAModalErrorBox();
    void longFailureMessageIsShownWholeInABoxThatFitsTheScreen();
    void fieldHoldingMegabytesKeepsItWholeAndStaysEditable();
    void nestedStartFailureIsCaughtByItsOwnHandler();
    void stopAndStartAgainAndAgainNeverExhaustTheStack();
    void closingDuringARunWaitsForStart();
    void commaLocaleReadsCommaNumbers();
    void defaultsStartARunUnderTheLocaleTheWindowWasMadeIn_data();
    void defaultsStartARunUnderTheLocaleTheWindowWasMadeIn();
    void resizingKeepsTheColumnAndShrinksThePlot();
    void everyControlCanBeScrolledIntoViewOnASmallWindow_data();
    void everyControlCanBeScrolledIntoViewOnASmallWindow();
    void panelsCoverWhatLiesBehindThem();
};

// The name serves both as the row's label and as the key the test looks the control up by, so a
// new row needs an entry in the test's map as well. Positions are relative to the named parent.
void TForm1Test::controlsAreInTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    const auto row = [](const char* name, const char* parent, int l, int t, int w, int h) {
        QTest::newRow(name) << name << parent << QRect(l, t, w, h);
    };
    // The sizes fit together: Panel1 keeps a 1 pixel bevel, Panel2 spans 1 to 344, Chart1 begins
    // at 345 and ends at 345 + 753 = 1098, and the last pixel column is bevel again, 1099 in all.
    // In height it is 1 + 690 + 1 = 692.
    row("ScrollBox", "TForm1", 0, 0, 1099, 692);
    row("Panel1", "ScrollBox", 0, 0, 1099, 692);
    row("Chart1", "Panel1", 345, 1, 753, 690);
    row("Panel2", "Panel1", 1, 1, 344, 690);
    row("Image1", "Panel2", 208, 16, 129, 673);
    row("GroupBox1", "Panel2", 8, 0, 193, 681);
    row("Edit1", "GroupBox1", 120, 88, 57, 21);
    row("Edit2", "GroupBox1", 120, 120, 57, 21);
    row("Edit3", "GroupBox1", 120, 152, 57, 21);
    row("Edit4", "GroupBox1", 120, 184, 57, 21);
    row("buzene", "GroupBox1", 8, 296, 177, 129);
    row("Button1", "GroupBox1", 16, 448, 75, 25);
    row("Button2", "GroupBox1", 16, 488, 75, 25);
    row("Button3", "GroupBox1", 16, 528, 75, 25);
    row("CheckBox1", "GroupBox1", 120, 448, 57, 17);
    row("Output", "GroupBox1", 8, 584, 177, 89);
    // Shares its top and height with buzene and overlaps it, which works because only one of the
    // two is visible at a time.
    row("tlumene", "GroupBox1", 16, 296, 161, 129);
    row("CheckBox2", "GroupBox1", 16, 32, 97, 17);
    // A child of Panel2 and not of GroupBox1, although it lies over the group box. It ends at 216
    // + 73 = 289, above the 296 where buzene and tlumene begin.
    row("Panel3", "Panel2", 16, 216, 177, 73);
    row("Edit5", "Panel3", 112, 12, 57, 21);
    row("Edit6", "Panel3", 112, 44, 57, 21);
}

// Looks up the control and its parent by name and compares both the parent and the geometry. A
// hidden control keeps its geometry, so buzene and Panel3 are checked without being shown.
void TForm1Test::controlsAreInTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    Window w;
    TForm1& form = w.form;
    const std::map<QString, QWidget*> controls{
        {"TForm1", &form},
        {"ScrollBox", form.ScrollBox},
        {"Panel1", form.Panel1},
        {"Chart1", form.Chart1},
        {"Panel2", form.Panel2},
        {"Image1", form.Image1},
        {"GroupBox1", form.GroupBox1},
        {"Edit1", form.Edit1},
        {"Edit2", form.Edit2},
        {"Edit3", form.Edit3},
        {"Edit4", form.Edit4},
        {"buzene", form.buzene},
        {"Button1", form.Button1},
        {"Button2", form.Button2},
        {"Button3", form.Button3},
        {"CheckBox1", form.CheckBox1},
        {"Output", form.Output},
        {"tlumene", form.tlumene},
        {"CheckBox2", form.CheckBox2},
        {"Panel3", form.Panel3},
        {"Edit5", form.Edit5},
        {"Edit6", form.Edit6},
    };
    // at() throws on a name missing from the map, so a mistyped row cannot pass unnoticed.
    QWidget* control = controls.at(name);
    // Panel1 stands in the scroll box's viewport, which covers the box.
    QWidget* parentWidget = control->parentWidget();
    if (parentWidget == form.ScrollBox->viewport()) {
        // Naming the scroll box as the parent is fair only while the viewport fills it exactly;
        // otherwise positions in the viewport and in the box would differ.
        QCOMPARE(form.ScrollBox->viewport()->geometry(), form.ScrollBox->rect());
        parentWidget = form.ScrollBox;
    }
    QCOMPARE(parentWidget, controls.at(parent));
    QCOMPARE(control->geometry(), geometry);
}

// Pins the state before any Start: damped mode, all buttons enabled, no line and no picture.
void TForm1Test::freshWindowShowsItsDefaults() {
    Window w;
    TForm1& f = w.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("Zuvar"));
    QCOMPARE(f.size(), QSize(1099, 692));
    const InputTexts inputs = f.ReadInputs();
    // The order is Edit1 to Edit6. The point in "0.1" depends on the default locale, since the
    // window writes its defaults in the locale it is made in; under a Czech one this text would be
    // "0,1".
    QCOMPARE(inputs, (InputTexts{"1", "1", "0.1", "15", "1", "1"}));
    QCOMPARE(f.Label3->text(), QStringLiteral("Tlumení B [N.s/m)"));
    QCOMPARE(f.Label4->text(), QStringLiteral("Poč. výchylka x [m]"));
    QCOMPARE(f.Label5->text(), QStringLiteral("Amp. budící síly F [N]"));
    QCOMPARE(f.Label7->text(), QStringLiteral("Frekv. budící síly "));
    QCOMPARE(f.Label6->text(), QStringLiteral("Ω"));
    QCOMPARE(f.CheckBox2->text(), QStringLiteral("Buzené zuvar"));
    QCOMPARE(f.GroupBox1->title(), QStringLiteral("Setup"));
    QVERIFY(f.tlumene->isVisible());
    QVERIFY(!f.buzene->isVisible());
    QVERIFY(!f.Panel3->isVisible());
    // isVisible() is false for a child of a hidden parent, so Edit5 follows Panel3 without being
    // hidden itself.
    QVERIFY(!f.Edit5->isVisible());
    QVERIFY(!f.CheckBox1->isChecked());
    QVERIFY(!f.CheckBox2->isChecked());
    QVERIFY(f.Button1->isEnabled() && f.Button2->isEnabled() && f.Button3->isEnabled());
    QVERIFY(f.Output->toPlainText().isEmpty());
    QCOMPARE(f.Image1->surface(), nullptr);
    QCOMPARE(f.LineCount(), 0);
    // -1 stands for no run yet. The first Start makes it 0, and Clear sets it back to -1.
    QCOMPARE(f.runControl().runIndex(), -1);
    QCOMPARE(f.runControl().stepDelayMs(), 0);
    QCOMPARE(f.Edit1->accessibleName(), QStringLiteral("Hmotnost m [kg]"));
}

// Measures the captions in the font really in use, because a label's own width does not tell
// whether its text runs into the field.
void TForm1Test::labelsEndBeforeTheirFields() {
    Window w;
    TForm1& f = w.form;
    f.CheckBox2->click();
    // Label7 is paired with Label6, the omega, as that is what follows its text. Both members of a
    // pair need the same parent, since x() is relative to it.
    const std::pair<QLabel*, QWidget*> pairs[] = {
        {f.Label1, f.Edit1}, {f.Label2, f.Edit2}, {f.Label3, f.Edit3},
        {f.Label4, f.Edit4}, {f.Label5, f.Edit5}, {f.Label7, f.Label6},
    };
    for (const auto& [label, field] : pairs) {
        const int textEnd = label->x() + label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(textEnd <= field->x(),
                 qPrintable(QStringLiteral("'%1' ends at %2, its field at %3")
                                .arg(label->text())
                                .arg(textEnd)
                                .arg(field->x())));
    }
    // A check box's caption fits beside its indicator.
    for (QCheckBox* box : {f.CheckBox1, f.CheckBox2}) {
        const QStyle* style = box->style();
        // The caption starts after the indicator and the style's spacing, so all three widths must
        // fit. CheckBox1 has just 57 pixels for them.
        const int textEnd = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                            style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
                            box->fontMetrics().horizontalAdvance(box->text());
        QVERIFY2(textEnd <= box->width(), qPrintable(QStringLiteral("'%1' needs %2 of %3 pixels")
                                                         .arg(box->text())
                                                         .arg(textEnd)
                                                         .arg(box->width())));
    }
}

void TForm1Test::windowUsesTheFaceItBrings() {
    // The face comes with the program, whatever the machine has installed;
    // the omega is in it too, so no other face stands in for it.
    Window w;
    for (QWidget* control : std::initializer_list<QWidget*>{w.form.Label1, w.form.Label6,
                                                            w.form.CheckBox2, w.form.Chart1}) {
        // QFontInfo tells which font was really matched; the QFont itself would repeat the
        // requested family even if another had been put in its place.
        QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Zuvar Sans"));
        QCOMPARE(QFontInfo(control->font()).pixelSize(), 11);
    }
    QVERIFY(w.form.Label6->fontMetrics().inFont(QChar(0x03A9)));
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Zuvar Serif")));
}

// Walks the whole Tab circle twice, first with the driving fields hidden and then with them shown.
void TForm1Test::focusStartsInEdit1AndTabFollowsTheColumn() {
    Window w;
    TForm1& f = w.form;
    f.activateWindow();
    // Keyboard focus exists only in the active window; before activation focusWidget() could be
    // null and the key presses would have no target.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(QApplication::focusWidget(), f.Edit1);
    // Each entry is the control reached after a press, so the list begins with the one after Edit1
    // and ends back at Edit1, where the second walk starts. Edit5 and Edit6 are passed over
    // because Panel3 is hidden. Output is in the circle too, so Tab there has to move the focus
    // and not be taken as text.
    const QList<QWidget*> damped = {f.Edit2,   f.Edit3,     f.Edit4,  f.Button1,   f.Button2,
                                    f.Button3, f.CheckBox1, f.Output, f.CheckBox2, f.Edit1};
    for (QWidget* next : damped) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // click() leaves the focus on Edit1; the second list counts on that.
    f.CheckBox2->click();
    const QList<QWidget*> driven = {f.Edit2,     f.Edit3,   f.Edit4,     f.Button1,
                                    f.Button2,   f.Button3, f.CheckBox1, f.Output,
                                    f.CheckBox2, f.Edit5,   f.Edit6,     f.Edit1};
    for (QWidget* next : driven) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TForm1Test::checkBox2SwapsPanelsAndKeepsTheDrivingTexts() {
    Window w;
    TForm1& f = w.form;
    // The point lies at the left end, half-way down the 17 pixel high box, where the indicator is.
    QTest::mouseClick(f.CheckBox2, Qt::LeftButton, {}, QPoint(5, 8));
    QVERIFY(f.CheckBox2->isChecked());
    QVERIFY(f.buzene->isVisible());
    QVERIFY(!f.tlumene->isVisible());
    QVERIFY(f.Panel3->isVisible());
    f.Edit5->setText(QStringLiteral("2.5"));
    // Not a number on purpose: swapping the panels must neither check nor reset a text, and
    // ReadInputs must return it even while the field is hidden.
    f.Edit6->setText(QStringLiteral("abc"));
    QTest::mouseClick(f.CheckBox2, Qt::LeftButton, {}, QPoint(5, 8));
    QVERIFY(!f.buzene->isVisible());
    QVERIFY(f.tlumene->isVisible());
    QVERIFY(!f.Panel3->isVisible());
    QCOMPARE(f.ReadInputs()[4], std::string("2.5"));
    QCOMPARE(f.ReadInputs()[5], std::string("abc"));
    QTest::mouseClick(f.CheckBox2, Qt::LeftButton, {}, QPoint(5, 8));
    QCOMPARE(f.Edit5->text(), QStringLiteral("2.5"));
}

void TForm1Test::startDrawsARedLineFromTheFirstStep() {
    Window w;
    bool disabledDuringRun = false;
    // The callback runs during the click, when the buttons are in their running state. It carries
    // its finding out in a flag because QVERIFY returns without a value, which a callback
    // returning bool cannot do.
    w.Run(3, [&] {
        disabledDuringRun = !w.form.Button1->isEnabled() && !w.form.Button3->isEnabled() &&
                            w.form.Button2->isEnabled();
        return true;
    });
    QVERIFY(disabledDuringRun);
    QCOMPARE(w.form.LineCount(), 1);
    TFastLineSeries* line = w.line(0);
    // The red sits in the lowest byte: TColor is ordered blue, green, red from the top.
    QCOMPARE(line->SeriesColor(), TColor{0x0000FF});
    // The first point is the state after one step of 0.05, not the starting position at time 0.
    QCOMPARE(line->points()[0].t, 0.05);
    // With the defaults 1, 1, 0.1 and 15 the speed after one step is -15 × 0.05 = -0.75, and the
    // position moves with that new speed: 15 - 0.75 × 0.05 = 14.9625. Moving with the old speed,
    // 0, would leave it at 15.
    QCOMPARE(line->points()[0].x, 14.9625);
    QVERIFY(w.form.Button1->isEnabled() && w.form.Button3->isEnabled());
    QVERIFY(w.form.Image1->surface() != nullptr);
    QCOMPARE(w.form.Chart1->BottomAxis().Maximum(), 50.0);
    QVERIFY(w.failures.isEmpty());
}

// The fourth line is black and the fifth red like the first, so the colours start over after four.
// Clear resets the run index and with it the colour, which the last run checks.
void TForm1Test::fifthRunIsRedAgainAndClearEmptiesThePlot() {
    Window w;
    for (int run = 0; run < 5; ++run)
        w.Run(1);
    QCOMPARE(w.form.LineCount(), 5);
    QCOMPARE(w.line(4)->SeriesColor(), TColor{0x0000FF});
    QCOMPARE(w.line(3)->SeriesColor(), TColor{0x000000});
    // A copy, not a pointer: the surface can be drawn on later, and the comparison after Clear
    // needs the picture as it was before.
    const QImage picture = *w.form.Image1->surface();
    QTest::mouseClick(w.form.Button3, Qt::LeftButton);
    QCOMPARE(w.form.LineCount(), 0);
    QCOMPARE(w.form.runControl().runIndex(), -1);
    QCOMPARE(*w.form.Image1->surface(), picture); // Clear leaves the picture
    w.Run(1);
    QCOMPARE(w.line(0)->SeriesColor(), TColor{0x0000FF});
}

// Start adds its line before the input fails, so an empty line stays behind and the run is left
// Halted, with Start and Clear disabled until Stop is pressed.
void TForm1Test::badFieldIsReportedAndStopReenablesTheButtons() {
    Window w;
    w.form.Edit1->setText(QStringLiteral("abc"));
    QTest::mouseClick(w.form.Button1, Qt::LeftButton);
    QCOMPARE(w.failures.size(), 1);
    QCOMPARE(w.failures[0].text, QStringLiteral("'abc' is not a valid floating point value."));
    QCOMPARE(w.failures[0].caption, Title());
    QCOMPARE(w.form.LineCount(), 1);
    QCOMPARE(w.line(0)->points().size(), std::size_t{0});
    QVERIFY(!w.form.Button1->isEnabled());
    QVERIFY(!w.form.Button3->isEnabled());
    QCOMPARE(w.form.runControl().state(), RunState::Halted);
    QTest::mouseClick(w.form.Button2, Qt::LeftButton);
    QVERIFY(w.form.Button1->isEnabled());
    QVERIFY(w.form.Button3->isEnabled());
}

// Uses a bare TForm1, with no failure display set, so that the form's own message box comes up.
void TForm1Test::failureIsShownInAModalErrorBox() {
    TForm1 form;
    const RunWatchdog watchdog(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Well formed but beyond the largest double, about 1.8e308, so it gives the overflow message
    // and not the one for an invalid number.
    form.Edit4->setText(QStringLiteral("1e400"));
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Queued before the click, since the click does not return while the box is open. The timer
    // fires in the box's own event loop, reads what it shows and closes it.
    QTimer::singleShot(0, &form, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        text = box->text();
        caption = box->windowTitle();
        icon = box->icon();
        buttons = box->standardButtons();
        box->accept();
    });
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(text, QStringLiteral("Floating point overflow."));
    QCOMPARE(caption, Title());
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(form.isVisible());
}

void TForm1Test::longFailureMessageIsShownWholeInABoxThatFitsTheScreen() {
    // A field holding a megabyte without a blank: its message is broken into
    // lines wherever they fall, and the box stays within the screen.
    TForm1 form;
    const RunWatchdog watchdog(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The closing x matters: digits alone would be a valid number far too large and give the
    // overflow message. With it the text has 1,048,577 characters and is no number at all.
    const QString text = QString(1 << 20, QLatin1Char('7')) + QStringLiteral("x");
    form.Edit1->setText(text);
    QString shown;
    QSize boxSize;
    QString caption;
    bool modal = false;
    QTimer::singleShot(0, &form, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        modal = box->isModal();
        caption = box->windowTitle();
        // Taken with the window frame, because the title bar and borders have to fit on the screen
        // as well.
        boxSize = box->frameGeometry().size();
        auto* lines = box->findChild<QAbstractItemView*>(QStringLiteral("message"));
        QVERIFY(lines);
        const QAbstractItemModel* model = lines->model();
        // The message is split over the rows of a list. They are joined with nothing between them,
        // so a character lost, added or doubled at a break shows up in the comparison below.
        for (int row = 0; row < model->rowCount(); ++row)
            shown += model->index(row, 0).data().toString();
        auto* buttons = box->findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QVERIFY(modal);
    QCOMPARE(caption, Title());
    QCOMPARE(shown, "'" + text + "' is not a valid floating point value.");
    const QSize screen = form.screen()->availableSize();
    QVERIFY2(boxSize.width() <= screen.width() && boxSize.height() <= screen.height(),
             qPrintable(QStringLiteral("box %1×%2 on a screen of %3×%4")
                            .arg(boxSize.width())
                            .arg(boxSize.height())
                            .arg(screen.width())
                            .arg(screen.height())));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// An ordinary QLineEdit cuts its text at 32767 characters by default, and this one gets 1,048,576.
// The whole text must survive a change of focus and reach ReadInputs.
void TForm1Test::fieldHoldingMegabytesKeepsItWholeAndStaysEditable() {
    Window w;
    QLineEdit* field = w.form.Edit1;
    const QString text(1 << 20, QLatin1Char('7'));
    field->setText(text);
    w.form.Edit2->setFocus(); // the focus goes and comes back
    field->setFocus();
    QCOMPARE(field->text(), text);
    QCOMPARE(QString::fromStdString(w.form.ReadInputs()[0]), text);
    // It shows the beginning of its text, in its frame.
    const QImage shown = field->grab().toImage();
    // Counts dark pixels as a sign that digits are drawn. Four columns at either side are left out
    // so that the frame's upright edges are not counted.
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 4; x < shown.width() - 4; ++x)
            dark += qGray(shown.pixel(x, y)) < 128;
    QVERIFY2(dark > 20, "no digits shown");
    // And a short text typed over it is an ordinary field's again.
    field->selectAll();
    // With everything selected, the first key replaces the megabyte and the rest add to it.
    QTest::keyClicks(field, QStringLiteral("2.5"));
    QCOMPARE(field->text(), QStringLiteral("2.5"));
    QCOMPARE(w.form.ReadInputs()[0], std::string("2.5"));
}

void TForm1Test::nestedStartFailureIsCaughtByItsOwnHandler() {
    // Stop, then Start in the same event pass: the nested Start fails on its
    // input and is reported by its own handler; the interrupted run goes on
    // with the stop flag that the failed Start cleared, on the new line.
    Window w;
    int stage = 0;
    auto* poll = new QTimer(&w.form);
    // The timer fires inside the event passes of the run that the click below starts, so these
    // handlers act in the middle of that run.
    QObject::connect(poll, &QTimer::timeout, &w.form, [&] {
        const auto& lines = w.form.Chart1->SeriesList();
        if (stage == 0 && lines.size() == 1 && lines[0]->points().size() >= 2) {
            // Moved on before the calls below, so that a timeout arriving while they work cannot
            // take this branch again.
            stage = 1;
            w.form.Edit1->setText(QStringLiteral("x"));
            w.form.Button2Click();
            w.form.Button1Click();
        } else if (stage == 1 && lines.size() == 2 && lines[1]->points().size() >= 3) {
            // The failed Start left the second line empty, so points on it can only come from the
            // interrupted run, now drawing there. This Stop ends that run and lets the click
            // return.
            stage = 2;
            poll->stop();
            w.form.Button2Click();
        }
    });
    poll->start(0);
    QTest::mouseClick(w.form.Button1, Qt::LeftButton);
    QCOMPARE(stage, 2);
    QCOMPARE(w.failures.size(), 1);
    QCOMPARE(w.failures[0].text, QStringLiteral("'x' is not a valid floating point value."));
    QCOMPARE(w.form.runControl().state(), RunState::Idle);
    // Two Starts, indices 0 and 1: the one that failed counts as well.
    QCOMPARE(w.form.runControl().runIndex(), 1);
}

// A close request during a run is put off: the window stays open, the run goes on, and the window
// closes once Start has returned.
void TForm1Test::closingDuringARunWaitsForStart() {
    auto w = std::make_unique<Window>();
    QPointer<TForm1> form = &w->form;
    bool stillOpen = false;
    bool stillRunning = false;
    std::size_t pointsAtClose = 0;
    w->Run(2, [&] {
        // Asked for with 2 points on the line. The state is noted at once, since by the time the
        // click returns the window is closed.
        form->close();
        stillOpen = form->isVisible();
        stillRunning = form->runControl().loopActive();
        pointsAtClose = w->line(0)->points().size();
        // Let the run go on for a few steps before Stop.
        DuringNextRun(*form, pointsAtClose + 3);
        // Keeps this call from stopping the run; the one set up just above does so 3 points later,
        // at 5 if the close came at 2. Those extra points prove that the close did not end the
        // run.
        return false;
    });
    QVERIFY(stillOpen);
    QVERIFY(stillRunning);
    QVERIFY(w->line(0)->points().size() > pointsAtClose);
    QVERIFY(!form->isVisible()); // closed as soon as Start returned
}

void TForm1Test::commaLocaleReadsCommaNumbers() {
    Window w;
    // A default-constructed QLocale is a copy of the current default, kept here so it can be put
    // back at the end.
    const QLocale original;
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    // setDefault() sends nothing to windows that already exist, so the test delivers the change
    // itself. sendEvent() handles it at once and does not take ownership, which lets the same
    // event be used twice.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(&w.form, &change);
    QTest::mouseClick(w.form.Button1, Qt::LeftButton);
    QCOMPARE(w.failures.size(), 1);
    QCOMPARE(w.failures[0].text, QStringLiteral("'0.1' is not a valid floating point value."));
    // The failed Start has left Start disabled, so Stop must come first or the next click would do
    // nothing.
    QTest::mouseClick(w.form.Button2, Qt::LeftButton);
    w.form.Edit3->setText(QStringLiteral("0,1"));
    // Blanks around a number are accepted, and the first step comes out the same as for plain
    // "15".
    w.form.Edit4->setText(QStringLiteral(" 15 "));
    w.Run(1);
    QCOMPARE(w.failures.size(), 1);
    QCOMPARE(w.line(1)->points()[0].x, 14.9625);

    QLocale::setDefault(QLocale::c());
    QCoreApplication::sendEvent(&w.form, &change);
    // The fields still hold the comma text, which the C locale refuses, so this Start ends in the
    // second failure.
    w.Run(1);
    QLocale::setDefault(original);
    QCOMPARE(w.failures.size(), 2);
    QCOMPARE(w.failures[1].text, QStringLiteral("'0,1' is not a valid floating point value."));
}

// Gives each locale with the spelling of the default damping expected in it. The other defaults
// are whole numbers and read the same everywhere.
void TForm1Test::defaultsStartARunUnderTheLocaleTheWindowWasMadeIn_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("damping");
    QTest::newRow("Czech") << QLocale(QLocale::Czech, QLocale::Czechia) << "0,1";
    QTest::newRow("C") << QLocale::c() << "0.1";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "0,1";
}

void TForm1Test::defaultsStartARunUnderTheLocaleTheWindowWasMadeIn() {
    QFETCH(QLocale, locale);
    QFETCH(QString, damping);
    const QLocale original;
    // Has to come before the Window is made, since the default texts are written then.
    QLocale::setDefault(locale);
    Window w;
    // Two points are needed to see the damping: the first step starts at speed 0, where damping
    // has no effect, and gives 14.9625 for whatever value was read.
    w.Run(2);
    // Put back before the checks, because a failing QCOMPARE returns at once and would leave the
    // locale changed for the tests that follow.
    QLocale::setDefault(original);
    QCOMPARE(w.form.Edit3->text(), damping);
    QCOMPARE(w.failures.size(), 0);
    // In the second step the acceleration is -(14.9625 - 0.1 × 0.75) = -14.8875, so the speed
    // becomes -0.75 - 0.744375 = -1.494375 and the position 14.9625 - 0.07471875 = 14.88778125.
    // With no damping it would be 14.88759375.
    QCOMPARE(w.line(0)->points()[1].x, 14.88778125);
}

void TForm1Test::resizingKeepsTheColumnAndShrinksThePlot() {
    Window w;
    // Narrower than the column: the chart goes; the column scrolls sideways.
    w.form.resize(300, 800);
    QCoreApplication::processEvents();
    // The column needs 344 + 2 = 346 pixels of width and the window has 300, hence the sideways
    // bar. That bar takes some of the 800 in height, so the expected height comes from the
    // viewport; enough is left that no upright bar is needed.
    QCOMPARE(w.form.Panel2->geometry(),
             QRect(1, 1, 344, w.form.ScrollBox->viewport()->height() - 2));
    QCOMPARE(w.form.Chart1->width(), 0);
    QVERIFY(w.form.ScrollBox->horizontalScrollBar()->isVisible());
    QVERIFY(!w.form.ScrollBox->verticalScrollBar()->isVisible());
    // Wider: the chart takes what the column leaves, and nothing scrolls.
    w.form.resize(1400, 900);
    QCoreApplication::processEvents();
    QCOMPARE(w.form.Panel1->geometry(), QRect(0, 0, 1400, 900));
    // The width is 1400 less the 345 up to the chart and 1 for the bevel, 1054; the height is 900
    // - 2 = 898.
    QCOMPARE(w.form.Chart1->geometry(), QRect(345, 1, 1054, 898));
    QCOMPARE(w.form.Image1->geometry(), QRect(208, 16, 129, 673));
    QVERIFY(!w.form.ScrollBox->horizontalScrollBar()->isVisible());
    QVERIFY(!w.form.ScrollBox->verticalScrollBar()->isVisible());
}

// The first two sizes are screens divided by their scaling: 1920 / 2 = 960, and 1366 / 1.25 =
// 1092.8, rounded to 1093. The last is tall enough by itself, but its sideways bar takes height
// away, so it needs an upright bar as well. The test expects that bar in every row.
void TForm1Test::everyControlCanBeScrolledIntoViewOnASmallWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920 x 1080 at 200 %") << QSize(960, 540);
    QTest::newRow("1366 x 768 at 125 %") << QSize(1093, 614);
    QTest::newRow("dragged down to 100 x 50") << QSize(100, 50);
    QTest::newRow("just lower than stated") << QSize(1099, 691);
    QTest::newRow("narrower than the column") << QSize(300, 692);
}

void TForm1Test::everyControlCanBeScrolledIntoViewOnASmallWindow() {
    QFETCH(QSize, size);
    Window w;
    TForm1& f = w.form;
    f.resize(size);
    QCoreApplication::processEvents();
    QVERIFY(f.ScrollBox->verticalScrollBar()->isVisible());
    QCOMPARE(f.Panel2->geometry(), QRect(1, 1, 344, 690)); // the whole column
    // Expressed in the form's coordinates, as are the control rectangles below, so that they can
    // be compared directly.
    const QRect viewport(f.ScrollBox->viewport()->mapTo(&f, QPoint(0, 0)),
                         f.ScrollBox->viewport()->size());
    QVERIFY(f.rect().contains(viewport));
    // Panel1's bevel on both sides of the column can be scrolled into view:
    // the column lies within Panel1's contents, and the scroll bars reach
    // its far edge.
    QVERIFY2(f.Panel1->contentsRect().contains(f.Panel2->geometry()),
             qPrintable(QStringLiteral("Panel1's contents %1 × %2, Panel2 ends at %3, %4")
                            .arg(f.Panel1->contentsRect().width())
                            .arg(f.Panel1->contentsRect().height())
                            .arg(f.Panel2->geometry().right())
                            .arg(f.Panel2->geometry().bottom())));
    f.ScrollBox->horizontalScrollBar()->setValue(f.ScrollBox->horizontalScrollBar()->maximum());
    f.ScrollBox->verticalScrollBar()->setValue(f.ScrollBox->verticalScrollBar()->maximum());
    // QRect's bottom right is the last pixel inside it, here the outermost bevel pixel, so
    // contains() is the right test.
    const QPoint farEdge = f.Panel1->mapTo(&f, f.Panel1->rect().bottomRight());
    QVERIFY2(
        viewport.contains(farEdge),
        qPrintable(QStringLiteral("Panel1's corner at %1, %2").arg(farEdge.x()).arg(farEdge.y())));
    f.CheckBox2->setChecked(true); // the driven fields too
    for (QWidget* control :
         std::initializer_list<QWidget*>{f.CheckBox2, f.Edit1, f.Edit4, f.Edit5, f.Edit6, f.buzene,
                                         f.Button1, f.CheckBox1, f.Button2, f.Button3, f.Output}) {
        // The scroll bars moved as far as they go towards the control.
        const QPoint inPanel = control->mapTo(f.Panel1, QPoint(0, 0));
        // Positions within Panel1 do not change with scrolling, so they can serve as scroll
        // values. A value past the maximum is cut to it, as happens for controls near the far
        // edge.
        f.ScrollBox->horizontalScrollBar()->setValue(inPanel.x());
        f.ScrollBox->verticalScrollBar()->setValue(inPanel.y());
        const QRect shown(control->mapTo(&f, QPoint(0, 0)), control->size());
        const QString where = QStringLiteral("%1 at %2, %3, %4 × %5")
                                  .arg(control->accessibleName())
                                  .arg(shown.x())
                                  .arg(shown.y())
                                  .arg(shown.width())
                                  .arg(shown.height());
        // In the 100 by 50 window Output, 177 by 89, can never be seen whole, so just its corner
        // is required there.
        if (viewport.width() >= control->width() && viewport.height() >= control->height())
            QVERIFY2(viewport.contains(shown), qPrintable(where));
        else // larger than the window: its corner, and as much of it as fits
            QVERIFY2(viewport.contains(shown.topLeft()), qPrintable(where));
    }
    // Tab brings a control out of sight into view.
    f.ScrollBox->verticalScrollBar()->setValue(0);
    f.Button3->setFocus();
    QTest::keyClick(&f, Qt::Key_Tab);                          // to CheckBox1
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // to Output
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Output));
    const QRect output(f.Output->mapTo(&f, QPoint(0, 0)), f.Output->size());
    QVERIFY(viewport.intersects(output));
}

void TForm1Test::panelsCoverWhatLiesBehindThem() {
    // Narrow enough that the chart no longer hides the middle of Panel1,
    // whose caption must stay covered; the picture box is still empty.
    Window w;
    // Panel1's middle is now x = 210, which falls behind Image1, at 209 to 337 in the window.
    w.form.resize(420, 692);
    const QImage window = w.form.grab().toImage();
    const QRect box = QRect(w.form.Image1->mapTo(&w.form, QPoint(0, 0)), w.form.Image1->size());
    // The picture's corner serves as the reference colour; any pixel that differs from it means
    // something behind shows through.
    const QRgb background = window.pixel(box.topLeft());
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (window.pixel(x, y) != background)
                QFAIL(qPrintable(
                    QStringLiteral("ink at %1, %2 behind the empty picture").arg(x).arg(y)));
}

void TForm1Test::stopAndStartAgainAndAgainNeverExhaustTheStack() {
    // Stop and Start in every event pass, each Start nesting inside the pass
    // of the run it stopped, three times as often as the nesting may go deep.
    Window w;
    const int pairs = 3 * NestedRunLimit();
    int pressed = 0;
    int deepest = 0;
    // Stops the current run and starts another inside it. It is a std::function so that it can
    // name itself when it queues the next press.
    std::function<void()> press = [&] {
        // Read before Stop, while the innermost run still counts.
        deepest = std::max(deepest, w.form.runControl().loopDepth());
        w.form.Button2Click();
        // The last press only stops. With nothing queued after it, the nested Starts can return
        // one after another.
        if (pressed == pairs)
            return;
        // Counted and queued before Start, which does not return until its run is over. Were the
        // timer set afterwards, nothing would be there to stop the new run.
        ++pressed;
        QTimer::singleShot(0, &w.form, press); // the next pass, at whatever depth
        w.form.Button1Click();
    };
    // A round ends when the outermost Start returns. A round that presses
    // nothing (Start left disabled, say) makes no progress; the rounds are
    // bounded so that it fails here instead of clicking for ever.
    for (int round = 0; pressed < pairs; ++round) {
        if (round == pairs)
            QFAIL(qPrintable(
                QStringLiteral("waited %1 rounds for %2 Stop-and-Start pairs; %3 pressed, "
                               "Start %4")
                    .arg(round)
                    .arg(pairs)
                    .arg(pressed)
                    .arg(w.form.Button1->isEnabled() ? "enabled" : "disabled")));
        // Queued first, so the press arrives during the run that the next click starts.
        QTimer::singleShot(0, &w.form, press);
        QTest::mouseClick(w.form.Button1, Qt::LeftButton);
    }
    // Equality checks both sides: the nesting really reached the limit, and never went beyond it.
    QCOMPARE(deepest, NestedRunLimit());
    // With three times as many pairs as the limit, some Starts must have been refused, and the
    // loop below accepts no other reason for a failure.
    QVERIFY(!w.failures.isEmpty());
    for (const ShownFailure& failure : std::as_const(w.failures))
        QCOMPARE(failure.text, QString(kTooDeeplyNestedMessage) + '.');
    QCOMPARE(w.form.runControl().state(), RunState::Idle);
    QVERIFY(w.form.Button1->isEnabled() && w.form.Button3->isEnabled());
    // Every Start that was not refused keeps its line with its points.
    const int refused = static_cast<int>(w.failures.size());
    QCOMPARE(w.form.LineCount(), w.form.runControl().runIndex() + 1);
    // A lower bound, because the click that opens each round adds a line beyond the counted pairs.
    // With 30 pairs and 4 refusals, for instance, there must be at least 26 lines.
    QVERIFY(w.form.LineCount() >= pairs - refused);
    for (const TFastLineSeries* line : w.form.Chart1->SeriesList())
        QVERIFY(line->points().size() >= 1);
}

// Supplies main() with a QApplication and runs the slots. The include after it is needed because a
// class with Q_OBJECT is defined in a source file, and its generated code must come after the
// class.
QTEST_MAIN(TForm1Test)
#include "tform1_test.moc"
