// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The six input fields as one column in driven mode: the driving-force
// fields, which lie on Panel3 rather than in the group box, show their text
// at the same height in their frames as the fields above them. Measured in
// a picture of the whole window, as the screen shows it, also where Qt
// scales the window.
#include "program_look.h"
#include "tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <cmath>

namespace {

// The first and last device-pixel rows of a field's text, counted from the
// field's top; -1 where the field shows no text.
struct InkRows {
    int first = -1;
    int last = -1;
};

// The text's ink inside the frame of `field`, in `window`, a picture of
// `form` at `ratio` device pixels per pixel. Ink is what is darker than
// mid-grey; the frame's own two pixels on each side are left out.
InkRows TextInkRows(const QImage& window, qreal ratio, QWidget& form, QLineEdit& field) {
    const QPoint at = field.mapTo(&form, QPoint(0, 0));
    const int top = int(std::lround(at.y() * ratio));
    const int left = int(std::lround(at.x() * ratio));
    const int height = int(std::lround(field.height() * ratio));
    const int width = int(std::lround(field.width() * ratio));
    const int frame = int(std::ceil(2 * ratio));
    InkRows rows;
    for (int y = frame; y < height - frame; ++y)
        for (int x = frame; x < width - frame; ++x)
            if (qGray(window.pixel(left + x, top + y)) < 128) {
                if (rows.first < 0)
                    rows.first = y;
                rows.last = y;
                break;
            }
    return rows;
}

QString Describe(const QString& name, InkRows rows) {
    return QStringLiteral("%1's text in rows %2 to %3 from its top")
        .arg(name)
        .arg(rows.first)
        .arg(rows.last);
}

} // namespace

class InputColumnTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        UseProgramLook();
        // A steady text cursor, whichever field holds it.
        QApplication::setCursorFlashTime(0);
    }

    void drivenFieldsShowTheirTextAtTheHeightOfTheOthers_data() {
        QTest::addColumn<int>("number"); // of the field, as in Edit5
        for (int number : {5, 6, 1, 2})
            QTest::addRow("Edit%d", number) << number;
    }

    // Against Edit4, the lowest field of the group box, right above Panel3;
    // the digits of the defaults all stand on the baseline and are as high
    // as each other.
    void drivenFieldsShowTheirTextAtTheHeightOfTheOthers() {
        QFETCH(int, number);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // As the user turns driven mode on; the click takes the focus and
        // its cursor out of Edit1.
        QTest::mouseClick(form.CheckBox2, Qt::LeftButton);
        QVERIFY(form.Panel3->isVisible());
        QLineEdit* const fields[] = {form.Edit1, form.Edit2, form.Edit3,
                                     form.Edit4, form.Edit5, form.Edit6};
        QLineEdit* compared = fields[number - 1];
        QVERIFY(!compared->hasFocus() && !form.Edit4->hasFocus());

        const qreal ratio = form.devicePixelRatio();
        const QImage window = form.grab().toImage();
        const InkRows reference = TextInkRows(window, ratio, form, *form.Edit4);
        const InkRows rows = TextInkRows(window, ratio, form, *compared);
        QVERIFY2(reference.first >= 0, qPrintable(Describe(QStringLiteral("Edit4"), reference)));
        QVERIFY2(rows.first == reference.first && rows.last == reference.last,
                 qPrintable(QStringLiteral("at %1 device pixels per pixel: %2, %3")
                                .arg(ratio)
                                .arg(Describe(QStringLiteral("Edit%1").arg(number), rows),
                                     Describe(QStringLiteral("Edit4"), reference))));
    }
};

QTEST_MAIN(InputColumnTest)
#include "input_column_test.moc"
