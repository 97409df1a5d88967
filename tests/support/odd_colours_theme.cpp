// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Built in: the plugin's entry is the test's own, which imports it.
#define QT_STATICPLUGIN
#include "odd_colours_theme.h"

#include <QStringList>
#include <QVariant>
#include <QtPlugin>
#include <qpa/qplatformtheme.h>
#include <qpa/qplatformthemeplugin.h>

namespace {
// Set once the plugin has matched its key, so it stays false when Qt starts with another theme.
bool inUse = false;
} // namespace

QPalette OddColoursPalette() {
    QPalette palette;
    // The value, 90 + 5 * role, tells roles apart and the hue, shifted by 120 degrees a group,
    // tells groups apart: role 2 of group 1 gets hue 34 + 120 = 154 and value 100.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                             QColor::fromHsv((role * 17 + group * 120) % 360, 220, 90 + 5 * role));
    return palette;
}

bool OddColoursThemeInUse() {
    return inUse;
}

class OddColoursTheme : public QPlatformTheme {
public:
    const QPalette* palette(Palette type) const override {
        // The pointer is to the theme's own member, so it is good only while the theme lives;
        // types other than SystemPalette get null, meaning no palette of their own.
        return type == SystemPalette ? &palette_ : nullptr;
    }
    QVariant themeHint(ThemeHint hint) const override {
        if (hint == StyleNames)
            return QStringList{QStringLiteral("Windows")};
        return QPlatformTheme::themeHint(hint);
    }

private:
    const QPalette palette_ = OddColoursPalette();
};

class OddColoursThemePlugin : public QPlatformThemePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformThemeFactoryInterface_iid FILE "odd_colours_theme.json")

public:
    QPlatformTheme* create(const QString& key, const QStringList&) override {
        // The key is matched in any letter case, and null declines any other.
        if (key.compare(QLatin1String("zuvar-odd-colours"), Qt::CaseInsensitive) != 0)
            return nullptr;
        inUse = true;
        return new OddColoursTheme;
    }
};

#include "odd_colours_theme.moc"

// Linked in, the theme is there for Qt to find.
Q_IMPORT_PLUGIN(OddColoursThemePlugin)
