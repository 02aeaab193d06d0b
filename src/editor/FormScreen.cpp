#include "editor/FormScreen.h"

#include "data/DataSource.h"
#include "editor/FieldBinder.h"
#include "editor/RecordGrid.h"
#include "widgets/ScreenParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace creel {

FormScreen::FormScreen(const Services& services, FormScreenSetup setup, PanelMaker extraPanels,
                       QWidget* parent)
    : ShapedWindow(parent), m_services(services)
{
    setObjectName(setup.window);
    setWindowTitle(setup.title);
    m_source = DataSource::open(this, QStringLiteral("Data1"), services.logDatabase(),
                                setup.recordSource, setup.kind);
    auto* binder = new FieldBinder(m_source, this);

    auto* fields = parts::panel(this, setup.fieldsPanel, setup.fieldsTitle);
    m_form = new QFormLayout(fields);
    FieldFactory(setup.table, binder, services).addRows(m_form, fields, setup.fields);
    for (auto* memo : fields->findChildren<QPlainTextEdit*>())
        memo->setFixedHeight(60);
    QWidget* first = findChild<QWidget*>(setup.fields.first().control);

    auto* bar = parts::titleBar(this, setup.heading);
    auto* grid = new RecordGrid(m_source, setup.columns, this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setEditable(setup.gridEditable);
    grid->setColumnWidth(0, 200);
    QLabel* count = setup.countLabel.isEmpty()
                        ? nullptr
                        : parts::label(this, setup.countLabel, setup.countInitial);
    const QList<QWidget*> extra = extraPanels ? extraPanels(this) : QList<QWidget*>();

    EditorParameters parameters;
    parameters.noun = setup.noun;
    parameters.requiredControl = first;
    parameters.requiredMessage = setup.requiredMessage;
    parameters.deleteQuestion =
        setup.deleteQuestion
            ? [first, ask = setup.deleteQuestion] { return ask(FieldBinder::controlText(first)); }
            : EditorParameters::askNaming(first);
    parameters.deleteTitle = setup.deleteTitle;
    parameters.refreshAfterDelete = setup.refreshAfterDelete;
    parameters.derived = setup.derived;

    EditorElements elements;
    elements.grid = grid;
    elements.gridStaysEnabled = setup.gridStaysEnabled;
    elements.disabledInEdit = QList<QWidget*>{bar->exitButton(), bar->minimizeButton()} + extra;
    if (count)
        elements.count = {CountDisplay::Place::Label, count, {}, setup.countPhrase};
    if (setup.focusOnNewAndEdit)
        elements.focusAfterNew = elements.focusAfterEdit = first;
    if (setup.focusAfterSaveAndCancel)
        elements.focusAfterSave = elements.focusAfterCancel = first;
    m_editor =
        new RecordEditor(this, m_source, binder, services, parameters, setup.layout, elements);
    const EditorPanels& panels = m_editor->panels();

    QList<QWidget*> column;
    if (!setup.words.isEmpty()) {
        auto* words = parts::label(this, QStringLiteral("lblWords"), setup.words);
        words->setWordWrap(true);
        column << words;
    }
    column << panels.commands << panels.save << panels.sort << extra << panels.editLabel << count;
    parts::arrangeScreen(this, bar, fields, column, 280,
                         QStringLiteral("Click the left column to make a selection"), grid);
    binder->showCurrent();
    m_editor->refreshCount();
}

} // namespace creel
