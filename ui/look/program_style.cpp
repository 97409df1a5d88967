// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_style.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>
// Qt's own pictures of the message box's icons, which Qt 6.4 draws and 6.8
// keeps only as a fallback it never reaches.
#include <QtWidgets/private/qcommonstylepixmaps_p.h>

#include <algorithm>

namespace {

// The metrics of the elements drawn here, in pixels at 96 dpi.
// Room above a group box's frame beyond its title's line, and the least
// room, that of a round check indicator.
constexpr int kGroupBoxFrameGap = 3;
constexpr int kGroupBoxLeastTitleRoom = 14;
// The frame's picture (Fusion's own, the same on every Qt 6) and its
// corners, which are not stretched.
constexpr QMargins kGroupBoxCorners{6, 6, 6, 6};
// A scroll bar arrow's width and height, pointing up or down.
constexpr int kArrowWidth = 14;
constexpr int kArrowHeight = 8;

// The colours Fusion derives from the palette.
QColor Outline(const QPalette& palette) {
    // A textured window brush has no single colour to darken, so translucent black stands in and
    // darkens whatever lies below. Otherwise the brightness is divided by 1.4: a grey of 210
    // becomes 150.
    return palette.window().style() == Qt::TexturePattern ? QColor(0, 0, 0, 160)
                                                          : palette.window().color().darker(140);
}
QColor ButtonColor(const QPalette& palette) {
    QColor colour = palette.button().color();
    // Dark buttons are lightened more than light ones. A grey of 60 gives (180 - 60) / 6 = 20, so
    // 120 %; from about 174 upwards the quotient falls below 1 and the floor keeps it at 101 %,
    // never a darkening.
    colour = colour.lighter(100 + std::max(1, (180 - qGray(colour.rgb())) / 6));
    // A grey has the hue -1, which setHsv accepts, so colours without a hue pass through
    // unchanged.
    colour.setHsv(colour.hue(), int(colour.saturation() * 0.75), colour.value());
    return colour;
}
const QColor kInnerContrastLine(255, 255, 255, 30);

// `percent` of a and the rest of b, channel by channel, rounded down.
QColor Mixed(const QColor& a, const QColor& b, int percent) {
    QColor mixed = a;
    // The two shares are rounded down separately, so the sum can fall one short: 40 % of 101 and
    // 60 % of 101 give 40 + 60 = 100. The alpha stays that of a.
    mixed.setRed(a.red() * percent / 100 + b.red() * (100 - percent) / 100);
    mixed.setGreen(a.green() * percent / 100 + b.green() * (100 - percent) / 100);
    mixed.setBlue(a.blue() * percent / 100 + b.blue() * (100 - percent) / 100);
    return mixed;
}

// Without an option the size is taken at 96 dpi and comes back unchanged. Fractions are cut off:
// 14 pixels at 120 dpi are 17.5 and become 17.
int DpiScaled(int pixels, const QStyleOption* option) {
    const qreal dpi = option ? option->fontMetrics.fontDpi() : 96;
    return int(pixels * dpi / 96);
}

// A smoothed triangle pointing `type`, centred in `box`: drawn into a
// picture of the box's size first and that laid on the painter, so that
// its edges blend as Fusion's cached arrows do.
void DrawArrow(Qt::ArrowType type, QPainter* painter, const QStyleOption* option, const QRect& box,
               const QColor& colour) {
    // An empty box would make a null pixmap, on which no painter can begin.
    if (box.isEmpty())
        return;
    const int width = DpiScaled(kArrowWidth, option);
    const int height = DpiScaled(kArrowHeight, option);
    // The smallest of the four measures becomes the arrow's longer side, so it fits the box
    // whichever way it points. At 96 dpi in a roomy box that is 8, and the shorter side is 8 * 8 /
    // 14 = 4 in whole numbers; in a box 6 pixels high it is 6 by 3.
    const int size = std::min({height, width, box.height(), box.width()});
    const qreal ratio = painter->device()->devicePixelRatio();
    QPixmap picture(box.size() * ratio);
    // With the ratio set, the drawing below stays in logical pixels while the pixmap holds the
    // device's finer ones.
    picture.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined, so it is cleared before the triangle is drawn.
    picture.fill(Qt::transparent);
    QRectF arrow(0, 0, size, height * size / width);
    if (type == Qt::LeftArrow || type == Qt::RightArrow)
        arrow = arrow.transposed();
    // Dividing by 2.0 keeps half pixels: an arrow 8 wide in a box 13 wide starts at 2.5, which the
    // smoothing then spreads over the neighbouring pixels.
    arrow.moveTo((box.width() - arrow.width()) / 2.0, (box.height() - arrow.height()) / 2.0);
    QPolygonF triangle;
    switch (type) {
    case Qt::DownArrow:
        triangle << arrow.topLeft() << arrow.topRight()
                 << QPointF(arrow.center().x(), arrow.bottom());
        break;
    case Qt::RightArrow:
        triangle << arrow.topLeft() << arrow.bottomLeft()
                 << QPointF(arrow.right(), arrow.center().y());
        break;
    case Qt::LeftArrow:
        triangle << arrow.topRight() << arrow.bottomRight()
                 << QPointF(arrow.left(), arrow.center().y());
        break;
    default:
        triangle << arrow.bottomLeft() << arrow.bottomRight()
                 << QPointF(arrow.center().x(), arrow.top());
        break;
    }
    QPainter on(&picture);
    on.setPen(Qt::NoPen);
    on.setBrush(colour);
    on.setRenderHint(QPainter::Antialiasing);
    on.drawPolygon(triangle);
    // The painter must let go of the pixmap before the pixmap is itself drawn.
    on.end();
    painter->drawPixmap(box.topLeft(), picture);
}

} // namespace

// The proxy takes ownership of the Fusion style and passes on to it whatever the overrides here do
// not handle.
ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    switch (element) {
    case PE_FrameGroupBox: {
        // Loaded when the first group box is drawn, since a pixmap needs the application object,
        // and kept for later ones.
        static const QPixmap frame(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
        qDrawBorderPixmap(painter, option->rect, kGroupBoxCorners, frame);
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    switch (control) {
    case CC_ScrollBar:
        DrawScrollBar(option, painter, widget);
        return;
    default:
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

QRect ProgramStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl subControl, const QWidget* widget) const {
    switch (control) {
    case CC_GroupBox:
        if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
            box && subControl == SC_GroupBoxFrame) {
            // Below the title's line, where there is a title.
            const bool titled = !box->text.isEmpty() || (box->subControls & SC_GroupBoxCheckBox);
            const int room = titled ? std::max(DpiScaled(kGroupBoxLeastTitleRoom, option),
                                               option->fontMetrics.height())
                                    : 0;
            return option->rect.adjusted(0, room + kGroupBoxFrameGap, 0, 0);
        }
        break;
    default:
        break;
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    switch (icon) {
    case SP_MessageBoxCritical: // the one the program shows
        // A picture of 32 pixels, which a message box asking for 48 shows
        // as it is, and at a device pixel ratio of 2 scaled to 64.
        return QIcon(QPixmap(critical_xpm));
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

void ProgramStyle::DrawScrollBar(const QStyleOptionComplex* complex, QPainter* painter,
                                 const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(complex);
    // An option of another type casts to null, and transient bars, which overlay the contents,
    // have a look of their own: both go to the base style. The call names QProxyStyle because the
    // virtual one would come straight back here and never end.
    if (!bar || styleHint(SH_ScrollBar_Transient, bar, widget)) {
        QProxyStyle::drawComplexControl(CC_ScrollBar, complex, painter, widget);
        return;
    }
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const bool sunken = bar->state & State_Sunken;
    // The layout remains the base style's, as subControlRect changes nothing for scroll bars; what
    // differs here is the painting.
    const auto part = [&](SubControl sub) {
        return subControlRect(CC_ScrollBar, bar, sub, widget);
    };
    const QRect subLine = part(SC_ScrollBarSubLine);
    const QRect addLine = part(SC_ScrollBarAddLine);
    const QRect slider = part(SC_ScrollBarSlider);
    const QRect groove = part(SC_ScrollBarGroove);
    const QRect& rect = bar->rect;

    const QColor button = ButtonColor(bar->palette);
    const QColor gradientStart = button.lighter(118);
    const QColor& gradientStop = button;
    QColor outline = Outline(bar->palette);
    outline.setAlpha(180);
    QColor arrowColour = bar->palette.windowText().color();
    arrowColour.setAlpha(160);

    painter->save();
    // The groove: a gradient across, a line along its inner edge, a subtle
    // edge within.
    if (bar->subControls & SC_ScrollBarGroove) {
        QLinearGradient across =
            horizontal
                ? QLinearGradient(rect.center().x(), rect.top(), rect.center().x(), rect.bottom())
                : QLinearGradient(rect.left(), rect.center().y(), rect.right(), rect.center().y());
        across.setColorAt(0, button.darker(107));
        across.setColorAt(0.1, button.darker(105));
        across.setColorAt(0.9, button.darker(105));
        across.setColorAt(1, button.darker(107));
        // This inner save confines the clip set below to the groove; without its restore the
        // slider and buttons would be clipped too.
        painter->save();
        painter->fillRect(rect, across);
        painter->setPen(outline);
        painter->drawLine(rect.topLeft(), horizontal ? rect.topRight() : rect.bottomLeft());
        QColor subtle = outline;
        subtle.setAlpha(40);
        painter->setPen(subtle);
        painter->setBrush(Qt::NoBrush);
        // With a one-pixel pen, drawRect reaches one column and one row beyond its rectangle, here
        // the groove's last ones. Both lie outside this clip, so the top and left edges are what
        // shows.
        painter->setClipRect(groove.adjusted(1, 0, -1, -3));
        painter->drawRect(groove.adjusted(1, 0, -1, -1));
        painter->restore();
    }

    QLinearGradient gradient = horizontal ? QLinearGradient(slider.center().x(), slider.top(),
                                                            slider.center().x(), slider.bottom())
                                          : QLinearGradient(slider.left(), slider.center().y(),
                                                            slider.right(), slider.center().y());
    // Copied before any colour is set, so both gradients run across the bar along the same line
    // with separate colours. The buttons can use them as well, because the colour does not vary
    // along the bar.
    QLinearGradient highlighted = gradient;
    gradient.setColorAt(0, button.lighter(108));
    gradient.setColorAt(1, button);
    highlighted.setColorAt(0, gradientStart.darker(102));
    highlighted.setColorAt(1, gradientStop.lighter(102));
    const QColor pressed = Mixed(gradientStart, gradientStop, 40);

    if (bar->subControls & SC_ScrollBarSlider) {
        painter->setPen(outline);
        const bool active = bar->activeSubControls & SC_ScrollBarSlider;
        // The state flags speak for the bar as a whole, so the slider must also be the active
        // part. Pressed is tested before hovered, since the mouse is usually over a pressed slider
        // too.
        if (sunken && active)
            painter->setBrush(pressed);
        else if ((bar->state & State_MouseOver) && active)
            painter->setBrush(highlighted);
        else
            painter->setBrush(gradient);
        // The end lines lie one pixel outside the slider: on a vertical bar, a slider in rows 20
        // to 49 is outlined at rows 19 and 50.
        painter->drawRect(slider.adjusted(horizontal ? -1 : 0, horizontal ? 0 : -1,
                                          horizontal ? 0 : 1, horizontal ? 1 : 0));
        painter->setPen(kInnerContrastLine);
        // The contrast line lies just within that outline, in the same example at rows 20 and 49.
        painter->drawRect(slider.adjusted(horizontal ? 0 : 1, horizontal ? 1 : 0, -1, -1));
    }

    // The buttons: filled, a line between button and slider's track, an
    // inner contrast line, the arrow.
    const bool rightToLeft = bar->direction == Qt::RightToLeft;
    const auto drawButton = [&](SubControl sub, const QRect& box, const QBrush& hovered,
                                bool first) {
        if (!(bar->subControls & sub))
            return;
        const bool active = bar->activeSubControls & sub;
        painter->setBrush(active && sunken ? QBrush(gradientStop)
                          : active         ? hovered
                                           : QBrush(gradient));
        painter->setPen(Qt::NoPen);
        // One pixel stays free along the top of a horizontal bar or the left of a vertical one, so
        // the line drawn there with the groove is not painted over.
        painter->drawRect(box.adjusted(horizontal ? 0 : 1, horizontal ? 1 : 0, 0, 0));
        painter->setPen(outline);
        // The line on the side that faces the track.
        QRect line = slider;
        if (horizontal) {
            // The line copies the slider for its extent across the bar, and one side is moved to
            // the button. Left to right, the first button stands left of the track and gets its
            // line on the right edge; right to left, the two buttons swap.
            const bool atLeft = first == rightToLeft;
            if (atLeft) {
                line.setLeft(box.left());
                painter->drawLine(line.topLeft(), line.bottomLeft());
            } else {
                line.setRight(box.right());
                painter->drawLine(line.topRight(), line.bottomRight());
            }
        } else if (first) {
            line.setBottom(box.bottom());
            painter->drawLine(line.bottomLeft(), line.bottomRight());
        } else {
            line.setTop(box.top());
            painter->drawLine(line.topLeft(), line.topRight());
        }
        // The rectangle leaves the line towards the track clear. On a vertical bar, a first button
        // in rows 0 to 15 has that line in row 15, and the contrast line ends in row 14.
        const QRect inner = first ? box.adjusted(horizontal ? 0 : 1, horizontal ? 1 : 0,
                                                 horizontal ? -2 : -1, horizontal ? -1 : -2)
                                  : box.adjusted(1, 1, -1, -1);
        // Without this the button's brush would fill the inner rectangle a second time.
        painter->setBrush(Qt::NoBrush);
        painter->setPen(kInnerContrastLine);
        painter->drawRect(inner);
        // Left to right, the first button points left and the second right; right to left, the
        // comparison turns both round. Vertical bars ignore the direction.
        const Qt::ArrowType arrow = !horizontal              ? (first ? Qt::UpArrow : Qt::DownArrow)
                                    : (first != rightToLeft) ? Qt::LeftArrow
                                                             : Qt::RightArrow;
        DrawArrow(arrow, painter, bar, inner, arrowColour);
    };
    // The buttons come after the slider: at the end of its travel its outline reaches into a
    // button's edge row, and the button's fill covers it before the translucent track line is
    // drawn there, which would otherwise come out darker.
    drawButton(SC_ScrollBarSubLine, subLine, highlighted, true);
    drawButton(SC_ScrollBarAddLine, addLine, pressed, false);
    painter->restore();
}
