// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "failure_box.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

// The message as lines of fixed length, each made when it is shown.
class MessageLines : public QAbstractListModel {
public:
    explicit MessageLines(const QString& message, QObject* parent)
        : QAbstractListModel(parent), message_(message) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid())
            return 0;
        return static_cast<int>((message_.size() + kLongMessageLineLength - 1) /
                                kLongMessageLineLength);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        return message_.mid(qsizetype{index.row()} * kLongMessageLineLength,
                            kLongMessageLineLength);
    }

private:
    QString message_;
};

void ShowLongMessage(QWidget* parent, const QString& caption, const QString& message) {
    QDialog box(parent);
    box.setWindowTitle(caption);
    auto* icon = new QLabel(&box);
    const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    icon->setPixmap(box.style()
                        ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box)
                        .pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);

    auto* lines = new QListView(&box);
    lines->setObjectName(QStringLiteral("message"));
    lines->setModel(new MessageLines(message, lines));
    lines->setUniformItemSizes(true); // the list never measures every line
    lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lines->setSelectionMode(QAbstractItemView::NoSelection);
    lines->setAccessibleName(message.left(kLongMessageLength));
    const QFontMetrics metrics = lines->fontMetrics();
    const int frame = 2 * lines->frameWidth();
    const int scrollBar = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int visibleLines = std::min(lines->model()->rowCount(), 12);
    lines->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('M')) * kLongMessageLineLength * 2 /
                                  3 +
                              frame + scrollBar,
                          visibleLines * metrics.lineSpacing() + frame);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

    auto* layout = new QGridLayout(&box);
    layout->addWidget(icon, 0, 0);
    layout->addWidget(lines, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
    // Never wider or taller than the screen it opens on.
    if (const QScreen* screen = (parent ? parent->screen() : box.screen()))
        box.setMaximumSize(screen->availableSize());
    box.exec();
}

} // namespace

void ShowFailureBox(QWidget* parent, const QString& caption, const QString& message) {
    if (message.size() > kLongMessageLength) {
        ShowLongMessage(parent, caption, message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok, parent);
    box.exec();
}
