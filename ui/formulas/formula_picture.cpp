// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula_picture.h"

#include "program_look.h"

#include <QFile>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QXmlStreamReader>

namespace {

// A missing or unreadable attribute counts as 0: a text without x starts at its group's origin,
// and an svg width such as "120px" leaves the picture empty.
double Number(const QXmlStreamAttributes& attributes, QLatin1String name) {
    return attributes.value(name).toDouble();
}

// "translate(a b)" or "translate(a, b)"; anything else places nothing.
QTransform Translation(QStringView text) {
    static const QRegularExpression translate(
        QStringLiteral(R"(^\s*translate\(\s*([-+0-9.eE]+)(?:\s*,\s*|\s+)([-+0-9.eE]+)\s*\)\s*$)"));
    const QRegularExpressionMatch match = translate.match(text.toString());
    if (!match.hasMatch())
        return {};
    return QTransform::fromTranslate(match.captured(1).toDouble(), match.captured(2).toDouble());
}

QStringList Families(QStringView text) {
    QStringList families;
    for (QStringView family : text.split(u',')) {
        family = family.trimmed();
        // The size check keeps a lone quote mark from asking for a slice of negative length; an
        // empty pair of quotes becomes blank and is dropped below.
        if (family.size() >= 2 && (family.front() == u'\'' || family.front() == u'"'))
            family = family.sliced(1, family.size() - 2);
        if (!family.isEmpty())
            families << ProgramFamily(family.toString());
    }
    return families;
}

} // namespace

// Walks the XML once with a stack of inherited settings: a start element pushes a state, its end
// pops it, and text and rect elements add pieces in document order, so later ones are drawn over
// earlier ones. Elements not named here draw nothing themselves but still pass their settings on
// to what they hold.
FormulaPicture FormulaPicture::Load(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    FormulaPicture picture;
    struct State {
        QTransform placement;
        QColor fill = Qt::black;
        Type type;
    };
    // The bottom state holds the defaults for the root element; enter copies the last state, so
    // the list must not run empty.
    QList<State> states{State{}};
    QXmlStreamReader reader(&file);
    // What an element sets for itself and what it holds.
    const auto enter = [&](const QXmlStreamAttributes& attributes) {
        State state = states.back();
        // The element's own shift applies first, then its group's: translate(5 0) inside
        // translate(10 20) places at (15, 20).
        if (attributes.hasAttribute(QLatin1String("transform")))
            state.placement =
                Translation(attributes.value(QLatin1String("transform"))) * state.placement;
        if (attributes.hasAttribute(QLatin1String("fill")))
            state.fill = QColor(attributes.value(QLatin1String("fill")));
        if (attributes.hasAttribute(QLatin1String("font-family")))
            state.type.families = Families(attributes.value(QLatin1String("font-family")));
        if (attributes.hasAttribute(QLatin1String("font-size")))
            state.type.size = Number(attributes, QLatin1String("font-size"));
        if (attributes.hasAttribute(QLatin1String("font-style")))
            state.type.italic = attributes.value(QLatin1String("font-style")) == u"italic";
        // Pushed even when the element sets nothing, because its end pops one state regardless.
        states.push_back(state);
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            states.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        enter(attributes);
        // Refers into the list, so it must not be used after a push or pop.
        const State& state = states.back();
        const QStringView name = reader.name();
        if (name == u"svg") {
            picture.size_ = QSize(static_cast<int>(Number(attributes, QLatin1String("width"))),
                                  static_cast<int>(Number(attributes, QLatin1String("height"))));
        } else if (name == u"text") {
            const QPointF at(Number(attributes, QLatin1String("x")),
                             Number(attributes, QLatin1String("y")));
            // A child element inside the text is a reader error here, which makes the whole
            // picture empty at the end.
            const QString text = reader.readElementText().simplified();
            picture.pieces_.push_back({state.placement, state.fill, state.type, text, at, {}});
            states.pop_back(); // the text's end was read with it
        } else if (name == u"rect") {
            const QRectF box(Number(attributes, QLatin1String("x")),
                             Number(attributes, QLatin1String("y")),
                             Number(attributes, QLatin1String("width")),
                             Number(attributes, QLatin1String("height")));
            // The empty text is what tells draw that this piece is a box.
            picture.pieces_.push_back({state.placement, state.fill, state.type, {}, {}, box});
        } else if (name == u"title") {
            // This reads past the title's end, so the loop won't see that end and the state is
            // popped here.
            reader.skipCurrentElement();
            states.pop_back();
        }
    }
    // Malformed XML discards the pieces already read: a picture comes out whole or empty.
    if (reader.hasError())
        return {};
    return picture;
}

void FormulaPicture::draw(QPainter& painter, const QRectF& target) const {
    // This also keeps the divisions by the natural size below from dividing by zero.
    if (isEmpty())
        return;
    painter.save();
    // A renderer's starting state: no outline, black fill, smooth edges, and
    // the painter's type in points.
    QPen pen(Qt::NoBrush, 1, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    pen.setMiterLimit(4);
    painter.setPen(pen);
    painter.setBrush(Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = painter.font();
    // A font set in pixels reports a point size of -1, which drawText could not scale by when the
    // piece gives no size. At 96 dpi, 16 pixels become 12 points.
    if (font.pointSize() < 0 && font.pixelSize() > 0) {
        font.setPointSizeF(font.pixelSize() * 72.0 / painter.device()->logicalDpiY());
        painter.setFont(font);
    }
    const double scaleX = target.width() / size_.width();
    const double scaleY = target.height() / size_.height();
    // Points are scaled first and then moved: with a target 98 wide at x = 2 and a picture 100
    // wide, x = 50 lands at 2 + 49 = 51.
    painter.translate(target.x(), target.y());
    painter.scale(scaleX, scaleY);
    for (const Piece& piece : pieces_) {
        painter.save();
        // Combined with the current transform, not replacing it, so the placement stays in the
        // picture's units within the target.
        painter.setWorldTransform(piece.placement, true);
        painter.setBrush(piece.fill);
        if (piece.text.isEmpty())
            painter.drawRect(piece.box);
        else
            drawText(painter, piece);
        painter.restore();
    }
    painter.restore();
}

// A run is laid out at 100 pixels of type and scaled down to its size, which
// keeps small type from being cut to whole pixels; its glyphs are filled as
// outlines, in the fill, with the baseline at the run's place.
void FormulaPicture::drawText(QPainter& painter, const Piece& piece) const {
    QFont font = painter.font();
    if (!piece.type.families.isEmpty())
        font.setFamilies(piece.type.families);
    if (piece.type.size)
        font.setPointSizeF(*piece.type.size);
    if (piece.type.italic)
        font.setStyle(*piece.type.italic ? QFont::StyleItalic : QFont::StyleNormal);
    painter.setFont(font);
    // For a size of 12.5 the scale is 8: type laid out at 100 pixels is shrunk by 8 to 12.5
    // picture units, whatever the device's resolution.
    const double scale = 100.0 / font.pointSizeF();
    painter.scale(1 / scale, 1 / scale);
    QFont laidOut = font;
    laidOut.setPixelSize(static_cast<int>(font.pointSizeF() * scale));

    QTextLayout layout(piece.text);
    QTextOption option = layout.textOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QTextLayout::FormatRange range;
    range.start = 0;
    range.length = static_cast<int>(piece.text.size());
    range.format.setFont(laidOut);
    // The outline makes the layout draw glyphs as paths; draw's pen has no brush, so just their
    // inside is painted.
    range.format.setTextOutline(painter.pen());
    range.format.setForeground(painter.brush());
    layout.setFormats({range});
    layout.beginLayout();
    // No width is set, so the whole run goes on this one line.
    QTextLine line = layout.createLine();
    layout.endLayout();
    // Lifting the line by its ascent puts its baseline, not its top, at the layout's y = 0.
    line.setPosition(QPointF(0, -line.ascent()));
    // The painter is already shrunk, so the place is enlarged to match: at scale 8, x = 30 is
    // passed as 240 and comes out at 30.
    layout.draw(&painter, QPointF(piece.at.x() * scale, piece.at.y() * scale));
}
