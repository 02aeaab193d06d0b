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

FormScreenSetup contactsSetup()
{
    FormScreenSetup s;
    s.window = QStringLiteral("frmContacts");
    s.title = QStringLiteral("Fishing Contacts");
    s.heading = QStringLiteral("Fishing Contacts");
    s.words = QStringLiteral(
        "Store your fishing buddies and other Tournament Contacts information here.");
    s.table = QStringLiteral("Contacts");
    s.recordSource = QStringLiteral("Contacts");
    s.fieldsTitle = QStringLiteral("Contact Information");
    s.fields = {{"Text1", "Name:", "Name"},
                {"Text2", "Address:", "Address"},
                {"Text3", "City:", "City"},
                {"Text4", "State:", "State"},
                {"Text5", "Zip Code:", "Zip Code"},
                {"Text6", "Home Phone:", "Home Phone"},
                {"Text7", "Work Phone:", "Work Phone"},
                {"Text8", "Cell Phone:", "Mobile Phone"},
                {"Text9", "Email:", "Email"},
                {"Text10", "Remarks:", "Remarks", {}, {}, {}, true}};
    s.columns = {{"Name", "Name"}, {"Address", "Address"}, {"City", "City"}, {"State", "State"}};
    s.countLabel = QStringLiteral("Label1");
    s.countInitial = QStringLiteral("Fishing Contacts");
    s.countPhrase = QStringLiteral(" Contacts are saved.");
    s.noun = QStringLiteral("Contact");
    s.requiredMessage = QStringLiteral("Please enter a Contact or click Cancel.");
    s.deleteQuestion = [](const QString& name) {
        return QStringLiteral("Are you sure you want to delete ") + name + QStringLiteral("?");
    };
    s.deleteTitle = QStringLiteral("Delete Contact");
    s.refreshAfterDelete = true;
    s.layout.newCommand = {"cmdNew", "New", " Add a new Contact "};
    s.layout.editCommand = {"cmdEdit", "Edit", " Edit this Contact "};
    s.layout.deleteCommand = {"cmdDelete", "Delete", " Delete this Contact "};
    s.layout.reports = {{{"cmdPrint", "Print", " Print Preview "}, "contacts.rpt"}};
    s.layout.commandColumns = 2;
    s.layout.hintName = QStringLiteral("Label13");
    s.layout.hintText = QStringLiteral("Click Save or Cancel before you can Exit.");
    s.layout.sortTitle = QStringLiteral("Sort By:");
    s.layout.sorts = {{{"cmdName", "Name", " Sort List by Name "},
                       QStringLiteral("Select * FROM Contacts Order By Name")},
                      {{"cmdState", "State", " Sort by State "},
                       QStringLiteral("Select * FROM Contacts Order By State")}};
    s.layout.sortColumns = 2;
    s.layout.editLabelName = QStringLiteral("Label12");
    return s;
}

// The e-mail panel: a new message to the current contact in the desktop's mail program.
QList<QWidget*> emailPanel(FormScreen* screen)
{
    auto* panel = parts::panel(screen, QStringLiteral("jcEmail"), QStringLiteral("Email"));
    auto* column = new QVBoxLayout(panel);
    column->addWidget(new QLabel(QStringLiteral("Send Email to this Contact."), panel));
    auto* email = parts::button(panel, QStringLiteral("cmdEmail"), QStringLiteral("Email"),
                                QStringLiteral(" Send Email to this Contact "));
    column->addWidget(email);
    QObject::connect(email, &QPushButton::clicked, screen, [screen] {
        const QString name = FieldBinder::controlText(screen->findChild<QWidget*>("Text1"));
        const QString address = FieldBinder::controlText(screen->findChild<QWidget*>("Text9"));
        const Services& services = screen->services();
        if (address.isEmpty()) {
            services.messages->warn(screen, QStringLiteral("There is no email address for ") +
                                                name + QStringLiteral("."));
            return;
        }
        desktop::sendMail(services, screen, address,
                          {QStringLiteral("Can't find Email program.\nThis command may not work "
                                          "if you are not using MS Outlook."),
                           QStringLiteral("Email Program not found"),
                           MessageService::Icon::Warning});
    });
    return {panel};
}

} // namespace

FormScreen* makeContactsScreen(const Services& services)
{
    return new FormScreen(services, contactsSetup(), &emailPanel);
}

} // namespace creel
