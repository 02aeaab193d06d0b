// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/MembershipsScreen.h"

#include "editor/FormScreen.h"

namespace creel {

// Builds the memberships setup inline and hands it to FormScreen with no extra panels, so the
// screen holds only what the setup describes.
FormScreen* makeMembershipsScreen(const Services& services)
{
    FormScreenSetup s;
    s.window = QStringLiteral("frmMember");
    s.title = QStringLiteral("Fishing Memberships");
    s.heading = QStringLiteral("Fishing Memberships");
    s.words = QStringLiteral(
        "List your memberships in Tournament Trails, fishing clubs, media subscriptions, or any "
        "type of organization that you belong to.");
    s.editor.table = QStringLiteral("Memberships");
    s.editor.recordSource = QStringLiteral("Memberships");
    // The record set kind is given explicitly as Table here, where the contacts and lodging setups
    // leave it as it is.
    s.editor.kind = RecordSet::Kind::Table;
    s.editor.fieldsTitle = QStringLiteral("Membership Information");
    // The Membership Fee control edits the Dues column, and Expires On is a text control, not a
    // date picker.
    s.editor.fields = {{"Text1", "Organization:", "Organization"},
                       {"Text2", "Member Number:", "Member Number"},
                       {"Text3", "Expires On:", "Expires On"},
                       {"Text4", "Membership Fee:", "Dues"},
                       {"Text5", "Remarks:", "Remarks", {}, {}, {}, true}};
    s.editor.grid.columns = {{"Organization", "Organization"},
                             {"Member Number", "Member Number"},
                             {"Expires On", "Expires On"}};
    // The grid stays enabled while a membership is pending, but picks nothing then.
    s.editor.grid.staysEnabled = true;
    s.editor.count.place = CountSetup::Place::Label;
    s.editor.count.label = QStringLiteral("Label6");
    s.editor.count.initial = QStringLiteral("Memberships");
    s.editor.count.phrase = QStringLiteral(" Memberships are saved.");
    s.editor.noun = QStringLiteral("Membership");
    s.editor.requiredMessage = QStringLiteral("Please enter a Organization or click Cancel.");
    // Focus is set through focusAlwaysOn instead of the focusOnNew and focusOnEdit pair the
    // contacts setup assigns.
    s.editor.focusAlwaysOn(QStringLiteral("Text1"));
    // The command and save panels take the names jcFrames4 and jcFrames2 rather than those
    // FormScreen would otherwise give them.
    s.editor.layout.commandPanel = QStringLiteral("jcFrames4");
    s.editor.layout.standardCommands(QStringLiteral("Membership"),
                                     QStringLiteral("memberships.rpt"));
    s.editor.layout.commandColumns = 2;
    s.editor.layout.savePanel = QStringLiteral("jcFrames2");
    s.editor.layout.hintName = QStringLiteral("Label9");
    s.editor.layout.editLabelName = QStringLiteral("Label8");
    // No panel function is passed, unlike the contacts and lodging screens.
    return new FormScreen(services, s);
}

} // namespace creel
