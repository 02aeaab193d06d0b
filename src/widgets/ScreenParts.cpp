// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ScreenParts.h"

#include "widgets/ShapedWindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace creel::parts {

void takeAnyLength(QLineEdit* box)
{
    // QLineEdit otherwise stops at 32767 characters.
    box->setMaxLength(std::numeric_limits<int>::max());
}

QPushButton* button(QWidget* parent, const QString& objectName, const QString& caption,
                    const QString& tooltip)
{
    // The parent owns the button.
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    if (!tooltip.isEmpty())
        b->setToolTip(tooltip);
    // Enter presses the button that has the focus, as Space does. No window of ours is a
    // dialog, so Enter typed into a box never presses a button.
    b->setAutoDefault(true);
    return b;
}

QGroupBox* panel(QWidget* parent, const QString& objectName, const QString& title)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    return box;
}

QTableWidget* readOnlyTable(QWidget* parent, const QString& objectName, const QStringList& headers,
                            const QList<int>& widths)
{
    // There is one column per header. Widths apply to the first columns in order, and the last
    // column stretches to fill the table.
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(objectName);
    table->setHorizontalHeaderLabels(headers);
    // With no edit triggers and whole-row selection, a click picks a record and never opens a cell
    // for editing.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    for (int column = 0; column < widths.size(); ++column)
        table->setColumnWidth(column, widths[column]);
    return table;
}

QLabel* label(QWidget* parent, const QString& objectName, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(objectName);
    return l;
}

TitleBar::TitleBar(QWidget* window, const QString& title, const QString& titleName)
    : QWidget(window)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(title, this);
    m_title->setObjectName(titleName);
    QFont big = m_title->font();
    // The title is drawn 1.5 times the inherited point size, in bold; the stretch after it pushes
    // the two buttons to the right edge.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    m_title->setFont(big);
    row->addWidget(m_title);
    row->addStretch();
    m_minimize = button(this, QStringLiteral("cmdMinimize"), QStringLiteral("_"),
                        QStringLiteral(" Minimize "));
    m_exit =
        button(this, QStringLiteral("cmdExit"), QStringLiteral("X"), QStringLiteral(" Close "));
    m_minimize->setAccessibleName(QStringLiteral("Minimize"));
    m_exit->setAccessibleName(QStringLiteral("Close"));
    for (auto* b : {m_minimize, m_exit}) {
        b->setFixedSize(28, 24);
        row->addWidget(b);
    }
    // Both buttons act on the window passed in, not on the bar.
    connect(m_minimize, &QPushButton::clicked, window, &QWidget::showMinimized);
    connect(m_exit, &QPushButton::clicked, window, &QWidget::close);
}

TitleBar* titleBar(QWidget* window, const QString& title, const QString& titleName)
{
    return new TitleBar(window, title, titleName);
}

void lookReadOnly(QWidget* box, bool readOnly)
{
    QPalette palette = box->palette();
    const QPalette desktop = QApplication::palette(box);
    // The colours come from the application palette, so turning read-only off puts back the
    // desktop's base colour, not one that was changed earlier.
    palette.setColor(QPalette::Base, desktop.color(readOnly ? QPalette::Window : QPalette::Base));
    box->setPalette(palette);
}

void placeOnScreen(QWidget* window, const QWidget* opener)
{
    // The window goes on its opener's screen when there is one, otherwise on the primary screen.
    // With neither, it is left where it is.
    const QScreen* screen =
        opener && opener->screen() ? opener->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The least size the window's contents need counts from the start, not from the
    // first show, so that the window is centred at the size it shows with.
    if (QLayout* layout = window->layout()) {
        // Activating the layout first makes totalMinimumSize reflect the contents; a ShapedWindow
        // also gets to fit itself before the minimum is taken.
        layout->activate();
        if (auto* shaped = qobject_cast<ShapedWindow*>(window))
            shaped->fitContents();
        window->setMinimumSize(window->minimumSize().expandedTo(layout->totalMinimumSize()));
    }
    // A size set earlier by code is kept; otherwise the window takes the size its contents
    // suggest.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    // The desktop's frame is not known before the first show: the opener's frame stands in
    // for it, or a usual title bar and border.
    QSize frame;
    // Frameless windows have no frame to allow for.
    if (!window->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        frame = QSize(8, 32);
        if (opener && !opener->windowFlags().testFlag(Qt::FramelessWindowHint) &&
            opener->isVisible())
            frame = opener->frameGeometry().size() - opener->size();
    }
    const QRect room = screen->availableGeometry();
    // The window is shrunk to fit the screen's free area less the frame, but never below its
    // minimum size, so a large minimum can still overflow the screen.
    window->resize(window->size().boundedTo(room.size() - frame).expandedTo(window->minimumSize()));
    QRect place(QPoint(), window->size() + frame);
    place.moveCenter(room.center());
    // Clamping keeps the top-left corner inside the free area. For example, a window 1100 pixels
    // tall, with a frame, centred in a 1040-pixel area would start above the screen; it is placed
    // at the area's top instead.
    window->move(std::max(room.left(), place.left()), std::max(room.top(), place.top()));
}

void closeOnEscape(QWidget* window)
{
    // The shortcut belongs to the window, so Escape works anywhere inside it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

void arrangeScreen(QWidget* window, QWidget* titleBar, QWidget* fields,
                   const QList<QWidget*>& column, int columnWidth, const QString& gridCaption,
                   QWidget* grid)
{
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(24, 14, 24, 18);
    layout->addWidget(titleBar);

    auto* side = new QWidget(window);
    // The side column has a fixed width. Null entries are skipped, and the stretch after them
    // keeps the rest at the top.
    side->setFixedWidth(columnWidth);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : column) {
        if (w)
            sideLayout->addWidget(w);
    }
    sideLayout->addStretch();

    auto* upper = new QHBoxLayout;
    // Only the fields widen with the window; the side column keeps its width.
    upper->addWidget(fields, 1);
    upper->addWidget(side);
    layout->addLayout(upper);
    if (!gridCaption.isEmpty())
        layout->addWidget(label(window, QStringLiteral("lblGridCaption"), gridCaption));
    // The grid's stretch factor gives it whatever height the title, fields and caption leave.
    layout->addWidget(grid, 1);
}

QString recordsWere(qint64 count)
{
    // Only exactly 1 takes the singular, so 0 reads "0 records were".
    return count == 1 ? QStringLiteral("1 record was")
                      : QStringLiteral("%1 records were").arg(count);
}

} // namespace creel::parts
