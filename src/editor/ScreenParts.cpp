/*
 * Builds the common controls with their object names set, so that screens can find them by name.
 * titleBar lays out a large bold title on the left, a stretch, and then minimize and close buttons
 * named cmdMinimize and cmdExit.
 */
#include "editor/ScreenParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace creel::parts {

QPushButton* button(QWidget* parent, const QString& objectName, const QString& caption,
                    const QString& tooltip)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    if (!tooltip.isEmpty())
        b->setToolTip(tooltip);
    // A button that is not auto-default does not become the dialog's default when it takes focus,
    // so Enter does not press it.
    b->setAutoDefault(false);
    return b;
}

QGroupBox* panel(QWidget* parent, const QString& objectName, const QString& title)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    return box;
}

QLabel* label(QWidget* parent, const QString& objectName, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(objectName);
    return l;
}

QWidget* titleBar(QWidget* window, const QString& title, const QString& titleName)
{
    auto* bar = new QWidget(window);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(title, bar);
    caption->setObjectName(titleName);
    QFont big = caption->font();
    // One and a half times the label's point size, so a 10-point font becomes 15-point.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    caption->setFont(big);
    row->addWidget(caption);
    row->addStretch();
    auto* minimize = button(bar, QStringLiteral("cmdMinimize"), QStringLiteral("_"),
                            QStringLiteral(" Minimize "));
    auto* close =
        button(bar, QStringLiteral("cmdExit"), QStringLiteral("X"), QStringLiteral(" Close "));
    minimize->setAccessibleName(QStringLiteral("Minimize"));
    close->setAccessibleName(QStringLiteral("Close"));
    for (auto* b : {minimize, close}) {
        // Both window buttons get the same fixed 28 by 24 pixel size, whatever their caption.
        b->setFixedSize(28, 24);
        row->addWidget(b);
    }
    return bar;
}

} // namespace creel::parts
