// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/CatchesWindow.h"

#include "catches/Waypoints.h"
#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/FieldValue.h"
#include "data/SettingKeys.h"
#include "editor/RecordRules.h"
#include "widgets/FailureLatch.h"
#include "widgets/Look.h"
#include "widgets/ScreenParts.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStringListModel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace creel {
namespace {

using namespace catches;

// Owner name of tournament logs, compared without regard to case; also the log field holding the
// trail.
const QString tournamentTable = QStringLiteral("Tournament");

// The grid's columns; the last says where a tournament fish stands in the limit.
const QStringList columns = {
    QStringLiteral("Time"),   QStringLiteral("Species"),   QStringLiteral("Weight"),
    QStringLiteral("Length"), QStringLiteral("Lure"),      QStringLiteral("Lure Color"),
    QStringLiteral("Depth"),  QStringLiteral("Structure"), QStringLiteral("Spot"),
    QStringLiteral("Fate"),   QStringLiteral("Limit"),     QStringLiteral("Notes")};

// The captions show each unit's form; the item data is the settings string settingOf gives, which
// is what is written to and read from the settings.
const struct {
    Units units;
    const char* caption;
} unitChoices[] = {{Units::Pounds, "Pounds (3.78)"},
                   {Units::PoundsOunces, "Pounds and ounces (3-12)"},
                   {Units::Metric, "Kilograms (1.72)"}};

// "2" of a Days field that reads "2" or "2 Days"; 1 for anything else.
int daysOf(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    int digits = 0;
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    // "2 Days" gives digits 1 and so 2; "Days" gives "" and toInt 0, clamped to 1; "12" is clamped
    // to 9.
    return std::clamp(text.left(digits).toInt(), 1, 9);
}

// Line edit with an object name and an optional placeholder.
QLineEdit* entryBox(QWidget* parent, const QString& name, const QString& placeholder = {})
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setPlaceholderText(placeholder);
    return box;
}

} // namespace

// Builds the day heading and units, the grid, the entry line, the commands and the limit panel,
// wires them, and then follows the log current in logs.
CatchesWindow::CatchesWindow(const Services& services, DataSource* logs, const QString& owner,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services), m_logs(logs), m_owner(owner)
{
    setObjectName(QStringLiteral("frmCatches"));
    setWindowTitle(QStringLiteral("Catches"));
    resize(1120, 640);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_heading = parts::label(this, QStringLiteral("lblCatchDay"), QString());
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    top->addWidget(m_heading, 1);
    m_dayNumber = new QSpinBox(this);
    m_dayNumber->setObjectName(QStringLiteral("spnDay"));
    m_dayNumber->setPrefix(QStringLiteral("Day "));
    m_dayNumber->setToolTip(QStringLiteral(" The day of the tournament the fish were caught "));
    top->addWidget(m_dayNumber);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("Weights in:"), this));
    m_units = new QComboBox(this);
    m_units->setObjectName(QStringLiteral("cboUnits"));
    for (const auto& choice : unitChoices)
        m_units->addItem(QLatin1String(choice.caption), settingOf(choice.units));
    // An unknown or missing setting makes findData give -1, and max picks the first choice,
    // Pounds.
    m_units->setCurrentIndex(std::max(0, m_units->findData(settingOf(unitsOf(settings::read(
                                             m_services.programFolder, settings::catchUnits))))));
    top->addWidget(m_units);
    layout->addLayout(top);

    m_grid = parts::readOnlyTable(this, QStringLiteral("grdCatches"), columns,
                                  {60, 100, 95, 70, 110, 90, 60, 90, 90, 70, 95});
    layout->addWidget(m_grid, 1);

    // The entry line: what is typed for one fish, stored by Enter.
    auto* entry = parts::panel(this, QStringLiteral("jcCatch"), QStringLiteral("Fish"));
    auto* form = new QGridLayout(entry);
    m_time = entryBox(entry, QStringLiteral("txtTime"), QStringLiteral("6:45"));
    m_species = new QComboBox(entry);
    m_species->setObjectName(QStringLiteral("cboSpecies"));
    // Editable, so a species not in the list can be typed and stored.
    m_species->setEditable(true);
    m_weight = entryBox(entry, QStringLiteral("txtWeight"));
    m_length = entryBox(entry, QStringLiteral("txtLength"));
    m_fate = new QComboBox(entry);
    m_fate->setObjectName(QStringLiteral("cboFate"));
    // Kept is index 0, the fate clearEntry returns to.
    for (Fate fate : {Fate::Kept, Fate::Released, Fate::Culled})
        m_fate->addItem(fateText(fate));
    m_lure = entryBox(entry, QStringLiteral("txtLure"));
    m_colour = entryBox(entry, QStringLiteral("txtLureColor"));
    m_depth = entryBox(entry, QStringLiteral("txtDepth"));
    m_structure = entryBox(entry, QStringLiteral("txtStructure"));
    m_spot = entryBox(entry, QStringLiteral("txtSpot"));
    // Filled by followLog with the names of the current lake's spots; the completer matches
    // anywhere in a name, so typing "rock" offers "Big Rock".
    m_spots = new QStringListModel(this);
    auto* offered = new QCompleter(m_spots, m_spot);
    offered->setCaseSensitivity(Qt::CaseInsensitive);
    offered->setFilterMode(Qt::MatchContains);
    m_spot->setCompleter(offered);
    m_notes = entryBox(entry, QStringLiteral("txtNotes"));
    // Each caption sits in the grid row above its box: caption at row r*2 and box at r*2+1, giving
    // rows 0 to 3, with Notes on rows 4 and 5.
    const struct {
        const char* caption;
        QWidget* box;
    } rows[2][5] = {{{"Time:", m_time},
                     {"Species:", m_species},
                     {"Weight:", m_weight},
                     {"Length:", m_length},
                     {"Fate:", m_fate}},
                    {{"Lure:", m_lure},
                     {"Lure Color:", m_colour},
                     {"Depth:", m_depth},
                     {"Structure:", m_structure},
                     {"Spot:", m_spot}}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 5; ++c) {
            auto* caption = new QLabel(QLatin1String(rows[r][c].caption), entry);
            // Buddies let each caption's shortcut put focus in its box.
            caption->setBuddy(rows[r][c].box);
            form->addWidget(caption, r * 2, c);
            form->addWidget(rows[r][c].box, r * 2 + 1, c);
        }
    }
    form->addWidget(new QLabel(QStringLiteral("Notes:"), entry), 4, 0);
    form->addWidget(m_notes, 5, 0, 1, 3);
    m_save = parts::button(entry, QStringLiteral("cmdSaveCatch"), QStringLiteral("Save"),
                           QStringLiteral(" Store this fish and start the next (Enter) "));
    m_cancel = parts::button(entry, QStringLiteral("cmdCancelCatch"), QStringLiteral("Cancel"),
                             QStringLiteral(" Clear the entry (Esc) "));
    form->addWidget(m_save, 5, 3);
    form->addWidget(m_cancel, 5, 4);
    layout->addWidget(entry);

    auto* lower = new QHBoxLayout;
    auto* commands = parts::panel(this, QStringLiteral("jcCatchMenu"), QStringLiteral("Menu"));
    auto* commandRow = new QHBoxLayout(commands);
    m_edit = parts::button(commands, QStringLiteral("cmdEditCatch"), QStringLiteral("Edit"),
                           QStringLiteral(" Edit this fish "));
    m_delete = parts::button(commands, QStringLiteral("cmdDeleteCatch"), QStringLiteral("Delete"),
                             QStringLiteral(" Delete this fish "));
    auto* close = parts::button(commands, QStringLiteral("cmdExit"), QStringLiteral("Close"));
    for (QWidget* b : {static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_delete),
                       static_cast<QWidget*>(close)})
        commandRow->addWidget(b);
    lower->addWidget(commands);

    auto* limit = parts::panel(this, QStringLiteral("jcLimit"), QStringLiteral("Limit"));
    auto* limitLayout = new QGridLayout(limit);
    m_limit = parts::label(limit, QStringLiteral("lblLimit"), QString());
    m_cull = parts::label(limit, QStringLiteral("lblCull"), QString());
    m_cull->setWordWrap(true);
    m_limitSize = new QSpinBox(limit);
    m_limitSize->setObjectName(QStringLiteral("spnLimit"));
    m_limitSize->setRange(1, 25);
    m_limitSize->setToolTip(QStringLiteral(" How many fish count towards this trail's weight "));
    m_fill = parts::button(limit, QStringLiteral("cmdFillLog"), QStringLiteral("Fill the Log"),
                           QStringLiteral(" Take the log's fish and weights from these catches "));
    m_sizeLabel = new QLabel(QStringLiteral("Fish in the limit:"), limit);
    m_sizeLabel->setBuddy(m_limitSize);
    limitLayout->addWidget(m_limit, 0, 0);
    limitLayout->addWidget(m_sizeLabel, 0, 1);
    limitLayout->addWidget(m_limitSize, 0, 2);
    limitLayout->addWidget(m_cull, 1, 0, 1, 2);
    limitLayout->addWidget(m_fill, 1, 2);
    limitLayout->setColumnStretch(0, 1);
    lower->addWidget(limit, 1);
    layout->addLayout(lower);

    // Every entry box is filtered, so Enter and Esc are handled by eventFilter whichever box has
    // focus.
    for (QWidget* box : {static_cast<QWidget*>(m_time), static_cast<QWidget*>(m_species),
                         static_cast<QWidget*>(m_weight), static_cast<QWidget*>(m_length),
                         static_cast<QWidget*>(m_fate), static_cast<QWidget*>(m_lure),
                         static_cast<QWidget*>(m_colour), static_cast<QWidget*>(m_depth),
                         static_cast<QWidget*>(m_structure), static_cast<QWidget*>(m_spot),
                         static_cast<QWidget*>(m_notes)})
        box->installEventFilter(this);
    setTabOrder(m_time, m_species);
    setTabOrder(m_species, m_weight);
    setTabOrder(m_weight, m_length);
    setTabOrder(m_length, m_fate);
    setTabOrder(m_fate, m_lure);
    setTabOrder(m_lure, m_colour);
    setTabOrder(m_colour, m_depth);
    setTabOrder(m_depth, m_structure);
    setTabOrder(m_structure, m_spot);
    setTabOrder(m_spot, m_notes);

    // On a stored fish focus goes back to the time box for the next.
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (saveEntry())
            m_time->setFocus();
    });
    connect(m_cancel, &QPushButton::clicked, this, &CatchesWindow::cancelEntry);
    connect(m_edit, &QPushButton::clicked, this, &CatchesWindow::editChosen);
    connect(m_delete, &QPushButton::clicked, this, &CatchesWindow::deleteChosen);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { editChosen(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_fill, &QPushButton::clicked, this, &CatchesWindow::fillLog);
    // A new day drops any entry or edit under way and reads that day's fish.
    connect(m_dayNumber, &QSpinBox::valueChanged, this, [this] {
        cancelEntry();
        reload();
    });
    // The choice is written to the settings and the fish shown again in the new units; nothing is
    // read again from the file.
    connect(m_units, &QComboBox::currentIndexChanged, this, [this] {
        settings::write(m_services.programFolder, settings::catchUnits,
                        m_units->currentData().toString());
        showDay();
    });
    // Only tournament logs with a trail store a limit; the stored value is compared first so an
    // unchanged size writes nothing.
    connect(m_limitSize, &QSpinBox::valueChanged, this, [this](int size) {
        if (!isTournament() || m_trail.isEmpty())
            return;
        guarded(*m_services.messages, this, [&] {
            if (catches::limitOf(*Connection::open(m_services.logDatabase()), m_trail) != size)
                catches::setLimit(*Connection::open(m_services.logDatabase()), m_trail, size);
        });
        showDay();
    });
    // The log's own record is written in its window: meanwhile its fish rest.
    connect(m_logs, &DataSource::currentChanged, this, &CatchesWindow::followLog);
    // Both signals go to followLog, which decides from the log's state whether this window rests.
    connect(m_logs, &DataSource::editModeChanged, this, &CatchesWindow::followLog);
    parts::closeOnEscape(this);
    // Fills the heading, day range, species, limit and spots for the current log, then reads its
    // fish.
    followLog();
    m_time->setFocus(); // ready for the first fish
}

bool CatchesWindow::isTournament() const
{
    return m_owner.compare(tournamentTable, Qt::CaseInsensitive) == 0;
}

Units CatchesWindow::units() const
{
    return unitsOf(m_units->currentData().toString());
}

// Takes the log's bookmark as the record whose fish are shown; record 0 stands for no log, and
// saveEntry, reload and fillLog all stop on it.
void CatchesWindow::followLog()
{
    // Resting when the log source is closed, in edit mode or without a current record; the window
    // is then disabled.
    const bool resting =
        !m_logs->isOpen() || m_logs->isEditing() || !m_logs->recordset().hasCurrent();
    const qint64 record = resting ? 0 : m_logs->recordset().bookmark();
    setEnabled(record != 0);
    // A repeat signal for the same log leaves the entry and the grid as they are.
    if (record == m_record && !resting)
        return;
    m_record = record;
    cancelEntry();
    if (!record) {
        m_heading->setText(
            m_logs->isEditing()
                ? QStringLiteral("The log is being written: save or cancel it there.")
                : QStringLiteral("No log is chosen."));
        m_day.clear();
        showDay();
        return;
    }
    const QDate date = m_logs->browsedField(QStringLiteral("Date")).toDate();
    QStringList heading;
    // Practice logs have no trail, which keeps the limit size from being stored for them.
    m_trail = isTournament() ? m_logs->browsedField(tournamentTable).toString() : QString();
    if (!m_trail.isEmpty())
        heading << m_trail;
    if (date.isValid())
        heading << fieldvalue::dateText(date);
    if (const QString lake = m_logs->browsedField(QStringLiteral("Lake")).toString();
        !lake.isEmpty())
        heading << lake;
    // Trail, date and lake, whichever are present, joined by a middle dot.
    m_heading->setText(heading.join(QStringLiteral(" · ")));
    // A practice log always has one day.
    const int days = isTournament() ? daysOf(m_logs->browsedField(QStringLiteral("Days"))) : 1;
    // Blocked so that setting the range and value does not fire valueChanged, which would cancel
    // and reload; reload is called once at the end.
    const QSignalBlocker still(m_dayNumber);
    m_dayNumber->setRange(1, days);
    m_dayNumber->setValue(1);
    // The day spinner shows only for logs of more than one day.
    m_dayNumber->setVisible(days > 1);
    guarded(*m_services.messages, this, [&] {
        const auto file = Connection::open(m_services.logDatabase());
        const QString typed = m_species->currentText();
        const QSignalBlocker quiet(m_species);
        m_species->clear();
        m_species->addItems(speciesList(*file));
        // A species typed stays; else the list's first, the fish most anglers catch.
        if (typed.isEmpty())
            m_species->setCurrentIndex(m_species->count() ? 0 : -1);
        else
            m_species->setCurrentText(typed);
        // Blocked so that the value read from the file is not written back through the
        // valueChanged handler.
        const QSignalBlocker size(m_limitSize);
        m_limitSize->setValue(catches::limitOf(*file, m_trail));
        // The lake's spots are offered as the spot is typed.
        QStringList spots;
        for (const catches::Waypoint& w :
             catches::waypointsOf(*file, m_logs->browsedField(QStringLiteral("Lake")).toString()))
            spots << w.name;
        m_spots->setStringList(spots);
    });
    // Reads the fish for the new log and day 1.
    reload();
}

void CatchesWindow::reload()
{
    // Cleared first, so a failed read shows an empty day.
    m_day.clear();
    if (m_record) {
        guarded(*m_services.messages, this, [&] {
            m_day = catchesOf(*Connection::open(m_services.logDatabase()), m_owner, m_record,
                              m_dayNumber->value());
        });
    }
    showDay();
}

// Redraws the grid from m_day without reading the file: the limit is worked out live from the fish
// and the limit size.
void CatchesWindow::showDay()
{
    const Units shown = units();
    const Limit limit = liveLimit(m_day, m_limitSize->value());
    // Fish are matched to the limit by id.
    const auto inLimit = [&limit](const Catch& c) {
        return std::any_of(limit.in.begin(), limit.in.end(),
                           [&c](const Catch& in) { return in.id == c.id; });
    };
    const auto beyond = [&limit](const Catch& c) {
        return std::any_of(limit.beyond.begin(), limit.beyond.end(),
                           [&c](const Catch& b) { return b.id == c.id; });
    };
    // The chosen row is kept and clamped to the new count: row 5 chosen with 3 fish now selects
    // row 2, and no row chosen (-1) selects row 0.
    const int chosen = m_grid->currentRow();
    m_grid->setRowCount(int(m_day.size()));
    for (int row = 0; row < m_day.size(); ++row) {
        const Catch& c = m_day[row];
        // Practice logs leave the cell blank; a tournament fish is "In the limit", "Cull" when
        // beyond it, and blank otherwise.
        const QString where = !isTournament() ? QString()
                              : inLimit(c)    ? QStringLiteral("In the limit")
                              : beyond(c)     ? QStringLiteral("Cull")
                                              : QString();
        const QStringList cells = {c.time,
                                   c.species,
                                   c.weight ? weightText(*c.weight, shown) : QString(),
                                   c.length ? lengthText(*c.length, shown) : QString(),
                                   c.lure,
                                   c.colour,
                                   c.depth,
                                   c.structure,
                                   c.spot,
                                   fateText(c.fate),
                                   where,
                                   c.notes};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Weight and length are right-aligned.
            if (column == 2 || column == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Fish in the limit are bold in every cell of their row.
            if (isTournament() && inLimit(c)) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            m_grid->setItem(row, column, item);
        }
    }
    // Column 10 is the Limit column, shown only for tournaments.
    m_grid->setColumnHidden(10, !isTournament());
    if (!m_day.isEmpty())
        m_grid->selectRow(std::clamp(chosen, 0, int(m_day.size()) - 1));
    m_edit->setEnabled(!m_day.isEmpty());
    m_delete->setEnabled(!m_day.isEmpty());
    showLimit();
}

// Practice logs get a count, total and biggest fish; tournament logs get the limit's state and
// what to cull.
void CatchesWindow::showLimit()
{
    const Units shown = units();
    m_limitSize->setVisible(isTournament());
    m_sizeLabel->setVisible(isTournament());
    if (!isTournament()) {
        const DayFigures figures = practiceFiguresOf(m_day);
        // For example "4 fish, 3 weighed:" followed by the total, or "nothing" when none was
        // weighed.
        m_limit->setText(QStringLiteral("%1 fish, %2 weighed: %3")
                             .arg(figures.caught)
                             .arg(figures.weighed)
                             .arg(figures.total ? weightText(*figures.total, shown)
                                                : QStringLiteral("nothing")));
        m_cull->setText(
            figures.big ? QStringLiteral("Biggest fish: %1").arg(weightText(*figures.big, shown))
                        : QString());
        return;
    }
    const Limit limit = liveLimit(m_day, m_limitSize->value());
    m_limit->setText(
        QStringLiteral("Limit of %1: %2 in it, %3")
            .arg(limit.size)
            .arg(limit.in.size())
            .arg(limit.total ? weightText(*limit.total, shown) : QStringLiteral("no weight yet")));
    QStringList cull;
    // Each fish beyond the limit is listed by weight with its time in brackets when it has one;
    // the weight is read unchecked, so liveLimit must put only weighed fish there.
    for (const Catch& c : limit.beyond)
        cull << QStringLiteral("%1%2").arg(weightText(*c.weight, shown),
                                           c.time.isEmpty() ? QString()
                                                            : QStringLiteral(" (%1)").arg(c.time));
    if (!cull.isEmpty()) {
        m_cull->setText(QStringLiteral("Cull now: ") + cull.join(QStringLiteral(", ")));
        // The warning colour is set here and cleared in the other branches by restoring the
        // window's palette.
        look::setTextColour(m_cull, look::warning);
    } else if (const Catch* smallest = limit.smallest()) {
        m_cull->setText(QStringLiteral("The one to cull when a heavier fish comes: %1%2")
                            .arg(weightText(*smallest->weight, shown),
                                 smallest->time.isEmpty()
                                     ? QString()
                                     : QStringLiteral(" (%1)").arg(smallest->time)));
        m_cull->setPalette(palette());
    } else {
        m_cull->setText(
            limit.in.isEmpty()
                ? QStringLiteral("No fish weighed yet.")
                : QStringLiteral("%1 more to fill the limit.").arg(limit.size - limit.in.size()));
        m_cull->setPalette(palette());
    }
}

// Builds the fish from the entry line and stores it; it returns false with no log or on the first
// entry the read functions refuse, after warning and focusing that box.
bool CatchesWindow::saveEntry()
{
    if (!m_record)
        return false;
    Catch fish;
    // When editing, the stored fish is the starting point, so its fields not in the entry line are
    // carried over.
    for (const Catch& c : std::as_const(m_day))
        if (c.id == m_editing)
            fish = c;
    fish.id = m_editing;
    fish.owner = m_owner;
    fish.record = m_record;
    fish.day = m_dayNumber->value();
    // Each read function sets problem only when its text cannot be read; the order time, weight,
    // length decides which one is reported.
    QString problem;
    const auto refuse = [this, &problem](QWidget* box) {
        m_services.messages->warn(this, problem);
        box->setFocus();
        return false;
    };
    const auto time = readTime(m_time->text(), problem);
    if (!problem.isEmpty())
        return refuse(m_time);
    // Weight and length are read in the units shown now.
    const auto weight = readWeight(m_weight->text(), units(), problem);
    if (!problem.isEmpty())
        return refuse(m_weight);
    const auto length = readLength(m_length->text(), units(), problem);
    if (!problem.isEmpty())
        return refuse(m_length);
    fish.time = time.value_or(QString());
    fish.weight = weight;
    fish.length = length;
    fish.species = m_species->currentText().trimmed();
    fish.lure = m_lure->text().trimmed();
    fish.colour = m_colour->text().trimmed();
    fish.depth = m_depth->text().trimmed();
    fish.structure = m_structure->text().trimmed();
    fish.spot = m_spot->text().trimmed();
    fish.fate = fateOf(m_fate->currentText());
    fish.notes = m_notes->text().trimmed();
    const bool stored = guarded(*m_services.messages, this,
                                [&] { store(*Connection::open(m_services.logDatabase()), fish); });
    if (!stored)
        return false;
    // After a store the entry line is emptied but the habits kept, the day reread, and the stored
    // fish's row selected when its id is in the reloaded day.
    m_editing = 0;
    clearEntry(true);
    reload();
    for (int row = 0; row < m_day.size(); ++row)
        if (m_day[row].id == fish.id)
            m_grid->selectRow(row);
    return true;
}

void CatchesWindow::clearEntry(bool keepHabits)
{
    // What an angler keeps doing from fish to fish stays: the species, the lure and where.
    for (QLineEdit* box : {m_time, m_weight, m_length, m_notes})
        box->clear();
    // Fate goes back to Kept.
    m_fate->setCurrentIndex(0);
    if (!keepHabits) {
        for (QLineEdit* box : {m_lure, m_colour, m_depth, m_structure, m_spot})
            box->clear();
        m_species->setCurrentIndex(m_species->count() ? 0 : -1);
    }
    // editChosen sets "Save Fish"; clearing restores the plain caption.
    m_save->setText(QStringLiteral("Save"));
}

// Puts the chosen fish in the entry line and marks it as the one being edited, so the next save
// updates it.
void CatchesWindow::editChosen()
{
    if (m_day.isEmpty()) {
        recordrules::nothingToEdit(*m_services.messages, this, QStringLiteral("Fish"),
                                   QStringLiteral("There are no fish to edit. Type a fish in "
                                                  "the entry line and press Enter."));
        return;
    }
    // With no row chosen, row 0 is taken.
    const int row = std::clamp(m_grid->currentRow(), 0, int(m_day.size()) - 1);
    const Catch& c = m_day[row];
    const Units shown = units();
    m_editing = c.id;
    m_time->setText(c.time);
    m_species->setCurrentText(c.species);
    // Weight and length are shown in the current units, so saveEntry reads them back in the same
    // units.
    m_weight->setText(c.weight ? weightText(*c.weight, shown) : QString());
    m_length->setText(c.length ? lengthText(*c.length, shown) : QString());
    m_fate->setCurrentText(fateText(c.fate));
    m_lure->setText(c.lure);
    m_colour->setText(c.colour);
    m_depth->setText(c.depth);
    m_structure->setText(c.structure);
    m_spot->setText(c.spot);
    m_notes->setText(c.notes);
    m_save->setText(QStringLiteral("Save Fish"));
    // Focus lands on the weight with its text selected, so typing replaces it.
    m_weight->setFocus();
    m_weight->selectAll();
}

void CatchesWindow::cancelEntry()
{
    m_editing = 0;
    clearEntry(true);
}

void CatchesWindow::deleteChosen()
{
    // Nothing is deleted while a fish is in the entry line for editing.
    if (m_day.isEmpty() || m_editing)
        return;
    const int row = std::clamp(m_grid->currentRow(), 0, int(m_day.size()) - 1);
    const Catch c = m_day[row];
    // The question names the fish by what it has, for example "the fish of 3.78 caught at 6:45".
    QStringList what = {QStringLiteral("the fish")};
    if (c.weight)
        what << QStringLiteral("of") << weightText(*c.weight, units());
    if (!c.time.isEmpty())
        what << QStringLiteral("caught at") << c.time;
    if (!recordrules::confirmDelete(*m_services.messages, this,
                                    recordrules::deleteQuestion(what.join(QLatin1Char(' ')))))
        return;
    guarded(*m_services.messages, this,
            [&] { remove(*Connection::open(m_services.logDatabase()), c.id); });
    // The day is read again whether or not the removal went through.
    reload();
}

void CatchesWindow::fillLog()
{
    if (!m_record)
        return;
    QList<Catch> all;
    guarded(*m_services.messages, this, [&] {
        // Reads with day 0 rather than the spinner's day; the question counts these as the log's
        // fish.
        all = catchesOf(*Connection::open(m_services.logDatabase()), m_owner, m_record, 0);
    });
    if (all.isEmpty()) {
        m_services.messages->show(this, MessageService::Icon::Information,
                                  QStringLiteral("This log has no fish in its catches yet."));
        return;
    }
    const Units shown = units();
    // Tournament figures count against the limit size; practice figures come from all fish.
    const DayFigures figures =
        isTournament() ? figuresOf(all, m_limitSize->value()) : practiceFiguresOf(all);
    struct Figure {
        QString field;
        QVariant value;
    };
    // Fish Weighed only for tournaments; weights are given in the shown units, and an invalid
    // QVariant for a missing figure empties the log field.
    QList<Figure> figureList = {{QStringLiteral("Fish Caught"), figures.caught}};
    if (isTournament())
        figureList << Figure{QStringLiteral("Fish Weighed"), figures.weighed};
    figureList << Figure{QStringLiteral("Total Pounds"),
                         figures.total ? QVariant(weightNumber(*figures.total, shown).toDouble())
                                       : QVariant()};
    figureList << Figure{QStringLiteral("Big Fish"),
                         figures.big ? QVariant(weightNumber(*figures.big, shown).toDouble())
                                     : QVariant()};
    QStringList lines, replaced;
    for (const Figure& f : std::as_const(figureList)) {
        const QString now = f.value.isValid() ? QString::number(f.value.toDouble()) : QString();
        lines << QStringLiteral("%1: %2").arg(f.field,
                                              now.isEmpty() ? QStringLiteral("(none)") : now);
        const QVariant typed = m_logs->browsedField(f.field);
        // A typed log value is listed when it is not blank and either the figure is missing or
        // differs by more than 1e-9: 12 against 12.75 gives "Total Pounds: 12 becomes 12.75".
        if (typed.isValid() && !typed.toString().trimmed().isEmpty() &&
            (!f.value.isValid() || std::abs(typed.toDouble() - f.value.toDouble()) > 1e-9))
            replaced << QStringLiteral("%1: %2 becomes %3")
                            .arg(f.field, typed.toString(),
                                 now.isEmpty() ? QStringLiteral("empty") : now);
    }
    QString question = QStringLiteral("Fill the log of %1 from its %2 fish?\n\n%3")
                           .arg(m_heading->text())
                           .arg(all.size())
                           .arg(lines.join(QLatin1Char('\n')));
    if (!replaced.isEmpty())
        question += QStringLiteral("\n\nThese values typed in the log are replaced:\n") +
                    replaced.join(QLatin1Char('\n'));
    if (!m_services.messages->askYesNo(this, MessageService::Icon::Question, question,
                                       QStringLiteral("Fill the Log")))
        return;
    const bool written = guarded(*m_services.messages, this, [&] {
        // Puts the log in edit mode, which also rests this window through editModeChanged until
        // the update ends.
        m_logs->edit();
        for (const Figure& f : std::as_const(figureList))
            m_logs->setField(f.field, f.value);
        m_logs->update();
    });
    // When writing failed and the log is still in edit mode, the edit is cancelled so the log does
    // not stay open.
    if (!written && m_logs->isEditing())
        guarded(*m_services.messages, this, [&] { m_logs->cancelUpdate(); });
}

// Enter in any entry box stores the fish; Esc clears the entry only when there is something to
// drop.
bool CatchesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter stores the fish and makes ready for the next one.
            if (saveEntry())
                m_time->setFocus();
            // Enter is consumed even when the save is refused, so focus stays in the box at fault.
            return true;
        }
        // With no edit under way and no weight typed, Esc goes on to the window, where
        // parts::closeOnEscape handles it.
        if (key->key() == Qt::Key_Escape && (m_editing || !m_weight->text().isEmpty())) {
            cancelEntry();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Makes a Catches button that opens one window per button, making it again after the window has
// been closed and deleted.
QPushButton* catchesCommand(QWidget* parent, const Services& services, DataSource* logs,
                            const QString& owner, QWidget* window)
{
    auto* button = parts::button(parent, QStringLiteral("cmdCatches"), QStringLiteral("Catches"),
                                 QStringLiteral(" The fish of this log, one by one "));
    // Shared by the lambda's copies; the QPointer turns null when the window is deleted on close,
    // so the next click makes a new one.
    auto made = std::make_shared<QPointer<CatchesWindow>>();
    QObject::connect(button, &QPushButton::clicked, window, [=] {
        if (!*made) {
            // If construction fails the pointer stays null and nothing is shown.
            const bool ok = guarded(*services.messages, window, [&] {
                *made = new CatchesWindow(services, logs, owner, window);
            });
            if (!ok)
                return;
            (*made)->setAttribute(Qt::WA_DeleteOnClose);
            // Placed on screen relative to the calling window only when newly made; a window
            // already open keeps its place.
            parts::placeOnScreen(*made, window);
        }
        (*made)->show();
        (*made)->raise();
        (*made)->activateWindow();
    });
    return button;
}

} // namespace creel
