// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_roles.h"

#include "formula_panel.h"
#include "spring_picture.h"
#include "tchart.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Qt asks its installed factories for an interface; a null from here leaves the object to the
// others, so standard widgets keep their usual roles.
QAccessibleInterface* ProgramWidgetInterface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (dynamic_cast<TChart*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Chart);
    if (dynamic_cast<SpringPicture*>(widget) || dynamic_cast<FormulaPanel*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    // Recognised by object name alone, so renaming that widget silently drops its role.
    if (widget->objectName() == QLatin1String("Panel1"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    return nullptr;
}

} // namespace

void InstallAccessibleRoles() {
    // A static's initialiser runs once, so repeated calls register the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(ProgramWidgetInterface);
        return true;
    }();
    (void)installed;
}
