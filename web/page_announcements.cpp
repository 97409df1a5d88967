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

// Writes into the element of the live region with the given id.
void Write(const char* id, const QString& text) {
    emscripten::val element = emscripten::val::global("document")
                                  .call<emscripten::val>("getElementById", std::string(id));
    if (!element.isNull() && !element.isUndefined())
        element.set("textContent", text.toStdString());
}

// The box's title first, as a screen reader names a dialog on the desktop,
// then its text.
void Announce(const QString& title, const QString& text) {
    Write("announcement-title", title);
    Write("announcement-text", text);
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
            Announce(box->windowTitle(), MessageOf(*box));
        else if (box && event->type() == QEvent::Hide)
            Announce(QString(), QString());
        return false;
    }
};

} // namespace

void AnnounceMessageBoxesInThePage() {
    auto* announcer = new MessageBoxAnnouncer;
    announcer->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(announcer);
}
