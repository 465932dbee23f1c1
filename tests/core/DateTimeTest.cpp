#include <cmath>

#include <gmock/gmock.h>

#include <QLocale>

#include "core/UnitUtils/DateTime.h"
#include "core/UnitUtils/LocaleDateTime.h"
#include "core/UnitUtils/UniqueId.h"
#include "tests/support/TFakeClock.h"

using enum TDateTimeKind;
using testing::MatchesRegex;

namespace {

class DateTime : public testing::Test {
protected:
    DateTime() { Clock.Bias = 180; }
    ~DateTime() override { QLocale::setDefault(QLocale::system()); }

    TFakeClock Clock;
    const TDateTime Moment = EncodeDateTime({2024, 3, 5, 14, 7, 9, 45}).value();
};

TEST_F(DateTime, IsWrittenInEachKind) {
    EXPECT_EQ(Now(), Moment);
    EXPECT_EQ(NowAsUtcText(), "2024-03-05 17:07:09.045");
    for (const auto& [kind, text] : {std::pair{Default, "2024-03-05 14:07:09.045 Z+180"},
                                     {Full, "2024-03-05 14:07:09.045"},
                                     {Date, "2024-03-05"},
                                     {Time, "14:07:09.045"},
                                     {Utc, "2024-03-05 17:07:09.045 Z"},
                                     {TDateTimeKind{9}, "2024-03-05 14:07:09.045"}}) {
        EXPECT_EQ(DateTimeToText(kind, Moment), text);
    }
    Clock.Bias = -60;
    EXPECT_EQ(DateTimeToText(WithBias, Moment), "2024-03-05 14:07:09.045 Z-60");
    Clock.Bias = 0;
    EXPECT_EQ(DateTimeToText(WithBias, Moment), "2024-03-05 14:07:09.045 Z");
}

TEST_F(DateTime, NoDateIsTheEmptyText) {
    EXPECT_EQ(EncodeDateTime({100, 1, 1}), EmptyDate);
    for (const TDateTime moment : {EmptyDate, 3e6, -7e5, std::nan("")}) {
        EXPECT_EQ(DateTimeToText(Default, moment), "");
    }
    EXPECT_EQ(DateTimeToText(Full, TextToDateTime("9999-12-31 23:59:59.999")), "9999-12-31 23:59:59.999");
    EXPECT_EQ(DateTimeToText(Full, TextToDateTime("0001-01-01 06:00:00.001")), "0001-01-01 06:00:00.001");
}

TEST_F(DateTime, AnyZoneReadsAsLocalTime) {
    for (const char* text : {"2024-03-05 14:07:09.045", "2024-03-05 14:07:09.045 Z+180", "2024-03-05 17:07:09.045 Z",
                             " 2024-03-05 17:37:09.045Z-30", "2024-03-06 02:07:09.045 Z-540"}) {
        EXPECT_EQ(TextToDateTime(text), Moment) << text;
        EXPECT_EQ(TextToUtcText(text), "2024-03-05 17:07:09.045") << text;
    }
}

TEST_F(DateTime, ReadsDurationsAndHalves) {
    EXPECT_EQ(TextToDateTime("0000-00-10"), 10);
    EXPECT_EQ(TextToDateTime("0001-02-00 12:00"), 425.5);
    EXPECT_EQ(TextToDateTime("06:00:00.000"), 0.25);
    EXPECT_EQ(TextToDateTime("2000-01-01 18:00:00", TDateTimeFallback::Zero, Date), 36526);
    EXPECT_EQ(TextToDateTime("2000-13-01 18:00:00", TDateTimeFallback::Zero, Time), 0.75);
}

TEST_F(DateTime, AnUnreadableTextGivesTheFallback) {
    for (const char* text : {"", " Z", "soon", "2024-13-01", "2023-02-29", "2024-03-05 24:00:00"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TextToDateTime(text), 0);
        EXPECT_EQ(TextToDateTime(text, TDateTimeFallback::Empty), EmptyDate);
        EXPECT_EQ(TextToDateTime(text, TDateTimeFallback::Now), Moment);
        EXPECT_EQ(FormatStoredDateTime(text) + NormalizeDateTimeText(text), "");
    }
    EXPECT_EQ(TextToDateTime("", TDateTimeFallback::Given, Date, 7.25), 7);
    EXPECT_EQ(TextToDateTime("", TDateTimeFallback::Given, Time, 7.25), 0.25);
}

TEST_F(DateTime, IsShownAndTypedAsTheLocaleHasIt) {
    const std::string stored = "2024-03-05 17:07:09.000 Z";
    for (const auto& [locale, shown, typed] : {std::tuple{"pt_BR", "05/03/2024 14:07:09", "5/3/2024 14:07"},
                                               {"en_US", "3/5/2024 2:07:09 PM", "03/05/2024 2:07 PM"},
                                               {"C", "2024-03-05 14:07:09", "2024-3-5 14:07"}}) {
        QLocale::setDefault(QLocale(locale));
        EXPECT_EQ(FormatStoredDateTime(stored), shown);
        EXPECT_EQ(NormalizeDateTimeText(shown, Utc), stored);
        EXPECT_EQ(NormalizeDateTimeText(typed, Full), "2024-03-05 14:07:00.000");
    }
}

TEST_F(DateTime, FollowsADisplayFormat) {
    QLocale::setDefault(QLocale("pt_BR"));
    for (const auto& [format, text] : {std::pair{"dd/mm/yyyy hh:nn:ss.zzz", "05/03/2024 14:07:09.045"},
                                       {"D/M/YY HH:MM", "5/3/24 14:07"},
                                       {"d 'de' mmmm \"d'\"yyyy", "5 de março d'2024"},
                                       {"h:nn am/pm", "2:07 pm"}}) {
        EXPECT_EQ(FormatDateTime(format, Moment), text);
    }
}

TEST_F(DateTime, TicksAreCountedAcrossTheWrap) {
    Clock.Ticks = 704;
    EXPECT_EQ(TicksSince(4'294'967'000), 1000U);
}

TEST_F(DateTime, IdsOfOneMomentDifferByTheirCounter) {
    const TDateTime moment = EncodeDateTime({2000, 1, 1, 0, 1, 1, 37}).value();
    NewUniqueId(TIdForm::Time);
    EXPECT_THAT(NewUniqueId(TIdForm::Time, moment), MatchesRegex("000001P1100[0-9A-Z]"));
    for (int count = 1; count < 1295; ++count) {
        NewUniqueId(TIdForm::Time, moment);
    }
    EXPECT_THAT(NewUniqueId(TIdForm::Time, moment), MatchesRegex("000001P11ZZ[0-9A-Z]"));
    EXPECT_THAT(NewUniqueId(TIdForm::Time, moment), MatchesRegex("000001P1100[0-9A-Z]"));

    EXPECT_THAT(NewUniqueId(TIdForm::Guid), MatchesRegex("[0-9A-F]{32}"));
    EXPECT_EQ(ToBase36(UINT32_MAX) + "/" + ToBase36(UINT32_MAX, 2) + "/" + ToBase36(0), "1Z141Z3/Z3/0");
}

}  // namespace
