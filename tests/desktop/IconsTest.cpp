/*
 * Checks which picture files the icons come from and how large they appear on normal and dense
 * screens. Sizes and pixel ratios are compared with the plain image file, and toolbar icons are
 * compared pixel by pixel with their own normal and grey pictures. What is expected depends on the
 * pixel ratio of the running application and on the desktop's icon theme, so the tests ask for
 * both instead of assuming them.
 */
#include "desktop/Icons.h"

#include "TestEnvironment.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace aw::desktop {

namespace {

// The largest difference of a colour channel between two pictures of the same size; icons hand
// out premultiplied pixels, so half-transparent ones may differ by rounding.
int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        // One more than the largest difference a channel can have, so pictures of different size
        // fail any limit up to 255.
        return 256;
    }
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            // Opacity is compared for each pixel, even where the colours are passed over, so a
            // picture that is missing in places still counts as different.
            const int alpha = std::abs(qAlpha(p) - qAlpha(q));
            // Colours of (nearly) transparent pixels do not show.
            const int colour = std::min(qAlpha(p), qAlpha(q)) < 8
                                   ? 0
                                   : std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                               std::abs(qBlue(p) - qBlue(q))});
            largest = std::max({largest, alpha, colour});
        }
    }
    return largest;
}

} // namespace

// The test program runs once as it is and once with QT_SCALE_FACTOR=2 (tests/CMakeLists.txt).
TEST(IconsTest, picturesOnDenseScreensComeFromTheirLargerFile) {
    test::TestEnvironment env;
    const qreal ratio = qApp->devicePixelRatio();
    for (const char* name : {"weight-komerkmal", "checked", "toolbar-Neu"}) {
        const QString path = iconPath(QString::fromLatin1(name));
        const QSize size = QImage(path).size();
        ASSERT_FALSE(size.isEmpty()) << name;
        const QPixmap picture = desktop::picture(path);
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), size) << name;
        // Any ratio above 1 expects the double file, so 1.5 gives 2.0 as well. A picture of 16 by
        // 16 then has 32 by 32 pixels but still takes up 16 by 16 on the screen.
        EXPECT_EQ(picture.devicePixelRatio(), ratio > 1 ? 2.0 : 1.0) << name;
        EXPECT_EQ(picture.size(), ratio > 1 ? size * 2 : size) << name;
    }
    // A picture without a larger file (the user's own symbols) is shown as it is.
    const QString symbol = test::TestEnvironment::shareFolder() + QStringLiteral("/Symbol2.png");
    EXPECT_EQ(desktop::picture(symbol).devicePixelRatio(), 1.0);
    EXPECT_EQ(desktop::picture(symbol).size(), QImage(symbol).size());
    // A file that does not exist gives a null picture and not a substitute.
    EXPECT_TRUE(desktop::picture(env.path(QStringLiteral("missing.png"))).isNull());
}

// An empty name stands for a command without a theme icon, so the last three must not be given one
// by mistake.
TEST(IconsTest, toolbarCommandsWithAThemeIconNameIt) {
    const struct {
        const char* key;
        const char* themeName;
    } cases[] = {{"Neu", "document-new"},       {"Oeffnen", "document-open"},  {"Speichern", "document-save"},
                 {"Drucken", "document-print"}, {"Rueckgaengig", "edit-undo"}, {"Wiederholen", "edit-redo"},
                 {"Hilfe", "help-contents"},    {"ExcelExport", ""},           {"keyCheckliste", ""},
                 {"BenchmarkingAuswertung", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(themeIconName(QString::fromLatin1(c.key)), QLatin1String(c.themeName)) << c.key;
    }
}

TEST(IconsTest, withoutAThemeTheToolbarShowsItsOwnPictures) {
    test::TestEnvironment env;
    const QIcon icon = toolbarIcon(QStringLiteral("Neu"));
    ASSERT_FALSE(icon.isNull());
    const QImage own(toolbarIconPath(QStringLiteral("Neu"), false));
    const QImage grey(toolbarIconPath(QStringLiteral("Neu"), true));
    const QSize size = own.size();
    // A theme icon would be shown in place of the program's own picture, so the comparison below
    // would say nothing.
    if (QIcon::hasThemeIcon(QStringLiteral("document-new"))) {
        GTEST_SKIP() << "the desktop's theme has its own icon";
    }
    EXPECT_LE(largestDifference(icon.pixmap(size, 1.0).toImage(), own), 8);
    EXPECT_LE(largestDifference(icon.pixmap(size, 1.0, QIcon::Disabled).toImage(), grey), 8);
    // The two files must differ clearly. If they looked alike, an icon that showed the same
    // picture when disabled would pass both checks above.
    EXPECT_GT(largestDifference(own, grey), 50);
}

} // namespace aw::desktop
