// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFont>
#include <QRawFont>

// The vendor in the OS/2 table of the face a font is drawn in: "ZUVR" for
// the program's own faces, whatever faces of the same family names the
// machine has.
inline QByteArray FaceVendor(const QFont& font) {
    const QByteArray os2 = QRawFont::fromFont(font).fontTable("OS/2");
    return os2.size() >= 62 ? os2.mid(58, 4) : QByteArray();
}
