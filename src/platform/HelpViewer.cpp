// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelpViewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace creel {

// Reached only through show. The browser follows links between the local pages itself, and the
// Back, Forward, Contents and Close buttons sit in a bar above it.
HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Creelwise Help"));
    // Closing deletes the viewer, which nulls the QPointer in show, so the next call builds a
    // fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    // Help open beside the program never keeps it running once its last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false); // the pages link only to each other
    auto* bar = new QHBoxLayout;
    // Each entry ties a button's object name and caption to a QTextBrowser navigation slot,
    // connected directly in the loop below.
    const struct {
        const char* name;
        const char* caption;
        void (QTextBrowser::*go)();
    } buttons[] = {{"cmdBack", "Back", &QTextBrowser::backward},
                   {"cmdForward", "Forward", &QTextBrowser::forward}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QLatin1String(b.caption), this);
        button->setObjectName(QLatin1String(b.name));
        connect(button, &QPushButton::clicked, m_browser, b.go);
        bar->addWidget(button);
    }
    // The contents page stands beside every page.
    auto* contents = new QPushButton(QStringLiteral("Contents"), this);
    contents->setObjectName(QStringLiteral("cmdContents"));
    // Goes to index.html in the folder of the page shown at the moment of the click, so it follows
    // the viewer wherever links have taken it.
    connect(contents, &QPushButton::clicked, this, [this] {
        m_browser->setSource(
            QUrl::fromLocalFile(QFileInfo(page()).absolutePath() + QStringLiteral("/index.html")));
    });
    bar->addWidget(contents);
    bar->addStretch();
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdExit"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    bar->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);
    resize(720, 620);
}

HelpViewer* HelpViewer::show(const QString& page)
{
    // The QPointer turns null once the viewer is deleted on close. Only then is a new viewer made,
    // so calls through here reuse one live window.
    static QPointer<HelpViewer> viewer;
    if (!viewer)
        viewer = new HelpViewer;
    const QUrl url = QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath());
    // Contents is the index beside the page shown.
    viewer->m_browser->setSearchPaths({QFileInfo(page).absolutePath()});
    viewer->m_browser->setSource(url);
    // QWidget::show is named explicitly because the static show hides it. raise and activateWindow
    // bring an already open viewer to the front.
    viewer->QWidget::show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

QString HelpViewer::page() const
{
    // Empty when the current source is not a local file.
    return m_browser->source().toLocalFile();
}

} // namespace creel
