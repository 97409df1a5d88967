// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formula_panel.h"

#include <QString>

#include <optional>

class TChart;

// What a screen reader is told of the displays that show no text of their
// own, in Czech like the window. The visible texts are not changed.

// The plot's axes and, while it has lines, each run's colour and last point.
QString ChartDescription(const TChart& chart);

// The spring picture: the displacement it shows, or that it is empty.
QString SpringDescription(std::optional<double> displacement);

// A formula panel's name and its five formulas as text.
QString FormulaPanelName(FormulaPanel::Variant variant);
QString FormulaText(FormulaPanel::Variant variant);
