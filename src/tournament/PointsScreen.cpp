#include "tournament/PointsScreen.h"

#include "editor/FormScreen.h"

namespace creel {

FormScreen* makePointsScreen(const Services& services)
{
    FormScreenSetup s;
    s.window = QStringLiteral("frmPoints");
    s.title = QStringLiteral("Tournament Rankings");
    s.heading = QStringLiteral("Points and Standings");
    s.words = QStringLiteral("Keep track of your Points and Standing in each of the Tournament "
                             "Trails that you fish.");
    s.wordsName = QStringLiteral("Label1");
    EditorSetup& e = s.editor;
    e.table = QStringLiteral("Points");
    e.recordSource = QStringLiteral("Points");
    e.fieldsPanel = QStringLiteral("jcFrames2");
    e.fieldsTitle = QStringLiteral("Details");
    // The trail's field lacks its "a" ("Tournment Trail"), in the table and in the grid
    // alike; stored files rely on the name. The trail list's own field is spelt in full.
    e.fields = {
        {"DBCombo1",
         "Tournament Trail:",
         "Tournment Trail",
         {},
         {"Data2", "Trails", "Tournament Trail"}},
        {"DBCombo2", "Division:", "Division", {}, {"Data3", "Division", "Division"}},
        {"Text2", "Points:", "Points"},
        {"Text3", "Ranking:", "Ranking"},
        {"Text4", "Total Weight:", "Total Weight"},
        {"Text5", "Total Fish:", "Total Fish"},
        {"Text6", "Remarks:", "Remarks"},
    };
    e.grid.columns = {{"Tournment Trail", "Tournment Trail"}, {"Division", "Division"}};
    e.grid.widths = {260};
    e.noun = QStringLiteral("Trail");
    e.requiredMessage = QStringLiteral("Please enter a Trail or click Cancel.");
    e.focusAlwaysOn(QStringLiteral("DBCombo1"));
    e.layout.newCommand = {"cmdNew", "New", " Add New Trail "};
    e.layout.editCommand = {"cmdEdit", "Edit", " Edit this Trail "};
    e.layout.deleteCommand = {"cmdDelete", "Delete", " Delete this Trail "};
    e.layout.reports = {{{"cmdPrint", "Print", " Points Report "}, "points.rpt"}};
    e.layout.commandColumns = 2;
    e.layout.hintName = QStringLiteral("Label9");
    e.layout.editLabelName = QStringLiteral("Label8");
    return new FormScreen(services, s);
}

} // namespace creel
