// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/GridExport.h"

#include "data/DataSource.h"
#include "data/StoreError.h"
#include "editor/RecordGrid.h"
#include "widgets/ScreenParts.h"
#include "widgets/TaskPanel.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace creel::gridexport {
namespace {

// The three texts an export format brings to the screen: the context-menu command, the file
// dialog's filter and the suffix given to the suggested file name.
struct FormatText {
    const char* command;
    const char* filter;
    const char* suffix;
};

FormatText textOf(exchange::Format format)
{
    // Every format but Csv gets the workbook texts.
    return format == exchange::Format::Csv
               ? FormatText{"Export to CSV...", "CSV files (*.csv)", ".csv"}
               : FormatText{"Export to Excel Workbook...", "Excel workbooks (*.xlsx)", ".xlsx"};
}

// The columns the grid shows, left to right as the user sees them.
QList<exchange::ExportColumn> shownColumns(const RecordGrid* grid)
{
    // The header is walked in visual order and each position is mapped back to its model column,
    // so a column the user dragged to the front is exported first: if visual 0 maps to logical 2,
    // column 2 comes first. Hidden sections and logical indexes outside the model's columns are
    // skipped.
    const QList<GridColumn>& columns = grid->gridModel()->columns();
    const QHeaderView* header = grid->horizontalHeader();
    QList<exchange::ExportColumn> shown;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && logical < columns.size() && !header->isSectionHidden(logical))
            shown.append({columns[logical].caption, columns[logical].field});
    }
    return shown;
}

// A name for the file from the window's title: what a file name may hold.
QString suggestedName(const RecordGrid* grid, const QString& suffix)
{
    // simplified() trims the title and folds runs of whitespace into one space. The characters
    // removed next are those a Windows file name may not hold, so "Log: May" becomes "Log May".
    QString name = grid->window()->windowTitle().simplified();
    name.remove(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])")));
    // A title that is empty, or made only of removed characters, gives "Records" plus the suffix,
    // e.g. "Records.csv".
    return (name.isEmpty() ? QStringLiteral("Records") : name) + suffix;
}

// The small window an export runs in; it goes when the export ends.
class ExportingWindow : public QWidget {
public:
    // WA_DeleteOnClose makes the close() in exportGrid's completion handler delete this window and
    // its TaskPanel as well.
    explicit ExportingWindow(QWidget* owner) : QWidget(owner, Qt::Tool)
    {
        setObjectName(QStringLiteral("frmExporting"));
        setWindowTitle(QStringLiteral("Exporting"));
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        // The label's first argument is ignored; done is the count written so far, giving e.g.
        // "Exporting the records... 120 written", and the count is left out until it passes zero.
        task = new TaskPanel(this, [](int, qint64 done) {
            return done > 0 ? QStringLiteral("Exporting the records... %1 written").arg(done)
                            : QStringLiteral("Exporting the records...");
        });
        layout->addWidget(task);
        resize(380, sizeHint().height());
    }
    TaskPanel* task;
};

} // namespace

void offer(QWidget* window, const Services& services)
{
    // Only the grids that exist when this is called get the commands. ActionsContextMenu turns the
    // grid's own actions into its context menu, and each action is owned by its grid.
    for (RecordGrid* grid : window->findChildren<RecordGrid*>()) {
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        for (const auto format : {exchange::Format::Csv, exchange::Format::Xlsx}) {
            auto* action = new QAction(QString::fromLatin1(textOf(format).command), grid);
            action->setObjectName(format == exchange::Format::Csv
                                      ? QStringLiteral("mnuExportCsv")
                                      : QStringLiteral("mnuExportXlsx"));
            // The grid is the connection's context, so the connection ends with the grid; services
            // is captured as a copy.
            QObject::connect(action, &QAction::triggered, grid,
                             [grid, services, format] { exportGrid(grid, services, format); });
            grid->addAction(action);
        }
    }
}

void exportGrid(RecordGrid* grid, const Services& services, exchange::Format format)
{
    QWidget* window = grid->window();
    DataSource* source = grid->source();
    // A closed source ends the export with no message.
    if (!source->isOpen())
        return;
    if (source->isEditing()) {
        services.messages->show(window, MessageService::Icon::Information,
                                QStringLiteral("Save or cancel the record being edited before "
                                               "exporting the list."));
        return;
    }
    const FormatText text = textOf(format);
    const QString suffix = QString::fromLatin1(text.suffix);
    // An empty path ends the export with no message and nothing written.
    const QString path =
        chooseSavePath(*services.files, window, QStringLiteral("Export the List"),
                       QString::fromLatin1(text.filter), suggestedName(grid, suffix), {suffix});
    if (path.isEmpty())
        return;

    // What the grid shows now: a value typed into a cell and not yet written goes to the file
    // first, then the rows' identities are taken in the grid's order.
    std::vector<qint64> rows;
    QString table;
    // A StoreError from any of these steps is shown and nothing is exported; rows gathered before
    // it are dropped.
    try {
        RecordSet& set = source->recordset();
        set.flushWriteBack();
        table = set.tableName();
        rows.reserve(size_t(set.recordCount()));
        // Each row's bookmark is taken in the recordset's order, and the exporter receives that
        // list, so the file keeps the order of the grid.
        for (int row = 0; row < set.recordCount(); ++row)
            rows.push_back(set.bookmarkAt(row));
    } catch (const StoreError& e) {
        services.messages->show(window, MessageService::Icon::Critical, e.message());
        return;
    }
    const QList<exchange::ExportColumn> columns = shownColumns(grid);
    const QString database = source->databaseName();
    // The workbook's sheet is named after the table.
    const QString sheet = table;

    auto* exporting = new ExportingWindow(window);
    exporting->show();
    // The work runs off the window thread, so it captures only copies and the moved row list,
    // never the grid or the data source.
    exporting->task->run(
        [database, table, columns, rows = std::move(rows), format, path,
         sheet](TaskProgress& progress) {
            return exchange::exportRows(database, table, columns, rows, format, path, sheet,
                                        &progress);
        },
        [exporting, window, services, path](TaskOutcome<qint64> outcome) {
            exporting->close();
            if (outcome.error) {
                if (outcome.error->kind() != StoreError::Kind::Cancelled)
                    services.messages->show(window, MessageService::Icon::Critical,
                                            outcome.error->message());
                return;
            }
            services.messages->show(
                window, MessageService::Icon::Information,
                QStringLiteral("%1 exported to %2.")
                    .arg(parts::recordsWere(*outcome.value), QDir::toNativeSeparators(path)));
        });
}

} // namespace creel::gridexport
