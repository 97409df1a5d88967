// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "axis_label_texts.h"
#include "centred_text.h"
#include "chart_axis.h"
#include "chart_background.h"
#include "dotted_line_stamp.h"
#include "line_reduction.h"
#include "series_owner.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class TFastLineSeries;
class QPainter;

// A flat chart of lines: a title above a plotting area that is outlined but
// not filled, a time axis below it and a displacement axis to its left (and
// their twins on the top and right while no line is attached), labels and
// grid lines, and the attached lines in their order of attachment. The left
// button zooms by dragging a rectangle towards the lower right and gives the
// axes back by dragging any other way; the right button scrolls.
class TChart : public QWidget, public SeriesOwner {
public:
    explicit TChart(QWidget* parent = nullptr);
    // Detaches the lines still attached, which outlive it.
    ~TChart() override;

    ChartAxis& BottomAxis() { return bottomAxis_; }
    ChartAxis& LeftAxis() { return leftAxis_; }
    const ChartAxis& BottomAxis() const { return bottomAxis_; }
    const ChartAxis& LeftAxis() const { return leftAxis_; }

    QString Title() const { return QStringLiteral("Graf"); }
    QString BottomAxisTitle() const { return QStringLiteral("t [s]"); }
    QString LeftAxisTitle() const { return QStringLiteral("x [m]"); }

    // The attached lines, in order of attachment, which is the drawing order.
    const QList<TFastLineSeries*>& SeriesList() const { return series_; }
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    // What the attached lines tell the chart.
    void AddSeries(TFastLineSeries* series) override;
    void RemoveSeries(TFastLineSeries* series) override;
    void SeriesRecoloured(const TFastLineSeries&) override { RequestRedraw(); }

    // Marks the chart for a redraw at the next event pass; requests made
    // before it are merged into one.
    void RequestRedraw() { update(); }
    // After a point was added to a line's end: marks for a redraw what the
    // point changes (GrownLineRect).
    void LineGrew(const TFastLineSeries& line) override {
        update(GrownLineRect(line, devicePixelRatioF()));
    }
    // The part of the chart, in widget pixels, that differs once `line`'s
    // last point is drawn on a device of `ratio` pixels per widget pixel:
    // around the segment to it while the axes stay as the last repaint had
    // them, the whole chart otherwise.
    QRect GrownLineRect(const TFastLineSeries& line, double ratio) const;

    // Whether the last repaint built on the pixels the one before it left
    // on the window's surface (ChartBackground).
    bool RepaintKeptSurface() const { return background_.keptSurface(); }

    // The rectangle of the plotting area, frame included, in widget pixels.
    // Its margins hold the title, the axis titles and the widest labels.
    QRect PlottingArea() const { return LayOut().area; }

    // Sets the automatic ends of both axes from the attached lines' points;
    // every redraw starts with it.
    void ApplyAutomaticRanges() { SetAutomaticRanges(bottomAxis_, leftAxis_); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The lines, clipped to the plotting area `area`, in the device's pixels;
    // only what falls within `part` (widget pixels) when it is given. Where
    // their pixels go is noted in `ink`, when given.
    void DrawLines(QPainter& painter, const QRect& area,
                   const std::optional<QRect>& part = std::nullopt, InkRecord* ink = nullptr) const;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Zoom, Scroll };

    // Where the parts of a repaint go, and the axes' label values.
    struct Layout {
        QRect area;
        std::vector<double> timeLabels;
        std::vector<double> displacementLabels;
    };
    Layout LayOut() const;
    // Sets the automatic ends of these axes from the lines' points; returns
    // whether an end moved.
    bool SetAutomaticRanges(ChartAxis& time, ChartAxis& displacement) const;
    AxisLabelTexts::Label LabelOf(double value) const;

    Qt::MouseButton DragButton() const;
    void DrawTitle(QPainter& painter, const QRect& area);
    // The outline, the grid lines and the ticks, in the device's pixels.
    void DrawRules(QPainter& painter, const Layout& layout);
    // The labels and the axis titles.
    void DrawLabels(QPainter& painter, const Layout& layout);
    void SaveAxesBeforeFirstChange();
    void Zoom(QRect rectangle);
    void UndoZoom();
    void Scroll(QPoint delta);

    ChartAxis bottomAxis_;
    ChartAxis leftAxis_;
    QList<TFastLineSeries*> series_;

    // What the frame draws at every repaint, prepared once.
    CentredText titleText_{Title()};
    CentredText bottomAxisTitleText_{BottomAxisTitle()};
    CentredText leftAxisTitleText_{LeftAxisTitle()};
    mutable AxisLabelTexts labelTexts_;
    ChartBackground background_;
    DottedLineStamp verticalGridLine_;
    DottedLineStamp horizontalGridLine_;
    mutable LineBuffers lineBuffers_;

    // The plotting area of the last repaint, in widget pixels; empty before.
    QRect paintedArea_;

    Drag drag_ = Drag::None;
    QPoint dragStart_;
    QPoint dragLast_;
    std::optional<std::pair<ChartAxis::Settings, ChartAxis::Settings>> axesBeforeZoom_;
};
