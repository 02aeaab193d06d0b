// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// A fish's weight and length, typed as anglers say them and kept exactly. A scale in pounds
// shows two decimals ("3.78"), a scale with ounces or a tournament's weigh-in says "3-12"
// or "3 lb 12 oz"; either is a whole number of hundredths of an ounce (3.78 lb is 6048), so
// neither is rounded. A metric scale weighs in grams. Lengths are hundredths of an inch or
// millimetres. Each value keeps the system it was typed in and is shown in the one the user
// chose.
namespace creel::catches {

// How the user types and reads weights: decimal pounds, pounds and ounces, or kilograms.
enum class Units { Pounds, PoundsOunces, Metric };

struct Amount {
    qint64 value = 0;    // hundredths of an ounce (or inch), or grams (or millimetres)
    bool metric = false; // grams and millimetres
    friend bool operator==(const Amount&, const Amount&) = default;
};

// The text of the units setting ("lb", "lb-oz", "kg") and back; anything else is pounds.
Units unitsOf(const QString& setting);
QString settingOf(Units units);

// Reads a weight: "3.75", "3,75", "3-12", "3 lb 12 oz", "12 oz", "3 lb", and with the metric
// setting "1.72" (kilograms), "1.72 kg" or "1720 g"; a unit typed wins over the setting.
// Empty text is no weight. A text that is no weight, or one that no fish has (none,
// negative, 17 ounces to a pound, under 0.01 or over 1000 pounds), leaves problem naming the
// value.
std::optional<Amount> readWeight(const QString& text, Units units, QString& problem);
// The weight as the user reads it: "3.78 lb", "3 lb 12 oz", "1.72 kg".
QString weightText(const Amount& weight, Units units);
// Pounds with two decimals ("3.78"), or kilograms with three: what a log's Total Pounds and
// Big Fish take.
QString weightNumber(const Amount& weight, Units units);

// Reads a length: "18.5", "18 1/4" (inches) or with the metric setting centimetres; "in",
// "cm" and "mm" typed win over the setting. The same refusals as for a weight.
std::optional<Amount> readLength(const QString& text, Units units, QString& problem);
QString lengthText(const Amount& length, Units units);

// Grams, so that weights typed in either system compare.
double grams(const Amount& weight);

// A sum of weights, in the system of the first (the other's weights converted).
Amount sum(const Amount& a, const Amount& b);

// Reads a time of day: "6:45", "06:45", "18:05", "6:45 PM"; empty is no time. A time that is
// none ("25:00") leaves problem naming it. The result is "HH:mm".
std::optional<QString> readTime(const QString& text, QString& problem);

} // namespace creel::catches
