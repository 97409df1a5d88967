// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tform1.h"

#include "accessible_roles.h"
#include "accessible_texts.h"
#include "event_turns.h"
#include "failure.h"
#include "failure_box.h"
#include "failure_display.h"
#include "formula_panel.h"
#include "input_field.h"
#include "program_look.h"
#include "spring_picture.h"
#include "tchart.h"
#include "window_placement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

#include <cmath>
#include <exception>
#include <new>
#include <utility>

namespace {

constexpr int kClientWidth = 1099;
constexpr int kClientHeight = 692;
constexpr int kPanel2Width = 344;
// Panel1 never gets smaller than its column of controls needs: Panel2 inside
// its bevel, as high as stated. A smaller window scrolls.
constexpr QSize kPanel1Least(1 + kPanel2Width + 1, kClientHeight);
constexpr QPoint kFramePosition(241, 69);

QLabel* MakeLabel(const QString& text, int left, int top, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    return label;
}

QLineEdit* MakeEdit(const QString& text, int left, int top, QWidget* parent) {
    auto* edit = new InputField(text, parent);
    edit->setGeometry(left, top, 57, 21);
    return edit;
}

QPushButton* MakeButton(const QString& text, int left, int top, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(left, top, 75, 25);
    button->setAutoDefault(false);
    return button;
}

QFrame* MakePanel(QWidget* parent, bool raised) {
    auto* panel = new QFrame(parent);
    panel->setAutoFillBackground(true); // a panel covers what lies behind it
    if (raised) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setLineWidth(1);
    }
    return panel;
}

// The locale's decimal separator: its first character, "." where it gives
// none.
QString DecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QStringLiteral(".") : point.left(1);
}

// The input fields are announced with their labels' texts.
void Announce(QLineEdit* edit, QLabel* label, const QString& name) {
    label->setBuddy(edit);
    edit->setAccessibleName(name);
}

} // namespace

TForm1::TForm1(QWidget* parent, Clock clock)
    : QWidget(parent), control_(*this, SleepBetweenSteps), clock_(std::move(clock)) {
    InstallAccessibleRoles();
    setWindowTitle(QStringLiteral("Zuvar"));
    CreateControls();
    DescribeForScreenReaders();
    UseWindowFont();
    plot_ = std::make_unique<DisplacementPlot>(*Chart1, *this);
    WireHandlers();
    ReadDecimalSeparator();

    PlaceOnScreen(kDesignedFrame);
    LayOut();
    Edit1->setFocus();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
    // Named before it gets its caption, so that assistive technology, which
    // may look at it as soon as it has text, knows it as a plain pane.
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setFocusPolicy(Qt::NoFocus);
    ScrollBox->setWidgetResizable(true);
    auto* panel1 = new QLabel;
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setText(QStringLiteral("Panel1"));
    panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel1->setLineWidth(1);
    panel1->setAlignment(Qt::AlignCenter);
    panel1->setMinimumSize(kPanel1Least);
    Panel1 = panel1;
    ScrollBox->setWidget(Panel1);
    Panel1->installEventFilter(this);
    Chart1 = new TChart(Panel1);
    Panel2 = MakePanel(Panel1, true);
    Image1 = new SpringPicture(Panel2);
    Image1->move(208, 16);
    GroupBox1 = new QGroupBox(QStringLiteral("Setup"), Panel2);
    GroupBox1->setGeometry(8, 0, 193, 681);

    Label1 = MakeLabel(QStringLiteral("Hmotnost m [kg]"), 16, 96, GroupBox1);
    Label2 = MakeLabel(QStringLiteral("Tuhost k [N/m]"), 16, 126, GroupBox1);
    Label3 = MakeLabel(QStringLiteral("Tlumení B [N.s/m)"), 16, 156, GroupBox1);
    Label4 = MakeLabel(QStringLiteral("Poč. výchylka x [m]"), 16, 187, GroupBox1);
    Edit1 = MakeEdit(QStringLiteral("1"), 120, 88, GroupBox1);
    Edit2 = MakeEdit(QStringLiteral("1"), 120, 120, GroupBox1);
    // Written with the separator in force, so that the defaults start a run
    // under a comma locale too.
    Edit3 = MakeEdit(QStringLiteral("0") + DecimalSeparator() + QStringLiteral("1"), 120, 152,
                     GroupBox1);
    Edit4 = MakeEdit(QStringLiteral("15"), 120, 184, GroupBox1);
    buzene = new FormulaPanel(FormulaPanel::Variant::Driven, GroupBox1);
    buzene->setGeometry(8, 296, 177, 129);
    buzene->hide();
    Button1 = MakeButton(QStringLiteral("Start"), 16, 448, GroupBox1);
    Button2 = MakeButton(QStringLiteral("Stop"), 16, 488, GroupBox1);
    Button3 = MakeButton(QStringLiteral("Clear"), 16, 528, GroupBox1);
    CheckBox1 = new QCheckBox(QStringLiteral("pomalu"), GroupBox1);
    CheckBox1->setGeometry(120, 448, 57, 17);
    Output = new QPlainTextEdit(GroupBox1);
    Output->setGeometry(8, 584, 177, 89);
    Output->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Output->setTabChangesFocus(true);
    tlumene = new FormulaPanel(FormulaPanel::Variant::Damped, GroupBox1);
    tlumene->setGeometry(16, 296, 161, 129);
    CheckBox2 = new QCheckBox(QStringLiteral("Buzené zuvar"), GroupBox1);
    CheckBox2->setGeometry(16, 32, 97, 17);

    Panel3 = MakePanel(Panel2, false);
    Panel3->setGeometry(16, 216, 177, 73);
    Label5 = MakeLabel(QStringLiteral("Amp. budící síly F [N]"), 8, 20, Panel3);
    Label7 = MakeLabel(QStringLiteral("Frekv. budící síly "), 8, 52, Panel3);
    // The capital omega; it follows Label7's trailing blank.
    Label6 = MakeLabel(QStringLiteral("\u03A9"), 96, 52, Panel3);
    Edit5 = MakeEdit(QStringLiteral("1"), 112, 12, Panel3);
    Edit6 = MakeEdit(QStringLiteral("1"), 112, 44, Panel3);
    Panel3->hide();

    Announce(Edit1, Label1, Label1->text());
    Announce(Edit2, Label2, Label2->text());
    Announce(Edit3, Label3, Label3->text());
    Announce(Edit4, Label4, Label4->text());
    Announce(Edit5, Label5, Label5->text());
    Announce(Edit6, Label7, Label7->text() + Label6->text());

    // Tab goes through the fields, the buttons and the check boxes; the
    // panels, the group box, the chart and the formula panels take no focus.
    QWidget* tabOrder[] = {Edit1,   Edit2,     Edit3,  Edit4,     Button1, Button2,
                           Button3, CheckBox1, Output, CheckBox2, Edit5,   Edit6};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void TForm1::UseWindowFont() {
    RegisterProgramFonts();
    setFont(WindowFont());
    // Labels size themselves to their text in the window's font.
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label7, Label6})
        label->adjustSize();
}

void TForm1::DescribeForScreenReaders() {
    Chart1->setAccessibleName(QStringLiteral("Graf"));
    Image1->setAccessibleName(QStringLiteral("Pružina"));
    for (FormulaPanel* panel : {tlumene, buzene}) {
        panel->setAccessibleName(FormulaPanelName(panel->variant()));
        panel->setAccessibleDescription(FormulaText(panel->variant()));
    }
    Output->setAccessibleName(QStringLiteral("Výstup"));
    Edit6->setAccessibleDescription(QStringLiteral("úhlová frekvence budící síly Ω v rad/s"));
    RefreshDescriptions(true);
}

void TForm1::RefreshDescriptions(bool now) {
    constexpr std::chrono::seconds kQuiet{1};
    const auto time = clock_();
    if (!now && describedAt_ && time - *describedAt_ < kQuiet)
        return;
    describedAt_ = time;
    Chart1->setAccessibleDescription(ChartDescription(*Chart1));
    Image1->setAccessibleDescription(SpringDescription(springShown_));
}

void TForm1::WireHandlers() {
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // Every change of a box's state, whatever makes it: the mouse, the space
    // key, assistive technology or code.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
}

template <typename Handler> void TForm1::Guarded(Handler handler) {
    try {
        handler();
    } catch (const Failure& failure) {
        ShowFailure(failure.message());
    } catch (const std::bad_alloc&) {
        ShowFailure(kOutOfMemoryMessage);
    } catch (const std::exception& failure) {
        ShowFailure(failure.what());
    }
}

void TForm1::ShowFailure(const std::string& message) {
    // Where no file of the program can be found (the browser has none), the
    // name it was started by.
    QString program = QCoreApplication::applicationFilePath();
    if (program.isEmpty())
        program = QCoreApplication::arguments().value(0);
    const QString caption = QString::fromStdString(ApplicationTitle(program.toStdString()));
    // Converted once: a message that quotes a field may be megabytes long.
    const QString text = QString::fromStdString(FailureDisplayText(message));
    if (failureDisplay_) {
        failureDisplay_(caption, text);
        return;
    }
    ShowFailureBox(this, caption, text);
}

void TForm1::FormCreate() {
    Guarded([this] { control_.FormCreate(); });
}

void TForm1::Button1Click() {
    Guarded([this] { control_.Button1Click(); });
    RefreshDescriptions(true);
    // A close asked for during the run takes effect once the outermost
    // Start is back in the application's event loop.
    if (closeRequested_ && !control_.loopActive())
        close();
}

void TForm1::Button2Click() {
    Guarded([this] { control_.Button2Click(); });
}

void TForm1::Button3Click() {
    Guarded([this] { control_.Button3Click(); });
    RefreshDescriptions(true);
}

void TForm1::CheckBox1Click() {
    Guarded([this] { control_.CheckBox1Click(CheckBox1->isChecked()); });
}

void TForm1::CheckBox2Click() {
    const bool driven = CheckBox2->isChecked();
    buzene->setVisible(driven);
    tlumene->setVisible(!driven);
    Panel3->setVisible(driven);
}

void TForm1::PreparePlotForRun() {
    plot_->PreparePlotForRun();
}

TFastLineSeries* TForm1::CreateRunLine(TColor color) {
    return plot_->CreateRunLine(color);
}

void TForm1::AppendPoint(TFastLineSeries* line, double t, double x) {
    plot_->AppendPoint(line, t, x);
}

void TForm1::EnsureTimeAxisAutomatic() {
    plot_->EnsureTimeAxisAutomatic();
}

int TForm1::LineCount() {
    return plot_->LineCount();
}

void TForm1::DestroyLine(TFastLineSeries* line) {
    plot_->DestroyLine(line);
}

void TForm1::RedrawSpring(double x) {
    springShown_.reset(); // a failure leaves the picture blank
    Image1->RedrawSpring(x);
    springShown_ = x;
    RefreshDescriptions(false);
}

void TForm1::SetRunButtons(bool enabled) {
    Button1->setEnabled(enabled);
    Button3->setEnabled(enabled);
}

InputTexts TForm1::ReadInputs() {
    return {Edit1->text().toStdString(), Edit2->text().toStdString(), Edit3->text().toStdString(),
            Edit4->text().toStdString(), Edit5->text().toStdString(), Edit6->text().toStdString()};
}

bool TForm1::IsDriven() {
    return CheckBox2->isChecked();
}

void TForm1::ProcessPendingEvents() {
    ProcessPendingWindowEvents();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (control_.loopActive()) {
        closeRequested_ = true;
        event->ignore();
        return;
    }
    event->accept();
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        ReadDecimalSeparator();
    QWidget::changeEvent(event);
}

void TForm1::ReadDecimalSeparator() {
    control_.SetDecimalSeparator(DecimalSeparator().toStdString());
}

void TForm1::PlaceOnScreen(const QMargins& frame) {
    const QScreen* screen = QGuiApplication::screenAt(kFramePosition);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect stated(kFramePosition, QSize(kClientWidth, kClientHeight).grownBy(frame));
    const QRect fitted = screen ? FittedFrame(stated, screen->availableGeometry()) : stated;
    resize(fitted.size().shrunkBy(frame));
    move(fitted.topLeft());
}

void TForm1::moveEvent(QMoveEvent* event) {
    // Once the window system has put its frame around the window, the
    // place is worked out again with the real frame, from the stated one.
    const QWindow* window = windowHandle();
    if (!placedWithRealFrame_ && window && window->frameMargins() != QMargins() &&
        windowState() == Qt::WindowNoState) {
        placedWithRealFrame_ = true;
        QMargins frame = window->frameMargins();
        // At a fractional scale the margins come rounded to whole logical
        // pixels; one more on each side keeps the whole frame on the screen.
        const qreal ratio = window->devicePixelRatio();
        if (ratio != std::floor(ratio))
            frame += QMargins(1, 1, 1, 1);
        PlaceOnScreen(frame);
    }
    QWidget::moveEvent(event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    LayOut();
    QWidget::resizeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel1 && event->type() == QEvent::Resize)
        LayOut();
    return QWidget::eventFilter(watched, event);
}

void TForm1::LayOut() {
    // Panel1 fills the window, or scrolls in it where the window is smaller
    // than the column needs. Panel2 keeps its width inside Panel1's bevel;
    // the chart takes the rest, down to nothing.
    ScrollBox->setGeometry(rect());
    const int width = Panel1->width();
    const int height = Panel1->height();
    const int innerHeight = std::max(0, height - 2);
    Panel2->setGeometry(1, 1, kPanel2Width, innerHeight);
    Chart1->setGeometry(1 + kPanel2Width, 1, std::max(0, width - 2 - kPanel2Width), innerHeight);
}
