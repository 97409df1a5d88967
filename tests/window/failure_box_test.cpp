// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which box a failure's message is shown in: the ordinary message box up to
// the long-message length, the scrolling list of lines beyond it.
#include "failure_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class FailureBoxTest : public QObject {
    Q_OBJECT
private slots:
    void messageGoesToTheBoxItsLengthCallsFor_data();
    void messageGoesToTheBoxItsLengthCallsFor();
};

void FailureBoxTest::messageGoesToTheBoxItsLengthCallsFor_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("ordinary");
    QTest::newRow("one short") << int(kLongMessageLength) - 1 << true;
    QTest::newRow("exactly the length") << int(kLongMessageLength) << true;
    QTest::newRow("one over") << int(kLongMessageLength) + 1 << false;
}

void FailureBoxTest::messageGoesToTheBoxItsLengthCallsFor() {
    QFETCH(int, length);
    QFETCH(bool, ordinary);
    const QString message(length, QLatin1Char('7'));
    QString kind;
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        if (auto* messageBox = qobject_cast<QMessageBox*>(box)) {
            kind = QStringLiteral("message box");
            shown = messageBox->text();
        } else if (auto* lines = box->findChild<QAbstractItemView*>(QStringLiteral("message"))) {
            kind = QStringLiteral("list");
            for (int row = 0; row < lines->model()->rowCount(); ++row)
                shown += lines->model()->index(row, 0).data().toString();
        }
        qobject_cast<QDialog*>(box)->accept();
    });
    ShowFailureBox(nullptr, QStringLiteral("zuvar"), message);
    QCOMPARE(kind, ordinary ? QStringLiteral("message box") : QStringLiteral("list"));
    QCOMPARE(shown, message);
}

QTEST_MAIN(FailureBoxTest)
#include "failure_box_test.moc"
