// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each element the program's style draws itself, drawn alone and compared
// pixel for pixel with the program's reference pictures, which must come
// out the same on every Qt 6: the group box's frame below its title, the
// scroll bars with their buttons and arrows, left to right and right to left.
// ZUVAR_RENEW_REFERENCE=1 renews them.
#include "program_look.h"
#include "reference_picture.h"

#include <QApplication>
#include <QGroupBox>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

class ProgramStyleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseProgramLook(); }

    void elementLooksAsItsReference_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::function<QWidget*()>>("make");
        QTest::addRow("group box")
            << QStringLiteral("style-group-box") << std::function<QWidget*()>([] {
                   auto* box = new QGroupBox(QStringLiteral("Setup"));
                   box->resize(120, 60);
                   return box;
               });
        const auto bar = [](Qt::Orientation orientation, Qt::LayoutDirection direction) {
            return std::function<QWidget*()>([=] {
                auto* scrollBar = new QScrollBar(orientation);
                scrollBar->setRange(0, 100);
                scrollBar->setPageStep(30);
                scrollBar->setValue(40);
                scrollBar->resize(orientation == Qt::Vertical ? QSize(16, 120) : QSize(120, 16));
                scrollBar->setLayoutDirection(direction);
                return scrollBar;
            });
        };
        QTest::addRow("vertical scroll bar")
            << QStringLiteral("style-scroll-bar-vertical") << bar(Qt::Vertical, Qt::LeftToRight);
        QTest::addRow("horizontal scroll bar") << QStringLiteral("style-scroll-bar-horizontal")
                                               << bar(Qt::Horizontal, Qt::LeftToRight);
        QTest::addRow("horizontal scroll bar, right to left")
            << QStringLiteral("style-scroll-bar-right-to-left")
            << bar(Qt::Horizontal, Qt::RightToLeft);
    }
    void elementLooksAsItsReference() {
        QFETCH(QString, name);
        QFETCH(std::function<QWidget*()>, make);
        const std::unique_ptr<QWidget> widget(make());
        widget->setFont(WindowFont());
        CompareWithReference(widget->grab().toImage(), name);
    }
};

QTEST_MAIN(ProgramStyleTest)
#include "program_style_test.moc"
