// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/LodgingScreen.h"

#include "data/FieldValue.h"
#include "editor/FieldBinder.h"
#include "editor/FormScreen.h"
#include "platform/DesktopCalls.h"
#include "shell/WindowRegistry.h"
#include "widgets/DatePicker.h"
#include "widgets/ScreenParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {
namespace {

// Describes the lodging form as data; unlike the contacts form it sets each command by hand and
// keeps the grid read-only.
FormScreenSetup lodgingSetup()
{
    FormScreenSetup s;
    s.window = QStringLiteral("frmLodging");
    s.title = QStringLiteral("Lodging Reservations");
    s.heading = QStringLiteral("Lodging Reservations");
    s.words = QStringLiteral("Keep lodging information for current and future reference.");
    s.editor.table = QStringLiteral("Lodging");
    s.editor.recordSource = QStringLiteral("Lodging");
    s.editor.fieldsTitle = QStringLiteral("Lodging Information");
    // The two DatePicker controls edit the From Date and To Date columns; makeLodgingScreen finds
    // them by these names to show the nights.
    s.editor.fields = {{"Text1", "Motel / Hotel:", "Hotel / Motel"},
                       {"Text2", "Address:", "Address"},
                       {"Text3", "City:", "City"},
                       {"Text4", "State:", "State"},
                       {"Text5", "Zip Code:", "Zip Code"},
                       {"Text6", "Telephone:", "Telephone"},
                       {"Text7", "Website:", "Website"},
                       {"DTPicker1", "Reserved from:", "From Date"},
                       {"DTPicker2", "To:", "To Date"},
                       {"Text9", "Confirmation Number:", "Confirmation"},
                       {"Text10", "Room Rate:", "Room Rate"},
                       {"Text8", "Notes:", "Notes", {}, {}, {}, true}};
    s.editor.grid.columns = {
        {"Hotel / Motel", "Hotel / Motel"}, {"From Date", "From Date"}, {"To Date", "To Date"}};
    // The grid only lists and picks reservations; changes go through the fields.
    s.editor.grid.editable = false;
    s.editor.noun = QStringLiteral("Lodging");
    s.editor.requiredMessage = QStringLiteral("Please enter a Motel Name or click Cancel.");
    s.editor.refreshAfterDelete = true;
    // The sort key follows the From date on every Save; no date, no key.
    s.editor.derived = {
        {QStringLiteral("From Date"), QStringLiteral("Date2"), &fieldvalue::dateKey}};
    s.editor.layout.newCommand = {"cmdNew", "New", " Add new Lodging "};
    s.editor.layout.editCommand = {"cmdEdit", "Edit", " Edit this Lodging "};
    s.editor.layout.deleteCommand = {"cmdDelete", "Delete", " Delete this Lodging "};
    // The single report command previews lodging.rpt.
    s.editor.layout.reports = {{{"cmdPrint", "Print", " Print Preview "}, "lodging.rpt"}};
    s.editor.layout.commandColumns = 2;
    s.editor.layout.hintName = QStringLiteral("Label16");
    s.editor.layout.sorts = {{{"cmdSort", "Sort by Date", " Sort Lodging by Date "},
                              QStringLiteral("Select * FROM Lodging Order By Date2")}};
    s.editor.layout.sortColumns = 1;
    s.editor.layout.editLabelName = QStringLiteral("Label15");
    return s;
}

} // namespace

// Counts nights as whole days from arrival to departure: the 10th to the 13th gives daysTo 3 and
// "3 nights", the 10th to the 11th gives "1 night", and the same day gives "0 nights". A missing
// date or a departure before the arrival gives an empty string.
QString nightsBetween(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return {};
    const qint64 nights = from.daysTo(to);
    return nights == 1 ? QStringLiteral("1 night") : QStringLiteral("%1 nights").arg(nights);
}

FormScreen* makeLodgingScreen(const Services& services, WindowRegistry& registry)
{
    // The web site and the card details, beside the reservation in browse mode.
    const auto ownPanels = [&registry](FormScreen& form) -> QList<ScreenPanel> {
        FormScreen* screen = &form;
        auto* web = parts::panel(screen, QStringLiteral("jcWeb"), QStringLiteral("Website"));
        auto* column = new QVBoxLayout(web);
        column->addWidget(
            new QLabel(QStringLiteral("Make a Reservation or check information."), web));
        auto* website =
            parts::button(web, QStringLiteral("cmdWebsite"), QStringLiteral("Go to Website"),
                          QStringLiteral(" Go to Lodging Website "));
        column->addWidget(website);
        // The address is read from the Website control at click time; an empty one only warns and
        // opens nothing.
        QObject::connect(website, &QPushButton::clicked, screen, [screen] {
            const QString site =
                FieldBinder::controlText(screen->formEditor()->control(QStringLiteral("Text7")));
            if (site.isEmpty()) {
                screen->services().messages->warn(screen,
                                                  QStringLiteral("There is no Website listed."));
                return;
            }
            desktop::openWebAddress(screen->services(), screen, site);
        });
        auto* card = parts::button(screen, QStringLiteral("cmdCcard"), QStringLiteral("Card"),
                                   QStringLiteral(" Show Credit Card Information "));
        // The card button is wired by the registry to open the frmCcard window beside this screen.
        registry.connectCommand(card, QStringLiteral("frmCcard"), screen, false);
        return {{web}, {card}};
    };
    auto* screen = new FormScreen(services, lodgingSetup(), ownPanels);

    // The number of nights stands beside the two dates.
    auto* from = screen->findChild<DatePicker*>(QStringLiteral("DTPicker1"));
    auto* to = screen->findChild<DatePicker*>(QStringLiteral("DTPicker2"));
    auto* nights = parts::label(screen, QStringLiteral("lblNights"), QString());
    int row = 0;
    QFormLayout::ItemRole role;
    // The label goes into the row just below the To date picker, with no label text of its own.
    screen->form()->getWidgetPosition(to, &row, &role);
    screen->form()->insertRow(row + 1, QString(), nights);
    // An empty picker is passed as a null QDate, so the nights label is blank until both dates are
    // set.
    const auto update = [from, to, nights] {
        nights->setText(nightsBetween(from->isEmpty() ? QDate() : from->date(),
                                      to->isEmpty() ? QDate() : to->date()));
    };
    // The label is the context object, so both connections end when the label is destroyed.
    QObject::connect(from, &QDateEdit::dateChanged, nights, update);
    QObject::connect(to, &QDateEdit::dateChanged, nights, update);
    // Called once so the label matches the dates the pickers hold when the screen opens.
    update();
    return screen;
}

} // namespace creel
