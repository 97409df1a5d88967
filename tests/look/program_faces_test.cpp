// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The faces the program draws in are the ones it brings, also where the
// machine has faces of the same family names (run again on such a machine)
// and where the machine's fonts were looked at before the program's were
// registered.
#include "face_vendor.h"
#include "program_look.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

class ProgramFacesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The machine's fonts looked at first (where it has any), as when a
        // window is made before the program's faces are registered.
        QFontDatabase::families();
        QVERIFY(RegisterProgramFonts());
    }

    void facesAreTheProgramsOwn_data() {
        QTest::addColumn<QFont>("font");
        QFont window = WindowFont();
        QTest::addRow("window") << window;
        window.setBold(true);
        QTest::addRow("window, bold") << window;
        QFont serif;
        serif.setFamilies({ProgramFamily(QStringLiteral("Zuvar Serif"))});
        serif.setPixelSize(16);
        QTest::addRow("formulas") << serif;
        serif.setItalic(true);
        QTest::addRow("formulas, italic") << serif;
    }
    void facesAreTheProgramsOwn() {
        QFETCH(QFont, font);
        QCOMPARE(FaceVendor(font), QByteArray("ZUVR"));
        QVERIFY(QFontInfo(font).family().startsWith(QStringLiteral("Zuvar S")));
    }
};

QTEST_MAIN(ProgramFacesTest)
#include "program_faces_test.moc"
