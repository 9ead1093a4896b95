#pragma once

#include <QString>
#include <QtGlobal>

namespace aw::bench {

// The shape and content of a generated project. Chapters nest chapterLevels deep with
// chaptersPerLevel chapters below the root and below every upper chapter; every chapter of the
// lowest level holds featuresPerChapter features, every feature valuesPerFeature values.
//
// About 50,000 checklist rows: chapterLevels 3, chaptersPerLevel 10, featuresPerChapter 12,
// valuesPerFeature 3 give 1,110 chapters, 12,000 features and 36,000 values = 49,110 rows.
struct GeneratorOptions {
    int chapterLevels = 3;       // 1..5
    int chaptersPerLevel = 5;    // at least 1
    int topChapters = 0;         // chapters directly below the root; 0: chaptersPerLevel
    int featuresPerChapter = 10; // at least 1
    int valuesPerFeature = 3;    // at least 1: every feature has a value
    int vendorProfiles = 5;      // performance profiles of AnbTyp 0
    int requirementProfiles = 2;
    bool actualStateProfiles = true; // the two profiles of AnbTyp 11 and 10
    int ratingSystem = 2;            // project parameter 114, 0..5
    quint32 seed = 1;
    // The template project that is copied; empty: AuswahlwerkVorlage.awx of the installation data
    // (AUSWAHLWERK_SHARE_DIR, else ../share/auswahlwerk beside the executable).
    QString templatePath;
};

// Rows of the checklist that the options make.
struct CatalogSize {
    qint64 chapters = 0;
    qint64 features = 0;
    qint64 values = 0;
    qint64 total() const { return chapters + features + values; }
};

CatalogSize catalogSize(const GeneratorOptions& options);
// Chapters below one chapter of the level above (level 1: below the root).
int chaptersAtLevel(const GeneratorOptions& options, int level);

// The projects the benchmarks measure, by name:
//   "M": 2,000 features, 8,000 values, 20 vendors (160,000 answers), 3 requirement profiles;
//   "L": 10,000 features, 40,000 values below 62 chapters on 3 levels, 100 vendors (4 million
//        answers), 10 requirement profiles.
// Every lowest chapter of both holds 40 (M) or 200 (L) features with four values each.
GeneratorOptions namedProjectSize(const QString& name);
qint64 catalogRowCount(const GeneratorOptions& options);

// Options whose checklist comes close to rows: keeps the chapter levels and values per feature of
// base and chooses chapters per level and features per chapter, the latter between half and twice
// base's count where that reaches the target (50,000 from the defaults: 12 chapters per level,
// 7 features per chapter = 50,268 rows).
GeneratorOptions optionsForRowTarget(qint64 rows, GeneratorOptions base = {});

// The template project of the installation data.
QString defaultTemplatePath();

// Writes the project folder/fileName: a copy of the template filled with the checklist, the
// requirement and performance profiles and the rating system of the options. The same options
// give the same content, row by row. Returns the project's path. Throws std::invalid_argument for
// options out of range and aw::Error when the file exists (3204) or the store fails.
QString generateProject(const QString& folder, const QString& fileName, const GeneratorOptions& options);
QString generateProject(const QString& folder, const QString& fileName, const GeneratorOptions& options,
                        const QString& templatePath);

} // namespace aw::bench
