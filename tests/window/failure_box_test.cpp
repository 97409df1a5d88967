// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which box a failure's message is shown in, and how: the ordinary message
// box, as plain text, for what a screen shows comfortably; the scrolling
// list of lines broken at blanks for a longer message or one with a stretch
// without blanks too long for a line; and how each box looks, against the
// program's pictures (ZUVAR_RENEW_REFERENCE=1 renews them).
#include "failure_box.h"
#include "program_look.h"
#include "reference_picture.h"
#include "window_placement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Words of nine characters and a blank, `length` characters in all.
QString Words(qsizetype length) {
    QString text;
    while (text.size() < length)
        text += text.size() % 10 == 9 ? QLatin1Char(' ') : QLatin1Char('7');
    return text;
}

struct Shown {
    QString kind; // "message box" or "list"
    QString text;
    QStringList lines;
    Qt::TextFormat format = Qt::AutoText;
    QRect frame;     // the box's, on its screen
    QRect available; // that screen's available area
    QSize largest;   // the box's greatest size
    bool active = false;
    QImage picture; // once it is the active window
};

// Shows the message and reads the box that opens.
Shown Show(const QString& message) {
    Shown shown;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        shown.frame = box->frameGeometry();
        shown.available = box->screen()->availableGeometry();
        shown.largest = box->maximumSize();
        shown.active = QTest::qWaitForWindowActive(box);
        shown.picture = box->grab().toImage();
        if (qobject_cast<QMessageBox*>(box)) {
            shown.kind = QStringLiteral("message box");
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            shown.text = label ? label->text() : QString();
            shown.format = label ? label->textFormat() : Qt::AutoText;
        } else if (auto* list = box->findChild<QAbstractItemView*>(QStringLiteral("message"))) {
            shown.kind = QStringLiteral("list");
            for (int row = 0; row < list->model()->rowCount(); ++row)
                shown.lines << list->model()->index(row, 0).data().toString();
        }
        qobject_cast<QDialog*>(box)->accept();
    });
    ShowFailureBox(nullptr, QStringLiteral("zuvar"), message);
    return shown;
}

} // namespace

class FailureBoxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseProgramLook(); }
    void boxLooksAsItsReference_data();
    void boxLooksAsItsReference();
    void messageGoesToTheBoxItsLengthCallsFor_data();
    void messageGoesToTheBoxItsLengthCallsFor();
    void markupIsShownAsTyped();
    void listBreaksLinesAtBlanks();
    void listCutsAStretchWithoutBlanks();
    void listKeepsACharacterOfTwoUnitsWhole();
    void listBreaksAtABlankRightAfterAFullLine();
    void boxFitsTheScreen_data();
    void boxFitsTheScreen();
    void boxLeavesRoomForTheDesignedFrameUntilTheFrameIsKnown();
};

// Each box with a failure's message: the ordinary one, and the scrolling
// list with a field of 1,200 characters quoted.
void FailureBoxTest::boxLooksAsItsReference_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("name");
    QTest::newRow("ordinary") << QStringLiteral("' abc ' is not a valid floating point value.")
                              << QStringLiteral("failure-box");
    QTest::newRow("list") << "'" + Words(1200) + "' is not a valid floating point value."
                          << QStringLiteral("failure-box-long");
}

void FailureBoxTest::boxLooksAsItsReference() {
    QFETCH(QString, message);
    QFETCH(QString, name);
    const Shown shown = Show(message);
    QVERIFY(shown.active);
    CompareWithReference(shown.picture, name);
}

void FailureBoxTest::messageGoesToTheBoxItsLengthCallsFor_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("ordinary");
    const QString field80(kLongMessageLineLength, QLatin1Char('7'));
    QTest::newRow("exactly the length") << Words(kLongMessageLength) << true;
    QTest::newRow("one over") << Words(kLongMessageLength + 1) << false;
    QTest::newRow("a field of 80 characters quoted")
        << "'" + field80.left(kLongMessageLineLength - 2) + "' is not a valid floating point value."
        << true;
    QTest::newRow("a stretch of a line's length") << field80 << true;
    QTest::newRow("a stretch one longer") << field80 + '7' << false;
}

void FailureBoxTest::messageGoesToTheBoxItsLengthCallsFor() {
    QFETCH(QString, message);
    QFETCH(bool, ordinary);
    const Shown shown = Show(message);
    QCOMPARE(shown.kind, ordinary ? QStringLiteral("message box") : QStringLiteral("list"));
    if (ordinary)
        QCOMPARE(shown.text, message);
    else // broken at its blanks, or cut where it has none
        QVERIFY2(shown.lines.join(QLatin1Char(' ')) == message ||
                     shown.lines.join(QString()) == message,
                 qPrintable(shown.lines.join(QLatin1Char('|'))));
}

void FailureBoxTest::markupIsShownAsTyped() {
    const QString message = QStringLiteral("'<b>abc</b>' is not a valid floating point value.");
    const Shown shown = Show(message);
    QCOMPARE(shown.kind, QStringLiteral("message box"));
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.format, Qt::PlainText);
}

void FailureBoxTest::listBreaksLinesAtBlanks() {
    const QString message = Words(1999);
    const Shown shown = Show(message);
    QCOMPARE(shown.kind, QStringLiteral("list"));
    QCOMPARE(shown.lines.join(QLatin1Char(' ')), message);
    for (const QString& line : shown.lines) {
        QVERIFY2(line.size() <= kLongMessageLineLength, qPrintable(line));
        QVERIFY2(!line.startsWith(' ') && !line.endsWith(' '), qPrintable(line));
    }
    // Eight words of nine characters fill a line of 79.
    QCOMPARE(shown.lines.constFirst().size(), 79);
}

void FailureBoxTest::listCutsAStretchWithoutBlanks() {
    const QString field(200, QLatin1Char('7'));
    const QString message = "'" + field + "' is not a valid floating point value.";
    const Shown shown = Show(message);
    QCOMPARE(shown.kind, QStringLiteral("list"));
    QCOMPARE(shown.lines.join(QString()).remove(' '), QString(message).remove(' '));
    QCOMPARE(shown.lines.at(0).size(), kLongMessageLineLength);
    QCOMPARE(shown.lines.at(1).size(), kLongMessageLineLength);
    QCOMPARE(shown.lines.at(2),
             field.right(200 - 159) + QStringLiteral("' is not a valid floating point value."));
}

void FailureBoxTest::listKeepsACharacterOfTwoUnitsWhole() {
    // A cut that would fall between the two halves of U+1D6FA falls before it.
    const QString omega = QString::fromUcs4(U"\U0001D6FA");
    const QString message = QString(kLongMessageLineLength - 1, QLatin1Char('7')) + omega +
                            QString(100, QLatin1Char('7'));
    const Shown shown = Show(message);
    QCOMPARE(shown.kind, QStringLiteral("list"));
    QCOMPARE(shown.lines.at(0), QString(kLongMessageLineLength - 1, QLatin1Char('7')));
    QVERIFY(shown.lines.at(1).startsWith(omega));
    QCOMPARE(shown.lines.join(QString()), message);
}

void FailureBoxTest::listBreaksAtABlankRightAfterAFullLine() {
    const QString a(kLongMessageLineLength, QLatin1Char('a'));
    const QString b(kLongMessageLineLength, QLatin1Char('b'));
    const std::vector<MessageLine> lines = BreakIntoLines(a + ' ' + b);
    QCOMPARE(lines.size(), 2u);
    QCOMPARE(lines[0].start, 0);
    QCOMPARE(lines[0].length, kLongMessageLineLength);
    QCOMPARE(lines[1].start, kLongMessageLineLength + 1);
    QCOMPARE(lines[1].length, kLongMessageLineLength);
}

// The scrolling list's box, also on a screen smaller than it would be (the
// test runs again on one).
void FailureBoxTest::boxFitsTheScreen_data() {
    QTest::addColumn<QString>("message");
    QTest::newRow("long") << Words(100000);
    QTest::newRow("a long stretch") << QString(5000, QLatin1Char('7'));
}

void FailureBoxTest::boxFitsTheScreen() {
    QFETCH(QString, message);
    const Shown shown = Show(message);
    QVERIFY2(shown.available.contains(shown.frame),
             qPrintable(QStringLiteral("frame %1, %2, %3 × %4 on %5 × %6")
                            .arg(shown.frame.x())
                            .arg(shown.frame.y())
                            .arg(shown.frame.width())
                            .arg(shown.frame.height())
                            .arg(shown.available.width())
                            .arg(shown.available.height())));
}

// The box is sized before it is shown, when a platform may not yet tell a
// window's frame (the test runs again on an offscreen screen that never
// does): until it knows the frame, the box leaves room for the designed one,
// so that frame and all it stays within the screen's available area.
void FailureBoxTest::boxLeavesRoomForTheDesignedFrameUntilTheFrameIsKnown() {
    QDialog unshown;
    unshown.winId();
    const QMargins told = unshown.windowHandle()->frameMargins();
    const QMargins frame = told.isNull() ? kDesignedFrame : told;
    const Shown shown = Show(Words(100000));
    QCOMPARE(shown.kind, QStringLiteral("list"));
    QCOMPARE(shown.largest, shown.available.size().shrunkBy(frame));
}

QTEST_MAIN(FailureBoxTest)
#include "failure_box_test.moc"
