#include <gmock/gmock.h>

#include <QListWidget>
#include <QTest>

#include "core/TCoreRuntime.h"
#include "superform/FormPromptHandles.h"
#include "superform/UnitSlot.h"
#include "tests/superform/ExchangeServer.h"
#include "tests/support/Pulses.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/Windows.h"

using namespace std::chrono_literals;
using namespace testing;

namespace {

class Slot : public Test {
protected:
    TFakeClock Clock;
    TCoreRuntime Runtime;
};

std::vector<std::string> EntriesOf(const QWidget& picker) {
    std::vector<std::string> entries;
    for (const QListWidgetItem* item : Control<QListWidget>(picker, "lstTarget").findItems("", Qt::MatchContains)) {
        entries.push_back(item->text().toStdString());
    }
    return entries;
}

TEST_F(Slot, IsInertWithoutTheServer) {
    TSlotPlug slot("Inbox");
    slot.Send({}, "a picker would wait for ever");
    slot.Send("h1", "text");
    EXPECT_EQ(slot.SlotId() + slot.ListHandles() + slot.Check(), "");
}

TEST_F(Slot, ReceivesEachTextOnceWhileItListens) {
    const TStandInServer server = NewExchangeServer();
    std::vector<std::string> received;
    auto inbox = std::make_unique<TSlotPlug>("Inbox");
    const TSlotPlug sender;
    sender.Send(inbox->SlotId(), "ação");
    sender.Send(inbox->SlotId(), "last");
    PulseFor(Clock, 1s);

    inbox->OnData = [&](TSlotPlug&, const std::string& data) {
        received.push_back(data);
        if (data == "last") {
            inbox.reset();
        }
    };
    PulseFor(Clock, 1s);
    EXPECT_THAT(received, ElementsAre("ação"));
    PulseFor(Clock, 3s);
    EXPECT_THAT(received, ElementsAre("ação", "last"));
    EXPECT_EQ(server.Calls(), R"(Register("Inbox")
Send("h1", "ação")
Send("h1", "last")
Check("h1")
Check("h1")
Unregister("h1")
)");
}

TEST_F(Slot, PassesOnAnErrorOfTheServer) {
    const TStandInServer server = NewExchangeServer();
    EXPECT_THROW(TSlotPlug().Send("nobody", "text"), EExchangeError);
}

TEST_F(Slot, SendsToTheTargetThatTheUserPicks) {
    const TStandInServer server = NewExchangeServer();
    const TSlotPlug own("Own");
    const TSlotPlug first("First");
    const TSlotPlug second("Second");
    const auto pickAndPress = [this](const char* button) {
        return [this, button](QWidget& picker) {
            PulseFor(Clock, 1s);
            EXPECT_THAT(EntriesOf(picker), ElementsAre("First", "Second"));
            Control<QListWidget>(picker, "lstTarget").setCurrentRow(1);
            Click(Control(picker, button));
        };
    };
    const TNextDialog cancel(pickAndPress("cmdCancel"));
    own.Send({}, "cancelled");
    const TNextDialog confirm(pickAndPress("cmdOK"));
    own.Send({}, "confirmed");
    EXPECT_EQ(second.Check(), "confirmed");
    EXPECT_EQ(second.Check() + first.Check(), "");
}

TEST_F(Slot, ThePickerFollowsTheVersionOfTheList) {
    std::string list = R"(<L><P Handle="a" Caption="Ana"/></L>)";
    TFrmPromptHandles picker("", [&list] { return list; });
    auto& entries = Control<QListWidget>(picker, "lstTarget");
    ShowAndWait(picker);
    PulseFor(Clock, 1s);
    EXPECT_THAT(EntriesOf(picker), IsEmpty());

    list = R"(<L Version="1"><P Caption="No handle"/><P Handle="x"/><Q Handle="b" Caption="Bia"/></L>)";
    PulseFor(Clock, 1s);
    EXPECT_THAT(EntriesOf(picker), ElementsAre("Bia"));
    EXPECT_THAT(ClippedTexts(picker), IsEmpty());
    Click(Control(picker, "cmdOK"));
    EXPECT_TRUE(picker.isVisible());

    const QPoint entry = entries.visualItemRect(entries.item(0)).center();
    QTest::mouseClick(entries.viewport(), Qt::LeftButton, {}, entry);
    list = R"(<L Version="1"/>)";
    PulseFor(Clock, 1s);
    EXPECT_EQ(picker.SelectedHandle(), "b");
    QTest::mouseDClick(entries.viewport(), Qt::LeftButton, {}, entry);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
}

}  // namespace
