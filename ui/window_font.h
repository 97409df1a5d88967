#pragma once

#include <QFont>
#include <QList>
#include <QString>

// The window's font: "MS Sans Serif" at 11 pixels where the system has it,
// else the first sans-serif face of that height in which every label fits
// the room before its field.
struct LabelRoom {
    QString text;
    int room; // pixels from the label's left edge to its field
};

QFont ChooseWindowFont(const QList<LabelRoom>& labels);
