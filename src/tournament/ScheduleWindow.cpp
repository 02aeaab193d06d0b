#include "tournament/ScheduleWindow.h"

#include "data/DataSource.h"
#include "data/FieldValue.h"
#include "editor/BoundComboBox.h"
#include "editor/DatePicker.h"
#include "editor/FieldBinder.h"
#include "editor/KeyFilter.h"
#include "editor/RecordEditor.h"
#include "editor/RecordGrid.h"
#include "editor/ScreenParts.h"
#include "tournament/TournamentParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {

const QString ScheduleWindow::dateOrder =
    QStringLiteral("Select * FROM Tournament Order By Date Desc");
const QString ScheduleWindow::lakeOrder =
    QStringLiteral("Select * FROM Tournament Order By Lake, Date");
const QString ScheduleWindow::tournamentOrder =
    QStringLiteral("Select * FROM Tournament Order By Tournament, Date Desc");

namespace {

// The four lookup drop-downs: control, field, list data source, list table, list field.
struct LookupField {
    const char* control;
    const char* label;
    const char* field;
    const char* source;
    const char* table;
    const char* listField;
};

const LookupField lookupFields[] = {
    {"DBCombo1", "Tournament:", "Tournament", "DatTournament", "Trails", "Tournament Trail"},
    {"DBCombo4", "Division:", "Division", "DatDivision", "Division", "Division"},
    {"DBCombo2", "Lake / River:", "Lake", "DatLakes", "Lakes", "Lake / River"},
    {"DBCombo3", "Launch Area:", "Ramp", "DatLaunch", "Launch", "Launch"},
};

DataSource* openSource(QObject* owner, const QString& name, const QString& database,
                       const QString& recordSource)
{
    auto* source = new DataSource(name, owner);
    source->setDatabaseName(database);
    source->setRecordSource(recordSource);
    source->setKind(RecordSet::Kind::Query);
    source->refresh();
    return source;
}

} // namespace

ScheduleWindow::ScheduleWindow(const Services& services, QWidget* parent)
    : ShapedWindow(parent), m_services(services)
{
    setObjectName(QStringLiteral("frmAddtourn"));
    setWindowTitle(QStringLiteral("Tournament Schedule"));

    // The schedule opens newest first: the table is read once, in that order.
    m_schedule = openSource(this, QStringLiteral("Data1"), services.logDatabase(), dateOrder);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 14, 24, 18);
    layout->addWidget(parts::titleBar(this, QStringLiteral("Tournament Schedule")));

    auto* upper = new QHBoxLayout;
    upper->addWidget(buildFields(), 3);
    upper->addWidget(buildCommands(), 2);
    layout->addLayout(upper);

    layout->addWidget(parts::label(this, QStringLiteral("lblGridCaption"),
                                   QStringLiteral("Click the left column to make a selection")));
    auto* grid = tournamentparts::grid(m_schedule, this);
    layout->addWidget(grid, 1);

    EditorParameters parameters;
    parameters.noun = QStringLiteral("Tournament");
    parameters.countPhrase = QStringLiteral(" Tournaments are scheduled.");
    parameters.requiredControl = QStringLiteral("DBCombo1");
    parameters.requiredMessage =
        QStringLiteral("Please enter a Tournament Name or press Cancel to exit.");
    parameters.firstControl = QStringLiteral("DTPicker1");
    parameters.reportFile = QStringLiteral("tournament schedule.rpt");
    auto* picker = findChild<DatePicker*>(QStringLiteral("DTPicker1"));
    parameters.deleteQuestion = [picker] {
        return QStringLiteral("Are you sure you want to delete the Tournament on ") +
               (picker->isEmpty() ? QString()
                                  : QLocale().toString(picker->date(), QLocale::ShortFormat)) +
               QStringLiteral(" ?");
    };
    parameters.newDefaults = [this, picker] { picker->setDate(m_services.clock->today()); };
    parameters.sorts = {{QStringLiteral("cmdDate"), dateOrder},
                        {QStringLiteral("cmdLake"), lakeOrder},
                        {QStringLiteral("cmdTournament"), tournamentOrder}};

    EditorElements elements;
    elements.browseOnly = {findChild<QWidget*>(QStringLiteral("jcFrames4"))};
    elements.editOnly = {findChild<QWidget*>(QStringLiteral("jcFrames3")),
                         findChild<QWidget*>(QStringLiteral("Label12"))};
    elements.countLabel = findChild<QLabel*>(QStringLiteral("Label11"));
    elements.disabledInEdit = {findChild<QWidget*>(QStringLiteral("jcFrames5")), grid,
                               findChild<QWidget*>(QStringLiteral("cmdExit")),
                               findChild<QWidget*>(QStringLiteral("cmdMinimize"))};
    m_editor = new RecordEditor(this, m_schedule, m_binder, services, parameters, elements);
    connect(grid, &RecordGrid::storeFailed, m_editor, &RecordEditor::reportFailure);

    m_binder->showCurrent();
    m_editor->refreshCount();
}

QWidget* ScheduleWindow::buildFields()
{
    auto* panel =
        parts::panel(this, QStringLiteral("jcFrames2"), QStringLiteral("Tournament Information"));
    auto* form = new QFormLayout(panel);
    m_binder = new FieldBinder(m_schedule, this);
    auto* binder = m_binder;

    auto* picker = new DatePicker(panel);
    picker->setObjectName(QStringLiteral("DTPicker1"));
    form->addRow(QStringLiteral("Date:"), picker);
    binder->bind(picker, QStringLiteral("Date"));

    auto* fee = new QLineEdit(panel);
    fee->setObjectName(QStringLiteral("Text1"));
    new NumericKeyFilter(fee, *m_services.messages,
                         QStringLiteral("Please enter numbers only - for the Entry Fee."));
    auto* feeRow = new QHBoxLayout;
    feeRow->addWidget(new QLabel(QStringLiteral("$"), panel));
    feeRow->addWidget(fee);
    form->addRow(QStringLiteral("Entry Fee:"), feeRow);
    binder->bind(fee, QStringLiteral("Entry Fee"));

    for (const LookupField& lookup : lookupFields) {
        auto* combo = new BoundComboBox(panel);
        combo->setObjectName(QLatin1String(lookup.control));
        auto* list = openSource(this, QLatin1String(lookup.source), m_services.logDatabase(),
                                QLatin1String(lookup.table));
        FieldBinder::fillFromList(combo, list, QLatin1String(lookup.listField));
        form->addRow(QLatin1String(lookup.label), combo);
        binder->bind(combo, QLatin1String(lookup.field));
    }

    auto* days = new BoundComboBox(panel);
    days->setObjectName(QStringLiteral("Combo1"));
    days->addItems({QStringLiteral("1 Day"), QStringLiteral("2 Days"), QStringLiteral("3 Days"),
                    QStringLiteral("4 Days"), QStringLiteral("5 Days")});
    form->addRow(QStringLiteral("Days:"), days);
    binder->bind(days, QStringLiteral("Days"));

    auto* notes = new QPlainTextEdit(panel);
    notes->setObjectName(QStringLiteral("Text5"));
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes->setTabChangesFocus(true);
    notes->setFixedHeight(64);
    form->addRow(QStringLiteral("Notes:"), notes);
    binder->bind(notes, QStringLiteral("Notes"));
    return panel;
}

QWidget* ScheduleWindow::buildCommands()
{
    auto* side = new QWidget(this);
    side->setFixedWidth(370); // the panels that come and go do not shift the fields
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);

    auto* info = parts::panel(side, QStringLiteral("jcFrames6"), QStringLiteral("Information:"));
    auto* infoText = new QLabel(
        QStringLiteral("This form is for entering the Tournaments that you will be fishing. It "
                       "allows you to set up your schedule and is also the header information "
                       "for your tournament logs."),
        info);
    infoText->setWordWrap(true);
    (new QVBoxLayout(info))->addWidget(infoText);
    column->addWidget(info);

    auto* menu = parts::panel(side, QStringLiteral("jcFrames4"), QStringLiteral("Menu"));
    auto* menuRow = new QHBoxLayout(menu);
    menuRow->addWidget(parts::button(menu, QStringLiteral("cmdNew"), QStringLiteral("New"),
                                     QStringLiteral(" Add a new Tournament ")));
    menuRow->addWidget(parts::button(menu, QStringLiteral("cmdEdit"), QStringLiteral("Edit"),
                                     QStringLiteral(" Edit this Tournament ")));
    menuRow->addWidget(parts::button(menu, QStringLiteral("cmdDelete"), QStringLiteral("Delete"),
                                     QStringLiteral(" Delete this Tournament ")));
    menuRow->addWidget(parts::button(menu, QStringLiteral("cmdPrint"), QStringLiteral("Print"),
                                     QStringLiteral(" Print Preview ")));
    column->addWidget(menu);

    auto* save = parts::panel(side, QStringLiteral("jcFrames3"), QStringLiteral("Menu"));
    auto* saveRow = new QHBoxLayout(save);
    saveRow->addWidget(parts::button(save, QStringLiteral("cmdSave"), QStringLiteral("Save")));
    saveRow->addWidget(parts::button(save, QStringLiteral("cmdCancel"), QStringLiteral("Cancel")));
    auto* hint = parts::label(save, QStringLiteral("Label9"),
                              QStringLiteral(" Must Save or Cancel before exiting. "));
    hint->setWordWrap(true);
    saveRow->addWidget(hint, 1);
    column->addWidget(save);

    auto* sort = tournamentparts::sortPanel(side, QStringLiteral("jcFrames5"),
                                            QStringLiteral("Sort By:"), false);
    column->addWidget(sort);

    auto* editMode = parts::label(side, QStringLiteral("Label12"), QStringLiteral("  Edit Mode  "));
    editMode->setStyleSheet(QStringLiteral("color: #a01818; font-weight: bold"));
    column->addWidget(editMode);
    column->addWidget(parts::label(side, QStringLiteral("Label11"),
                                   QStringLiteral("Tournaments are Scheduled.")));
    column->addStretch();
    return side;
}

} // namespace creel
