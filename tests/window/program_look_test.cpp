// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as main starts it has its own look, which nothing here sets up
// for it: Qt's Fusion style with its standard palette, and the program's own
// face, Zuvar Sans, in the window and in every box it opens. Run again on a
// machine whose fonts carry the same family names, and under a platform
// theme that brings a palette and a style of its own (odd_colours_theme.h).
#include "face_vendor.h"
#include "odd_colours_theme.h"
#include "program.h"
#include "program_look.h"
#include "program_style.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

namespace {

// The first colour, of every role in every group, in which `shown` differs
// from `expected`, with both; empty where there is none.
QString FirstColourDifference(const QPalette& shown, const QPalette& expected) {
    const QMetaEnum groups = QMetaEnum::fromType<QPalette::ColorGroup>();
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            if (shown.color(g, r) != expected.color(g, r))
                return QStringLiteral("%1 %2: %3, Fusion's %4")
                    .arg(QLatin1String(groups.valueToKey(g)), QLatin1String(roles.valueToKey(r)),
                         shown.color(g, r).name(QColor::HexArgb),
                         expected.color(g, r).name(QColor::HexArgb));
        }
    return {};
}

} // namespace

class ProgramLookTest : public QObject {
    Q_OBJECT

public:
    explicit ProgramLookTest(Program& program) : program_(program) {}

private slots:
    // Qt took the test's theme exactly where the run names it, so that what
    // follows holds against its palette and its style there.
    void theThemeNamedIsTaken() {
        QCOMPARE(OddColoursThemeInUse(), qgetenv("QT_QPA_PLATFORMTHEME") == "zuvar-odd-colours");
    }

    // A message box over the window, for each test.
    void init() {
        box_ = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("Zuvar"),
                                             QStringLiteral("Text"), QMessageBox::Ok,
                                             &program_.window());
    }
    void cleanup() { box_.reset(); }

    void styleIsFusionWithItsPalette() {
        for (const QStyle* style : {QApplication::style(), program_.window().style()}) {
            const auto* own = dynamic_cast<const ProgramStyle*>(style);
            QVERIFY2(own, qPrintable(QStringLiteral("the style is ") + style->name()));
            QCOMPARE(own->baseStyle()->name().toLower(), QStringLiteral("fusion"));
        }
        const QString difference = FirstColourDifference(QApplication::palette(),
                                                         QApplication::style()->standardPalette());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void coloursAreFusions_data() { AddPlaces(); }
    void coloursAreFusions() {
        QFETCH(QString, where);
        const QWidget* shown = Place(where);
        QVERIFY(shown);
        // Fusion's own, not the standard palette of whatever style is in use.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QString difference =
            FirstColourDifference(shown->palette(), fusion->standardPalette());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void textIsInTheProgramsFace_data() { AddPlaces(); }
    void textIsInTheProgramsFace() {
        QFETCH(QString, where);
        const QWidget* text = Place(where);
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
    // The places of the window and of a box it opens that the look reaches.
    static void AddPlaces() {
        QTest::addColumn<QString>("where");
        QTest::addRow("the window") << QStringLiteral("window");
        QTest::addRow("a label of the window") << QStringLiteral("label");
        QTest::addRow("a field of the window") << QStringLiteral("field");
        QTest::addRow("a button of the window") << QStringLiteral("button");
        QTest::addRow("a message box over the window") << QStringLiteral("message box");
    }
    // The widget at `where`.
    const QWidget* Place(const QString& where) const {
        TForm1& form = program_.window();
        if (where == u"window")
            return &form;
        if (where == u"label")
            return form.Label1;
        if (where == u"field")
            return form.Edit1;
        if (where == u"button")
            return form.Button1;
        return box_->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    }

    Program& program_;
    std::unique_ptr<QMessageBox> box_;
};

int main(int argc, char* argv[]) {
    Program program(argc, argv);
    ProgramLookTest test(program);
    return QTest::qExec(&test, argc, argv);
}

#include "program_look_test.moc"
