/*
 * Checks that reading and writing numbers fit together for text typed by users and text the
 * program shows. Reading must take comma and point alike and report through a flag whether the
 * text was a number; writing must give a comma even under an English default locale. The last test
 * uses numberText as the yardstick for appendNumberText, so a wrong result shared by both would
 * show only in the fixed examples of the test before it.
 */
#include "core/Numbers.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace aw::core {

TEST(Numbers, readsCommaAndPointAlike) {
    struct Case {
        const char* text;
        double value;
        bool ok;
    } cases[] = {{"1,5", 1.5, true}, {"1.5", 1.5, true}, {" 12 ", 12, true}, {"abc", 0, false},
                 {"", 0, false},     {"-3", -3, true},   {"inf", 0, false}};
    for (const Case& c : cases) {
        // Starts as true, so text that is no number passes only if toNumber itself clears the
        // flag.
        bool ok = true;
        EXPECT_DOUBLE_EQ(toNumber(QString::fromUtf8(c.text), &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(Numbers, writesDecimalCommaWhateverTheLocale) {
    // English writes a decimal point, so a writer that followed the default locale would give
    // "1.25" here. The default belongs to the whole process, hence the C locale set at the end for
    // the tests that follow.
    QLocale::setDefault(QLocale(QLocale::English));
    EXPECT_EQ(numberText(1.25), QStringLiteral("1,25"));
    EXPECT_EQ(numberText(2.0, 1), QStringLiteral("2,0"));
    EXPECT_EQ(numberText(7), QStringLiteral("7"));
    QLocale::setDefault(QLocale::c());
}

// The UTF-8 writer takes its own way for the common numbers: it must write what numberText writes,
// also exactly halfway between two results (numberText rounds those away from zero).
TEST(Numbers, writesUtf8AsNumberTextDoes) {
    const double cases[] = {0,
                            0.05,
                            0.15,
                            0.25,
                            0.35,
                            0.45,
                            1.25,
                            2.5,
                            3.5,
                            0.125,
                            0.375,
                            99.95,
                            99.25,
                            1234.75,
                            1e15,
                            1e15 - 0.5,
                            123456789.125,
                            -0.0,
                            -0.04,
                            -1.25,
                            -7,
                            1e-7,
                            4.999999,
                            5e-324,
                            1e300,
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    // The fixed seed gives the same values in each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::vector<double> values(std::begin(cases), std::end(cases));
    // Just beside a half, where only the exact value tells the way.
    for (int k = 0; k < 400; ++k) {
        // Steps of 0.05 from 0 to 19.95: an odd k lies near a half at one decimal, as k = 3 gives
        // 0.15. The two neighbours are the closest doubles on either side of it.
        const double half = k / 20.0;
        values.push_back(std::nextafter(half, 0.0));
        values.push_back(std::nextafter(half, 1e9));
        values.push_back(half * 1e6 + 0.05);
    }
    // The eighths run from 0 to 12499.875 and are exact in binary, so a value such as 0.125 is a
    // true tie at two decimals.
    for (int i = 0; i < 2000; ++i) {
        // Points as the comparison makes them: levels times weight factors, and halves of them.
        values.push_back(static_cast<double>(random() % 100000) / 8.0);
        values.push_back(std::uniform_real_distribution<double>(0, 1e6)(random));
    }
    for (const double value : values) {
        for (const int decimals : {-1, 0, 1, 2, 3}) {
            // The text already there must survive, as the function appends and does not replace.
            std::string written = "x";
            appendNumberText(written, value, decimals);
            EXPECT_EQ(written, "x" + numberText(value, decimals).toStdString()) << value << " " << decimals;
        }
    }
}

} // namespace aw::core
