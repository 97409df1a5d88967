// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formula_panel.h"
#include "image_difference.h"
#include "run_driver.h"
#include "tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>

using Variant = FormulaPanel::Variant;
Q_DECLARE_METATYPE(Variant)

namespace {

constexpr int kFrame = 2;
const QSize kDampedSize(161, 129);
const QSize kDrivenSize(177, 129);

// A pixel is ink when it is darker than mid grey: the body of a glyph, not
// the faint edge that antialiasing adds around it.
bool IsInk(QRgb pixel) {
    return qGray(pixel) < 128;
}

QImage Rendered(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta); // shows through wherever the panel draws nothing
    widget.render(&image);
    return image;
}

QImage RenderedPanel(Variant variant, QSize size) {
    FormulaPanel panel(variant, nullptr);
    panel.resize(size);
    return Rendered(panel);
}

QRect Interior(const QImage& panel) {
    return panel.rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
}

bool RowHasInk(const QImage& image, int row, int left, int right) {
    for (int x = left; x <= right; ++x)
        if (IsInk(image.pixel(x, row)))
            return true;
    return false;
}

// The ink of one line of type, or of the fraction's numerator, bar or
// denominator: a run of rows with ink between blank rows, and the columns
// that hold its ink.
struct Band {
    int top = 0;
    int bottom = 0; // one past the last row with ink
    int left = 0;
    int right = 0; // one past the last column with ink
};

QList<Band> InkBands(const QImage& image, const QRect& area) {
    QList<Band> bands;
    bool inBand = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const bool ink = RowHasInk(image, y, area.left(), area.right());
        if (ink && !inBand)
            bands.append({y, y + 1, area.right() + 1, area.left()});
        if (ink) {
            Band& band = bands.last();
            band.bottom = y + 1;
            for (int x = area.left(); x <= area.right(); ++x)
                if (IsInk(image.pixel(x, y))) {
                    band.left = std::min(band.left, x);
                    band.right = std::max(band.right, x + 1);
                }
        }
        inBand = ink;
    }
    return bands;
}

QString Describe(const QList<Band>& bands) {
    QStringList parts;
    for (const Band& band : bands)
        parts << QStringLiteral("rows %1-%2 columns %3-%4")
                     .arg(band.top)
                     .arg(band.bottom - 1)
                     .arg(band.left)
                     .arg(band.right - 1);
    return parts.join(QStringLiteral("; "));
}

// The bands of a picture, top to bottom: line 1, the numerator F, line 2
// (a = and the fraction bar), the denominator m, lines 3 to 5.
constexpr int kBandCount = 7;
enum BandIndex { kLine1, kNumerator, kLine2, kDenominator, kLine3, kLine4, kLine5 };

// The rows of a band that hold an unbroken horizontal run of ink at least
// `length` pixels long, with the run's ends.
struct Stroke {
    int row;
    int left;
    int right; // one past the last column
};

QList<Stroke> LongStrokes(const QImage& image, const Band& band, int length) {
    QList<Stroke> strokes;
    for (int y = band.top; y < band.bottom; ++y) {
        int start = band.left;
        for (int x = band.left; x <= band.right; ++x) {
            if (x < band.right && IsInk(image.pixel(x, y)))
                continue;
            if (x - start >= length)
                strokes.append({y, start, x});
            start = x + 1;
        }
    }
    return strokes;
}

#define VERIFY_NEAR(actual, expected, tolerance)                                                   \
    QVERIFY2(std::abs((actual) - (expected)) <= (tolerance),                                       \
             qPrintable(QStringLiteral("%1 is %2, expected %3 within %4")                          \
                            .arg(QStringLiteral(#actual))                                          \
                            .arg(actual)                                                           \
                            .arg(expected)                                                         \
                            .arg(tolerance)))

// Records the mouse events that reach the widgets it watches.
class MouseRecorder : public QObject {
public:
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
            seen << QStringLiteral("event %1 at %2")
                        .arg(int(event->type()))
                        .arg(QString::fromLatin1(watched->metaObject()->className()));
            break;
        default:
            break;
        }
        return false;
    }
};

// The window as a user meets it: shown, active, failures collected instead
// of shown in a message box.
struct ShownWindow {
    TForm1 form;
    RunWatchdog watchdog{form};
    QStringList failures;

    ShownWindow() {
        form.SetFailureDisplay([this](const QString&, const QString& text) { failures << text; });
        form.show();
        form.activateWindow();
    }
    bool ready() { return QTest::qWaitForWindowActive(&form); }
};

void ClickCheckBox2(TForm1& form, int times) {
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(form.CheckBox2, Qt::LeftButton);
}

} // namespace

class FormulaPanelTest : public QObject {
    Q_OBJECT

private slots:
    void linesSitOnTheirBaselines_data();
    void linesSitOnTheirBaselines();
    void fractionBarSpansItsPlace_data();
    void fractionBarSpansItsPlace();
    void firstLineEndsInsideTheInterior_data();
    void firstLineEndsInsideTheInterior();
    void drawsAsAnEnabledPanel_data();
    void drawsAsAnEnabledPanel();
    void pictureIsCutOffAtTheInterior();

    void visiblePanelFollowsCheckBox_data();
    void visiblePanelFollowsCheckBox();
    void visiblePanelFollowsCheckBoxDuringRun();
    void tabNeverStopsOnPanel_data();
    void tabNeverStopsOnPanel();
    void mouseOnPanelDoesNothing_data();
    void mouseOnPanelDoesNothing();
};

void FormulaPanelTest::linesSitOnTheirBaselines_data() {
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("band");
    QTest::addColumn<double>("baseline");
    QTest::addColumn<bool>("descends"); // glyphs reach below the baseline

    struct Line {
        const char* name;
        int band;
        double damped;
        double driven;
    };
    const Line lines[] = {
        {"line 1", kLine1, 16.5, 16.5}, {"numerator F", kNumerator, 35.5, 38.5},
        {"line 2", kLine2, 45.5, 48.5}, {"denominator m", kDenominator, 57.5, 61},
        {"line 3", kLine3, 75.5, 78.5}, {"line 4", kLine4, 94, 97},
        {"line 5", kLine5, 112, 115},
    };
    for (const Line& line : lines) {
        QTest::addRow("tlumene %s", line.name)
            << Variant::Damped << kDampedSize << line.band << line.damped << false;
        // The driven first line holds parentheses, which descend.
        QTest::addRow("buzene %s", line.name)
            << Variant::Driven << kDrivenSize << line.band << line.driven << (line.band == kLine1);
    }
}

void FormulaPanelTest::linesSitOnTheirBaselines() {
    QFETCH(Variant, variant);
    QFETCH(QSize, size);
    QFETCH(int, band);
    QFETCH(double, baseline);
    QFETCH(bool, descends);

    const QImage image = RenderedPanel(variant, size);
    const QRect interior = Interior(image);
    const QList<Band> bands = InkBands(image, interior);
    QVERIFY2(bands.size() == kBandCount, qPrintable(Describe(bands)));
    const Band& line = bands[band];

    // The row just above the baseline holds the feet of the glyphs.
    const int baselineRow = int(std::ceil(baseline)) - 1;
    QVERIFY2(
        RowHasInk(image, baselineRow, line.left, line.right - 1),
        qPrintable(QStringLiteral("no ink in row %1; %2").arg(baselineRow).arg(Describe(bands))));
    if (!descends)
        VERIFY_NEAR(double(line.bottom), baseline, 1.0);
    // Every line starts 4 to 5 pixels from the panel's outer left edge.
    if (band != kNumerator && band != kDenominator)
        VERIFY_NEAR(double(line.left), 4.5, 1.5);
    // A strip of at least 8 blank rows stays between the last line and the
    // lower border.
    QVERIFY2(bands.last().bottom <= interior.bottom() + 1 - 8, qPrintable(Describe(bands)));
}

void FormulaPanelTest::fractionBarSpansItsPlace_data() {
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("middle");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");

    QTest::newRow("tlumene") << Variant::Damped << kDampedSize << 41.5 << 29.0 << 42.0;
    QTest::newRow("buzene") << Variant::Driven << kDrivenSize << 44.5 << 29.0 << 42.5;
}

void FormulaPanelTest::fractionBarSpansItsPlace() {
    QFETCH(Variant, variant);
    QFETCH(QSize, size);
    QFETCH(double, middle);
    QFETCH(double, left);
    QFETCH(double, right);

    const QImage image = RenderedPanel(variant, size);
    const QList<Band> bands = InkBands(image, Interior(image));
    QVERIFY2(bands.size() == kBandCount, qPrintable(Describe(bands)));
    const Band& numerator = bands[kNumerator];
    const Band& denominator = bands[kDenominator];

    // The bar is the one stroke in line 2 longer than those of the equals
    // sign, about 0.85 of the type size (16 pixels) long and 1 pixel thick.
    const QList<Stroke> strokes = LongStrokes(image, bands[kLine2], 10);
    QVERIFY2(!strokes.isEmpty() && strokes.size() <= 2,
             qPrintable(QStringLiteral("%1 long strokes in %2")
                            .arg(strokes.size())
                            .arg(Describe({bands[kLine2]}))));
    const Stroke& first = strokes.first();
    const Stroke& last = strokes.last();
    VERIFY_NEAR((first.row + last.row + 1) / 2.0, middle, 1.0);
    VERIFY_NEAR(double(first.left), left, 1.0);
    VERIFY_NEAR(double(first.right), right, 1.0);
    // F and m are centred on the bar.
    const double barMiddle = (first.left + first.right) / 2.0;
    VERIFY_NEAR((numerator.left + numerator.right) / 2.0, barMiddle, 1.0);
    VERIFY_NEAR((denominator.left + denominator.right) / 2.0, barMiddle, 1.0);
}

void FormulaPanelTest::firstLineEndsInsideTheInterior_data() {
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("rightEnd");
    QTest::addColumn<double>("tolerance");

    QTest::newRow("tlumene") << Variant::Damped << kDampedSize << 97.0 << 1.0;
    // The closing parenthesis begins at 163 and, at 11 points, ends about 4
    // pixels further on, well before the interior does at 175.
    QTest::newRow("buzene") << Variant::Driven << kDrivenSize << 167.0 << 1.0;
}

void FormulaPanelTest::firstLineEndsInsideTheInterior() {
    QFETCH(Variant, variant);
    QFETCH(QSize, size);
    QFETCH(double, rightEnd);
    QFETCH(double, tolerance);

    const QImage image = RenderedPanel(variant, size);
    const QRect interior = Interior(image);
    const QList<Band> bands = InkBands(image, interior);
    QVERIFY2(!bands.isEmpty(), "no ink at all");
    const Band& line = bands[kLine1];
    VERIFY_NEAR(double(line.right), rightEnd, tolerance);
    QVERIFY2(line.right <= interior.right() + 1 - 2,
             qPrintable(QStringLiteral("line 1 ends at %1, the interior at %2")
                            .arg(line.right)
                            .arg(interior.right() + 1)));
}

void FormulaPanelTest::drawsAsAnEnabledPanel_data() {
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<QSize>("size");

    QTest::newRow("tlumene") << Variant::Damped << kDampedSize;
    QTest::newRow("buzene") << Variant::Driven << kDrivenSize;
}

void FormulaPanelTest::drawsAsAnEnabledPanel() {
    QFETCH(Variant, variant);
    QFETCH(QSize, size);

    FormulaPanel panel(variant, nullptr);
    panel.resize(size);
    QVERIFY(!panel.isEnabled());
    const QImage disabled = Rendered(panel);
    panel.setEnabled(true);
    COMPARE_PICTURES(disabled, Rendered(panel));

    // Black formulas on white, inside an edge that is dark above and to the
    // left and light below and to the right.
    const QRect interior = Interior(disabled);
    QCOMPARE(QColor(disabled.pixel(interior.right(), interior.bottom())), QColor(Qt::white));
    int darkest = 255;
    for (int y = interior.top(); y <= interior.bottom(); ++y)
        for (int x = interior.left(); x <= interior.right(); ++x)
            darkest = std::min(darkest, qGray(disabled.pixel(x, y)));
    QCOMPARE(darkest, 0);
    const int middleRow = disabled.height() / 2;
    const int middleColumn = disabled.width() / 2;
    for (int edge = 0; edge < kFrame; ++edge) {
        const int left = qGray(disabled.pixel(edge, middleRow));
        const int right = qGray(disabled.pixel(disabled.width() - 1 - edge, middleRow));
        const int top = qGray(disabled.pixel(middleColumn, edge));
        const int bottom = qGray(disabled.pixel(middleColumn, disabled.height() - 1 - edge));
        QVERIFY2(left < right && top < bottom,
                 qPrintable(QStringLiteral("edge line %1: left %2, right %3, top %4, bottom %5")
                                .arg(edge)
                                .arg(left)
                                .arg(right)
                                .arg(top)
                                .arg(bottom)));
    }
}

void FormulaPanelTest::pictureIsCutOffAtTheInterior() {
    // The driven first line is longer than the damped panel is wide: in a
    // panel of that size it runs to the interior's edge and stops there,
    // leaving the frame as the damped panel draws it.
    const QImage driven = RenderedPanel(Variant::Driven, kDampedSize);
    const QImage damped = RenderedPanel(Variant::Damped, kDampedSize);
    const QRect interior = Interior(driven);
    const QList<Band> bands = InkBands(driven, interior);
    QVERIFY2(!bands.isEmpty(), "no ink at all");
    QVERIFY2(bands[kLine1].right >= interior.right() + 1 - 3, qPrintable(Describe(bands)));

    const QRegion frame = QRegion(driven.rect()) - QRegion(interior);
    for (const QRect& part : frame)
        COMPARE_PICTURES(driven, damped, part);
}

void FormulaPanelTest::visiblePanelFollowsCheckBox_data() {
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("driven");

    QTest::newRow("at start") << 0 << false;
    QTest::newRow("ticked") << 1 << true;
    QTest::newRow("ticked and cleared") << 2 << false;
}

void FormulaPanelTest::visiblePanelFollowsCheckBox() {
    QFETCH(int, clicks);
    QFETCH(bool, driven);

    ShownWindow window;
    QVERIFY(window.ready());
    TForm1& form = window.form;
    ClickCheckBox2(form, clicks);

    QCOMPARE(form.CheckBox2->isChecked(), driven);
    QCOMPARE(form.buzene->isVisible(), driven);
    QCOMPARE(form.tlumene->isVisible(), !driven);
    QCOMPARE(form.tlumene->variant(), Variant::Damped);
    QCOMPARE(form.buzene->variant(), Variant::Driven);
}

void FormulaPanelTest::visiblePanelFollowsCheckBoxDuringRun() {
    ShownWindow window;
    QVERIFY(window.ready());
    TForm1& form = window.form;
    const QImage dampedBetweenRuns = Rendered(*form.tlumene);

    bool running = false;
    QImage dampedDuringRun;
    QList<bool> buzeneShown;
    QList<bool> tlumeneShown;
    QTimer::singleShot(0, &form, [&] {
        running = form.runControl().loopActive();
        dampedDuringRun = Rendered(*form.tlumene);
        for (int click = 0; click < 2; ++click) {
            ClickCheckBox2(form, 1);
            buzeneShown << form.buzene->isVisible();
            tlumeneShown << form.tlumene->isVisible();
        }
        QTest::mouseClick(form.Button2, Qt::LeftButton);
    });
    form.Button1Click();

    QVERIFY(running);
    QCOMPARE(window.failures, QStringList());
    QCOMPARE(buzeneShown, QList<bool>({true, false}));
    QCOMPARE(tlumeneShown, QList<bool>({false, true}));
    COMPARE_PICTURES(dampedDuringRun, dampedBetweenRuns);
}

void FormulaPanelTest::tabNeverStopsOnPanel_data() {
    QTest::addColumn<bool>("driven");

    QTest::newRow("damped") << false;
    QTest::newRow("driven") << true;
}

void FormulaPanelTest::tabNeverStopsOnPanel() {
    QFETCH(bool, driven);

    ShownWindow window;
    QVERIFY(window.ready());
    TForm1& form = window.form;
    ClickCheckBox2(form, driven ? 1 : 0);
    form.Edit1->setFocus();

    // Twice round the window forwards, then twice backwards.
    QStringList visited;
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab})
        for (int press = 0; press < 30; ++press) {
            QWidget* before = QApplication::focusWidget();
            QVERIFY(before);
            QTest::keyClick(before, key);
            QWidget* focus = QApplication::focusWidget();
            visited << QString::fromLatin1(focus ? focus->metaObject()->className() : "nothing");
            QVERIFY2(focus != form.tlumene && focus != form.buzene,
                     qPrintable(visited.join(QStringLiteral(", "))));
        }
}

void FormulaPanelTest::mouseOnPanelDoesNothing_data() {
    QTest::addColumn<bool>("driven");
    QTest::addColumn<QString>("action");

    for (const char* action : {"click", "double click", "right click"}) {
        QTest::addRow("tlumene, %s", action) << false << QString::fromLatin1(action);
        QTest::addRow("buzene, %s", action) << true << QString::fromLatin1(action);
    }
}

void FormulaPanelTest::mouseOnPanelDoesNothing() {
    QFETCH(bool, driven);
    QFETCH(QString, action);

    ShownWindow window;
    QVERIFY(window.ready());
    TForm1& form = window.form;
    ClickCheckBox2(form, driven ? 1 : 0);
    FormulaPanel* panel = driven ? form.buzene : form.tlumene;
    form.Edit3->setFocus();
    const QImage before = Rendered(*panel);

    // Whatever would open, a menu or a dialog, is noted and closed again.
    QStringList opened;
    QTimer watch; // at every event pass
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget :
             {QApplication::activePopupWidget(), QApplication::activeModalWidget()})
            if (widget) {
                opened << QString::fromLatin1(widget->metaObject()->className());
                widget->close();
            }
    });
    watch.start();
    MouseRecorder recorder;
    for (QWidget* widget = panel->parentWidget(); widget; widget = widget->parentWidget())
        widget->installEventFilter(&recorder);

    QWindow* handle = form.windowHandle();
    const QPoint where = panel->mapTo(&form, panel->rect().center());
    if (action == QLatin1String("click"))
        QTest::mouseClick(handle, Qt::LeftButton, {}, where);
    else if (action == QLatin1String("double click"))
        QTest::mouseDClick(handle, Qt::LeftButton, {}, where);
    else
        QTest::mouseClick(handle, Qt::RightButton, {}, where);
    // What a click sets going comes in the passes right after it.
    for (int pass = 0; pass < 20; ++pass)
        QCoreApplication::processEvents();

    QCOMPARE(opened, QStringList());
    QCOMPARE(recorder.seen, QStringList());
    QCOMPARE(QApplication::focusWidget(), form.Edit3);
    QCOMPARE(form.CheckBox2->isChecked(), driven);
    QCOMPARE(panel->isVisible(), true);
    COMPARE_PICTURES(Rendered(*panel), before);
}

QTEST_MAIN(FormulaPanelTest)
#include "formula_panel_test.moc"
