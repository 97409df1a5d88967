// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <optional>

class QPainter;

// One of the formula pictures: the few pieces of SVG the pictures are written
// in (groups that translate and set the type, runs of text placed at their
// baselines, filled boxes), read by the program itself and drawn as an SVG
// renderer draws them. No platform needs an SVG renderer for them, and a
// family the program brings is always drawn in the program's face.
class FormulaPicture {
public:
    // Reads the picture from a file or resource; a picture that cannot be
    // read is empty and draws nothing.
    static FormulaPicture Load(const QString& fileName);

    // The picture's natural size.
    QSize size() const { return size_; }
    bool isEmpty() const { return size_.isEmpty(); }

    // Draws the picture with its natural size mapped onto `target`.
    void draw(QPainter& painter, const QRectF& target) const;

private:
    // What the picture sets of the type; what it leaves is the painter's.
    struct Type {
        QStringList families;
        std::optional<double> size; // in the picture's units
        std::optional<bool> italic;
    };
    struct Piece {
        QTransform placement; // of the groups it stands in
        QColor fill;
        Type type;
        QString text; // a run of text at `at`, or a box when empty
        QPointF at;
        QRectF box;
    };

    void drawText(QPainter& painter, const Piece& piece) const;

    QSize size_;
    QList<Piece> pieces_;
};
