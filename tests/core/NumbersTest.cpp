#include "core/Numbers.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace aw::core {

TEST(Numbers, readsCommaAndPointAlike) {
    struct Case {
        const char* text;
        double value;
        bool ok;
    } cases[] = {{"1,5", 1.5, true}, {"1.5", 1.5, true}, {" 12 ", 12, true}, {"abc", 0, false},
                 {"", 0, false},     {"-3", -3, true},   {"inf", 0, false}};
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_DOUBLE_EQ(toNumber(QString::fromUtf8(c.text), &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(Numbers, writesDecimalCommaWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::English));
    EXPECT_EQ(numberText(1.25), QStringLiteral("1,25"));
    EXPECT_EQ(numberText(2.0, 1), QStringLiteral("2,0"));
    EXPECT_EQ(numberText(7), QStringLiteral("7"));
    QLocale::setDefault(QLocale::c());
}

} // namespace aw::core
