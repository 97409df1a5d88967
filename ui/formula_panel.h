#pragma once

#include <QFrame>

// One of the two framed panels that show the five update formulas of a step:
// white, a 2-pixel sunken edge, disabled for input but drawn as if enabled.
class FormulaPanel : public QFrame {
public:
    enum class Variant { Damped, Driven };

    FormulaPanel(Variant variant, QWidget* parent);

    Variant variant() const { return variant_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Variant variant_;
};
