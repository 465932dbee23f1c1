// Each program writes a file over an old one on a disk that has no room for it.

#include <QProcess>

#include "tests/endurance/TEnduranceTest.h"
#include "tests/endurance/TSmallDisk.h"
#include "tests/support/Desktop.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::int64_t Room = 64 << 10;
constexpr std::int64_t ContentSize = 1 << 20;

class FullDisk : public TEnduranceTest {
protected:
    /// Closes the program's window, and answers the exit status of the program.
    static int Close(TReadyWriter& run) { return StatusAfter(*run.Program, {"xdotool", "key", "alt+F4"}); }
};

TEST_F(FullDisk, SignerKeepsTheOldSignedFileAndSaysWhy) {
    PutContent(ContentSize);
    const std::string old = Pki.Sign("old", Pki.NewSigner("Old", Root));
    Put(Disk + "content.bin.p7s", old);
    const std::string program = CopyOfProgram("sign");
    Put("programs/Language.cfg", "eg\r\n");
    const TSmallDisk disk(Disk, Room);

    TReadyWriter run = PrepareSigning(disk.Command({program}));
    run.Go();
    EXPECT_THAT(MessageOver(run.Window),
                AllOf(HasSubstr("signed file could not be saved as \"" + Disk), HasSubstr("No space left on device")));
    EXPECT_EQ(Close(run), 0);
    EXPECT_THAT(FileNamesIn(disk.Remains()), ElementsAre("content.bin", "content.bin.p7s"));
    EXPECT_TRUE(ReadFile(disk.Remains() + "/content.bin.p7s") == old);
}

TEST_F(FullDisk, VerifierKeepsTheOldContentAndSaysWhy) {
    PutContent(ContentSize);
    OutputOf({BuiltProgram("drive"), "sign", Disk + "content.bin", Disk + "signed.p7s"});
    Put(Disk + "content.bin", "old content");
    const std::string program = CopyOfProgram("verify");
    Put("programs/Language.cfg", "eg\r\n");
    const TSmallDisk disk(Disk, Room);

    TReadyWriter run = PrepareExtracting(disk.Command({program, Disk + "signed.p7s"}));
    run.Go();
    EXPECT_THAT(MessageOver(run.Window),
                AllOf(HasSubstr("not possible to write the file " + Disk), HasSubstr("No space left on device")));
    EXPECT_EQ(Close(run), 0);
    EXPECT_THAT(FileNamesIn(disk.Remains()), ElementsAre("content.bin", "signed.p7s"));
    EXPECT_EQ(ReadFile(disk.Remains() + "/content.bin"), "old content");
}

/// A delivery that fails is silent, and the run goes on.
TEST_F(FullDisk, UpdaterKeepsTheOldFileAndGoesOn) {
    Put(Data + "big", "old delivery");
    const TSmallDisk disk(Data, Room);

    const TReadyWriter run = PrepareUpdating(disk.Command({Orbex, "/force"}), RandomBytes(ContentSize));
    ASSERT_TRUE(WaitUntil([&] { return run.Program->Process().state() == QProcess::NotRunning; }));
    EXPECT_EQ(run.Program->Process().exitCode(), 0) << run.Program->Process().readAllStandardError().toStdString();
    EXPECT_THAT(FileNamesIn(disk.Remains()), ElementsAre("big"));
    EXPECT_EQ(ReadFile(disk.Remains() + "/big"), "old delivery");
    EXPECT_NE(Scheduled(), "");
}

}  // namespace
