#include <gtest/gtest.h>

#include <QLocale>

#include "core/UnitUtils/LocaleNumbers.h"

namespace {

TEST(LocaleNumbers, WritesFifteenDigitsWithTheLocalesSeparator) {
    QLocale::setDefault(QLocale("pt_BR"));
    for (const auto& [number, text] :
         std::initializer_list<std::pair<long double, const char*>>{{-0.0L, "0"},
                                                                    {1400, "1400"},
                                                                    {0.1L + 0.2L, "0,3"},
                                                                    {-2.0L / 3, "-0,666666666666667"},
                                                                    {0.00001L, "0,00001"},
                                                                    {0.0000015L, "1,5E-6"},
                                                                    {999999999999999.0L, "999999999999999"},
                                                                    {999999999999999.9L, "1E15"},
                                                                    {1e4000L, "1E4000"}}) {
        EXPECT_EQ(FloatToLocaleText(number), text);
    }
}

TEST(LocaleNumbers, ReadsOnlyWholeNumbersOfTheLocale) {
    QLocale::setDefault(QLocale("pt_BR"));
    EXPECT_EQ(LocaleTextToFloat(" +1,5 "), 1.5);
    EXPECT_EQ(LocaleTextToFloat("-,5E2"), -50);
    for (const char* text : {"", "1.5", "1.000,5", "1,5,", "+-1", "12 kg", "inf", "nan", "1e9999"}) {
        EXPECT_EQ(LocaleTextToFloat(text), std::nullopt) << text;
    }
}

}  // namespace
