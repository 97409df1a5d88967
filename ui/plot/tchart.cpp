// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tchart.h"

#include "device_pixels.h"
#include "line_reduction.h"
#include "plot_geometry.h"
#include "tfast_line_series.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Room around the plotting area for the title, the labels and the axis titles.
constexpr int kMarginLeft = 64;
constexpr int kMarginTop = 44;
constexpr int kMarginRight = 40;
constexpr int kMarginBottom = 44;
constexpr int kTickLength = 4;
constexpr int kLabelGap = 2;

// Draws a label as drawText(x, baseline, text) would: from its prepared
// layout where that gives the same pixels.
void DrawLabel(QPainter& painter, int x, int baseline, int ascent,
               const AxisLabelTexts::Label& label) {
    if (MapsPixelsOneToOne(painter))
        painter.drawStaticText(x, baseline - ascent, label.layout);
    else
        painter.drawText(x, baseline, label.text);
}

} // namespace

TChart::TChart(QWidget* parent) : QWidget(parent) {
    // The chart's background is the window's; the plotting area is not filled.
    setAutoFillBackground(true);
}

void TChart::AddSeries(TFastLineSeries* series) {
    series_.append(series);
    RequestRedraw();
}

void TChart::RemoveSeries(TFastLineSeries* series) {
    series_.removeOne(series);
    RequestRedraw();
}

QRect TChart::PlottingArea() const {
    return rect().adjusted(kMarginLeft, kMarginTop, -kMarginRight, -kMarginBottom);
}

void TChart::ApplyAutomaticRanges() {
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
    bottomAxis_.SetAutomaticRange(t.value_or(none).minimum, t.value_or(none).maximum);
    leftAxis_.SetAutomaticRange(x.value_or(none).minimum, x.value_or(none).maximum);
}

void TChart::paintEvent(QPaintEvent*) {
    ApplyAutomaticRanges();
    const QRect area = PlottingArea();
    QPainter painter(this);
    DrawFrame(painter, area);
    if (area.width() < 2 || area.height() < 2)
        return;
    DrawLines(painter, area);
    if (drag_ == Drag::Zoom) {
        painter.setClipping(false);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(dragStart_, dragLast_).normalized());
    }
}

void TChart::DrawFrame(QPainter& painter, const QRect& area) {
    DrawTitle(painter, area);
    if (area.width() < 2 || area.height() < 2)
        return;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    DrawAxes(painter, area);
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
    titleText_.Draw(painter, QRect(area.left(), 6, area.width(), height));
    painter.restore();
}

void TChart::DrawAxes(QPainter& painter, const QRect& area) {
    const QFont font = painter.font();
    const QFontMetrics metrics = painter.fontMetrics();
    const int ascent = metrics.ascent();
    const QColor text = palette().color(QPalette::WindowText);
    const QPen gridPen(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DotLine);
    const bool fourAxes = series_.isEmpty();
    const PlotGeometry geometry{bottomAxis_, leftAxis_, area};
    const int width = area.width() - 1;
    const int height = area.height() - 1;
    const auto label = [&](double value) { return labelTexts_.Of(value, font, metrics); };

    // The time axis: labels along the bottom (and the top while no line).
    painter.setPen(text);
    const int labelWidth =
        std::max(label(bottomAxis_.Minimum()).advance, label(bottomAxis_.Maximum()).advance);
    for (const double value : bottomAxis_.LabelValues(width, labelWidth + 12)) {
        const int x = geometry.Column(value);
        verticalGridLine_.Draw(painter, QPoint(x, area.top() + 1),
                               QPoint(0, area.bottom() - area.top() - 2), gridPen);
        const AxisLabelTexts::Label shown = label(value);
        const int left = x - shown.advance / 2;
        painter.drawLine(x, area.bottom() + 1, x, area.bottom() + kTickLength);
        DrawLabel(painter, left, area.bottom() + kTickLength + kLabelGap + ascent, ascent, shown);
        if (fourAxes) {
            painter.drawLine(x, area.top() - 1, x, area.top() - kTickLength);
            DrawLabel(painter, left, area.top() - kTickLength - kLabelGap - metrics.descent(),
                      ascent, shown);
        }
    }

    // The displacement axis: labels along the left (and the right while no line).
    for (const double value : leftAxis_.LabelValues(height, metrics.height() + 8)) {
        const int y = geometry.Row(value);
        horizontalGridLine_.Draw(painter, QPoint(area.left() + 1, y),
                                 QPoint(area.right() - area.left() - 2, 0), gridPen);
        const AxisLabelTexts::Label shown = label(value);
        const int baseline = y + (ascent - metrics.descent()) / 2;
        painter.drawLine(area.left() - 1, y, area.left() - kTickLength, y);
        DrawLabel(painter, area.left() - kTickLength - kLabelGap - shown.advance, baseline, ascent,
                  shown);
        if (fourAxes) {
            painter.drawLine(area.right() + 1, y, area.right() + kTickLength, y);
            DrawLabel(painter, area.right() + kTickLength + kLabelGap, baseline, ascent, shown);
        }
    }

    const int titleTop = area.bottom() + kTickLength + kLabelGap + metrics.height() + 2;
    bottomAxisTitleText_.Draw(painter,
                              QRect(area.left(), titleTop, area.width(), metrics.height()));
    // Turned a quarter to the left, so that it reads upwards.
    painter.save();
    painter.translate(6, area.center().y());
    painter.rotate(-90);
    leftAxisTitleText_.Draw(painter, QRect(-area.height() / 2, 0, area.height(), metrics.height()));
    painter.restore();
}

void TChart::DrawLines(QPainter& painter, const QRect& area) const {
    const PlotGeometry geometry{bottomAxis_, leftAxis_, area};
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const TFastLineSeries* series : series_) {
        painter.setPen(QPen(series->PenColor(), 1, Qt::SolidLine));
        DrawSegments(painter, ReducedPolyline(series->points(), geometry), area);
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
    if (!PlottingArea().contains(event->position().toPoint()))
        return;
    if (event->button() == Qt::LeftButton)
        drag_ = Drag::Zoom;
    else if (event->button() == Qt::RightButton)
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
    if (delta.isNull())
        return;
    const QRect area = PlottingArea();
    SaveAxesBeforeFirstChange();
    const auto shift = [](ChartAxis& axis, double pixels, int length) {
        if (pixels == 0)
            return; // an axis the scroll does not move keeps its scaling
        const double by = axis.ValueAt(pixels, length) - axis.ValueAt(0, length);
        axis.SetAutomatic(false);
        axis.SetRange(axis.Minimum() + by, axis.Maximum() + by);
    };
    shift(bottomAxis_, -delta.x(), area.width() - 1);
    shift(leftAxis_, delta.y(), area.height() - 1);
    RequestRedraw();
}
