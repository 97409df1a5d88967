// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// An input field as the user sees it: an ordinary text with its blinking
// cursor and the line edit's focus handling, a very long one by its
// beginning and without a cursor.
#include "input_field.h"
#include "program_look.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Two fields in a shown, active window.
struct Window {
    QWidget window;
    InputField* field;
    InputField* other;
    explicit Window(const QString& text)
        : field(new InputField(text, &window)), other(new InputField(QString(), &window)) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
    }
    bool active() { return QTest::qWaitForWindowActive(&window); }
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
};

// The pixels darker than mid-grey inside the field's frame.
int DarkPixels(QWidget* field) {
    const QImage image = field->grab().toImage();
    int dark = 0;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// Hands the field's text control each of its timers' events, as the event
// loop would once they ran out: the cursor's blink among them. Returns how
// many timers there were.
int FireTextControlTimers(QLineEdit* field) {
    int fired = 0;
    for (QObject* control : field->children())
        for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(control)) {
            QTimerEvent event(timer.timerId);
            QCoreApplication::sendEvent(control, &event);
            ++fired;
        }
    return fired;
}

} // namespace

class InputFieldTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseProgramLook(); }
    void shortFieldBlinksItsCursor();
    void shortFieldHandlesFocusAsALineEdit();
    void longFieldShowsTheBeginningOfItsText();
    void longFieldShowsNoCursor();
};

void InputFieldTest::shortFieldBlinksItsCursor() {
    Window w(QStringLiteral("15"));
    QVERIFY(w.active());
    w.field->setFocus();
    const QImage withCursor = w.field->grab().toImage();
    QVERIFY2(FireTextControlTimers(w.field) > 0, "no blink timer while the field has the focus");
    const QImage blinkedOff = w.field->grab().toImage();
    QVERIFY2(blinkedOff != withCursor, "the cursor did not blink");
    FireTextControlTimers(w.field);
    QCOMPARE(w.field->grab().toImage(), withCursor);
}

void InputFieldTest::shortFieldHandlesFocusAsALineEdit() {
    // Tab into a field selects its text; leaving it lets the selection go
    // and stops the cursor's blink.
    Window w(QStringLiteral("0.1"));
    QVERIFY(w.active());
    w.other->setFocus();
    QTest::keyClick(w.other, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w.field);
    QCOMPARE(w.field->selectedText(), QStringLiteral("0.1"));
    QTest::keyClick(w.field, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.other);
    QVERIFY(!w.field->hasSelectedText());
    QCOMPARE(FireTextControlTimers(w.field), 0);
}

void InputFieldTest::longFieldShowsTheBeginningOfItsText() {
    // Dense letters at one end, dots at the other: the field shows its
    // beginning, however it was typed or set.
    const qsizetype padding = InputField::kLongText + 1;
    Window letters(QString(100, QLatin1Char('M')) + QString(padding, QLatin1Char('.')));
    Window dots(QString(padding, QLatin1Char('.')) + QString(100, QLatin1Char('M')));
    QVERIFY(letters.exposed() && dots.exposed());
    QVERIFY(letters.field->HoldsLongText() && dots.field->HoldsLongText());
    const int lettersShown = DarkPixels(letters.field);
    const int dotsShown = DarkPixels(dots.field);
    QVERIFY2(lettersShown > 100 && lettersShown > 4 * dotsShown,
             qPrintable(QStringLiteral("%1 dark pixels for a text beginning with letters, %2 for "
                                       "one beginning with dots")
                            .arg(lettersShown)
                            .arg(dotsShown)));
}

void InputFieldTest::longFieldShowsNoCursor() {
    // With the focus, through the blink's timer events, the picture stays as
    // it was: there is no cursor to draw.
    Window w(QString(InputField::kLongText + 1, QLatin1Char('7')));
    QVERIFY(w.active());
    w.field->setFocus();
    QCOMPARE(QApplication::focusWidget(), w.field);
    const QImage focused = w.field->grab().toImage();
    for (int blink = 0; blink < 2; ++blink) {
        FireTextControlTimers(w.field);
        QCOMPARE(w.field->grab().toImage(), focused);
    }
}

QTEST_MAIN(InputFieldTest)
#include "input_field_test.moc"
