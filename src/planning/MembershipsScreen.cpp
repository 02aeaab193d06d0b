#include "planning/MembershipsScreen.h"

#include "editor/FormScreen.h"

namespace creel {

FormScreen* makeMembershipsScreen(const Services& services)
{
    FormScreenSetup s;
    s.window = QStringLiteral("frmMember");
    s.title = QStringLiteral("Fishing Memberships");
    s.heading = QStringLiteral("Fishing Memberships");
    s.words = QStringLiteral(
        "List your memberships in Tournament Trails, fishing clubs, media subscriptions, or any "
        "type of organization that you belong to.");
    s.table = QStringLiteral("Memberships");
    s.recordSource = QStringLiteral("Memberships");
    s.kind = RecordSet::Kind::Table;
    s.fieldsTitle = QStringLiteral("Membership Information");
    s.fields = {{"Text1", "Organization:", "Organization"},
                {"Text2", "Member Number:", "Member Number"},
                {"Text3", "Expires On:", "Expires On"},
                {"Text4", "Membership Fee:", "Dues"},
                {"Text5", "Remarks:", "Remarks", {}, {}, {}, true}};
    s.columns = {{"Organization", "Organization"},
                 {"Member Number", "Member Number"},
                 {"Expires On", "Expires On"}};
    // The grid stays enabled while a membership is pending, but picks nothing then.
    s.gridStaysEnabled = true;
    s.countLabel = QStringLiteral("Label6");
    s.countInitial = QStringLiteral("Memberships");
    s.countPhrase = QStringLiteral(" Memberships are saved.");
    s.noun = QStringLiteral("Membership");
    s.requiredMessage = QStringLiteral("Please enter a Organization or click Cancel.");
    s.focusAfterSaveAndCancel = true;
    s.layout.commandPanel = QStringLiteral("jcFrames4");
    s.layout.newCommand = {"cmdNew", "New", " Add a new Membership "};
    s.layout.editCommand = {"cmdEdit", "Edit", " Edit this Membership "};
    s.layout.deleteCommand = {"cmdDelete", "Delete", " Delete this Membership "};
    s.layout.reports = {{{"cmdPrint", "Print", " Print Preview "}, "memberships.rpt"}};
    s.layout.commandColumns = 2;
    s.layout.savePanel = QStringLiteral("jcFrames2");
    s.layout.hintName = QStringLiteral("Label9");
    s.layout.hintText = QStringLiteral("Click Save or Cancel before you can Exit.");
    s.layout.editLabelName = QStringLiteral("Label8");
    return new FormScreen(services, s);
}

} // namespace creel
