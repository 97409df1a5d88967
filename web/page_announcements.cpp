// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_announcements.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>

#include <emscripten/val.h>

#include <string>

namespace {

void Announce(const QString& text) {
    emscripten::val region = emscripten::val::global("document")
                                       .call<emscripten::val>("getElementById", std::string("announcement"));
    if (!region.isNull() && !region.isUndefined())
        region.set("textContent", text.toStdString());
}

// A message box's text; a long message's box names its list of lines by it.
QString MessageOf(const QDialog& box) {
    if (const auto* messageBox = qobject_cast<const QMessageBox*>(&box))
        return messageBox->text();
    if (const auto* lines = box.findChild<QWidget*>(QStringLiteral("message")))
        return lines->accessibleName();
    return box.windowTitle();
}

class MessageBoxAnnouncer : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* box = qobject_cast<QDialog*>(watched);
        if (box && event->type() == QEvent::Show)
            Announce(MessageOf(*box));
        else if (box && event->type() == QEvent::Hide)
            Announce(QString());
        return false;
    }
};

} // namespace

void AnnounceMessageBoxesInThePage() {
    auto* announcer = new MessageBoxAnnouncer;
    announcer->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(announcer);
}
