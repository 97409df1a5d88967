// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as main starts it has its own look, which nothing here sets up
// for it: Qt's Fusion style with its standard palette, and the program's own
// face, Zuvar Sans, in the window and in every box it opens. Run again on a
// machine whose fonts carry the same family names.
#include "face_vendor.h"
#include "program.h"
#include "program_look.h"
#include "program_style.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTest>

class ProgramLookTest : public QObject {
    Q_OBJECT

public:
    explicit ProgramLookTest(Program& program) : program_(program) {}

private slots:
    void styleIsFusionWithItsPalette() {
        for (const QStyle* style : {QApplication::style(), program_.window().style()}) {
            const auto* own = dynamic_cast<const ProgramStyle*>(style);
            QVERIFY2(own, qPrintable(QStringLiteral("the style is ") + style->name()));
            QCOMPARE(own->baseStyle()->name().toLower(), QStringLiteral("fusion"));
        }
        const QPalette standard = QApplication::style()->standardPalette();
        QVERIFY2(QApplication::palette() == standard,
                 qPrintable("window colour " +
                            QApplication::palette().color(QPalette::Window).name() + ", Fusion's " +
                            standard.color(QPalette::Window).name()));
    }

    void textIsInTheProgramsFace_data() {
        QTest::addColumn<QString>("where");
        QTest::addRow("the window") << QStringLiteral("window");
        QTest::addRow("a label of the window") << QStringLiteral("label");
        QTest::addRow("a message box over the window") << QStringLiteral("message box");
    }
    void textIsInTheProgramsFace() {
        QFETCH(QString, where);
        TForm1& form = program_.window();
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Zuvar"), QStringLiteral("Text"),
                        QMessageBox::Ok, &form);
        const QWidget* text = where == u"window" ? static_cast<QWidget*>(&form)
                              : where == u"label"
                                  ? form.Label1
                                  : box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(text);
        // The font asked for, and the face it is drawn in: Zuvar Sans (by the
        // program's foundry, where the machine has a family of that name too),
        // from the program's own file.
        QCOMPARE(text->font().toString(), WindowFont().toString());
        QCOMPARE(QFontInfo(text->font()).family().section(QStringLiteral(" ["), 0, 0),
                 QStringLiteral("Zuvar Sans"));
        QCOMPARE(FaceVendor(text->font()), QByteArray("ZUVR"));
    }

private:
    Program& program_;
};

int main(int argc, char* argv[]) {
    Program program(argc, argv);
    ProgramLookTest test(program);
    return QTest::qExec(&test, argc, argv);
}

#include "program_look_test.moc"
