#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace aw::settings {
struct ProgramParameters;
}

namespace aw::profiles {

// One rating system of the open project.
struct RatingSystem {
    QStringList menuLabels; // with "&" access keys
    QStringList labels;     // as shown in the grid
    int levelCount = 0;
    std::vector<double> points;
    double maximum = 0;
    int zeroLevel = 0;
};

// The six rating systems of the open project ("Punkte", "ja / nein", "ja / nein mit
// Einschränkung", "+/-", "Schulnoten", "eigenes Bewertungssystem definieren").
class RatingSystems final {
public:
    static constexpr int Count = 6;

    // Builds the tables from the program defaults and the project's parameters (read through
    // projectParameter). Returns false when the lists of a system cannot be used; warnings and the
    // reason go to report (text of the message).
    bool load(const session::ProgramParameters& program,
              const std::function<QString(long)>& projectParameter,
              const std::function<void(const QString&)>& report);

    const RatingSystem& system(int index) const { return m_systems.at(static_cast<size_t>(index)); }
    // The points a stored performance value earns in a row answered in rowSystem: a "ja" of a
    // yes/no row earns the maximum of the project's system, typed points are capped at the
    // maximum, a level earns its points (0 for a level that does not exist).
    double performancePoints(int rowSystem, double value) const;
    int projectSystem() const { return m_projectSystem; }
    int decimals() const { return m_decimals; }

    static QStringList items(const QString& list);

private:
    std::array<RatingSystem, Count> m_systems;
    int m_projectSystem = 2;
    int m_decimals = 0;
};

} // namespace aw::profiles
