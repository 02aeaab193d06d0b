// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/ui/VaultWindow.h"

#include "data/StoreError.h"
#include "editor/FieldBinder.h"
#include "editor/RecordRules.h"
#include "exchange/TableExport.h"
#include "tasks/AsyncTask.h"
#include "widgets/FailureLatch.h"
#include "widgets/ScreenParts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace creel {
namespace {

using Table = Vault::Table;
// Age in seconds at which a value copied by this window is taken off the clipboard again. The
// check runs on a one-second tick, so clearing happens on the first tick at which the copy is at
// least this old.
constexpr int clipboardSeconds = 10;

// The vault window's boxes, their copy buttons and the editors' controls, by field.
struct FieldRow {
    // Name of the field as it appears in Vault::fields(). copy() finds the value by looking this
    // name up there, while showRecords() and the editor go by the row's position, so each array
    // must list its rows in the same order as Vault::fields() for its table.
    const char* field;
    const char* caption;
    const char* box;    // in the vault window
    // Tested by its first character, so an empty string means the row gets no Copy button.
    const char* copier; // its copy button; empty: none
    // Object name given to this field's control in VaultEditor, which may differ from the window's
    // box, e.g. the card type is a combo box there.
    const char* editorControl;
};

// Full Name comes first: deleteCurrent() names a person by values[0], and VaultEditor::save()
// refuses an empty value at index 0.
const FieldRow personRows[] = {
    {"Full Name", "Name:", "Text10", "PowerButton1", "Text10"},
    {"Address", "Address:", "Text11", "PowerButton2", "Text11"},
    {"Address1", "Address:", "Text12", "PowerButton4", "Text12"},
    {"City", "City:", "Text13", "PowerButton5", "Text13"},
    {"State", "State:", "Text14", "", "Text14"},
    {"Zip", "Zip Code:", "Text15", "", "Text15"},
    {"Email", "Email:", "Text16", "PowerButton6", "Text16"},
};
// Positions matter here: index 0 is the type (required on save), index 1 the number (masked by
// print()), index 2 the security code (dropped by print() and exportRecords()).
const FieldRow cardRows[] = {
    {"Type Card", "Card Type:", "Text17", "PowerButton8", "Combo1"},
    {"Card Number", "Account #", "Text18", "PowerButton9", "Text18"},
    {"Security Code", "Card Security Code:", "Text28", "PowerButton10", "Text28"},
    {"Month", "Month:", "Text19", "", "Combo3"},
    {"Year", "Year:", "Text20", "", "Combo2"},
};

// Shown in the read-only box Text3, which the "?" button toggles.
const QString helpText = QStringLiteral(
    "The initial Password is \"kelp\".\r\n"
    "You must enter \"kelp\" above and then click the \"Change\" button.\r\n"
    "Enter your new Password - it can be letters, numbers, or a combination of both.\r\n"
    "You can change the Password anytime by first entering the old Password and then click the "
    "\"Change\" button.\r\n"
    "An empty Password is allowed, but then the vault protects nothing.\r\n");

// The word used for a record of the table in prompts, e.g. "This is the first Person."
QString noun(Table table)
{
    return table == Table::Personal ? QStringLiteral("Person") : QStringLiteral("Credit Card");
}

} // namespace

// Four bullets and the last four characters, e.g. "4111111111111111" gives "•••• 1111". right(4)
// returns the whole string when it is shorter, so "12" gives "•••• 12". An empty number stays
// empty, so no bullets appear for a missing card.
QString VaultWindow::maskedNumber(const QString& number)
{
    if (number.isEmpty())
        return {};
    return QStringLiteral("\u2022\u2022\u2022\u2022 ") + number.right(4);
}

// Only the password panel is visible at first: the change panel and the records panel are built
// hidden and shown by change() and login().
VaultWindow::VaultWindow(const Services& services, QWidget* parent)
    : ShapedWindow(parent), m_services(services)
{
    setObjectName(QStringLiteral("frmCcard"));
    setWindowTitle(QStringLiteral("Credit Cards"));
    m_vault = std::make_unique<Vault>(services.logDatabase(), services.vaultDatabase());

    auto* bar = parts::titleBar(this, QStringLiteral("Credit Card and Personal Information"));
    auto* words = new QLabel(QStringLiteral("Store your Credit Card and Personal information for "
                                            "instant access to copy and paste into web pages."),
                             this);
    words->setWordWrap(true);
    auto* top = new QHBoxLayout;
    top->addWidget(buildPassword());
    top->addWidget(buildChange());
    auto* help = new QPlainTextEdit(helpText, this);
    help->setObjectName(QStringLiteral("Text3"));
    help->setReadOnly(true);
    parts::lookReadOnly(help, true);
    help->hide();
    top->addWidget(help, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 14, 24, 18);
    layout->addWidget(bar);
    layout->addWidget(words);
    layout->addLayout(top);
    layout->addWidget(buildRecords(), 1);

    // Runs only while a copied value is held: copy() starts it and clearCopied() stops it.
    m_clipboardTimer = new QTimer(this);
    m_clipboardTimer->setInterval(1000);
    // Wrapped in guarded so that a failure while clearing is handled there instead of escaping the
    // timer slot.
    connect(m_clipboardTimer, &QTimer::timeout, this,
            [this] { guarded(*m_services.messages, this, [this] { clearCopiedIfDue(); }); });
}

VaultWindow::~VaultWindow() = default;

// The entry Text2 is the single place a password is typed, for both Login and Change; Return in it
// does the same as the Login button.
QWidget* VaultWindow::buildPassword()
{
    auto* frame = parts::panel(this, QStringLiteral("jcFrames2"), QStringLiteral("Enter Password"));
    auto* grid = new QGridLayout(frame);
    auto* entry = new QLineEdit(frame);
    entry->setObjectName(QStringLiteral("Text2"));
    entry->setEchoMode(QLineEdit::Password);
    grid->addWidget(entry, 0, 0, 1, 3);
    auto* loginButton =
        parts::button(frame, QStringLiteral("cmdLogin"), QStringLiteral("Login"), " Login  ");
    auto* changeButton = parts::button(frame, QStringLiteral("cmdChange"),
                                       QStringLiteral("  Change"), " Change Login Password ");
    auto* helpButton = parts::button(frame, QStringLiteral("cmdHelp"), QStringLiteral("?"),
                                     " Show Help to get started ");
    grid->addWidget(loginButton, 1, 0);
    grid->addWidget(changeButton, 1, 1);
    grid->addWidget(helpButton, 1, 2);
    grid->addWidget(parts::label(frame, QStringLiteral("Label1"),
                                 QStringLiteral("Password is \"Case Sensitive\"")),
                    2, 0, 1, 3);
    connect(entry, &QLineEdit::returnPressed, this, &VaultWindow::login);
    connect(loginButton, &QPushButton::clicked, this, &VaultWindow::login);
    connect(changeButton, &QPushButton::clicked, this, &VaultWindow::change);
    // Text3 is created in the constructor after this panel is built; that works because it is
    // looked up only when the button is clicked.
    connect(helpButton, &QPushButton::clicked, this, [this] {
        QWidget* help = findChild<QWidget*>(QStringLiteral("Text3"));
        help->setVisible(!help->isVisible());
    });
    return frame;
}

// The two boxes take the new password twice; saveNewPassword() compares them. The panel stays
// hidden until change() has confirmed the current password.
QWidget* VaultWindow::buildChange()
{
    auto* frame =
        parts::panel(this, QStringLiteral("jcFrames1"), QStringLiteral("Change Password"));
    auto* form = new QFormLayout(frame);
    for (const auto& [name, caption] :
         {std::pair{"Text1", "New Password:"}, std::pair{"Text4", "Type it again:"}}) {
        auto* box = new QLineEdit(frame);
        box->setObjectName(QLatin1String(name));
        box->setEchoMode(QLineEdit::Password);
        form->addRow(QLatin1String(caption), box);
    }
    auto* save = parts::button(frame, QStringLiteral("cmdSave"), QStringLiteral("   Save"),
                               " Save new Password   ");
    connect(save, &QPushButton::clicked, this, &VaultWindow::saveNewPassword);
    form->addRow(save);
    frame->hide();
    return frame;
}

// One frame per table, side by side. Each field gets a read-only caption and box in columns 0 and
// 1, a Copy button in column 2 where the row has one, and a Show button in column 3 for the card
// number and the security code. The panel stays hidden until a login succeeds.
QWidget* VaultWindow::buildRecords()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PicPersonal"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    for (Table table : {Table::Personal, Table::Card}) {
        const bool person = table == Table::Personal;
        auto* frame = parts::panel(
            panel, person ? QStringLiteral("jcFrames8") : QStringLiteral("jcFrames9"),
            person ? QStringLiteral("Personal Information") : QStringLiteral("Credit Cards"));
        auto* grid = new QGridLayout(frame);
        // Counts grid rows, which differ from row indices in the array for cards: the expiration
        // heading takes a row of its own.
        int line = 0;
        const FieldRow* first = person ? std::begin(personRows) : std::begin(cardRows);
        const FieldRow* last = person ? std::end(personRows) : std::end(cardRows);
        for (const FieldRow* r = first; r != last; ++r, ++line) {
            // The heading takes the current row and line++ moves the Month field below it. For
            // cards the rows become Type 0, Number 1, Code 2, heading 3, Month 4, Year 5, so line
            // ends at 6.
            if (!person && QLatin1String(r->field) == QLatin1String("Month"))
                grid->addWidget(new QLabel(QStringLiteral("Card Expiration"), frame), line++, 0, 1,
                                3);
            auto* box = new QLineEdit(frame);
            box->setObjectName(QLatin1String(r->box));
            parts::takeAnyLength(box);
            box->setReadOnly(true);
            parts::lookReadOnly(box, true);
            auto* caption = new QLabel(QLatin1String(r->caption), frame);
            caption->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred); // never cut
            grid->addWidget(caption, line, 0);
            grid->addWidget(box, line, 1);
            if (*r->copier) {
                auto* copier =
                    parts::button(frame, QLatin1String(r->copier), QStringLiteral("Copy"),
                                  QStringLiteral(" Copy to Clipboard "));
                // Copied into the lambda by value; copy() resolves the name against both tables
                // when clicked.
                const QString field = QLatin1String(r->field);
                copier->setMaximumWidth(56);
                connect(copier, &QPushButton::clicked, this, [this, field] { copy(field); });
                grid->addWidget(copier, line, 2);
            }
            // The number and the code show masked; held down, this button shows them.
            if (!person && (QLatin1String(r->field) == QLatin1String("Card Number") ||
                            QLatin1String(r->field) == QLatin1String("Security Code"))) {
                const bool number = QLatin1String(r->field) == QLatin1String("Card Number");
                auto* reveal = parts::button(
                    frame,
                    number ? QStringLiteral("cmdRevealNumber") : QStringLiteral("cmdRevealCode"),
                    QStringLiteral("Show"), QStringLiteral(" Hold down to show "));
                reveal->setMaximumWidth(56);
                // The flags only change masking in showRecords(); pressing redraws unmasked,
                // releasing redraws masked again, so the values are visible only while the button
                // is held.
                connect(reveal, &QPushButton::pressed, this, [this, number] {
                    (number ? m_revealNumber : m_revealCode) = true;
                    showRecords();
                });
                connect(reveal, &QPushButton::released, this, [this, number] {
                    (number ? m_revealNumber : m_revealCode) = false;
                    showRecords();
                });
                grid->addWidget(reveal, line, 3);
            }
        }
        // Suffix for the buttons' object names, e.g. "cmdNewPerson" or "cmdNewCCard"; Back and
        // Next use names of their own.
        const QString s = person ? QStringLiteral("Person") : QStringLiteral("CCard");
        const struct {
            QString name;
            const char* caption;
            QString tooltip;
            std::function<void()> run;
        } commands[] = {
            {"cmdNew" + s, "New",
             person ? " Add a new Personal Identity " : " Add a new Credit Card ",
             [this, table] { startEditor(table, true); }},
            {"cmdEdit" + s, "Edit",
             person ? " Edit this Personal Information " : " Edit this Credit Card ",
             [this, table] { startEditor(table, false); }},
            {"cmdDelete" + s, "Delete",
             person ? " Delete this Personal Information   " : " Delete this Credit Card ",
             [this, table] { deleteCurrent(table); }},
            {"cmdPrint" + s, "Print", " Print Preview  ", [this, table] { print(table); }},
            {person ? QStringLiteral("cmdBack") : QStringLiteral("CmdBackcc"), "  Back",
             person ? " Show Previous Identity " : " Move back to the Previous Credit Card ",
             [this, table] { move(table, -1); }},
            {person ? QStringLiteral("cmdNext") : QStringLiteral("cmdNextcc"), "Next  ",
             person ? " Show the next Identity " : " Show the next Credit Card ",
             [this, table] { move(table, 1); }},
            {"cmdExport" + s, "Export", " Export these records to a spreadsheet file ",
             [this, table] { exportRecords(table); }},
        };
        auto* buttons = new QGridLayout;
        int index = 0;
        // Each command runs inside guarded, so a store failure while deleting or reloading turns
        // into a message rather than leaving the slot.
        for (const auto& c : commands) {
            auto* b = parts::button(frame, c.name, QLatin1String(c.caption), c.tooltip);
            // Copied out because commands is a local array that is gone once buildRecords()
            // returns.
            const auto run = c.run;
            connect(b, &QPushButton::clicked, this,
                    [this, run] { guarded(*m_services.messages, this, run); });
            // Four to a row: New, Edit, Delete, Print on the first; Back, Next, Export on the
            // second.
            buttons->addWidget(b, index / 4, index % 4);
            ++index;
        }
        // The card's fewer rows stay together at the top, level with the person's.
        grid->setRowStretch(line, 1);
        // Below the stretching row, spanning the Show column as well.
        grid->addLayout(buttons, line + 1, 0, 1, 4);
        grid->setColumnStretch(1, 1);
        row->addWidget(frame);
    }
    panel->hide();
    return panel;
}

// On activation the caret goes back to the password entry, but only while the entry and its panel
// are shown, i.e. before a login and outside the change panel.
bool VaultWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        QWidget* entry = findChild<QWidget*>(QStringLiteral("Text2"));
        if (entry->isVisibleTo(this) && findChild<QWidget*>("jcFrames2")->isVisible())
            entry->setFocus();
    }
    return ShapedWindow::event(event);
}

// Disables the password controls, then runs work through m_tries and hands done the value of
// m_tries.current() when the outcome arrives, so that a later callback can tell whether this try
// is still the latest. done must call setTryingPassword(false) itself on each path.
template <typename Work, typename Done> void VaultWindow::runWhileTrying(Work work, Done done)
{
    setTryingPassword(true);
    // A window closed meanwhile opens locked next time, and nothing was changed.
    m_tries.run(
        this, [work = std::move(work)](const TaskProgress&) mutable { return work(); },
        [this, done](auto outcome) mutable { done(m_tries.current(), std::move(outcome)); });
}

// On Opened the typed text is cleared and both tables are loaded from their first record.
// WrongPassword and OlderPassword keep the text so it can be corrected.
void VaultWindow::login()
{
    tryTypedPassword([this](Vault::Unlock result) {
        auto* entry = findChild<QLineEdit*>(QStringLiteral("Text2"));
        if (result == Vault::Unlock::WrongPassword) {
            m_services.messages->warn(this, QStringLiteral("Please enter the correct Password."));
            entry->setFocus();
            return;
        }
        if (result == Vault::Unlock::OlderPassword) {
            m_services.messages->warn(
                this, QStringLiteral("These records were saved when another Password was in "
                                     "use, as in a restored backup.\nPlease enter the Password "
                                     "that was in use then."));
            entry->setFocus();
            return;
        }
        entry->clear();
        // reload() reads the vault database and may throw; since the throw leaves the lambda, the
        // records panel is shown only when both tables were read.
        guarded(*m_services.messages, this, [this] {
            reload(Table::Personal, 0);
            reload(Table::Card, 0);
            findChild<QWidget*>(QStringLiteral("PicPersonal"))->show();
        });
    });
}

// Change first proves the current password by opening the vault. The vault is left open here;
// saveNewPassword() locks it again when the records panel was never shown.
void VaultWindow::change()
{
    tryTypedPassword([this](Vault::Unlock result) {
        auto* entry = findChild<QLineEdit*>(QStringLiteral("Text2"));
        if (result != Vault::Unlock::Opened) {
            m_services.messages->warn(
                this, QStringLiteral("Please enter the current Password to change the Password."));
            entry->setFocus();
            return;
        }
        entry->clear();
        findChild<QWidget*>(QStringLiteral("jcFrames2"))->hide();
        findChild<QWidget*>(QStringLiteral("jcFrames1"))->show();
        // The current password is never shown: the new one is typed twice into empty boxes.
        for (const char* name : {"Text1", "Text4"})
            findChild<QLineEdit*>(QLatin1String(name))->clear();
        findChild<QWidget*>(QStringLiteral("Text1"))->setFocus();
    });
}

// Reads what is stored on the window thread, tries the password through runWhileTrying off it,
// then applies the outcome back on the window thread. then is called once with the result, except
// when reading or applying fails or the try has gone stale.
void VaultWindow::tryTypedPassword(std::function<void(Vault::Unlock)> then)
{
    if (isTryingPassword())
        return; // a second press while the first is tried, or during the pause after it
    Vault::Stored stored;
    // A failure to read returns before the controls are disabled, so there is nothing to
    // re-enable.
    if (!guarded(*m_services.messages, this, [&] { stored = m_vault->readStored(); }))
        return;
    const std::shared_ptr<QByteArray> typed =
        typedSecret(findChild<QLineEdit*>(QStringLiteral("Text2")));
    // The stored data and the shared typed bytes are captured by value, so the work owns what it
    // uses and touches no member of the window.
    runWhileTrying([stored, typed] { return Vault::tryPassword(stored, *typed); },
                   [this, then](quint64 attempt, TaskOutcome<Vault::Tried> outcome) {
                       Vault::Unlock result = Vault::Unlock::WrongPassword;
                       const bool applied = guarded(*m_services.messages, this, [&] {
                           // Rethrown here so a failure in the worker is reported by guarded the
                           // same way as one in apply().
                           if (outcome.error)
                               throw *outcome.error;
                           result = m_vault->apply(std::move(*outcome.value));
                       });
                       if (!applied) {
                           setTryingPassword(false);
                           return;
                       }
                       // Opened and OlderPassword are answered at once; only WrongPassword waits.
                       if (result != Vault::Unlock::WrongPassword) {
                           setTryingPassword(false);
                           then(result);
                           return;
                       }
                       // A wrong password is answered after a pause, which makes guessing slow; the
                       // window stays live meanwhile and takes no other try.
                       QTimer::singleShot(Vault::wrongPasswordDelay(), this, [this, attempt, then] {
                           // A try dropped by closeEvent, or superseded by a newer one, no longer
                           // matches the current attempt and is answered by nobody.
                           if (attempt != m_tries.current())
                               return;
                           setTryingPassword(false);
                           then(Vault::Unlock::WrongPassword);
                       });
                   });
}

bool VaultWindow::isTryingPassword() const
{
    return m_tryingPassword;
}

// Blocks every way to start another try: Login, Change, the change panel's Save, and typing into
// the entry.
void VaultWindow::setTryingPassword(bool trying)
{
    m_tryingPassword = trying;
    for (const char* name : {"cmdLogin", "cmdChange"})
        findChild<QWidget*>(QLatin1String(name))->setEnabled(!trying);
    // Looked up inside the change panel because VaultEditor, a child of this window, has a button
    // named cmdSave too.
    findChild<QWidget*>(QStringLiteral("jcFrames1"))
        ->findChild<QWidget*>(QStringLiteral("cmdSave"))
        ->setEnabled(!trying);
    findChild<QLineEdit*>(QStringLiteral("Text2"))->setReadOnly(trying);
}

// Save for the change panel. The two boxes must match; an empty password is accepted. Only the
// second box is cleared on a mismatch so the first need not be typed again.
void VaultWindow::saveNewPassword()
{
    if (isTryingPassword())
        return;
    auto* first = findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* second = findChild<QLineEdit*>(QStringLiteral("Text4"));
    if (first->text() != second->text()) {
        m_services.messages->warn(this, QStringLiteral("The two new Passwords are not the "
                                                       "same. Please type it twice again."));
        second->clear();
        second->setFocus();
        return;
    }
    // Both boxes are cleared before the slow derivation starts, so the new password stays in no
    // box during it.
    const std::shared_ptr<QByteArray> typed = typedSecret(first);
    first->clear();
    second->clear();
    runWhileTrying([typed] { return Vault::deriveNewPassword(*typed); },
                   [this](int, TaskOutcome<Vault::NewPassword> outcome) {
                       // Re-enabled first, so the controls work again even when storing the new
                       // password fails.
                       setTryingPassword(false);
                       guarded(*m_services.messages, this, [&] {
                           if (outcome.error)
                               throw *outcome.error;
                           m_vault->applyNewPassword(std::move(*outcome.value));
                           findChild<QWidget*>(QStringLiteral("jcFrames1"))->hide();
                           findChild<QWidget*>(QStringLiteral("jcFrames2"))->show();
                           // The records panel is visible only after a login; when the vault was
                           // opened by change() alone, it is locked again once the password has
                           // changed.
                           if (!findChild<QWidget*>(QStringLiteral("PicPersonal"))->isVisible())
                               m_vault->lock();
                           m_services.messages->show(
                               this, MessageService::Icon::Information,
                               QStringLiteral("Your new Password has been saved."));
                       });
                   });
}

// The text is encoded as UTF-8, so the bytes tried match the typed characters whatever the
// platform.
std::shared_ptr<QByteArray> VaultWindow::typedSecret(const QLineEdit* box)
{
    // The typed bytes are wiped when the last holder lets go of them, on every way out:
    // the key derivation's thread, a failure, a window closed meanwhile.
    return std::shared_ptr<QByteArray>(new QByteArray(box->text().toUtf8()), [](QByteArray* bytes) {
        vault::wipe(*bytes);
        delete bytes;
    });
}

// Null when the list is empty or the position lies outside it, e.g. before the first card is
// added.
const Vault::Record* VaultWindow::current(Table table)
{
    const QList<Vault::Record>& list = records(table);
    const int index = at(table);
    return index >= 0 && index < list.size() ? &list[index] : nullptr;
}

// The old list is swapped out and kept until the end. The position is clamped to 0..size-1 (0 for
// an empty list), e.g. 5 with three records becomes 2, and then moved to the record whose id is
// showId; when no record has that id the clamped position stays.
void VaultWindow::reload(Table table, qint64 showId)
{
    QList<Vault::Record> old = std::exchange(records(table), m_vault->records(table));
    int& index = at(table);
    index = std::clamp(index, 0, std::max(0, int(records(table).size()) - 1));
    for (int i = 0; i < records(table).size(); ++i) {
        if (records(table)[i].id == showId)
            index = i;
    }
    showRecords();
    wipe(old); // once the boxes show the new values, the old strings are ours alone
}

// Each record's strings are wiped before the list is emptied.
void VaultWindow::wipe(QList<Vault::Record>& list)
{
    for (Vault::Record& record : list)
        vault::wipe(record.values);
    list.clear();
}

// Clears every line edit under this window, the password boxes included, and resets both positions
// so the next login starts at the first record.
void VaultWindow::forgetRecords()
{
    // The boxes let go of their values first, so that the strings wiped below are no
    // longer shared and are wiped where they lie rather than copied and then wiped.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->clear();
    wipe(m_persons);
    wipe(m_cards);
    m_personAt = m_cardAt = 0;
}

// Redraws both tables from their current positions. The card number shows its last four unless
// revealed; a security code shows a fixed three bullets whatever its length, and an empty one
// stays empty.
void VaultWindow::showRecords()
{
    for (Table table : {Table::Personal, Table::Card}) {
        const Vault::Record* record = current(table);
        const bool person = table == Table::Personal;
        const FieldRow* first = person ? std::begin(personRows) : std::begin(cardRows);
        const FieldRow* last = person ? std::end(personRows) : std::end(cardRows);
        int i = 0;
        for (const FieldRow* r = first; r != last; ++r, ++i) {
            // value() gives an empty string for a missing index, so a record with fewer values
            // shows empty boxes.
            QString value = record ? record->values.value(i) : QString();
            const QLatin1String field(r->field);
            if (field == QLatin1String("Card Number") && !m_revealNumber)
                value = maskedNumber(value);
            else if (field == QLatin1String("Security Code") && !m_revealCode && !value.isEmpty())
                value = QStringLiteral("\u2022\u2022\u2022");
            findChild<QLineEdit*>(QLatin1String(r->box))->setText(value);
        }
    }
}

// Finds the table whose fields contain field and copies the current record's value there. An empty
// value, including no current record, gives a warning and leaves the clipboard alone.
void VaultWindow::copy(const QString& field)
{
    for (Table table : {Table::Personal, Table::Card}) {
        const int index = int(Vault::fields(table).indexOf(field));
        if (index < 0)
            continue;
        const Vault::Record* record = current(table);
        const QString value = record ? record->values.value(index) : QString();
        if (value.isEmpty()) {
            m_services.messages->warn(this, QStringLiteral("There is no Text to copy."));
            return;
        }
        m_services.clipboard->clear();
        m_services.clipboard->setSecret(value);
        // Kept so clearCopied() can tell later whether the clipboard still holds this value.
        m_copied = value;
        m_copiedAt = m_services.clock->now();
        m_clipboardTimer->start();
        showMinimized(); // the page to paste into comes to the front
        return;
    }
}

void VaultWindow::clearCopiedIfDue()
{
    // Nothing is held, or the copy is younger than clipboardSeconds: wait for the next tick.
    if (m_copied.isEmpty() || m_copiedAt.secsTo(m_services.clock->now()) < clipboardSeconds)
        return;
    clearCopied();
}

// Called on the timer and on closing. The held copy is wiped and the timer stopped in either case.
void VaultWindow::clearCopied()
{
    // Only what the vault put there: something copied since from elsewhere stays.
    if (!m_copied.isEmpty() && m_services.clipboard->text() == m_copied)
        m_services.clipboard->clear();
    vault::wipe(m_copied);
    m_clipboardTimer->stop();
}

// Steps one record back or forward. At either end it only reports where it is; with an empty list
// index 0 counts as both first and last.
void VaultWindow::move(Table table, int step)
{
    const int count = int(records(table).size());
    int& index = at(table);
    const QString what = noun(table);
    if (step < 0 && index <= 0) {
        m_services.messages->show(this, MessageService::Icon::Information,
                                  QStringLiteral("This is the first %1.").arg(what));
        return;
    }
    if (step > 0 && index >= count - 1) {
        m_services.messages->show(this, MessageService::Icon::Information,
                                  QStringLiteral("This is the last %1.").arg(what));
        return;
    }
    index += step;
    showRecords();
}

// While an editor is open the two record frames and the window's cmdExit and cmdMinimize controls
// are disabled, so the records cannot change under it.
void VaultWindow::setEditing(bool editing)
{
    for (const char* name : {"jcFrames8", "jcFrames9", "cmdExit", "cmdMinimize"})
        findChild<QWidget*>(QLatin1String(name))->setEnabled(!editing);
}

// Edit needs a current record; New does not. The editor takes its id and values when it is built
// and gets no record at all when adding.
void VaultWindow::startEditor(Table table, bool adding)
{
    const Vault::Record* record = current(table);
    if (!adding && !record) {
        recordrules::nothingToEdit(*m_services.messages, this, noun(table));
        return;
    }
    setEditing(true);
    m_editor = new VaultEditor(this, table, adding ? nullptr : record, m_services);
    m_editor->show();
    m_editor->raise();
    m_editor->activateWindow();
}

// With no current record mayDelete is given a count of 0. After the remove both tables' positions
// are chosen before the list is read again.
void VaultWindow::deleteCurrent(Table table)
{
    const QString what = noun(table);
    const Vault::Record* record = current(table);
    if (!recordrules::mayDelete(*m_services.messages, this, record ? int(records(table).size()) : 0,
                                what))
        return;
    const QString key = record->values.value(0); // the name, or the card's type
    if (!recordrules::confirmDelete(*m_services.messages, this, recordrules::deleteQuestion(key)))
        return;
    m_vault->remove(table, record->id);
    // The list is read again from its start: a card gives way to the first card, a person
    // to the second of those that remain (the first when only one is left).
    at(table) = table == Table::Card ? 0 : 1;
    reload(table, 0);
}

// Card rows go out with the number masked to its last four and without the security code column.
void VaultWindow::print(Table table)
{
    QStringList columns = Vault::fields(table);
    QList<QStringList> rows;
    for (const Vault::Record& record : records(table)) {
        QStringList values = record.values;
        if (table == Table::Card)
            values[1] = maskedNumber(values[1]); // the card number's last four only
        rows << values;
    }
    if (table == Table::Card) {
        // The security code never goes to paper.
        columns.removeAt(2);
        for (QStringList& row : rows)
            row.removeAt(2);
    }
    m_services.printing->previewRows(this,
                                     m_services.sharedFile(table == Table::Personal
                                                               ? QStringLiteral("personal.rpt")
                                                               : QStringLiteral("creditcard.rpt")),
                                     columns, rows);
}

// Unlike print(), card numbers go out in full; only the security code column is removed. The
// format follows the chosen file's extension, in any letter case.
void VaultWindow::exportRecords(Table table)
{
    if (!m_services.messages->askYesNo(
            this, MessageService::Icon::Warning,
            QStringLiteral("The exported file is not protected by the vault's password: anyone "
                           "who opens it can read every record in it.\nKeep it somewhere safe "
                           "and delete it when it has done its job.\n\nExport the %1 records?")
                .arg(table == Table::Personal ? QStringLiteral("personal")
                                              : QStringLiteral("credit card"))))
        return;
    const QString name =
        table == Table::Personal ? QStringLiteral("Personal") : QStringLiteral("Credit Cards");
    const QString path =
        chooseSavePath(*m_services.files, this, QStringLiteral("Export the %1 Records").arg(name),
                       QStringLiteral("CSV files (*.csv);;Excel workbooks (*.xlsx)"),
                       name + QStringLiteral(".csv"), {".csv", ".xlsx"});
    if (path.isEmpty())
        return;
    const bool workbook = path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
    QStringList columns = Vault::fields(table);
    QList<QStringList> rows;
    for (const Vault::Record& record : records(table))
        rows << record.values;
    if (table == Table::Card) {
        // The security code never leaves the vault, on paper or in a file.
        columns.removeAt(2);
        for (QStringList& row : rows)
            row.removeAt(2);
    }
    // A few records, written at once.
    exchange::exportTexts(columns, rows, workbook ? exchange::Format::Xlsx : exchange::Format::Csv,
                          path, name);
    m_services.messages->show(
        this, MessageService::Icon::Information,
        QStringLiteral("%1 exported to %2.")
            .arg(parts::recordsWere(rows.size()), QDir::toNativeSeparators(path)));
}

// Order matters: the editor is cancelled and the copied value wiped before the records are
// forgotten and the key dropped, so nothing stays behind in memory when the window hides.
void VaultWindow::closeEvent(QCloseEvent* event)
{
    // Exit is disabled while an editor is open; the program's end cancels the editor.
    if (m_editor)
        m_editor->cancel();
    clearCopied();
    forgetRecords();
    m_vault->lock();
    // A password still being tried is forgotten: the window opens locked next time.
    m_tries.drop();
    // The controls are re-enabled so the next opening can try a password at once.
    if (m_tryingPassword)
        setTryingPassword(false);
    ShapedWindow::closeEvent(event);
}

// Builds one control per field in row order, so m_controls[i] holds the value at index i of the
// record. Card type, month and year get editable combo boxes, so a stored value outside the lists
// is kept as typed.
VaultEditor::VaultEditor(VaultWindow* vault, Vault::Table table, const Vault::Record* record,
                         const Services& services)
    : QWidget(vault, Qt::Window), m_vaultWindow(vault), m_table(table),
      m_id(record ? record->id : 0), m_services(services)
{
    const bool person = table == Table::Personal;
    setObjectName(person ? QStringLiteral("frmAddPersonal") : QStringLiteral("frmAddCCard"));
    setWindowTitle(person ? QStringLiteral(" Personal Information Editor")
                          : QStringLiteral(" Credit Card Editor"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(person ? QStringLiteral("Adding Personal Information")
                                      : QStringLiteral("Adding Credit Card"),
                               this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* frame = new QGroupBox(
        person ? QStringLiteral("Personal Data") : QStringLiteral(" Card Information  "), this);
    auto* form = new QFormLayout(frame);
    const FieldRow* first = person ? std::begin(personRows) : std::begin(cardRows);
    const FieldRow* last = person ? std::end(personRows) : std::end(cardRows);
    int i = 0;
    for (const FieldRow* r = first; r != last; ++r, ++i) {
        const QLatin1String field(r->field);
        QWidget* control = nullptr;
        QStringList entries;
        if (field == QLatin1String("Type Card")) {
            entries = {"MasterCard", "Visa", "American Express", "Discover Card"};
        } else if (field == QLatin1String("Month")) {
            // Two digits each: "01" to "12".
            for (int m = 1; m <= 12; ++m)
                entries << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        } else if (field == QLatin1String("Year")) {
            // From last year to ten years ahead: in 2024 the list runs 2023 to 2034, twelve
            // entries.
            const int year = services.clock->today().year();
            for (int y = year - 1; y <= year + 10; ++y)
                entries << QString::number(y);
        }
        if (!entries.isEmpty()) {
            auto* combo = new QComboBox(frame);
            combo->setEditable(true);
            parts::takeAnyLength(combo->lineEdit());
            combo->addItems(entries);
            combo->setEditText(record ? record->values.value(i) : QString());
            control = combo;
        } else {
            auto* box = new QLineEdit(frame);
            parts::takeAnyLength(box); // before the text goes in, or a long one is cut
            box->setText(record ? record->values.value(i) : QString());
            control = box;
        }
        control->setObjectName(QLatin1String(r->editorControl));
        form->addRow(QLatin1String(r->caption), control);
        m_controls << control;
    }
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    auto* save = parts::button(this, QStringLiteral("cmdSave"), QStringLiteral("Save"),
                               QStringLiteral(" Save Information  "));
    auto* cancel = parts::button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"),
                                 QStringLiteral(" Do not Save  "));
    connect(save, &QPushButton::clicked, this, &VaultEditor::save);
    connect(cancel, &QPushButton::clicked, this, &VaultEditor::cancel);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    m_controls.first()->setFocus();
}

// Collects each control's text in field order and checks the required ones: the name for a person,
// the type and number for a card. A failing check warns and puts the caret in that control.
void VaultEditor::save()
{
    guarded(*m_services.messages, this, [this] {
        QStringList values;
        for (QWidget* control : std::as_const(m_controls))
            values << FieldBinder::controlText(control);
        const auto require = [this, &values](int index, const char* message) {
            if (!values[index].isEmpty())
                return true;
            m_services.messages->warn(this, QLatin1String(message));
            m_controls[index]->setFocus();
            return false;
        };
        if (m_table == Table::Personal) {
            if (!require(0, "Please enter a Name or click Cancel."))
                return;
        } else if (!require(0, "Please select type of Card or click Cancel.") ||
                   !require(1, "Please enter Account Number or click Cancel.")) {
            return;
        }
        // Wiped on every way out; once the editor has closed, its boxes no longer share them.
        struct WipeOnExit {
            QStringList& values;
            ~WipeOnExit() { vault::wipe(values); }
        } wipeOnExit{values};
        Vault& vault = *m_vaultWindow->m_vault;
        // An id of 0 means the editor is adding: add() supplies the new record's id, which
        // reload() then shows.
        const qint64 id = m_id ? m_id : vault.add(m_table, values);
        if (m_id)
            vault.update(m_table, m_id, values);
        m_vaultWindow->reload(m_table, id);
        // Marked done before close(), so closeEvent does not re-enable the window a second time.
        m_done = true;
        m_vaultWindow->setEditing(false);
        close();
    });
}

void VaultEditor::cancel()
{
    m_done = true;
    m_vaultWindow->setEditing(false);
    close();
}

// Every control's text is cleared on each way the editor closes.
void VaultEditor::closeEvent(QCloseEvent* event)
{
    // The window frame counts as Cancel.
    if (!m_done)
        m_vaultWindow->setEditing(false);
    for (QWidget* control : std::as_const(m_controls)) {
        if (auto* box = qobject_cast<QLineEdit*>(control))
            box->clear();
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setEditText(QString());
    }
    QWidget::closeEvent(event);
}

} // namespace creel
