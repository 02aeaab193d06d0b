#include "widgets/ScreenParts.h"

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

TitleBar::TitleBar(QWidget* window, const QString& title, const QString& titleName)
    : QWidget(window)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(title, this);
    m_title->setObjectName(titleName);
    QFont big = m_title->font();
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
    connect(m_minimize, &QPushButton::clicked, window, &QWidget::showMinimized);
    connect(m_exit, &QPushButton::clicked, window, &QWidget::close);
}

TitleBar* titleBar(QWidget* window, const QString& title, const QString& titleName)
{
    return new TitleBar(window, title, titleName);
}

} // namespace creel::parts
