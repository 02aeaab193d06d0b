// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ConditionLists.h"

#include <stdexcept>

namespace creel {

const std::vector<ConditionList>& conditionLists()
{
    // Built once, on the first call, and shared by every caller after. Each entry pairs a field
    // with its control and caption, Combo1 for the first list through Combo11 for the last.
    static const std::vector<ConditionList> lists = {
        {"Weather",
         "Combo1",
         "Weather:",
         {"Sunny", "Partly Cloudy", "Overcast", "Rain", "Fog", "Freezing Rain", "Snow"}},
        {"Wind Direction",
         "Combo2",
         "Wind Direction:",
         {"North", "Northeast", "East", "Southeast", "South", "Southwest", "West", "Northwest"}},
        {"Wind Speed", "Combo3", "Wind Speed:", {"Calm", "Light", "Moderate", "Strong", "Gusty"}},
        {"Air Temp",
         "Combo4",
         "Air Temperature:",
         {"'Teens", "20's", "30's", "40's", "50's", "60's", "70's", "80's", "90's"}},
        {"Water Temp",
         "Combo5",
         "Water Temperature:",
         {"30's", "40's", "50's", "60's", "70's", "80's", "90's"}},
        {"Water Color", "Combo6", "Water Color:", {"Clear", "Stained", "Muddy"}},
        {"Structure",
         "Combo7",
         "Structure:",
         {"Banks", "Brush Piles", "Docks", "Coves", "Points", "Submerged Trees", "Stumps", "Logs",
          "Rocks", "Weeds", "Lily Pads"}},
        {"Best Depth", "Combo8", "Best Depth:", {"Top Water", "Shallow", "Medium", "Deep"}},
        {"Best Lure",
         "Combo9",
         "Best Lure:",
         {"Crankbait", "Zara Spook", "Popper", "Buzz Bait", "Spinnerbait", "Texas Rig Worm",
          "Carolina Rig", "Jig n Pig", "Floating Worm", "Rattle Trap"}},
        {"Lure Color",
         "Combo10",
         "Lure Color:",
         {"Red", "Blue", "Brown", "Green", "Black", "White", "Yellow", "Shad", "Purple"}},
        {"Moon Phase",
         "Combo11",
         "Moon Phase:",
         {"Full Moon", "Half Moon", "Quarter Moon", "Dark Moon"}},
    };
    return lists;
}

const ConditionList& conditionList(const QString& field)
{
    // A linear search by exact field name, letter case included, over the eleven lists.
    for (const auto& list : conditionLists()) {
        if (list.field == field)
            return list;
    }
    // An unknown field throws std::out_of_range, not a StoreError, with a message that names the
    // field.
    throw std::out_of_range("no condition list for " + field.toStdString());
}

} // namespace creel
