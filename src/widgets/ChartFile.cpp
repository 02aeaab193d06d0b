// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ChartFile.h"

#include "platform/Services.h"
#include "widgets/Look.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace creel::chartfile {
namespace {

void paint(const QList<QChartView*>& views, QPainter& painter, const QRectF& target)
{
    // Each view gets an equal share of the width, and the floor of one keeps an empty list from
    // dividing by zero. For example, a target 1600 wide with two views gives 800 each, the second
    // starting 800 from the left.
    const qreal share = target.width() / std::max<qsizetype>(1, views.size());
    for (int i = 0; i < views.size(); ++i) {
        const QRectF place(target.left() + share * i, target.top(), share, target.height());
        QChart* chart = views[i]->chart();
        // The chart is laid out at the size of its place for the render, then given back its old
        // size so the window's view is unchanged.
        const QSizeF before = chart->size();
        chart->resize(place.size());
        chart->scene()->render(&painter, place, chart->sceneBoundingRect());
        chart->resize(before);
    }
}

} // namespace

QChartView* chartView(QWidget* parent, const QString& name, const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(300, 220);
    return view;
}

void clear(QChart* chart)
{
    chart->removeAllSeries();
    // Removing an axis hands it back to the caller, so each one is deleted here.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

void followPalette(const QList<QChartView*>& views, const QPalette& palette)
{
    const QChart::ChartTheme theme =
        look::isDark(palette) ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    for (QChartView* view : views)
        if (view->chart()->theme() != theme)
            view->chart()->setTheme(theme);
}

void exportCharts(const Services& services, QWidget* parent, const QString& suggested,
                  const std::function<QString(const QString& path)>& save)
{
    const QString path = services.files->saveFile(
        parent, QStringLiteral("Export the Charts"),
        QStringLiteral("PNG pictures (*.png);;PDF files (*.pdf)"), suggested);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    const QString why = save(path);
    if (!why.isEmpty())
        services.messages->show(parent, MessageService::Icon::Critical,
                                QStringLiteral("The charts were not saved to %1:\n%2")
                                    .arg(QDir::toNativeSeparators(path), why));
}

QString save(const QList<QChartView*>& views, const QString& path, const QColor& background)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves any old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Creelwise"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                         QMarginsF(36, 36, 36, 36)));
        QPainter painter(&writer);
        // Scaling to 96 units per inch lets the charts lay out as on screen. At 1200 dpi the scale
        // is 12.5, and a landscape Letter page with half-inch margins is 12000 pixels wide, or 960
        // units.
        const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
        const qreal scale = writer.resolution() / 96.0;
        painter.scale(scale, scale);
        paint(views, painter, QRectF(0, 0, page.width() / scale, page.height() / scale));
    } else {
        // Each chart gets 800 by 600 pixels, and the image is at least one chart wide.
        QImage image(800 * int(std::max<qsizetype>(1, views.size())), 600, QImage::Format_ARGB32);
        image.fill(background);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            paint(views, painter, image.rect());
        }
        if (!image.save(&file, "PNG"))
            return QStringLiteral("the picture could not be written");
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace creel::chartfile
