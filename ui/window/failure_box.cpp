// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "failure_box.h"

#include "frame_before_shown.h"
#include "window_placement.h"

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

// The message as lines, each made when it is shown.
class MessageLines : public QAbstractListModel {
public:
    // The breaks are found once, here; a line is kept only as a start and a length into the
    // message.
    explicit MessageLines(const QString& message, QObject* parent)
        : QAbstractListModel(parent), message_(message), lines_(BreakIntoLines(message)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // A valid parent is itself a line, and lines have no children, so the list stays flat.
        return parent.isValid() ? 0 : static_cast<int>(lines_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        const MessageLine& line = lines_[static_cast<std::size_t>(index.row())];
        return message_.mid(line.start, line.length);
    }

private:
    QString message_;
    std::vector<MessageLine> lines_;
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
    // The view does not take ownership of a model set on it, so the model is made the view's child
    // and is deleted with it.
    lines->setModel(new MessageLines(message, lines));
    lines->setUniformItemSizes(true); // the list never measures every line
    lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lines->setSelectionMode(QAbstractItemView::NoSelection);
    lines->setAccessibleName(message.left(kLongMessageLength));
    const QFontMetrics metrics = lines->fontMetrics();
    const int frame = 2 * lines->frameWidth();
    const int scrollBar = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A message of 3 lines gets a list 3 lines high, one of 40 lines gets 12 and scrolls. The
    // count is at least 1, since even an empty message breaks into one line.
    const int visibleLines = std::min(lines->model()->rowCount(), 12);
    // Allows two thirds of an M for each character, so an M 12 pixels wide counts as 8.
    // Multiplying before dividing keeps the rounding to a single pixel.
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
    // As large as the list asks, but never larger than the screen it opens
    // on, frame and all.
    QSize size = layout->minimumSize();
    if (const QScreen* screen = (parent ? parent->screen() : box.screen())) {
        const QMargins frame = FrameBeforeShown(box);
        const QSize room = screen->availableSize().shrunkBy(frame);
        // Otherwise the layout would hold the dialog to its own minimum size, which the list's
        // minimum can push beyond the room on a small screen.
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        box.setMaximumSize(room);
        size = size.boundedTo(room);
    }
    box.resize(size);
    box.exec();
}

} // namespace

// Fills each line as far as the limit allows. The blank at a break belongs to neither line: with a
// limit of 10, "alpha beta gamma" gives {0, 10} and {11, 5}.
std::vector<MessageLine> BreakIntoLines(const QString& message) {
    std::vector<MessageLine> lines;
    const qsizetype size = message.size();
    qsizetype start = 0;
    while (size - start > kLongMessageLineLength) {
        // The last blank that leaves the line no longer than allowed.
        qsizetype blank = start + kLongMessageLineLength;
        // Starting one past the longest line is within the message, as more than the limit
        // remains. A blank right there still leaves a full line.
        while (blank > start && message[blank] != QLatin1Char(' '))
            --blank;
        // A blank at the start itself does not count, as breaking there would give an empty line.
        if (blank > start) {
            lines.push_back({start, blank - start});
            start = blank + 1;
        } else {
            // A character of two UTF-16 units stays whole.
            qsizetype cut = kLongMessageLineLength;
            if (message[start + cut - 1].isHighSurrogate())
                --cut;
            lines.push_back({start, cut});
            start += cut;
        }
    }
    // The rest may be empty, as for an empty message, so the result has at least one line.
    lines.push_back({start, size - start});
    return lines;
}

bool IsLongMessage(const QString& message) {
    if (message.size() > kLongMessageLength)
        return true;
    // Only a space ends a stretch, matching where lines are broken; tabs and newlines count
    // towards it.
    qsizetype stretch = 0;
    for (const QChar c : message) {
        stretch = c == QLatin1Char(' ') ? 0 : stretch + 1;
        if (stretch > kLongMessageLineLength)
            return true;
    }
    return false;
}

void ShowFailureBox(QWidget* parent, const QString& caption, const QString& message) {
    if (IsLongMessage(message)) {
        ShowLongMessage(parent, caption, message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, QString(), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText); // a field's text that looks like markup stays as typed
    box.setText(message);
    box.exec();
}
