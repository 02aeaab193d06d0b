#include "widgets/ChartFile.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace creel::chartfile {
namespace {

void paint(const QList<QChartView*>& views, QPainter& painter, const QRectF& target)
{
    const qreal share = target.width() / std::max<qsizetype>(1, views.size());
    for (int i = 0; i < views.size(); ++i) {
        const QRectF place(target.left() + share * i, target.top(), share, target.height());
        QChart* chart = views[i]->chart();
        const QSizeF before = chart->size();
        chart->resize(place.size());
        chart->scene()->render(&painter, place, chart->sceneBoundingRect());
        chart->resize(before);
    }
}

} // namespace

QString save(const QList<QChartView*>& views, const QString& path, const QColor& background)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Creelwise"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                         QMarginsF(36, 36, 36, 36)));
        QPainter painter(&writer);
        const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
        const qreal scale = writer.resolution() / 96.0;
        painter.scale(scale, scale);
        paint(views, painter, QRectF(0, 0, page.width() / scale, page.height() / scale));
    } else {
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
