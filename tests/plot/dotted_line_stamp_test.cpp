// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A stamped line has the pixels of the line QPainter draws at the same
// place, wherever it is stamped, with one stamp serving every place.
#include "dotted_line_stamp.h"
#include "image_difference.h"

#include <QPainter>
#include <QTest>

#include <cmath>

#include <functional>

using PainterSetUp = std::function<void(QPainter&)>;
Q_DECLARE_METATYPE(PainterSetUp)

namespace {

constexpr QSize kSurface(90, 70);

// The surface after drawing the line from each start, once by QPainter and
// once by one stamp.
QImage Drawn(const QList<QPoint>& starts, QPoint extent, const QPen& pen, const PainterSetUp& setUp,
             DottedLineStamp* stamp) {
    QImage image(kSurface, QImage::Format_RGB32);
    image.fill(QColor(0xEF, 0xEF, 0xEF));
    QPainter painter(&image);
    setUp(painter);
    painter.setPen(Qt::black);
    for (const QPoint start : starts) {
        if (stamp) {
            stamp->Draw(painter, start, extent, pen);
        } else {
            painter.setPen(pen);
            painter.drawLine(start, start + extent);
        }
    }
    return image;
}

} // namespace

class DottedLineStampTest : public QObject {
    Q_OBJECT
private slots:
    void stampHasThePixelsOfTheLine_data() {
        QTest::addColumn<QPoint>("extent");
        QTest::addColumn<QPen>("pen");
        QTest::addColumn<PainterSetUp>("setUp");
        const QPen dotted(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DotLine);
        const PainterSetUp plain = [](QPainter&) {};
        QTest::newRow("down") << QPoint(0, 57) << dotted << plain;
        QTest::newRow("up") << QPoint(0, -40) << dotted << plain;
        QTest::newRow("right") << QPoint(66, 0) << dotted << plain;
        QTest::newRow("left") << QPoint(-31, 0) << dotted << plain;
        QTest::newRow("slanted") << QPoint(23, -17) << dotted << plain;
        QTest::newRow("a point") << QPoint(0, 0) << QPen(Qt::blue) << plain;
        // Lit pixels that are not opaque blend with what lies under them.
        QTest::newRow("translucent")
            << QPoint(0, 50) << QPen(QColor(0, 0, 0xC0, 0x80), 1, Qt::DotLine) << plain;
        QTest::newRow("dashes and dots")
            << QPoint(0, 60) << QPen(Qt::darkGreen, 1, Qt::DashDotLine) << plain;
        QTest::newRow("wide dashes") << QPoint(40, 0) << QPen(Qt::red, 3, Qt::DashLine) << plain;
        // Wide pens' caps reach beyond the line's ends and sides.
        QTest::newRow("wide dashes, short")
            << QPoint(20, 0) << QPen(Qt::red, 3, Qt::DashLine) << plain;
        QTest::newRow("width 4, dotted")
            << QPoint(0, 30) << QPen(Qt::blue, 4, Qt::DotLine) << plain;
        QTest::newRow("width 6, slanted")
            << QPoint(25, -18) << QPen(Qt::darkGreen, 6, Qt::DashLine) << plain;
        QTest::newRow("width 9, dashes and dots")
            << QPoint(30, 0) << QPen(Qt::magenta, 9, Qt::DashDotLine) << plain;
        QTest::newRow("painter moved")
            << QPoint(0, 25) << dotted << PainterSetUp([](QPainter& p) { p.translate(-7, 5); });
        QTest::newRow("painter scaled")
            << QPoint(0, 30) << dotted << PainterSetUp([](QPainter& p) { p.scale(1.5, 1.5); });
        QTest::newRow("anti-aliased")
            << QPoint(20, 31) << dotted
            << PainterSetUp([](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); });
    }

    void stampHasThePixelsOfTheLine() {
        QFETCH(QPoint, extent);
        QFETCH(QPen, pen);
        QFETCH(PainterSetUp, setUp);
        const QList<QPoint> starts{{5, 3}, {40, 9}, {11, 30}, {45, 45}, {8, 66}};
        // Each start whose line lies on the surface with its pen's width to
        // spare, also as the painter sees it. (Nearer the edge QPainter clips
        // a wide pen's stroke, and its dashes come out a pixel different.)
        QList<QPoint> onSurface;
        const int spare = pen.widthF() > 1 ? static_cast<int>(std::ceil(pen.widthF())) + 2 : 0;
        const QRect inside = QRect(QPoint(), kSurface).adjusted(spare, spare, -spare, -spare);
        for (const QPoint start : starts) {
            QImage probe(kSurface, QImage::Format_RGB32);
            QPainter painter(&probe);
            setUp(painter);
            const QTransform toDevice = painter.deviceTransform();
            if (inside.contains(toDevice.map(start)) &&
                inside.contains(toDevice.map(start + extent)))
                onSurface.append(start);
        }
        QVERIFY(onSurface.size() >= 2);
        DottedLineStamp stamp;
        const QImage stamped = Drawn(onSurface, extent, pen, setUp, &stamp);
        const QImage drawn = Drawn(onSurface, extent, pen, setUp, nullptr);
        COMPARE_PICTURES(stamped, drawn);
        QVERIFY(drawn != Drawn({}, extent, pen, setUp, nullptr));
    }

    // Drawing the line itself, where a stamp cannot serve, leaves the
    // painter's pen as it was.
    void painterKeepsItsPen_data() {
        QTest::addColumn<PainterSetUp>("setUp");
        QTest::newRow("plain") << PainterSetUp([](QPainter&) {});
        QTest::newRow("scaled") << PainterSetUp([](QPainter& p) { p.scale(1.5, 1.5); });
        QTest::newRow("anti-aliased")
            << PainterSetUp([](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); });
    }

    void painterKeepsItsPen() {
        QFETCH(PainterSetUp, setUp);
        QImage image(kSurface, QImage::Format_RGB32);
        QPainter painter(&image);
        setUp(painter);
        const QPen own(Qt::black, 1, Qt::SolidLine);
        painter.setPen(own);
        DottedLineStamp stamp;
        stamp.Draw(painter, QPoint(5, 5), QPoint(0, 30), QPen(Qt::gray, 1, Qt::DotLine));
        QCOMPARE(painter.pen(), own);
    }

    // Where a line crosses the surface's edge, its pattern stays where the
    // line's first point puts it: the stamp shows the part of the whole
    // line that lies on the surface. (QPainter restarts the pattern where
    // it clips, a pixel or two off.)
    void lineAcrossTheEdgeIsThePartOfTheWholeLine() {
        const QPen dotted(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DotLine);
        constexpr int kRoom = 300;
        const QList<QPoint> starts{{-4, 20}, {60, -10}, {53, -5}, {85, 40},
                                   {30, 66}, {-200, 5}, {10, 500}};
        for (const QPoint extent : {QPoint(0, 57), QPoint(-66, 0), QPoint(23, -17)}) {
            DottedLineStamp stamp;
            const QImage stamped = Drawn(
                starts, extent, dotted, [](QPainter&) {}, &stamp);
            QImage whole(kSurface + QSize(2 * kRoom, 2 * kRoom), QImage::Format_RGB32);
            whole.fill(QColor(0xEF, 0xEF, 0xEF));
            QPainter painter(&whole);
            painter.setPen(dotted);
            for (const QPoint start : starts)
                painter.drawLine(start + QPoint(kRoom, kRoom),
                                 start + extent + QPoint(kRoom, kRoom));
            painter.end();
            COMPARE_PICTURES(stamped, whole.copy(QRect(QPoint(kRoom, kRoom), kSurface)));
        }
    }

    // One stamp drawing lines of changing extent and pen.
    void stampFollowsItsLine() {
        DottedLineStamp stamp;
        const QPen dotted(Qt::black, 1, Qt::DotLine);
        const QPen dashed(Qt::black, 1, Qt::DashLine);
        const PainterSetUp plain = [](QPainter&) {};
        for (const auto& [extent, pen] :
             {std::pair{QPoint(0, 40), dotted}, std::pair{QPoint(0, 41), dotted},
              std::pair{QPoint(0, 41), dashed}, std::pair{QPoint(30, 0), dashed}}) {
            COMPARE_PICTURES(Drawn({{7, 8}}, extent, pen, plain, &stamp),
                             Drawn({{7, 8}}, extent, pen, plain, nullptr));
        }
    }
};

QTEST_MAIN(DottedLineStampTest)
#include "dotted_line_stamp_test.moc"
