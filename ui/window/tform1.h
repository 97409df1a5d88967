// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "displacement_plot.h"
#include "run_control.h"
#include "run_view.h"

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class FormulaPanel;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class SpringPicture;
class TChart;

// The main window: the input column with the spring picture, and the plot.
// It builds and wires the controls and is the window side of a run; the
// handlers are the run control's, each catching its failure here and showing
// it in a message box.
class TForm1 : public QWidget, public RunView {
public:
    // The clock that paces the descriptions for assistive technology; a test
    // gives one it drives itself.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit TForm1(QWidget* parent = nullptr, Clock clock = std::chrono::steady_clock::now);
    ~TForm1() override;

    // How a failure is shown: the box's caption and text. A modal message
    // box unless a test puts something else in its place.
    using FailureDisplay = std::function<void(const QString& caption, const QString& text)>;
    void SetFailureDisplay(FailureDisplay display) { failureDisplay_ = std::move(display); }

    const RunControl& runControl() const { return control_; }

    // Holds Panel1 and shows scroll bars only while the window is smaller
    // than the column of controls needs, so that every control can be
    // reached on a small screen.
    QScrollArea* ScrollBox;
    // The controls, by the names of the window's layout, in creation order.
    QFrame* Panel1;
    TChart* Chart1;
    QFrame* Panel2;
    SpringPicture* Image1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit3;
    QLabel* Label4;
    QLineEdit* Edit4;
    FormulaPanel* buzene;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QCheckBox* CheckBox1;
    QPlainTextEdit* Output;
    FormulaPanel* tlumene;
    QCheckBox* CheckBox2;
    QFrame* Panel3;
    QLabel* Label5;
    QLineEdit* Edit5;
    QLabel* Label7;
    QLabel* Label6;
    QLineEdit* Edit6;

    // The handlers.
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void CheckBox1Click();
    void CheckBox2Click();

    // RunView
    void PreparePlotForRun() override;
    TFastLineSeries* CreateRunLine(TColor color) override;
    void AppendPoint(TFastLineSeries* line, double t, double x) override;
    void EnsureTimeAxisAutomatic() override;
    int LineCount() override;
    void DestroyLine(TFastLineSeries* line) override;
    void RedrawSpring(double x) override;
    void SetRunButtons(bool enabled) override;
    InputTexts ReadInputs() override;
    bool IsDriven() override;
    void ProcessPendingEvents() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void UseWindowFont();
    void WireHandlers();
    void ReadDecimalSeparator();
    void LayOut();
    // Puts the window where it is stated to stand, as far as the screen's
    // available area allows, for a frame of the given margins.
    void PlaceOnScreen(const QMargins& frame);
    void DescribeForScreenReaders();
    // The descriptions that follow the runs: at once, or at most once a
    // second while a run goes, so that assistive technology is not flooded.
    void RefreshDescriptions(bool now);
    // Runs a handler, showing a failure that leaves it.
    template <typename Handler> void Guarded(Handler handler);
    void ShowFailure(const std::string& message);

    RunControl control_;
    std::unique_ptr<DisplacementPlot> plot_;
    FailureDisplay failureDisplay_;
    bool closeRequested_ = false;
    bool placedWithRealFrame_ = false;
    std::optional<double> springShown_; // the displacement the picture shows
    Clock clock_;
    std::optional<std::chrono::steady_clock::time_point> describedAt_;
};
