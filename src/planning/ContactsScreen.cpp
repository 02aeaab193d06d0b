// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/ContactsScreen.h"

#include "editor/FieldBinder.h"
#include "editor/FormScreen.h"
#include "platform/DesktopCalls.h"
#include "widgets/ScreenParts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {
namespace {

// Describes the whole contacts form as data: its fields, grid columns, count label, commands,
// sorts and delete question are all read from this setup by FormScreen.
FormScreenSetup contactsSetup()
{
    FormScreenSetup s;
    s.window = QStringLiteral("frmContacts");
    s.title = QStringLiteral("Fishing Contacts");
    s.heading = QStringLiteral("Fishing Contacts");
    s.words = QStringLiteral(
        "Store your fishing buddies and other Tournament Contacts information here.");
    s.editor.table = QStringLiteral("Contacts");
    s.editor.recordSource = QStringLiteral("Contacts");
    s.editor.fieldsTitle = QStringLiteral("Contact Information");
    // Each entry pairs a control name, its label and the Contacts column it edits; the columns
    // need not follow the labels, as the Cell Phone control edits the "Mobile Phone" column.
    s.editor.fields = {{"Text1", "Name:", "Name"},
                       {"Text2", "Address:", "Address"},
                       {"Text3", "City:", "City"},
                       {"Text4", "State:", "State"},
                       {"Text5", "Zip Code:", "Zip Code"},
                       {"Text6", "Home Phone:", "Home Phone"},
                       {"Text7", "Work Phone:", "Work Phone"},
                       {"Text8", "Cell Phone:", "Mobile Phone"},
                       {"Text9", "Email:", "Email"},
                       {"Text10", "Remarks:", "Remarks", {}, {}, {}, true}};
    // The grid shows only four of the columns; the phone numbers, email and remarks appear in the
    // fields alone.
    s.editor.grid.columns = {
        {"Name", "Name"}, {"Address", "Address"}, {"City", "City"}, {"State", "State"}};
    s.editor.count.place = CountSetup::Place::Label;
    s.editor.count.label = QStringLiteral("Label1");
    s.editor.count.initial = QStringLiteral("Fishing Contacts");
    s.editor.count.phrase = QStringLiteral(" Contacts are saved.");
    s.editor.noun = QStringLiteral("Contact");
    // Both New and Edit put the cursor in the Name control.
    s.editor.focusOnNew = s.editor.focusOnEdit = QStringLiteral("Text1");
    s.editor.requiredMessage = QStringLiteral("Please enter a Contact or click Cancel.");
    s.editor.question = EditorSetup::Question::Custom;
    // The question is built when Delete is asked, from whatever the Name control holds then; with
    // an empty name it reads "Are you sure you want to delete ?".
    s.editor.customQuestion = [](const FormEditor& editor) {
        return QStringLiteral("Are you sure you want to delete ") +
               FieldBinder::controlText(editor.control(QStringLiteral("Text1"))) +
               QStringLiteral("?");
    };
    s.editor.deleteTitle = QStringLiteral("Delete Contact");
    s.editor.refreshAfterDelete = true;
    // The standard commands are made from the noun and the report file; two columns of command
    // buttons follow from commandColumns.
    s.editor.layout.standardCommands(QStringLiteral("Contact"), QStringLiteral("contacts.rpt"));
    s.editor.layout.commandColumns = 2;
    s.editor.layout.hintName = QStringLiteral("Label13");
    s.editor.layout.sortTitle = QStringLiteral("Sort By:");
    // Each sort pairs a command (name, caption, tooltip) with a query that orders the whole
    // Contacts table by one column.
    s.editor.layout.sorts = {{{"cmdName", "Name", " Sort List by Name "},
                              QStringLiteral("Select * FROM Contacts Order By Name")},
                             {{"cmdState", "State", " Sort by State "},
                              QStringLiteral("Select * FROM Contacts Order By State")}};
    s.editor.layout.sortColumns = 2;
    s.editor.layout.editLabelName = QStringLiteral("Label12");
    return s;
}

// The e-mail panel: a new message to the current contact in the desktop's mail program.
QList<ScreenPanel> emailPanel(FormScreen& form)
{
    // The panel and its button belong to the screen, and the click handler captures the screen
    // pointer, so it reads the contact's Name and Email controls at the moment of the click rather
    // than when the panel is built.
    FormScreen* screen = &form;
    auto* panel = parts::panel(screen, QStringLiteral("jcEmail"), QStringLiteral("Email"));
    auto* column = new QVBoxLayout(panel);
    column->addWidget(new QLabel(QStringLiteral("Send Email to this Contact."), panel));
    auto* email = parts::button(panel, QStringLiteral("cmdEmail"), QStringLiteral("Email"),
                                QStringLiteral(" Send Email to this Contact "));
    column->addWidget(email);
    QObject::connect(email, &QPushButton::clicked, screen, [screen] {
        const FormEditor* form = screen->formEditor();
        const QString name = FieldBinder::controlText(form->control(QStringLiteral("Text1")));
        const QString address = FieldBinder::controlText(form->control(QStringLiteral("Text9")));
        const Services& services = screen->services();
        // With no address the user is told which contact lacks one, and no mail program is
        // started.
        if (address.isEmpty()) {
            services.messages->warn(screen, QStringLiteral("There is no email address for ") +
                                                name + QStringLiteral("."));
            return;
        }
        // The three values describe the message shown when no mail program can be started: its
        // text, its title and its icon.
        desktop::sendMail(services, screen, address,
                          {QStringLiteral("Can't find Email program.\nThis command may not work "
                                          "if you are not using MS Outlook."),
                           QStringLiteral("Email Program not found"),
                           MessageService::Icon::Warning});
    });
    // One panel entry, the email panel, is handed back for FormScreen to place.
    return {{panel}};
}

} // namespace

FormScreen* makeContactsScreen(const Services& services)
{
    // The setup is built fresh for each screen, and emailPanel is passed as the function that adds
    // the extra panel.
    return new FormScreen(services, contactsSetup(), &emailPanel);
}

} // namespace creel
