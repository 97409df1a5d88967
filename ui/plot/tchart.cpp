// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tchart.h"

#include "device_pixels.h"
#include "ink_record.h"
#include "line_reduction.h"
#include "plot_geometry.h"
#include "tfast_line_series.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Room around the plotting area for the title, the labels and the axis
// titles; the left margin, and the right one while four axes are shown,
// widen for labels that need more.
constexpr int kMarginLeft = 64;
constexpr int kMarginTop = 44;
constexpr int kMarginRight = 40;
constexpr int kMarginBottom = 44;
constexpr int kTickLength = 4;
constexpr int kLabelGap = 2;
// The displacement axis's title is set upright at this column; labels keep
// a gap from it.
constexpr int kAxisTitleLeft = 6;
constexpr int kAxisTitleGap = 1;
// The least room between two time labels, beside their widths.
constexpr int kTimeLabelSpacing = 12;

// Draws a label as drawText(x, baseline, text) would, from its prepared
// layout; returns the rectangle its pixels lie within: its glyphs' and its
// line's.
QRect DrawLabel(QPainter& painter, int x, int baseline, int ascent, int descent,
                const AxisLabelTexts::Label& label) {
    painter.drawStaticText(x, baseline - ascent, label.layout);
    return QRect(QPoint(x + std::min(0, label.inkLeft), baseline + std::min(-ascent, label.inkTop)),
                 QPoint(x + std::max(label.advance - 1, label.inkRight),
                        baseline + std::max(descent - 1, label.inkBottom)));
}

// The first of `width` device pixels that draw a line through `pixel`, kept
// within [low, high].
int Band(int pixel, int width, int low, int high) {
    return std::clamp(pixel - (width - 1) / 2, low, std::max(low, high - width + 1));
}

} // namespace

TChart::TChart(QWidget* parent) : QWidget(parent) {
    // The chart's background is the window's, painted by the chart itself
    // (ChartBackground); the plotting area is not filled otherwise.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TChart::~TChart() {
    for (TFastLineSeries* series : QList(series_))
        series->SetParentChart(nullptr);
}

void TChart::AddSeries(TFastLineSeries* series) {
    series_.append(series);
    RequestRedraw();
}

void TChart::RemoveSeries(TFastLineSeries* series) {
    series_.removeOne(series);
    RequestRedraw();
}

AxisLabelTexts::Label TChart::LabelOf(double value) const {
    return labelTexts_.Of(value, font(), fontMetrics());
}

TChart::Layout TChart::LayOut() const {
    const QFontMetrics metrics = fontMetrics();
    const auto widest = [&](const std::vector<double>& values) {
        int width = 0;
        for (const double value : values)
            width = std::max(width, LabelOf(value).advance);
        return width;
    };
    Layout layout;
    const int height = this->height() - kMarginTop - kMarginBottom;
    layout.displacementLabels = leftAxis_.LabelValues(height - 1, metrics.height() + 8);
    // The room the labels' glyphs take beside the area, on the left from
    // where the widest begins, on the right to where the widest ends.
    int leftInk = 0;
    int rightInk = 0;
    for (const double value : layout.displacementLabels) {
        const AxisLabelTexts::Label label = LabelOf(value);
        leftInk = std::max(leftInk, label.advance - label.inkLeft);
        rightInk = std::max(rightInk, label.inkRight + 1);
    }
    const int left = std::max(kMarginLeft, kAxisTitleLeft + metrics.height() + kAxisTitleGap +
                                               leftInk + kLabelGap + kTickLength);
    const int right = series_.isEmpty() ? std::max(kMarginRight, kTickLength + kLabelGap + rightInk)
                                        : kMarginRight;
    layout.area = rect().adjusted(left, kMarginTop, -right, -kMarginBottom);

    // Time labels are spaced by the widest of them, which depends on the
    // spacing: from the ends' widths, widened until the labels chosen fit.
    const int width = layout.area.width() - 1;
    int spacing =
        std::max(LabelOf(bottomAxis_.Minimum()).advance, LabelOf(bottomAxis_.Maximum()).advance);
    layout.timeLabels = bottomAxis_.LabelValues(width, spacing + kTimeLabelSpacing);
    for (int round = 0; round < 4; ++round) {
        const int needed = widest(layout.timeLabels);
        if (needed <= spacing)
            break;
        spacing = needed;
        layout.timeLabels = bottomAxis_.LabelValues(width, spacing + kTimeLabelSpacing);
    }
    return layout;
}

bool TChart::SetAutomaticRanges(ChartAxis& time, ChartAxis& displacement) const {
    std::optional<SeriesPoints::Range> t;
    std::optional<SeriesPoints::Range> x;
    for (const TFastLineSeries* series : series_) {
        const SeriesPoints& points = series->points();
        if (points.empty())
            continue;
        t = t ? t->United(points.tExtent()) : points.tExtent();
        x = x ? x->United(points.xExtent()) : points.xExtent();
    }
    const SeriesPoints::Range none{0, 0};
    const bool timeMoved =
        time.SetAutomaticRange(t.value_or(none).minimum, t.value_or(none).maximum);
    return displacement.SetAutomaticRange(x.value_or(none).minimum, x.value_or(none).maximum) ||
           timeMoved;
}

QRect TChart::GrownLineRect(const TFastLineSeries& line, double ratio) const {
    // Anything else that changes the chart asks for a whole redraw; while
    // the axes stay, a new point changes only the pixels of the segment to
    // it (and of the lone point it follows), which lie in their box, a line's
    // width around it.
    ChartAxis time = bottomAxis_;
    ChartAxis displacement = leftAxis_;
    const SeriesPoints& points = line.points();
    if (paintedArea_.isEmpty() || points.empty() || drag_ != Drag::None ||
        SetAutomaticRanges(time, displacement))
        return rect();
    const int width = ScaledLineWidth(1, ratio);
    const QRect deviceArea = ScaledRect(paintedArea_, ratio);
    const PlotGeometry geometry{time, displacement, deviceArea};
    const std::size_t n = points.size();
    const PixelPoint to = geometry.Place(points[n - 1].t, points[n - 1].x);
    const PixelPoint from = n > 1 ? geometry.Place(points[n - 2].t, points[n - 2].x) : to;
    const auto within = [](std::int64_t value, int low, int high) {
        return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
    };
    // Beyond the area nothing is drawn; the clamp also keeps far points in int.
    const QRect device(
        QPoint(within(std::min(from.x, to.x) - width, deviceArea.left(), deviceArea.right()),
               within(std::min(from.y, to.y) - width, deviceArea.top(), deviceArea.bottom())),
        QPoint(within(std::max(from.x, to.x) + width, deviceArea.left(), deviceArea.right()),
               within(std::max(from.y, to.y) + width, deviceArea.top(), deviceArea.bottom())));
    // Back to widget pixels, a pixel wider each way for the device origin's
    // snap to a whole pixel.
    return QRect(QPoint(static_cast<int>(std::floor(device.left() / ratio)) - 1,
                        static_cast<int>(std::floor(device.top() / ratio)) - 1),
                 QPoint(static_cast<int>(std::ceil((device.right() + 1) / ratio)) + 1,
                        static_cast<int>(std::ceil((device.bottom() + 1) / ratio)) + 1));
}

void TChart::paintEvent(QPaintEvent* event) {
    ApplyAutomaticRanges();
    const Layout layout = LayOut();
    const QRect& area = layout.area;
    paintedArea_ = area;
    QPainter painter(this);
    background_.Paint(painter, *this, event->region(), area);
    SnapOriginToDevicePixel(painter);
    {
        const DevicePixels device(painter);
        background_.ClearInk(painter, device.Map(area));
    }
    DrawTitle(painter, area);
    if (area.width() < 2 || area.height() < 2)
        return;
    DrawRules(painter, layout);
    DrawLabels(painter, layout);
    // Everything is drawn clipped to the part being repainted; the lines,
    // the costliest, are also left out beyond it.
    DrawLines(painter, area,
              event->rect().contains(area) ? std::nullopt : std::optional(event->rect()),
              background_.ink());
    if (drag_ == Drag::Zoom) {
        background_.Forget(); // drawn across the chart, outside the record
        painter.setClipping(false);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(dragStart_, dragLast_).normalized());
    }
}

void TChart::DrawTitle(QPainter& painter, const QRect& area) {
    QFont font = painter.font();
    font.setBold(true);
    painter.save();
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    const int height = painter.fontMetrics().height();
    // Centred above the plotting area, not the whole chart: the margins
    // beside the area differ.
    background_.NoteMarginInk(
        painter, titleText_.Draw(painter, QRect(area.left(), 6, area.width(), height)));
    painter.restore();
}

void TChart::DrawRules(QPainter& painter, const Layout& layout) {
    const DevicePixels device(painter);
    const QRect area = device.Map(layout.area);
    const int w = device.LineWidth();
    const QColor text = palette().color(QPalette::WindowText);
    const bool fourAxes = series_.isEmpty();
    const PlotGeometry geometry{bottomAxis_, leftAxis_, area};

    // The outline: a band of w pixels just inside the area's edges.
    painter.fillRect(area.left(), area.top(), area.width(), w, text);
    painter.fillRect(area.left(), area.bottom() - w + 1, area.width(), w, text);
    painter.fillRect(area.left(), area.top(), w, area.height(), text);
    painter.fillRect(area.right() - w + 1, area.top(), w, area.height(), text);

    // Dotted grid lines between the outline's bands; one that would fall on
    // the outline is left out, so that the outline stays whole. A 1-pixel
    // line is dotted as at the logical scale; a wider one keeps its dots
    // square and apart by twice their size.
    QPen gridPen(QColor(0xA0, 0xA0, 0xA0), w, Qt::DotLine);
    if (w > 1) {
        gridPen.setCapStyle(Qt::FlatCap);
        gridPen.setDashPattern({1, 2});
    }
    const int inner = area.height() - 2 * w; // rows between the bands
    const int innerWidth = area.width() - 2 * w;
    // Qt strokes a wide pen centred on the line: through whole coordinate X
    // it covers the pixels from X - w / 2 on, so a line whose band starts at
    // x is drawn through x + w / 2.
    const int centre = w > 1 ? w / 2 : 0;
    const int along = w > 1 ? 0 : -1; // a wide flat-capped line ends before its end point

    const auto tick = [&](int x, int y, int width, int height) {
        const QRect rect(x, y, width, height);
        painter.fillRect(rect, text);
        background_.NoteMarginInk(painter, rect);
    };
    const int tickBelow = device.Map(layout.area.bottom() + 1 + kTickLength) - 1;
    const int tickAbove = device.Map(layout.area.top() - kTickLength);
    const int tickLeft = device.Map(layout.area.left() - kTickLength);
    const int tickRight = device.Map(layout.area.right() + 1 + kTickLength) - 1;
    struct GridLine {
        DottedLineStamp& stamp;
        QPoint from;
        QPoint extent;
    };
    std::vector<GridLine> gridLines;
    for (const double value : layout.timeLabels) {
        const int x = Band(static_cast<int>(geometry.Column(value)), w, area.left(), area.right());
        if (x >= area.left() + w && x + w - 1 <= area.right() - w && inner > 0)
            gridLines.push_back(
                {verticalGridLine_, QPoint(x + centre, area.top() + w), QPoint(0, inner + along)});
        tick(x, area.bottom() + 1, w, tickBelow - area.bottom());
        if (fourAxes)
            tick(x, tickAbove, w, area.top() - tickAbove);
    }
    for (const double value : layout.displacementLabels) {
        const int y = Band(static_cast<int>(geometry.Row(value)), w, area.top(), area.bottom());
        if (y >= area.top() + w && y + w - 1 <= area.bottom() - w && innerWidth > 0)
            gridLines.push_back({horizontalGridLine_, QPoint(area.left() + w, y + centre),
                                 QPoint(innerWidth + along, 0)});
        tick(tickLeft, y, area.left() - tickLeft, w);
        if (fourAxes)
            tick(area.right() + 1, y, tickRight - area.right(), w);
    }
    // The last repaint's grid lines go first, but for those drawn again in
    // their place.
    std::vector<QRect> redrawn;
    for (const GridLine& line : gridLines)
        if (const auto box = line.stamp.StampedBox(painter, line.from, line.extent, gridPen))
            redrawn.push_back(*box);
    background_.ClearGridLines(redrawn);
    InkRecord* const ink = background_.ink();
    for (const GridLine& line : gridLines) {
        const QRect box = line.stamp.Draw(painter, line.from, line.extent, gridPen);
        if (ink)
            ink->AddRect(box);
    }
}

void TChart::DrawLabels(QPainter& painter, const Layout& layout) {
    const QRect& area = layout.area;
    const QFontMetrics metrics = painter.fontMetrics();
    const int ascent = metrics.ascent();
    const int descent = metrics.descent();
    const bool fourAxes = series_.isEmpty();
    const PlotGeometry geometry{bottomAxis_, leftAxis_, area};
    painter.setPen(palette().color(QPalette::WindowText));
    const auto label = [&](int x, int baseline, const AxisLabelTexts::Label& shown) {
        background_.NoteMarginInk(painter, DrawLabel(painter, x, baseline, ascent, descent, shown));
    };

    for (const double value : layout.timeLabels) {
        const int x = static_cast<int>(geometry.Column(value));
        const AxisLabelTexts::Label shown = LabelOf(value);
        const int left = x - shown.advance / 2;
        label(left, area.bottom() + kTickLength + kLabelGap + ascent, shown);
        if (fourAxes)
            label(left, area.top() - kTickLength - kLabelGap - descent, shown);
    }
    for (const double value : layout.displacementLabels) {
        const int y = static_cast<int>(geometry.Row(value));
        const AxisLabelTexts::Label shown = LabelOf(value);
        const int baseline = y + (ascent - descent) / 2;
        label(area.left() - kTickLength - kLabelGap - shown.advance, baseline, shown);
        if (fourAxes)
            label(area.right() + kTickLength + kLabelGap, baseline, shown);
    }

    const int titleTop = area.bottom() + kTickLength + kLabelGap + metrics.height() + 2;
    background_.NoteMarginInk(
        painter, bottomAxisTitleText_.Draw(
                     painter, QRect(area.left(), titleTop, area.width(), metrics.height())));
    // Turned a quarter to the left, so that it reads upwards.
    painter.save();
    painter.translate(kAxisTitleLeft, area.center().y());
    painter.rotate(-90);
    background_.NoteMarginInk(
        painter, leftAxisTitleText_.Draw(
                     painter, QRect(-area.height() / 2, 0, area.height(), metrics.height())));
    painter.restore();
}

void TChart::DrawLines(QPainter& painter, const QRect& logicalArea,
                       const std::optional<QRect>& part, InkRecord* ink) const {
    const DevicePixels device(painter);
    const QRect area = device.Map(logicalArea);
    const PlotGeometry geometry{bottomAxis_, leftAxis_, area};
    const int width = device.LineWidth();
    // The columns whose pixels a line within `part` may light: those of the
    // part (a pixel more for the origin's snap) and a line's width beyond.
    const int firstColumn = part ? device.Map(part->left()) - 1 - (width + 1) : area.left();
    const int lastColumn = part ? device.Map(part->right() + 1) + (width + 1) : area.right();
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const TFastLineSeries* series : series_) {
        painter.setPen(QPen(series->PenColor(), 1, Qt::SolidLine));
        ReducedPolyline(series->points(), geometry, firstColumn, lastColumn, lineBuffers_.polyline);
        DrawSegments(painter, lineBuffers_.polyline, area, width, ink, &lineBuffers_);
    }
    painter.restore();
}

Qt::MouseButton TChart::DragButton() const {
    return drag_ == Drag::Zoom     ? Qt::LeftButton
           : drag_ == Drag::Scroll ? Qt::RightButton
                                   : Qt::NoButton;
}

void TChart::mousePressEvent(QMouseEvent* event) {
    // The other button during a drag changes nothing.
    if (drag_ != Drag::None && event->button() != DragButton() && (event->buttons() & DragButton()))
        return;
    // Otherwise a press starts afresh, also over a drag whose release never
    // came (a message box that opened in the middle of it took it away).
    drag_ = Drag::None;
    RequestRedraw();
    // Zooming and giving back start anywhere on the chart; scrolling only
    // in the plotting area.
    if (event->button() == Qt::LeftButton)
        drag_ = Drag::Zoom;
    else if (event->button() == Qt::RightButton &&
             PlottingArea().contains(event->position().toPoint()))
        drag_ = Drag::Scroll;
    else
        return;
    dragStart_ = dragLast_ = event->position().toPoint();
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
    if (drag_ != Drag::None && !(event->buttons() & DragButton())) {
        drag_ = Drag::None; // its release went elsewhere
        RequestRedraw();
        return;
    }
    const QPoint position = event->position().toPoint();
    if (drag_ == Drag::Scroll)
        Scroll(position - dragLast_);
    if (drag_ != Drag::None) {
        dragLast_ = position;
        RequestRedraw();
    }
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
    const bool zoomEnds = drag_ == Drag::Zoom && event->button() == Qt::LeftButton;
    const bool scrollEnds = drag_ == Drag::Scroll && event->button() == Qt::RightButton;
    if (!zoomEnds && !scrollEnds)
        return;
    const QPoint end = event->position().toPoint();
    drag_ = Drag::None;
    if (scrollEnds)
        Scroll(end - dragLast_);
    else if (end.x() > dragStart_.x() && end.y() > dragStart_.y())
        Zoom(QRect(dragStart_, end));
    else if (end != dragStart_)
        UndoZoom();
    RequestRedraw();
}

void TChart::SaveAxesBeforeFirstChange() {
    if (!axesBeforeZoom_)
        axesBeforeZoom_.emplace(bottomAxis_.settings(), leftAxis_.settings());
}

void TChart::Zoom(QRect rectangle) {
    const QRect area = PlottingArea();
    const int width = area.width() - 1;
    const int height = area.height() - 1;
    SaveAxesBeforeFirstChange();
    const double t0 = bottomAxis_.ValueAt(rectangle.left() - area.left(), width);
    const double t1 = bottomAxis_.ValueAt(rectangle.right() - area.left(), width);
    const double x0 = leftAxis_.ValueAt(area.bottom() - rectangle.bottom(), height);
    const double x1 = leftAxis_.ValueAt(area.bottom() - rectangle.top(), height);
    bottomAxis_.SetAutomatic(false);
    leftAxis_.SetAutomatic(false);
    bottomAxis_.SetRange(t0, t1);
    leftAxis_.SetRange(x0, x1);
}

void TChart::UndoZoom() {
    if (!axesBeforeZoom_)
        return;
    bottomAxis_.Restore(axesBeforeZoom_->first);
    leftAxis_.Restore(axesBeforeZoom_->second);
    axesBeforeZoom_.reset();
}

void TChart::Scroll(QPoint delta) {
    const QRect area = PlottingArea();
    // The value by which an axis moves; 0 on an axis the scroll leaves as
    // it is (no movement along it, or an empty range).
    const auto shift = [](const ChartAxis& axis, double pixels, int length) {
        return pixels == 0 ? 0.0 : axis.ValueAt(pixels, length) - axis.ValueAt(0, length);
    };
    const double byTime = shift(bottomAxis_, -delta.x(), area.width() - 1);
    const double byDisplacement = shift(leftAxis_, delta.y(), area.height() - 1);
    if (byTime == 0 && byDisplacement == 0)
        return;
    SaveAxesBeforeFirstChange();
    // Only an axis that moves loses its automatic scaling.
    const auto move = [](ChartAxis& axis, double by) {
        if (by == 0)
            return;
        axis.SetAutomatic(false);
        axis.SetRange(axis.Minimum() + by, axis.Maximum() + by);
    };
    move(bottomAxis_, byTime);
    move(leftAxis_, byDisplacement);
    RequestRedraw();
}
