// Each program is killed again and again while it writes a file over an old one. MORVANTA_KILLS sets how often.

#include <iostream>

#include "tests/endurance/TEnduranceTest.h"
#include "tests/endurance/TInterruptedWrite.h"

namespace {

/// Large enough that the write takes a while.
constexpr std::int64_t ContentSize = 24 << 20;

class Killed : public TEnduranceTest {
protected:
    void Repeat(const std::string& target, const TInterruptedWrite::TStart& start,
                const TInterruptedWrite::TCheck& check) const {
        const auto [before, during, after] = TInterruptedWrite(target, start, check).Repeat(KillCount());
        std::cout << "Kills before the write: " << before << ", during it: " << during << ", after it: " << after
                  << '\n';
        RecordProperty("KillsBefore", before);
        RecordProperty("KillsDuring", during);
        RecordProperty("KillsAfter", after);
    }
};

TEST_F(Killed, SignerLeavesTheOldSignedFileOrAWholeNewOne) {
    const std::string content = PutContent(ContentSize);
    Put(Disk + "content.bin.p7s", Pki.Sign("old", Pki.NewSigner("Old", Root)));
    const std::string program = CopyOfProgram("sign");
    Put("programs/Language.cfg", "eg\r\n");
    Repeat(
        Disk + "content.bin.p7s", [&] { return PrepareSigning({program}); },
        [&] {
            const TCommandResult verified = Pki.Verify(ReadFile(Disk + "content.bin.p7s").value_or(""), Root);
            EXPECT_TRUE(verified.Status == 0 && verified.Output == content) << verified.Errors;
        });
}

TEST_F(Killed, VerifierLeavesTheOldContentOrAWholeNewOne) {
    const std::string content = PutContent(ContentSize);
    OutputOf({BuiltProgram("drive"), "sign", Disk + "content.bin", Disk + "signed.p7s"});
    Put(Disk + "content.bin", "old content");
    const std::string program = CopyOfProgram("verify");
    Put("programs/Language.cfg", "eg\r\n");
    Repeat(
        Disk + "content.bin",
        [&] {
            return PrepareExtracting({program, Disk + "signed.p7s"});
        },
        [&] { EXPECT_TRUE(ReadFile(Disk + "content.bin") == content); });
}

TEST_F(Killed, UpdaterLeavesTheOldFileOrTheWholeDeliveredOne) {
    const std::string delivered = RandomBytes(ContentSize);
    Put(Data + "big", "old delivery");
    Repeat(
        Data + "big",
        [&] {
            return PrepareUpdating({Orbex, "/force"}, delivered);
        },
        [&] { EXPECT_TRUE(ReadFile(Data + "big") == delivered); });
}

}  // namespace
