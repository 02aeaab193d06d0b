// SPDX-License-Identifier: GPL-3.0-or-later
#include "moon/MoonPictures.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace creel::moon {
namespace {

constexpr int size = 100;
constexpr double radius = 38.5; // a disc about 77 pixels across
constexpr int samples = 4;      // per pixel and axis, for smooth edges

// A few darker seas, fixed so that every picture shows the same face of the moon.
struct Sea {
    double x, y, r, depth;
};
const Sea seas[] = {{-10, -12, 11, 0.22}, {8, -16, 8, 0.18}, {14, 2, 9, 0.2},
                    {-4, 10, 7, 0.15},    {-18, 6, 6, 0.12}, {4, 20, 5, 0.1}};

// The full moon's brightness (0 to 1) at a point of the disc, from its centre.
double surface(double x, double y)
{
    const double d2 = (x * x + y * y) / (radius * radius);
    double light = 0.95 - 0.25 * d2; // the limb is darker than the centre
    for (const Sea& s : seas) {
        const double dx = x - s.x, dy = y - s.y;
        const double t = (dx * dx + dy * dy) / (s.r * s.r);
        if (t < 1)
            light -= s.depth * (1 - t * t);
    }
    return std::clamp(light, 0.0, 1.0);
}

// Whether a point of the disc is lit at the phase angle: up to 180 degrees the light grows
// from the right-hand edge, after it shrinks towards the left-hand edge.
bool lit(double x, double y, double angle)
{
    const double halfWidth = std::sqrt(std::max(0.0, radius * radius - y * y));
    const double terminator = halfWidth * std::cos(angle * M_PI / 180);
    return angle <= 180 ? x >= terminator : x <= -terminator;
}

QImage draw(int number)
{
    const double angle = 2.0 * (number - firstPicture);
    QImage image(size, size, QImage::Format_Grayscale8);
    image.fill(0);
    const double centre = size / 2.0;
    for (int py = 0; py < size; ++py) {
        uchar* line = image.scanLine(py);
        for (int px = 0; px < size; ++px) {
            double sum = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double x = px + (sx + 0.5) / samples - centre;
                    const double y = py + (sy + 0.5) / samples - centre;
                    if (x * x + y * y > radius * radius)
                        continue;
                    const double light = surface(x, y);
                    sum += lit(x, y, angle) ? light : light / 6; // the dark side, dimmed
                }
            }
            line[px] = uchar(std::lround(255 * sum / (samples * samples)));
        }
    }
    return image;
}

} // namespace

QImage moonPicture(int number)
{
    number = std::clamp(number, firstPicture, lastPicture);
    static QHash<int, QImage> drawn;
    auto it = drawn.find(number);
    if (it == drawn.end())
        it = drawn.insert(number, draw(number));
    return *it;
}

} // namespace creel::moon
