// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The formula pictures as the program draws them, against an SVG renderer
// drawing the same files: the same pixels at every scale and placement.
#include "formula_picture.h"
#include "image_difference.h"
#include "program_look.h"

#include <QApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryFile>
#include <QTest>

#include <memory>

namespace {

QImage Canvas(QSize size, double ratio) {
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// The painter as a panel hands it over: the program's window font.
template <typename Draw> QImage Drawn(QSize size, double ratio, Draw draw) {
    QImage image = Canvas(size, ratio);
    QPainter painter(&image);
    painter.setFont(WindowFont());
    draw(painter);
    return image;
}

// A picture of one run of italic text in the family the attribute names, as
// written between the attribute's own quotes; the file lives as long as the
// returned object.
std::unique_ptr<QTemporaryFile> PictureInFamily(const QString& familyAttribute) {
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open())
        return nullptr;
    file->write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='80' height='24'>"
                               "<g font-family=%1 font-size='16' font-style='italic'>"
                               "<text x='2' y='18'>Fkxm</text></g></svg>")
                    .arg(familyAttribute)
                    .toUtf8());
    file->close();
    return file;
}

QImage DrawnPicture(const QString& fileName) {
    const FormulaPicture picture = FormulaPicture::Load(fileName);
    return Drawn(QSize(80, 24), 1, [&](QPainter& p) { picture.draw(p, QRectF(0, 0, 80, 24)); });
}

} // namespace

class FormulaPictureTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(RegisterProgramFonts()); }

    void samePixelsAsAnSvgRenderer_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QRectF>("target");
        for (const char* name : {"tlumene", "buzene"})
            for (double ratio : {1.0, 1.25, 1.5, 2.0}) {
                const QString file = QStringLiteral(":/formulas/%1.svg").arg(QLatin1String(name));
                const QSize natural = QSvgRenderer(file).defaultSize();
                // As a panel places it, a frame short of its size, and whole.
                QTest::addRow("%s at %g, in a panel", name, ratio)
                    << file << ratio
                    << QRectF(QPointF(2, 2), QPointF(natural.width(), natural.height()));
                QTest::addRow("%s at %g, whole", name, ratio)
                    << file << ratio << QRectF(QPointF(0, 0), QSizeF(natural));
            }
        QTest::addRow("tlumene enlarged and moved by a fraction")
            << QStringLiteral(":/formulas/tlumene.svg") << 1.0 << QRectF(3.5, 1.25, 300, 250);
    }
    void samePixelsAsAnSvgRenderer() {
        QFETCH(QString, file);
        QFETCH(double, ratio);
        QFETCH(QRectF, target);
        const FormulaPicture picture = FormulaPicture::Load(file);
        QSvgRenderer svg(file);
        QCOMPARE(picture.size(), svg.defaultSize());
        const QSize canvas =
            target.toAlignedRect().united(QRect(QPoint(0, 0), QSize(1, 1))).size() + QSize(4, 4);
        const QImage ours = Drawn(canvas, ratio, [&](QPainter& p) { picture.draw(p, target); });
        const QImage theirs = Drawn(canvas, ratio, [&](QPainter& p) { svg.render(&p, target); });
        QVERIFY(ours != Canvas(canvas, ratio)); // it drew something
        COMPARE_PICTURES(ours, theirs);
    }

    // A family quoted as CSS allows, in either kind of quotes, is the family
    // itself: the picture draws as with the bare name. Zuvar Sans, since a
    // family no face has falls back to Zuvar Serif where the machine has no
    // fonts, which would hide a misread name of that one.
    void quotedFamilyDrawsAsTheBareName_data() {
        QTest::addColumn<QString>("attribute");
        QTest::addRow("in single quotes") << QStringLiteral("\"'Zuvar Sans'\"");
        QTest::addRow("in double quotes") << QStringLiteral("'\"Zuvar Sans\"'");
        QTest::addRow("quoted, first of a list") << QStringLiteral("\"'Zuvar Sans', serif\"");
        QTest::addRow("quoted between blanks") << QStringLiteral("' \"Zuvar Sans\" '");
    }
    void quotedFamilyDrawsAsTheBareName() {
        QFETCH(QString, attribute);
        const auto bare = PictureInFamily(QStringLiteral("'Zuvar Sans'"));
        const auto quoted = PictureInFamily(attribute);
        const auto unknown = PictureInFamily(QStringLiteral("'No Such Family'"));
        QVERIFY(bare && quoted && unknown);
        const QImage expected = DrawnPicture(bare->fileName());
        // A misread name would show: the run is drawn, and not as in the face
        // an unknown family falls back to.
        QVERIFY(expected != Canvas(QSize(80, 24), 1));
        QVERIFY(expected != DrawnPicture(unknown->fileName()));
        COMPARE_PICTURES(DrawnPicture(quoted->fileName()), expected);
    }

    // A picture that cannot be read is empty and draws nothing.
    void unreadablePicturesDrawNothing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addRow("no file") << QByteArray();
        QTest::addRow("broken") << QByteArray("<svg width='10' height='10'><g><text>a</g>");
        QTest::addRow("no size") << QByteArray("<svg><text x='1' y='8'>a</text></svg>");
    }
    void unreadablePicturesDrawNothing() {
        QFETCH(QByteArray, content);
        QString fileName = QStringLiteral("/no/such/picture.svg");
        QTemporaryFile file;
        if (!content.isEmpty()) {
            QVERIFY(file.open());
            file.write(content);
            file.close();
            fileName = file.fileName();
        }
        const FormulaPicture picture = FormulaPicture::Load(fileName);
        QVERIFY(picture.isEmpty());
        const QImage drawn =
            Drawn(QSize(20, 20), 1, [&](QPainter& p) { picture.draw(p, QRectF(0, 0, 20, 20)); });
        QCOMPARE(drawn, Canvas(QSize(20, 20), 1));
    }
};

QTEST_MAIN(FormulaPictureTest)
#include "formula_picture_test.moc"
